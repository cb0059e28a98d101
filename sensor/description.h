#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sensor/frame_numbers.h"
#include "sensor/wavefront.h"

namespace sensor {

// The French texts that go with a frame: what the screen shows and what a screen
// reader says. All UTF-8.

// "Aléatoire", "Plat", "Basculement", "Défocalisation", "Coma", "Sphérique", "Turbulence",
// "Sinusoïde".
std::string_view modeLabel(WavefrontMode mode);

// One plain sentence telling a student what the mode shows.
std::string_view modeExplanation(WavefrontMode mode);

// `value` with `decimals` decimals and a decimal comma ("1,7"), whatever the locale.
std::string frenchDecimal(double value, int decimals);

// The frame in one sentence: lenslet count, mode, every spot displacement from the
// top, a sinusoid's period, phase, drift and whether the sensor sees it at all, the
// noise source, the spots out of their windows and the RMS error when the wavefront
// is known, e.g. "12 microlentilles, front d'onde défocalisation, déplacements des
// taches : 3, -2, ..., erreur RMS 1,7 px." A closed loop on a sinusoid adds what it
// leaves of it: the theory's |E| and, when given, the measured ratio of the recent
// frames (measuredRejection).
std::string describeFrame(const FrameNumbers& frame,
                          std::optional<double> measuredRejection = std::nullopt);

// The sinusoid's periods a lenslet of this pitch cannot see, in one sentence:
// "Invisibles pour un pas de 30 px : les périodes 30, 15 et 10 px à toute phase,
// 60, 20 et 12 px à la phase 0° ou 180°."
std::string blindPeriodsText(std::int32_t pitch);

}  // namespace sensor
