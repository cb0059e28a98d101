#pragma once

namespace app {

// Whether the window system that Qt will choose can be reached, judged from
// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (each may be null). For X11 on this
// machine the server's local socket is tried, since Qt aborts when it cannot
// connect; remote X servers and display-less platforms (offscreen, minimal, ...)
// are left to Qt.
bool displayAvailable(const char* qpaPlatform, const char* display, const char* waylandDisplay);

}  // namespace app
