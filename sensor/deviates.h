#pragma once

#include <random>

namespace sensor {

// Deviates from a 32-bit generator with +, -, x and / only, in a fixed order, so a
// seed gives the same numbers on every processor and standard library (whose own
// distributions differ).

// Uniform in (0, 1), never either end: (k + 1/2) / 2^32, exact in a double.
double uniformOpen(std::mt19937& generator);

// Mean 0, variance 1: twelve uniforms less 6, so |z| <= 6.
double gaussian(std::mt19937& generator);

}  // namespace sensor
