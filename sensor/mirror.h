#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sensor {

// A deformable mirror in the beam before the lenslets, in picture pixels of
// wavefront like W: N + 1 actuators, actuator k at row (k + m / 100) s for a
// lenslet pitch s and a misregistration of m hundredths of it (0: on the lenslet
// edges, the Fried geometry), each pushing a tent of half-width s. Invariant:
// every |actuator| <= kStroke.
struct MirrorShape {
    std::vector<double> actuators;
    std::int32_t misregistration = 0;  // m
    std::int32_t clamped = 0;          // actuators the last update pushed past the stroke

    // The sum of the tents at `row`. Below both the last lenslet's bottom and the
    // last actuator no lenslet sees the mirror: it is drawn level there. With m = 0
    // this is the straight line between neighbouring actuators, flat below the last.
    double surfaceAt(std::int32_t pitch, std::int32_t row) const;
    // At the lenslet edges, rows 0, s, ..., N s: all the sensor sees of it.
    std::vector<double> edges(std::int32_t pitch) const;
    // At every row 0 .. height, as drawn.
    std::vector<double> rows(std::int32_t pitch, std::int32_t height) const;
    // The row actuator k is drawn on: its position rounded to the nearest row (the
    // first lies above the picture when m < 0).
    std::int32_t actuatorRow(std::int32_t pitch, std::size_t k) const;
};

}  // namespace sensor
