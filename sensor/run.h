#pragma once

#include <cstdint>
#include <functional>

#include "sensor/frame_numbers.h"
#include "sensor/setting_words.h"
#include "sensor/strip_chart.h"

namespace sensor {

// A running lesson, as the window and the page show it: the request of the frame on
// screen, its numbers, and the figures of the frames up to it that the strip chart
// draws. What a user does (a new frame, a setting changed, the mirror flattened, a
// new screen, a calibration shown step by step) goes through here, and what a change
// of each setting does is its row's OnChange (sensor/setting_words.h). Invariants:
// the history holds the figures of frames max(0, K - 199) .. K of request(), K its
// frame, marked where the loop's schedule changes (empty in the random mode), so that
// the request alone gives the frame and the chart again; and frame() is
// FrameMaker().make(request()).
class Run {
public:
    // Where a new run's seed comes from, asked only when one starts.
    using SeedSource = std::function<std::uint32_t()>;

    // Nothing shown yet.
    Run() = default;

    bool shown() const { return shown_; }
    const FrameRequest& request() const { return request_; }
    const FrameNumbers& frame() const { return frame_; }
    const StripChart& history() const { return history_; }
    // The maker of the run's frames: it keeps the screen, the loop and the calibration.
    FrameMaker& maker() { return maker_; }

    // Shows `request`'s frame afresh, with the history of the frames before it.
    void open(const FrameRequest& request);

    // "Lancer Image" or a tick of the animation, with the form's settings: in the
    // random mode a fresh frame (frame 0 of `fresh`), in the wavefront modes the run's
    // next frame (the screen drifts on, the loop takes a step). Another lenslet count
    // or noise starts a closed loop again from a flat mirror. While a calibration is
    // shown, its next step instead, and after its last the run's frame again.
    void next(const Settings& form, const SeedSource& fresh);

    // The controls now say `wanted` (their gain and delay from the next frame on):
    // each setting that differs acts as its row says, the strongest winning, in this
    // order: a new seed starts frame 0 of a new run; another scene starts a closed loop
    // again at frame 0 and shows an open one's same frame; another frame number jumps
    // there; a new gain or delay goes on from the next frame (the schedule grows);
    // what only changes the drawing draws the same numbers again. Another mode starts
    // with its own exaggeration and wind, and no loop where it has no wavefront.
    void change(FrameRequest wanted);

    // "Miroir à plat": frame 0 of the same loop with the form's settings, its gain and
    // delay those in force (of a fresh seed before any frame).
    void flatMirror(const Settings& form, const SeedSource& fresh);
    // "Nouvel écran": frame 0 of a fresh seed, likewise.
    void newScreen(const Settings& form, std::uint32_t fresh);

    // "Calibrer": the mirror's push-pull calibration shown from its first step; next()
    // steps through it. Nothing in the random mode.
    void calibrate();
    // The calibration of the run's mirror as it is (measured once, kept by the maker).
    const Calibration& calibration();
    // Whether it is measured already (by calibration(), or by a loop on the measured
    // reconstructor): the window shows its pictures only then.
    bool calibrated() const { return maker_.calibrated(request_); }

    // What a change of `wanted` from the request on screen would do: the strongest
    // OnChange among the settings that differ, nothing when none does.
    std::optional<OnChange> effectOf(const FrameRequest& wanted) const;

private:
    void show(FrameRequest request);  // one more frame: its figures join the history
    FrameRequest folded() const;      // the schedule made the values in force now

    bool shown_ = false;
    FrameMaker maker_;
    FrameRequest request_;
    FrameNumbers frame_;
    StripChart history_;
};

// Whether the loop's gain or delay changes at `frame`.
bool loopChangesAt(const LoopOptions& loop, std::int64_t frame);

}  // namespace sensor
