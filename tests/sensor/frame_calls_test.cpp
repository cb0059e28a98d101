/*
 * Checks drawing by the exact sequence of canvas calls it makes, each recorded as a string, so a
 * changed order, colour or coordinate fails a test. Expected lists are put together from one block
 * per lenslet, joined in drawing order, and compared whole with what the recording canvas
 * collected.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "moved_grid_rows.h"
#include "recording_canvas.h"
#include "requests.h"
#include "sensor/frame.h"

namespace sensor {
namespace {

using Calls = std::vector<std::string>;

// The order carries the layering: the plane line and arc come before the flood fill, which starts
// one pixel right of the line and stops at their aqua. The rays come before the displaced spot,
// which therefore covers their ends at x = 480.
Calls lensletCalls(int top, int centre, int bottom, int spotY, Calls segment) {
    const auto s = [](int v) { return std::to_string(v); };
    Calls calls = {
        "brush clAqua",
        "solid",
        "pen clAqua",
        "moveTo 100 " + s(top),
        "lineTo 100 " + s(bottom),
        "arc 60 " + s(top) + " 140 " + s(bottom) + " 100 " + s(bottom) + " 100 " + s(top),
        "floodFill 101 " + s(centre) + " clAqua",
        "brush clGray",
        "pen clWhite",
        "ellipse 475 " + s(centre - 5) + " 485 " + s(centre + 5),
        "pen clBlue",
        "moveTo 140 " + s(centre),
        "lineTo 480 " + s(spotY),
        "pen clRed",
        "moveTo 100 " + s(top),
        "lineTo 480 " + s(spotY),
        "moveTo 100 " + s(bottom),
        "lineTo 480 " + s(spotY),
        "brush clGreen",
        "pen clLime",
        "ellipse 475 " + s(spotY - 5) + " 485 " + s(spotY + 5),
        "pen clBlue"};
    // The segment goes last, so it takes the blue pen set just before it.
    calls.insert(calls.end(), segment.begin(), segment.end());
    return calls;
}

Calls join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(FrameCalls, ThreeLensletsWithoutNoise) {
    RecordingCanvas canvas;
    // With zero noise the seed has no effect: each spot stays on its lens centre and the wavefront
    // stays vertical at x = 50.
    drawFrame(canvas, seededFrame(Settings{.noise = 0}, 1u));
    const Calls expected = join({
        {"brush clBlack", "pen clDarkGray", "solid", "fillRect 0 0 480 480"},
        {"brush clBlack", "solid", "pen clDarkGray", "moveTo 0 160", "lineTo 480 160",
         "moveTo 0 320", "lineTo 480 320", "moveTo 0 480", "lineTo 480 480", "pen clAqua",
         "moveTo 100 0", "lineTo 100 480"},
        lensletCalls(0, 80, 160, 80, {"moveTo 50 0", "lineTo 50 160"}),
        lensletCalls(160, 240, 320, 240, {"moveTo 50 160", "lineTo 50 320"}),
        lensletCalls(320, 400, 480, 400, {"moveTo 50 320", "lineTo 50 480"}),
    });
    EXPECT_EQ(canvas.calls, expected);
}

TEST(FrameCalls, ThreeLensletsWithGivenDisplacements) {
    RecordingCanvas canvas;
    // Displacements shift the spot rows from the centres: 80 + 19 = 99, 240 - 20 = 220, and 400
    // stays.
    DessinLentille(canvas, givenFrame(Settings{}, {19, -20, 0}));
    const Calls expected = join({
        lensletCalls(0, 80, 160, 99, {"moveTo 42 0", "lineTo 34 160"}),
        lensletCalls(160, 240, 320, 220, {"moveTo 34 160", "lineTo 50 320"}),
        lensletCalls(320, 400, 480, 400, {"moveTo 50 320", "lineTo 50 480"}),
    });
    EXPECT_EQ(canvas.calls, expected);
}

// The last row is drawn where the rounded quotient puts it: inside the field (479)
// when it is moved, else on its lower edge.
TEST(FrameCalls, LastGridRowFollowsTheRoundedQuotient) {
    for (int n = 3; n <= 64; ++n) {
        RecordingCanvas canvas;
        LimPupille(canvas, givenFrame(Settings{.lenslets = n}, {}));
        const std::string lastRow =
            gridRowMovedByRounding(n, n) ? "lineTo 480 479" : "lineTo 480 480";
        // The size is unsigned, so subtracting 4 from a shorter list would wrap round.
        ASSERT_GE(canvas.calls.size(), 4u);
        // Three calls for the plane line (pen, moveTo, lineTo) follow the last row's lineTo, which
        // makes it fourth from the end.
        EXPECT_EQ(canvas.calls[canvas.calls.size() - 4], lastRow) << "N=" << n;
    }
}

}  // namespace
}  // namespace sensor
