#include "sensor/extended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "sensor/geometry.h"

namespace sensor {
namespace {

TEST(Extended, RoundsEachOperationToNearestEven) {
    // Products one bit too long, ending in a lone 1: exact ties, resolved to the even
    // significand, down in the first case and up in the second.
    const std::int64_t max = INT64_MAX;  // 2^63 - 1
    const Extended down = ext(max) * ext(3);
    EXPECT_EQ(down.significand(), UINT64_C(0xBFFFFFFFFFFFFFFE));
    EXPECT_EQ(down.exponent(), 64);
    const Extended up = ext(max - 2) * ext(3);
    EXPECT_EQ(up.significand(), UINT64_C(0xBFFFFFFFFFFFFFFC));
    // 1/3 in 64 bits: 0xAAAA...AAAB (the tail 1010... rounds up).
    const Extended third = ext(1) / ext(3);
    EXPECT_EQ(third.significand(), UINT64_C(0xAAAAAAAAAAAAAAAB));
    EXPECT_EQ(third.exponent(), -2);
    // 2/3 * 3 rounds back up to exactly 2, so truncation gives 2 and not 1.
    EXPECT_EQ((ext(2) / ext(3) * ext(3)).trunc(), 2);
}

TEST(Extended, TruncatesTowardZero) {
    struct Case {
        std::int64_t num, den;
        std::int32_t expected;
    };
    for (const Case& c : {Case{7, 2, 3}, Case{-7, 2, -3}, Case{1, 3, 0}, Case{-1, 3, 0},
                          Case{480, 7, 68}, Case{0, 5, 0}, Case{-480, 3, -160}}) {
        EXPECT_EQ((ext(c.num) / ext(c.den)).trunc(), c.expected) << c.num << "/" << c.den;
    }
}

long double ld(std::int32_t value) {
    return static_cast<long double>(value);
}

// Where long double is the x87 extended format, the integer emulation must agree
// with the hardware on every number a frame can need. Elsewhere there is no such
// hardware to compare with (the cross-processor digests cover those machines).
TEST(Extended, MatchesHardwareOnEveryGridRowAndStep) {
    if constexpr (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "long double has a " << LDBL_MANT_DIG
                     << "-bit significand here, not the x87 format's 64";
    }
    for (std::int32_t n = 3; n <= 64; ++n) {
        const Settings settings{.lenslets = n, .noise = 0};
        const volatile long double subaperture = ld(settings.height) / ld(n);
        for (std::int32_t k = 1; k <= n; ++k) {
            const volatile long double row = subaperture * ld(k);
            ASSERT_EQ(gridRow(settings, k), static_cast<std::int32_t>(row)) << n << "," << k;
        }
        const FrameGeometry frame = frameGeometry(settings);
        const volatile long double half = subaperture / ld(2);
        EXPECT_EQ(frame.width, static_cast<std::int32_t>(half)) << n;
        for (std::int32_t d = -240; d <= 240; ++d) {
            const volatile long double slope = ld(d) / ld(380);
            const volatile long double run = subaperture * slope;
            const auto expected = static_cast<std::int32_t>(run);
            ASSERT_EQ(wavefrontStep(settings, d).size, expected < 0 ? -expected : expected)
                << n << "," << d;
        }
    }
}

// Sign, significand and exponent, in Extended's convention, of an x87 value.
struct Bits {
    bool negative;
    std::uint64_t significand;
    std::int32_t exponent;
    friend bool operator==(const Bits&, const Bits&) = default;
};
Bits bitsOf(long double value) {
    int exponent = 0;
    const long double fraction = std::frexp(value, &exponent);  // in [0.5, 1)
    return {value < 0, static_cast<std::uint64_t>(std::ldexp(std::fabs(fraction), 64)),
            exponent - 1};
}
Bits bitsOf(Extended value) {
    return {value.negative(), value.significand(), value.exponent()};
}

// Products and quotients of full 64-bit significands and of divisors on either
// side of 32 significant bits, where division leaves 32-bit digits for 128-bit
// arithmetic, each checked bit for bit against the hardware.
TEST(Extended, MatchesHardwareOnProductsAndQuotientsOfAnyWidth) {
    if constexpr (LDBL_MANT_DIG != 64) {
        GTEST_SKIP() << "long double has a " << LDBL_MANT_DIG
                     << "-bit significand here, not the x87 format's 64";
    }
    std::mt19937_64 rng(2026);
    // A nonzero integer of 1 to 63 significant bits, moved up by up to 62 - width
    // bits, of either sign.
    auto integer = [&rng]() {
        const int width = static_cast<int>(rng() % 63) + 1;
        const std::uint64_t bits = (rng() >> (64 - width)) | (std::uint64_t{1} << (width - 1));
        const auto magnitude = static_cast<std::int64_t>(bits << (rng() % (64 - width)));
        return (rng() & 1) != 0 ? -magnitude : magnitude;
    };
    const std::int64_t boundary[] = {(std::int64_t{1} << 32) - 1,
                                     (std::int64_t{1} << 32) + 1,
                                     ((std::int64_t{1} << 32) - 1) << 20,
                                     ((std::int64_t{1} << 32) + 1) << 20,
                                     INT64_MAX,
                                     380,
                                     -3};
    for (int n = 0; n < 20000; ++n) {
        const std::int64_t a = integer(), b = integer(), c = integer();
        const std::int64_t d = n < 7000 ? boundary[n % 7] : integer();
        const Extended x = ext(a) / ext(b);
        const Extended y = ext(c) / ext(d);
        const volatile long double hx = static_cast<long double>(a) / static_cast<long double>(b);
        const volatile long double hy = static_cast<long double>(c) / static_cast<long double>(d);
        const volatile long double hxy = hx * hy;
        const volatile long double hxOverY = hx / hy;
        const volatile long double hxOverD = hx / static_cast<long double>(d);
        const volatile long double hac = static_cast<long double>(a) * static_cast<long double>(c);
        ASSERT_EQ(bitsOf(x), bitsOf(hx)) << a << "/" << b;
        ASSERT_EQ(bitsOf(y), bitsOf(hy)) << c << "/" << d;
        ASSERT_EQ(bitsOf(x * y), bitsOf(hxy)) << a << "/" << b << " * " << c << "/" << d;
        ASSERT_EQ(bitsOf(x / y), bitsOf(hxOverY)) << a << "/" << b << " / " << c << "/" << d;
        ASSERT_EQ(bitsOf(x / ext(d)), bitsOf(hxOverD)) << a << "/" << b << " / " << d;
        ASSERT_EQ(bitsOf(ext(a) * ext(c)), bitsOf(hac)) << a << " * " << c;
    }
}

}  // namespace
}  // namespace sensor
