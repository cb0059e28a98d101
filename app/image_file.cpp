#include "app/image_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace app {

namespace {

const QString kPngFilter = QStringLiteral("Image PNG (*.png)");
const QString kBmpFilter = QStringLiteral("Image BMP (*.bmp)");

QString quoted(const QString& path) {
    return QStringLiteral("« ") + path + QStringLiteral(" »");
}

}  // namespace

QString saveImage(const QImage& image, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp")) {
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

QString askImagePath(QWidget* parent) {
    QString filter = kPngFilter;
    QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Enregistrer l'image"), QStringLiteral("ombrix.png"),
        kPngFilter + QStringLiteral(";;") + kBmpFilter, &filter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += filter == kBmpFilter ? QStringLiteral(".bmp") : QStringLiteral(".png");
    }
    return path;
}

}  // namespace app
