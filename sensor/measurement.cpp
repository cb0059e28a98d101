#include "sensor/measurement.h"

#include <cmath>

#include "sensor/optics.h"
#include "sensor/picks.h"

namespace sensor {

namespace {

std::uint32_t frameSeed(const FrameRequest& request) {
    return request.seed + static_cast<std::uint32_t>(request.frame);
}

std::vector<std::int32_t> picksFor(const FrameRequest& request) {
    const Settings& settings = request.settings;
    if (!request.displacements) {
        // The random mode keeps its generator seeded with seed + K: its frames are
        // the original program's.
        return modeRule(request.wavefront.mode).wavefront
                   ? wavefrontPicks(request.seed, request.frame, settings.lenslets, settings.noise)
                   : spotPicks(frameSeed(request), settings.lenslets, settings.noise);
    }
    std::vector<std::int32_t> given = *request.displacements;
    given.resize(static_cast<std::size_t>(settings.lenslets), 0);
    return given;
}

// The optics' scale for every lenslet of a frame, and the detector's draws when it
// is the noise source.
struct Optics {
    double picturePerPixel;  // picture px of displacement per detector pixel
    double sigma;            // the spot's, detector pixels
    double photons;          // F / N
    std::optional<DetectorDraws> draws;
};

Optics opticsFor(const FrameRequest& request, const FrameGeometry& geometry) {
    const Settings& settings = request.settings;
    // r0 = H / (D / r0) rows: the seeing matters only for a turbulent wavefront.
    const double pitchOverR0 =
        isTurbulence(request.wavefront.mode)
            ? static_cast<double>(geometry.pitch) * request.wavefront.dOverR0 / settings.height
            : 0.0;
    Optics optics{picturePixelsPerDetectorPixel(geometry.pitch, focalLength(settings)),
                  spotSigmaPixels(request.detector.spotFactor, pitchOverR0),
                  static_cast<double>(request.detector.photons) / settings.lenslets, std::nullopt};
    if (detectorReads(request)) {
        optics.draws.emplace(request.seed, request.frame);
    }
    return optics;
}

// What the sensor measures of the light that reaches a lenslet (through the
// mirror, when there is one): the rounded move plus the pick, or the detector's
// centroid.
void measureLight(const FrameRequest& request, const FrameGeometry& geometry,
                  const WavefrontProfile& truth, const std::vector<double>& mirrorEdges,
                  Optics& optics, LensletNumbers& l) {
    const Settings& settings = request.settings;
    l.slopeDisplacement =
        slopeDisplacement(settings, geometry, l.rows, truth, mirrorEdges, l.index);
    l.trueDisplacement = exactDisplacement(settings, geometry, l.rows, truth, mirrorEdges, l.index);
    const double position = *l.trueDisplacement / optics.picturePerPixel;
    l.inWindow = insideWindow(request.detector.window, position);
    if (!optics.draws) {
        l.displacement += *l.slopeDisplacement;
        return;
    }
    l.detection =
        readWindow(request.detector, position, optics.sigma, optics.photons, *optics.draws);
    l.detection->displacement = l.detection->centroid * optics.picturePerPixel;
    l.displacement = static_cast<std::int32_t>(std::round(l.detection->displacement));
}

}  // namespace

// The frame's lenslets: rows, and the displacement the sensor measures.
std::vector<LensletNumbers> measuredLenslets(const FrameRequest& request,
                                             const FrameGeometry& geometry,
                                             const WavefrontProfile* truth,
                                             const std::vector<double>& mirrorEdges) {
    std::optional<Optics> optics;
    std::vector<std::int32_t> picks;
    if (truth) {
        optics = opticsFor(request, geometry);
    }
    const bool detector = optics && optics->draws;
    if (!detector) {
        picks = picksFor(request);
    }
    std::vector<LensletNumbers> lenslets;
    lenslets.reserve(static_cast<std::size_t>(request.settings.lenslets));
    for (std::int32_t i = 1; i <= request.settings.lenslets; ++i) {
        LensletNumbers l;
        l.index = i;
        l.rows = lensletRows(geometry, i);
        if (!detector) {
            l.displacement = picks[static_cast<std::size_t>(i - 1)];
        }
        if (truth) {
            measureLight(request, geometry, *truth, mirrorEdges, *optics, l);
        }
        l.referenceSpotY = l.rows.centre;
        l.displacedSpotY = l.rows.centre + l.displacement;
        lenslets.push_back(std::move(l));
    }
    return lenslets;
}

// What the software measures on every lenslet, picture px, and nothing more: an
// earlier frame of a loop only moves the mirror. The same numbers, from the same
// draws in the same order, as the measured() of measuredLenslets' lenslets.
std::vector<double> loopMeasurements(const FrameRequest& request, const FrameGeometry& geometry,
                                     const std::vector<LensletRows>& rows,
                                     const WavefrontProfile& truth,
                                     const std::vector<double>& mirrorEdges) {
    const Settings& settings = request.settings;
    Optics optics = opticsFor(request, geometry);
    std::vector<double> measured(rows.size());
    if (optics.draws) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto lenslet = static_cast<std::int32_t>(i + 1);
            const double exact =
                exactDisplacement(settings, geometry, rows[i], truth, mirrorEdges, lenslet);
            const Detection d = readWindow(request.detector, exact / optics.picturePerPixel,
                                           optics.sigma, optics.photons, *optics.draws);
            measured[i] = d.centroid * optics.picturePerPixel;
        }
        return measured;
    }
    const std::vector<std::int32_t> picks = picksFor(request);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto lenslet = static_cast<std::int32_t>(i + 1);
        measured[i] =
            picks[i] + slopeDisplacement(settings, geometry, rows[i], truth, mirrorEdges, lenslet);
    }
    return measured;
}

std::vector<double> measuredDisplacements(const std::vector<LensletNumbers>& lenslets) {
    std::vector<double> measured;
    measured.reserve(lenslets.size());
    for (const LensletNumbers& l : lenslets) {
        measured.push_back(l.measured());
    }
    return measured;
}

}  // namespace sensor
