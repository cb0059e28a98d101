#include "app/image_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>

namespace app {

namespace {

const QString kPngFilter = QStringLiteral("Image PNG (*.png)");
const QString kBmpFilter = QStringLiteral("Image BMP (*.bmp)");

QString quoted(const QString& path) {
    return QStringLiteral("« ") + path + QStringLiteral(" »");
}

// "png" or "bmp" for a name saveImage writes, else empty.
QString imageSuffix(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("bmp") ? suffix : QString();
}

}  // namespace

QString saveImage(const QImage& image, const QString& path) {
    const QString suffix = imageSuffix(path);
    if (suffix.isEmpty()) {
        return QStringLiteral("Choisissez un nom de fichier finissant par .png ou .bmp : ") +
               quoted(path) + QStringLiteral(" n'en est pas un.");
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
    return QStringLiteral("Impossible d'enregistrer l'image dans ") + quoted(path) +
           QStringLiteral(" : ") + reason;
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
    QString filter = kPngFilter;
    // The dialog's own question would be about the name as typed, before its
    // ending is added: `a` would replace an existing a.png without a word.
    const QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Enregistrer l'image"), QStringLiteral("ombrix.png"),
        kPngFilter + QStringLiteral(";;") + kBmpFilter, &filter, QFileDialog::DontConfirmOverwrite);
    return {path, filter == kBmpFilter ? ImageFormat::Bmp : ImageFormat::Png};
}

bool askToReplace(QWidget* parent, const QString& path) {
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Ombrix"),
        quoted(QFileInfo(path).fileName()) + QStringLiteral(" existe déjà. Le remplacer ?"),
        QMessageBox::Yes | QMessageBox::No, parent);
    // No translation of the toolkit's own texts is loaded: the buttons are named here.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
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
