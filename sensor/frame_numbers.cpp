/*
 * Makes all the numbers a frame is drawn from, and keeps the turbulent screen, the loop's run and
 * the calibration between calls so that successive frames need little work. FrameMaker::make fills
 * an outline, then takes one of three paths: the random mode, a calibration step, or a wavefront
 * frame with its truth, mirror, lenslets and curves. Each kept item is reused only while the
 * request fields it depends on still match, and is rebuilt otherwise. A closed loop depends on its
 * history, so its earlier frames are replayed before the requested one is measured.
 */
#include "sensor/frame_numbers.h"

#include <algorithm>

#include "sensor/calibration.h"
#include "sensor/estimator.h"
#include "sensor/measurement.h"
#include "sensor/optics.h"

namespace sensor {

namespace {

// The same loop up to `a`'s frame: everything but the frame number and the changes
// of gain and delay after it.
bool sameLoop(const FrameRequest& a, const FrameRequest& b) {
    // The order of arguments matters: `a` is the run already made, and the loop settings are
    // compared only up to its frame. Palette and exaggeration are left out because they change the
    // drawing and not the mirror. Callers compare the frame numbers themselves.
    return a.settings == b.settings && a.wavefront == b.wavefront && a.seed == b.seed &&
           a.displacements == b.displacements && sameUpTo(a.loop, b.loop, a.frame) &&
           a.detector == b.detector && a.calibration == b.calibration;
}

// What a calibration depends on: the sensor and its noise, and the mirror.
FrameRequest calibrationKey(const FrameRequest& request) {
    // Fields not copied keep their defaults, so changing them does not force a new calibration.
    // The number of modes is one of these: mirrorFor hands it to the finished calibration when it
    // asks for a reconstructor.
    FrameRequest key;
    key.settings = request.settings;
    key.seed = request.seed;
    key.displacements = request.displacements;
    key.detector = request.detector;
    key.calibration.misregistration = request.calibration.misregistration;
    key.calibration.push = request.calibration.push;
    return key;
}

// The scale that draws a calibration's push a at about 24 px: 2 x factor x a =
// 2 x factor x p s / f.
std::int32_t pushExaggeration(const FrameRequest& request) {
    // Adding ps / 2 rounds the quotient to nearest, and the floor of 1 keeps a large push visible.
    // With f 200, a move of 2 and pitch 40, ps is 80 and the factor (2400 + 40) / 80 = 30, which
    // draws 2 * 30 * 80 / 200 = 24 px.
    const std::int64_t ps =
        static_cast<std::int64_t>(pushMove(request)) * frameGeometry(request.settings).pitch;
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(1, (12 * focalLength(request.settings) + ps / 2) / ps));
}

// The lenslets' spots are counted out of their windows, the detector noted, the
// curves laid out: the last steps of every wavefront frame.
void finishWavefrontFrame(FrameNumbers& numbers, const FrameRequest& request,
                          const WavefrontProfile& truth) {
    for (const LensletNumbers& l : numbers.lenslets) {
        numbers.outOfWindow += *l.inWindow ? 0 : 1;
    }
    // The detector must be set before the curves are laid out: chainVertices looks at it to choose
    // between fractional centroids and whole-pixel displacements.
    if (detectorReads(request)) {
        numbers.detector = request.detector;
        numbers.photonsPerLenslet = static_cast<double>(request.detector.photons) /
                                    static_cast<double>(request.settings.lenslets);
    }
    addWavefrontCurves(numbers, truth);
}

// What every frame has before its lenslets: the settings, the mode, the geometry
// and the grid.
FrameNumbers frameOutline(const FrameRequest& request) {
    FrameNumbers numbers;
    numbers.settings = request.settings;
    numbers.palette = request.palette;
    numbers.mode = request.wavefront.mode;
    numbers.wavefront = request.wavefront;
    numbers.frame = request.frame;
    numbers.geometry = frameGeometry(request.settings);
    numbers.gridRows = gridRows(request.settings);
    return numbers;
}

}  // namespace

