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
        return spotPicks(frameSeed(request), settings.lenslets, settings.noise);
    }
    std::vector<std::int32_t> given = *request.displacements;
    given.resize(static_cast<std::size_t>(settings.lenslets), 0);
    return given;
}

// What the sensor measures of the light that reaches a lenslet (through the
// mirror, when there is one): the rounded move plus the pick, or the detector's
// centroid.
void measureLight(const FrameRequest& request, const FrameGeometry& geometry,
                  const WavefrontProfile& truth, const std::vector<double>& mirrorEdges,
                  DetectorDraws* draws, LensletNumbers& l) {
    const Settings& settings = request.settings;
    l.slopeDisplacement =
        slopeDisplacement(settings, geometry, l.rows, truth, mirrorEdges, l.index);
    l.trueDisplacement = exactDisplacement(settings, geometry, l.rows, truth, mirrorEdges, l.index);
    const double centre = l.rows.centre + *l.trueDisplacement;
    l.inWindow = insideWindow(l.rows, centre);
    if (!draws) {
        l.displacement += *l.slopeDisplacement;
        return;
    }
    const double photons =
        static_cast<double>(request.detector.photons) / static_cast<double>(settings.lenslets);
    l.detection = readWindow(l.rows, centre, photons, request.detector, *draws);
    l.displacement = static_cast<std::int32_t>(std::round(l.detection->centroid));
}

}  // namespace

std::vector<LensletNumbers> measuredLenslets(const FrameRequest& request,
                                             const FrameGeometry& geometry,
                                             const WavefrontProfile* truth,
                                             const std::vector<double>& mirrorEdges) {
    const bool detector = truth && detectorReads(request);
    std::optional<DetectorDraws> draws;
    std::vector<std::int32_t> picks;
    if (detector) {
        draws.emplace(frameSeed(request));
    } else {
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
            measureLight(request, geometry, *truth, mirrorEdges, draws ? &*draws : nullptr, l);
        }
        l.referenceSpotY = l.rows.centre;
        l.displacedSpotY = l.rows.centre + l.displacement;
        lenslets.push_back(std::move(l));
    }
    return lenslets;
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
