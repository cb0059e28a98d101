#pragma once

#include <QImage>
#include <QPainter>

#include "sensor/frame_numbers.h"

namespace bench {

// The peer a Qt developer would reach for: sensor/frame.cpp's random-mode scene,
// call for call, drawn with QPainter (no antialiasing) into a 480 x 480
// Format_RGB32 image. Invariant: the painter is active on the image for the
// object's whole life, as the canvas is made once, so only drawing is timed.
class QPainterFrame {
public:
    QPainterFrame();
    QPainterFrame(const QPainterFrame&) = delete;
    QPainterFrame& operator=(const QPainterFrame&) = delete;

    void draw(const sensor::FrameNumbers& numbers);
    const QImage& image() const { return image_; }

private:
    void drawLenslet(const sensor::FrameNumbers& numbers, const sensor::LensletNumbers& l);
    void drawSpot(const sensor::Settings& s, int centreY, const QColor& pen, const QColor& brush);

    QImage image_;
    QPainter painter_;  // after image_: begun on it, and ended before it goes
};

}  // namespace bench
