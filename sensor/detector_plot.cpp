/*
 * Turns one lenslet's window into a set of numbers and a bar plot. drawDetectorPlot paints the
 * field, asks detectorReading for the numbers, and stops there if it gets none. Otherwise RowScale
 * and CountScale map window pixels and counts to the field, and the ends of the count axis are
 * added to the reading that is returned.
 */
#include "sensor/detector_plot.h"

#include <algorithm>
#include <cmath>

#include "sensor/nice_scale.h"
#include "sensor/palette.h"

namespace sensor {

namespace {

// Where a window pixel (fractional, counted from the window's first) is drawn.
struct RowScale {
    double rows;  // M
    int height;

    // With 8 rows on a height of 80, row -0.5 gives 0, row 3.5 gives 40 and row 7.5 gives 80. The
    // floor keeps a place just above the window at a negative y, where a plain cast would pull it
    // to 0.
    int y(double row) const {
        // Row r spans r - 1/2 .. r + 1/2; the window's first row starts at 0.
        return static_cast<int>(std::floor((row + 0.5) * height / rows));
    }
};

struct CountScale {
    double bottom;
    double top;
    int width;

    // bottom lands on column 0 and top on width - 1, so top must differ from bottom.
    int x(double count) const {
        return static_cast<int>(std::lround((count - bottom) / (top - bottom) * (width - 1)));
    }
};

CountScale countScale(const Detection& d, int width) {
    // Starting from 1 and 0 gives a window that read nothing a usable axis and keeps zero on it.
    double highest = 1.0;
    double lowest = 0.0;
    for (const double count : d.counts) {
        highest = std::max(highest, count);
        lowest = std::min(lowest, count);
    }
    // niceScale gets the magnitude of the lowest count and the sign is put back, so each side of
    // zero is rounded on its own.
    const double bottom = lowest < 0.0 ? -niceScale(-lowest).top : 0.0;
    return {bottom, niceScale(highest).top, width};
}

void drawMark(raster::Canvas& canvas, raster::Color colour, int y, int width) {
    canvas.setPenColor(colour);
    canvas.moveTo(0, y);
    canvas.lineTo(width, y);
}

}  // namespace

std::int32_t middleLenslet(std::int32_t lenslets) {
    // Lenslets count from 1: 13 gives 7, 12 gives 6, the first of the middle two.
    return (lenslets + 1) / 2;
}

std::optional<DetectorReading> detectorReading(const FrameNumbers& frame, std::int32_t lenslet) {
    // Once this test passes, photonsPerLenslet and the lenslet's detection are read unchecked: a
    // frame with a detector must have them.
    if (!frame.detector || lenslet < 1 ||
        lenslet > static_cast<std::int32_t>(frame.lenslets.size())) {
        return std::nullopt;
    }
    const LensletNumbers& l = frame.lenslets[static_cast<std::size_t>(lenslet - 1)];
    DetectorReading reading;
    reading.lenslet = lenslet;
    reading.photons = l.detection->photons;
    reading.expectedPhotons = *frame.photonsPerLenslet;
    reading.trueDisplacement = l.detection->position;
    reading.centroid = l.detection->centroid;
    reading.window = static_cast<std::int32_t>(l.detection->counts.size());
    reading.sigma = l.detection->sigma;
    return reading;
}

std::optional<DetectorReading> drawDetectorPlot(raster::Canvas& target, const FrameNumbers& frame,
                                                std::int32_t lenslet, int width, int height) {
    PaletteCanvas canvas(target, frame.palette);
    canvas.setBrushColor(raster::clBlack);
    canvas.setBrushStyleSolid();
    canvas.fillRect(0, 0, width, height);
    std::optional<DetectorReading> reading = detectorReading(frame, lenslet);
    if (!reading) {
        return reading;
    }
    const LensletNumbers& l = frame.lenslets[static_cast<std::size_t>(lenslet - 1)];
    const Detection& d = *l.detection;
    const RowScale rows{static_cast<double>(d.counts.size()), height};
    const CountScale counts = countScale(d, width);
    // detectorReading leaves these two at their defaults; only drawing sets them.
    reading->countsTop = counts.top;
    reading->countsBottom = counts.bottom;

    canvas.setBrushColor(kDetectorBars);
    const int zero = counts.x(0.0);
    for (std::size_t i = 0; i < d.counts.size(); ++i) {
        // Each bar runs from its row's upper edge to the next row's, and is at least one pixel
        // tall even when rows outnumber the field's pixels.
        const int top = rows.y(static_cast<double>(i) - 0.5);
        // A one-pixel gap between bars where a row is at least three pixels tall.
        const int bottom = std::max(
            top + 1, rows.y(static_cast<double>(i) + 0.5) - (height >= 3 * rows.rows ? 1 : 0));
        const int end = counts.x(d.counts[i]);
        // A negative count reaches left from zero, hence the min and max.
        canvas.fillRect(std::min(zero, end), top, std::max(zero, end) + 1, bottom);
    }
    canvas.setPenColor(raster::clDarkGray);
    canvas.moveTo(zero, 0);
    canvas.lineTo(zero, height);

    // Pixel i spans i - 1/2 .. i + 1/2: the reference is the window's centre.
    const double reference = 0.5 * (rows.rows - 1);
    // The marks go over the bars, and where they share a row the later one covers the earlier, the
    // centroid last.
    drawMark(canvas, kReferenceMark, rows.y(reference), width);
    drawMark(canvas, kTrueCentreMark, rows.y(reference + reading->trueDisplacement), width);
    drawMark(canvas, kCentroidMark, rows.y(reference + reading->centroid), width);
    canvas.setBrushColor(raster::clBlack);
    return reading;
}

}  // namespace sensor
