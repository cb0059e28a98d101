#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "window_support.h"

namespace app_test {
namespace {

struct Trigger {
    const char* name;
    std::function<void(Window&)> firstFrame;
};

void PrintTo(const Trigger& t, std::ostream* out) {
    *out << t.name;
}

class WindowFailure : public ::testing::TestWithParam<Trigger> {};

// An exception escaping a handler is shown in an error box with its text; the event
// loop goes on and the next frame is drawn as usual.
TEST_P(WindowFailure, EscapingErrorIsShownAndTheLoopGoesOn) {
    Window window(/*failingFrame=*/1);
    MessageBoxCloser closer;
    GetParam().firstFrame(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.texts.isEmpty(); }, 10000));
    EXPECT_EQ(closer.texts, QStringList{"injected fault"});
    EXPECT_EQ(closer.icons, std::vector{QMessageBox::Critical});

    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    EXPECT_GE(window.frames(), 2);
    expectScriptedFrame(*window.picture()->raster());
    EXPECT_EQ(closer.texts.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowFailure,
    ::testing::Values(
        Trigger{"Button1",
                [](Window& w) { QTest::mouseClick(w.button("Button1"), Qt::LeftButton); }},
        Trigger{"TimerTick",
                [](Window& w) { QTest::mouseClick(w.button("Button2"), Qt::LeftButton); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
