#include "app/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace app {

namespace {

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

bool connects(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;  // abstract names start with a zero byte
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

// DISPLAY is [host]:number[.screen]. Only a local server ("" or "unix" as host) is
// tried, on its file-system socket and on its abstract one.
bool xServerReachable(const char* display) {
    if (!isSet(display)) {
        return false;
    }
    const std::string_view text(display);
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return true;  // not a form we know; Qt will say what it thinks of it
    }
    const std::string_view host = text.substr(0, colon);
    if (!host.empty() && host != "unix") {
        return true;
    }
    const std::string_view rest = text.substr(colon + 1);
    unsigned number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc() || end == rest.data()) {
        return false;
    }
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    return connects(path, false) || connects(path, true);
}

bool platformAvailable(std::string_view platform, const char* display, const char* wayland) {
    platform = platform.substr(0, platform.find(':'));  // options follow a colon
    if (platform.empty()) {
        return xServerReachable(display) || isSet(wayland);
    }
    if (platform == "xcb") {
        return xServerReachable(display);
    }
    if (platform.starts_with("wayland")) {
        return isSet(wayland);
    }
    return true;
}

}  // namespace

bool displayAvailable(const char* qpaPlatform, const char* display, const char* waylandDisplay) {
    // QT_QPA_PLATFORM may list platforms to try in turn: "a;b".
    std::string_view platforms = isSet(qpaPlatform) ? qpaPlatform : "";
    while (true) {
        const std::size_t end = platforms.find(';');
        if (platformAvailable(platforms.substr(0, end), display, waylandDisplay)) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        platforms.remove_prefix(end + 1);
    }
}

}  // namespace app
