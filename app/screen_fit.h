#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace app {

// Where windows go on a screen. `area` is the screen's available geometry (the
// desktop less its panels), and every rectangle is a window's frame, its
// decoration included.

// The top-left corner that puts `frame` whole within `area`, moved as little as
// possible; a frame larger than the area on one axis keeps the area's top or left
// edge on that axis.
QPoint keptWithin(const QRect& frame, const QRect& area);

// Whether a frame of `width` fits at one side of `owner`, `gap` apart, within
// `area`, covering none of it.
bool fitsBeside(const QRect& owner, int width, const QRect& area, int gap);

// The top-left corner of a frame of `size` beside `owner`, `gap` apart, top edges
// level: at its right when there is room, else at its left, else over the side with
// more room, covering as little of the owner as the area allows; whole within
// `area` as far as it fits.
QPoint besideOwner(const QRect& owner, const QSize& size, const QRect& area, int gap);

}  // namespace app
