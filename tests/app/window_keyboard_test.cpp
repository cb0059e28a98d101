// The window from the keyboard and to assistive technology, and its zoom.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "app/language.h"
#include "app/tilt_chart.h"
#include "raster/raster_canvas.h"
#include "sensor/run.h"
#include "sensor/strip_chart.h"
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

// Escape with the mode list open closes the list alone, not the tool window. The
// key comes through the window system, as a keyboard's does.
TEST(WindowKeyboard, EscapeWithTheModeListOpenClosesTheListAlone) {
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
    auto* mode = part<QComboBox>(tool, "Mode");
    mode->showPopup();
    QWidget* list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (list = QApplication::activePopupWidget()) != nullptr; }, 5000));
    QTest::keyClick(list->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tool->isVisible()) << "closed with its list";
}

// Closed with Escape or as a window manager's close box does, the tool window gives
// the focus back to the main window, to the control that had it.
TEST(WindowKeyboard, TheFocusGoesBackToTheMainWindowWhenTheToolWindowCloses) {
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.form()));
    const std::function<void(app::WavefrontWindow*)> closings[] = {
        [](app::WavefrontWindow* tool) { QTest::keyClick(tool->windowHandle(), Qt::Key_Escape); },
        [](app::WavefrontWindow* tool) { tool->close(); },
    };
    for (const auto& close : closings) {
        QSlider* before = window.slider("TrackBar2");
        before->setFocus();
        app::WavefrontWindow* tool = openWavefrontWindow(window.form());
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
        close(tool);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tool->isVisible(); }, 5000));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == &window.form(); }, 5000));
        EXPECT_EQ(QApplication::focusWidget(), before);
    }
}

// To assistive technology (AT-SPI) both windows are windows, the tool window a
// dialog, named by their titles: not the "filler" of a bare widget.
TEST(WindowAccessibility, BothWindowsAreWindows) {
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    EXPECT_EQ(accessible(&window.form())->role(), QAccessible::Window);
    EXPECT_EQ(accessible(&window.form())->text(QAccessible::Name), "Ombrix");
    EXPECT_EQ(accessible(tool)->role(), QAccessible::Dialog);
    EXPECT_EQ(accessible(tool)->text(QAccessible::Name), "Front d'onde");
}

// Every slider of the tool window is named by its label, value included, as the
// form's are; the gain and the photons, whose positions are steps, report their
// values in the units shown, as numbers and as text in the window's language, and a
// value set through the interface moves them to the nearest step.
TEST(WindowAccessibility, ToolSlidersReadAsShown) {
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    const QList<QSlider*> sliders = tool->findChildren<QSlider*>();
    ASSERT_GE(sliders.size(), 10);
    for (QSlider* slider : sliders) {
        QLabel* named = nullptr;
        for (QLabel* label : tool->findChildren<QLabel*>()) {
            named = label->buddy() == slider ? label : named;
        }
        ASSERT_NE(named, nullptr) << slider->objectName().toStdString();
        EXPECT_EQ(accessible(slider)->text(QAccessible::Name), named->text())
            << slider->objectName().toStdString();
    }

    const struct Case {
        const char* slider;
        double value, minimum, maximum, step;
        QString french, english;
        double set;  // through the interface
        double reached;
        const char* label;
    } cases[] = {
        {"Gain", 0.5, 0.0, 2.5, 0.05, "0,50", "0.50", 1.23, 1.25, "GainLabel"},
        {"Photons", 10000, 10, 1000000, 10, "10\u202f000", "10,000", 480, 500, "PhotonsLabel"},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* slider = accessible(part<QSlider>(tool, c.slider));
        ASSERT_EQ(slider->role(), QAccessible::Slider) << c.slider;
        QAccessibleValueInterface* value = slider->valueInterface();
        ASSERT_NE(value, nullptr) << c.slider;
        EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), c.value) << c.slider;
        EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), c.minimum) << c.slider;
        EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), c.maximum) << c.slider;
        EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), c.step) << c.slider;
        EXPECT_EQ(slider->text(QAccessible::Value), c.french) << c.slider;
        app::setLanguage(app::Language::English);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        EXPECT_EQ(slider->text(QAccessible::Value), c.english) << c.slider;
        app::setLanguage(app::Language::French);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

        value->setCurrentValue(c.set);
        EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), c.reached) << c.slider;
        EXPECT_TRUE(part<QLabel>(tool, c.label)->text().endsWith(slider->text(QAccessible::Value)))
            << c.slider;
    }
    EXPECT_EQ(tool->loop().gain, 125);
    EXPECT_EQ(tool->detector().photons, 500);
}

// Every accessible object under `root`, depth first.
void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
    visit(root);
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i); child != nullptr) {
            walk(child, visit);
        }
    }
}

