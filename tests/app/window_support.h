#pragma once

#include <QByteArray>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/picture.h"
#include "app/timer.h"
#include "app/wavefront_window.h"
#include "raster/raster.h"
#include "sensor/frame_numbers.h"

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

namespace app_test {

// The seeds of a test window's new frames: 1000 + the frame's count, so that a
// frame's pixels are known. Counts the frames and can fail one.
class ScriptedSeeds {
public:
    // failingFrame: the 1-based frame whose seed throws std::runtime_error
    // ("injected fault"); 0 for none.
    explicit ScriptedSeeds(int failingFrame = 0) : failingFrame_(failingFrame) {}

    std::uint32_t next();
    int frames() const { return frames_; }
    std::uint32_t last() const { return 1000u + static_cast<std::uint32_t>(frames_); }

private:
    int failingFrame_;
    int frames_ = 0;
};

// The offscreen platform's screens, as its configuration file gives them: the
// primary 800 x 800 one and, beside it, one of each size that tests put windows on.
QByteArray testScreensConfiguration();

// The test screen of `size`: 1366 x 768, 1920 x 1080, 1920 x 1040 (a 1080-line
// screen less a 40-pixel panel) or 2560 x 1600; throws when there is none.
QScreen* testScreen(QSize size);

// A shown main window, its seeds from ScriptedSeeds; on `screen` at its starting
// place from that screen's top-left corner, else on the primary screen.
class Window {
public:
    explicit Window(int failingFrame = 0, QScreen* screen = nullptr);
    explicit Window(QScreen* screen) : Window(0, screen) {}

    app::TForm1& form() { return *form_; }
    int frames() const { return seeds_->frames(); }
    const ScriptedSeeds& seeds() const { return *seeds_; }

    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QSlider* slider(const char* name) const { return find<QSlider>(name); }
    QLabel* label(const char* name) const { return find<QLabel>(name); }
    app::Picture* picture() const { return find<app::Picture>("Image1"); }
    app::Timer* timer() const { return find<app::Timer>("Timer1"); }

    template <class T>
    T* find(const char* name) const;

private:
    std::shared_ptr<ScriptedSeeds> seeds_;  // shared with the form's seed source
    std::unique_ptr<app::TForm1> form_;
};

// Closes every message box that appears while it lives, keeping its text: with
// `answer`'s button when the box has one, else accepting it.
class MessageBoxCloser {
public:
    explicit MessageBoxCloser(QMessageBox::StandardButton answer = QMessageBox::NoButton);

    QStringList texts;
    std::vector<QMessageBox::Icon> icons;
    std::vector<QStringList> buttons;  // each box's button texts

private:
    QTimer poll_;
};

// The window's raster is, pixel for pixel, the frame the sensor draws for a request
// made here from the sliders' settings and the last scripted seed (random mode,
// frame 0), over a white raster as the picture makes it.
void expectSensorFrame(const Window& window);

// The widget shows the raster one to one: every pixel of the rendered widget has
// the raster's colour.
void expectShowsRaster(app::Picture& picture);

// Opens the "Front d'onde" tool window from the picture's menu, as its first item does.
app::WavefrontWindow* openWavefrontWindow(app::TForm1& form);

// A named part of a window; throws when there is none.
template <class T>
T* part(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        throw std::logic_error(std::string("no component named ") + name);
    }
    return child;
}

// The frame that a request gives when made on its own, by a fresh maker.
raster::Raster frameOf(const sensor::FrameRequest& request);

bool sameRaster(const raster::Raster& a, const raster::Raster& b);

template <class T>
T* Window::find(const char* name) const {
    T* child = form_->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        throw std::logic_error(std::string("no component named ") + name);
    }
    return child;
}

}  // namespace app_test
