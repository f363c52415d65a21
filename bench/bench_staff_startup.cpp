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
#include <QTemporaryDir>

// Last: Xlib's macros clash with Qt's headers.
#include "xstart.h"

#include <cstdio>

namespace {

constexpr int kRounds = 15;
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

    std::vector<double> staff, plain;
    // One start of each first, untimed, so that both find their files cached.
    for (int round = -1; round < kRounds; ++round) {
        const bool staffFirst = round % 2 == 0;
        double a = -1, b = -1;
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == staffFirst)
                a = x.timeStart(kestomar, sample, env, "Quintara Administration Login");
            else
                b = x.timeStart(bare, sample, env, "Bare Qt window");
        }
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_staff_startup: a window did not appear within 20 s\n");
            return 1;
        }
        if (round < 0) continue;
        staff.push_back(a);
        plain.push_back(b);
    }

    const double staffMs = bench::median(staff), plainMs = bench::median(plain);
    std::printf("Start-up to the first window mapped, Xvfb without a window manager, median of %d starts each:\n",
                kRounds);
    std::printf("%-66s %9.2f ms\n", "  bare Qt window", plainMs);
    std::printf("%-66s %9.2f ms\n", "  Kestomar, to its login window", staffMs);
    const bool ok = bench::report("Kestomar start-up beside a bare Qt window (ratio)", staffMs / plainMs, "x",
                                  kTargetRatio);
    return ok ? 0 : 1;
}
