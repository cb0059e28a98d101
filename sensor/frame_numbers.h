#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sensor/calibration_options.h"
#include "sensor/detector.h"
#include "sensor/geometry.h"
#include "sensor/loop.h"
#include "sensor/matrix.h"
#include "sensor/settings.h"
#include "sensor/turbulence.h"
#include "sensor/wavefront.h"

namespace sensor {

struct Calibration;

// Everything known about one lenslet of a frame, in drawing order.
struct LensletNumbers {
    std::int32_t index = 0;  // 1-based, from the top
    LensletRows rows;
    // d, positive downwards: what the light did plus the pick; with a detector, the
    // centroid rounded to the nearest row (where the spot is drawn).
    std::int32_t displacement = 0;
    // The per-lenslet truncated step; only the random mode's chain is built from it.
    std::optional<WavefrontStep> step;
    std::int32_t referenceSpotY = 0;  // centre row of the reference spot
    std::int32_t displacedSpotY = 0;  // centre row of the displaced spot
    Segment segment;                  // of the rebuilt wavefront as drawn; its end is at y2
    // Wavefront modes only, each at y2 as drawn without exaggeration (factor 1):
    std::optional<std::int32_t> slopeDisplacement;  // noise-free d of what the sensor sees
    std::optional<double> wavefrontX;               // the true curve
    std::optional<std::int32_t> rebuiltX;           // the chain
    std::optional<double> mirrorX;                  // the mirror; closed loop only
    // Wavefront modes: the light's spot centre less the reference row, unrounded, in
    // picture px, and whether that centre falls on the lenslet's detector window.
    std::optional<double> trueDisplacement;
    std::optional<bool> inWindow;
    std::optional<Detection> detection;  // the detector's read-out, when it is the source

    // What the software integrates, picture px: the centroid with a detector, else d.
    double measured() const { return detection ? detection->displacement : displacement; }
};

// How far the rebuilt wavefront is from the truth, in radians over every sensed
// row (rows 0 to the last lenslet's bottom), piston removed.
struct WavefrontFigures {
    double incomingRms = 0.0;           // the wavefront arriving
    double errorRms = 0.0;              // the rebuilt chain against what the sensor saw
    std::optional<double> residualRms;  // W - M, closed loop only
    // Of what reaches the science camera: the incoming wavefront in open loop, the
    // residual in closed loop. Exact, and Marechal's exp(-sigma^2).
    double strehl = 0.0;
    double strehlMarechal = 0.0;
    // Its tilt, signed (tiltRadians): a loop that rings flips its sign frame after frame.
    double tilt = 0.0;
};

// What does worse than no correction at all, if anything: in a closed loop the
// residual, in an open one the rebuilt chain, when it is further from the truth than
// the incoming wavefront is from flat.
enum class WorseThanNone { Nothing, Chain, Residual };
WorseThanNone worseThanNone(const WavefrontFigures& figures);

// The actuator a calibration step pushes, and by how much.
struct PushedActuator {
    std::int32_t actuator = 0;  // k, 0 .. N
    double push = 0.0;          // px of wavefront, signed
};

// One frame as numbers: the picture, the table and the description are all made
// from this and nothing else.
struct FrameNumbers {
    Settings settings;
    WavefrontMode mode = WavefrontMode::Random;
    WavefrontOptions wavefront;  // as requested; its mode is `mode`
    std::int64_t frame = 0;      // K
    FrameGeometry geometry;
    std::vector<std::int32_t> gridRows;  // y_k, k = 1 .. N
    std::vector<LensletNumbers> lenslets;
    std::int32_t exaggeration = 1;            // the curves are drawn this many times their size
    std::vector<Point> trueCurve;             // one vertex per row 0 .. H; empty in random mode
    std::optional<WavefrontFigures> figures;  // wavefront modes only
    std::optional<LoopOptions> loop;          // closed loop only: the gain and delay of this frame
                                              // (no schedule), and then:
    std::optional<MirrorShape> mirror;        // the mirror during this frame
    std::vector<Point> mirrorCurve;           // one vertex per row 0 .. H
    std::vector<Point> actuatorMarks;         // where each actuator is drawn
    // How the mirror sits and what drives it: in a closed loop and a calibration step.
    std::optional<CalibrationOptions> calibration;
    std::optional<PushedActuator> pushed;     // a calibration step only
    std::optional<DetectorOptions> detector;  // when the detector is the noise source
    std::optional<double> photonsPerLenslet;  // F / N, then
    std::int32_t outOfWindow = 0;             // spots whose centre left its window
    Palette palette = Palette::Classic;       // the colours it is drawn in
};

// Everything that fixes one frame. Frame K's picks, or its detector's counts, are
// seeded with seed + K (mod 2^32); picks may be given as displacements instead; the turbulence
// screen is seeded with the seed alone and slid by K * wind rows. In a closed loop frame K is the
// loop run from a flat mirror at frame 0 with these same settings; with the measured
// reconstructor it first measures the mirror's calibration with them too.
struct FrameRequest {
    Settings settings;
    WavefrontOptions wavefront;
    std::uint32_t seed = 0;
    std::int64_t frame = 0;  // within kFrameRange
    // Stand in for the random picks, one per lenslet from the top (0 past the end).
    std::optional<std::vector<std::int32_t>> displacements;
    std::optional<std::int32_t> exaggeration;  // absent: the mode's own
    LoopOptions loop;                          // applies to the wavefront modes only
    DetectorOptions detector;                  // likewise; picks and displacements
                                               // apply only to the uniform source
    CalibrationOptions calibration;            // the mirror's, with the loop
    // Step t of the mirror's calibration shown instead of the frame (wavefront modes).
    std::optional<std::int32_t> calibrationStep;
    Palette palette = Palette::Classic;  // colours only: never a number or a position
    friend bool operator==(const FrameRequest&, const FrameRequest&) = default;
};

// The one way into a frame: every edition, test and benchmark asks a maker for
// the numbers of a request, then draws, tables or describes those. A maker keeps
// the turbulence screen, a loop's mirror and the last calibration between
// requests, so that the next frame of an animation costs one frame; a fresh maker
// gives the same numbers.
class FrameMaker {
public:
    FrameNumbers make(const FrameRequest& request);

