/*
 * Integrates the lenslets' measured displacements into a wavefront at the lenslet edges, scores it
 * against the true one and turns both into picture curves. The random mode goes through
 * addRandomModeChain alone, which walks truncated steps and makes no figures. In the wavefront
 * modes, addWavefrontCurves spreads the edge values over the rows, so that truth, chain and mirror
 * can be subtracted and averaged row by row. Figures and means use the sensed rows, while the
 * curves run over the full height. The lenslets' measurements, the detector and the mirror must be
 * in the frame before it is called.
 */
#include "sensor/estimator.h"

#include <cmath>

#include "sensor/figures.h"
#include "sensor/optics.h"

namespace sensor {

namespace {

// Rows 0 .. N s: every row some lenslet senses.
std::size_t sensedRows(const FrameNumbers& frame) {
    // Both end rows count: a pitch of 40 with 12 lenslets gives 481 rows, 0 to 480.
    return static_cast<std::size_t>(frame.geometry.pitch) * frame.lenslets.size() + 1;
}

// The count must be at least 1 and no more than the vector holds; rows past it are ignored.
double meanOfFirst(const std::vector<double>& values, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += values[i];
    }
    return sum / static_cast<double>(count);
}

std::vector<double> difference(const std::vector<double>& a, const std::vector<double>& b,
                               std::size_t count) {
    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = a[i] - b[i];
    }
    return out;
}

std::vector<double> firstRows(const std::vector<double>& values, std::size_t count) {
    return {values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count)};
}

// A wavefront at every row 0 .. H, picture pixels.
std::vector<double> truthRows(const WavefrontProfile& truth) {
    std::vector<double> rows(truth.numerator.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = truth.at(static_cast<std::int32_t>(y));
    }
    return rows;
}

std::vector<double> edgeCurveRows(const std::vector<double>& vertices, std::int32_t pitch,
                                  std::int32_t height) {
    std::vector<double> rows(static_cast<std::size_t>(height) + 1);
    for (std::int32_t y = 0; y <= height; ++y) {
        rows[static_cast<std::size_t>(y)] = piecewiseLinear(vertices, pitch, y);
    }
    return rows;
}

// Where a curve is drawn: at twice the wavefront times `factor`, against its sign,
// its mean at x = h0.
struct CurvePlacement {
    double centre;  // h0
    double mean;    // over the sensed rows
    std::int32_t factor;

    double exactX(double value, std::int32_t scale) const {
        // A value above the mean lands left of the centre: with centre 50, scale 2 and a value 3
        // above the mean, x is 50 - 2 * 2 * 3 = 38.
        return centre - 2.0 * scale * (value - mean);
    }
    std::int32_t x(double value, std::int32_t scale) const {
        // Halves round away from zero, so 37.5 becomes 38 and -0.5 becomes -1.
        return static_cast<std::int32_t>(std::round(exactX(value, scale)));
    }
};

std::vector<Point> drawnCurve(const std::vector<double>& rows, const CurvePlacement& place) {
    std::vector<Point> curve;
    curve.reserve(rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        curve.push_back({place.x(rows[y], place.factor), static_cast<std::int32_t>(y)});
    }
    return curve;
}

// In an open loop `seen` equals `incoming`; in a closed one it is what the mirror leaves. The
// chain is compared with `seen` in both cases, since that is what the lenslets measured. The
// residual stays unset in an open loop, and worseThanNone tells the two cases apart by that.
WavefrontFigures figuresOf(const std::vector<double>& incoming, const std::vector<double>& seen,
                           const std::vector<double>& chain, bool closed) {
    WavefrontFigures figures;
    figures.incomingRms = rmsRadians(incoming);
    figures.errorRms = rmsRadians(difference(chain, seen, seen.size()));
    if (closed) {
        figures.residualRms = rmsRadians(seen);
    }
    const std::vector<double>& camera = closed ? seen : incoming;
    figures.strehl = strehlRatio(camera);
    figures.strehlMarechal = marechalStrehl(closed ? *figures.residualRms : figures.incomingRms);
    figures.tilt = tiltRadians(camera);
    return figures;
}

}  // namespace

// The chain object carries its end point from one call of next to the following one, so the
// lenslets must be visited from the top down.
void addRandomModeChain(FrameNumbers& frame) {
    WavefrontChain chain(frame.geometry.chainStart);
    for (LensletNumbers& l : frame.lenslets) {
        l.step = wavefrontStep(frame.settings, l.displacement);
        l.segment = chain.next(l.rows, *l.step);
    }
}

