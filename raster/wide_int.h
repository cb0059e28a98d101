#pragma once

#include <cstdint>

namespace raster {

// 128-bit integers for exact products of 32-bit coordinate differences.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

constexpr bool fitsInt64(i128 v) {
    return v == static_cast<std::int64_t>(v);
}

// Quotients rounded down and up; the divisor must be positive. Operands within
// 64 bits, the usual case, take the machine's 64-bit division.
constexpr std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
constexpr std::int64_t ceilDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}
constexpr i128 floorDiv(i128 n, i128 d) {
    if (fitsInt64(n) && fitsInt64(d)) {
        return floorDiv(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
    }
    const i128 q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
constexpr i128 ceilDiv(i128 n, i128 d) {
    if (fitsInt64(n) && fitsInt64(d)) {
        return ceilDiv(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
    }
    const i128 q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

// floor(sqrt(n)), digit by digit, exact for every n.
constexpr u128 isqrt(u128 n) {
    u128 root = 0;
    u128 bit = u128{1} << 126;
    while (bit > n) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

}  // namespace raster
