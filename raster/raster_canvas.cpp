/*
 * Turns canvas calls into drawing on the referenced raster, supplying the current pen or brush
 * colour and the pen position. Lines and arcs take the pen, rectangles and flood fills the brush,
 * ellipses both. lineTo and polyline leave the position at their last point, so a following lineTo
 * continues from there; the other drawing calls do not move it.
 */
#include "raster/raster_canvas.h"

#include "raster/arc.h"
#include "raster/ellipse.h"
#include "raster/line.h"

namespace raster {

RasterCanvas::RasterCanvas(Raster& raster) : raster_(raster) {}

void RasterCanvas::setPenColor(Color color) {
    pen_ = color & kColorMask;
}

void RasterCanvas::setBrushColor(Color color) {
    brush_ = color & kColorMask;
}

// Solid is the only brush style this canvas has.
void RasterCanvas::setBrushStyleSolid() {}

void RasterCanvas::fillRect(int left, int top, int right, int bottom) {
    raster_.fillRect(left, top, right, bottom, brush_);
}

void RasterCanvas::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void RasterCanvas::lineTo(int x, int y) {
    drawLine(raster_, x_, y_, x, y, pen_);
    moveTo(x, y);
}

void RasterCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (const auto box = EllipseBox::from(x1, y1, x2, y2)) {
        drawArc(raster_, *box, ArcSweep(*box, x3, y3, x4, y4), pen_);
    }
}

void RasterCanvas::ellipse(int left, int top, int right, int bottom) {
    if (const auto box = EllipseBox::from(left, top, right, bottom)) {
        drawEllipse(raster_, *box, pen_, brush_);
    }
}

void RasterCanvas::floodFill(int x, int y, Color border) {
    flood_(raster_, x, y, border, brush_);
}

void RasterCanvas::polyline(const Point* points, std::size_t count) {
    // The position update below reads points[count - 1], which an empty list does not have.
    if (count == 0) {
        return;
    }
    drawPolyline(raster_, points, count, pen_);
    moveTo(points[count - 1].x, points[count - 1].y);
}

}  // namespace raster
