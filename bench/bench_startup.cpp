// Start-up of the lesson program: from starting the Marvolin process to its
// sign-in window mapped on the screen, outside its splash: less the time the
// splash (the window that maps after the backdrop) is on the screen, from
// its map to its unmap, which its wait of 4 seconds sets. It is timed beside
// a bare Qt window (bench_bare_window) from its process start to its window
// mapped, in the same run, on a virtual X display (Xvfb, no window manager)
// of its own. Each start of Marvolin comes between two starts of the bare
// window; the target is Marvolin's time outside the splash at most twice
// the mean of the two beside it, in the median start. Beside it comes the
// time less the 4 s wait alone, which also counts the splash's painting
// after its map and its closing. The program runs in a sample folder made by
// the content tool, so the media search finds its marker and no message
// comes first.
//   bench_startup [path/to/Marvolin [path/to/tutor-content]]
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

// Last: Xlib's macros clash with Qt's headers.
#include "xstart.h"

#include <cstdio>

namespace {

// Each start waits out the splash's 4 s: as many rounds as keep the run
// under three minutes.
constexpr int kRounds = 39;
constexpr int kWarmUp = 1;
constexpr double kSplashWaitMs = 4000;
constexpr double kTargetRatio = 2.0;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QDir here(app.applicationDirPath());
    const QString marvolin = args.size() > 1 ? args[1] : here.filePath("../lesson/Marvolin");
    const QString tool = args.size() > 2 ? args[2] : here.filePath("../content/tutor-content");
    const QString bare = here.filePath("bench_bare_window");
    for (const QString& f : {marvolin, tool, bare}) {
        if (!QFile::exists(f)) {
            std::fprintf(stderr, "bench_startup: %s is missing\n", qPrintable(f));
            return 2;
        }
    }

    QTemporaryDir work;
    const QString sample = work.filePath("sample");
    QProcess make;
    make.setStandardOutputFile(QProcess::nullDevice());
    make.start(tool, {sample, "--password", "bench"});
    if (!make.waitForFinished(120000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0) {
        std::fprintf(stderr, "bench_startup: the content tool failed\n");
        return 2;
    }

    bench::XDisplay x;
    if (!x.ok()) {
        std::fprintf(stderr, "bench_startup: Xvfb does not start (see packages.txt)\n");
        return 2;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("XDG_RUNTIME_DIR", work.filePath("run"));
    // As in a desktop session, whose bus address is known: with none, each
    // program would try to launch a bus of its own, as the staff benchmark
    // also keeps them from doing.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + work.filePath("no-session-bus"));
    QDir().mkpath(work.filePath("run"));
    QFile::setPermissions(work.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    bench::Starts starts;
    std::vector<double> lessWait;  // each round's time less the 4 s wait, the untimed ones first
    const bool timed = bench::timeBetween(
        kRounds, kWarmUp,
        [&] {
            double splash = -1;
            const double ms = x.timeStart(marvolin, sample, env, "Quintara Signin", 30000, "Quintara ", &splash);
            lessWait.push_back(ms - kSplashWaitMs);
            return ms < 0 || splash < 0 ? -1 : ms - splash;
        },
        [&] { return x.timeStart(bare, sample, env, "Bare Qt window"); }, starts);
    if (!timed) {
        std::fprintf(stderr, "bench_startup: a window did not appear in time\n");
        return 1;
    }
    lessWait.erase(lessWait.begin(), lessWait.begin() + kWarmUp);
    std::vector<double> lessWaitRatio;
    for (size_t i = 0; i < lessWait.size(); ++i)
        lessWaitRatio.push_back(lessWait[i] / ((starts.yardstick[i] + starts.yardstick[i + 1]) / 2));
    const bool ok = bench::reportStarts(starts, "  bare Qt window",
                                        "  Marvolin, to its sign-in window, outside the splash",
                                        "Marvolin start-up outside the splash (median ratio)", kTargetRatio);
    std::printf("%-66s %9.2f ms, %4.2f x\n", "  less the splash's 4 s wait alone: median, median ratio",
                bench::median(lessWait), bench::median(lessWaitRatio));
    return ok ? 0 : 1;
}
