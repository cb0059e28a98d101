#include "app/image_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstring>

#include "exporter/atomic_file.h"
#include "exporter/image_bytes.h"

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

// Why a file could not be written, in the window's language: the reasons a user meets,
// each one row; any other is the system's own text.
struct Reason {
    int code;  // an errno value, or exporter::kNotRegularFile
    const char* text;
};
constexpr Reason kReasons[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("ImageFile", "plus de place sur le disque")},
    {EDQUOT, QT_TRANSLATE_NOOP("ImageFile", "quota de disque dépassé")},
    {EFBIG, QT_TRANSLATE_NOOP("ImageFile", "fichier trop grand")},
    {EACCES, QT_TRANSLATE_NOOP("ImageFile", "permission refusée")},
    {EPERM, QT_TRANSLATE_NOOP("ImageFile", "permission refusée")},
    {EROFS, QT_TRANSLATE_NOOP("ImageFile", "système de fichiers en lecture seule")},
    {EISDIR, QT_TRANSLATE_NOOP("ImageFile", "c'est un dossier")},
    {ENOENT, QT_TRANSLATE_NOOP("ImageFile", "le dossier n'existe pas")},
    {ENOTDIR, QT_TRANSLATE_NOOP("ImageFile", "une partie du chemin n'est pas un dossier")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("ImageFile", "nom trop long")},
    {ELOOP, QT_TRANSLATE_NOOP("ImageFile", "trop de liens symboliques")},
    {EIO, QT_TRANSLATE_NOOP("ImageFile", "erreur d'entrée-sortie")},
    {exporter::kNotRegularFile,
     QT_TRANSLATE_NOOP("ImageFile", "ce n'est pas un fichier ordinaire")},
};

QString reasonText(int code) {
    for (const Reason& reason : kReasons) {
        if (reason.code == code) {
            return QCoreApplication::translate("ImageFile", reason.text);
        }
    }
    return QString::fromLocal8Bit(std::strerror(code));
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
        return ImageFile::badSuffix(path);
    }
    QByteArray bytes;
    if (const QString reason = exporter::encodeImage(image, suffix.toLatin1().constData(), bytes);
        !reason.isEmpty()) {
        return ImageFile::failed(path, reason);
    }
    exporter::AtomicFile file(QFile::encodeName(path).toStdString());
    if (file.write(bytes.constData(), static_cast<std::size_t>(bytes.size())) && file.commit()) {
        return {};
    }
    return ImageFile::failed(path, reasonText(file.reason()));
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
