// The mirror whose actuator grid can slip along the cut: its surface, what the
// sensor sees of it at the lenslet edges, and where its actuators are drawn.
#include "sensor/mirror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sensor/geometry.h"
#include "sensor/loop.h"
#include "sensor/optics.h"
#include "sensor/wavefront.h"

namespace sensor {
namespace {

MirrorShape mirrorWith(std::vector<double> actuators, std::int32_t misregistration) {
    MirrorShape mirror;
    mirror.actuators = std::move(actuators);
    mirror.misregistration = misregistration;
    return mirror;
}

// A registered mirror is the straight line between its actuators, flat below the
// last, to the bit: every frame drawn before the grid could slip stays the same.
// 7 lenslets leave rows 476 to 480 below the last edge.
TEST(Mirror, RegisteredSurfaceIsTheLineBetweenActuatorsToTheBit) {
    for (const std::int32_t lenslets : {3, 7, 16, 64}) {
        const std::int32_t pitch = 480 / lenslets;
        std::vector<double> actuators;
        for (std::int32_t k = 0; k <= lenslets; ++k) {
            actuators.push_back(std::sin(0.7 * k) * 37.3 + 0.1 * k);
        }
        const MirrorShape mirror = mirrorWith(actuators, 0);
        for (std::int32_t row = 0; row <= 480; ++row) {
            ASSERT_EQ(mirror.surfaceAt(pitch, row), piecewiseLinear(actuators, pitch, row))
                << "N=" << lenslets << " row " << row;
        }
        EXPECT_EQ(mirror.edges(pitch), actuators);
    }
}

// One actuator pushed by 1 px: a tent of half-width s about its position (k + m /
// 100) s, so an edge takes 1 - |distance| / s of it; past the first actuator the
// tent still falls to zero, past the last lenslet and actuator the surface is level.
TEST(Mirror, OnePushedActuatorIsATentAboutItsPosition) {
    struct Case {
        std::int32_t misregistration, actuator, row;
        double value;
    };
    constexpr std::int32_t kPitch = 40;  // 12 lenslets: rows 0 .. 480
    for (const Case& c : {
             Case{25, 5, 210, 1.0},    // at the actuator, 5.25 s
             Case{25, 5, 200, 0.75},   // edge 5, a quarter pitch above it
             Case{25, 5, 240, 0.25},   // edge 6
             Case{25, 5, 250, 0.0},    // a pitch below
             Case{25, 0, 0, 0.75},     // the top edge takes only actuator 0's tent
             Case{-50, 0, 0, 0.5},     // actuator 0 half a pitch above the picture
             Case{-50, 12, 480, 0.5},  // the bottom edge, half a pitch below the last
             Case{-50, 12, 470, 0.75},
             Case{60, 12, 480, 0.4},  // the last actuator 0.6 s below the last edge ...
             Case{60, 12, 504, 1.0},  // ... at row 504, past the picture's 480
             Case{0, 12, 480, 1.0},
         }) {
        std::vector<double> actuators(13, 0.0);
        actuators[static_cast<std::size_t>(c.actuator)] = 1.0;
        EXPECT_NEAR(mirrorWith(actuators, c.misregistration).surfaceAt(kPitch, c.row), c.value,
                    1e-15)
            << "m=" << c.misregistration << " k=" << c.actuator << " row " << c.row;
    }
    // Level below both the last edge and the last actuator, whichever is lower.
    std::vector<double> last(4, 0.0);
    last[3] = 1.0;
    EXPECT_EQ(mirrorWith(last, 50).surfaceAt(100, 350), 1.0);
    EXPECT_EQ(mirrorWith(last, 50).surfaceAt(100, 470), 1.0);
    EXPECT_EQ(mirrorWith(last, -50).surfaceAt(100, 300), 0.5);
    EXPECT_EQ(mirrorWith(last, -50).surfaceAt(100, 470), 0.5);
}

TEST(Mirror, ActuatorsAreDrawnOnTheNearestRowToWhereTheySit) {
    EXPECT_EQ(mirrorWith(std::vector<double>(17, 0.0), 0).actuatorRow(30, 4), 120);
    EXPECT_EQ(mirrorWith(std::vector<double>(17, 0.0), 25).actuatorRow(30, 4), 128);  // 127.5
    EXPECT_EQ(mirrorWith(std::vector<double>(17, 0.0), -25).actuatorRow(30, 0), -7);  // -7.5
    EXPECT_EQ(mirrorWith(std::vector<double>(17, 0.0), 90).actuatorRow(30, 16), 507);
}

// The spot displacements a mirror shape gives on a flat wavefront, unrounded.
std::vector<double> spotMoves(const MirrorShape& mirror, std::int32_t lenslets) {
    Settings settings;
    settings.lenslets = lenslets;
    const FrameGeometry geometry = frameGeometry(settings);
    const WavefrontProfile flat = polynomialProfile(WavefrontMode::Flat, 0, settings.height);
    const std::vector<double> edges = mirror.edges(geometry.pitch);
    std::vector<double> moves;
    for (std::int32_t i = 1; i <= lenslets; ++i) {
        moves.push_back(
            exactDisplacement(settings, geometry, lensletRows(geometry, i), flat, edges, i));
    }
    return moves;
}

// Actuators +1, -1, +1, ...: each edge sees (1 - |delta|) of one and |delta| of its
// neighbour, so every spot moves by (1 - 2 |delta|) times its move on a registered
// mirror, and none at |delta| = 0.5; but the end lenslet on the side the grid slid
// from sees the mirror's edge, which has no neighbour: (2 - 3 |delta|) / 2 times.
TEST(Mirror, AlternatingPatternMovesSpotsAwayFromTheEndsByOneMinusTwoDelta) {
    for (const std::int32_t lenslets : {8, 16, 31}) {
        std::vector<double> alternating;
        for (std::int32_t k = 0; k <= lenslets; ++k) {
            alternating.push_back(k % 2 == 0 ? 1.0 : -1.0);
        }
        const std::vector<double> registered = spotMoves(mirrorWith(alternating, 0), lenslets);
        for (const std::int32_t m : {-75, -50, -25, 25, 50, 60, 90}) {
            const std::vector<double> slipped = spotMoves(mirrorWith(alternating, m), lenslets);
            const double delta = std::abs(m) / 100.0;
            const std::size_t end = m > 0 ? 0 : static_cast<std::size_t>(lenslets - 1);
            for (std::size_t i = 0; i < slipped.size(); ++i) {
                const double factor = i == end ? (2.0 - 3.0 * delta) / 2.0 : 1.0 - 2.0 * delta;
                EXPECT_NEAR(slipped[i], factor * registered[i], 1e-12 * std::abs(registered[i]))
                    << "N=" << lenslets << " m=" << m << " lenslet " << i + 1;
            }
        }
    }
}

// What goes unseen: piston on a registered mirror; at half a pitch, every other
// actuator pushed (its surface is the same at every lenslet edge), while piston
// alone now moves the top spot, which sees the mirror's edge fall away.
TEST(Mirror, UnseenPatternsArePistonRegisteredAndEveryOtherActuatorAtHalfAPitch) {
    constexpr std::int32_t kLenslets = 16;
    const std::vector<double> piston(kLenslets + 1, 1.0);
    std::vector<double> everyOther;
    for (std::int32_t k = 0; k <= kLenslets; ++k) {
        everyOther.push_back(k % 2 == 0 ? 2.0 : 0.0);
    }
    for (const double move : spotMoves(mirrorWith(piston, 0), kLenslets)) {
        EXPECT_EQ(move, 0.0);
    }
    for (const double move : spotMoves(mirrorWith(everyOther, 50), kLenslets)) {
        EXPECT_NEAR(move, 0.0, 1e-12);
    }
    const std::vector<double> pistonSlipped = spotMoves(mirrorWith(piston, 50), kLenslets);
    EXPECT_NEAR(pistonSlipped[0], -0.5 * 380.0 / 30.0, 1e-12);  // -delta f / s per px
    for (std::size_t i = 1; i < pistonSlipped.size(); ++i) {
        EXPECT_NEAR(pistonSlipped[i], 0.0, 1e-12) << "lenslet " << i + 1;
    }
}

}  // namespace
}  // namespace sensor
