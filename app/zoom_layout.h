#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace app {

// The main window's page at a zoom: the picture zoomed from its top-left corner,
// and the block of controls under it, as the form places them, or beside it, at
// its right with the tops level, when the screen is too short for them below.
enum class ControlsPlace { Below, Beside };

struct ZoomLayout {
    int zoom = 1;
    ControlsPlace place = ControlsPlace::Below;
    bool operator==(const ZoomLayout&) const = default;
};

// The page as the form draws it, at x1. Invariant: the controls' block lies under
// the picture, and the picture's left edge is the page's margin.
struct PageDesign {
    QSize page;
    QRect picture;
    QPoint controls;  // the top-left corner of the controls' block
};

// How far the controls move from their places in the form.
QPoint controlsShift(const PageDesign& design, ZoomLayout layout);

// The page's size: the picture and the controls, with the form's margins.
QSize pageSize(const PageDesign& design, ZoomLayout layout);

// The layout of `zoom` whose page fits in `room`: the controls below if they fit
// there, else beside; none when neither fits. x1 is the form's own layout, also
// when it does not fit.
std::optional<ZoomLayout> layoutThatFits(const PageDesign& design, int zoom, QSize room);

}  // namespace app
