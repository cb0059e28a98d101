#include "bench/qpainter_frame.h"

#include <QColor>
#include <QRect>
#include <cstdint>

#include "raster/color.h"
#include "sensor/settings.h"

namespace bench {

namespace {

// As sensor/frame.cpp draws its spots.
constexpr int kSpotRadius = 5;

QColor qcolor(raster::Color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The canvas's colours, converted once rather than per call.
struct Palette {
    QColor black = qcolor(raster::clBlack);
    QColor darkGray = qcolor(raster::clDarkGray);
    QColor gray = qcolor(raster::clGray);
    QColor white = qcolor(raster::clWhite);
    QColor aqua = qcolor(raster::clAqua);
    QColor blue = qcolor(raster::clBlue);
    QColor red = qcolor(raster::clRed);
    QColor green = qcolor(raster::clGreen);
    QColor lime = qcolor(raster::clLime);
};

const Palette& palette() {
    static const Palette colours;
    return colours;
}

// The canvas's ellipse box left <= x < right: QPainter's 1-pixel outline covers
// width + 1 columns, hence the - 1.
QRect boxRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

}  // namespace

QPainterFrame::QPainterFrame()
    : image_(sensor::kFieldSize, sensor::kFieldSize, QImage::Format_RGB32), painter_(&image_) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

// QPainter's lines include their end point, the canvas's exclude it: the peer
// draws one pixel more per line.
void QPainterFrame::draw(const sensor::FrameNumbers& numbers) {
    const Palette& c = palette();
    const sensor::Settings& s = numbers.settings;
    // InitGraph
    painter_.fillRect(0, 0, sensor::kFieldSize, sensor::kFieldSize, c.black);
    // LimPupille
    painter_.setPen(c.darkGray);
    for (const std::int32_t y : numbers.gridRows) {
        painter_.drawLine(0, y, s.width, y);
    }
    painter_.setPen(c.aqua);
    painter_.drawLine(s.planeX, 0, s.planeX, s.height);
    // DessinLentille
    for (const sensor::LensletNumbers& l : numbers.lenslets) {
        drawLenslet(numbers, l);
    }
}

void QPainterFrame::drawLenslet(const sensor::FrameNumbers& numbers,
                                const sensor::LensletNumbers& l) {
    const Palette& c = palette();
    const sensor::Settings& s = numbers.settings;
    const sensor::FrameGeometry& frame = numbers.geometry;
    const int planeX = frame.left + frame.halfWidth;
    // The lens: the right half of its box, outline then fill (the canvas's arc
    // and flood fill; QPainter has no flood fill, so a chord).
    const QRect lens = boxRect(frame.left, l.rows.top, frame.left + frame.width, l.rows.bottom);
    painter_.setPen(c.aqua);
    painter_.drawArc(lens, -90 * 16, 180 * 16);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(c.aqua);
    painter_.drawChord(lens, -90 * 16, 180 * 16);
    drawSpot(s, l.referenceSpotY, c.white, c.gray);

    painter_.setPen(c.blue);
    painter_.drawLine(frame.left + frame.width, l.rows.centre, s.width, l.displacedSpotY);
    painter_.setPen(c.red);
    painter_.drawLine(planeX, l.rows.top, s.width, l.displacedSpotY);
    painter_.drawLine(planeX, l.rows.bottom, s.width, l.displacedSpotY);
    drawSpot(s, l.displacedSpotY, c.lime, c.green);

    painter_.setPen(c.blue);
    painter_.drawLine(l.segment.start.x, l.segment.start.y, l.segment.end.x, l.segment.end.y);
}

void QPainterFrame::drawSpot(const sensor::Settings& s, int centreY, const QColor& pen,
                             const QColor& brush) {
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.drawEllipse(boxRect(s.width - kSpotRadius, centreY - kSpotRadius,
                                 s.width + kSpotRadius, centreY + kSpotRadius));
}

}  // namespace bench
