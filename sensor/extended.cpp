#include "sensor/extended.h"

#include <bit>

namespace sensor {

namespace {

__extension__ typedef unsigned __int128 Wide;

int highestBit(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) {
        return 127 - std::countl_zero(high);
    }
    return 63 - std::countl_zero(static_cast<std::uint64_t>(value));
}

}  // namespace

Extended Extended::rounded(bool negative, Wide magnitude, std::int32_t scale, bool sticky) {
    Extended result;
    if (magnitude == 0) {
        return result;
    }
    const int shift = highestBit(magnitude) - 63;
    Wide kept = shift > 0 ? magnitude >> shift : magnitude << -shift;
    if (shift > 0) {
        const Wide tail = magnitude & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        // Nearest, and on an exact tie the even significand.
        const bool up = tail > half || (tail == half && (sticky || (kept & 1) != 0));
        if (up) {
            ++kept;
        }
    }
    std::int32_t exponent = scale + shift + 63;
    if (kept >> 64 != 0) {  // rounding carried into a 65th bit
        kept >>= 1;
        ++exponent;
    }
    result.negative_ = negative;
    result.exponent_ = exponent;
    result.significand_ = static_cast<std::uint64_t>(kept);
    return result;
}

Extended Extended::fromInt(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    return rounded(negative, magnitude, 0, false);
}

Extended operator*(Extended lhs, Extended rhs) {
    if (lhs.significand_ == 0 || rhs.significand_ == 0) {
        return Extended{};
    }
    const Extended::Wide product = Extended::Wide{lhs.significand_} * rhs.significand_;
    return Extended::rounded(lhs.negative_ != rhs.negative_, product,
                             lhs.exponent_ + rhs.exponent_ - 126, false);
}

Extended operator/(Extended lhs, Extended rhs) {
    if (lhs.significand_ == 0 || rhs.significand_ == 0) {
        return Extended{};
    }
    // Both significands have their top bit set, so the quotient of lhs * 2^64 by rhs
    // has 64 or 65 bits; one more quotient bit guarantees a rounding bit below the
    // 64 kept, and the final remainder says whether anything lies below that.
    const Extended::Wide numerator = Extended::Wide{lhs.significand_} << 64;
    const Extended::Wide quotient = numerator / rhs.significand_;
    const Extended::Wide remainder = numerator % rhs.significand_;
    const Extended::Wide doubled = remainder << 1;
    const bool nextBit = doubled >= rhs.significand_;
    const Extended::Wide tail = nextBit ? doubled - rhs.significand_ : doubled;
    return Extended::rounded(lhs.negative_ != rhs.negative_, (quotient << 1) | (nextBit ? 1 : 0),
                             lhs.exponent_ - rhs.exponent_ - 65, tail != 0);
}

std::int32_t Extended::trunc() const {
    if (significand_ == 0 || exponent_ < 0) {
        return 0;
    }
    const auto magnitude = static_cast<std::int64_t>(significand_ >> (63 - exponent_));
    return static_cast<std::int32_t>(negative_ ? -magnitude : magnitude);
}

}  // namespace sensor
