#pragma once
// The start-up benchmarks' stage: an Xvfb display of their own (no window
// manager), one start of a program timed from its process start to a
// top-level window of a given title being mapped, and starts of a program
// timed between starts of a yardstick.
#include "benchfigures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <X11/Xlib.h>
#include <cstdio>
#include <cerrno>
#include <csignal>
#include <sys/select.h>
#include <vector>

namespace bench {

class XDisplay {
public:
    // Starts Xvfb on a free display number; ok() says whether it answers.
    XDisplay()
    {
        for (int n = 87; n < 200 && name_.isEmpty(); ++n)
            if (displayFree(n)) name_ = QStringLiteral(":%1").arg(n);
        if (name_.isEmpty()) return;
        xvfb_.setStandardOutputFile(QProcess::nullDevice());
        xvfb_.setStandardErrorFile(QProcess::nullDevice());
        xvfb_.start(QStringLiteral("Xvfb"), {name_, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted(10000)) return;
        for (int i = 0; i < 200 && !x_; ++i) {
            x_ = XOpenDisplay(qPrintable(name_));
            if (!x_) QThread::msleep(50);
        }
        if (!x_) return;
        XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
        XSync(x_, False);
    }
    ~XDisplay()
    {
        if (x_) XCloseDisplay(x_);
        // Asked to end, the server removes its lock and socket; killed, it
        // would leave them to take up its display number.
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000)) {
            xvfb_.kill();
            xvfb_.waitForFinished();
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return x_ != nullptr; }
    const QString& name() const { return name_; }

    // One start of program in folder, until its window titled title is
    // mapped (ms since the start; negative after timeoutMs); then it ends.
    // With passedMs, *passedMs is the time that the window mapped next after
    // the one titled passAfter spent on the screen, from its map to its
    // unmap, before title mapped; negative when it did not come and go.
    double timeStart(const QString& program, const QString& folder, const QProcessEnvironment& env,
                     const QString& title, int timeoutMs = 20000, const QString& passAfter = {},
                     double* passedMs = nullptr)
    {
        XSync(x_, True);  // drop what earlier runs left
        QProcess p;
        p.setProgram(program);
        p.setWorkingDirectory(folder);
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        p.start();
        double passed = -1;
        const QString after = passedMs ? passAfter : QString();
        const double ms = p.waitForStarted(10000) ? waitForMapped(title, after, timer, timeoutMs, passed) : -1;
        if (passedMs) *passedMs = passed;
        p.kill();
        p.waitForFinished(10000);
        return ms;
    }

private:
    // No server holds display n: no lock, or one left by a server that is
    // gone, which the next server takes over.
    static bool displayFree(int n)
    {
        QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
        if (!lock.exists()) return !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));
        if (!lock.open(QIODevice::ReadOnly)) return false;
        const long pid = lock.readAll().trimmed().toLong();
        return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }

    double waitForMapped(const QString& title, const QString& passAfter, const QElapsedTimer& timer, int timeoutMs,
                         double& passed)
    {
        const QByteArray wanted = title.toUtf8(), before = passAfter.toUtf8();
        const int fd = ConnectionNumber(x_);
        bool passNext = false;
        Window passWindow = None;
        double passMapped = -1;
        while (timer.elapsed() < timeoutMs) {
            while (XPending(x_)) {
                XEvent e;
                XNextEvent(x_, &e);
                const double ms = timer.nsecsElapsed() / 1e6;
                if (e.type == UnmapNotify && passWindow != None && e.xunmap.window == passWindow && passed < 0) {
                    passed = ms - passMapped;
                    continue;
                }
                if (e.type != MapNotify) continue;
                char* name = nullptr;
                XFetchName(x_, e.xmap.window, &name);
                const QByteArray mapped = name ? QByteArray(name) : QByteArray();
                if (name) XFree(name);
                if (mapped == wanted) return ms;
                if (passNext) {
                    passNext = false;
                    passWindow = e.xmap.window;
                    passMapped = ms;
                } else if (!before.isEmpty() && passWindow == None && mapped == before) {
                    passNext = true;
                }
            }
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{0, 20000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
        }
        return -1;
    }

    QString name_;
    QProcess xvfb_;
    Display* x_ = nullptr;
};

// Every start of one program timed between two starts of a yardstick,
// and each such start over the mean of the two beside it: the machine's
// speed drifts from one second to the next, and the three share it.
struct Starts {
    std::vector<double> program, yardstick, ratio;
};

// Starts the yardstick and the program by turns, the yardstick first and
// last (Y P Y P ... Y), after warmUp untimed rounds so that both find
// their files cached. False when a start timed out.
template <class StartProgram, class StartYardstick>
bool timeBetween(int rounds, int warmUp, StartProgram program, StartYardstick yardstick, Starts& out)
{
    double before = yardstick();
    if (before < 0) return false;
    for (int round = -warmUp; round < rounds; ++round) {
        const double ms = program();
        const double after = yardstick();
        if (ms < 0 || after < 0) return false;
        if (round >= 0) {
            if (out.yardstick.empty()) out.yardstick.push_back(before);
            out.yardstick.push_back(after);
            out.program.push_back(ms);
            out.ratio.push_back(ms / ((before + after) / 2));
        }
        before = after;
    }
    return true;
}

// Prints the medians of each and of the ratios, with the middle half of
// the ratios; false when the median ratio misses its target.
inline bool reportStarts(const Starts& s, const char* yardstickName, const char* programName, const char* verdict,
                   double targetRatio)
{
    std::printf("Start-up to the first window mapped, Xvfb without a window manager, medians of %zu starts"
                " between %zu of the yardstick:\n",
                s.program.size(), s.yardstick.size());
    const double programMs = median(s.program), yardstickMs = median(s.yardstick);
    std::printf("%-66s %9.2f ms\n", yardstickName, yardstickMs);
    std::printf("%-66s %9.2f ms\n", programName, programMs);
    std::printf("%-66s %9.2f x\n", "  the ratio of the two medians", programMs / yardstickMs);
    const auto [low, high] = middleHalf(s.ratio);
    std::printf("%-66s %4.2f to %4.2f x\n", "  the middle half of the ratios",
                low, high);
    return bench::report(verdict, median(s.ratio), "x", targetRatio);
}

}  // namespace bench
