#include "app/screen_fit.h"

#include <algorithm>

namespace app {

namespace {

// `start` moved as little as possible so that [start, start + length) lies within
// [low, high); `low` when the length is longer than the room.
int keptBetween(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

int roomRight(const QRect& owner, const QRect& area, int gap) {
    return area.right() - (owner.right() + gap);
}

int roomLeft(const QRect& owner, const QRect& area, int gap) {
    return (owner.left() - gap) - area.left();
}

}  // namespace

QPoint keptWithin(const QRect& frame, const QRect& area) {
    return {keptBetween(frame.x(), frame.width(), area.left(), area.right() + 1),
            keptBetween(frame.y(), frame.height(), area.top(), area.bottom() + 1)};
}

bool fitsBeside(const QRect& owner, int width, const QRect& area, int gap) {
    return roomRight(owner, area, gap) >= width || roomLeft(owner, area, gap) >= width;
}

QPoint besideOwner(const QRect& owner, const QSize& size, const QRect& area, int gap) {
    const int right = owner.right() + 1 + gap;
    const int left = owner.left() - gap - size.width();
    const bool atRight = roomRight(owner, area, gap) >= size.width() ||
                         (roomLeft(owner, area, gap) < size.width() &&
                          roomRight(owner, area, gap) >= roomLeft(owner, area, gap));
    return keptWithin(QRect(QPoint(atRight ? right : left, owner.top()), size), area);
}

}  // namespace app
