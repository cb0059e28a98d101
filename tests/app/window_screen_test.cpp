// Both windows on screens of given sizes: each zoom that fits, the controls under or
// beside the picture, the tool window beside the main one, all whole on the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "window_support.h"

namespace app_test {
namespace {

std::string sizeName(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// `inner` lies whole within `outer`.
::testing::AssertionResult within(const QRect& inner, const QRect& outer) {
    if (outer.contains(inner)) {
        return ::testing::AssertionSuccess();
    }
    const auto text = [](const QRect& r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
               std::to_string(r.x()) + "+" + std::to_string(r.y());
    };
    return ::testing::AssertionFailure() << text(inner) << " is not within " << text(outer);
}

// `widget`'s rectangle in the coordinates of `area`'s viewport.
QRect inViewport(QWidget* widget, QScrollArea* area) {
    return QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
}

// The zoom items' state as the picture's menu offers them when it opens.
std::vector<int> offeredZooms(Window& window) {
    QTest::keyClick(window.button("Button1"), Qt::Key_Menu);
    auto* menu = window.find<QMenu>("PictureMenu");
    std::vector<int> offered;
    if (QTest::qWaitFor([&] { return menu->isVisible(); }, 5000)) {
        for (QAction* action : window.find<QMenu>("ZoomMenu")->actions()) {
            if (action->isEnabled()) {
                offered.push_back(action->data().toInt());
            }
        }
    }
    menu->hide();
    return offered;
}

struct ZoomCase {
    QSize screen;
    int asked;
    int shown;    // the largest zoom up to the one asked that fits
    bool beside;  // the controls beside the picture, not under it
    std::vector<int> offered;
};

void PrintTo(const ZoomCase& c, std::ostream* out) {
    *out << sizeName(c.screen) << " x" << c.asked;
}

class WindowOnScreen : public ::testing::TestWithParam<ZoomCase> {};

// A zoom that fits is shown with every control and the whole picture visible, no
// scroll bar, the frame whole on the screen and moved from the starting place only
// as far as that needs; one that does not fit is not offered, and asked for, gives
// the largest that fits. The controls go beside the picture where the screen is too
// short for them below it.
TEST_P(WindowOnScreen, ZoomsThatFitWholeOnTheScreen) {
    const ZoomCase& c = GetParam();
    QScreen* screen = testScreen(c.screen);
    Window window(screen);
    const QRect area = screen->availableGeometry();
    const QPoint start = window.form().frameGeometry().topLeft();
    EXPECT_EQ(start, area.topLeft() + QPoint(436, 122)) << "the starting place, whatever the size";
    EXPECT_EQ(offeredZooms(window), c.offered);

    window.form().setZoom(c.asked);
    app::Picture* picture = window.picture();
    EXPECT_EQ(picture->zoom(), c.shown);
    EXPECT_EQ(picture->size(), QSize(480, 480) * c.shown);
    for (QAction* action : window.find<QMenu>("ZoomMenu")->actions()) {
        EXPECT_EQ(action->isChecked(), action->data().toInt() == c.shown);
    }

    const QRect frame = window.form().frameGeometry();
    EXPECT_TRUE(within(frame, area));
    const QPoint nearest(std::min(start.x(), area.right() + 1 - frame.width()),
                         std::min(start.y(), area.bottom() + 1 - frame.height()));
    EXPECT_EQ(frame.topLeft(), nearest);

    // Once the window system has taken the new size, no scroll bar.
    auto* client = window.find<QScrollArea>("ClientArea");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !client->horizontalScrollBar()->isVisible() &&
                   !client->verticalScrollBar()->isVisible();
        },
        5000));
    const QRect viewport = client->viewport()->rect();
    const QRect shown = inViewport(picture, client);
    EXPECT_TRUE(within(shown, viewport)) << "the picture";
    for (const char* name : {"Button1", "Button2", "Label1", "Label2", "TrackBar1", "TrackBar2"}) {
        QWidget* control = window.find<QWidget>(name);
        EXPECT_TRUE(within(inViewport(control, client), viewport)) << name;
        EXPECT_FALSE(inViewport(control, client).intersects(shown)) << name;
    }
    // The block of controls keeps its shape: "Lancer Image" at its top-left corner.
    const int side = 480 * c.shown;
    EXPECT_EQ(window.button("Button1")->geometry().topLeft(),
              c.beside ? QPoint(8 + side + 8, 8) : QPoint(8, 496 + side - 480));
    EXPECT_EQ(window.slider("TrackBar2")->geometry().topLeft() -
                  window.button("Button1")->geometry().topLeft(),
              QPoint(160, 48));
}

