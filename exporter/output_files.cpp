/*
 * Writes the image and the text files beside it so that a failed run leaves as little behind as it
 * can. OutputFiles::write encodes the image and fills a temporary file for each target; only when
 * all of them are complete does commit() rename them, the image first and then the side files.
 * Errors travel as strings, empty on success, and a failure on the way drops the temporary files
 * still held.
 */
#include "exporter/output_files.h"

#include <QByteArray>
#include <QImage>

#include "exporter/image_bytes.h"

namespace exporter {

namespace {

const char* formatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Bmp:
            return "bmp";
        case ImageFormat::Ppm:
            return "ppm";
        case ImageFormat::Gif:
            return "gif";  // animations go through GifFile; Qt cannot write GIF
        case ImageFormat::Png:
            break;
    }
    return "png";
}

// The lowest byte of a Color is red: 0x332211 is stored as 0x11, 0x22, 0x33. Each row is fetched
// with scanLine because QImage pads rows to 4 bytes: 5 pixels take 15 bytes, but the next row
// starts at 16.
QImage imageOf(const raster::Raster& raster) {
    QImage image(raster.width(), raster.height(), QImage::Format_RGB888);
    for (int y = 0; y < raster.height(); ++y) {
        uchar* out = image.scanLine(y);
        for (int x = 0; x < raster.width(); ++x) {
            const raster::Color color = raster.pixel(x, y);
            *out++ = static_cast<uchar>(color & 0xFF);
            *out++ = static_cast<uchar>((color >> 8) & 0xFF);
            *out++ = static_cast<uchar>((color >> 16) & 0xFF);
        }
    }
    return image;
}

}  // namespace

std::string SideFiles::write(const std::string& path, const std::string& text, std::string what) {
    auto file = std::make_unique<AtomicFile>(path);
    if (!file->write(text) || !file->finish()) {
        return file->error();
    }
    // Only a finished file joins the list; one that failed is destroyed on return, and its
    // temporary file goes with it.
    files_.push_back({std::move(file), std::move(what)});
    return {};
}

std::string SideFiles::commit() {
    std::string landed = "the image";
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!files_[i].file->commit()) {
            // The error is copied before cancel() destroys the file it comes from. With a table
            // and a series, a failure at the series ends in "(the image and the table were
            // written)".
            const std::string error = files_[i].file->error();
            cancel();
            return error + " (" + landed + (i == 0 ? " was" : " were") + " written)";
        }
        landed += (i + 2 < files_.size() ? ", " : " and ") + files_[i].what;
    }
    files_.clear();
    return {};
}

void SideFiles::cancel() {
    // An AtomicFile that is not committed removes its temporary file when destroyed.
    files_.clear();
}

// Only a reference is kept, so the options must outlive this object.
OutputFiles::OutputFiles(const Options& options) : options_(options) {}

// `error` is taken by value, so the text outlives the image file it may have come from.
std::string OutputFiles::cancel(std::string error) {
    image_.reset();
    sides_.cancel();
    return error;
}

std::string OutputFiles::write(const raster::Raster& raster, const std::string& tableText,
                               const std::string& seriesText, const std::string& calibrationText) {
    QByteArray bytes;
    // Encoding comes before the first file is opened, so a failure here has touched nothing on the
    // disk.
    if (const QString error = encodeImage(imageOf(raster), formatName(options_.format), bytes);
        !error.isEmpty()) {
        return cancel("cannot write " + options_.output + ": " + error.toStdString());
    }
    image_ = std::make_unique<AtomicFile>(options_.output);
    if (!image_->write(bytes.constData(), static_cast<std::size_t>(bytes.size())) ||
        !image_->finish()) {
        return cancel(image_->error());
    }
    const struct {
        const std::string& path;  // empty: not asked for
        const std::string& text;
        const char* what;
    } sides[] = {{options_.table, tableText, "the table"},
                 {options_.series, seriesText, "the series"},
                 {options_.calibration, calibrationText, "the calibration"}};
    for (const auto& side : sides) {
        if (side.path.empty()) {
            continue;
        }
        if (std::string error = sides_.write(side.path, side.text, side.what); !error.empty()) {
            return cancel(error);
        }
    }
    return {};
}

std::string OutputFiles::commit() {
    // image_ is null when write() was not called or has failed.
    if (!image_ || !image_->commit()) {
        return cancel(image_ ? image_->error() : "nothing was written");
    }
    return sides_.commit();
}

std::string writeOutputs(const raster::Raster& raster, const Options& options,
                         const std::string& tableText, const std::string& seriesText,
                         const std::string& calibrationText) {
    OutputFiles files(options);
    std::string error = files.write(raster, tableText, seriesText, calibrationText);
    return error.empty() ? files.commit() : error;
}

}  // namespace exporter
