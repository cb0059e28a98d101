#pragma once

#include <cstdint>
#include <vector>

#include "raster/canvas.h"
#include "raster/flood_fill.h"
#include "raster/raster.h"

namespace raster {

// A Canvas that draws into a Raster it does not own; the raster must outlive it.
// Starts with a black pen, a solid white brush and the position (0, 0). Pen and
// brush colours are kept masked to their low 24 bits.
//
// Ellipse and arc boxes may be given with their corners in either order; a box of
// zero width or height draws nothing. Boxes up to 2^20 pixels wide and high follow
// Zingl's stepping exactly; larger ones are drawn row by row over the visible rows
// only, and their outline may then differ from the stepped one by a pixel. An arc
// whose start or end point is the box centre, or whose two rays coincide, draws the
// whole outline; an outline pixel at the exact centre is always part of the arc.
class RasterCanvas final : public Canvas {
public:
    explicit RasterCanvas(Raster& raster);

    void setPenColor(Color color) override;
    void setBrushColor(Color color) override;
    void setBrushStyleSolid() override;
    void fillRect(int left, int top, int right, int bottom) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void floodFill(int x, int y, Color border) override;
    void polyline(const Point* points, std::size_t count) override;

    Color penColor() const { return pen_; }
    Color brushColor() const { return brush_; }
    int penX() const { return x_; }
    int penY() const { return y_; }
    Raster& target() { return raster_; }

private:
    Raster& raster_;
    Color pen_ = clBlack;
    Color brush_ = clWhite;
    int x_ = 0;
    int y_ = 0;
    FloodFill flood_;
};

}  // namespace raster
