// Known wavefronts: the spots' moves and the rebuilt chain against answers worked by hand.
#include "sensor/wavefront.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "sensor/estimator.h"
#include "sensor/frame_numbers.h"
#include "sensor/picks.h"

namespace sensor {
namespace {

FrameNumbers noiseFree(WavefrontMode mode, std::int32_t lenslets, std::int32_t amplitude = 10) {
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.settings.noise = 0;
    request.wavefront.mode = mode;
    request.wavefront.amplitude = amplitude;
    request.seed = 20260101u;
    return FrameMaker().make(request);
}

// The check every build makes of kModeRules (sensor/rules.h) turns down a table with
// a mode missing, two rows swapped, a row without its label or a shape on a mode
// that is not polynomial.
constexpr std::array<ModeRule, kModeRules.size() - 1> kOneModeShort = [] {
    std::array<ModeRule, kModeRules.size() - 1> rows{};
    std::copy(kModeRules.begin(), kModeRules.end() - 1, rows.begin());
    return rows;
}();
constexpr auto kSwapped = [] {
    auto rows = kModeRules;
    std::swap(rows[2], rows[3]);
    return rows;
}();
constexpr auto kNoLabel = [] {
    auto rows = kModeRules;
    rows[4].label = {};
    return rows;
}();
constexpr auto kShapedTurbulence = [] {
    auto rows = kModeRules;
    rows[static_cast<std::size_t>(WavefrontMode::Turbulence)].shape = {0, 1};
    return rows;
}();
static_assert(modeRowsComplete(kModeRules));
static_assert(!modeRowsComplete(kOneModeShort));
static_assert(!modeRowsComplete(kSwapped));
static_assert(!modeRowsComplete(kNoLabel));
static_assert(!modeRowsComplete(kShapedTurbulence));

TEST(Wavefront, ModeNamesRoundTrip) {
    for (const ModeRule& rule : kModeRules) {
        const WavefrontMode mode = rule.mode;
        EXPECT_EQ(modeFromName(modeName(mode)), mode);
    }
    EXPECT_FALSE(modeFromName("Defocus"));
    EXPECT_FALSE(modeFromName(""));
}

TEST(Wavefront, RoundedQuotientTakesHalvesAwayFromZero) {
    struct Case {
        std::int64_t a, b, expected;
    };
    for (const Case& c : {Case{19, 2, 10}, Case{-19, 2, -10}, Case{17, 4, 4}, Case{-17, 4, -4},
                          Case{0, 7, 0}, Case{6, 4, 2}, Case{-6, 4, -2}, Case{10, 3, 3},
                          Case{9, 6, 2}, Case{-9, 6, -2}, Case{-11, 6, -2}, Case{5, 1 << 20, 0}}) {
        EXPECT_EQ(roundedQuotient(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

// W(y) - W(0) a quarter down, at the middle and at the bottom, worked from the
// shapes with A = 12 (u = -1/2, 0 and 1; at the top u = -1).
TEST(Wavefront, PolynomialProfilesAtKnownRows) {
    struct Case {
        WavefrontMode mode;
        double quarter, middle, bottom;
    };
    for (const Case& c :
         {Case{WavefrontMode::Flat, 0, 0, 0}, Case{WavefrontMode::Tilt, 6, 12, 24},
          Case{WavefrontMode::Defocus, -18, -24, 0}, Case{WavefrontMode::Coma, 19.5, 12, 24},
          Case{WavefrontMode::Spherical, -13.5, 0, 0}}) {
        const WavefrontProfile profile = polynomialProfile(c.mode, 12, 480);
        ASSERT_EQ(profile.numerator.size(), 481u);
        EXPECT_EQ(profile.at(0), 0.0);
        EXPECT_EQ(profile.at(120), c.quarter) << modeName(c.mode);
        EXPECT_EQ(profile.at(240), c.middle) << modeName(c.mode);
        EXPECT_EQ(profile.at(480), c.bottom) << modeName(c.mode);
    }
}

// A tilt has one slope everywhere: d = f * 2A / H for every lenslet, 9.5 exactly
// when A = 6, where a rounding slip would split the lenslets between 9 and 10.
TEST(Wavefront, TiltMovesEverySpotAlike) {
    for (const std::int32_t amplitude : {6, -6, 10, 60, -60}) {
        const std::int32_t expected =
            static_cast<std::int32_t>(roundedQuotient(380 * 2 * amplitude, 480));
        for (std::int32_t n = 3; n <= 64; ++n) {
            for (const LensletNumbers& l : noiseFree(WavefrontMode::Tilt, n, amplitude).lenslets) {
                ASSERT_EQ(l.slopeDisplacement, expected) << "A=" << amplitude << " N=" << n;
                ASSERT_EQ(l.displacement, expected);
            }
        }
    }
}

// Defocus: W = A (2u^2 - 1) has slope 8A (2y - H) / H^2, so a lenslet from y1 to y2
// moves its spot by f 8A (y1 + y2 - H) / H^2: linear in the centre, zero at the
// middle, opposite for lenslets placed symmetrically.
TEST(Wavefront, DefocusMovesSpotsInProportionToTheirHeight) {
    for (std::int32_t n = 3; n <= 64; ++n) {
        const FrameNumbers frame = noiseFree(WavefrontMode::Defocus, n, 10);
        for (const LensletNumbers& l : frame.lenslets) {
            const std::int64_t twiceOffset = l.rows.top + l.rows.bottom - 480;
            EXPECT_EQ(l.slopeDisplacement, roundedQuotient(380 * 8 * 10 * twiceOffset, 480 * 480))
                << "N=" << n << " lenslet " << l.index;
        }
        if (480 % n == 0) {
            for (std::int32_t i = 0; i < n; ++i) {
                EXPECT_EQ(*frame.lenslets[i].slopeDisplacement,
                          -*frame.lenslets[n - 1 - i].slopeDisplacement)
                    << "N=" << n << " lenslet " << i + 1;
            }
        }
    }
}

// Without noise each spot's move is f times the mean slope rounded to a whole
// pixel, so the chain's vertex after j lenslets is the truth at that edge to within
// j roundings of half a pixel, each worth s / f of wavefront. Between the edges
// the chain is a straight line and can miss the truth by far more.
TEST(Wavefront, NoiseFreeChainMeetsTheTruthAtTheLensletEdges) {
    for (const ModeRule& rule : kModeRules) {
        if (!rule.wavefront || rule.turbulence) {
            continue;
        }
        for (const std::int32_t amplitude :
             {kAmplitudeRange.initial, kAmplitudeRange.high, kAmplitudeRange.low}) {
            for (std::int32_t n = 3; n <= 64; ++n) {
                const FrameNumbers frame = noiseFree(rule.mode, n, amplitude);
                const WavefrontProfile truth =
                    rule.period ? sinusoidProfile(amplitude, kPeriodRange.initial, 480)
                                : polynomialProfile(rule.mode, amplitude, 480);
                const std::vector<double> vertices = chainVertices(frame);
                const double pitch = frame.geometry.pitch;
                for (std::size_t j = 0; j < vertices.size(); ++j) {
                    const auto row = static_cast<std::int32_t>(pitch * j);
                    ASSERT_LE(std::abs(vertices[j] - truth.at(row)), j * pitch / (2 * 380.0) + 1e-9)
                        << rule.name << " A=" << amplitude << " N=" << n << " edge " << j;
                }
            }
        }
    }
}

// A tilt is a straight line, which the chain can follow exactly between the edges
// too; a curved wavefront leaves a fitting error that falls as the lenslets shrink.
TEST(Wavefront, ErrorFigureShowsTheFittingErrorBetweenEdges) {
    EXPECT_LT(noiseFree(WavefrontMode::Tilt, 3, 60).figures->errorRms, 0.2);
    double previous = 1e9;
    for (const std::int32_t n : {3, 6, 12, 24, 48}) {
        const double error = noiseFree(WavefrontMode::Spherical, n, 60).figures->errorRms;
        EXPECT_LT(error, previous) << "N=" << n;
        previous = error;
    }
    EXPECT_GT(noiseFree(WavefrontMode::Spherical, 3, 60).figures->errorRms, 10.0);
}

// Each curve is drawn with its mean over the sensed rows at x = h0, so that a
// drifting screen does not jump sideways; the chain is continuous.
TEST(Wavefront, CurvesAreCentredOnTheChainStart) {
    const FrameNumbers frame = noiseFree(WavefrontMode::Coma, 9, 30);
    const std::size_t sensed = static_cast<std::size_t>(frame.geometry.pitch) * 9 + 1;
    double sum = 0.0;
    for (std::size_t y = 0; y < sensed; ++y) {
        sum += frame.trueCurve[y].x;
    }
    EXPECT_NEAR(sum / sensed, frame.geometry.chainStart, 0.5);
    Point expectedStart = frame.lenslets.front().segment.start;
    double chainSum = 0.0;
    for (const LensletNumbers& l : frame.lenslets) {
        EXPECT_EQ(l.segment.start, expectedStart) << "lenslet " << l.index;
        EXPECT_FALSE(l.step);
        // The mean of a straight segment over its rows is the mean of its ends.
        chainSum += (l.segment.start.x + l.segment.end.x) / 2.0;
        expectedStart = {l.segment.end.x, l.rows.bottom};
    }
    EXPECT_NEAR(chainSum / 9, frame.geometry.chainStart, 0.6);
}

// At the default amplitude the true curve and the chain stay between the picture's
// left edge and the lenslet plane, for every lenslet count.
TEST(Wavefront, DefaultAmplitudeStaysLeftOfTheLenses) {
    for (const WavefrontMode mode : {WavefrontMode::Tilt, WavefrontMode::Defocus,
                                     WavefrontMode::Coma, WavefrontMode::Spherical}) {
        for (std::int32_t n = 3; n <= 64; ++n) {
            const FrameNumbers frame = noiseFree(mode, n);
            for (const Point& p : frame.trueCurve) {
                ASSERT_GE(p.x, 0) << modeName(mode);
                ASSERT_LT(p.x, 100) << modeName(mode);
            }
            for (const LensletNumbers& l : frame.lenslets) {
                ASSERT_GE(l.segment.end.x, 0) << modeName(mode) << " N=" << n;
                ASSERT_LT(l.segment.end.x, 100) << modeName(mode) << " N=" << n;
            }
        }
    }
}

// Each displacement is the wavefront's own plus the frame's pick from its own stream.
TEST(Wavefront, NoiseAddsTheFramesPicks) {
    FrameRequest request;
    request.settings.lenslets = 12;
    request.settings.noise = 150;
    request.seed = 99u;
    request.frame = 3;
    request.wavefront.mode = WavefrontMode::Spherical;
    const FrameNumbers spherical = FrameMaker().make(request);
    const std::vector<std::int32_t> picks = wavefrontPicks(99u, 3, 12, 150);
    for (std::size_t i = 0; i < spherical.lenslets.size(); ++i) {
        EXPECT_EQ(spherical.lenslets[i].displacement,
                  *spherical.lenslets[i].slopeDisplacement + picks[i]);
    }
}

// A flat wavefront with no noise, or noise 1 whose one pick is 0, moves no spot:
// the chain is the true curve exactly, whatever the seed.
TEST(Wavefront, FlatWithoutNoiseHasNoError) {
    for (const std::int32_t noise : {0, 1}) {
        for (const std::uint32_t seed : {0u, 7919u, 4294967295u}) {
            FrameRequest request;
            request.settings.lenslets = 16;
            request.settings.noise = noise;
            request.wavefront.mode = WavefrontMode::Flat;
            request.seed = seed;
            const FrameNumbers frame = FrameMaker().make(request);
            ASSERT_TRUE(frame.figures);
            EXPECT_EQ(frame.figures->errorRms, 0.0) << "P=" << noise << " seed " << seed;
            for (const LensletNumbers& l : frame.lenslets) {
                EXPECT_EQ(l.displacement, 0) << "P=" << noise << " seed " << seed;
            }
        }
    }
}

TEST(Wavefront, RandomModeHasNoTruth) {
    FrameRequest request;
    const FrameNumbers frame = FrameMaker().make(request);
    EXPECT_TRUE(frame.trueCurve.empty());
    EXPECT_FALSE(frame.figures);
    for (const LensletNumbers& l : frame.lenslets) {
        EXPECT_FALSE(l.slopeDisplacement);
        EXPECT_FALSE(l.wavefrontX);
        EXPECT_TRUE(l.step);
    }
}

}  // namespace
}  // namespace sensor

namespace sensor {
namespace {

double sinusoidAt(double amplitude, double period, double phaseDegrees, double y) {
    return amplitude * std::sin(2 * M_PI * y / period + phaseDegrees * M_PI / 180);
}

// The phase shifts the pattern: A sin(2 pi y / T + phase), less its value at row 0.
TEST(Sinusoid, PhaseShiftsThePattern) {
    for (const std::int32_t phase : {0, 90, 180, 271, 359}) {
        const WavefrontProfile w = sinusoidProfile(-45, 37, 480, phase);
        for (std::int32_t y = 0; y <= 480; y += 7) {
            EXPECT_NEAR(w.at(y), sinusoidAt(-45, 37, phase, y) - sinusoidAt(-45, 37, phase, 0),
                        1e-9)
                << "phase " << phase << " row " << y;
        }
    }
}

// With the wind the sinusoid drifts up like the turbulence: frame K's row y is frame
// 0's row y + K V, exactly, up to the piston; without it every frame is frame 0's.
TEST(Sinusoid, WindDriftsThePatternUp) {
    WavefrontOptions options;
    options.mode = WavefrontMode::Sinusoid;
    options.amplitude = 30;
    options.period = 50;
    options.phase = 40;
    EXPECT_EQ(windOf(options), 0) << "a sinusoid stands still unless told";
    EXPECT_FALSE(movesWithFrames(options));
    options.wind = 7;
    EXPECT_TRUE(movesWithFrames(options));
    const WavefrontProfile first = sinusoidProfile(options, 0, 480);
    const WavefrontProfile later = sinusoidProfile(options, 9, 480);
    for (std::int32_t y = 0; y + 63 <= 480; ++y) {
        EXPECT_EQ(later.numerator[y] - later.numerator[0],
                  first.numerator[y + 63] - first.numerator[63])
            << y;
    }
    EXPECT_DOUBLE_EQ(*disturbanceFrequency(options), 7.0 / 50);
    options.wind = 40;  // 0.8 cycle per frame is seen as 0.2
    EXPECT_DOUBLE_EQ(*disturbanceFrequency(options), 0.2);
    options.mode = WavefrontMode::Turbulence;
    EXPECT_FALSE(disturbanceFrequency(options));
    options.wind.reset();
    EXPECT_EQ(windOf(options), kWindRange.initial) << "the turbulence's own";
}

// A frame of a drifting sinusoid is its still frame with the pattern moved: frame K
// at wind V is frame 0 at the phase 360 K V / T degrees, when that is whole.
TEST(Sinusoid, DriftingFrameIsTheStillFrameAtAnotherPhase) {
    FrameRequest moving;
    moving.settings.lenslets = 16;
    moving.settings.noise = 0;
    moving.wavefront.mode = WavefrontMode::Sinusoid;
    moving.wavefront.amplitude = 20;
    moving.wavefront.period = 72;
    moving.wavefront.wind = 3;
    moving.frame = 5;  // 15 rows: 75 degrees
    FrameRequest still = moving;
    still.wavefront.wind = 0;
    still.wavefront.phase = 75;
    const FrameNumbers a = FrameMaker().make(moving);
    const FrameNumbers b = FrameMaker().make(still);
    for (std::size_t i = 0; i < a.lenslets.size(); ++i) {
        EXPECT_NEAR(*a.lenslets[i].trueDisplacement, *b.lenslets[i].trueDisplacement, 1e-9) << i;
    }
}

// Which periods the lenslets cannot see: T = s / m gives every lenslet the same value
// at both edges at any phase; T = 2s / (2m + 1) gives opposite values, zero only
// where the phase puts every edge on a zero of the sinusoid (0 or 180 degrees) and
// largest at 90.
TEST(Sinusoid, BlindPeriodsAndPhases) {
    struct Case {
        std::int32_t lenslets, period, phase;
        bool blind;
    };
    for (const Case& c : {Case{16, 30, 0, true}, Case{16, 30, 90, true}, Case{16, 15, 47, true},
                          Case{16, 10, 200, true}, Case{16, 60, 0, true}, Case{16, 60, 180, true},
                          Case{16, 60, 90, false}, Case{16, 20, 0, true}, Case{16, 20, 90, false},
                          Case{8, 24, 0, true}, Case{8, 24, 45, false}, Case{16, 32, 0, false}}) {
        FrameRequest request;
        request.settings.lenslets = c.lenslets;
        request.settings.noise = 0;
        request.wavefront.mode = WavefrontMode::Sinusoid;
        request.wavefront.amplitude = 20;
        request.wavefront.period = c.period;
        request.wavefront.phase = c.phase;
        double largest = 0.0;
        for (const LensletNumbers& l : FrameMaker().make(request).lenslets) {
            largest = std::max(largest, std::abs(*l.trueDisplacement));
        }
        if (c.blind) {
            EXPECT_LT(largest, 1e-9) << "T=" << c.period << " phase " << c.phase;
        } else {
            EXPECT_GT(largest, 1.0) << "T=" << c.period << " phase " << c.phase;
        }
    }
}

}  // namespace
}  // namespace sensor
