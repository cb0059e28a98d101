#pragma once

#include <bit>
#include <cstdint>

namespace tools {

// 64-bit FNV-1a over 32-bit values, each taken as its four little-endian bytes
// whatever the host's order, so that a digest names the values, not the machine.
class Fnv1a {
public:
    void add(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash_ ^= (value >> shift) & 0xFFu;
            hash_ *= 0x100000001B3u;
        }
    }
    void add(std::int32_t value) { add(static_cast<std::uint32_t>(value)); }
    // Every bit of a double: its low 32 bits, then its high 32.
    void add(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        add(static_cast<std::uint32_t>(bits));
        add(static_cast<std::uint32_t>(bits >> 32));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

}  // namespace tools
