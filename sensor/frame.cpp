#include "sensor/frame.h"

#include "sensor/geometry.h"

namespace sensor {

using namespace raster;

namespace {

constexpr int kSpotRadius = 5;

void drawSpot(Canvas& canvas, const Settings& settings, int centreY) {
    canvas.ellipse(settings.width - kSpotRadius, centreY - kSpotRadius,
                   settings.width + kSpotRadius, centreY + kSpotRadius);
}

void drawLens(Canvas& canvas, const FrameGeometry& frame, const LensletRows& rows) {
    canvas.setBrushColor(clAqua);
    canvas.setBrushStyleSolid();
    canvas.setPenColor(clAqua);
    const int planeX = frame.left + frame.halfWidth;
    // From the box's bottom centre counter-clockwise to its top centre: the right
    // half, convex towards the detector, both ends on the plane line.
    canvas.arc(frame.left, rows.top, frame.left + frame.width, rows.bottom, planeX, rows.bottom,
               planeX, rows.top);
    canvas.floodFill(planeX + 1, rows.centre, clAqua);
}

void drawRays(Canvas& canvas, const Settings& settings, const FrameGeometry& frame,
              const LensletRows& rows, int spotY) {
    const int planeX = frame.left + frame.halfWidth;
    canvas.setPenColor(clBlue);
    canvas.moveTo(frame.left + frame.width, rows.centre);
    canvas.lineTo(settings.width, spotY);
    canvas.setPenColor(clRed);
    canvas.moveTo(planeX, rows.top);
    canvas.lineTo(settings.width, spotY);
    canvas.moveTo(planeX, rows.bottom);
    canvas.lineTo(settings.width, spotY);
}

}  // namespace

void InitGraph(Canvas& canvas) {
    canvas.setBrushColor(clBlack);
    canvas.setPenColor(clDarkGray);
    canvas.setBrushStyleSolid();
    canvas.fillRect(0, 0, kFieldSize, kFieldSize);
}

void LimPupille(Canvas& canvas, const Settings& settings) {
    canvas.setBrushColor(clBlack);
    canvas.setBrushStyleSolid();
    canvas.setPenColor(clDarkGray);
    for (std::int32_t k = 1; k <= settings.lenslets; ++k) {
        const int y = gridRow(settings, k);
        canvas.moveTo(0, y);
        canvas.lineTo(settings.width, y);
    }
    // The plane goes over the grid rows.
    canvas.setPenColor(clAqua);
    canvas.moveTo(settings.planeX, 0);
    canvas.lineTo(settings.planeX, settings.height);
}

void DessinLentille(Canvas& canvas, const Settings& settings, Displacements& displacements) {
    displacements.beginFrame();
    const FrameGeometry frame = frameGeometry(settings);
    WavefrontChain chain(frame.chainStart);
    for (std::int32_t i = 1; i <= settings.lenslets; ++i) {
        const LensletRows rows = lensletRows(frame, i);
        drawLens(canvas, frame, rows);
        canvas.setBrushColor(clGray);
        canvas.setPenColor(clWhite);
        drawSpot(canvas, settings, rows.centre);

        const std::int32_t d = displacements.next(settings.noise);
        const WavefrontStep step = wavefrontStep(settings, d);
        drawRays(canvas, settings, frame, rows, rows.centre + d);
        canvas.setBrushColor(clGreen);
        canvas.setPenColor(clLime);
        drawSpot(canvas, settings, rows.centre + d);

        const Segment segment = chain.next(rows, step);
        canvas.setPenColor(clBlue);
        canvas.moveTo(segment.start.x, segment.start.y);
        canvas.lineTo(segment.end.x, segment.end.y);
    }
}

void drawFrame(Canvas& canvas, const Settings& settings, Displacements& displacements) {
    InitGraph(canvas);
    LimPupille(canvas, settings);
    DessinLentille(canvas, settings, displacements);
}

}  // namespace sensor
