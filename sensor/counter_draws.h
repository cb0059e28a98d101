#pragma once

#include <array>
#include <cstdint>

namespace sensor {

// Why a frame draws random numbers: each purpose is its own stream, so that the
// picks and the detector's counts of one frame never share a number.
enum class DrawPurpose : std::uint32_t { Picks = 1, Detector = 2 };

// The random words of one frame from Philox4x32-10 (Random123, Salmon et al.,
// SC'11), keyed by (seed, purpose) and counted from the frame number, so that any
// frame's stream starts in constant time, however far it is from frame 0.
// Integer operations only: the same words on every processor. Invariant: next_ <=
// 4, and block_ counts the blocks already taken.
class FrameDraws {
public:
    FrameDraws(std::uint32_t seed, std::int64_t frame, DrawPurpose purpose);

    // The next 32 bits.
    std::uint32_t operator()() {
        if (next_ == 4) {
            refill();
        }
        return words_[next_++];
    }
    // The next two words, the first in the low half.
    std::uint64_t next64() {
        const std::uint64_t low = (*this)();
        return low | (std::uint64_t{(*this)()} << 32);
    }

private:
    void refill();

    std::uint32_t seed_;
    std::uint32_t purpose_;
    std::uint64_t frame_;
    std::uint64_t block_ = 0;
    std::array<std::uint32_t, 4> words_{};
    std::size_t next_ = 4;
};

}  // namespace sensor
