#include "app/timer.h"

#include <stdexcept>

namespace app {

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent), clock_(this) {
    clock_.setTimerType(Qt::PreciseTimer);
    clock_.setInterval(intervalMs);
    connect(&clock_, &QTimer::timeout, this, &Timer::timeout);
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        clock_.stop();
        return;
    }
    clock_.start();
    // A refused start leaves no valid (positive) timer id.
    if (clock_.timerId() <= 0) {
        throw std::runtime_error("Not enough timers available");
    }
}

}  // namespace app
