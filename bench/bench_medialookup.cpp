// Speed of a media lookup in a school-sized folder: 30,000 files (20,000
// pictures and 10,000 sounds), a name asked for in other letter case and a
// name that is not there, each within a frame (16 ms).
//
//   bench_medialookup [rounds]
//
// The folder is made in a temporary folder. It also prints, without a
// target, the first lookup (which reads the folder) and the first lookup
// after another file was added.
#include "benchfigures.h"
#include "lesson/data/medialookup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

using bench::median;
using bench::report;

namespace {

constexpr int kPictures = 20000;
constexpr int kSounds = 10000;
constexpr double kLookupTargetMs = 16.0;

double timeMs(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    return double(t.nsecsElapsed()) / 1e6;
}

bool touch(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 201;
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString folder = dir.path();
    for (int i = 0; i < kPictures; ++i)
        if (!touch(folder + QStringLiteral("/word%1.bmp").arg(i, 5, 10, QLatin1Char('0')))) return 1;
    for (int i = 0; i < kSounds; ++i)
        if (!touch(folder + QStringLiteral("/word%1.wav").arg(i, 5, 10, QLatin1Char('0')))) return 1;
    std::printf("a folder of %d files (%d pictures, %d sounds); median of %d lookups each\n", kPictures + kSounds,
                kPictures, kSounds, rounds);

    QRandomGenerator rng(11);
    const auto otherCase = [&] {
        return QStringLiteral("WORD%1.BMP").arg(rng.bounded(kPictures), 5, 10, QLatin1Char('0'));
    };
    bool found = true;
    const double first = timeMs([&] { found &= !data::FindFileNoCase(folder, otherCase()).isEmpty(); });

    std::vector<double> hit, miss;
    for (int r = 0; r < rounds; ++r) {
        hit.push_back(timeMs([&] { found &= !data::FindFileNoCase(folder, otherCase()).isEmpty(); }));
        miss.push_back(timeMs([&] { found &= data::FindFileNoCase(folder, QStringLiteral("nosuchword.bmp")).isEmpty(); }));
    }
    if (!touch(folder + QStringLiteral("/recorded.wav"))) return 1;
    const double afterAdd = timeMs([&] { found &= !data::FindFileNoCase(folder, QStringLiteral("RECORDED.WAV")).isEmpty(); });
    if (!found) {
        std::fprintf(stderr, "a lookup gave the wrong answer\n");
        return 1;
    }

    std::printf("%-66s %9.2f ms\n", "first lookup, the folder read", first);
    std::printf("%-66s %9.2f ms\n", "first lookup after a file was added", afterAdd);
    bool ok = true;
    ok &= report("lookup of a name in other letter case (median)", median(hit), "ms", kLookupTargetMs);
    ok &= report("lookup of a name that is not there (median)", median(miss), "ms", kLookupTargetMs);
    return ok ? 0 : 1;
}
