#include "Timer.h"

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(false);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &Timer::OnTimer);
    timer_.start();
}

bool Timer::Enabled() const { return enabled_; }

void Timer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) timer_.start();
    else timer_.stop();
}

int Timer::Interval() const { return timer_.interval(); }

void Timer::SetInterval(int ms) {
    if (ms == timer_.interval()) return;
    // QTimer restarts a running timer with the new interval, which is what a window timer does.
    timer_.setInterval(ms);
    if (!enabled_) timer_.stop();
}

} // namespace platform
