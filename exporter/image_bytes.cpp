/*
 * Encodes an image into the caller's byte array through an in-memory buffer.
 */
#include "exporter/image_bytes.h"

#include <QBuffer>
#include <QImageWriter>

namespace exporter {

QString encodeImage(const QImage& image, const char* format, QByteArray& bytes) {
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        // Drops whatever was encoded before the failure, so that the caller never sees partial
        // bytes.
        bytes.clear();
        return writer.errorString();
    }
    return {};
}

}  // namespace exporter
