#pragma once
#include <QEventLoop>
#include <QtGlobal>

#include <functional>

namespace platform {

// A monotonic clock in milliseconds, so that waits ignore midnight and clock
// changes. Tests switch to a test clock that only moves when advanced.
class Clock {
public:
    static qint64 msecs();

    // Test clock: starts at 0 and moves by advance(); with a step set, every
    // DoEvents() (and every pass of WaitUntil) advances it by that step, so
    // loops that wait on the clock end without real time passing. advance()
    // wakes a WaitUntil asleep for events.
    static void useTestClock(bool on);
    static bool isTestClock();
    static void advance(qint64 ms);
    static void setAdvanceOnYield(qint64 ms);
    static qint64 advanceOnYield();
};

// One pass of the event loop: pending clicks, keys and timer ticks run.
void DoEvents();

// Yields at least once, then handles events as they come until the clock
// reads deadline or later. Between events the thread sleeps (a timer wakes
// it at the deadline), so a wait of seconds costs no processor time. With
// `done`, the wait ends as soon as it holds (checked before the first yield
// and after every pass); `flags` says which events are handled meanwhile.
void WaitUntil(qint64 deadline, const std::function<bool()>& done = {},
               QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

}  // namespace platform
