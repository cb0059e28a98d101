/*
 * Turns generator output into deviates: uniformOpen takes one generator step and gaussian twelve,
 * which fixes the sequence.
 */
#include "sensor/deviates.h"

namespace sensor {

double uniformOpen(std::mt19937& generator) {
    return (static_cast<double>(generator()) + 0.5) * 0x1p-32;
}

double gaussian(std::mt19937& generator) {
    double sum = 0.0;
    for (int i = 0; i < 12; ++i) {
        sum += uniformOpen(generator);
    }
    return sum - 6.0;
}

}  // namespace sensor
