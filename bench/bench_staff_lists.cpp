// Speed of the personal-list editor on a large school: "SAVE this list for
// ALL Students" with 2,000 students and a list of 200 words (400,000 rows),
// against SQLite's own bulk insert of the same rows in one transaction,
// timed in the same run; and choosing a student whose stored list holds 200
// words among those 400,000 rows.
//
//   bench_staff_lists [path/to/tutor-content]
#include "benchfigures.h"
#include "benchsample.h"
#include "maintenance/frmAssignList.h"
#include "platform/database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using bench::exec;
using bench::median;
using bench::report;
using platform::Database;

namespace {

constexpr int kStudents = 2000;
constexpr int kWords = 200;
constexpr double kSaveFactor = 2.0;
// Rounds of the stores, each beside its own bulk inserts: enough for a
// steady median on a busy machine.
constexpr int kStoreRounds = 5;
constexpr double kChooseTargetMs = 16.0;

QStringList Words()
{
    QStringList w;
    for (int i = 0; i < kWords; ++i) w << QStringLiteral("word%1").arg(i, 3, 10, QLatin1Char('0'));
    return w;
}

bool fill(const std::shared_ptr<Database>& db)
{
    QSqlQuery q(db->connection());
    if (!exec(q, "BEGIN")) return false;
    for (const char* t : {"StudentsPersonalList", "StudentResults", "StudentSubject", "Ravelkin"})
        if (!exec(q, QStringLiteral("DELETE FROM %1").arg(t))) return false;
    // A student's list is found through an index on StudentID; made here
    // when the content tool has not made it.
    if (!exec(q, "CREATE INDEX IF NOT EXISTS StudentsPersonalList_StudentID ON StudentsPersonalList (StudentID)"))
        return false;
    QSqlQuery s(db->connection()), p(db->connection());
    s.prepare("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', ?, 6, '1')");
    p.prepare("INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition,"
              " CurrentScore, HighScore, Completed) VALUES (?, 'Spelling', 4, 0, 7, 0, 0, 0)");
    for (int i = 0; i < kStudents; ++i) {
        s.bindValue(0, QStringLiteral("Pupil%1").arg(i, 4, 10, QLatin1Char('0')));
        s.bindValue(1, QStringLiteral("Bench"));
        if (!s.exec()) return false;
        p.bindValue(0, s.lastInsertId());
        if (!p.exec()) return false;
    }
    return exec(q, "COMMIT");
}

// SQLite's own bulk insert: one prepared statement, one transaction.
double bulkInsert(const std::shared_ptr<Database>& db, const std::vector<int>& ids, bool deleteFirst)
{
    const QVariant handle = db->connection().driver()->handle();
    sqlite3* c = *static_cast<sqlite3* const*>(handle.constData());
    const QStringList words = Words();
    std::vector<QByteArray> utf8;
    for (const QString& w : words) utf8.push_back(w.toUtf8());
    QElapsedTimer t;
    t.start();
    sqlite3_exec(c, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (deleteFirst) sqlite3_exec(c, "DELETE FROM StudentsPersonalList", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, "INSERT INTO StudentsPersonalList (word, StudentID) VALUES (?, ?)", -1, &st, nullptr);
    for (int id : ids)
        for (const QByteArray& w : utf8) {
            sqlite3_bind_text(st, 1, w.constData(), int(w.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 2, id);
            if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "bulk insert: %s\n", sqlite3_errmsg(c));
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    return t.nsecsElapsed() / 1e6;
}

// The same through Qt SQL's prepared statement, for comparison only.
double qtInsert(const std::shared_ptr<Database>& db, const std::vector<int>& ids)
{
    const QStringList words = Words();
    QSqlQuery q(db->connection());
    QElapsedTimer t;
    t.start();
    exec(q, "BEGIN IMMEDIATE");
    exec(q, "DELETE FROM StudentsPersonalList");
    q.prepare("INSERT INTO StudentsPersonalList (word, StudentID) VALUES (?, ?)");
    for (int id : ids)
        for (const QString& w : words) {
            q.bindValue(0, w);
            q.bindValue(1, id);
            q.exec();
        }
    q.finish();
    exec(q, "COMMIT");
    return t.nsecsElapsed() / 1e6;
}

int count(const std::shared_ptr<Database>& db)
{
    QSqlQuery q(db->connection());
    exec(q, "SELECT count(*) FROM StudentsPersonalList");
    q.next();
    return q.value(0).toInt();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!bench::MakeSample(argc, argv, dir.path())) return 2;
    QDir::setCurrent(dir.path());
    auto db = Database::open("orlendy.mdb");
    if (!fill(db)) return 2;
    std::vector<int> ids;
    {
        QSqlQuery q(db->connection());
        exec(q, "SELECT StudentID FROM Ravelkin ORDER BY FirstName, LastName");
        while (q.next()) ids.push_back(q.value(0).toInt());
    }

    bool ok = true;
    frmAssignList w;
    w.show();
    if (w.cmbStudentName->count() != kStudents) {
        std::fprintf(stderr, "the box lists %d students\n", w.cmbStudentName->count());
        return 3;
    }
    auto saveAll = [&] {
        w.lstPersonal->clear();
        w.lstPersonal->addItems(Words());
        QElapsedTimer t;
        t.start();
        w.Command2->click();
        return t.nsecsElapsed() / 1e6;
    };

    // Onto an empty table, then replacing every stored list, round after
    // round: each store is judged against SQLite's bulk insert timed just
    // before it in the same round, as the machine's speed, and the disk's
    // above all, drifts from one second to the next. The file holds the rows
    // once before, so that every insert timed here, the stores' too, fills
    // pages the file already has.
    bulkInsert(db, ids, false);
    const auto clear = [&] {
        QSqlQuery q(db->connection());
        exec(q, "DELETE FROM StudentsPersonalList");
        return count(db) == 0;
    };
    std::vector<double> bulkEmpty, bulkReplace, saveEmpty, saveReplace, ratioEmpty, ratioReplace;
    for (int round = 0; round < kStoreRounds; ++round) {
        if (!clear()) return 3;
        bulkEmpty.push_back(bulkInsert(db, ids, false));
        bulkReplace.push_back(bulkInsert(db, ids, true));
        if (!clear()) return 3;
        saveEmpty.push_back(saveAll());
        const int rows = count(db);
        saveReplace.push_back(saveAll());
        if (rows != kStudents * kWords || count(db) != kStudents * kWords) {
            std::fprintf(stderr, "stored %d rows, expected %d\n", rows, kStudents * kWords);
            return 3;
        }
        ratioEmpty.push_back(saveEmpty.back() / bulkEmpty.back());
        ratioReplace.push_back(saveReplace.back() / bulkReplace.back());
    }
    const double qtReplace = qtInsert(db, ids);
    std::printf("%d students, a list of %d words: %d rows; medians of %d rounds\n", kStudents, kWords,
                kStudents * kWords, kStoreRounds);
    std::printf("%-66s %9.2f ms\n", "SQLite bulk insert of the rows, one transaction", median(bulkEmpty));
    std::printf("%-66s %9.2f ms\n", "\"SAVE this list for ALL Students\", no lists stored before", median(saveEmpty));
    ok &= report("  its ratio to the bulk insert of its round", median(ratioEmpty), "x", kSaveFactor);
    std::printf("%-66s %9.2f ms\n", "SQLite: delete every row, then bulk insert, one transaction", median(bulkReplace));
    std::printf("%-66s %9.2f ms\n", "the same through Qt SQL's prepared statement (once, no target)", qtReplace);
    std::printf("%-66s %9.2f ms\n", "\"SAVE this list for ALL Students\", replacing every list", median(saveReplace));
    ok &= report("  its ratio to the bulk insert of its round", median(ratioReplace), "x", kSaveFactor);
    const double longest = std::max(*std::max_element(saveEmpty.begin(), saveEmpty.end()),
                                    *std::max_element(saveReplace.begin(), saveReplace.end()));
    // A lesson's write waits for the store: the busy timeout covers it twice over.
    ok &= report("twice the longest store of all rounds, against the busy timeout", 2 * longest, "ms",
                 Database::busyTimeout());

    // Choosing a student: each time another one, from the box's list.
    std::vector<double> choose;
    QRandomGenerator rng(11);
    for (int round = 0; round < 40; ++round) {
        const int index = int(rng.bounded(kStudents));
        QElapsedTimer t;
        t.start();
        w.cmbStudentName->setCurrentIndex(index);
        emit w.cmbStudentName->activated(index);
        choose.push_back(t.nsecsElapsed() / 1e6);
        if (w.lstPersonal->count() != kWords) return 3;
    }
    ok &= report("choosing a student with 200 stored words (median of 40)", median(choose), "ms", kChooseTargetMs);
    std::printf("%-66s %9.2f ms\n", "the slowest of those 40 (no target)",
                *std::max_element(choose.begin(), choose.end()));
    return ok ? 0 : 1;
}
