#include "web/core/ombrix_web.h"

#include <cmath>
#include <iterator>
#include <string>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/frame_numbers.h"
#include "sensor/rules.h"

#define OMBRIX_EXPORT(name) __attribute__((export_name(#name)))

namespace {

constexpr std::int32_t kMaxLenslets = sensor::kLensletRange.high;

struct WebFrame {
    raster::Raster raster{sensor::kFieldSize, sensor::kFieldSize};
    // One maker for the page's life, so that an animation only slides the screen.
    sensor::FrameMaker maker;
    sensor::FrameNumbers numbers;
    std::int32_t displacements[kMaxLenslets] = {};
};

WebFrame& state() {
    static WebFrame frame;
    return frame;
}

// Made once: the page reads it at start, the node tests at any time.
const std::string& rules() {
    static const std::string json = sensor::rulesJson();
    return json;
}

bool within(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

bool validRequest(std::int32_t lenslets, std::int32_t noise, std::int32_t mode,
                  std::int32_t amplitude, std::int32_t dOverR0, std::int32_t wind,
                  std::int32_t frame, std::int32_t displacementCount) {
    return sensor::kLensletRange.contains(lenslets) && sensor::kNoiseRange.contains(noise) &&
           within(mode, 0, std::size(sensor::kModeRules) - 1) &&
           sensor::kAmplitudeRange.contains(amplitude) && sensor::kDOverR0Range.contains(dOverR0) &&
           sensor::kWindRange.contains(wind) && sensor::kFrameRange.contains(frame) &&
           (displacementCount == 0 || displacementCount == lenslets);
}

bool validDisplacements(const std::int32_t* values, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (!sensor::kDisplacementRange.contains(values[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" {

OMBRIX_EXPORT(ombrix_rules) const char* ombrix_rules() {
    return rules().c_str();
}

OMBRIX_EXPORT(ombrix_rules_length) std::int32_t ombrix_rules_length() {
    return static_cast<std::int32_t>(rules().size());
}

OMBRIX_EXPORT(ombrix_displacement_buffer) std::int32_t* ombrix_displacement_buffer() {
    return state().displacements;
}

OMBRIX_EXPORT(ombrix_draw)
std::int32_t ombrix_draw(std::int32_t lenslets, std::int32_t noise, std::int32_t mode,
                         std::int32_t amplitude, std::int32_t d_over_r0, std::int32_t wind,
                         std::uint32_t seed, std::int32_t frame, std::int32_t displacement_count) {
    WebFrame& web = state();
    if (!validRequest(lenslets, noise, mode, amplitude, d_over_r0, wind, frame,
                      displacement_count) ||
        !validDisplacements(web.displacements, displacement_count)) {
        return 0;
    }
    sensor::FrameRequest request;
    request.settings.lenslets = lenslets;
    request.settings.noise = noise;
    request.wavefront = {sensor::kModeRules[mode].mode, amplitude, d_over_r0, wind};
    request.seed = seed;
    request.frame = frame;
    if (displacement_count > 0) {
        request.displacements.emplace(web.displacements, web.displacements + displacement_count);
    }
    web.numbers = web.maker.make(request);
    raster::RasterCanvas canvas(web.raster);
    sensor::drawFrame(canvas, web.numbers);
    return 1;
}

// The raster's words are 0xFFBBGGRR, so on this little-endian machine their bytes
// already read R, G, B, A = 255: the page shows them without copying.
OMBRIX_EXPORT(ombrix_pixels) const std::uint8_t* ombrix_pixels() {
    return reinterpret_cast<const std::uint8_t*>(state().raster.words());
}

OMBRIX_EXPORT(ombrix_width) std::int32_t ombrix_width() {
    return state().raster.width();
}

OMBRIX_EXPORT(ombrix_height) std::int32_t ombrix_height() {
    return state().raster.height();
}

OMBRIX_EXPORT(ombrix_lenslet_count) std::int32_t ombrix_lenslet_count() {
    return static_cast<std::int32_t>(state().numbers.lenslets.size());
}

OMBRIX_EXPORT(ombrix_displacement) std::int32_t ombrix_displacement(std::int32_t lenslet) {
    const auto& lenslets = state().numbers.lenslets;
    if (!within(lenslet, 1, static_cast<std::int64_t>(lenslets.size()))) {
        return 0;
    }
    return lenslets[lenslet - 1].displacement;
}

OMBRIX_EXPORT(ombrix_rms_error) double ombrix_rms_error() {
    const auto& figures = state().numbers.figures;
    return figures ? figures->errorRms : std::nan("");
}

}  // extern "C"
