#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "raster/ellipse.h"

namespace fuzz {

// Reads a fuzz input front to back as operation codes, coordinates and colours.
// Past the end every read yields zero and exhausted() turns true, so the caller
// drops an operation that was cut off instead of running it on made-up values.
class OpReader {
public:
    OpReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool exhausted() const { return short_; }

    std::uint8_t byte() {
        if (at_ >= size_) {
            short_ = true;
            return 0;
        }
        return data_[at_++];
    }

    // Little-endian, so the same bytes mean the same value everywhere.
    std::uint32_t word() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= std::uint32_t{byte()} << shift;
        }
        return value;
    }

    // A tag byte chooses the width, so that mutations reach the small raster, the
    // 480 field, the whole 32-bit range and the sizes where the canvas changes
    // method without waiting for four lucky bytes.
    int coordinate() {
        switch (byte() & 3) {
            case 0:
                return static_cast<std::int8_t>(byte());
            case 1: {
                const std::uint8_t low = byte();
                return static_cast<std::int16_t>(low | (byte() << 8));
            }
            case 2:
                return static_cast<std::int32_t>(word());
            default:
                return kLandmarks[byte() % std::size(kLandmarks)];
        }
    }

private:
    static constexpr int kStepLimit = static_cast<int>(raster::kSteppedEllipseLimit);
    static constexpr int kLandmarks[] = {
        INT_MIN,
        INT_MIN + 1,
        INT_MIN / 2,
        -kStepLimit - 1,
        -kStepLimit,
        -1,
        0,
        1,
        2,
        3,
        4,
        5,
        6,
        7,
        8,
        239,
        240,
        475,
        479,
        480,
        481,
        484,
        485,
        kStepLimit - 1,
        kStepLimit,
        kStepLimit + 1,
        kStepLimit + 2,
        kStepLimit + 3,
        INT_MAX / 2,
        INT_MAX - 2,
        INT_MAX - 1,
        INT_MAX,
        1 << 30,
        -(1 << 30),
        (1 << 30) + 479,
        65535,
        -65536,
        INT_MIN + 480,
        INT_MAX - 480,
        (INT_MAX - 480) / 2,
    };

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool short_ = false;
};

}  // namespace fuzz
