#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "raster/raster.h"
#include "raster/raster_canvas.h"

namespace app {

// The picture control: owns the frame raster and shows it at its top-left corner,
// each raster pixel as a square of zoom x zoom screen pixels. The raster does not
// exist until someone asks for the canvas; until then the control paints nothing
// and the window background shows through. Assistive technology sees it as an
// image (role Graphic) named by its accessible name and description.
// Invariant: size() == fieldSize() * zoom().
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);
    ~Picture() override;

    // The drawing surface. The first call creates the raster, white and as large as
    // fieldSize() at that moment; it is kept from then on. Every call schedules a
    // repaint, which happens once control returns to the event loop, so a frame
    // drawn within one handler is shown whole.
    raster::Canvas& canvas();

    // Null before the first canvas() call.
    const raster::Raster* raster() const { return raster_.get(); }

    // A copy of the raster's pixels, exactly; a null image before the first canvas() call.
    QImage image() const;

    // Whole screen pixels per raster pixel, 1 to 3; the control resizes to match and
    // fieldSize() stays.
    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    static constexpr int kMaxZoom = 3;

    // The size of the picture in raster pixels: the control's size unzoomed.
    QSize fieldSize() const { return size() / zoom_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<raster::Raster> raster_;
    std::unique_ptr<raster::RasterCanvas> canvas_;
    // On a little-endian machine a view onto the raster's own words; otherwise a
    // buffer of the same size refilled from the raster at each repaint.
    QImage view_;
    int zoom_ = 1;
};

}  // namespace app
