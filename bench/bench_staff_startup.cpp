// Start-up of the staff program: from starting the Kestomar process to its
// login window mapped on the screen, timed beside the same for a bare Qt
// window, in the same run, on a virtual X display (Xvfb, no window manager)
// of its own. Runs both by turns and compares the medians; the target is
// Kestomar taking at most 1.5 times as long. The program runs in a sample
// folder made by the content tool (so no media message comes first), with
// no secret store on its session bus.
//   bench_staff_startup [path/to/Kestomar [path/to/tutor-content]]
#include "benchfigures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <cstdio>
#include <sys/select.h>

namespace {

constexpr int kRounds = 15;
constexpr double kTargetRatio = 1.5;

// A free display number, as the X server's sockets show it.
int FreeDisplay()
{
    for (int n = 87; n < 200; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return n;
    return -1;
}

// Waits for a top-level window named title to be mapped; its time in ms
// since timer started, or a negative value after 20 s.
double WaitForMapped(Display* x, const QString& title, const QElapsedTimer& timer)
{
    const QByteArray wanted = title.toUtf8();
    const int fd = ConnectionNumber(x);
    while (timer.elapsed() < 20000) {
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type != MapNotify) continue;
            char* name = nullptr;
            const bool match = XFetchName(x, e.xmap.window, &name) && name && wanted == name;
            if (name) XFree(name);
            if (match) return timer.nsecsElapsed() / 1e6;
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 20000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    return -1;
}

// One start of program in folder, until its window is mapped; then it ends.
double TimeStart(Display* x, const QString& program, const QString& folder, const QProcessEnvironment& env,
                 const QString& title)
{
    XSync(x, True);  // drop what earlier runs left
    QProcess p;
    p.setProgram(program);
    p.setWorkingDirectory(folder);
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start();
    const double ms = p.waitForStarted(10000) ? WaitForMapped(x, title, timer) : -1;
    p.kill();
    p.waitForFinished(10000);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QDir here(app.applicationDirPath());
    const QString kestomar = args.size() > 1 ? args[1] : here.filePath("../maintenance/Kestomar");
    const QString tool = args.size() > 2 ? args[2] : here.filePath("../content/tutor-content");
    const QString bare = here.filePath("bench_bare_window");
    for (const QString& f : {kestomar, tool, bare}) {
        if (!QFile::exists(f)) {
            std::fprintf(stderr, "bench_staff_startup: %s is missing\n", qPrintable(f));
            return 2;
        }
    }

    QTemporaryDir work;
    const QString sample = work.filePath("sample");
    if (QProcess::execute(tool, {sample, "--password", "bench"}) != 0) {
        std::fprintf(stderr, "bench_staff_startup: the content tool failed\n");
        return 2;
    }

    const int n = FreeDisplay();
    const QString display = QStringLiteral(":%1").arg(n);
    QProcess xvfb;
    xvfb.setStandardOutputFile(QProcess::nullDevice());
    xvfb.setStandardErrorFile(QProcess::nullDevice());
    xvfb.start("Xvfb", {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (n < 0 || !xvfb.waitForStarted(10000)) {
        std::fprintf(stderr, "bench_staff_startup: Xvfb does not start (see packages.txt)\n");
        return 2;
    }
    Display* x = nullptr;
    for (int i = 0; i < 200 && !x; ++i) {
        x = XOpenDisplay(qPrintable(display));
        if (!x) QThread::msleep(50);
    }
    if (!x) {
        std::fprintf(stderr, "bench_staff_startup: cannot reach Xvfb on %s\n", qPrintable(display));
        return 2;
    }
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("XDG_CONFIG_HOME", work.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", work.filePath("run"));
    QDir().mkpath(work.filePath("run"));
    QFile::setPermissions(work.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + work.filePath("no-session-bus"));

    std::vector<double> staff, plain;
    // One start of each first, untimed, so that both find their files cached.
    for (int round = -1; round < kRounds; ++round) {
        const bool staffFirst = round % 2 == 0;
        double a = -1, b = -1;
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == staffFirst)
                a = TimeStart(x, kestomar, sample, env, "Quintara Administration Login");
            else
                b = TimeStart(x, bare, sample, env, "Bare Qt window");
        }
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_staff_startup: a window did not appear within 20 s\n");
            XCloseDisplay(x);
            xvfb.kill();
            xvfb.waitForFinished();
            return 1;
        }
        if (round < 0) continue;
        staff.push_back(a);
        plain.push_back(b);
    }
    XCloseDisplay(x);
    xvfb.kill();
    xvfb.waitForFinished();

    const double staffMs = bench::median(staff), plainMs = bench::median(plain);
    std::printf("Start-up to the first window mapped, Xvfb without a window manager, median of %d starts each:\n",
                kRounds);
    std::printf("%-66s %9.2f ms\n", "  bare Qt window", plainMs);
    std::printf("%-66s %9.2f ms\n", "  Kestomar, to its login window", staffMs);
    const bool ok = bench::report("Kestomar start-up beside a bare Qt window (ratio)", staffMs / plainMs, "x",
                                  kTargetRatio);
    return ok ? 0 : 1;
}
