#include "window_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <stdexcept>

#include "raster/color.h"

namespace app_test {

namespace {

const std::vector<std::int32_t> kDisplacements = {19, -20, 0};

QRgb toRgb(raster::Color color) {
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

void ScriptedDisplacements::beginFrame() {
    ++frames_;
    picks_ = 0;
    if (frames_ == failingFrame_) {
        throw std::runtime_error("injected fault");
    }
}

std::int32_t ScriptedDisplacements::next(std::int32_t noise) {
    lastNoise_ = noise;
    const std::size_t i = static_cast<std::size_t>(picks_++);
    return i < kDisplacements.size() ? kDisplacements[i] : 0;
}

Window::Window(int failingFrame) {
    auto displacements = std::make_unique<ScriptedDisplacements>(failingFrame);
    displacements_ = displacements.get();
    form_ = std::make_unique<app::TForm1>(std::move(displacements));
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) {
        throw std::runtime_error("the window was never exposed");
    }
}

MessageBoxCloser::MessageBoxCloser() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible()) {
                texts.append(box->text());
                icons.push_back(box->icon());
                box->accept();
            }
        }
    });
    poll_.start(10);
}

void expectScriptedFrame(const raster::Raster& raster) {
    using namespace raster;
    ASSERT_EQ(raster.width(), 480);
    ASSERT_EQ(raster.height(), 480);
    struct Sample {
        int x0, x1, y;  // x0 <= x <= x1 on row y
        Color color;
        const char* what;
    };
    const Sample samples[] = {
        {200, 200, 2, clBlack, "field above the top ray"},
        {10, 10, 80, clBlack, "field left of the wavefront"},
        {85, 85, 80, clBlack, "field between wavefront and plane"},
        {300, 300, 470, clBlack, "field below the last rays"},
        {200, 200, 320, clDarkGray, "grid row 2"},
        {20, 20, 160, clDarkGray, "grid row 1"},
        {101, 139, 80, clAqua, "lens 1"},
        {101, 139, 240, clAqua, "lens 2"},
        {101, 139, 400, clAqua, "lens 3"},
        {477, 479, 80, clGray, "reference spot 1"},
        {477, 479, 99, clGreen, "spot 1, 19 lower"},
        {477, 479, 240, clGray, "reference spot 2"},
        {477, 479, 220, clGreen, "spot 2, 20 higher"},
        {477, 479, 400, clGreen, "spot 3 over its reference"},
    };
    for (const Sample& s : samples) {
        for (int x = s.x0; x <= s.x1; ++x) {
            EXPECT_EQ(raster.pixel(x, s.y), s.color) << s.what << " at " << x << ", " << s.y;
        }
    }
    // The plane line, except where the edge rays start on it.
    for (int y = 0; y < 480; ++y) {
        const Color expected = (y == 0 || y == 160 || y == 320) ? clRed : clAqua;
        EXPECT_EQ(raster.pixel(100, y), expected) << "plane at y " << y;
    }
}

void expectShowsRaster(app::Picture& picture) {
    const raster::Raster* raster = picture.raster();
    ASSERT_NE(raster, nullptr);
    const QImage shown = picture.grab().toImage();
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

}  // namespace app_test
