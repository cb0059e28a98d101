/*
 * Draws the same numbers twice for each lenslet count, once through the raster canvas and once
 * through the QPainter peer, and saves both pictures as PNG files. The numbers are made once per
 * count and handed to both, so a difference between the two pictures comes from the drawing.
 */
#include "bench/picture_dump.h"

#include <QImage>
#include <QString>
#include <cstdint>

#include "bench/bench_frames.h"
#include "bench/qpainter_frame.h"
#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"

namespace bench {

namespace {

QString picturePath(const std::string& dir, const char* prefix, std::int64_t lenslets) {
    return QString::fromStdString(dir + "/" + prefix + "_" + std::to_string(lenslets) + ".png");
}

bool saveFrame(const sensor::FrameNumbers& numbers, const QString& path) {
    raster::Raster raster(sensor::kFieldSize, sensor::kFieldSize);
    raster::RasterCanvas canvas(raster);
    sensor::drawFrame(canvas, numbers);
    // The raster's words are R, G, B, X in memory: a view, not a copy.
    const QImage view(reinterpret_cast<const uchar*>(raster.words()), sensor::kFieldSize,
                      sensor::kFieldSize, sensor::kFieldSize * 4, QImage::Format_RGBX8888);
    // The save has to finish before raster goes out of scope, because view only borrows its words.
    return view.save(path);
}

bool saveQPainterFrame(const sensor::FrameNumbers& numbers, const QString& path) {
    QPainterFrame peer;
    peer.draw(numbers);
    return peer.image().save(path);
}

}  // namespace

bool dumpPictures(const std::string& dir) {
    for (const std::int64_t n : kLensletCounts) {
        const sensor::FrameNumbers numbers =
            sensor::FrameMaker().make(frameRequest(n, sensor::WavefrontMode::Random));
        // The || stops at the first failure: a failed frame picture leaves its QPainter twin
        // unwritten, while pictures saved earlier stay on disk.
        if (!saveFrame(numbers, picturePath(dir, "frame", n)) ||
            !saveQPainterFrame(numbers, picturePath(dir, "qpainter", n))) {
            return false;
        }
    }
    return true;
}

}  // namespace bench
