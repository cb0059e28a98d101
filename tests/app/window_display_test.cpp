#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QStringList>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/rgbx.h"

namespace app_test {
namespace {

// Qt's fatal message while the display is being opened becomes the one line and
// exit status 2: nothing written to stderr since the opening began is shown. The
// hint repeats the command as started, quoted where a shell would split it.
TEST(WindowDisplayDeathTest, FatalWhileOpeningGivesOneLineAndStatus2) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::fputs("before the opening\n", stderr);
            app::DisplayOpening opening({"/opt/my apps/ombrix", "--lang", "en"});
            std::fputs("Authorization required, but no authorization protocol specified\n", stderr);
            qWarning("qt.qpa.xcb: could not connect to display");
            qFatal("This application failed to start");
        },
        ::testing::ExitedWithCode(2),
        "before the opening\nombrix: no display found; run it in a desktop session, or under "
        "Xvfb: xvfb-run '/opt/my apps/ombrix' --lang en\n$");
}

// Sends what the process writes to stderr to a temporary file until text() is called.
class StderrReader {
public:
    StderrReader() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StderrReader() { std::fclose(file_); }

    // Everything written so far; stderr is the real one again afterwards.
    std::string text() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::rewind(file_);
        std::string text;
        for (int c; (c = std::fgetc(file_)) != EOF;) {
            text += static_cast<char>(c);
        }
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

// Once the display is open, what was held back comes out: stderr's text as written,
// Qt's messages to the handler installed before, in order; that handler is back.
TEST(WindowDisplay, HeldTextIsDeliveredAtTheEnd) {
    static QStringList seen;
    seen.clear();
    const QtMessageHandler outer = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { seen.append(text); });
    std::string raw;
    {
        StderrReader reader;
        app::DisplayOpening opening({"ombrix"});
        std::fputs("from a library\n", stderr);
        qWarning("first");
        qInfo("second");
        EXPECT_TRUE(seen.isEmpty());
        opening.end();
        EXPECT_EQ(seen, (QStringList{"first", "second"}));
        qWarning("after");
        raw = reader.text();
    }
    EXPECT_EQ(seen, (QStringList{"first", "second", "after"}));
    EXPECT_EQ(raw, "from a library\n");
    qInstallMessageHandler(outer);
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
