#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <csignal>
#include <functional>
#include <stdexcept>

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
    expectSensorFrame(window);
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

// An exception that escapes every handler reaches the application's notify, which
// names it and ends the program: Qt's event loop cannot go on after it.
TEST(WindowFailureDeathTest, EscapedExceptionIsNamedAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Throwing : QObject {
        bool event(QEvent*) override { throw std::runtime_error("thrown past the handler"); }
    };
    EXPECT_EXIT(
        {
            Throwing target;
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(&target, &event);
        },
        ::testing::KilledBySignal(SIGABRT),
        "ombrix: an exception escaped an event handler: thrown past the handler\n");
}

}  // namespace
}  // namespace app_test
