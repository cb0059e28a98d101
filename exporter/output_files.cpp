/*
 * Writes a run's image and its optional text files so that targets change only once all the
 * contents are ready. OutputFiles::write() encodes the raster and hands the texts to SideFiles,
 * everything going to temporary files; commit() then renames the image first and the side files
 * after it. Errors travel as strings, empty meaning success, and a failure in either step drops
 * what is still pending.
 */
#include "exporter/output_files.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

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
    // Png leaves the switch to end here, so a value outside the enum also gets a name.
    return "png";
}

// The lowest byte of a colour is red, as RGB888 stores red first: 0x332211 becomes the bytes 11,
// 22, 33.
QImage imageOf(const raster::Raster& raster) {
    QImage image(raster.width(), raster.height(), QImage::Format_RGB888);
    for (int y = 0; y < raster.height(); ++y) {
        // Asked for on each row because QImage pads rows to four bytes: 7 pixels take 21 bytes but
        // the next row starts at 24.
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

std::string failure(const QSaveFile& file) {
    return "cannot write " + file.fileName().toStdString() + ": " +
           file.errorString().toStdString();
}

}  // namespace

std::string SideFiles::write(const std::string& path, const std::string& text, std::string what) {
    auto file = std::make_unique<QSaveFile>(QString::fromStdString(path));
    if (!file->open(QIODevice::WriteOnly)) {
        return failure(*file);
    }
    const auto size = static_cast<qint64>(text.size());
    if (file->write(text.data(), size) != size) {
        return failure(*file);
    }
    // Only a fully written file joins the list; one that failed above is destroyed on return,
    // taking its temporary file with it.
    files_.push_back({std::move(file), std::move(what)});
    return {};
}

std::string SideFiles::commit() {
    std::string landed = "the image";
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!files_[i].file->commit()) {
            // Read before cancel(), which destroys the file that holds the error text.
            const std::string error = failure(*files_[i].file);
            cancel();
            return error + " (" + landed + (i == 0 ? " was" : " were") + " written)";
        }
        // With a table and a series, i = 0 gives 0 + 2 < 2, false, so `landed` becomes "the image
        // and the table", ready for a failure of the series.
        landed += (i + 2 < files_.size() ? ", " : " and ") + files_[i].what;
    }
    files_.clear();
    return {};
}

void SideFiles::cancel() {
    // A QSaveFile that is not committed removes its temporary file when destroyed.
    files_.clear();
}

OutputFiles::OutputFiles(const Options& options)
    : options_(options), image_(QString::fromStdString(options.output)) {}

// Hands the error back so that callers clean up and return in one statement.
std::string OutputFiles::cancel(std::string error) {
    image_.cancelWriting();
    sides_.cancel();
    return error;
}

std::string OutputFiles::write(const raster::Raster& raster, const std::string& tableText,
                               const std::string& seriesText) {
    if (!image_.open(QIODevice::WriteOnly)) {
        return cancel(failure(image_));
    }
    QImageWriter writer(&image_, formatName(options_.format));
    if (!writer.write(imageOf(raster))) {
        return cancel("cannot write " + options_.output + ": " +
                      writer.errorString().toStdString());
    }
    if (!options_.table.empty()) {
        if (std::string error = sides_.write(options_.table, tableText, "the table");
            !error.empty()) {
            return cancel(error);
        }
    }
    if (!options_.series.empty()) {
        if (std::string error = sides_.write(options_.series, seriesText, "the series");
            !error.empty()) {
            return cancel(error);
        }
    }
    return {};
}

std::string OutputFiles::commit() {
    if (!image_.commit()) {
        // The side files are still uncommitted here, so dropping them leaves their targets
        // untouched.
        return cancel(failure(image_));
    }
    return sides_.commit();
}

std::string writeOutputs(const raster::Raster& raster, const Options& options,
                         const std::string& tableText, const std::string& seriesText) {
    OutputFiles files(options);
    std::string error = files.write(raster, tableText, seriesText);
    return error.empty() ? files.commit() : error;
}

}  // namespace exporter
