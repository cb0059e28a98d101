#include "sensor/frame.h"

#include "sensor/geometry.h"
#include "sensor/palette.h"

namespace sensor {

using namespace raster;

namespace {

constexpr int kSpotRadius = 5;
constexpr int kRingRadius = 9;

void drawSpot(Canvas& canvas, const Settings& settings, int centreY) {
    canvas.ellipse(settings.width - kSpotRadius, centreY - kSpotRadius,
                   settings.width + kSpotRadius, centreY + kSpotRadius);
}

// A red ring round a spot whose light left its window: an arc whose two ends
// coincide is the whole outline, and fills nothing.
void drawRing(Canvas& canvas, const Settings& settings, int centreY) {
    canvas.setPenColor(clRed);
    const int x = settings.width;
    canvas.arc(x - kRingRadius, centreY - kRingRadius, x + kRingRadius, centreY + kRingRadius, x, 0,
               x, 0);
}

void drawLens(Canvas& canvas, const FrameGeometry& frame, const LensletRows& rows) {
    canvas.setBrushColor(clAqua);
    canvas.setBrushStyleSolid();
    canvas.setPenColor(clAqua);
    const int planeX = frame.left + frame.halfWidth;
    // The fill stops only at the arc and at this lens's stretch of the plane line.
    // A steep edge ray of a lens above, on its way to a spot far below, paints down
    // the plane column through these rows and would let the fill flood the field:
    // the stretch is drawn again first. Anything that only touches the end rows is
    // covered by the arc's two ends, so where nothing crossed no pixel changes.
    canvas.moveTo(planeX, rows.top);
    canvas.lineTo(planeX, rows.bottom);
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

// The mirror over the true curve: its surface, and a 3 x 3 square on each actuator.
void drawMirror(Canvas& canvas, const FrameNumbers& frame) {
    canvas.setPenColor(clFuchsia);
    canvas.polyline(frame.mirrorCurve.data(), frame.mirrorCurve.size());
    canvas.setBrushColor(clFuchsia);
    for (const Point& mark : frame.actuatorMarks) {
        canvas.fillRect(mark.x - 1, mark.y - 1, mark.x + 2, mark.y + 2);
    }
    canvas.setBrushColor(clBlack);
}

}  // namespace

void InitGraph(Canvas& target, Palette palette) {
    PaletteCanvas canvas(target, palette);
    canvas.setBrushColor(clBlack);
    canvas.setPenColor(clDarkGray);
    canvas.setBrushStyleSolid();
    canvas.fillRect(0, 0, kFieldSize, kFieldSize);
}

void LimPupille(Canvas& target, const FrameNumbers& frame) {
    PaletteCanvas canvas(target, frame.palette);
    const Settings& settings = frame.settings;
    canvas.setBrushColor(clBlack);
    canvas.setBrushStyleSolid();
    canvas.setPenColor(clDarkGray);
    for (const std::int32_t y : frame.gridRows) {
        canvas.moveTo(0, y);
        canvas.lineTo(settings.width, y);
    }
    if (!frame.trueCurve.empty()) {
        canvas.setPenColor(clYellow);
        canvas.polyline(frame.trueCurve.data(), frame.trueCurve.size());
    }
    if (!frame.mirrorCurve.empty()) {
        drawMirror(canvas, frame);
    }
    // The plane goes over the grid rows.
    canvas.setPenColor(clAqua);
    canvas.moveTo(settings.planeX, 0);
    canvas.lineTo(settings.planeX, settings.height);
}

void DessinLentille(Canvas& target, const FrameNumbers& frame) {
    PaletteCanvas canvas(target, frame.palette);
    const Settings& settings = frame.settings;
    for (const LensletNumbers& l : frame.lenslets) {
        drawLens(canvas, frame.geometry, l.rows);
        canvas.setBrushColor(clGray);
        canvas.setPenColor(clWhite);
        drawSpot(canvas, settings, l.referenceSpotY);

        drawRays(canvas, settings, frame.geometry, l.rows, l.displacedSpotY);
        canvas.setBrushColor(clGreen);
        canvas.setPenColor(clLime);
        drawSpot(canvas, settings, l.displacedSpotY);

        canvas.setPenColor(clBlue);
        canvas.moveTo(l.segment.start.x, l.segment.start.y);
        canvas.lineTo(l.segment.end.x, l.segment.end.y);
    }
    // Over every lenslet's rays, so that none hides a ring.
    for (const LensletNumbers& l : frame.lenslets) {
        if (l.inWindow == false) {
            drawRing(canvas, settings, l.displacedSpotY);
        }
    }
}

void drawFrame(Canvas& canvas, const FrameNumbers& frame) {
    InitGraph(canvas, frame.palette);
    LimPupille(canvas, frame);
    DessinLentille(canvas, frame);
}

}  // namespace sensor
