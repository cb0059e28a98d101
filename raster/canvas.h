#pragma once

#include <cstddef>

#include "raster/color.h"
#include "raster/point.h"

namespace raster {

// The drawing operations a frame is made of. Coordinates may lie anywhere in the
// 32-bit range; what falls outside the surface is not drawn. Pen colour, brush
// colour, brush style and the current position persist between calls.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPenColor(Color color) = 0;
    virtual void setBrushColor(Color color) = 0;
    virtual void setBrushStyleSolid() = 0;

    // Fills left <= x < right, top <= y < bottom with the brush; no outline.
    virtual void fillRect(int left, int top, int right, int bottom) = 0;
    virtual void moveTo(int x, int y) = 0;
    // Pen line from the current position to (x, y), (x, y) itself not painted;
    // (x, y) becomes the current position.
    virtual void lineTo(int x, int y) = 0;
    // Outline of the ellipse in the box (x1, y1)-(x2, y2), counter-clockwise on
    // screen from the ray towards (x3, y3) to the ray towards (x4, y4), both included.
    virtual void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    // Ellipse within left <= x < right, top <= y < bottom: brush interior, pen outline.
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    // Brush over every pixel 4-connected to (x, y) without crossing `border`.
    virtual void floodFill(int x, int y, Color border) = 0;

    // moveTo the first point, then lineTo each of the others.
    virtual void polyline(const Point* points, std::size_t count) {
        if (count == 0) {
            return;
        }
        moveTo(points[0].x, points[0].y);
        for (std::size_t i = 1; i < count; ++i) {
            lineTo(points[i].x, points[i].y);
        }
    }
};

}  // namespace raster
