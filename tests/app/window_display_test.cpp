#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QImage>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/rgbx.h"

namespace app_test {
namespace {

// Listens on the abstract socket of local X display `number`, as an X server does.
class FakeXServer {
public:
    explicit FakeXServer(int number) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        listening_ = fd_ >= 0 &&
                     ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                     ::listen(fd_, 4) == 0;
    }
    ~FakeXServer() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool listening() const { return listening_; }

private:
    int fd_ = -1;
    bool listening_ = false;
};

constexpr int kFakeDisplay = 64999;

TEST(WindowDisplay, FindsOutWhetherThereIsADisplay) {
    FakeXServer server(kFakeDisplay);
    ASSERT_TRUE(server.listening());
    const std::string live = ":" + std::to_string(kFakeDisplay);
    const std::string dead = ":" + std::to_string(kFakeDisplay - 1);
    const std::string liveScreen = live + ".0";
    const std::string liveUnix = "unix" + live;
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool available;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {nullptr, live.c_str(), nullptr, true},
        {nullptr, liveScreen.c_str(), nullptr, true},
        {nullptr, liveUnix.c_str(), nullptr, true},
        {nullptr, dead.c_str(), nullptr, false},
        {nullptr, ":x", nullptr, false},
        {nullptr, "otherhost:0", nullptr, true},  // remote: left to Qt
        {nullptr, nullptr, "wayland-0", true},
        {"xcb", live.c_str(), nullptr, true},
        {"xcb", dead.c_str(), "wayland-0", false},
        {"wayland", live.c_str(), nullptr, false},
        {"wayland-egl", nullptr, "wayland-0", true},
        {"offscreen", nullptr, nullptr, true},
        {"minimal", nullptr, nullptr, true},
        {"xcb;offscreen", nullptr, nullptr, true},  // Qt falls back to the second
        {"xcb;wayland", dead.c_str(), nullptr, false},
        {"offscreen:fontengine=freetype", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::displayAvailable(c.platform, c.display, c.wayland), c.available)
            << "platform " << (c.platform ? c.platform : "(unset)") << ", DISPLAY "
            << (c.display ? c.display : "(unset)") << ", WAYLAND_DISPLAY "
            << (c.wayland ? c.wayland : "(unset)");
    }
}

// The packed bytes and, on a little-endian machine, the raster words themselves read
// as RGBX8888 give the same colours, whatever the top byte holds.
TEST(WindowDisplay, RasterWordsReadAsRgbx) {
    const std::vector<std::uint32_t> words = {0xFF000000, 0xFFFFFF00, 0xFF008000,
                                              0x00404040, 0x12FF0000, 0xFF0000FF};
    const std::vector<QRgb> colours = {qRgb(0, 0, 0),    qRgb(0, 255, 255), qRgb(0, 128, 0),
                                       qRgb(64, 64, 64), qRgb(0, 0, 255),   qRgb(255, 0, 0)};
    const int n = static_cast<int>(words.size());
    std::vector<std::uint8_t> bytes(words.size() * 4);
    app::packRgbx(words.data(), words.size(), bytes.data());
    const QImage packed(bytes.data(), n, 1, n * 4, QImage::Format_RGBX8888);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(packed.pixel(i, 0), colours[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(bytes[static_cast<std::size_t>(4 * i + 3)], 0xFF) << i;
    }
    if constexpr (std::endian::native == std::endian::little) {
        const QImage wrapped(reinterpret_cast<const uchar*>(words.data()), n, 1, n * 4,
                             QImage::Format_RGBX8888);
        for (int i = 0; i < n; ++i) {
            if ((words[static_cast<std::size_t>(i)] >> 24) == 0xFF) {
                EXPECT_EQ(wrapped.pixel(i, 0), colours[static_cast<std::size_t>(i)]) << i;
            }
        }
    }
}

}  // namespace
}  // namespace app_test
