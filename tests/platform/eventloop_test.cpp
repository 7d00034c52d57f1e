/*
 * Times EvWaitFor on a real Qt event loop, once with a condition that a timer event sets and once
 * with one that never holds. Both tests first need a QCoreApplication, on which Qt's timers and
 * event delivery depend.
 */
#include "platform/eventloop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <ctime>

namespace {

void NeedApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    // Kept for the rest of the process; argc and argv are static because Qt goes on referring to
    // them.
    new QCoreApplication(argc, argv);
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

TEST(EventLoop, WaitEndsWhenAnEventDeliversTheCondition) {
    NeedApplication();
    bool fired = false;
    QTimer::singleShot(30, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(EvWaitFor([&] { return fired; }, 5000));
    // The 30 ms timer has to end the wait long before its 5000 ms limit.
    EXPECT_LT(t.elapsed(), 2000);
}

TEST(EventLoop, WaitTimesOutAndSleepsInsteadOfSpinning) {
    NeedApplication();
    double cpu = CpuSeconds();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(EvWaitFor([] { return false; }, 200));
    EXPECT_GE(t.elapsed(), 195);
    // A spinning wait would burn about the whole 200 ms of CPU.
    EXPECT_LT(CpuSeconds() - cpu, 0.1);
}
