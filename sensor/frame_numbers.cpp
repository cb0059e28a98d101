#include "sensor/frame_numbers.h"

#include <cmath>

#include "sensor/estimator.h"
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
                  const WavefrontProfile& truth, const std::vector<double>& actuators,
                  Optics& optics, LensletNumbers& l) {
    const Settings& settings = request.settings;
    l.slopeDisplacement = slopeDisplacement(settings, geometry, l.rows, truth, actuators, l.index);
    l.trueDisplacement = exactDisplacement(settings, geometry, l.rows, truth, actuators, l.index);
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

// The frame's lenslets: rows, and the displacement the sensor measures.
std::vector<LensletNumbers> measuredLenslets(const FrameRequest& request,
                                             const FrameGeometry& geometry,
                                             const WavefrontProfile* truth,
                                             const std::vector<double>& actuators) {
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
            measureLight(request, geometry, *truth, actuators, *optics, l);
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
                                     const std::vector<double>& actuators) {
    const Settings& settings = request.settings;
    Optics optics = opticsFor(request, geometry);
    std::vector<double> measured(rows.size());
    if (optics.draws) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto lenslet = static_cast<std::int32_t>(i + 1);
            const double exact =
                exactDisplacement(settings, geometry, rows[i], truth, actuators, lenslet);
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
            picks[i] + slopeDisplacement(settings, geometry, rows[i], truth, actuators, lenslet);
    }
    return measured;
}

// The same loop: everything but the frame number.
bool sameLoop(FrameRequest a, const FrameRequest& b) {
    a.frame = b.frame;
    a.exaggeration = b.exaggeration;  // drawing only
    return a.settings.lenslets == b.settings.lenslets && a.settings.noise == b.settings.noise &&
           a.settings.planeX == b.settings.planeX && a.settings.width == b.settings.width &&
           a.settings.height == b.settings.height && a.wavefront == b.wavefront &&
           a.seed == b.seed && a.displacements == b.displacements && a.loop == b.loop &&
           a.detector == b.detector;
}

}  // namespace

bool loopCloses(const FrameRequest& request) {
    return request.loop.closed && modeRule(request.wavefront.mode).wavefront;
}

bool detectorReads(const FrameRequest& request) {
    return request.detector.source == NoiseSource::Photons &&
           modeRule(request.wavefront.mode).wavefront;
}

WavefrontProfile FrameMaker::truthFor(const FrameRequest& request, std::int32_t every) {
    const WavefrontOptions& wavefront = request.wavefront;
    if (wavefront.mode == WavefrontMode::Sinusoid) {
        return sinusoidProfile(wavefront, request.frame, request.settings.height);
    }
    if (!isTurbulence(wavefront.mode)) {
        return polynomialProfile(wavefront.mode, wavefront.amplitude, request.settings.height);
    }
    if (!screen_ || screen_->seed() != request.seed ||
        screen_->height() != request.settings.height) {
        screen_.emplace(request.seed, request.settings.height);
    }
    screen_->moveTo(request.frame * windOf(wavefront));
    return screen_->profile(wavefront.dOverR0, every);
}

const MirrorShape& FrameMaker::mirrorFor(const FrameRequest& request,
                                         const WavefrontProfile* still) {
    if (!run_ || !sameLoop(run_->request, request) || run_->request.frame > request.frame) {
        FrameRequest start = request;
        start.frame = 0;
        run_.emplace(LoopRun{start, LoopIntegrator(request.settings.lenslets, request.loop)});
    }
    const FrameGeometry geometry = frameGeometry(request.settings);
    const std::int64_t f = focalLength(request.settings);
    std::vector<LensletRows> rows;
    for (std::int32_t i = 1; i <= request.settings.lenslets; ++i) {
        rows.push_back(lensletRows(geometry, i));
    }
    // Each earlier frame only moves the mirror: numbers, no drawing.
    while (run_->request.frame < request.frame) {
        const WavefrontProfile moved =
            still ? WavefrontProfile{} : truthFor(run_->request, geometry.pitch);
        const WavefrontProfile& truth = still ? *still : moved;
        run_->integrator.advance(reconstruct(loopMeasurements(run_->request, geometry, rows, truth,
                                                              run_->integrator.mirror().actuators),
                                             geometry.pitch, f));
        ++run_->request.frame;
    }
    return run_->integrator.mirror();
}

FrameNumbers FrameMaker::make(const FrameRequest& request) {
    FrameNumbers numbers;
    const Settings& settings = request.settings;
    numbers.settings = settings;
    numbers.mode = request.wavefront.mode;
    numbers.wavefront = request.wavefront;
    numbers.frame = request.frame;
    numbers.geometry = frameGeometry(settings);
    numbers.gridRows = gridRows(settings);

    if (!modeRule(numbers.mode).wavefront) {
        numbers.lenslets = measuredLenslets(request, numbers.geometry, nullptr, {});
        addRandomModeChain(numbers);
        return numbers;
    }
    numbers.exaggeration = request.exaggeration.value_or(modeRule(numbers.mode).exaggeration);
    // A polynomial wavefront, or a sinusoid without wind, stands still: one profile
    // serves this frame and every earlier one of a loop. A moving one is made after
    // the mirror's run, which slides a turbulent screen up to this frame, never back.
    const bool moving = movesWithFrames(request.wavefront);
    std::optional<WavefrontProfile> still;
    if (!moving) {
        still = truthFor(request);
    }
    if (loopCloses(request)) {
        numbers.mirror = mirrorFor(request, still ? &*still : nullptr);
        numbers.loop = request.loop;
    }
    const WavefrontProfile truth = still ? std::move(*still) : truthFor(request);
    numbers.lenslets =
        measuredLenslets(request, numbers.geometry, &truth,
                         numbers.mirror ? numbers.mirror->actuators : std::vector<double>{});
    for (const LensletNumbers& l : numbers.lenslets) {
        numbers.outOfWindow += *l.inWindow ? 0 : 1;
    }
    if (detectorReads(request)) {
        numbers.detector = request.detector;
        numbers.photonsPerLenslet =
            static_cast<double>(request.detector.photons) / static_cast<double>(settings.lenslets);
    }
    addWavefrontCurves(numbers, truth);
    return numbers;
}

}  // namespace sensor
