// Lesson program figures, on sample content made by the content tool and
// grown to a large school: 2,000 students, 10,000 words at one level and
// 1,000,000 attempt rows. A user action's target is one frame (16 ms) of
// work beyond its window's own build. Each timed figure is the median of
// many rounds, after a few untimed ones.
//  1. filling the sign-in list at an activation (target: 16 ms), and Enter
//     after a typed name (shown);
//  2. a level click to the first word presented, less the lesson window's
//     own build (made, shown and painted) timed just before it in the round
//     (target: 16 ms; the build and the whole click are shown);
//  3. a word check, from gathering the letters to the attempt row stored:
//     the durable commit's fdatasync (shown; at least one per attempt row)
//     and the work around it (target: 1 ms);
//  4. opening a level list of 10,000 words in a window already built and
//     presenting the first word (target: 16 ms);
//  5. the program's peak resident memory through a whole lesson (target:
//     150 MB).
// Exits 1 when a figure misses its target.
//   bench_lesson [CONTENT_TOOL]   (default: ../content/tutor-content)
#include "benchfigures.h"
#include "lesson/core/lesson_state.h"
#include "lesson/data/catalogue.h"
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSpelling.h"
#include "platform/activation.h"
#include "platform/clock.h"
#include "platform/mediaplayer.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// A VFS over SQLite's own that times every xSync: the price of a durable
// commit, apart from the work around it.
struct TimedFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_vfs* gRealVfs = nullptr;
sqlite3_vfs gTimedVfs;
long gSyncCalls = 0;
double gSyncMs = 0;

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<TimedFile*>(f)->real; }
int TClose(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int TRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int TWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xWrite(Real(f), b, n, o); }
int TTruncate(sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); }
int TSync(sqlite3_file* f, int flags)
{
    const auto start = std::chrono::steady_clock::now();
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    gSyncMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++gSyncCalls;
    return rc;
}
int TSize(sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
int TLock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int TUnlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int TCheck(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int TControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int TSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int TCaps(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int TShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p)
{
    return Real(f)->pMethods->xShmMap(Real(f), i, sz, e, p);
}
int TShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void TShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int TShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
int TFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int TUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }
const sqlite3_io_methods gTimedIo = {3,        TClose,   TRead,      TWrite,      TTruncate, TSync,
                                     TSize,    TLock,    TUnlock,    TCheck,      TControl,  TSector,
                                     TCaps,    TShmMap,  TShmLock,   TShmBarrier, TShmUnmap, TFetch,
                                     TUnfetch};

int TOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out)
{
    auto* t = reinterpret_cast<TimedFile*>(f);
    t->real = reinterpret_cast<sqlite3_file*>(t + 1);
    const int rc = gRealVfs->xOpen(gRealVfs, name, t->real, flags, out);
    // The shim forwards the WAL's shared-memory calls: the real file has them.
    t->base.pMethods = t->real->pMethods && t->real->pMethods->iVersion >= 3 ? &gTimedIo : nullptr;
    if (t->real->pMethods && !t->base.pMethods) {
        t->real->pMethods->xClose(t->real);
        return SQLITE_CANTOPEN;
    }
    return rc;
}

void UseTimedVfs()
{
    gRealVfs = sqlite3_vfs_find(nullptr);
    gTimedVfs = *gRealVfs;
    gTimedVfs.zName = "bench-timed";
    gTimedVfs.szOsFile = int(sizeof(TimedFile)) + gRealVfs->szOsFile;
    gTimedVfs.xOpen = TOpen;
    sqlite3_vfs_register(&gTimedVfs, 1);
}

// Rounds timed for each figure, after the untimed ones that warm the caches.
constexpr int kWarmUp = 5;
constexpr int kActionRounds = 101;
constexpr int kCheckRounds = 301;

bool gAllMet = true;
void Report(const char* what, double value, const char* unit, double target)
{
    gAllMet &= bench::report(what, value, unit, target);
}
void Show(const char* what, double value, const char* unit)
{
    std::printf("%-66s %9.2f %s\n", what, value, unit);
}

bool Exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "bench_lesson: %s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

long PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void Unload()
{
    forms::UnloadSpelling();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::Signin()->hide();
    QCoreApplication::processEvents();
}

// The lesson window's own build, which every lesson pays whatever its list:
// the window made (its controls and its five data views), shown and painted.
// It takes no part in activation, so showing it runs no lesson.
double TimeWindowBuild()
{
    QElapsedTimer t;
    t.start();
    auto* w = new frmSpelling;
    platform::ActivationTracker::untrack(w);
    w->showMaximized();
    QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    delete w;
    QCoreApplication::processEvents();
    return ms;
}

// Answers the current word with its first letter changed: a near miss.
void TypeNearMiss(frmSpelling* w)
{
    const QString word = talvo::gCurrentWord;
    for (int i = 0; i < word.size() && i < 14; ++i) w->txtLetter[i]->setText(word.mid(i, 1));
    w->txtLetter[0]->setText(word.startsWith(u'z') ? QStringLiteral("y") : QStringLiteral("z"));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    UseTimedVfs();
    QApplication app(argc, argv);
    const QString tool = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QCoreApplication::applicationDirPath() + QStringLiteral("/../content/tutor-content");

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("content"));
    QProcess make;
    make.setStandardOutputFile(QProcess::nullDevice());
    make.start(tool, {folder, QStringLiteral("--password"), QStringLiteral("bench")});
    if (!make.waitForFinished(120000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0) {
        std::fprintf(stderr, "bench_lesson: the content tool %s failed\n", qPrintable(tool));
        return 1;
    }
    QDir::setCurrent(folder);

    // 10,000 usable words at level 3, 30 at level 2, and a million attempt rows.
    int student = 0;
    {
        auto words = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-words"));
        words.setDatabaseName(folder + QStringLiteral("/words.mdb"));
        words.open();
        words.transaction();
        Exec(words, QStringLiteral("DELETE FROM words WHERE level IN (2, 3)"));
        QSqlQuery add(words);
        add.prepare(QStringLiteral("INSERT INTO words (word, level, rule1, rule2, rule3, usable) VALUES (?, ?, 1, 0, 0, 1)"));
        for (int i = 0; i < 10000; ++i) {
            add.addBindValue(QStringLiteral("w%1x").arg(i, 5, 10, QLatin1Char('0')));
            add.addBindValue(3);
            add.exec();
        }
        for (int i = 0; i < 30; ++i) {
            add.addBindValue(QStringLiteral("le%1ve").arg(QChar(u'a' + i % 26)) + QString::number(i));
            add.addBindValue(2);
            add.exec();
        }
        words.commit();
        words.close();

        auto main = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-main"));
        main.setDatabaseName(folder + QStringLiteral("/orlendy.mdb"));
        main.open();
        QSqlQuery count(main);
        count.exec(QStringLiteral("SELECT count(*) FROM Ravelkin"));
        const int sample = count.next() ? count.value(0).toInt() : 0;
        count.finish();
        main.transaction();
        QSqlQuery pupil(main);
        pupil.prepare(QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', ?, 7, '2')"));
        for (int i = sample; i < 1999; ++i) {
            pupil.addBindValue(QStringLiteral("Pupil%1").arg(i, 4, 10, QLatin1Char('0')));
            pupil.addBindValue(QStringLiteral("Family%1").arg(i % 97));
            pupil.exec();
        }
        main.commit();
        Exec(main, QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES ('Bench', ' ', ' ', 6, '1')"));
        QSqlQuery id(main);
        id.exec(QStringLiteral("SELECT max(StudentID) FROM Ravelkin"));
        id.next();
        student = id.value(0).toInt();
        Exec(main, QStringLiteral("INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition, "
                                  "CurrentScore, HighScore, Completed, StartDateTime, CurrentDateTime, FinishedDateTime) "
                                  "VALUES (%1, 'Spelling', 3, 0, 0, 0, 0, 0, 'x', 'x', ' ')").arg(student));
        main.transaction();
        QSqlQuery row(main);
        row.prepare(QStringLiteral("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < 1000000; ++i) {
            row.addBindValue(student);
            row.addBindValue(QStringLiteral("1/2/2001, 10:15:30 AM"));
            row.addBindValue(i % 90);
            row.addBindValue(QStringLiteral("house"));
            row.addBindValue(QStringLiteral("hoose"));
            row.addBindValue(QStringLiteral("12 - Vowel pairs: ai, ee, oa, ea, ou, "));
            row.exec();
        }
        main.commit();
        main.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-words"));
    QSqlDatabase::removeDatabase(QStringLiteral("bench-main"));

    // Message boxes are answered at once; sounds and waits follow the test clock.
    platform::SetMsgBoxResponder([](const QString&, int, const QString&) { return int(platform::vbOK); });
    platform::Clock::useTestClock(true);
    platform::Clock::setAdvanceOnYield(1000);
    talvo::gStudentID = short(student);
    talvo::gStudentName = QStringLiteral("Bench");
    forms::Signin()->hide();
    QCoreApplication::processEvents();

    // 1. The sign-in list refilled, as at every activation; Enter after a
    // typed name.
    std::vector<double> fillMs, enterMs;
    frmSignin* signin = forms::Signin();
    auto* list = static_cast<QListWidget*>(signin->control("cmbSignin"));
    auto* typed = static_cast<QLineEdit*>(signin->control("txtNew"));
    for (int run = -kWarmUp; run < kActionRounds; ++run) {
        QElapsedTimer t;
        t.start();
        signin->Form_Activate();
        const double fill = t.nsecsElapsed() / 1e6;
        if (list->count() != 2000) {
            std::fprintf(stderr, "bench_lesson: the sign-in list holds %d students\n", list->count());
            return 1;
        }
        typed->setText(QStringLiteral("bench"));
        t.restart();
        const bool found = signin->Image2_Click();
        const double enter = t.nsecsElapsed() / 1e6;
        if (!found || talvo::gStudentID != student) {
            std::fprintf(stderr, "bench_lesson: the typed name found no student\n");
            return 1;
        }
        if (run < 0) continue;
        fillMs.push_back(fill);
        enterMs.push_back(enter);
    }
    typed->clear();

    // 2. A level click to the first word presented, and beside it, in the
    // same round, the window's own build that the click includes. The splash
    // decoded the music and the sign-in's first load set it, as at a real
    // start.
    platform::MediaPlayer::Preload(QString::fromLatin1(data::kMusicFile));
    signin->MediaPlayer1->setFileName(QString::fromLatin1(data::kMusicFile));
    std::vector<double> clickMs, buildMs, beyondMs;
    for (int run = -kWarmUp; run < kActionRounds; ++run) {
        const double build = TimeWindowBuild();
        signin->show();
        typed->setText(QStringLiteral("Bench"));
        QElapsedTimer t;
        t.start();
        signin->lblLevel3_Click();
        const double ms = t.nsecsElapsed() / 1e6;
        if (!forms::SpellingLoaded() || talvo::gCurrentWord.isEmpty()
            || forms::Spelling()->txtData1->text() != talvo::gCurrentWord) {
            std::fprintf(stderr, "bench_lesson: the level click presented no word\n");
            return 1;
        }
        forms::Spelling()->Timer1->stop();
        Unload();
        if (run < 0) continue;
        clickMs.push_back(ms);
        buildMs.push_back(build);
        beyondMs.push_back(ms - build);
    }

    // 4. Opening the level list of 10,000 words in a window already built and
    // presenting the first word, and, for comparison, the window's whole load
    // with that list (its build, its activation with the music's start, the
    // list and the first word).
    std::vector<double> listMs, loadMs;
    for (int run = -kWarmUp; run < kActionRounds; ++run) {
        talvo::gLevel = 3;
        QElapsedTimer t;
        t.start();
        frmSpelling* w = forms::Spelling();
        const double load = t.nsecsElapsed() / 1e6;
        if (w->txtMax->text() != QLatin1String("10000")) {
            std::fprintf(stderr, "bench_lesson: the level list holds %s words\n", qPrintable(w->txtMax->text()));
            return 1;
        }
        w->Timer1->stop();
        talvo::gCurrentWord.clear();
        t.restart();
        w->BuildLevelList();
        w->txtData1->setText(talvo::gCurrentWord);
        w->imgWordPicture_Click();
        const double ms = t.nsecsElapsed() / 1e6;
        Unload();
        if (run < 0) continue;
        listMs.push_back(ms);
        loadMs.push_back(load);
    }

    // 3. The word check's middle, with a million rows in StudentResults.
    talvo::gLevel = 3;
    frmSpelling* w = forms::Spelling();
    w->Timer1->stop();
    QSqlQuery sync(w->mainDb->connection());
    sync.exec(QStringLiteral("PRAGMA synchronous"));
    const int synchronous = sync.next() ? sync.value(0).toInt() : -1;
    sync.finish();
    std::vector<double> checkMs, syncMs, aroundMs;
    long syncCalls = 0;
    for (int run = -kWarmUp; run < kCheckRounds; ++run) {
        TypeNearMiss(w);
        const long callsBefore = gSyncCalls;
        const double syncBefore = gSyncMs;
        QElapsedTimer t;
        t.start();
        const bool misspelt = w->JudgeAndRecord();
        const double ms = t.nsecsElapsed() / 1e6;
        if (!misspelt) {
            std::fprintf(stderr, "bench_lesson: the near miss was judged right\n");
            return 1;
        }
        w->lblSkip_Click();
        if (run < 0) continue;
        checkMs.push_back(ms);
        syncMs.push_back(gSyncMs - syncBefore);
        aroundMs.push_back(ms - (gSyncMs - syncBefore));
        syncCalls += gSyncCalls - callsBefore;
    }
    Unload();
    std::sort(checkMs.begin(), checkMs.end());
    const double check95 = checkMs[size_t(checkMs.size() * 0.95)];

    // 5. A whole lesson: every word of a 30-word list answered, right and
    // wrong in turn, through the real check, to the end of the list.
    talvo::gLevel = 2;
    w = forms::Spelling();
    w->Timer1->stop();
    int answered = 0;
    while (talvo::gCurrentWord != QLatin1String("END") && answered < 100) {
        if (answered % 2)
            TypeNearMiss(w);
        else
            for (int i = 0; i < talvo::gCurrentWord.size(); ++i) w->txtLetter[i]->setText(talvo::gCurrentWord.mid(i, 1));
        w->imgCheck_Click();
        w->Timer1->stop();
        ++answered;
    }
    Unload();
    const long peakKb = PeakResidentKb();

    using bench::median;
    std::printf("Medians of %d rounds (word checks: %d), after %d untimed ones:\n", kActionRounds, kCheckRounds,
                kWarmUp);
    Report("filling the sign-in list with 2,000 students", median(fillMs), "ms", 16);
    Show("Enter after a typed name, among 2,000 students", median(enterMs), "ms");
    Show("the lesson window's own build (made, shown and painted)", median(buildMs), "ms");
    Show("a level click to the first word of 10,000 presented, all of it", median(clickMs), "ms");
    Report("  beyond the window's build (each click less the build beside it)", median(beyondMs), "ms", 16);
    Show("word check with 1,000,000 attempt rows, all of it", median(checkMs), "ms");
    Show("  its 95th percentile", check95, "ms");
    Show("  the durable commit's fdatasync", median(syncMs), "ms");
    Show("  fdatasync calls per attempt row", double(syncCalls) / checkMs.size(), "");
    Report("  the work around the fdatasync", median(aroundMs), "ms", 1);
    std::printf("  PRAGMA synchronous on the lesson's connection: %d (2 = FULL)\n", synchronous);
    if (synchronous != 2 || syncCalls < long(checkMs.size())) {
        std::printf("  OVER TARGET: an attempt row must be durable at once (synchronous=FULL, a sync per row)\n");
        gAllMet = false;
    }
    Report("open a 10,000-word level list in the built window, first word shown", median(listMs), "ms", 16);
    Show("  the window's whole load with that list (build, activation, list)", median(loadMs), "ms");
    char what[96];
    std::snprintf(what, sizeof what, "peak resident memory through a whole lesson of %d words", answered);
    Report(what, peakKb / 1024.0, "MB", 150);
    return gAllMet ? 0 : 1;
}
