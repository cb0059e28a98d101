#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace exporter {

// `image` encoded in memory in `format` ("png", "bmp", "ppm"), for an AtomicFile to
// write: the encoder then never sees the disk, whose failures the file reports with
// the system's reason. Returns an empty string on success, else the encoder's reason.
QString encodeImage(const QImage& image, const char* format, QByteArray& bytes);

}  // namespace exporter