// The comparisons are strict, so a figure equal to the incoming RMS counts as no worse.
WorseThanNone worseThanNone(const WavefrontFigures& figures) {
    if (figures.residualRms) {
        return *figures.residualRms > figures.incomingRms ? WorseThanNone::Residual
                                                          : WorseThanNone::Nothing;
    }
    return figures.errorRms > figures.incomingRms ? WorseThanNone::Chain : WorseThanNone::Nothing;
}

WorseThanNone worseThanNone(const FrameNumbers& frame) {
    return frame.figures && !frame.pushed ? worseThanNone(*frame.figures) : WorseThanNone::Nothing;
}

bool loopCloses(const FrameRequest& request) {
    return request.loop.closed && modeRule(request.wavefront.mode).wavefront;
}

bool detectorReads(const FrameRequest& request) {
    return request.detector.source == NoiseSource::Photons &&
           modeRule(request.wavefront.mode).wavefront;
}

bool FrameMaker::screenServes(const FrameRequest& request) const {
    return screen_ && screen_->seed() == request.seed &&
           screen_->height() == request.settings.height;
}

// `every` reaches only the turbulent screen, the other profiles being made whole. The screen is
// replaced when the seed or the height changes, and otherwise moved on to the request's frame
// times its wind.
WavefrontProfile FrameMaker::truthFor(const FrameRequest& request, std::int32_t every) {
    const WavefrontOptions& wavefront = request.wavefront;
    if (wavefront.mode == WavefrontMode::Sinusoid) {
        return sinusoidProfile(wavefront, request.frame, request.settings.height);
    }
    if (!isTurbulence(wavefront.mode)) {
        return polynomialProfile(wavefront.mode, wavefront.amplitude, request.settings.height);
    }
    if (!screenServes(request)) {
        screen_.emplace(request.seed, request.settings.height);
    }
    screen_->moveTo(request.frame * windOf(wavefront));
    return screen_->profile(wavefront.dOverR0, every);
}

const MirrorShape& FrameMaker::mirrorFor(const FrameRequest& request,
                                         const WavefrontProfile* still) {
    // The integrator only goes forward, so a run already past the requested frame is dropped and
    // started again from frame 0, just as one with other settings is.
    if (!run_ || !sameLoop(run_->request, request) || run_->request.frame > request.frame) {
        FrameRequest start = request;
        start.frame = 0;
        run_.emplace(LoopRun{start,
                             LoopIntegrator(request.settings.lenslets, request.loop,
                                            request.calibration.misregistration),
                             std::nullopt});
        if (request.calibration.reconstructor == Reconstructor::Measured) {
            run_->reconstructor = calibration(request).reconstructor(request.calibration.modes);
        }
    }
    // sameLoop ignores gain and delay changes after the run's frame, so a reused run must take the
    // new schedule before it advances.
    run_->request.loop = request.loop;
    run_->integrator.reschedule(request.loop);
    const FrameGeometry geometry = frameGeometry(request.settings);
    const std::int64_t f = focalLength(request.settings);
    std::vector<LensletRows> rows;
    for (std::int32_t i = 1; i <= request.settings.lenslets; ++i) {
        rows.push_back(lensletRows(geometry, i));
    }
    // Each earlier frame only moves the mirror: numbers, no drawing.
    while (run_->request.frame < request.frame) {
        // The loop stops short of the requested frame: going from 0 to 3 processes frames 0, 1 and
        // 2, and leaves the mirror as frame 3 meets it.
        const WavefrontProfile moved =
            still ? WavefrontProfile{} : truthFor(run_->request, geometry.pitch);
        const WavefrontProfile& truth = still ? *still : moved;
        // The mirror's edges are read before it advances, so each measurement sees the shape left
        // by the frames before it.
        const std::vector<double> measured = loopMeasurements(
            run_->request, geometry, rows, truth, run_->integrator.mirror().edges(geometry.pitch));
        run_->integrator.advance(run_->reconstructor ? multiply(*run_->reconstructor, measured)
                                                     : reconstruct(measured, geometry.pitch, f));
        ++run_->request.frame;
    }
    return run_->integrator.mirror();
}

