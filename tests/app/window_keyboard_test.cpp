// The window from the keyboard and to assistive technology, and its zoom.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include "window_support.h"

namespace app_test {
namespace {

// Qt keeps the interface and owns it, so callers must not delete it.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// Expects the focus on Button1 at the start and leaves it there: the fourth Tab closes the cycle.
void expectTabCycle() {
    for (const char* next : {"Button2", "TrackBar1", "TrackBar2", "Button1"}) {
        // The focus widget is asked for anew at each turn, so every Tab goes to the control the
        // last one reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
}

// From every control of the form, both keys open the picture's menu, and the Tab
// order is the form's after it closes.
TEST(WindowKeyboard, MenuKeyAndShiftF10OpenThePictureMenuFromAnyControl) {
    Window window;
    // QApplication::focusWidget() is null while no window of the application is active, so nothing
    // below works before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form()));
    auto* menu = window.find<QMenu>("PictureMenu");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const char* control : {"Button1", "Button2", "TrackBar1", "TrackBar2"}) {
        for (const auto& key : keys) {
            QWidget* focus = window.find<QWidget>(control);
            focus->setFocus();
            // Makes sure the wait below sees the menu opened by this key, not one left over from
            // the round before.
            ASSERT_FALSE(menu->isVisible());
            QTest::keyClick(focus, key.key, key.modifiers);
            EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000))
                << control << " key " << key.key;
            menu->hide();
            // Closing the menu must give the focus back to the same control. Waiting for it also
            // keeps the next key from being sent too early.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::focusWidget() == focus; }, 5000));
        }
    }
    // The loop ends on TrackBar2, while the cycle is checked from Button1.
    window.button("Button1")->setFocus();
    expectTabCycle();
}

TEST(WindowKeyboard, TheToolWindowTakesTheFocusAndEscapeClosesIt) {
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form()));
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
    EXPECT_EQ(QApplication::focusWidget(), part<QComboBox>(tool, "Mode"));
    // Leaving the first control shows that Escape works from another one, and that the focus found
    // after reopening was set anew rather than kept.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // on to the amplitude
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tool->isVisible(); }, 5000));
    // Opened again, it has the focus again, on its first control.
    openWavefrontWindow(window.form());
    // The same pointer is used after reopening: closing hides the tool window, and opening it
    // again shows that same object.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
    EXPECT_EQ(QApplication::focusWidget(), part<QComboBox>(tool, "Mode"));
}

TEST(WindowAccessibility, ThePicturesAreImages) {
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    for (app::Picture* picture : {window.picture(), part<app::Picture>(tool, "Chart")}) {
        EXPECT_EQ(accessible(picture)->role(), QAccessible::Graphic)
            << picture->objectName().toStdString();
    }
    EXPECT_EQ(accessible(window.picture())->text(QAccessible::Name), "Image du capteur");
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    // Only the start is compared, because the numbers that follow depend on the frame's seed.
    EXPECT_TRUE(accessible(window.picture())
                    ->text(QAccessible::Description)
                    .startsWith("3 microlentilles, front d'onde aléatoire"));
}

// The sliders and the mode list are named by the labels beside them, as they change.
TEST(WindowAccessibility, ControlsAreNamedByTheirLabels) {
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    // The label's text is read at the time of the call, so the name must have followed the slider
    // moves made below.
    const auto expectNamed = [](QWidget* control, QLabel* label) {
        EXPECT_EQ(accessible(control)->text(QAccessible::Name), label->text())
            << control->objectName().toStdString();
    };
    window.slider("TrackBar1")->setValue(12);
    window.slider("TrackBar2")->setValue(0);
    expectNamed(window.slider("TrackBar1"), window.label("Label1"));
    expectNamed(window.slider("TrackBar2"), window.label("Label2"));
    // A literal text as well, so that a name and a label both left at an old value could not pass.
    EXPECT_EQ(accessible(window.slider("TrackBar1"))->text(QAccessible::Name), "Matrice 12 x 12");
    auto* mode = part<QComboBox>(tool, "Mode");
    expectNamed(mode, part<QLabel>(tool, "ModeLabel"));
    mode->setCurrentIndex(3);
    QAccessibleInterface* list = accessible(mode);
    // Choosing an item changes the value read out, while the name stays that of the label.
    EXPECT_EQ(list->text(QAccessible::Name), "Mode :");
    EXPECT_EQ(list->text(QAccessible::Value), "Défocalisation");
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(list->childCount(), 1) << "its items";
}

