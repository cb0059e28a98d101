/*
 * Builds a run's CSV in memory: the constructor puts down the header, and add() appends one row in
 * the same column order, so the two must be changed together. The pixel columns are the radian
 * ones times one shared factor, rounded only after the multiplication.
 */
#include "exporter/frame_series.h"

#include "exporter/plain_number.h"
#include "sensor/turbulence.h"

namespace exporter {

std::string sixDigits(double value) {
    return plainNumber(value, std::chars_format::general, 6);
}

FrameSeries::FrameSeries()
    : text_(
          "frame,incoming_rms_rad,error_rms_rad,residual_rms_rad,strehl,strehl_marechal,"
          "clamped_actuators,incoming_rms_px,error_rms_px,residual_rms_px\n") {}

void FrameSeries::add(std::int64_t frame, const sensor::FrameNumbers& numbers) {
    if (!numbers.figures) {
        return;
    }
    const sensor::WavefrontFigures& f = *numbers.figures;
    const auto px = [](double radians) { return sixDigits(radians * sensor::kPixelsPerRadian); };
    // Figures that are missing become empty fields, so that each row still has the header's ten
    // columns.
    const std::string residual = f.residualRms ? sixDigits(*f.residualRms) : "";
    const std::string residualPx = f.residualRms ? px(*f.residualRms) : "";
    const std::string clamped = numbers.mirror ? std::to_string(numbers.mirror->clamped) : "";
    text_ += std::to_string(frame) + ',' + sixDigits(f.incomingRms) + ',' + sixDigits(f.errorRms) +
             ',' + residual + ',' + sixDigits(f.strehl) + ',' + sixDigits(f.strehlMarechal) + ',' +
             clamped + ',' + px(f.incomingRms) + ',' + px(f.errorRms) + ',' + residualPx + '\n';
}

}  // namespace exporter
