#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "raster/canvas.h"
#include "raster/color.h"
#include "sensor/rules.h"

namespace sensor {

// The colour `palette` paints for one of the named colours the drawings are made
// with (raster/color.h). The classic palette keeps every colour, and every palette
// keeps a colour it does not name, so a palette never changes where anything is.
raster::Color paletteColour(Palette palette, raster::Color named);

// A canvas that passes every call on to `inner`, its colours (pen, brush and the
// fill's border) through a palette. Invariant: positions pass unchanged.
class PaletteCanvas final : public raster::Canvas {
public:
    PaletteCanvas(raster::Canvas& inner, Palette palette) : inner_(inner), palette_(palette) {}

    void setPenColor(raster::Color color) override;
    void setBrushColor(raster::Color color) override;
    void setBrushStyleSolid() override { inner_.setBrushStyleSolid(); }
    void fillRect(int left, int top, int right, int bottom) override {
        inner_.fillRect(left, top, right, bottom);
    }
    void moveTo(int x, int y) override { inner_.moveTo(x, y); }
    void lineTo(int x, int y) override { inner_.lineTo(x, y); }
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        inner_.arc(x1, y1, x2, y2, x3, y3, x4, y4);
    }
    void ellipse(int left, int top, int right, int bottom) override {
        inner_.ellipse(left, top, right, bottom);
    }
    void floodFill(int x, int y, raster::Color border) override;
    void polyline(const raster::Point* points, std::size_t count) override {
        inner_.polyline(points, count);
    }

private:
    raster::Canvas& inner_;
    Palette palette_;
};

// How a key shows its colour: as the lenses' filled area, a spot's disc, the ring
// round a spot, or a line (a curve or a ray).
enum class KeyMark { Area, Disc, Ring, Line };
inline constexpr std::array<std::string_view, 4> kKeyMarkNames = {"area", "disc", "ring", "line"};

// One line of the picture's colour key: what a colour marks. `name` is its key in
// the page's JSON, `label` its French text (the catalogs' source, sensor/texts.h).
struct KeyEntry {
    std::string_view name;
    raster::Color named;  // the colour it is drawn with, before the palette
    KeyMark mark;
    std::string_view label;
};

// The picture's colour key, in the order every edition shows it.
inline constexpr std::array<KeyEntry, 7> kColourKey = {{
    {"lenslets", raster::clAqua, KeyMark::Area, "Microlentilles"},
    {"reference", raster::clGray, KeyMark::Disc, "Tache de référence"},
    {"spot", raster::clGreen, KeyMark::Disc, "Tache mesurée"},
    {"ring", raster::clRed, KeyMark::Ring, "Tache hors de sa fenêtre"},
    {"rebuilt", raster::clBlue, KeyMark::Line, "Front d'onde reconstruit"},
    {"true", raster::clYellow, KeyMark::Line, "Front d'onde vrai"},
    {"mirror", raster::clFuchsia, KeyMark::Line, "Miroir déformable"},
}};

struct KeySwatch {
    const KeyEntry* entry;
    raster::Color colour;  // in the palette
};

// The colour key as `palette` draws it.
std::vector<KeySwatch> colourKey(Palette palette);

}  // namespace sensor
