#pragma once
// The benchmarks' way of letting a window's event loop run for a while.
#include <QEventLoop>
#include <QTimer>

namespace bench {

// Lets the event loop run for ms, sleeping while nothing happens.
inline void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace bench
