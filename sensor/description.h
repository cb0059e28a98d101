#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sensor/frame_numbers.h"
#include "sensor/language.h"

namespace sensor {

// The frame in one sentence, what a screen reader says of it in every edition:
// lenslet count, mode, every spot displacement from the top, a sinusoid's period,
// phase, drift and whether the sensor sees it at all, the noise source, the spots
// out of their windows and the RMS error when the wavefront is known, e.g. "12
// microlentilles, front d'onde défocalisation, déplacements des taches : 3, -2,
// ..., erreur RMS 1,70 rad." A closed loop on a sinusoid adds what it leaves of it:
// the theory's |E| and, when given, the measured ratio of the recent frames
// (measuredRejection). Empty for a frame with no lenslets (none drawn yet).
std::string describeFrame(const FrameNumbers& frame, Language language,
                          std::optional<double> measuredRejection = std::nullopt);

// The sinusoid's periods a lenslet of this pitch cannot see, in one sentence:
// "Invisibles pour un pas de 30 px : les périodes 30, 15 et 10 px à toute phase,
// 60, 20 et 12 px à la phase 0° ou 180°."
std::string blindPeriodsText(std::int32_t pitch, Language language);

}  // namespace sensor