TEST(WindowAccessibility, TheAnimationButtonTellsWhetherItRuns) {
    Window window;
    QPushButton* button2 = window.button("Button2");
    // Kept to show that only the description tells the state; the button's text must be the same
    // while the animation runs.
    const QString look = button2->text();
    EXPECT_EQ(accessible(button2)->text(QAccessible::Description), "L'animation est arrêtée.");
    QTest::mouseClick(button2, Qt::LeftButton);
    EXPECT_TRUE(window.timer()->enabled());
    EXPECT_EQ(accessible(button2)->text(QAccessible::Description), "L'animation tourne.");
    EXPECT_FALSE(button2->isCheckable()) << "its look is unchanged";
    EXPECT_EQ(button2->text(), look);
    QTest::mouseClick(button2, Qt::LeftButton);
    EXPECT_EQ(accessible(button2)->text(QAccessible::Description), "L'animation est arrêtée.");
}

// Each raster pixel becomes a zoom x zoom block; the frame and its settings do not
// change, the controls move down under the picture, and x1 gives the form back.
TEST(WindowZoom, WholePixelsFromTheMenuAndBack) {
    Window window;
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    app::Picture* picture = window.picture();
    // A copy, since the frames drawn in the loop change the picture's raster.
    const raster::Raster before = *picture->raster();
    const QList<QAction*> zooms = window.find<QMenu>("ZoomMenu")->actions();
    ASSERT_EQ(zooms.size(), 3);
    // x1 comes last, so the checks after the loop see the form restored after having been
    // enlarged. The action for a zoom sits at index zoom - 1.
    for (int zoom : {2, 3, 1}) {
        zooms.at(zoom - 1)->trigger();
        EXPECT_TRUE(zooms.at(zoom - 1)->isChecked());
        EXPECT_EQ(picture->size(), QSize(480, 480) * zoom);
        if (zoom > 1) {  // as far as the screen allows
            // 494 x 592 is the form's size at x1. A small screen may limit the enlarged form, so
            // only growth is required, not an exact size.
            EXPECT_GT(window.form().width(), 494);
            EXPECT_GT(window.form().height(), 592);
        }
        // The controls move down by what the picture gains in height, 480 for each step: the
        // button's top is 496 at x1, 976 at x2 and 1456 at x3.
        EXPECT_EQ(window.button("Button1")->geometry(), QRect(8, 496 + 480 * (zoom - 1), 249, 25));
        EXPECT_EQ(window.slider("TrackBar2")->geometry(),
                  QRect(168, 544 + 480 * (zoom - 1), 150, 33));
        const QImage shown = picture->grab().toImage();
        const QImage pixels = picture->image();
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Integer division maps each block to its raster pixel: at x3, columns 0 to 2 read
                // pixel 0 and columns 3 to 5 read pixel 1. Mismatches are counted, as one
                // expectation per pixel would mean over two million at x3.
                wrong += shown.pixel(x, y) != pixels.pixel(x / zoom, y / zoom);
            }
        }
        EXPECT_EQ(wrong, 0) << "x" << zoom;
        // A frame drawn while zoomed must still have the default settings and match the core's
        // raster, so the zoom stays out of the request.
        QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
        EXPECT_EQ(window.form().frameRequest().settings, sensor::Settings{});
        EXPECT_TRUE(sameRaster(*picture->raster(), frameOf(window.form().frameRequest())));
    }
    EXPECT_EQ(window.form().size(), QSize(494, 592));
    EXPECT_EQ(picture->raster()->width(), before.width());
}

}  // namespace
}  // namespace app_test
