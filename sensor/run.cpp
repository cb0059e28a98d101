#include "sensor/run.h"

#include <algorithm>

#include "sensor/calibration.h"

namespace sensor {

namespace {

// The stronger a change, the more of the run it starts again.
int strength(OnChange change) {
    switch (change) {
        case OnChange::Redraw:
            return 0;
        case OnChange::GoesOn:
            return 1;
        case OnChange::Jump:
            return 2;
        case OnChange::NewRun:
            return 3;
        case OnChange::Reseed:
            return 4;
    }
    return 0;
}

std::optional<std::string> shownValue(const SettingRow& row, const FrameRequest& request) {
    return applies(row, request) ? row.write(request) : std::nullopt;
}

// The gain and the delay of a loop from `frame` on, as a loop of its own.
LoopOptions foldedAt(const LoopOptions& loop, std::int64_t frame) {
    LoopOptions at = loopAt(loop, frame);
    at.closed = loop.closed;
    return at;
}

}  // namespace

bool loopChangesAt(const LoopOptions& loop, std::int64_t frame) {
    const auto at = [frame](const LoopChange& c) { return c.frame == frame; };
    return std::any_of(loop.gainChanges.begin(), loop.gainChanges.end(), at) ||
           std::any_of(loop.delayChanges.begin(), loop.delayChanges.end(), at);
}

void Run::open(const FrameRequest& request) {
    shown_ = true;
    request_ = request;
    history_.clear();
    FrameRequest run = request;
    run.calibrationStep.reset();
    const std::int64_t last = request.frame;
    if (modeRule(request.wavefront.mode).wavefront) {
        const auto length = static_cast<std::int64_t>(StripChart::kLength);
        for (std::int64_t k = std::max<std::int64_t>(0, last - length + 1); k < last; ++k) {
            run.frame = k;
            history_.add(maker_.make(run), loopChangesAt(run.loop, k));
        }
    }
    run.frame = last;
    frame_ = maker_.make(run);
    history_.add(frame_, loopChangesAt(run.loop, last));
    if (request.calibrationStep) {
        frame_ = maker_.make(request);
    }
}

void Run::show(FrameRequest request) {
    request_ = std::move(request);
    frame_ = maker_.make(request_);
    history_.add(frame_, loopChangesAt(request_.loop, request_.frame));
}

FrameRequest Run::folded() const {
    FrameRequest r = request_;
    r.loop = foldedAt(r.loop, r.frame + 1);
    return r;
}

void Run::next(const Settings& form, const SeedSource& fresh) {
    if (shown_ && request_.calibrationStep) {
        std::optional<std::int32_t>& step = request_.calibrationStep;
        if (++*step >= calibrationStepCount(request_.settings.lenslets)) {
            step.reset();  // back to the run's own frame
        }
        frame_ = maker_.make(request_);
        return;
    }
    FrameRequest r = request_;
    r.settings = form;
    r.displacements.reset();  // they stood for one frame's picks
    if (!shown_ || !modeRule(r.wavefront.mode).wavefront || r.frame >= kFrameRange.high) {
        r.loop = foldedAt(request_.loop, request_.frame + 1);
        r.seed = fresh();
        r.frame = 0;
        open(r);
        return;
    }
    if (r.settings != request_.settings) {
        // Another sensor is another loop: it starts from a flat mirror rather than
        // running the new one up to this frame in one click.
        if (loopCloses(r)) {
            r.loop = foldedAt(request_.loop, request_.frame + 1);
            r.frame = 0;
        } else {
            ++r.frame;
        }
        open(r);
        return;
    }
    ++r.frame;
    if (request_.displacements) {
        // The given picks stood for every frame of the run shown: with fresh picks
        // the frames before this one are another run's, which its link opens.
        open(r);
        return;
    }
    show(std::move(r));
}

std::optional<OnChange> Run::effectOf(const FrameRequest& wanted) const {
    std::optional<OnChange> effect;
    for (const SettingRow& row : settingRows()) {
        if (shownValue(row, request_) != shownValue(row, wanted) &&
            (!effect || strength(row.onChange) > strength(*effect))) {
            effect = row.onChange;
        }
    }
    return effect;
}

void Run::change(FrameRequest wanted) {
    if (wanted.wavefront.mode != request_.wavefront.mode) {
        // The controls still hold the old mode's: the new one's own show it best.
        wanted.exaggeration.reset();
        wanted.wavefront.wind.reset();
        wanted.loop.closed = wanted.loop.closed && modeRule(wanted.wavefront.mode).wavefront;
    }
    const std::int64_t next = request_.frame + 1;
    const bool running = shown_ && loopCloses(request_) && loopCloses(wanted) && next > 1;
    if (running) {
        // The controls' gain and delay from the next frame on; before frame 1 the
        // mirror is flat whatever they are, so they are the loop's from the start.
        LoopOptions loop = request_.loop;
        changeFrom(loop.gain, loop.gainChanges, next, wanted.loop.gain);
        changeFrom(loop.delay, loop.delayChanges, next, wanted.loop.delay);
        wanted.loop = loop;
    } else {
        wanted.loop.gainChanges.clear();
        wanted.loop.delayChanges.clear();
    }
    const std::optional<OnChange> effect = shown_ ? effectOf(wanted) : std::nullopt;
    if (!effect || *effect == OnChange::GoesOn) {
        request_ = std::move(wanted);  // the frame on screen stays; the next one takes it
        return;
    }
    switch (*effect) {
        case OnChange::Redraw:
            request_ = std::move(wanted);
            frame_ = maker_.make(request_);
            return;
        case OnChange::Jump:
            open(wanted);
            return;
        case OnChange::NewRun:
        case OnChange::Reseed:
            wanted.loop = foldedAt(wanted.loop, next);
            // A loop with other settings starts from a flat mirror; an open one keeps
            // its frame: the same picks under the new settings.
            if (*effect == OnChange::Reseed || loopCloses(wanted) || loopCloses(request_)) {
                wanted.frame = 0;
            }
            open(wanted);
            return;
        case OnChange::GoesOn:
            return;
    }
}

void Run::flatMirror(const Settings& form, const SeedSource& fresh) {
    newScreen(form, shown_ ? request_.seed : fresh());
}

void Run::newScreen(const Settings& form, std::uint32_t fresh) {
    FrameRequest r = folded();
    r.settings = form;
    r.calibrationStep.reset();
    r.seed = fresh;
    r.frame = 0;
    r.displacements.reset();
    open(r);
}

void Run::calibrate() {
    if (!shown_ || !modeRule(request_.wavefront.mode).wavefront) {
        return;
    }
    request_.calibrationStep = 0;
    frame_ = maker_.make(request_);
}

const Calibration& Run::calibration() {
    return maker_.calibration(request_);
}

}  // namespace sensor
