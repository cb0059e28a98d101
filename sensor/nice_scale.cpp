/*
 * Brackets a positive value by a power of ten, then tries multiples of it: 30 gives decade 10, top
 * 50 and step 10.
 */
#include "sensor/nice_scale.h"

#include <initializer_list>

namespace sensor {

Scale niceScale(double value) {
    double decade = 1.0;
    while (decade * 10 <= value) {
        decade *= 10;
    }
    while (decade > value) {
        decade /= 10;
    }
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (decade * factor >= value) {
            const double top = decade * factor;
            // A top of 20 gets steps of 5.
            return {top, factor == 2.0 ? top / 4 : top / 5};
        }
    }
    return {decade * 10, decade * 2};
}

}  // namespace sensor
