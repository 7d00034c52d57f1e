/*
 * Processes Qt events while the caller waits, and runs delayed jobs from single-shot timers.
 * Pending timers sit in a shared map by number; firing and EvCancel both remove the entry, so a
 * job runs at most once. Timers need event processing to fire, so a job can run in the middle of
 * EvWaitFor or EvSleep.
 */
#include "platform/eventloop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <map>
#include <thread>

namespace {

// The jobs waiting for their pass of the loop, by number.
std::map<int, QTimer*> gLater;
int gLaterLast = 0;

}  // namespace

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int EvLater(int ms, std::function<void()> job) {
    // Numbers start at 1, so 0 tells the caller that nothing was queued.
    if (!QCoreApplication::instance()) return 0;
    const int id = ++gLaterLast;
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [id, job = std::move(job)] {
        auto it = gLater.find(id);
        if (it == gLater.end()) return;
        it->second->deleteLater();
        // Removed before the job runs, so a job that cancels its own number finds nothing.
        gLater.erase(it);
        job();
    });
    gLater[id] = timer;
    timer->start(ms < 0 ? 0 : ms);
    return id;
}

void EvCancel(int id) {
    auto it = gLater.find(id);
    if (it == gLater.end()) return;
    it->second->stop();
    it->second->deleteLater();
    gLater.erase(it);
}

bool EvWaitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    bool ok = done && done();
    while (!ok) {
        // A negative timeout waits without limit, in slices of a second; zero tests the condition
        // once and handles no events.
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
