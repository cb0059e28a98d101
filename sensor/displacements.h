#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace sensor {

// Where a frame's spot displacements come from: beginFrame() once at the start of
// the lenslet pass, then next() exactly once per lenslet, top lenslet first.
class Displacements {
public:
    virtual ~Displacements() = default;
    virtual void beginFrame() = 0;
    virtual std::int32_t next(std::int32_t noise) = 0;
};

// Uniform pick 0 <= R < bound from a 32-bit generator (Lemire's multiply-and-reject),
// so a seed gives the same picks with every compiler and standard library.
// bound <= 0 yields 0 and draws nothing from the generator.
std::int32_t uniformPick(std::mt19937& generator, std::int32_t bound);

// The displacement rule: d = R - (P div 2), division truncating toward zero.
std::int32_t displacementFromPick(std::int32_t pick, std::int32_t noise);

// Low 32 bits of the monotonic high-resolution clock.
std::uint32_t clockSeed();

// Random displacements; every frame reseeds, from the clock or from a fixed seed.
class RandomDisplacements final : public Displacements {
public:
    RandomDisplacements();                             // reseeds from the clock each frame
    explicit RandomDisplacements(std::uint32_t seed);  // same seed every frame
    void beginFrame() override;
    std::int32_t next(std::int32_t noise) override;

private:
    bool fixedSeed_;
    std::uint32_t seed_;
    std::mt19937 generator_;
};

// Given displacements, one per lenslet in order; past the end it yields 0.
class ExplicitDisplacements final : public Displacements {
public:
    explicit ExplicitDisplacements(std::vector<std::int32_t> values);
    void beginFrame() override { cursor_ = 0; }
    std::int32_t next(std::int32_t noise) override;

private:
    std::vector<std::int32_t> values_;
    std::size_t cursor_ = 0;
};

}  // namespace sensor
