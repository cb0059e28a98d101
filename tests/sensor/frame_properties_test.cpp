// Invariants of whole frames over every lenslet count: at the noise levels at the
// ends and in the middle of the slider, for seeds chosen to reach each setting's
// extremes, and with given displacements at the ends of their range. Drawn into an
// exact 480 x 480 raster, so that in the sanitized build AddressSanitizer also
// proves that no frame writes outside it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hard_frames.h"
#include "raster/raster_canvas.h"
#include "requests.h"
#include "sensor/frame.h"
#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

using namespace raster;

constexpr int kField = kFieldSize;
// Spots are 10 x 10 ellipses centred on the field's right edge.
constexpr int kSpotHalf = 5;
constexpr int kSpotColumn = kField - 1;

Settings settingsFor(int n, int noise) {
    return Settings{.lenslets = n, .noise = noise};
}

// Passes every call on with its coordinates moved by (dx, dy).
class ShiftedCanvas final : public Canvas {
public:
    ShiftedCanvas(Canvas& inner, int dx, int dy) : inner_(inner), dx_(dx), dy_(dy) {}

    void setPenColor(Color color) override { inner_.setPenColor(color); }
    void setBrushColor(Color color) override { inner_.setBrushColor(color); }
    void setBrushStyleSolid() override { inner_.setBrushStyleSolid(); }
    void fillRect(int l, int t, int r, int b) override {
        inner_.fillRect(l + dx_, t + dy_, r + dx_, b + dy_);
    }
    void moveTo(int x, int y) override { inner_.moveTo(x + dx_, y + dy_); }
    void lineTo(int x, int y) override { inner_.lineTo(x + dx_, y + dy_); }
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        inner_.arc(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, x3 + dx_, y3 + dy_, x4 + dx_, y4 + dy_);
    }
    void ellipse(int l, int t, int r, int b) override {
        inner_.ellipse(l + dx_, t + dy_, r + dx_, b + dy_);
    }
    void floodFill(int x, int y, Color border) override {
        inner_.floodFill(x + dx_, y + dy_, border);
    }

private:
    Canvas& inner_;
    int dx_;
    int dy_;
};

// Enough room beyond the field to see a fill or the clear spill over its edges,
// and anything drawn right of the spots.
constexpr int kMargin = 16;
constexpr Color kUntouched = 0x123456;  // a colour no frame uses

// One frame drawn twice: into an exact 480 x 480 raster, and through a shifted
// canvas into a larger one where the field's edges clip nothing. The rasters are
// kept from frame to frame, since allocating them costs more than drawing.
struct Frame {
    std::vector<LensletNumbers> lenslets;
    Raster field{kField, kField};
    Raster wide{kField + 2 * kMargin, kField + 2 * kMargin};  // the field at (kMargin, kMargin)

    void draw(const FrameRequest& request) {
        const FrameNumbers numbers = FrameMaker().make(request);
        lenslets = numbers.lenslets;
        for (Raster* raster : {&field, &wide}) {
            raster->fillRect(0, 0, raster->width(), raster->height(), kUntouched);
        }
        RasterCanvas fieldCanvas(field);
        drawFrame(fieldCanvas, numbers);
        RasterCanvas wideCanvas(wide);
        ShiftedCanvas shifted(wideCanvas, kMargin, kMargin);
        drawFrame(shifted, numbers);
    }
};

// Drawing all 64 candidate seeds of every setting would be slow under the
// sanitizers. Seed 0 is kept, and for each extreme the seed that goes furthest:
// the first spot highest, the last spot lowest, the chain furthest from where it
// starts. Seeds that give the same displacements (every seed, when P <= 1) count once.
std::vector<std::uint32_t> seedsFor(const Settings& settings) {
    struct Candidate {
        std::uint32_t seed;
        std::vector<LensletNumbers> lenslets;
    };
    std::vector<Candidate> candidates;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        candidates.push_back({seed, seededFrame(settings, seed).lenslets});
    }
    const int chainStart = frameGeometry(settings).chainStart;
    const auto chainReach = [chainStart](const Candidate& c) {
        int reach = 0;
        for (const LensletNumbers& l : c.lenslets) {
            reach = std::max(reach, std::abs(l.segment.end.x - chainStart));
        }
        return reach;
    };
    const auto byFirstSpot = [](const Candidate& a, const Candidate& b) {
        return a.lenslets.front().displacedSpotY < b.lenslets.front().displacedSpotY;
    };
    const auto byLastSpot = [](const Candidate& a, const Candidate& b) {
        return a.lenslets.back().displacedSpotY < b.lenslets.back().displacedSpotY;
    };
    const auto byChainReach = [&](const Candidate& a, const Candidate& b) {
        return chainReach(a) < chainReach(b);
    };
    const Candidate* chosen[] = {
        &candidates.front(),
        &*std::min_element(candidates.begin(), candidates.end(), byFirstSpot),
        &*std::max_element(candidates.begin(), candidates.end(), byLastSpot),
        &*std::max_element(candidates.begin(), candidates.end(), byChainReach),
    };
    std::vector<std::uint32_t> seeds;
    std::set<std::vector<std::int32_t>> seen;
    for (const Candidate* c : chosen) {
        std::vector<std::int32_t> displacements;
        for (const LensletNumbers& l : c->lenslets) {
            displacements.push_back(l.displacement);
        }
        if (seen.insert(displacements).second) {
            seeds.push_back(c->seed);
        }
    }
    return seeds;
}

