#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include "window_support.h"

namespace app_test {
namespace {

constexpr int kWaitMs = 10000;

TEST(WindowAnimation, Button2SwitchesTheTimerAndButton1AddsAFrame) {
    Window window;
    QPushButton* button2 = window.button("Button2");

    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::mouseClick(button2, Qt::LeftButton);
    EXPECT_TRUE(window.timer()->enabled());
    EXPECT_TRUE(window.timer()->running());
    EXPECT_EQ(button2->text(), "Lancer Animation");
    EXPECT_EQ(window.frames(), 0) << "nothing is drawn at the click";
    EXPECT_EQ(window.picture()->raster(), nullptr);

    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frames() >= 1; }, kWaitMs));
    // The period starts at the click; a timer may be late, never early.
    EXPECT_GE(sinceClick.elapsed(), 249);
    expectSensorFrame(window);

    // Frames keep coming, and "Lancer Image" adds one at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frames() >= 2; }, kWaitMs));
    const int ticks = window.frames();
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    EXPECT_EQ(window.frames(), ticks + 1);

    QTest::mouseClick(button2, Qt::LeftButton);
    EXPECT_FALSE(window.timer()->enabled());
    EXPECT_FALSE(window.timer()->running());
    EXPECT_EQ(button2->text(), "Lancer Animation");
    expectSensorFrame(window);  // the last frame stays
}

// A clock the system will not start (here: the timer belongs to a thread that has no
// event loop) is reported by an exception, and still counts as switched on.
TEST(WindowAnimation, RefusedTimerStillCountsAsOn) {
    // Qt warns about the cross-thread start and stop; that is the point here.
    struct QuietQt {
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        ~QuietQt() { qInstallMessageHandler(previous); }
    } quiet;
    QThread idle;
    app::Timer timer(250);
    timer.moveToThread(&idle);
    EXPECT_THROW(timer.setEnabled(true), std::runtime_error);
    EXPECT_TRUE(timer.enabled());
    EXPECT_FALSE(timer.running());
    timer.setEnabled(false);
    EXPECT_FALSE(timer.enabled());
}

}  // namespace
}  // namespace app_test
