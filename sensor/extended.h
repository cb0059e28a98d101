#pragma once

#include <cstdint>

namespace sensor {

// A binary floating-point number with a 64-bit significand, as the x87 extended
// format holds it, built from integers so that it behaves the same on every
// processor. Each operation rounds its exact result once, to nearest, ties to
// even. Invariant: zero has significand 0; otherwise the significand's top bit is
// set and the value is (-1)^negative * significand * 2^(exponent - 63).
class Extended {
public:
    static Extended fromInt(std::int64_t value);

    friend Extended operator*(Extended lhs, Extended rhs);
    // Division by zero is outside this type's domain; it yields zero.
    friend Extended operator/(Extended lhs, Extended rhs);

    // Truncation toward zero; the value must lie within the 32-bit range.
    std::int32_t trunc() const;

    bool negative() const { return negative_; }
    std::int32_t exponent() const { return exponent_; }
    std::uint64_t significand() const { return significand_; }

private:
    // Rounds `kept` (top bit set) * 2^(exponent - 63) plus a tail below its last
    // bit, of which `guard` is the first bit and `sticky` whether any other is set.
    static Extended rounded(bool negative, std::uint64_t kept, std::int32_t exponent, bool guard,
                            bool sticky);
    // Rounds a 64- or 65-bit quotient (`carry` its bit 64, `low` the rest) that
    // left `remainder` out of `divisor`; `exponent` is the result's for 64 bits.
    static Extended quotient(bool negative, bool carry, std::uint64_t low, std::uint64_t remainder,
                             std::uint64_t divisor, std::int32_t exponent);

    bool negative_ = false;
    std::int32_t exponent_ = 0;
    std::uint64_t significand_ = 0;
};

// The arithmetic of the frame's numbers: quotients and products with a quotient in
// 64-bit-significand floating point, truncated toward zero to become pixels.
inline Extended ext(std::int64_t value) {
    return Extended::fromInt(value);
}

}  // namespace sensor
