#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <functional>

#include "window_support.h"

namespace app_test {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

struct Press {
    const char* name;
    std::function<void(QPushButton*)> press;
};

void PrintTo(const Press& press, std::ostream* out) {
    *out << press.name;
}

class WindowFrame : public ::testing::TestWithParam<Press> {};

// "Lancer Image" draws one whole frame within its handler; the picture is repainted
// from the raster once the handler has returned.
TEST_P(WindowFrame, Button1DrawsAFrameAndShowsIt) {
    Window window;
    PaintCounter counter(window.picture());
    GetParam().press(window.button("Button1"));

    EXPECT_EQ(window.frames(), 1);
    const raster::Raster* raster = window.picture()->raster();
    ASSERT_NE(raster, nullptr);
    expectSensorFrame(window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));
    expectShowsRaster(*window.picture());
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowFrame,
    ::testing::Values(
        Press{"MouseClick", [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
        Press{"SpaceKey", [](QPushButton* b) { QTest::keyClick(b, Qt::Key_Space); }},
        Press{"ReturnKey", [](QPushButton* b) { QTest::keyClick(b, Qt::Key_Return); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each frame starts from a black field: the second frame with fewer lenslets leaves
// nothing of the first one.
TEST(WindowFrame, NextFrameRepaintsTheWholeField) {
    Window window;
    window.slider("TrackBar1")->setValue(64);
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    window.slider("TrackBar1")->setValue(3);
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    EXPECT_EQ(window.frames(), 2);
    expectSensorFrame(window);
}

}  // namespace
}  // namespace app_test
