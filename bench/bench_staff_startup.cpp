// Start-up of the staff program: from starting the Kestomar process to its
// login window mapped on the screen, timed beside the same for a bare Qt
// window, in the same run, on a virtual X display (Xvfb, no window manager)
// of its own. Each start of Kestomar comes between two starts of the bare
// window; the target is Kestomar taking at most 1.5 times as long as the
// mean of the two beside it, in the median start. The program runs in a
// sample folder made by the content tool (so no media message comes first),
// with no secret store on its session bus.
//   bench_staff_startup [path/to/Kestomar [path/to/tutor-content]]
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

// Last: Xlib's macros clash with Qt's headers.
#include "xstart.h"

#include <cstdio>

namespace {

// A start takes a tenth of a second: enough rounds for a steady median.
constexpr int kRounds = 201;
constexpr int kWarmUp = 5;
constexpr double kTargetRatio = 1.5;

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

    bench::XDisplay x;
    if (!x.ok()) {
        std::fprintf(stderr, "bench_staff_startup: Xvfb does not start (see packages.txt)\n");
        return 2;
    }
    const QString display = x.name();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("XDG_CONFIG_HOME", work.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", work.filePath("run"));
    QDir().mkpath(work.filePath("run"));
    QFile::setPermissions(work.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + work.filePath("no-session-bus"));

    bench::Starts starts;
    const bool timed = bench::timeBetween(
        kRounds, kWarmUp, [&] { return x.timeStart(kestomar, sample, env, "Quintara Administration Login"); },
        [&] { return x.timeStart(bare, sample, env, "Bare Qt window"); }, starts);
    if (!timed) {
        std::fprintf(stderr, "bench_staff_startup: a window did not appear within 20 s\n");
        return 1;
    }
    const bool ok = bench::reportStarts(starts, "  bare Qt window", "  Kestomar, to its login window",
                                        "Kestomar start-up beside a bare Qt window (median ratio)", kTargetRatio);
    return ok ? 0 : 1;
}
