/*
 * Drives the two sliders with keys, clicks and setValue, and checks what each move changes. The
 * parameterised test draws one frame first, copies its pixels, runs one move from the table, and
 * then expects the slider's value and label to have changed while the picture has not. The last
 * test shows the other half: positions set by the sliders reach the picture at the next click on
 * Button1.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <vector>

#include "window_support.h"

namespace app_test {
namespace {

struct SliderMove {
    const char* name;
    const char* slider;
    const char* label;
    std::function<void(QSlider*)> move;
    int value;
    const char* text;
};

void PrintTo(const SliderMove& move, std::ostream* out) {
    *out << move.name;
}

// Wraps one key press as a move, so a table row can hold a key or any other action on the slider
// in the same field.
auto key(Qt::Key k) {
    return [k](QSlider* slider) { QTest::keyClick(slider, k); };
}

class WindowSliders : public ::testing::TestWithParam<SliderMove> {};

// A move rewrites the slider's label and nothing else: no frame, the raster as it was.
TEST_P(WindowSliders, MoveChangesTheLabelOnly) {
    const SliderMove& move = GetParam();
    Window window;
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    ASSERT_EQ(window.frames(), 1);
    const raster::Raster* raster = window.picture()->raster();
    // A copy is needed because the pointer refers to the raster on display: compared with itself,
    // it would match even after a redraw.
    const std::vector<std::uint32_t> before(raster->words(),
                                            raster->words() + raster->width() * raster->height());

    QSlider* slider = window.slider(move.slider);
    move.move(slider);

    EXPECT_EQ(slider->value(), move.value);
    QLabel* label = window.label(move.label);
    EXPECT_EQ(label->text(), move.text);
    EXPECT_GE(label->width(), label->sizeHint().width());
    // One click has asked for one seed, so a count still at 1 means the move asked for none.
    EXPECT_EQ(window.frames(), 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), raster->words()));
}

// Moves start from 3 and 70. An arrow shifts the value by 1, a page key or a channel click by 2:
// PageUp gives 3 + 2 = 5, PageDown 70 - 2 = 68.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowSliders,
    ::testing::Values(
        SliderMove{"RightArrow", "TrackBar1", "Label1", key(Qt::Key_Right), 4, "Matrice 4 x 4"},
        SliderMove{"LeftArrowAtMinimum", "TrackBar1", "Label1", key(Qt::Key_Left), 3,
                   "Matrice 3 x 3"},
        SliderMove{"PageUp", "TrackBar1", "Label1", key(Qt::Key_PageUp), 5, "Matrice 5 x 5"},
        SliderMove{"End", "TrackBar1", "Label1", key(Qt::Key_End), 64, "Matrice 64 x 64"},
        SliderMove{"SetToMaximum", "TrackBar1", "Label1", [](QSlider* s) { s->setValue(64); }, 64,
                   "Matrice 64 x 64"},
        SliderMove{"Home", "TrackBar2", "Label2", key(Qt::Key_Home), 0, "Bruit: 0"},
        SliderMove{"PageDown", "TrackBar2", "Label2", key(Qt::Key_PageDown), 68, "Bruit: 68"},
        SliderMove{"LeftArrow", "TrackBar2", "Label2", key(Qt::Key_Left), 69, "Bruit: 69"},
        SliderMove{"EndAndBeyond", "TrackBar2", "Label2",
                   [](QSlider* s) {
                       QTest::keyClick(s, Qt::Key_End);
                       // Already at 150, the extra step must leave the value there.
                       QTest::keyClick(s, Qt::Key_Right);
                   },
                   150, "Bruit: 150"},
        SliderMove{"ClickOnTheChannel", "TrackBar2", "Label2",
                   [](QSlider* s) {
                       // On the channel (rows 9 to 15 here), right of the thumb.
                       QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 4, 12));
                   },
                   72, "Bruit: 72"}),
    [](const auto& info) { return std::string(info.param.name); });

// The next frame reads the sliders as they are then.
TEST(WindowSliders, NextFrameReadsTheMovedSliders) {
    Window window;
    window.slider("TrackBar1")->setValue(5);
    window.slider("TrackBar2")->setValue(0);
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    EXPECT_EQ(window.form().frameRequest().settings.lenslets, 5);
    EXPECT_EQ(window.form().frameRequest().settings.noise, 0);
    expectSensorFrame(window);
}

}  // namespace
}  // namespace app_test
