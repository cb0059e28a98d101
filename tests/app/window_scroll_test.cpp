#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "window_support.h"

namespace app_test {
namespace {

struct ClientSize {
    const char* name;
    QSize size;
    bool horizontal;
    bool vertical;
};

void PrintTo(const ClientSize& c, std::ostream* out) {
    *out << c.name;
}

class WindowScroll : public ::testing::TestWithParam<ClientSize> {};

// Scroll bars show when the client area is smaller than the controls' extent
// (489 x 577); the controls never move or stretch.
TEST_P(WindowScroll, ScrollBarsFollowTheClientSize) {
    const ClientSize& c = GetParam();
    Window window;
    auto* area = window.find<QScrollArea>("ClientArea");
    const auto bars = [&](bool horizontal, bool vertical) {
        return QTest::qWaitFor(
            [&] {
                return area->horizontalScrollBar()->isVisible() == horizontal &&
                       area->verticalScrollBar()->isVisible() == vertical;
            },
            5000);
    };
    // From a state with both bars, so that every case has to change something.
    window.form().resize(200, 200);
    ASSERT_TRUE(bars(true, true));

    window.form().resize(c.size);
    EXPECT_TRUE(bars(c.horizontal, c.vertical));
    app::Picture* picture = window.picture();
    EXPECT_EQ(picture->mapTo(&window.form(), QPoint(0, 0)), QPoint(8, 8));
    EXPECT_EQ(picture->size(), QSize(480, 480));
}

INSTANTIATE_TEST_SUITE_P(Window, WindowScroll,
                         ::testing::Values(ClientSize{"DesignSize", {494, 592}, false, false},
                                           ClientSize{"Large", {900, 800}, false, false},
                                           ClientSize{"Small", {300, 300}, true, true},
                                           ClientSize{"Narrow", {420, 800}, true, false},
                                           ClientSize{"Low", {800, 450}, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
