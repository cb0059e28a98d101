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
    return "png";
}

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

std::string failure(const QSaveFile& file) {
    return "cannot write " + file.fileName().toStdString() + ": " +
           file.errorString().toStdString();
}

}  // namespace

OutputFiles::OutputFiles(const Options& options)
    : options_(options),
      image_(QString::fromStdString(options.output)),
      table_(QString::fromStdString(options.table)) {}

std::string OutputFiles::cancel(std::string error) {
    image_.cancelWriting();
    table_.cancelWriting();
    return error;
}

std::string OutputFiles::write(const raster::Raster& raster, const std::string& tableText) {
    if (!image_.open(QIODevice::WriteOnly)) {
        return cancel(failure(image_));
    }
    QImageWriter writer(&image_, formatName(options_.format));
    if (!writer.write(imageOf(raster))) {
        return cancel("cannot write " + options_.output + ": " +
                      writer.errorString().toStdString());
    }
    if (options_.table.empty()) {
        return {};
    }
    if (!table_.open(QIODevice::WriteOnly)) {
        return cancel(failure(table_));
    }
    const auto size = static_cast<qint64>(tableText.size());
    if (table_.write(tableText.data(), size) != size) {
        return cancel(failure(table_));
    }
    return {};
}

std::string OutputFiles::commit() {
    if (!image_.commit()) {
        return cancel(failure(image_));
    }
    if (!options_.table.empty() && !table_.commit()) {
        return failure(table_) + " (the image was written)";
    }
    return {};
}

std::string writeOutputs(const raster::Raster& raster, const Options& options,
                         const std::string& tableText) {
    OutputFiles files(options);
    std::string error = files.write(raster, tableText);
    return error.empty() ? files.commit() : error;
}

}  // namespace exporter
