// Yielding to the GUI message loop. The program runs on one thread; every wait
// lets the loop run and sleeps on events, never spins.
#pragma once

#include <functional>

// Processes the pending events and returns (the design's DoEvents).
void DoEvents();

// Lets the event loop run for ms milliseconds, sleeping while no event comes.
void EvSleep(int ms);

// Runs job once from the event loop, no sooner than ms milliseconds from now:
// in whichever pass of the loop comes then, a wait of the link's reads as well
// as DoEvents. Answers a number for EvCancel.
int EvLater(int ms, std::function<void()> job);
// A job that has not run yet will not run.
void EvCancel(int id);

// Lets the event loop run until done() is true or timeoutMs have passed
// (timeoutMs < 0: no limit). done() is tested after every batch of events.
// Returns the last result of done().
bool EvWaitFor(const std::function<bool()>& done, int timeoutMs);
