#include "sensor/palette.h"

#include <utility>

namespace sensor {

namespace {

using raster::Color;

constexpr Color rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);  // 0x00BBGGRR
}

// Each palette as the colours it paints for the named ones, in this order.
constexpr std::array<Color, 11> kNamed = {raster::clBlack,  raster::clDarkGray, raster::clGray,
                                          raster::clWhite,  raster::clAqua,     raster::clBlue,
                                          raster::clRed,    raster::clGreen,    raster::clLime,
                                          raster::clYellow, raster::clFuchsia};

// Projector: a white field, since a projector in a lit room cannot show black
// (the dark field turns grey and its thin coloured lines wash out), with dark,
// saturated strokes on it. White becomes dark grey (the reference spot's outline),
// lime dark green (the measured spot's outline), yellow dark gold (the true curve,
// invisible on white as yellow). The lenses are a medium cyan, dark enough that
// the one-pixel plane line shows on white and used by nothing else, as their fill
// requires.
constexpr std::array<Color, 11> kProjector = {
    rgb(255, 255, 255), rgb(200, 200, 200), rgb(150, 150, 150), rgb(64, 64, 64),
    rgb(0, 150, 200),   rgb(0, 0, 200),     rgb(210, 0, 0),     rgb(0, 128, 0),
    rgb(0, 80, 0),      rgb(170, 120, 0),   rgb(170, 0, 170)};

// Colour-blind safe: the Okabe-Ito set (Okabe and Ito, "Color Universal Design",
// 2008), whose eight colours stay apart for protan, deutan and tritan vision, on
// the classic black field with its greys and white. Red and green, which a red-green
// colour-blind student cannot tell apart beside each other, become vermillion (the
// edge rays and the ring) and bluish green (the measured spot, outline and fill);
// aqua sky blue (the lenses), blue the Okabe-Ito blue (the chain and the central
// ray), yellow its yellow (the true curve), magenta its reddish purple (the mirror).
constexpr std::array<Color, 11> kColourBlind = {
    raster::clBlack,   raster::clDarkGray, raster::clGray,    raster::clWhite,
    rgb(86, 180, 233), rgb(0, 114, 178),   rgb(213, 94, 0),   rgb(0, 158, 115),
    rgb(0, 158, 115),  rgb(240, 228, 66),  rgb(204, 121, 167)};

const std::array<Color, 11>* colours(Palette palette) {
    switch (palette) {
        case Palette::Projector:
            return &kProjector;
        case Palette::ColourBlind:
            return &kColourBlind;
        case Palette::Classic:
            break;
    }
    return nullptr;
}

}  // namespace

Color paletteColour(Palette palette, Color named) {
    const std::array<Color, 11>* painted = colours(palette);
    if (painted == nullptr) {
        return named;
    }
    for (std::size_t i = 0; i < kNamed.size(); ++i) {
        if (kNamed[i] == named) {
            return (*painted)[i];
        }
    }
    return named;
}

void PaletteCanvas::setPenColor(Color color) {
    inner_.setPenColor(paletteColour(palette_, color));
}

void PaletteCanvas::setBrushColor(Color color) {
    inner_.setBrushColor(paletteColour(palette_, color));
}

void PaletteCanvas::floodFill(int x, int y, Color border) {
    inner_.floodFill(x, y, paletteColour(palette_, border));
}

std::vector<KeySwatch> colourKey(Palette palette) {
    std::vector<KeySwatch> key;
    for (const KeyEntry& entry : kColourKey) {
        key.push_back({&entry, paletteColour(palette, entry.named)});
    }
    return key;
}

}  // namespace sensor
