#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace app {

// Writes `image` to `path` as PNG or BMP, chosen by the name's ending (either case),
// first to a temporary file beside it that is renamed into place once on the disk: a
// failure (a full disk included) leaves an existing file untouched and no file behind.
// A replaced file keeps its permissions, a symbolic link the file it names. Returns an
// empty string on success, else a sentence in the window's language saying what
// failed and why, for a message box.
QString saveImage(const QImage& image, const QString& path);

// The formats of the save dialog's two filters.
enum class ImageFormat { Png, Bmp };

// What the save dialog gave: the path as typed, empty when cancelled, and the
// format of the filter chosen (PNG when made from a bare path).
struct TypedImagePath {
    TypedImagePath(QString typed = {}, ImageFormat chosen = ImageFormat::Png)
        : path(std::move(typed)), filter(chosen) {}
    QString path;
    ImageFormat filter;
};

// The path a typed one names: a name without an ending gets the chosen filter's
// (`a` -> `a.png`), a trailing dot counting as no ending (`e.` -> `e.png`); any
// other ending is kept as typed, for saveImage to accept or refuse. Empty stays empty.
QString completeImagePath(const QString& typed, ImageFormat filter);

// Asks for the file to save the picture to, through the toolkit's file dialog. The
// dialog does not ask about replacing a file: the name may still lack its ending.
TypedImagePath askImagePath(QWidget* parent);

// Whether to replace the existing file at `path`: true to go on.
using ReplaceQuestion = std::function<bool(QWidget* parent, const QString& path)>;

// Asks in a message box, « a.png » existe déjà. Le remplacer ?, Non by default.
bool askToReplace(QWidget* parent, const QString& path);

// The completed path to write to, once `askReplace` agreed if it names an existing
// file that saveImage would replace. Empty when cancelled or declined.
QString confirmedImagePath(const TypedImagePath& typed, QWidget* parent,
                           const ReplaceQuestion& askReplace);

}  // namespace app