FrameNumbers FrameMaker::make(const FrameRequest& request) {
    FrameNumbers numbers = frameOutline(request);
    if (!modeRule(numbers.mode).wavefront) {
        numbers.lenslets = measuredLenslets(request, numbers.geometry, nullptr, {});
        addRandomModeChain(numbers);
        return numbers;
    }
    // A step out of range yields nothing, and the request is then made as an ordinary wavefront
    // frame.
    if (request.calibrationStep) {
        if (std::optional<FrameNumbers> step =
                calibrationFrame(request, *request.calibrationStep)) {
            return std::move(*step);
        }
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
        numbers.loop = loopAt(request.loop, request.frame);
        numbers.calibration = request.calibration;
    }
    // This must follow mirrorFor, which reads the still profile through a pointer; moving it out
    // earlier would leave that pointer on an emptied profile.
    const WavefrontProfile truth = still ? std::move(*still) : truthFor(request);
    numbers.lenslets = measuredLenslets(
        request, numbers.geometry, &truth,
        numbers.mirror ? numbers.mirror->edges(numbers.geometry.pitch) : std::vector<double>{});
    finishWavefrontFrame(numbers, request, truth);
    return numbers;
}

// Predicts the work of make without changing any state. For frame 10, a matching run at frame 7
// leaves 3 frames. With wind 2 the target is 20, so a screen at 14 also has 3 to go. The larger
// count is taken, not the sum, because loop and screen advance together.
std::int64_t FrameMaker::framesToMake(const FrameRequest& request) const {
    std::int64_t frames = 0;
    if (loopCloses(request)) {
        const bool goesOn =
            run_ && sameLoop(run_->request, request) && run_->request.frame <= request.frame;
        frames = request.frame - (goesOn ? run_->request.frame : 0);
    }
    const std::int32_t wind = windOf(request.wavefront);
    if (isTurbulence(request.wavefront.mode) && wind > 0) {
        const std::int64_t target = request.frame * wind;
        std::int64_t at = screenServes(request) ? screen_->position() : 0;
        // A screen already beyond the target has to start over, so its whole path counts.
        at = at > target ? 0 : at;
        frames = std::max(frames, (target - at) / wind);
    }
    return frames;
}

// The returned reference holds until a request with another key replaces the calibration.
const Calibration& FrameMaker::calibration(const FrameRequest& request) {
    FrameRequest key = calibrationKey(request);
    if (!calibration_ || calibrated_ != key) {
        calibration_ = std::make_shared<const Calibration>(calibrate(request));
        calibrated_ = std::move(key);
    }
    return *calibration_;
}

bool FrameMaker::calibrated(const FrameRequest& request) const {
    return calibration_ && calibrated_ == calibrationKey(request);
}

// Each actuator takes two consecutive steps, hence step / 2: steps 6 and 7 both push actuator 3.
// Outline and lenslets come from the derived step request, while the push and its scale come from
// the caller's.
std::optional<FrameNumbers> FrameMaker::calibrationFrame(const FrameRequest& request,
                                                         std::int32_t step) {
    if (step < 0 || step >= calibrationStepCount(request.settings.lenslets)) {
        return std::nullopt;
    }
    const FrameRequest stepRequest = calibrationStepRequest(request, step);
    FrameNumbers numbers = frameOutline(stepRequest);
    numbers.exaggeration = pushExaggeration(request);
    numbers.mirror = pushedMirror(request, step);
    numbers.calibration = request.calibration;
    numbers.pushed =
        PushedActuator{step / 2, numbers.mirror->actuators[static_cast<std::size_t>(step / 2)]};
    const WavefrontProfile flat = truthFor(stepRequest);
    numbers.lenslets = measuredLenslets(stepRequest, numbers.geometry, &flat,
                                        numbers.mirror->edges(numbers.geometry.pitch));
    finishWavefrontFrame(numbers, stepRequest, flat);
    return numbers;
}

}  // namespace sensor
