/*
 * Turns a calibration's interaction matrix into CSV text in memory, with one column per actuator
 * and one row per lenslet.
 */
#include "exporter/calibration_table.h"

#include "exporter/plain_number.h"

namespace exporter {

std::string calibrationTable(const sensor::Calibration& calibration) {
    const sensor::Matrix& m = calibration.interaction;
    std::string text = "lenslet";
    for (std::int32_t k = 0; k < m.cols; ++k) {
        text += ",actuator_" + std::to_string(k);
    }
    text += '\n';
    for (std::int32_t i = 0; i < m.rows; ++i) {
        // Lenslets are numbered from 1, while the header's actuators start at 0.
        text += std::to_string(i + 1);
        for (std::int32_t k = 0; k < m.cols; ++k) {
            text += ',' + plainNumber(m(i, k));
        }
        text += '\n';
    }
    return text;
}

}  // namespace exporter