INSTANTIATE_TEST_SUITE_P(Window, WindowOnScreen,
                         ::testing::Values(ZoomCase{{1366, 768}, 1, 1, false, {1}},
                                           ZoomCase{{1366, 768}, 2, 1, false, {1}},
                                           ZoomCase{{1366, 768}, 3, 1, false, {1}},
                                           ZoomCase{{1920, 1080}, 2, 2, false, {1, 2}},
                                           ZoomCase{{1920, 1080}, 3, 2, false, {1, 2}},
                                           ZoomCase{{1920, 1040}, 2, 2, true, {1, 2}},
                                           ZoomCase{{1920, 1040}, 3, 2, true, {1, 2}},
                                           ZoomCase{{2560, 1600}, 2, 2, false, {1, 2, 3}},
                                           ZoomCase{{2560, 1600}, 3, 3, false, {1, 2, 3}}),
                         [](const auto& info) {
                             return sizeName(info.param.screen) + "_x" +
                                    std::to_string(info.param.asked);
                         });

// Moved to a screen too small for its zoom, the window takes the largest that fits
// there and stays whole on it.
TEST(WindowOnScreen, ASmallerScreenTakesTheZoomThatFitsThere) {
    Window window(testScreen({1920, 1080}));
    window.form().setZoom(2);
    ASSERT_EQ(window.picture()->zoom(), 2);
    QScreen* small = testScreen({1366, 768});
    window.form().setScreen(small);
    window.form().move(small->geometry().topLeft() + QPoint(100, 100));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.picture()->zoom() == 1; }, 5000));
    EXPECT_TRUE(within(window.form().frameGeometry(), small->availableGeometry()));
    EXPECT_EQ(window.form().size(), QSize(494, 592));
}

enum class Side { Right, Left };

struct ToolCase {
    QSize screen;
    int zoom;
    bool photons;
    Side side;          // of the main window
    bool wide;          // the detector's and the lessons' columns at the right of the settings
    bool threeColumns;  // with photons, the lessons' at the right of the detector's
};

void PrintTo(const ToolCase& c, std::ostream* out) {
    *out << sizeName(c.screen) << " x" << c.zoom << (c.photons ? " photons" : "");
}

class ToolWindowOnScreen : public ::testing::TestWithParam<ToolCase> {};