std::string hex(Color colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
    return text;
}

std::string at(int x, int y, Color colour) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + hex(colour);
}

// Aqua is the lenses' colour and the plane's: the fills must stay in the lenses'
// boxes, whatever rays and grid rows cross them.
::testing::AssertionResult aquaOnlyInLensesAndOnThePlane(const Frame& frame,
                                                         const Settings& settings) {
    const FrameGeometry geometry = frameGeometry(settings);
    for (int y = 0; y < kField; ++y) {
        for (int x = 0; x < kField; ++x) {
            if (frame.field.pixel(x, y) != clAqua || x == settings.planeX) {
                continue;
            }
            const bool inLensBox =
                x >= geometry.left && x < geometry.left + geometry.width &&
                std::any_of(frame.lenslets.begin(), frame.lenslets.end(),
                            [y](const auto& l) { return y >= l.rows.top && y < l.rows.bottom; });
            if (!inLensBox) {
                return ::testing::AssertionFailure()
                       << "aqua outside the lenses at " << x << ", " << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Each segment starts where the previous one ended, and the drawn chain follows the
// numbers: left of the plane nothing is drawn over a segment after it, so each
// segment's first pixel there is blue.
::testing::AssertionResult chainIsContinuousAndDrawn(const Frame& frame, const Settings& settings) {
    for (std::size_t i = 0; i < frame.lenslets.size(); ++i) {
        const Segment& segment = frame.lenslets[i].segment;
        if (i > 0 && segment.start != frame.lenslets[i - 1].segment.end) {
            return ::testing::AssertionFailure()
                   << "segment " << i + 1 << " starts at " << segment.start.x << ", "
                   << segment.start.y << ", not where segment " << i << " ended";
        }
        const Point p = segment.start;
        if (p.x >= 0 && p.x < settings.planeX && p.y < kField &&
            frame.field.pixel(p.x, p.y) != clBlue) {
            return ::testing::AssertionFailure()
                   << "segment " << i + 1
                   << " not drawn: " << at(p.x, p.y, frame.field.pixel(p.x, p.y));
        }
    }
    return ::testing::AssertionSuccess();
}

struct Spot {
    const char* kind;
    int lenslet;
    int centre;
    Color outline;
    Color interior;
    bool hasRow(int y) const { return y >= centre - kSpotHalf && y < centre + kSpotHalf; }
};

// In the spots' centre column a spot shows its outline on its first and last rows
// and its interior between, centred on its computed row. Spots drawn later cover
// it in their rows, and so do the rays, which end inside their lenslet's displaced
// spot; every other row must still show it.
::testing::AssertionResult spotsSitOnTheirRows(const Frame& frame) {
    std::vector<Spot> spots;  // in drawing order
    for (const LensletNumbers& l : frame.lenslets) {
        spots.push_back({"reference", l.index, l.referenceSpotY, clWhite, clGray});
        spots.push_back({"displaced", l.index, l.displacedSpotY, clLime, clGreen});
    }
    for (auto spot = spots.begin(); spot != spots.end(); ++spot) {
        for (int y = spot->centre - kSpotHalf; y < spot->centre + kSpotHalf; ++y) {
            const bool coveredLater = std::any_of(
                spot + 1, spots.end(), [y](const Spot& later) { return later.hasRow(y); });
            if (y < 0 || y >= kField || coveredLater) {
                continue;
            }
            const bool edge = y == spot->centre - kSpotHalf || y == spot->centre + kSpotHalf - 1;
            const Color expected = edge ? spot->outline : spot->interior;
            if (frame.field.pixel(kSpotColumn, y) != expected) {
                return ::testing::AssertionFailure()
                       << spot->kind << " spot of lenslet " << spot->lenslet << " centred on row "
                       << spot->centre << ": "
                       << at(kSpotColumn, y, frame.field.pixel(kSpotColumn, y)) << ", expected "
                       << hex(expected);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Clipping at the field's edges changes nothing inside it: the field is the
// unclipped frame's window. Beyond the field pieces of spots, rays, the chain and
// a grid row at y = 480 may show, but the clear and the lenses end at its edges,
// and, when the chain stays in the field, nothing reaches past the spots' right side.
::testing::AssertionResult fieldIsTheUnclippedFramesWindow(const Frame& frame,
                                                           bool chainStaysInField) {
    for (int y = 0; y < kField; ++y) {
        const std::uint32_t* clipped = frame.field.row(y);
        const std::uint32_t* unclipped = frame.wide.row(y + kMargin) + kMargin;
        const auto diff = std::mismatch(clipped, clipped + kField, unclipped);
        if (diff.first != clipped + kField) {
            const int x = static_cast<int>(diff.first - clipped);
            return ::testing::AssertionFailure()
                   << "clipping changed " << at(x, y, frame.field.pixel(x, y))
                   << ": unclipped it is " << hex(frame.wide.pixel(x + kMargin, y + kMargin));
        }
    }
    for (int y = 0; y < frame.wide.height(); ++y) {
        for (int x = 0; x < frame.wide.width(); ++x) {
            const int fx = x - kMargin;
            const int fy = y - kMargin;
            const Color colour = frame.wide.pixel(x, y);
            if (!frame.field.contains(fx, fy) &&
                (colour == clBlack || colour == clAqua ||
                 (chainStaysInField && fx >= kField + kSpotHalf && colour != kUntouched))) {
                return ::testing::AssertionFailure() << "outside the field " << at(fx, fy, colour);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<NamedRequest> chosenSeeds(const Settings& settings) {
    std::vector<NamedRequest> requests;
    for (const std::uint32_t seed : seedsFor(settings)) {
        requests.push_back({"seed " + std::to_string(seed), seededRequest(settings, seed)});
    }
    return requests;
}

// The ends of the displacement range, all alike and alternating, and the ends of the
// noisiest random ones alternating: rays and spots as far as they go.
std::vector<NamedRequest> extremeDisplacements(const Settings& settings) {
    const auto given = [&settings](const char* name, std::int32_t even, std::int32_t odd) {
        std::vector<std::int32_t> d;
        for (int i = 0; i < settings.lenslets; ++i) {
            d.push_back(i % 2 == 0 ? even : odd);
        }
        return NamedRequest{name, givenRequest(settings, d)};
    };
    return {given("all +240", 240, 240), given("all -240", -240, -240),
            given("+240 -240 ...", 240, -240), given("-75 +74 ...", -75, 74)};
}

struct Case {
    const char* name;
    int noise;
    std::vector<NamedRequest> (*requests)(const Settings&);
    // Random displacements (at most 75 either way) keep the chain left of the spots;
    // given ones, up to 240, can carry it across them and beyond the field.
    bool chainStaysInField = true;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class FrameProperties : public ::testing::TestWithParam<Case> {};

TEST_P(FrameProperties, HoldForEveryLensletCount) {
    const Case& c = GetParam();
    Frame frame;
    for (int n = 3; n <= 64; ++n) {
        const Settings settings = settingsFor(n, c.noise);
        for (const NamedRequest& named : c.requests(settings)) {
            SCOPED_TRACE(::testing::Message()
                         << "N=" << n << " P=" << c.noise << " " << named.name);
            frame.draw(named.request);
            EXPECT_TRUE(aquaOnlyInLensesAndOnThePlane(frame, settings));
            EXPECT_TRUE(chainIsContinuousAndDrawn(frame, settings));
            EXPECT_TRUE(fieldIsTheUnclippedFramesWindow(frame, c.chainStaysInField));
            if (c.chainStaysInField) {  // else it may cross the spots' column
                EXPECT_TRUE(spotsSitOnTheirRows(frame));
            }
            if (HasFailure()) {
                return;  // one setting's report is enough to go on
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameProperties,
                         ::testing::Values(Case{"P0", 0, chosenSeeds}, Case{"P1", 1, chosenSeeds},
                                           Case{"P2", 2, chosenSeeds}, Case{"P70", 70, chosenSeeds},
                                           Case{"P150", 150, chosenSeeds},
                                           Case{"ExtremeDisplacements", 150, extremeDisplacements,
                                                false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LensFill, StaysInItsLensWhateverCrossesThePlane) {
    Frame frame;
    for (const NamedRequest& named : hardWavefronts()) {
        SCOPED_TRACE(named.name);
        frame.draw(named.request);
        ASSERT_TRUE(aquaOnlyInLensesAndOnThePlane(frame, named.request.settings));
    }
}

}  // namespace
}  // namespace sensor
