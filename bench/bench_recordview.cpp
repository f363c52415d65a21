// Speed of the record views on large tables: a dynaset over 100,000 attempt
// rows opened and moved to its last row, and Seek on 10,000 words (20 us).
//
//   bench_recordview [path/to/tutor-content]
//
// Without an argument the content tool is taken from the same build tree.
// The sample files are made in a temporary folder and filled there.
#include "benchfigures.h"
#include "platform/database.h"
#include "platform/recordview.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using platform::Database;
using platform::RecordView;

using bench::median;
using bench::report;

namespace {

// Runs the content tool into a temporary folder, tops its two databases up to a large size, then
// times the record views on them. Control runs one way: fill must finish before main makes the
// folder current and opens the files by bare name, and the read timings come before the append
// rounds, which make the table grow. Each figure is the median of its rounds, and report compares
// those that have a target.
constexpr int kResultRows = 100000;
constexpr int kWords = 10000;
// The dynaset and the table view share this limit; the ordered dynaset and the append are printed
// without one.
constexpr double kDynasetTargetMs = 50.0;
constexpr double kSeekTargetUs = 20.0;

bool exec(QSqlQuery& q, const QString& sql)
{
    if (q.exec(sql)) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

// Fills the copies with plain SQL in one transaction each: the setup is
// not what is measured.
bool fill(const QString& folder)
{
    {
        auto db = Database::open(QDir(folder).filePath("orlendy.mdb"));
        QSqlQuery q(db->connection());
        if (!exec(q, "BEGIN")) return false;
        q.prepare("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < kResultRows; ++i) {
            q.bindValue(0, 1);  // one student holds them all: the largest view
            q.bindValue(1, QStringLiteral("3/21/2001, 10:15:30 AM"));
            q.bindValue(2, i % 30);
            // The two cycles differ in length, so the pairs drift apart: row 997 holds word0 with
            // wrd6. Each Data1 value recurs about 100 times, which gives the ordered view many
            // equal keys to sort.
            q.bindValue(3, QStringLiteral("word%1").arg(i % 997));
            q.bindValue(4, QStringLiteral("wrd%1").arg(i % 991));
            q.bindValue(5, QStringLiteral("1 Short vowel sound / 2 Hard C versus K"));
            if (!q.exec()) {
                std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
                return false;
            }
        }
        q.finish();
        if (!exec(q, "COMMIT")) return false;
    }
    {
        auto db = Database::open(QDir(folder).filePath("words.mdb"));
        QSqlQuery q(db->connection());
        if (!exec(q, "BEGIN")) return false;
        // OR IGNORE lets a random word that breaks a unique key be skipped instead of failing the
        // whole fill.
        q.prepare("INSERT OR IGNORE INTO words (word, level, rule1, rule2, rule3, usable) VALUES (?, ?, 0, 0, 0, 1)");
        // The fixed seed gives the same run of words each time, so runs can be compared.
        QRandomGenerator rng(7);
        int count = 0;
        QSqlQuery c(db->connection());
        // The tool's own words count towards kWords, so the loop below adds only the difference,
        // or nothing if there are enough.
        exec(c, "SELECT count(*) FROM words");
        c.next();
        count = c.value(0).toInt();
        c.finish();
        while (count < kWords) {
            QString w;
            // bounded(9) yields 0 to 8, so a word has 4 to 12 letters.
            const int len = 4 + int(rng.bounded(9));
            for (int i = 0; i < len; ++i) w += QChar('a' + int(rng.bounded(26)));
            q.bindValue(0, w);
            q.bindValue(1, 1 + int(rng.bounded(3)));
            if (!q.exec()) return false;
            // An ignored duplicate affects 0 rows and leaves the count alone, so the loop draws
            // again until kWords rows really exist.
            count += q.numRowsAffected();
        }
        q.finish();
        if (!exec(q, "COMMIT")) return false;
    }
    return true;
}

}  // namespace

// Exits 0 when the targets are met, 1 when one is missed, 2 when the setup or a database call
// fails, and 3 when a view gives no usable answer.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString tool = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir(app.applicationDirPath()).filePath("../content/tutor-content");
    // Declared outside the try block so that it outlives the databases opened there; its
    // destructor removes the folder.
    QTemporaryDir dir;
    QProcess make;
    make.start(tool, {dir.path(), "--password", "bench"});
    // A tool that cannot start, runs past two minutes, crashes or returns non-zero ends the run
    // here.
    if (!make.waitForFinished(120000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0) {
        std::fprintf(stderr, "could not run the content tool '%s'\n%s", qPrintable(tool),
                     make.readAllStandardError().constData());
        return 2;
    }
    try {
        if (!fill(dir.path())) return 2;
        QDir::setCurrent(dir.path());
        bool ok = true;

        auto main = Database::open("orlendy.mdb");
        std::vector<double> dynaset, sorted, table, append;
        for (int round = 0; round < 15; ++round) {
            // The three views live until the round ends, after the last figure is taken, so
            // destroying them is not timed.
            QElapsedTimer t;
            t.start();
            auto view = RecordView::openDynaset(main, "SELECT * FROM StudentResults WHERE StudentID = ?", {1});
            view->MoveLast();
            // The field is read before the clock is, so the cost of getting the last row's data
            // counts too.
            const QString last = view->field("Data1").toString();
            dynaset.push_back(t.nsecsElapsed() / 1e6);
            if (last.isEmpty()) return 3;

            t.restart();
            auto grid = RecordView::openDynaset(
                main, "SELECT * FROM StudentResults WHERE StudentID = ? ORDER BY Data1", {1});
            grid->MoveLast();
            grid->field("Data1");
            sorted.push_back(t.nsecsElapsed() / 1e6);

            t.restart();
            auto all = RecordView::openTable(main, "StudentResults");
            all->MoveLast();
            all->field("Data1");
            table.push_back(t.nsecsElapsed() / 1e6);
        }
        {
            auto probe = RecordView::openDynaset(main, "SELECT * FROM StudentResults WHERE StudentID = ?", {1});
            std::printf("StudentResults: %d rows, a dynaset of one student: %d rows\n",
                        RecordView::openTable(main, "StudentResults")->RecordCount(), probe->RecordCount());
        }
        // report stands on the right of &=, so it still runs and prints after an earlier miss.
        ok &= report("dynaset of one student opened and at its last row (median)", median(dynaset), "ms",
                     kDynasetTargetMs);
        // No index serves this order, so SQLite sorts every time: shown, not a target.
        std::printf("%-58s %9.2f ms\n", "the same ordered by Data1, as the staff grid (median)", median(sorted));
        ok &= report("table view of all rows opened and at its last row (median)", median(table), "ms",
                     kDynasetTargetMs);

        // The lesson's append: open the table, add one row.
        for (int round = 0; round < 15; ++round) {
            QElapsedTimer t;
            t.start();
            auto view = RecordView::openTable(main, "StudentResults");
            view->AddNew();
            view->setField("StudentID", 1);
            view->setField("Data1", "cat");
            view->Update();
            append.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("%-58s %9.2f ms\n", "table view opened and one row appended (median)", median(append));

        auto words = Database::open("words.mdb", Database::ReadOnly);
        auto view = RecordView::openTable(words, "words");
        std::printf("words: %d rows\n", view->RecordCount());
        QStringList keys;
        {
            auto all = RecordView::openTable(words, "words");
            // fill stores its words in small letters, so the capitals make Seek match across
            // letter case.
            for (; !all->Eof(); all->MoveNext()) keys.append(all->field("word").toString().toUpper());
        }
        // Shuffled so that the seeks do not follow the view's own order; this generator is not
        // seeded, so the order changes from run to run.
        std::shuffle(keys.begin(), keys.end(), *QRandomGenerator::global());
        view->setIndex("PrimaryKey");
        int misses = 0;
        std::vector<double> seek, seekRead;
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer t;
            t.start();
            for (const QString& k : keys) {
                view->Seek("=", {k});
                // Counted over all five rounds, so a single absent key adds 5.
                misses += view->NoMatch() ? 1 : 0;
            }
            // Nanoseconds become microseconds per key: 10,000 seeks in 100 ms give 10 us.
            seek.push_back(t.nsecsElapsed() / 1e3 / keys.size());
            t.restart();
            for (const QString& k : keys) {
                view->Seek("=", {k});
                view->field("level");
            }
            seekRead.push_back(t.nsecsElapsed() / 1e3 / keys.size());
        }
        const double seekUs = median(seek);
        const double seekReadUs = median(seekRead);
        // A missed seek may cost less than a hit, so one miss is enough to withhold the seek
        // figures.
        if (misses) {
            std::fprintf(stderr, "%d seeks missed\n", misses);
            return 3;
        }
        ok &= report("Seek \"=\" on words, in capitals (mean of the median round)", seekUs, "us", kSeekTargetUs);
        std::printf("%-58s %9.2f us\n", "Seek and one field read (likewise)", seekReadUs);
        return ok ? 0 : 1;
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 2;
    }
}
