/*
 * Builds a FrameRequest from settings plus either a seed or given displacements, leaving its other
 * fields at their defaults. The frame helpers pass that request to a fresh FrameMaker on each
 * call, so no maker's state carries over from one frame to the next.
 */
#pragma once

// Random-mode frames for the tests, through the one entry every edition uses.

#include <cstdint>
#include <vector>

#include "sensor/frame_numbers.h"

namespace sensor {

inline FrameRequest seededRequest(const Settings& settings, std::uint32_t seed) {
    FrameRequest request;
    request.settings = settings;
    request.seed = seed;
    return request;
}

inline FrameRequest givenRequest(const Settings& settings,
                                 std::vector<std::int32_t> displacements) {
    FrameRequest request;
    request.settings = settings;
    request.displacements = std::move(displacements);
    return request;
}

inline FrameNumbers seededFrame(const Settings& settings, std::uint32_t seed) {
    return FrameMaker().make(seededRequest(settings, seed));
}

inline FrameNumbers givenFrame(const Settings& settings, std::vector<std::int32_t> displacements) {
    return FrameMaker().make(givenRequest(settings, std::move(displacements)));
}

}  // namespace sensor
