#include "app/zoom_layout.h"

#include <algorithm>

namespace app {

namespace {

// What the picture grows by, each way, from its size at x1.
int growth(const PageDesign& design, int zoom) {
    return design.picture.width() * (zoom - 1);
}

}  // namespace

QPoint controlsShift(const PageDesign& design, ZoomLayout layout) {
    const int grown = growth(design, layout.zoom);
    if (layout.place == ControlsPlace::Below) {
        return {0, grown};
    }
    // The picture's margin between the picture and the block, as at the page's edge.
    const int margin = design.picture.left();
    return {design.picture.right() + 1 + grown + margin - design.controls.x(),
            design.picture.top() - design.controls.y()};
}

QSize pageSize(const PageDesign& design, ZoomLayout layout) {
    const int grown = growth(design, layout.zoom);
    if (layout.place == ControlsPlace::Below) {
        return design.page + QSize(grown, grown);
    }
    const QPoint shift = controlsShift(design, layout);
    return {design.page.width() + shift.x(),
            std::max(design.picture.bottom() + 1 + grown, design.page.height() + shift.y())};
}

std::optional<ZoomLayout> layoutThatFits(const PageDesign& design, int zoom, QSize room) {
    for (const ControlsPlace place : {ControlsPlace::Below, ControlsPlace::Beside}) {
        const ZoomLayout layout{zoom, place};
        const QSize page = pageSize(design, layout);
        if (zoom == 1 || (page.width() <= room.width() && page.height() <= room.height())) {
            return layout;
        }
    }
    return std::nullopt;
}

}  // namespace app
