#include "sensor/extended.h"

#include <bit>

namespace sensor {

namespace {

constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;

struct Product {
    std::uint64_t high;
    std::uint64_t low;
};

// The exact 128-bit product from 32-bit halves: WebAssembly has no wider multiply,
// and the compiler's 128-bit one is a library call there.
Product multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t ll = (a & kLow32) * (b & kLow32);
    const std::uint64_t lh = (a & kLow32) * (b >> 32);
    const std::uint64_t hl = (a >> 32) * (b & kLow32);
    const std::uint64_t hh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (ll >> 32) + (lh & kLow32) + (hl & kLow32);  // < 3 * 2^32
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & kLow32)};
}

}  // namespace

Extended Extended::rounded(bool negative, std::uint64_t kept, std::int32_t exponent, bool guard,
                           bool sticky) {
    // Nearest, and on an exact tie the even significand.
    if (guard && (sticky || (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) {  // carried into a 65th bit
            kept = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    Extended result;
    result.negative_ = negative;
    result.exponent_ = exponent;
    result.significand_ = kept;
    return result;
}

Extended Extended::quotient(bool negative, bool carry, std::uint64_t low, std::uint64_t remainder,
                            std::uint64_t divisor, std::int32_t exponent) {
    if (carry) {
        return rounded(negative, (std::uint64_t{1} << 63) | (low >> 1), exponent + 1,
                       (low & 1) != 0, remainder != 0);
    }
    // The next quotient bit is set when 2 * remainder >= divisor, which may not fit.
    const std::uint64_t rest = divisor - remainder;
    const bool guard = remainder >= rest;
    return rounded(negative, low, exponent, guard, guard ? remainder != rest : remainder != 0);
}

Extended Extended::fromInt(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    if (magnitude == 0) {
        return Extended{};
    }
    const int shift = std::countl_zero(magnitude);
    return rounded(negative, magnitude << shift, 63 - shift, false, false);
}

Extended operator*(Extended lhs, Extended rhs) {
    if (lhs.significand_ == 0 || rhs.significand_ == 0) {
        return Extended{};
    }
    const bool negative = lhs.negative_ != rhs.negative_;
    const std::int32_t exponent = lhs.exponent_ + rhs.exponent_;
    // Both significands have their top bit set: the product has 127 or 128 bits.
    const Product p = multiply(lhs.significand_, rhs.significand_);
    if ((p.high >> 63) != 0) {
        return Extended::rounded(negative, p.high, exponent + 1, (p.low >> 63) != 0,
                                 (p.low << 1) != 0);
    }
    return Extended::rounded(negative, (p.high << 1) | (p.low >> 63), exponent,
                             ((p.low >> 62) & 1) != 0, (p.low << 2) != 0);
}

Extended operator/(Extended lhs, Extended rhs) {
    if (lhs.significand_ == 0 || rhs.significand_ == 0) {
        return Extended{};
    }
    const bool negative = lhs.negative_ != rhs.negative_;
    if (rhs.significand_ == std::uint64_t{1} << 63) {  // a power of two: exact
        return Extended::rounded(negative, lhs.significand_, lhs.exponent_ - rhs.exponent_, false,
                                 false);
    }
    const std::int32_t exponent = lhs.exponent_ - rhs.exponent_ - 1;
    // Both significands have their top bit set, so the quotient of lhs * 2^64 by rhs
    // has 64 or 65 bits.
    const std::uint64_t top = lhs.significand_;
    if ((rhs.significand_ & kLow32) == 0) {
        // A divisor of 32 significant bits, as every small integer is: the quotient
        // of top * 2^32 by it, by long division in 32-bit digits.
        const std::uint64_t divisor = rhs.significand_ >> 32;
        const bool carry = (top >> 32) >= divisor;
        std::uint64_t remainder = (top >> 32) - (carry ? divisor : 0);
        const std::uint64_t middle = ((remainder << 32) | (top & kLow32)) / divisor;
        remainder = ((remainder << 32) | (top & kLow32)) % divisor;
        const std::uint64_t low = (remainder << 32) / divisor;
        remainder = (remainder << 32) % divisor;
        return Extended::quotient(negative, carry, (middle << 32) | low, remainder, divisor,
                                  exponent);
    }
    __extension__ typedef unsigned __int128 Wide;
    const Wide numerator = Wide{top} << 64;
    const Wide q = numerator / rhs.significand_;
    return Extended::quotient(negative, (q >> 64) != 0, static_cast<std::uint64_t>(q),
                              static_cast<std::uint64_t>(numerator % rhs.significand_),
                              rhs.significand_, exponent);
}

std::int32_t Extended::trunc() const {
    if (significand_ == 0 || exponent_ < 0) {
        return 0;
    }
    const auto magnitude = static_cast<std::int64_t>(significand_ >> (63 - exponent_));
    return static_cast<std::int32_t>(negative_ ? -magnitude : magnitude);
}

}  // namespace sensor
