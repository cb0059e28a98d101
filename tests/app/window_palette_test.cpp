// The picture's "Palette" menu and the colour key of the wavefront tool window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QTest>

#include "app/language.h"
#include "sensor/palette.h"
#include "sensor/rejection.h"
#include "sensor/strip_chart.h"
#include "window_support.h"

namespace app_test {
namespace {

using sensor::Palette;

// Matches on the integer stored in each action's data() rather than on its caption, so the lookup
// still works once switchTo has changed the menu's language. A missing palette throws instead of
// returning null, because callers dereference the result at once; the exception fails the test
// that asked.
QAction* paletteItem(Window& window, Palette palette) {
    for (QAction* action : window.find<QMenu>("PaletteMenu")->actions()) {
        if (action->data().toInt() == static_cast<int>(palette)) {
            return action;
        }
    }
    throw std::logic_error("no such palette in the menu");
}

// raster::Color keeps red in its lowest byte, then green, then blue: 0x0000FF gives QColor(255, 0,
// 0). Bits above the 24th are dropped.
QColor qtColour(raster::Color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// Whether the swatch, as rendered, shows the palette's colour for its entry on the
// palette's field.
bool swatchShows(QWidget* tool, const sensor::KeyEntry& entry, Palette palette) {
    // Only a pointer is passed here, so entry.name has to end in a zero byte. An entry named
    // "ring" is looked up as "KeySwatch_ring".
    const QString name = QStringLiteral("KeySwatch_") + QString::fromLatin1(entry.name.data());
    const QImage image = part<QWidget>(tool, name.toLatin1().constData())->grab().toImage();
    const QColor colour = qtColour(sensor::paletteColour(palette, entry.named));
    const QColor field = qtColour(sensor::paletteColour(palette, raster::clBlack));
    bool hasColour = false;
    bool hasField = false;
    // One exactly matching pixel of each colour is enough, wherever it lies, so blended edge
    // pixels neither help nor harm.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            hasColour = hasColour || image.pixelColor(x, y) == colour;
            hasField = hasField || image.pixelColor(x, y) == field;
        }
    }
    return hasColour && hasField;
}

TEST(WindowPalette, TheMenuRedrawsTheFrameInItsColoursAndNewFramesKeepThem) {
    Window window;
    auto* menu = window.find<QMenu>("PaletteMenu");
    EXPECT_EQ(menu->title(), "Palette");
    QStringList items;
    for (QAction* action : menu->actions()) {
        items << action->text();
    }
    EXPECT_EQ(items, (QStringList{"Classique", "Projecteur", "Daltoniens"}));
    EXPECT_TRUE(paletteItem(window, Palette::Classic)->isChecked());

    // A frame has to be on screen first, so that the palette change has something to redraw.
    window.button("Button1")->click();
    const sensor::FrameRequest classic = window.form().frameRequest();
    paletteItem(window, Palette::Projector)->trigger();
    // Only the palette differs from the request saved before the change, so a redraw that also
    // took a new seed would not match.
    sensor::FrameRequest expected = classic;
    expected.palette = Palette::Projector;
    EXPECT_EQ(window.form().frameRequest(), expected) << "the same frame, in other colours";
    EXPECT_TRUE(sameRaster(*window.picture()->raster(), frameOf(expected)));
    EXPECT_TRUE(paletteItem(window, Palette::Projector)->isChecked());
    EXPECT_FALSE(paletteItem(window, Palette::Classic)->isChecked());
    // The spaces on both sides make the option match as whole words, and require something to
    // follow it in the command.
    EXPECT_TRUE(window.form().frameCommand().contains(" --palette projector "));

    window.button("Button1")->click();
    EXPECT_EQ(window.form().frameRequest().palette, Palette::Projector);
    EXPECT_EQ(window.form().frameRequest().seed, window.seeds().last()) << "a new frame";
    EXPECT_TRUE(sameRaster(*window.picture()->raster(), frameOf(window.form().frameRequest())));
}

TEST(WindowPalette, TheToolWindowsKeyChartAndLegendsFollowIt) {
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    for (const sensor::KeyEntry& entry : sensor::kColourKey) {
        const QString name = QStringLiteral("KeyName_") + QString::fromLatin1(entry.name.data());
        EXPECT_EQ(part<QLabel>(tool, name.toLatin1().constData())->text(),
                  QString::fromUtf8(entry.label.data(), entry.label.size()));
        EXPECT_TRUE(swatchShows(tool, entry, Palette::Classic)) << entry.name;
    }
    // Neither palette is the starting Classic, and each pass changes the one before, so colours
    // left over from the previous palette are noticed.
    for (const Palette palette : {Palette::ColourBlind, Palette::Projector}) {
        SCOPED_TRACE(sensor::paletteName(palette));
        paletteItem(window, palette)->trigger();  // before any frame: the key alone changes
        for (const sensor::KeyEntry& entry : sensor::kColourKey) {
            EXPECT_TRUE(swatchShows(tool, entry, palette)) << entry.name;
        }
        const QString legend = part<QLabel>(tool, "ResidualLegend")->styleSheet();
        // name() writes the colour as "#rrggbb", the form looked for in the style sheet.
        EXPECT_TRUE(legend.contains(
            qtColour(sensor::paletteColour(palette, sensor::kResidualTrace)).name()))
            << legend.toStdString();
        const raster::Raster* chart = part<app::Picture>(tool, "Chart")->raster();
        ASSERT_NE(chart, nullptr);
        // Colour 0 is black, the charts' field before the palette maps it. No frame has been
        // drawn, so no trace can cover this pixel near the top edge.
        EXPECT_EQ(chart->pixel(chart->width() / 2, 1), sensor::paletteColour(palette, 0));
        // The tilt chart and its legend likewise; the rejection's plot, drawn in its
        // own colours in every palette, keeps its legend's.
        const QString tilt = part<QLabel>(tool, "TiltLegend")->styleSheet();
        EXPECT_TRUE(
            tilt.contains(qtColour(sensor::paletteColour(palette, sensor::kTiltTrace)).name()))
            << tilt.toStdString();
        const raster::Raster* tiltChart = part<app::Picture>(tool, "TiltPlot")->raster();
        ASSERT_NE(tiltChart, nullptr);
        EXPECT_EQ(tiltChart->pixel(tiltChart->width() / 2, 1), sensor::paletteColour(palette, 0));
        const QString curve = part<QLabel>(tool, "RejectionCurveLegend")->styleSheet();
        EXPECT_TRUE(curve.contains(qtColour(sensor::kRejectionCurve).name()))
            << curve.toStdString();
    }
}

// Posted events wait for an event loop, which is not running between a test's statements.
// Delivering the LanguageChange events here, to all receivers, lets the caller read the new
// captions on its next line.
void switchTo(app::Language language) {
    app::setLanguage(language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

TEST(WindowPalette, TheKeySpeaksTheWindowsLanguage) {
    // The language outlives the window, so it is put back by a destructor, which runs even if a
    // lookup throws. Being declared before the window, it is destroyed after it.
    struct FrenchAfter {
        ~FrenchAfter() { switchTo(app::Language::French); }
    } restore;
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    // The window is already open, so its existing labels and menu items must change their text in
    // place.
    switchTo(app::Language::Spanish);
    EXPECT_EQ(part<QLabel>(tool, "KeyName_ring")->text(), "Mancha fuera de su ventana");
    EXPECT_EQ(part<QLabel>(tool, "ColourKeyTitle")->text(), "Colores de la imagen:");
    EXPECT_EQ(paletteItem(window, Palette::ColourBlind)->text(), "Daltónicos");
    switchTo(app::Language::French);
    EXPECT_EQ(part<QLabel>(tool, "KeyName_ring")->text(), "Tache hors de sa fenêtre");
}

}  // namespace
}  // namespace app_test
