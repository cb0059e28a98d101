// The closed loop against its theory: where it is stable, how fast it converges,
// what the mirror cannot fit, and how it passes noise on.
#include "sensor/loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

FrameRequest loopRequest(WavefrontMode mode, std::int32_t lenslets, std::int32_t gain,
                         std::int32_t delay) {
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.settings.noise = 0;
    request.wavefront.mode = mode;
    request.wavefront.amplitude = 60;
    request.loop = {true, gain, delay};
    return request;
}

TEST(Loop, ReconstructionIsTheRunningSumOfTheRunsWithoutPiston) {
    // Runs s d / f = 38 x d / 380: 1, -2, 3 px, so the sums are 0, 1, -1, 2 (mean 0.5).
    const std::vector<double> commands = reconstruct({10, -20, 30}, 38, 380);
    const std::vector<double> expected = {-0.5, 0.5, -1.5, 1.5};
    ASSERT_EQ(commands.size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j) {
        EXPECT_DOUBLE_EQ(commands[j], expected[j]) << j;
    }
}

TEST(Loop, MirrorSurfaceIsLinearBetweenActuatorsAndFlatBelowTheLast) {
    const std::vector<double> actuators = {0.0, 4.0, -2.0};
    EXPECT_DOUBLE_EQ(piecewiseLinear(actuators, 10, 0), 0.0);
    EXPECT_DOUBLE_EQ(piecewiseLinear(actuators, 10, 5), 2.0);
    EXPECT_DOUBLE_EQ(piecewiseLinear(actuators, 10, 10), 4.0);
    EXPECT_DOUBLE_EQ(piecewiseLinear(actuators, 10, 13), 4.0 - 6.0 * 0.3);
    EXPECT_DOUBLE_EQ(piecewiseLinear(actuators, 10, 20), -2.0);
    EXPECT_DOUBLE_EQ(piecewiseLinear(actuators, 10, 27), -2.0);
}

// A delay of L frames: the mirror moves first at frame L, and by g times what
// frame 0 measured.
TEST(Loop, DelayHoldsTheMirrorForItsFrames) {
    for (const std::int32_t delay : {1, 2}) {
        LoopIntegrator loop(2, {true, 50, delay});
        const std::vector<double> measured = {1.0, 0.0, -1.0};
        loop.advance(measured);
        EXPECT_EQ(loop.mirror().actuators[0], delay == 1 ? 0.5 : 0.0) << "L=" << delay;
        loop.advance({0.0, 0.0, 0.0});
        EXPECT_EQ(loop.mirror().actuators[0], 0.5) << "L=" << delay;
    }
}

TEST(Loop, StrokeIsLimitedAndClampsAreCounted) {
    LoopIntegrator loop(2, {true, 100, 1});
    loop.advance({150.0, 0.0, -130.0});
    EXPECT_EQ(loop.mirror().actuators, (std::vector<double>{120.0, 0.0, -120.0}));
    EXPECT_EQ(loop.mirror().clamped, 2);
    loop.advance({-10.0, 0.0, 0.0});
    EXPECT_EQ(loop.mirror().clamped, 0);
}

// Frame 0 is the open loop's frame: the mirror starts flat.
TEST(Loop, FrameZeroSeesTheWholeWavefront) {
    FrameRequest request = loopRequest(WavefrontMode::Defocus, 12, 50, 1);
    request.settings.noise = 70;
    request.seed = 5;
    const FrameNumbers closed = FrameMaker().make(request);
    request.loop.closed = false;
    const FrameNumbers open = FrameMaker().make(request);
    ASSERT_TRUE(closed.mirror);
    for (std::size_t i = 0; i < open.lenslets.size(); ++i) {
        EXPECT_EQ(closed.lenslets[i].displacement, open.lenslets[i].displacement);
    }
    EXPECT_DOUBLE_EQ(*closed.figures->residualRms, open.figures->incomingRms);
}

// Frame K is the loop run from frame 0, however the maker got there.
TEST(Loop, FrameKIsTheSameFromAnyPath) {
    FrameRequest request = loopRequest(WavefrontMode::Turbulence, 16, 60, 2);
    request.settings.noise = 40;
    request.wavefront.wind = 7;
    request.seed = 77;
    FrameMaker stepping;
    FrameNumbers stepped;
    for (std::int64_t k = 0; k <= 30; ++k) {
        request.frame = k;
        stepped = stepping.make(request);
    }
    const FrameNumbers direct = FrameMaker().make(request);
    EXPECT_EQ(stepped.mirror->actuators, direct.mirror->actuators);
    EXPECT_EQ(*stepped.figures->residualRms, *direct.figures->residualRms);
    request.frame = 12;  // back: the run starts again
    EXPECT_EQ(stepping.make(request).mirror->actuators,
              FrameMaker().make(request).mirror->actuators);
}

