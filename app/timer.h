#pragma once

#include <QObject>
#include <QTimer>

namespace app {

// A periodic clock with an enabled state of its own. The state is what the window
// switches; the underlying QTimer follows it. Enabling starts the period anew, so
// the first tick comes one full interval later. Ticks never queue up behind a slow
// handler: QTimer delivers at most one pending tick.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int intervalMs, QObject* parent = nullptr);

    bool enabled() const { return enabled_; }
    // Records the new state first, then starts or stops the clock. A clock the
    // system refuses to start raises std::runtime_error and still counts as on.
    void setEnabled(bool enabled);

    int interval() const { return clock_.interval(); }
    // Whether the clock is really running (it may not be while enabled, see above).
    bool running() const { return clock_.timerId() > 0; }

signals:
    void timeout();

private:
    QTimer clock_;
    bool enabled_ = false;
};

}  // namespace app
