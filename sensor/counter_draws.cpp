#include "sensor/counter_draws.h"

// Random123 stops on processors its authors have not tested, wasm32 among them,
// though Philox is plain 32-bit integer arithmetic there as anywhere; the frame
// digests that the page is held to check that its words are the native ones.
#if defined(__wasm__) && !defined(__riscv)
#define __riscv 1
#define OMBRIX_RANDOM123_ARCHITECTURE
#endif
#include <Random123/philox.h>
#ifdef OMBRIX_RANDOM123_ARCHITECTURE
#undef __riscv
#undef OMBRIX_RANDOM123_ARCHITECTURE
#endif

namespace sensor {

FrameDraws::FrameDraws(std::uint32_t seed, std::int64_t frame, DrawPurpose purpose)
    : seed_(seed),
      purpose_(static_cast<std::uint32_t>(purpose)),
      frame_(static_cast<std::uint64_t>(frame)) {}

void FrameDraws::refill() {
    const r123::Philox4x32::ctr_type counter = {
        {static_cast<std::uint32_t>(block_), static_cast<std::uint32_t>(block_ >> 32),
         static_cast<std::uint32_t>(frame_), static_cast<std::uint32_t>(frame_ >> 32)}};
    const r123::Philox4x32::key_type key = {{seed_, purpose_}};
    const r123::Philox4x32::ctr_type out = r123::Philox4x32()(counter, key);
    for (std::size_t i = 0; i < 4; ++i) {
        words_[i] = out[i];
    }
    ++block_;
    next_ = 0;
}

}  // namespace sensor
