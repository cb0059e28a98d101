#pragma once

#include <QIcon>
#include <QString>

namespace packaging {

// The one name the desktop entry, the icon and the AppStream metainfo share.
inline constexpr char kDesktopId[] = "io.github.ombrix.Ombrix";

// The application icon: the installed theme's icon when there is one, else the
// 48 and 256 px renderings built into the program.
QIcon applicationIcon();

// Tells Qt who the program is: name "Ombrix", organisation, version, desktop
// entry (which Wayland compositors use for the task bar) and window icon. Call it
// once the QApplication exists.
void applyApplicationIdentity();

}  // namespace packaging
