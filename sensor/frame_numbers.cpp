#include "sensor/frame_numbers.h"

#include <cmath>

namespace sensor {

namespace {

// f: the distance from the lenslet plane to the detector, the lenslets' focal length.
std::int64_t focalLength(const Settings& settings) {
    return settings.width - settings.planeX;
}

// The spot's move for the wavefront alone: f times the mean slope over the lenslet.
std::int32_t slopeDisplacement(const Settings& settings, const FrameGeometry& frame,
                               const LensletRows& rows, const WavefrontProfile& truth) {
    const std::int64_t rise = truth.numerator[rows.bottom] - truth.numerator[rows.top];
    return static_cast<std::int32_t>(
        roundedQuotient(focalLength(settings) * rise, frame.pitch * truth.denominator));
}

// The true curve is drawn like the chain: at twice the wavefront, against its sign.
std::vector<Point> trueCurve(const FrameGeometry& frame, const WavefrontProfile& truth) {
    std::vector<Point> curve;
    curve.reserve(truth.numerator.size());
    for (std::size_t y = 0; y < truth.numerator.size(); ++y) {
        const auto run = roundedQuotient(2 * truth.numerator[y], truth.denominator);
        curve.push_back(
            {frame.chainStart - static_cast<std::int32_t>(run), static_cast<std::int32_t>(y)});
    }
    return curve;
}

void addRandomModeChain(std::vector<LensletNumbers>& lenslets, const Settings& settings,
                        const FrameGeometry& frame) {
    WavefrontChain chain(frame.chainStart);
    for (LensletNumbers& l : lenslets) {
        l.step = wavefrontStep(settings, l.displacement);
        l.segment = chain.next(l.rows, *l.step);
    }
}

// Known wavefronts: the running sum of the measured runs, 2 s d / f each, is
// rounded once per boundary instead of truncating every step.
void addIntegratedChain(std::vector<LensletNumbers>& lenslets, const Settings& settings,
                        const FrameGeometry& frame) {
    std::int64_t displacementSum = 0;
    std::int32_t x = frame.chainStart;
    for (LensletNumbers& l : lenslets) {
        displacementSum += l.displacement;
        const std::int32_t next =
            frame.chainStart - static_cast<std::int32_t>(roundedQuotient(
                                   2 * frame.pitch * displacementSum, focalLength(settings)));
        l.segment = {{x, l.rows.top}, {next, l.rows.bottom}};
        x = next;
    }
}

double rmsError(const std::vector<LensletNumbers>& lenslets) {
    double sum = 0.0;
    for (const LensletNumbers& l : lenslets) {
        const double error = l.segment.end.x - *l.wavefrontX;
        sum += error * error;
    }
    return std::sqrt(sum / static_cast<double>(lenslets.size()));
}

}  // namespace

FrameNumbers computeFrame(const Settings& settings, WavefrontMode mode,
                          const WavefrontProfile* truth, Displacements& picks) {
    FrameNumbers numbers;
    numbers.settings = settings;
    numbers.mode = truth ? mode : WavefrontMode::Random;
    numbers.geometry = frameGeometry(settings);
    const FrameGeometry& frame = numbers.geometry;
    numbers.gridRows = gridRows(settings);

    picks.beginFrame();
    for (std::int32_t i = 1; i <= settings.lenslets; ++i) {
        LensletNumbers l;
        l.index = i;
        l.rows = lensletRows(frame, i);
        l.displacement = picks.next(settings.noise);
        if (truth) {
            l.slopeDisplacement = slopeDisplacement(settings, frame, l.rows, *truth);
            l.displacement += *l.slopeDisplacement;
            l.wavefrontX = frame.chainStart - 2.0 * truth->at(l.rows.bottom);
        }
        l.referenceSpotY = l.rows.centre;
        l.displacedSpotY = l.rows.centre + l.displacement;
        numbers.lenslets.push_back(l);
    }

    if (truth) {
        addIntegratedChain(numbers.lenslets, settings, frame);
        numbers.trueCurve = trueCurve(frame, *truth);
        numbers.rmsError = rmsError(numbers.lenslets);
    } else {
        addRandomModeChain(numbers.lenslets, settings, frame);
    }
    return numbers;
}

std::vector<LensletNumbers> frameNumbers(const Settings& settings, Displacements& displacements) {
    return computeFrame(settings, WavefrontMode::Random, nullptr, displacements).lenslets;
}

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
    std::optional<WavefrontProfile> truth;
    if (request.wavefront.mode != WavefrontMode::Random) {
        truth = truthFor(request);
    }
    const WavefrontProfile* truthPointer = truth ? &*truth : nullptr;
    if (request.displacements) {
        ExplicitDisplacements given(*request.displacements);
        return computeFrame(request.settings, request.wavefront.mode, truthPointer, given);
    }
    RandomDisplacements picks(request.seed + static_cast<std::uint32_t>(request.frame));
    return computeFrame(request.settings, request.wavefront.mode, truthPointer, picks);
}

}  // namespace sensor
