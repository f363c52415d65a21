#include "platform/clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>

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

// A wait asleep in the window thread's event dispatcher returns from its
// pass once woken.
void wakeWaits()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(app->thread())) d->wakeUp();
}
}  // namespace

qint64 Clock::msecs() { return state().test ? state().testNow : state().real.elapsed(); }

void Clock::useTestClock(bool on)
{
    state().test = on;
    state().testNow = 0;
    state().yieldStep = 0;
}

bool Clock::isTestClock() { return state().test; }

void Clock::advance(qint64 ms)
{
    state().testNow += ms;
    wakeWaits();
}

void Clock::setAdvanceOnYield(qint64 ms) { state().yieldStep = ms; }
qint64 Clock::advanceOnYield() { return state().yieldStep; }

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (state().test) state().testNow += state().yieldStep;
}

void WaitUntil(qint64 deadline, const std::function<bool()>& done, QEventLoop::ProcessEventsFlags flags)
{
    const auto finished = [&] { return done && done(); };
    if (finished()) return;
    QCoreApplication::processEvents(flags);
    if (state().test) state().testNow += state().yieldStep;
    // Wakes the pass below at the deadline; the test clock instead moves by
    // its step at every pass, or wakes it when advanced.
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    for (qint64 left = deadline - Clock::msecs(); left > 0 && !finished(); left = deadline - Clock::msecs()) {
        const bool stepping = state().test && state().yieldStep > 0;
        if (stepping) alarm.start(0);
        else if (!state().test && !alarm.isActive()) alarm.start(std::chrono::milliseconds(left));
        QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
        if (stepping) state().testNow += state().yieldStep;
    }
}

}  // namespace platform