double residualAt(FrameRequest request, std::int64_t frame) {
    request.frame = frame;
    return *FrameMaker().make(request).figures->residualRms;
}

// z^L - z^(L-1) + g = 0 has its roots inside the unit circle for g < 2 when
// L = 1 and g < 1 when L = 2: on a static tilt without noise the loop settles
// below those gains (near them the whole-pixel rounding of d leaves a small limit
// cycle) and runs away to the stroke above them.
TEST(Loop, StableBelowTheCriticalGainUnstableAbove) {
    struct Case {
        std::int32_t delay, gain;
        bool stable;
    };
    for (const Case& c :
         {Case{1, 190, true}, Case{1, 210, false}, Case{2, 90, true}, Case{2, 110, false}}) {
        FrameRequest request = loopRequest(WavefrontMode::Tilt, 16, c.gain, c.delay);
        const double start = residualAt(request, 0);
        FrameMaker maker;
        double largest = 0.0;
        std::int32_t clamped = 0;
        for (std::int64_t k = 290; k <= 300; ++k) {
            request.frame = k;
            const FrameNumbers frame = maker.make(request);
            largest = std::max(largest, *frame.figures->residualRms);
            clamped += frame.mirror->clamped;
        }
        if (c.stable) {
            EXPECT_LT(largest, 0.1 * start) << "L=" << c.delay << " g=" << c.gain;
            EXPECT_EQ(clamped, 0) << "L=" << c.delay << " g=" << c.gain;
        } else {
            EXPECT_GT(largest, start) << "L=" << c.delay << " g=" << c.gain;
            EXPECT_GT(clamped, 0) << "L=" << c.delay << " g=" << c.gain;
        }
    }
}

// On the edge itself a root sits on the unit circle: the loop neither settles nor
// runs away but rings at constant amplitude. A tilt of 60 moves every spot by whole
// pixels, so nothing rounds and the residual e = W - M follows its recurrence
// exactly: e' = -e at g = 2 with one frame of delay (every frame's residual is the
// incoming wavefront again), e'' = e' - e at g = 1 with two (W, W, 0, -W, -W, 0,
// ...), for 300 frames.
TEST(Loop, AtTheCriticalGainTheLoopRingsAtConstantAmplitude) {
    struct Case {
        std::int32_t delay, gain;
        std::vector<double> cycle;  // the residual's RMS over the incoming, frame by frame
    };
    for (const Case& c : {Case{1, 200, {1.0}}, Case{2, 100, {1.0, 1.0, 0.0}}}) {
        FrameRequest request = loopRequest(WavefrontMode::Tilt, 16, c.gain, c.delay);
        FrameMaker maker;
        for (std::int64_t k = 0; k <= 300; ++k) {
            request.frame = k;
            const FrameNumbers frame = maker.make(request);
            const double expected = c.cycle[static_cast<std::size_t>(k) % c.cycle.size()];
            ASSERT_NEAR(*frame.figures->residualRms / frame.figures->incomingRms, expected, 1e-12)
                << "L=" << c.delay << " g=" << c.gain << " frame " << k;
            ASSERT_EQ(frame.mirror->clamped, 0);
        }
    }
}

// With L = 1 a tilt (which the mirror fits exactly) shrinks by (1 - g) per frame
// until the whole-pixel rounding of d stops it, a fraction of a radian here.
TEST(Loop, ResidualShrinksByOneMinusTheGainEachFrame) {
    for (const std::int32_t gain : {30, 50, 80}) {
        const FrameRequest request = loopRequest(WavefrontMode::Tilt, 16, gain, 1);
        double before = residualAt(request, 0);
        int checked = 0;
        for (std::int64_t k = 1; before > 5.0; ++k) {
            const double now = residualAt(request, k);
            EXPECT_NEAR(now / before, 1.0 - gain / 100.0, 0.02) << "g=" << gain << " k=" << k;
            before = now;
            ++checked;
        }
        EXPECT_GE(checked, 2) << "g=" << gain;
        EXPECT_LT(residualAt(request, 100), 0.5) << "g=" << gain;
    }
}

}  // namespace
}  // namespace sensor