    // The push-pull calibration of the request's mirror (sensor/calibration.h),
    // measured when a request first needs it and kept while its lenslets, noise,
    // seed, given displacements, detector, misregistration and push stay the same:
    // never once per frame.
    const Calibration& calibration(const FrameRequest& request);
    // Whether that calibration is measured already: calibration() would keep it.
    bool calibrated(const FrameRequest& request) const;
    // Step `step` (0 .. 2N + 1) of that calibration as a frame to draw: the flat
    // wavefront, the mirror with one actuator pushed (drawn so that the push shows,
    // about 24 px), and the very displacements the calibration measured. Nothing
    // for a step past either end.
    std::optional<FrameNumbers> calibrationFrame(const FrameRequest& request, std::int32_t step);

    // The earlier frames that making `request` runs through from where this maker
    // stands: a closed loop's not made yet, or a drifting screen's slides, whichever
    // are more; 0 for a frame that costs itself alone.
    std::int64_t framesToMake(const FrameRequest& request) const;

private:
    // A closed loop run up to some frame: its mirror is the one for frame `next`.
    struct LoopRun {
        FrameRequest request;  // with frame set to `next`
        LoopIntegrator integrator;
        std::optional<Matrix> reconstructor;  // the measured one, when the loop uses it
    };

    // Whether the turbulence screen kept is the request's (its seed and height).
    bool screenServes(const FrameRequest& request) const;
    // The wavefront at every row, or with `every` the pitch at the lenslet edges only
    // (what an earlier frame of a loop needs; see TurbulenceScreen::profile).
    WavefrontProfile truthFor(const FrameRequest& request, std::int32_t every = 1);
    // `still` is the wavefront of every frame when it does not move, else null.
    const MirrorShape& mirrorFor(const FrameRequest& request, const WavefrontProfile* still);

    std::optional<TurbulenceScreen> screen_;
    std::optional<LoopRun> run_;
    std::optional<FrameRequest> calibrated_;  // what calibration_ was measured for
    std::shared_ptr<const Calibration> calibration_;
};

// The same for a frame: nothing without figures, nor for a calibration's step, whose
// mirror is pushed on purpose.
WorseThanNone worseThanNone(const FrameNumbers& frame);

// Whether a closed loop applies to the request (it does in every wavefront mode).
bool loopCloses(const FrameRequest& request);
// Whether the detector, not the uniform pick, makes the request's noise.
bool detectorReads(const FrameRequest& request);

}  // namespace sensor
