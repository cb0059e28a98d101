#pragma once

namespace sensor {

// The smallest 1, 2 or 5 x 10^k at or above `value` (> 0), and the tick step that
// splits it into a few parts; exact decimal steps by repeated multiplication.
struct Scale {
    double top;
    double step;
};

Scale niceScale(double value);

}  // namespace sensor
