#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/color.h"
#include "raster/raster.h"

namespace fuzz {

// What one drawing call may do to a raster: change pixels only inside the
// half-open box, and only to one of the allowed colours. The box is in raster
// coordinates before clipping, so 64 bits hold any call's extent.
struct Reach {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    std::vector<raster::Color> colours;
    // Every visible pixel of the box must end up in colours.front() (a filled rectangle).
    bool covers = false;

    // A pixel whose final colour is known exactly, or that must keep its old one.
    struct Pin {
        int x;
        int y;
        bool unchanged;
        raster::Color colour;
    };
    std::vector<Pin> pins;

    static Reach nothing() { return {}; }
    static Reach everywhere(const raster::Raster& raster, raster::Color colour);
};

// Keeps a copy of the raster's words and checks each call's changes against its
// Reach, plus the raster's own invariant that every word's top byte is 0xFF.
class RasterWatch {
public:
    // Paints the whole raster `fill` and takes that as the reference.
    void reset(raster::Raster& raster, raster::Color fill);
    // Copies the window at (dx, dy) of `source` into the raster and takes that as
    // the reference; the window must lie inside `source`.
    void reset(raster::Raster& raster, const raster::Raster& source, int dx, int dy);

    // An empty string when the raster changed only as `reach` allows; otherwise
    // the first offending pixel. Takes the raster's state as the new reference.
    std::string check(const raster::Raster& raster, const Reach& reach);

private:
    std::string checkRow(const raster::Raster& raster, const Reach& reach, int y, int x0,
                         int x1) const;

    std::vector<std::uint32_t> before_;
};

}  // namespace fuzz
