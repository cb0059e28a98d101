// Many frames through the window's own path, with slider moves in between: memory
// stays flat and the labels always show the sliders' positions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <random>

#include "window_support.h"

namespace app_test {
namespace {

// The first two fields of statm are the total and resident sizes in pages, hence the
// multiplication by the page size. If the file cannot be read, the result is 0.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

TEST(WindowSoak, TwentyThousandFramesKeepMemoryFlatAndLabelsTrue) {
    // Declared before the form, whose seed function holds a reference to it, so it outlives the
    // form. Counting up gives each request a different seed.
    std::uint32_t seed = 77u;
    app::TForm1 form([&seed] { return seed++; });
    form.show();
    auto* button1 = form.findChild<QPushButton*>("Button1");
    auto* timer = form.findChild<app::Timer*>("Timer1");
    auto* lenslets = form.findChild<QSlider*>("TrackBar1");
    auto* noise = form.findChild<QSlider*>("TrackBar2");
    auto* lensletLabel = form.findChild<QLabel*>("Label1");
    auto* noiseLabel = form.findChild<QLabel*>("Label2");
    auto* picture = form.findChild<app::Picture*>("Image1");
    ASSERT_TRUE(button1 && timer && lenslets && noise && lensletLabel && noiseLabel && picture);

    // A fixed seed gives the same moves on each run, so the frame number in a failure message can
    // be reached again.
    std::mt19937 random(2026u);
    constexpr int kFrames = 20000;
    // The baseline is taken after 200 frames, so what is allocated once at the start does not
    // count as growth. The limit of 1 MiB over the other 19,800 frames is crossed by a steady leak
    // of 53 bytes a frame.
    constexpr int kWarmUp = 200;
    long residentAfterWarmUp = 0;
    const raster::Raster* firstRaster = nullptr;
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (random() % 4 == 0) {
            QSlider* slider = random() % 2 == 0 ? lenslets : noise;
            if (random() % 2 == 0) {
                // The + 1 makes the maximum reachable: for TrackBar1, 3 + (0 to 61) covers 3 to
                // 64.
                slider->setValue(
                    slider->minimum() +
                    static_cast<int>(random() % (slider->maximum() - slider->minimum() + 1)));
            } else {
                QTest::keyClick(slider, random() % 2 == 0 ? Qt::Key_Right : Qt::Key_PageDown);
            }
            const QString n = QString::number(lenslets->value());
            // Both labels are checked whichever slider moved, so a move that rewrites the wrong
            // one is caught too.
            ASSERT_EQ(lensletLabel->text(), "Matrice " + n + " x " + n) << "frame " << frame;
            ASSERT_EQ(noiseLabel->text(), "Bruit: " + QString::number(noise->value()))
                << "frame " << frame;
        }
        if (frame % 2 == 0) {
            button1->click();
        } else {
            // Emitting the signal directly takes the animation's path without waiting for its
            // interval.
            emit timer->timeout();
        }
        if (frame % 50 == 0) {
            QCoreApplication::processEvents();  // lets the picture repaint
        }
        // Read after the first frame, because the picture has no raster before it.
        if (frame == 1) {
            firstRaster = picture->raster();
        }
        if (frame == kWarmUp) {
            residentAfterWarmUp = residentBytes();
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(picture->raster(), firstRaster) << "the raster is made once and kept";
    const long growth = residentBytes() - residentAfterWarmUp;
    std::printf("resident memory after %d frames: %ld KiB, after %d: %ld KiB\n", kWarmUp,
                residentAfterWarmUp / 1024, kFrames, (residentAfterWarmUp + growth) / 1024);
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory back on purpose, so resident memory says
    // nothing there; its leak check covers that build instead.
    EXPECT_LT(growth, 1L << 20) << "resident memory grew by " << growth << " bytes";
#endif
}

}  // namespace
}  // namespace app_test
