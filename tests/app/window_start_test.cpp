/*
 * Checks the main window as it stands before any frame is asked for: its title, size and position,
 * the starting values, the tab order and the place of each component. Each test opens its own
 * window, so none depends on what another did. The expected places and ranges are written out as
 * numbers, so a change to the form's layout has to be made here as well.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "window_support.h"

namespace app_test {
namespace {

TEST(WindowStart, ShowsTheStartingSettingsAndNoPicture) {
    Window window;
    EXPECT_EQ(window.form().windowTitle(), "Ombrix");
    EXPECT_EQ(window.form().size(), QSize(494, 592));
    EXPECT_EQ(window.form().pos(), QPoint(436, 122));

    EXPECT_EQ(window.label("Label1")->text(), "Matrice 3 x 3");
    EXPECT_EQ(window.label("Label2")->text(), "Bruit: 70");
    EXPECT_FALSE(window.timer()->enabled());
    EXPECT_FALSE(window.timer()->running());
    EXPECT_EQ(window.timer()->interval(), 250);

    // No raster and nothing drawn: the picture area shows the window background.
    EXPECT_EQ(window.picture()->raster(), nullptr);
    EXPECT_EQ(window.frames(), 0);
    // The grab renders the form into an image. Pixel (2, 2) lies in the margin left of and above
    // the picture, which starts at (8, 8), so it gives the background colour to compare with.
    const QImage shown = window.form().grab().toImage();
    const QRgb background = shown.pixel(2, 2);
    // Sensor frames are drawn on white, so a white background could not be told from an empty
    // frame.
    EXPECT_NE(background, qRgb(255, 255, 255));
    // Two opposite corners and the middle of the picture: 8 + 480 - 1 = 487 is its last column and
    // row.
    for (const QPoint p : {QPoint(8, 8), QPoint(248, 248), QPoint(487, 487)}) {
        EXPECT_EQ(shown.pixel(p), background) << p.x() << ", " << p.y();
    }
}

TEST(WindowStart, FocusStartsOnButton1AndTabCyclesTheControls) {
    Window window;
    // Key focus is given to a widget of the active window, so the focus checks have to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form()));
    EXPECT_EQ(QApplication::focusWidget(), window.button("Button1"));
    // The closing Button1 proves that the order wraps round.
    for (const char* next : {"Button2", "TrackBar1", "TrackBar2", "Button1"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
}

TEST(WindowStart, ComponentsSitWhereTheFormPutsThem) {
    Window window;
    struct Place {
        const char* name;
        QRect geometry;  // in the client area
    };
    // Button2 ends at 256 + 233 = 489 and the sliders at 544 + 33 = 577, which is the extent that
    // decides when scroll bars appear.
    for (const Place& place :
         {Place{"Image1", {8, 8, 480, 480}}, Place{"Button1", {8, 496, 249, 25}},
          Place{"Button2", {256, 496, 233, 25}}, Place{"TrackBar1", {16, 544, 150, 33}},
          Place{"TrackBar2", {168, 544, 150, 33}}}) {
        QWidget* widget = window.find<QWidget>(place.name);
        // Mapped to the form, because a widget's own position is relative to its parent, which
        // need not be the form.
        EXPECT_EQ(QRect(widget->mapTo(&window.form(), QPoint(0, 0)), widget->size()),
                  place.geometry)
            << place.name;
    }
    // Labels keep their left edge and grow to their text.
    for (const auto& [name, topLeft] :
         {std::pair{"Label1", QPoint(16, 528)}, std::pair{"Label2", QPoint(176, 528)}}) {
        QLabel* label = window.label(name);
        EXPECT_EQ(label->mapTo(&window.form(), QPoint(0, 0)), topLeft) << name;
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
    EXPECT_EQ(window.button("Button1")->text(), "Lancer Image");
    EXPECT_EQ(window.button("Button2")->text(), "Lancer Animation");

    struct Range {
        const char* name;
        int minimum, maximum, value, tickInterval;
    };
    for (const Range& r : {Range{"TrackBar1", 3, 64, 3, 5}, Range{"TrackBar2", 0, 150, 70, 10}}) {
        QSlider* slider = window.slider(r.name);
        EXPECT_EQ(slider->orientation(), Qt::Horizontal) << r.name;
        EXPECT_EQ(slider->minimum(), r.minimum) << r.name;
        EXPECT_EQ(slider->maximum(), r.maximum) << r.name;
        EXPECT_EQ(slider->value(), r.value) << r.name;
        EXPECT_EQ(slider->tickInterval(), r.tickInterval) << r.name;
        EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow) << r.name;
    }
}

}  // namespace
}  // namespace app_test
