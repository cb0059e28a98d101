#include "app/image_file.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>

namespace app {

namespace {

// Gives the messages and the dialogs' texts their translation context.
class ImageFile {
    Q_DECLARE_TR_FUNCTIONS(ImageFile)
public:
    static QString pngFilter() { return tr("Image PNG (*.png)"); }
    static QString bmpFilter() { return tr("Image BMP (*.bmp)"); }
    static QString quoted(const QString& path) { return tr("« %1 »").arg(path); }
    static QString badSuffix(const QString& path) {
        return tr("Choisissez un nom de fichier finissant par .png ou .bmp : %1 n'en est pas un.")
            .arg(quoted(path));
    }
    static QString failed(const QString& path, const QString& reason) {
        return tr("Impossible d'enregistrer l'image dans %1 : %2").arg(quoted(path), reason);
    }
    static QString title() { return tr("Enregistrer l'image"); }
    static QString replace(const QString& name) {
        return tr("%1 existe déjà. Le remplacer ?").arg(quoted(name));
    }
    static QString yes() { return tr("Oui"); }
    static QString no() { return tr("Non"); }
};

// "png" or "bmp" for a name saveImage writes, else empty.
QString imageSuffix(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("bmp") ? suffix : QString();
}

}  // namespace

QString saveImage(const QImage& image, const QString& path) {
    const QString suffix = imageSuffix(path);
    if (suffix.isEmpty()) {
        return ImageFile::badSuffix(path);
    }
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else if (QImageWriter writer(&file, suffix.toLatin1()); !writer.write(image)) {
        reason = writer.errorString();
        file.cancelWriting();
    } else if (!file.commit()) {
        reason = file.errorString();
    }
    if (reason.isEmpty()) {
        return {};
    }
    return ImageFile::failed(path, reason);
}

QString completeImagePath(const QString& typed, ImageFormat filter) {
    if (typed.isEmpty() || !QFileInfo(typed).suffix().isEmpty()) {
        return typed;
    }
    // The suffix after a trailing dot is empty too: `e.` is completed as `e`.
    QString path = typed;
    while (path.endsWith(QLatin1Char('.'))) {
        path.chop(1);
    }
    return path + (filter == ImageFormat::Bmp ? QStringLiteral(".bmp") : QStringLiteral(".png"));
}

TypedImagePath askImagePath(QWidget* parent) {
    const QString png = ImageFile::pngFilter();
    const QString bmp = ImageFile::bmpFilter();
    QString filter = png;
    // The dialog's own question would be about the name as typed, before its
    // ending is added: `a` would replace an existing a.png without a word.
    const QString path = QFileDialog::getSaveFileName(
        parent, ImageFile::title(), QStringLiteral("ombrix.png"), png + QStringLiteral(";;") + bmp,
        &filter, QFileDialog::DontConfirmOverwrite);
    return {path, filter == bmp ? ImageFormat::Bmp : ImageFormat::Png};
}

bool askToReplace(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ombrix"),
                    ImageFile::replace(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Named here, not by the toolkit's catalog, which may not be installed.
    box.button(QMessageBox::Yes)->setText(ImageFile::yes());
    box.button(QMessageBox::No)->setText(ImageFile::no());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString confirmedImagePath(const TypedImagePath& typed, QWidget* parent,
                           const ReplaceQuestion& askReplace) {
    const QString path = completeImagePath(typed.path, typed.filter);
    // A name saveImage refuses replaces nothing: its message says why, unasked.
    if (!imageSuffix(path).isEmpty() && QFileInfo::exists(path) && !askReplace(parent, path)) {
        return {};
    }
    return path;
}

}  // namespace app
