/*
 * Builds the application icon and registers the program's identity with Qt, using one desktop id
 * for resource paths, theme lookup and desktop entry.
 */
#include "packaging/identity.h"

#include <QGuiApplication>

namespace packaging {

QIcon applicationIcon() {
    QIcon builtIn;
    for (const int size : {48, 256}) {
        builtIn.addFile(
            QStringLiteral(":/icons/%1/%2.png").arg(size).arg(QLatin1String(kDesktopId)),
            QSize(size, size));
    }
    // The built-in renderings are only the fallback, used when the theme has no icon of that name.
    return QIcon::fromTheme(QLatin1String(kDesktopId), builtIn);
}

void applyApplicationIdentity() {
    QGuiApplication::setApplicationName(QStringLiteral("Ombrix"));
    QGuiApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("ombrix.github.io"));
    // The macro must expand to a string literal.
    QGuiApplication::setApplicationVersion(QStringLiteral(OMBRIX_VERSION));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
    QGuiApplication::setWindowIcon(applicationIcon());
}

}  // namespace packaging
