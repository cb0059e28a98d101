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

std::string writeOutputs(const raster::Raster& raster, const Options& options,
                         const std::string& tableText) {
    QSaveFile image(QString::fromStdString(options.output));
    QSaveFile table(QString::fromStdString(options.table));
    const bool withTable = !options.table.empty();
    if (!image.open(QIODevice::WriteOnly)) {
        return failure(image);
    }
    QImageWriter writer(&image, formatName(options.format));
    if (!writer.write(imageOf(raster))) {
        image.cancelWriting();
        return "cannot write " + options.output + ": " + writer.errorString().toStdString();
    }
    if (withTable) {
        if (!table.open(QIODevice::WriteOnly)) {
            image.cancelWriting();
            return failure(table);
        }
        const auto size = static_cast<qint64>(tableText.size());
        if (table.write(tableText.data(), size) != size) {
            image.cancelWriting();
            table.cancelWriting();
            return failure(table);
        }
    }
    if (!image.commit()) {
        table.cancelWriting();
        return failure(image);
    }
    if (withTable && !table.commit()) {
        return failure(table) + " (the image was written)";
    }
    return {};
}

}  // namespace exporter
