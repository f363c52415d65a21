#pragma once
#include <QtGlobal>

namespace platform {

// A monotonic clock in milliseconds, so that waits ignore midnight and clock
// changes. Tests switch to a test clock that only moves when advanced.
class Clock {
public:
    static qint64 msecs();

    // Test clock: starts at 0 and moves by advance(); with a step set, every
    // DoEvents() advances it by that step, so loops that wait on the clock
    // end without real time passing.
    static void useTestClock(bool on);
    static bool isTestClock();
    static void advance(qint64 ms);
    static void setAdvanceOnYield(qint64 ms);
    static qint64 advanceOnYield();
};

// One pass of the event loop: pending clicks, keys and timer ticks run.
void DoEvents();

}  // namespace platform