// Gives one more vertex than there are lenslets, the first fixed at 0 because slopes say nothing
// about the absolute level. With pitch 40, f 200 and displacements 3 and -1, the sums 3 and 2 give
// vertices 0, 0.6 and 0.4.
std::vector<double> chainVertices(const FrameNumbers& frame) {
    const double f = static_cast<double>(focalLength(frame.settings));
    std::vector<double> vertices{0.0};
    if (frame.detector) {
        // Centroids are fractions of a pixel: the chain integrates them as they are.
        double sum = 0.0;
        for (const LensletNumbers& l : frame.lenslets) {
            sum += l.measured();
            vertices.push_back(frame.geometry.pitch * sum / f);
        }
        return vertices;
    }
    // Whole-pixel displacements are summed as integers and divided once per vertex, so rounding
    // errors do not build up down the chain.
    std::int64_t sum = 0;
    for (const LensletNumbers& l : frame.lenslets) {
        sum += l.displacement;
        vertices.push_back(static_cast<double>(frame.geometry.pitch * sum) / f);
    }
    return vertices;
}

void addWavefrontCurves(FrameNumbers& frame, const WavefrontProfile& truth) {
    const std::int32_t pitch = frame.geometry.pitch;
    const std::int32_t height = frame.settings.height;
    const std::size_t sensed = sensedRows(frame);
    const double centre = frame.geometry.chainStart;

    const std::vector<double> wavefront = truthRows(truth);
    const std::vector<double> vertices = chainVertices(frame);
    const std::vector<double> chain = edgeCurveRows(vertices, pitch, height);
    std::vector<double> mirror;
    std::vector<double> seen = firstRows(wavefront, sensed);
    if (frame.mirror) {
        mirror = frame.mirror->rows(pitch, height);
        seen = difference(wavefront, mirror, sensed);
    }
    frame.figures = figuresOf(firstRows(wavefront, sensed), seen, firstRows(chain, sensed),
                              frame.mirror.has_value());

    // Each curve is centred on its own mean, which removes the arbitrary level between truth and
    // chain. The mean covers the sensed rows even though the true curve also has any rows below
    // them.
    const CurvePlacement truePlace{centre, meanOfFirst(wavefront, sensed), frame.exaggeration};
    const CurvePlacement chainPlace{centre, meanOfFirst(chain, sensed), frame.exaggeration};
    frame.trueCurve = drawnCurve(wavefront, truePlace);
    // Each segment starts at the rounded x where the one above ended, so the drawn chain has no
    // gaps.
    std::int32_t x = chainPlace.x(vertices[0], frame.exaggeration);
    for (std::size_t i = 0; i < frame.lenslets.size(); ++i) {
        LensletNumbers& l = frame.lenslets[i];
        const std::int32_t next = chainPlace.x(vertices[i + 1], frame.exaggeration);
        l.segment = {{x, l.rows.top}, {next, l.rows.bottom}};
        x = next;
        // These positions use scale 1, so the exaggeration of the drawing does not enter the
        // reported numbers. Both belong to the lenslet's bottom edge, which is vertex i + 1.
        l.wavefrontX = truePlace.exactX(wavefront[static_cast<std::size_t>(l.rows.bottom)], 1);
        l.rebuiltX = chainPlace.x(vertices[i + 1], 1);
    }
    if (frame.mirror) {
        const CurvePlacement mirrorPlace{centre, meanOfFirst(mirror, sensed), frame.exaggeration};
        frame.mirrorCurve = drawnCurve(mirror, mirrorPlace);
        const std::vector<double>& actuators = frame.mirror->actuators;
        for (std::size_t j = 0; j < actuators.size(); ++j) {
            // Marks share the mirror curve's mean and scale, which keeps them aligned with it.
            // They are appended, so the list must be empty on entry.
            frame.actuatorMarks.push_back({mirrorPlace.x(actuators[j], frame.exaggeration),
                                           frame.mirror->actuatorRow(pitch, j)});
        }
        for (LensletNumbers& l : frame.lenslets) {
            l.mirrorX = mirrorPlace.exactX(mirror[static_cast<std::size_t>(l.rows.bottom)], 1);
        }
    }
}

}  // namespace sensor
