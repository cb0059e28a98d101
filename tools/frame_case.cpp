#include "tools/frame_case.h"

#include <cstdio>
#include <sstream>

#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "tools/fnv1a.h"

namespace tools {

namespace {

std::optional<std::vector<std::int32_t>> parseList(const std::string& text) {
    std::vector<std::int32_t> values;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            values.push_back(std::stoi(item));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return values;
}

bool applyOption(sensor::FrameRequest& request, const std::string& key, const std::string& value) {
    try {
        if (key == "seed") {
            request.seed = static_cast<std::uint32_t>(std::stoul(value));
        } else if (key == "displacements") {
            request.displacements = parseList(value);
            return request.displacements.has_value();
        } else if (key == "amplitude") {
            request.wavefront.amplitude = std::stoi(value);
        } else if (key == "d-over-r0") {
            request.wavefront.dOverR0 = std::stoi(value);
        } else if (key == "wind") {
            request.wavefront.wind = std::stoi(value);
        } else if (key == "frame") {
            request.frame = std::stoll(value);
        } else if (key == "loop") {
            request.loop.closed = value == "closed";
            return request.loop.closed;
        } else if (key == "gain") {
            request.loop.gain = std::stoi(value);
        } else if (key == "delay") {
            request.loop.delay = std::stoi(value);
        } else if (key == "period") {
            request.wavefront.period = std::stoi(value);
        } else if (key == "phase") {
            request.wavefront.phase = std::stoi(value);
        } else if (key == sensor::kNoiseSourceKey) {
            if (value != sensor::noiseSourceName(sensor::NoiseSource::Photons)) {
                return false;
            }
            request.detector.source = sensor::NoiseSource::Photons;
        } else if (key == sensor::kPaletteKey) {
            const auto palette = sensor::paletteFromName(value);
            if (!palette) {
                return false;
            }
            request.palette = *palette;
        } else if (key == "photons") {
            request.detector.photons = std::stoi(value);
        } else if (key == "read-noise") {
            request.detector.readNoise = std::stoi(value);
        } else if (key == "spot") {
            request.detector.spotFactor = std::stoi(value);
        } else if (key == "window") {
            request.detector.window = std::stoi(value);
        } else if (key == sensor::kMisregistrationRange.key) {
            request.calibration.misregistration = std::stoi(value);
        } else if (key == sensor::kPushRange.key) {
            request.calibration.push = std::stoi(value);
        } else if (key == sensor::kModesRange.key) {
            request.calibration.modes = std::stoi(value);
        } else if (key == sensor::kReconstructorKey) {
            if (value != sensor::reconstructorName(sensor::Reconstructor::Measured)) {
                return false;
            }
            request.calibration.reconstructor = sensor::Reconstructor::Measured;
        } else {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

std::optional<sensor::FrameRequest> parseFrameCase(const std::string& text) {
    std::istringstream in(text);
    std::string mode;
    sensor::FrameRequest request;
    if (!(in >> mode >> request.settings.lenslets >> request.settings.noise)) {
        return std::nullopt;
    }
    const auto parsedMode = sensor::modeFromName(mode);
    if (!parsedMode) {
        return std::nullopt;
    }
    request.wavefront.mode = *parsedMode;
    std::string option;
    while (in >> option) {
        const std::size_t equals = option.find('=');
        if (equals == std::string::npos ||
            !applyOption(request, option.substr(0, equals), option.substr(equals + 1))) {
            return std::nullopt;
        }
    }
    return request;
}

raster::Raster frameRaster(const sensor::FrameNumbers& frame) {
    raster::Raster raster(sensor::kFieldSize, sensor::kFieldSize);
    raster::RasterCanvas canvas(raster);
    sensor::drawFrame(canvas, frame);
    return raster;
}

std::uint64_t rasterDigest(const raster::Raster& raster) {
    Fnv1a hash;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            hash.add(raster.pixel(x, y));
        }
    }
    return hash.value();
}

std::uint64_t frameDigest(const sensor::FrameNumbers& frame) {
    return rasterDigest(frameRaster(frame));
}

std::string hex(std::uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

}  // namespace tools
