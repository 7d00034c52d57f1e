#include "platform/eventloop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool EvWaitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    bool ok = done && done();
    while (!ok) {
        qint64 left = timeoutMs < 0 ? 1000 : timeoutMs - clock.elapsed();
        if (left <= 0) break;
        if (QCoreApplication::instance()) {
            // The timer wakes the wait when no other event comes in time.
            QTimer wake;
            wake.setSingleShot(true);
            wake.start(static_cast<int>(left));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(left, 10)));
        }
        ok = done && done();
    }
    return ok;
}

void EvSleep(int ms) {
    EvWaitFor([] { return false; }, ms < 0 ? 0 : ms);
}