// The strip chart tells what it shows: how many frames, the last incoming and
// residual RMS and the axis's top; its tick numbers are read as its axes' texts, and
// no bare number is left anywhere in the tool window.
TEST(WindowAccessibility, TheStripChartDescribesItselfAndItsAxes) {
    Window window;
    window.slider("TrackBar2")->setValue(0);
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    auto* chart = part<app::Picture>(tool, "Chart");
    EXPECT_EQ(accessible(chart)->text(QAccessible::Description), "Aucune image pour l'instant.");

    // Tilt of 10 px on 3 lenslets, no noise, the loop closed: three frames.
    auto* mode = part<QComboBox>(tool, "Mode");
    mode->setCurrentIndex(mode->findData(static_cast<int>(sensor::WavefrontMode::Tilt)));
    part<QCheckBox>(tool, "Loop")->setChecked(true);
    for (int frame = 0; frame < 3; ++frame) {
        QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    }
    // A ramp of y / 12 rad over the 481 rows: an RMS of sqrt((481² - 1) / 12) / 12
    // = 11,57 rad, the residual's too at frame 0 with the mirror flat; the axis ends
    // at the next 1, 2 or 5 times a power of ten, 20. The last residual is the frame
    // on screen's.
    ASSERT_EQ(part<QLabel>(tool, "ResidualLabel")->text(), "Résidu RMS : 2,80 rad");
    EXPECT_EQ(accessible(chart)->text(QAccessible::Description),
              "Images : 3, la plus récente à droite. Front d'onde incident RMS : 11,57 rad à "
              "la première, 11,57 rad à la dernière. Résidu RMS : 11,57 rad à la première, "
              "2,80 rad à la dernière. Axe vertical de 0 à 20 rad.");

    // The tilt of that ramp from its middle to either end, 20 rad at frame 0; at frame 2
    // a ramp of RMS 2,80 rad, whose tilt is sqrt(3 x 480 / 482) = 1,7285 times that.
    auto* tilt = part<app::Picture>(tool, "TiltPlot");
    const QString tiltText = accessible(tilt)->text(QAccessible::Description);
    EXPECT_TRUE(
        tiltText.startsWith("Images : 3, la plus récente à droite. Bascule : 20,00 rad à "
                            "la première, 4,84 rad à la dernière. Axe vertical de -"))
        << tiltText.toStdString();
    sensor::Run run;
    run.open(window.form().frameRequest());
    raster::Raster field(200, app::TiltChart::kHeight);
    raster::RasterCanvas canvas(field);
    QStringList tiltTicks;
    for (const sensor::ChartAxis::Tick& tick :
         sensor::drawTiltChart(canvas, run.history(), 200, app::TiltChart::kHeight).ticks) {
        tiltTicks << QString::number(tick.value);
    }

    QStringList axes;
    QStringList loose;
    const QRegularExpression number(QStringLiteral("^[-−]?[0-9][0-9  ,.]*$"));
    walk(accessible(tool), [&](QAccessibleInterface* object) {
        const QString name = object->text(QAccessible::Name);
        if (name.startsWith("Axe") && !object->state().invisible) {
            axes << name;
        }
        if (number.match(name.trimmed()).hasMatch()) {
            loose << name;
        }
    });
    // The RMS and tilt charts' axes and the rejection plot's at g = 0,50, L = 1, whose
    // curve rises to 4/3 at 0,5 cycle per frame (its axis to 2); no calibration is shown.
    EXPECT_EQ(axes, QStringList({"Axe vertical, RMS (rad) : 0 ; 5 ; 10 ; 15 ; 20",
                                 "Axe horizontal, images : de -199 à 0",
                                 "Axe vertical, bascule (rad) : " + tiltTicks.join(" ; "),
                                 "Axe vertical, |E| : 0,0 ; 0,5 ; 1,0 ; 1,5 ; 2,0",
                                 "Axe horizontal, ν (cycle par image) : 0,0 ; 0,1 ; 0,2 ; 0,3 ; "
                                 "0,4 ; 0,5"}));
    EXPECT_TRUE(loose.isEmpty()) << loose.join(" | ").toStdString();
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
    Window window(testScreen({2560, 1600}));  // where every zoom fits
    QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    app::Picture* picture = window.picture();
    const raster::Raster before = *picture->raster();
    const QList<QAction*> zooms = window.find<QMenu>("ZoomMenu")->actions();
    ASSERT_EQ(zooms.size(), 3);
    for (int zoom : {2, 3, 1}) {
        zooms.at(zoom - 1)->trigger();
        EXPECT_TRUE(zooms.at(zoom - 1)->isChecked());
        EXPECT_EQ(picture->size(), QSize(480, 480) * zoom);
        if (zoom > 1) {  // as far as the screen allows
            EXPECT_GT(window.form().width(), 494);
            EXPECT_GT(window.form().height(), 592);
        }
        EXPECT_EQ(window.button("Button1")->geometry(), QRect(8, 496 + 480 * (zoom - 1), 249, 25));
        EXPECT_EQ(window.slider("TrackBar2")->geometry(),
                  QRect(168, 544 + 480 * (zoom - 1), 150, 33));
        const QImage shown = picture->grab().toImage();
        const QImage pixels = picture->image();
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                wrong += shown.pixel(x, y) != pixels.pixel(x / zoom, y / zoom);
            }
        }
        EXPECT_EQ(wrong, 0) << "x" << zoom;
        QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
        EXPECT_EQ(window.form().frameRequest().settings, sensor::Settings{});
        EXPECT_TRUE(sameRaster(*picture->raster(), frameOf(window.form().frameRequest())));
    }
    EXPECT_EQ(window.form().size(), QSize(494, 592));
    EXPECT_EQ(picture->raster()->width(), before.width());
}

}  // namespace
}  // namespace app_test