// The tool window opens beside the main window, at its right where there is room,
// else at its left, covering none of it; whole on the screen, as high as the screen
// allows, its body scrolling when taller, never sideways; the detector's column
// (with photons) and the lessons' (the rejection and the calibration) go at the
// right of the settings, side by side where that fits beside the main window, else
// one under the other, else under the settings. Every control, reached with Tab, is
// scrolled into view.
TEST_P(ToolWindowOnScreen, BesideTheMainWindowWholeOnTheScreen) {
    const ToolCase& c = GetParam();
    QScreen* screen = testScreen(c.screen);
    Window window(screen);
    window.form().setZoom(c.zoom);
    ASSERT_EQ(window.picture()->zoom(), c.zoom);
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
    // Its tallest: a closed loop on the measured reconstructor, every setting enabled,
    // its rejection and its calibration's pictures shown; then photons, as a user
    // would choose them with the window open.
    auto* mode = part<QComboBox>(tool, "Mode");
    mode->setCurrentIndex(mode->findData(static_cast<int>(sensor::WavefrontMode::Sinusoid)));
    part<QCheckBox>(tool, "Loop")->setChecked(true);
    auto* reconstructor = part<QComboBox>(tool, "Reconstructor");
    reconstructor->setCurrentIndex(
        reconstructor->findData(static_cast<int>(sensor::Reconstructor::Measured)));
    QTest::mouseClick(part<QPushButton>(tool, "Calibrate"), Qt::LeftButton);
    ASSERT_TRUE(part<QWidget>(tool, "CalibrationPictures")->isVisibleTo(tool));
    mode->setFocus();  // the click took it
    if (c.photons) {
        auto* source = part<QComboBox>(tool, "Source");
        source->setCurrentIndex(source->findData(static_cast<int>(sensor::NoiseSource::Photons)));
    }

    // Once the window system has taken its new size (its parts keep their last sizes
    // until then), a scroll bar exactly when the body is taller than the view.
    auto* body = part<QScrollArea>(tool, "ToolArea");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return tool->size() == tool->maximumSize() &&
                   body->verticalScrollBar()->isVisible() ==
                       (body->widget()->height() > body->viewport()->height());
        },
        5000));
    EXPECT_FALSE(body->horizontalScrollBar()->isVisible());
    // Every part at its full height: the body as tall as its layout asks.
    QWidget* inside = body->widget();
    EXPECT_EQ(inside->height(), inside->layout()->totalHeightForWidth(inside->width()));

    const QRect area = screen->availableGeometry();
    const QRect main = window.form().frameGeometry();
    const QRect frame = tool->frameGeometry();
    EXPECT_TRUE(within(frame, area));
    EXPECT_FALSE(frame.intersects(main)) << "covers the main window";
    EXPECT_EQ(c.side == Side::Right, frame.left() > main.right());

    QWidget* detector = part<QWidget>(tool, "DetectorArea");
    EXPECT_EQ(detector->isVisible(), c.photons);
    if (c.photons) {
        EXPECT_EQ(detector->x() > mode->geometry().right(), c.wide);
    }
    // The rejection and the calibration beside the settings wherever the detector is.
    QWidget* lessons = part<QWidget>(tool, "LessonArea");
    EXPECT_TRUE(lessons->isVisible());
    EXPECT_EQ(lessons->x() > mode->geometry().right(), c.wide);
    if (c.photons) {
        EXPECT_EQ(lessons->x() > detector->geometry().right(), c.threeColumns);
    }

    const QRect viewport = body->viewport()->rect();
    QWidget* first = QApplication::focusWidget();
    ASSERT_EQ(first, mode);
    int reached = 0;
    do {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(within(inViewport(focus, body), viewport)) << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && ++reached < 40);
    EXPECT_GE(reached, 8) << "the tool window's controls";
}

// One under the other at the right of the settings, the detector's column and the
// lessons' keep together at its top, a column's gap apart, however much taller the
// settings' column is.
TEST(ToolWindowColumns, TheDetectorAndTheCalibrationKeepTogetherAtTheTop) {
    Window window(testScreen({1920, 1080}));
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    auto* mode = part<QComboBox>(tool, "Mode");
    mode->setCurrentIndex(mode->findData(static_cast<int>(sensor::WavefrontMode::Turbulence)));
    auto* source = part<QComboBox>(tool, "Source");
    source->setCurrentIndex(source->findData(static_cast<int>(sensor::NoiseSource::Photons)));
    QWidget* detector = part<QWidget>(tool, "DetectorArea");
    QWidget* lessons = part<QWidget>(tool, "LessonArea");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tool->size() == tool->maximumSize() && lessons->isVisible(); }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // laid out now
    EXPECT_EQ(lessons->x(), detector->x());
    EXPECT_EQ(lessons->y() - detector->geometry().bottom() - 1, 12);
    EXPECT_LT(lessons->geometry().bottom(), part<QWidget>(tool, "Units")->geometry().bottom())
        << "the settings' column the taller";
}

INSTANTIATE_TEST_SUITE_P(
    Window, ToolWindowOnScreen,
    ::testing::Values(ToolCase{{1366, 768}, 1, false, Side::Right, false, false},
                      ToolCase{{1366, 768}, 1, true, Side::Right, false, false},
                      ToolCase{{1920, 1080}, 1, false, Side::Right, true, false},
                      ToolCase{{1920, 1080}, 1, true, Side::Right, true, false},
                      ToolCase{{1920, 1040}, 2, false, Side::Left, false, false},
                      ToolCase{{1920, 1040}, 2, true, Side::Left, false, false},
                      ToolCase{{2560, 1600}, 2, true, Side::Right, true, true}),
    [](const auto& info) {
        return sizeName(info.param.screen) + "_x" + std::to_string(info.param.zoom) +
               (info.param.photons ? "_photons" : "");
    });

}  // namespace
}  // namespace app_test
