#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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
#include "raster/raster.h"
#include "sensor/displacements.h"

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace app_test {

// The displacements 19, -20, 0 for every frame, so that a frame's pixels are known.
// Counts frames, records what each frame asked for, and can fail one frame.
class ScriptedDisplacements final : public sensor::Displacements {
public:
    // failingFrame: the 1-based frame whose start throws std::runtime_error
    // ("injected fault"); 0 for none.
    explicit ScriptedDisplacements(int failingFrame = 0) : failingFrame_(failingFrame) {}

    void beginFrame() override;
    std::int32_t next(std::int32_t noise) override;

    int frames() const { return frames_; }
    int picksInLastFrame() const { return picks_; }
    std::int32_t lastNoise() const { return lastNoise_; }

private:
    int failingFrame_;
    int frames_ = 0;
    int picks_ = 0;
    std::int32_t lastNoise_ = -1;
};

// A shown main window, drawing with ScriptedDisplacements.
class Window {
public:
    explicit Window(int failingFrame = 0);

    app::TForm1& form() { return *form_; }
    int frames() const { return displacements_->frames(); }
    const ScriptedDisplacements& displacements() const { return *displacements_; }

    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QSlider* slider(const char* name) const { return find<QSlider>(name); }
    QLabel* label(const char* name) const { return find<QLabel>(name); }
    app::Picture* picture() const { return find<app::Picture>("Image1"); }
    app::Timer* timer() const { return find<app::Timer>("Timer1"); }

    template <class T>
    T* find(const char* name) const;

private:
    ScriptedDisplacements* displacements_;  // owned by the form
    std::unique_ptr<app::TForm1> form_;
};

// Closes every error message box that appears while it lives, keeping its text.
class MessageBoxCloser {
public:
    MessageBoxCloser();

    QStringList texts;
    std::vector<QMessageBox::Icon> icons;

private:
    QTimer poll_;
};

// The window's raster is, pixel for pixel, the frame the sensor code draws directly
// with the sliders' settings and the scripted displacements, over a white raster
// as the picture makes it.
void expectSensorFrame(const Window& window);

// The widget shows the raster one to one: every pixel of the rendered widget has
// the raster's colour.
void expectShowsRaster(app::Picture& picture);

template <class T>
T* Window::find(const char* name) const {
    T* child = form_->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        throw std::logic_error(std::string("no component named ") + name);
    }
    return child;
}

}  // namespace app_test
