/*
 * Builds the screens, main windows and pixel checks that the window tests run on. A window takes
 * its seeds from a counter, so a check can rebuild the last frame from the slider values and the
 * counter, then compare it with what is on screen. That only works while the sliders still hold
 * the values the frame was drawn with. Setup problems throw, while pixel mismatches are reported
 * as test failures.
 */
#include "window_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "raster/color.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/settings.h"

namespace app_test {

namespace {

// Each size also makes the screen's name, so two equal entries could not be told apart by
// testScreen().
constexpr QSize kTestScreens[] = {{1366, 768}, {1920, 1080}, {1920, 1040}, {2560, 1600}};

QString screenName(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The raster keeps red in the lowest byte and QRgb keeps it above green and blue: 0x0000FF becomes
// 0xFFFF0000, with qRgb() setting full alpha.
QRgb toRgb(raster::Color color) {
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

// The count rises before the test, so the first frame is 1 and gets seed 1001, and a failingFrame
// of 0 never matches. A failed frame still counts.
std::uint32_t ScriptedSeeds::next() {
    ++frames_;
    if (frames_ == failingFrame_) {
        throw std::runtime_error("injected fault");
    }
    return last();
}

QByteArray testScreensConfiguration() {
    const auto screen = [](const QString& name, int x, QSize size) {
        return QJsonObject{
            {"name", name}, {"x", x}, {"y", 0}, {"width", size.width()}, {"height", size.height()}};
    };
    QJsonArray screens{screen(QStringLiteral("primary"), 0, {800, 800})};
    // Screens stand edge to edge without overlapping: the left edges are 800, 2166, 4086 and 6006.
    int x = 800;
    for (const QSize size : kTestScreens) {
        screens.append(screen(screenName(size), x, size));
        x += size.width();
    }
    return QJsonDocument(QJsonObject{{"screens", screens}}).toJson();
}

QScreen* testScreen(QSize size) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == screenName(size)) {
            return screen;
        }
    }
    throw std::logic_error("no test screen of " + screenName(size).toStdString());
}

Window::Window(int failingFrame, QScreen* screen)
    : seeds_(std::make_shared<ScriptedSeeds>(failingFrame)) {
    // The callback holds its own share of the counter, so the counter lives as long as the form
    // can ask for a seed.
    form_ = std::make_unique<app::TForm1>([seeds = seeds_] { return seeds->next(); });
    if (screen != nullptr) {
        form_->setScreen(screen);
        // pos() is taken as an offset from the screen's corner: (40, 30) on the screen starting at
        // x = 2166 becomes (2206, 30).
        form_->move(screen->geometry().topLeft() + form_->pos());
    }
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) {
        throw std::runtime_error("the window was never exposed");
    }
}

MessageBoxCloser::MessageBoxCloser(QMessageBox::StandardButton answer) {
    // The timer also fires inside a modal box's own event loop, so a box gets answered while the
    // test is blocked in the call that opened it.
    QObject::connect(&poll_, &QTimer::timeout, [this, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible()) {
                // Everything is recorded before the click, since closing may let the box be
                // destroyed.
                texts.append(box->text());
                icons.push_back(box->icon());
                QStringList names;
                for (QAbstractButton* button : box->buttons()) {
                    names.append(button->text());
                }
                buttons.push_back(names);
                // The default answer, NoButton, matches no button and so ends in accept().
                if (QAbstractButton* button = box->button(answer); button != nullptr) {
                    button->click();
                } else {
                    box->accept();
                }
            }
        }
    });
    poll_.start(10);
}

void expectSensorFrame(const Window& window) {
    const raster::Raster* shown = window.picture()->raster();
    ASSERT_NE(shown, nullptr);
    const sensor::Settings settings{.lenslets = window.slider("TrackBar1")->value(),
                                    .noise = window.slider("TrackBar2")->value()};
    sensor::FrameRequest request;
    request.settings = settings;
    // last() reads the seed without advancing the counter, so checking a frame leaves the next one
    // unchanged.
    request.seed = window.seeds().last();
    raster::Raster expected(settings.width, settings.height, raster::clWhite);
    raster::RasterCanvas canvas(expected);
    sensor::drawFrame(canvas, sensor::FrameMaker().make(request));

    ASSERT_EQ(shown->width(), expected.width());
    ASSERT_EQ(shown->height(), expected.height());
    int wrong = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            // wrong++ runs only for a differing pixel, so the text is made for the first one while
            // the rest are just counted.
            if (shown->pixel(x, y) != expected.pixel(x, y) && wrong++ == 0) {
                char text[80];
                std::snprintf(text, sizeof text, "first at %d, %d: 0x%06X, expected 0x%06X", x, y,
                              static_cast<unsigned>(shown->pixel(x, y)),
                              static_cast<unsigned>(expected.pixel(x, y)));
                first = text;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels differ from the sensor's frame (N=" << settings.lenslets
                        << ", P=" << settings.noise << "); " << first;
}

void expectShowsRaster(app::Picture& picture) {
    const raster::Raster* raster = picture.raster();
    ASSERT_NE(raster, nullptr);
    const QImage shown = picture.grab().toImage();
    // The grabbed image is in device pixels, so this holds only at a device pixel ratio of 1.
    ASSERT_EQ(shown.size(), QSize(raster->width(), raster->height()));
    int wrong = 0;
    for (int y = 0; y < raster->height(); ++y) {
        for (int x = 0; x < raster->width(); ++x) {
            if (shown.pixel(x, y) != toRgb(raster->pixel(x, y))) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels shown differently from the raster";
}

app::WavefrontWindow* openWavefrontWindow(app::TForm1& form) {
    // The position in the menu matters here: the wavefront item must stay first. The returned
    // window is a child of the form, which owns it.
    form.findChild<QMenu*>("PictureMenu")->actions().at(0)->trigger();
    auto* tool = form.findChild<app::WavefrontWindow*>("WavefrontWindow");
    if (tool == nullptr || !QTest::qWaitForWindowExposed(tool)) {
        throw std::runtime_error("no wavefront window");
    }
    return tool;
}

raster::Raster frameOf(const sensor::FrameRequest& request) {
    raster::Raster raster(request.settings.width, request.settings.height);
    raster::RasterCanvas canvas(raster);
    sensor::drawFrame(canvas, sensor::FrameMaker().make(request));
    return raster;
}

bool sameRaster(const raster::Raster& a, const raster::Raster& b) {
    // Sizes are compared first, so 2 x 3 and 3 x 2 rasters differ despite both having 6 words, and
    // the word comparison stays within both.
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.words(), a.words() + a.width() * a.height(), b.words());
}

}  // namespace app_test
