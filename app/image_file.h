#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace app {

// Writes `image` to `path` as PNG or BMP, chosen by the name's ending (either case),
// first to a temporary file beside it that is renamed into place once written: a
// failure leaves an existing file untouched. Returns an empty string on success,
// else a French sentence saying what failed, for a message box.
QString saveImage(const QImage& image, const QString& path);

// Asks for the file to save the picture to, through the toolkit's file dialog; a
// name typed without an ending gets the chosen filter's. Empty when cancelled.
QString askImagePath(QWidget* parent);

}  // namespace app
