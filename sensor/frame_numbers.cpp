#include "sensor/frame_numbers.h"

#include "sensor/estimator.h"
#include "sensor/optics.h"
#include "sensor/picks.h"

namespace sensor {

namespace {

std::vector<std::int32_t> picksFor(const FrameRequest& request) {
    const Settings& settings = request.settings;
    if (!request.displacements) {
        return spotPicks(request.seed + static_cast<std::uint32_t>(request.frame),
                         settings.lenslets, settings.noise);
    }
    std::vector<std::int32_t> given = *request.displacements;
    given.resize(static_cast<std::size_t>(settings.lenslets), 0);
    return given;
}

}  // namespace

WavefrontProfile FrameMaker::truthFor(const FrameRequest& request) {
    const WavefrontOptions& wavefront = request.wavefront;
    if (!isTurbulence(wavefront.mode)) {
        return polynomialProfile(wavefront.mode, wavefront.amplitude, request.settings.height);
    }
    if (!screen_ || screen_->seed() != request.seed ||
        screen_->height() != request.settings.height) {
        screen_.emplace(request.seed, request.settings.height);
    }
    screen_->moveTo(request.frame * wavefront.wind);
    return screen_->profile(wavefront.dOverR0);
}

FrameNumbers FrameMaker::make(const FrameRequest& request) {
    FrameNumbers numbers;
    const Settings& settings = request.settings;
    numbers.settings = settings;
    numbers.mode = request.wavefront.mode;
    numbers.geometry = frameGeometry(settings);
    numbers.gridRows = gridRows(settings);

    std::optional<WavefrontProfile> truth;
    if (numbers.mode != WavefrontMode::Random) {
        truth = truthFor(request);
    }
    const std::vector<std::int32_t> picks = picksFor(request);
    numbers.lenslets.reserve(picks.size());
    for (std::int32_t i = 1; i <= settings.lenslets; ++i) {
        LensletNumbers l;
        l.index = i;
        l.rows = lensletRows(numbers.geometry, i);
        l.displacement = picks[static_cast<std::size_t>(i - 1)];
        if (truth) {
            l.slopeDisplacement = slopeDisplacement(settings, numbers.geometry, l.rows, *truth);
            l.displacement += *l.slopeDisplacement;
            l.wavefrontX = trueCurveX(numbers.geometry, *truth, l.rows.bottom);
        }
        l.referenceSpotY = l.rows.centre;
        l.displacedSpotY = l.rows.centre + l.displacement;
        numbers.lenslets.push_back(l);
    }

    if (truth) {
        addIntegratedChain(numbers);
        numbers.trueCurve = trueCurve(numbers.geometry, *truth);
        numbers.rmsError = rmsError(numbers.lenslets);
    } else {
        addRandomModeChain(numbers);
    }
    return numbers;
}

}  // namespace sensor
