#include "Sleep.h"

#include <QThread>

namespace platform {

namespace {
SleepHandler& handler() {
    static SleepHandler h;
    return h;
}
} // namespace

void Sleep(unsigned ms) {
    if (handler()) {
        handler()(ms);
        return;
    }
    QThread::msleep(ms);
}

void setSleepHandler(SleepHandler h) { handler() = std::move(h); }

} // namespace platform
