#include "app/picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <utility>

#include "app/accessibility.h"
#include "app/rgbx.h"

namespace app {

namespace {

constexpr bool kWordsAreRgbxBytes = std::endian::native == std::endian::little;

}  // namespace

Picture::Picture(QWidget* parent) : QWidget(parent) {
    installAccessibility();  // its role, before anyone asks for its interface
}

Picture::~Picture() = default;

raster::Canvas& Picture::canvas() {
    if (!raster_) {
        const QSize field = fieldSize();
        raster_ = std::make_unique<raster::Raster>(field.width(), field.height(), raster::clWhite);
        canvas_ = std::make_unique<raster::RasterCanvas>(*raster_);
        const int w = raster_->width();
        const int h = raster_->height();
        if constexpr (kWordsAreRgbxBytes) {
            // Each word 0xFFBBGGRR lies in memory as R, G, B, 0xFF: RGBX8888 as is.
            // The const pointer keeps QImage from ever writing to (or copying) it.
            const auto* bytes = reinterpret_cast<const uchar*>(std::as_const(*raster_).words());
            view_ = QImage(bytes, w, h, w * 4, QImage::Format_RGBX8888);
        } else {
            view_ = QImage(w, h, QImage::Format_RGBX8888);
        }
        // From now on the raster covers the whole control: no background under it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    update();
    return *canvas_;
}

QImage Picture::image() const {
    if (!raster_) {
        return {};
    }
    QImage copy(raster_->width(), raster_->height(), QImage::Format_RGBX8888);
    // 32-bit rows are never padded, so the copy's bytes are one block like the words.
    packRgbx(raster_->words(), static_cast<std::size_t>(raster_->width()) * raster_->height(),
             copy.bits());
    return copy;
}

void Picture::setZoom(int zoom) {
    const QSize field = fieldSize();
    zoom_ = std::clamp(zoom, 1, kMaxZoom);
    resize(field * zoom_);
    update();
}

void Picture::paintEvent(QPaintEvent* event) {
    if (!raster_) {
        return;
    }
    if constexpr (!kWordsAreRgbxBytes) {
        packRgbx(raster_->words(), static_cast<std::size_t>(raster_->width()) * raster_->height(),
                 view_.bits());
    }
    // No smoothing: each raster pixel becomes a block, on a high-density screen and
    // when zoomed alike. Only the raster pixels under the damaged area are drawn.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.scale(zoom_, zoom_);
    const QRect shown =
        painter.transform().inverted().mapRect(event->rect()).adjusted(-1, -1, 1, 1);
    const QRect area = shown & view_.rect();
    painter.drawImage(area.topLeft(), view_, area);
}

}  // namespace app
