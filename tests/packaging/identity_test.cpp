// What the window tells Qt about itself: its name, version, desktop entry and icon.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "packaging/identity.h"

namespace {

// QGuiApplication keeps referring to argc and argv for as long as it exists, so both live at
// namespace scope and not inside SetUpTestSuite.
int argc = 1;
char name[] = "packaging_tests";
char* argv[] = {name, nullptr};

// Counts the pixels of a rendering close to the icon's background, lens, ray and spot colours.
struct Palette {
    int dark = 0, aqua = 0, red = 0, green = 0;
};

// Each opaque pixel adds to at most one counter. The bands leave gaps between them, so blended
// edge colours such as (150, 150, 150) count as nothing.
Palette paletteOf(const QImage& image) {
    Palette palette;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 200)
                continue;
            const int r = c.red(), g = c.green(), b = c.blue();
            if (r < 40 && g < 50 && b < 60)
                ++palette.dark;
            else if (r < 120 && g > 170 && b > 170)
                ++palette.aqua;
            else if (r > 200 && g < 110 && b < 110)
                ++palette.red;
            else if (g > 180 && r < 130 && b < 130)
                ++palette.green;
        }
    }
    return palette;
}

class PackagingIdentity : public ::testing::Test {
protected:
    // Qt allows one application object at a time, so the tests share this one. The identity is
    // applied once here, and the tests only read it back.
    static void SetUpTestSuite() {
        application = new QGuiApplication(argc, argv);
        packaging::applyApplicationIdentity();
    }
    static void TearDownTestSuite() {
        delete application;
        application = nullptr;
    }
    static QGuiApplication* application;
};

QGuiApplication* PackagingIdentity::application = nullptr;

TEST_F(PackagingIdentity, TellsQtTheNameOrganisationVersionAndDesktopEntry) {
    EXPECT_EQ(QGuiApplication::applicationName(), QStringLiteral("Ombrix"));
    EXPECT_EQ(QGuiApplication::organizationName(), QStringLiteral("Ombrix"));
    EXPECT_EQ(QGuiApplication::applicationVersion(), QStringLiteral(OMBRIX_EXPECTED_VERSION));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(OMBRIX_EXPECTED_DESKTOP_ID));
}

TEST_F(PackagingIdentity, WindowIconIsOursAtBothSizes) {
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        // QIcon may return a pixmap smaller than requested. Stopping here also keeps the
        // thresholds below meaningful, as they are fractions of the requested area.
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        const Palette palette = paletteOf(image);
        const int area = size * size;
        // Mostly dark background, with lenses, rays and spots all visible.
        EXPECT_GT(palette.dark, area / 4) << size;
        // At 48 pixels the area is 2304, so more than 23 aqua, 23 red and 11 green pixels are
        // needed, besides more than 576 dark ones.
        EXPECT_GT(palette.aqua, area / 100) << size;
        EXPECT_GT(palette.red, area / 100) << size;
        EXPECT_GT(palette.green, area / 200) << size;
    }
}

TEST_F(PackagingIdentity, BuiltInIconHoldsThe48And256PixelRenderings) {
    for (const int size : {48, 256}) {
        // Reading the resource directly keeps QIcon's scaling out of the check. A path that does
        // not resolve gives a null image.
        const QImage image(QStringLiteral(":/icons/%1/%2.png")
                               .arg(size)
                               .arg(QLatin1String(packaging::kDesktopId)));
        ASSERT_FALSE(image.isNull()) << size;
        EXPECT_EQ(image.size(), QSize(size, size));
    }
}

}  // namespace
