// The running lesson: its history is always the request's last 200 frames, a new
// gain goes on from the next frame and stays in the link, and each setting's change
// acts as its row says.
#include "sensor/run.h"

#include <gtest/gtest.h>

#include "sensor/calibration.h"
#include "tools/frame_case.h"

namespace sensor {
namespace {

FrameRequest loopOn(WavefrontMode mode, std::int64_t frame) {
    FrameRequest r;
    r.settings.lenslets = 16;
    r.settings.noise = 10;
    r.seed = 2024;
    r.wavefront.mode = mode;
    r.wavefront.amplitude = 30;
    r.loop.closed = true;
    r.frame = frame;
    return r;
}

std::string digest(const FrameNumbers& frame) {
    return tools::hex(tools::frameDigest(frame));
}

// The history as the request alone gives it: every frame made afresh.
void expectHistoryOf(const sensor::Run& run) {
    const auto& points = run.history().points();
    const std::int64_t last = run.request().frame;
    ASSERT_EQ(points.size(), static_cast<std::size_t>(std::min<std::int64_t>(last + 1, 200)));
    FrameRequest at = run.request();
    at.calibrationStep.reset();
    FrameMaker maker;
    for (std::size_t i = 0; i < points.size(); ++i) {
        at.frame = last - static_cast<std::int64_t>(points.size() - 1 - i);
        const FrameNumbers frame = maker.make(at);
        EXPECT_EQ(points[i].frame, at.frame);
        EXPECT_EQ(points[i].incoming, frame.figures->incomingRms) << at.frame;
        EXPECT_EQ(points[i].residual, frame.figures->residualRms) << at.frame;
        EXPECT_EQ(points[i].tilt, frame.figures->tilt) << at.frame;
        EXPECT_EQ(points[i].changed, loopChangesAt(at.loop, at.frame)) << at.frame;
    }
}

TEST(RunningLesson, AFarFrameShowsTheLast200FramesOfItsRun) {
    sensor::Run run;
    FrameRequest far = loopOn(WavefrontMode::Turbulence, 250);
    far.wavefront.wind = 3;
    run.open(far);
    expectHistoryOf(run);
    EXPECT_EQ(run.history().points().front().frame, 51);
    EXPECT_EQ(digest(run.frame()), digest(FrameMaker().make(far)));
}

// Stepping from a link is opening the link at the later frame.
TEST(RunningLesson, StepsGoOnFromTheFrameShown) {
    sensor::Run stepped;
    stepped.open(loopOn(WavefrontMode::Turbulence, 198));
    for (int i = 0; i < 4; ++i) {
        stepped.next(stepped.request().settings, [] { return 77u; });
    }
    EXPECT_EQ(stepped.request().frame, 202);
    EXPECT_EQ(stepped.request().seed, 2024u);
    expectHistoryOf(stepped);
    EXPECT_EQ(digest(stepped.frame()), digest(FrameMaker().make(stepped.request())));
}

// A link's given displacements stand for the picks of every frame of its run: the
// next frame takes fresh picks, so it is another run, and its chart that run's.
TEST(RunningLesson, AStepFromGivenDisplacementsShowsTheChartOfItsOwnRun) {
    sensor::Run run;
    FrameRequest given = loopOn(WavefrontMode::Tilt, 5);
    given.displacements = std::vector<std::int32_t>(16, 3);
    run.open(given);
    run.next(run.request().settings, [] { return 77u; });
    EXPECT_FALSE(run.request().displacements);
    EXPECT_EQ(run.request().frame, 6);
    expectHistoryOf(run);
    EXPECT_EQ(digest(run.frame()), digest(FrameMaker().make(run.request())));
}

// Another mode starts with its own exaggeration and wind, whatever the controls still
// held, and with no loop where it has no wavefront to correct.
TEST(RunningLesson, AnotherModeBringsItsOwnExaggerationAndWind) {
    sensor::Run run;
    FrameRequest start = loopOn(WavefrontMode::Turbulence, 3);
    start.exaggeration = 7;
    start.wavefront.wind = 9;
    run.open(start);
    for (const WavefrontMode mode : {WavefrontMode::Sinusoid, WavefrontMode::Turbulence}) {
        FrameRequest wanted = run.request();
        wanted.wavefront.mode = mode;
        run.change(wanted);
        EXPECT_FALSE(run.request().exaggeration);
        EXPECT_EQ(windOf(run.request().wavefront), modeRule(mode).wind);
        EXPECT_TRUE(run.request().loop.closed);
    }
    FrameRequest random = run.request();
    random.wavefront.mode = WavefrontMode::Random;
    run.change(random);
    EXPECT_FALSE(run.request().loop.closed);
    // The same mode keeps what the controls say.
    FrameRequest kept = run.request();
    kept.exaggeration = 5;
    run.change(kept);
    EXPECT_EQ(run.request().exaggeration, 5);
}

// A teacher raises the gain of a converged loop past its edge: the same run goes on
// from its mirror, the chart keeps its frames and marks the change, and the link
// written at any moment opens the very frame and chart.
TEST(RunningLesson, ANewGainGoesOnFromTheNextFrameAndStaysInTheLink) {
    sensor::Run run;
    run.open(loopOn(WavefrontMode::Tilt, 0));
    for (int i = 0; i < 30; ++i) {
        run.next(run.request().settings, [] { return 1u; });
    }
    const std::string before = digest(run.frame());
    FrameRequest wanted = run.request();
    wanted.loop.gain = 205;
    run.change(wanted);
    EXPECT_EQ(run.request().frame, 30);
    EXPECT_EQ(digest(run.frame()), before) << "the frame on screen stays";
    EXPECT_EQ(run.request().loop.gain, 50);
    EXPECT_EQ(run.request().loop.gainChanges, (std::vector<LoopChange>{{31, 205}}));
    for (int i = 0; i < 10; ++i) {
        run.next(run.request().settings, [] { return 1u; });
    }
    expectHistoryOf(run);
    EXPECT_TRUE(run.history().points()[31].changed);
    const std::string link = linkOf(run.request());
    EXPECT_NE(link.find("gain=0.50,31:2.05"), std::string::npos) << link;
    sensor::Run opened;
    opened.open(readWords(linkWords(link)).request);
    EXPECT_EQ(digest(opened.frame()), digest(run.frame()));
    EXPECT_EQ(opened.history().points().size(), run.history().points().size());
    // Without the change the same frame is another one: the gain did act.
    FrameRequest unchanged = run.request();
    unchanged.loop.gainChanges.clear();
    EXPECT_NE(digest(FrameMaker().make(unchanged)), digest(run.frame()));
}

// g = 1.50 overshoots the tilt every frame, g = 0.50 never: the residual's tilt
// alternates in sign in the one and keeps its sign in the other, while both RMS fall.
TEST(RunningLesson, ARingingLoopFlipsTheSignOfItsTiltEveryFrame) {
    for (const std::int32_t gain : {50, 150}) {
        FrameRequest r = loopOn(WavefrontMode::Tilt, 0);
        r.settings.noise = 0;
        r.wavefront.amplitude = 60;
        r.loop.gain = gain;
        sensor::Run run;
        run.open(r);
        for (int i = 0; i < 5; ++i) {
            run.next(r.settings, [] { return 1u; });
        }
        const auto& points = run.history().points();
        for (std::size_t k = 1; k < points.size(); ++k) {
            const bool flipped = (points[k].tilt > 0) != (points[k - 1].tilt > 0);
            EXPECT_EQ(flipped, gain > 100) << "g " << gain << " frame " << k;
            EXPECT_LT(*points[k].residual, *points[k - 1].residual) << "g " << gain;
        }
    }
}

// Each setting's change acts as its row says, from a closed loop at frame 12 and from
// an open one: a new scene starts the loop again (an open one keeps its frame), a new
// seed starts a new run, a new gain or delay goes on, a drawing setting redraws.
TEST(RunningLesson, EachSettingsChangeActsAsItsRowSays) {
    struct Case {
        const char* key;
        const char* value;
        OnChange effect;
    };
    const Case cases[] = {
        {"amplitude", "-20", OnChange::NewRun},
        {"wavefront", "defocus", OnChange::NewRun},
        {"source", "photons", OnChange::NewRun},
        {"misregistration", "0.50", OnChange::NewRun},
        {"seed", "9", OnChange::Reseed},
        {"gain", "1.50", OnChange::GoesOn},
        {"delay", "2", OnChange::GoesOn},
        {"exaggeration", "5", OnChange::Redraw},
        {"palette", "projector", OnChange::Redraw},
        {"frame", "5", OnChange::Jump},
    };
    for (const bool closed : {true, false}) {
        for (const Case& c : cases) {
            sensor::Run run;
            FrameRequest start = loopOn(WavefrontMode::Tilt, 12);
            start.loop.closed = closed;
            run.open(start);
            FrameRequest wanted = start;
            ASSERT_TRUE(settingRow(c.key)->read(wanted, c.value)) << c.key;
            const bool applies = sensor::applies(*settingRow(c.key), wanted);
            EXPECT_EQ(run.effectOf(wanted), applies ? std::optional(c.effect) : std::nullopt)
                << c.key;
            run.change(wanted);
            std::int64_t frame = 12;
            if (c.effect == OnChange::Reseed || (c.effect == OnChange::NewRun && closed)) {
                frame = 0;
            } else if (c.effect == OnChange::Jump) {
                frame = 5;
            }
            EXPECT_EQ(run.request().frame, frame) << c.key << (closed ? " closed" : " open");
            expectHistoryOf(run);
            EXPECT_EQ(digest(run.frame()), digest(FrameMaker().make(run.request()))) << c.key;
        }
    }
    sensor::Run run;
    run.open(loopOn(WavefrontMode::Tilt, 3));
    EXPECT_EQ(run.effectOf(run.request()), std::nullopt);
}

// The mirror flattened and a new screen start the loop again with the gain in force.
TEST(RunningLesson, AFlatMirrorOrANewScreenStartsAgainWithTheGainInForce) {
    sensor::Run run;
    run.open(loopOn(WavefrontMode::Turbulence, 10));
    FrameRequest wanted = run.request();
    wanted.loop.gain = 100;
    run.change(wanted);
    run.flatMirror(run.request().settings, [] { return 1u; });
    EXPECT_EQ(run.request().frame, 0);
    EXPECT_EQ(run.request().seed, 2024u);
    EXPECT_EQ(run.request().loop.gain, 100);
    EXPECT_TRUE(run.request().loop.gainChanges.empty());
    run.newScreen(run.request().settings, 5);
    EXPECT_EQ(run.request().seed, 5u);
    EXPECT_EQ(run.history().points().size(), 1u);
}

// "Calibrer" shows the 2 (N + 1) steps in turn, each the maker's calibration frame,
// then the run's own frame again with its history.
TEST(RunningLesson, ACalibrationIsShownStepByStepThenTheRunAgain) {
    sensor::Run run;
    FrameRequest r = loopOn(WavefrontMode::Defocus, 7);
    r.settings.lenslets = 4;
    run.open(r);
    const std::string own = digest(run.frame());
    run.calibrate();
    for (std::int32_t step = 0; step < calibrationStepCount(4); ++step) {
        ASSERT_EQ(run.request().calibrationStep, step);
        EXPECT_EQ(digest(run.frame()), digest(*FrameMaker().calibrationFrame(r, step)));
        EXPECT_NE(linkOf(run.request()).find("calibration-step=" + std::to_string(step)),
                  std::string::npos);
        run.next(r.settings, [] { return 1u; });
    }
    EXPECT_FALSE(run.request().calibrationStep);
    EXPECT_EQ(digest(run.frame()), own);
    expectHistoryOf(run);
}

// The run's mirror has a calibration once one is measured for it: by calibration(),
// or by a loop on the measured reconstructor; another mirror or another seed has
// none until measured again.
TEST(RunningLesson, KnowsWhetherItsMirrorsCalibrationIsMeasured) {
    sensor::Run run;
    FrameRequest r = loopOn(WavefrontMode::Defocus, 3);
    r.settings.lenslets = 4;
    run.open(r);
    EXPECT_FALSE(run.calibrated()) << "the ideal reconstructor measures nothing";
    const Calibration& measured = run.calibration();
    EXPECT_EQ(measured.steps.size(), 10u);
    EXPECT_TRUE(run.calibrated());
    FrameRequest other = r;
    other.calibration.misregistration = 35;
    run.change(other);
    EXPECT_FALSE(run.calibrated()) << "another mirror";
    other.calibration.reconstructor = Reconstructor::Measured;
    run.change(other);
    EXPECT_TRUE(run.calibrated()) << "the loop measured it";
    run.newScreen(r.settings, 9);
    EXPECT_TRUE(run.calibrated()) << "and measures it again for a new seed";
    other = run.request();
    other.calibration.reconstructor = Reconstructor::Ideal;
    other.seed = 10;
    run.change(other);
    EXPECT_FALSE(run.calibrated());
}

}  // namespace
}  // namespace sensor
