#include "platform/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {
namespace {
struct State {
    QElapsedTimer real;
    bool test = false;
    qint64 testNow = 0;
    qint64 yieldStep = 0;
    State() { real.start(); }
};
State& state() { static State s; return s; }
}  // namespace

qint64 Clock::msecs() { return state().test ? state().testNow : state().real.elapsed(); }

void Clock::useTestClock(bool on)
{
    state().test = on;
    state().testNow = 0;
    state().yieldStep = 0;
}

bool Clock::isTestClock() { return state().test; }
void Clock::advance(qint64 ms) { state().testNow += ms; }
void Clock::setAdvanceOnYield(qint64 ms) { state().yieldStep = ms; }
qint64 Clock::advanceOnYield() { return state().yieldStep; }

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (state().test) state().testNow += state().yieldStep;
}

}  // namespace platform
