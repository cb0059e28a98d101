#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace sensor {

// Uniform pick 0 <= R < bound from a 32-bit generator (Lemire's multiply-and-reject),
// so a seed gives the same picks with every compiler and standard library.
// bound <= 0 yields 0 and draws nothing from the generator.
std::int32_t uniformPick(std::mt19937& generator, std::int32_t bound);

// The displacement rule: d = R - (P div 2), division truncating toward zero.
std::int32_t displacementFromPick(std::int32_t pick, std::int32_t noise);

// A frame's random displacements, one per lenslet from the top: the generator
// seeded once with `seed`, then one pick per lenslet. The same three numbers give
// the same picks on every processor.
std::vector<std::int32_t> spotPicks(std::uint32_t seed, std::int32_t lenslets, std::int32_t noise);

}  // namespace sensor
