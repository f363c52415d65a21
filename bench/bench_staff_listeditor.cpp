// Speed of opening the personal-list editor on a large school: 10,000
// usable words in the master list, 2,000 students in the student box, the
// first of them with a stored list of 200 words. Each round times the
// window from being made to being usable: its record views opened, both
// lists and the student box filled, the first student's list loaded, the
// focus set and the window painted. Then the same at 40,000 words, for
// comparison only.
//
//   bench_staff_listeditor [path/to/tutor-content]
//
// Without an argument the content tool is taken from the same build tree.
// Runs offscreen; prints the median beside its target and exits non-zero
// when it is missed.
#include "benchfigures.h"
#include "benchsample.h"
#include "maintenance/frmAssignList.h"
#include "platform/database.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using bench::exec;
using bench::median;
using bench::report;
using platform::Database;

namespace {

constexpr int kStudents = 2000;
constexpr int kListWords = 200;
constexpr int kWords = 10000;
constexpr int kManyWords = 40000;
constexpr int kRounds = 21;
constexpr double kOpenTargetMs = 50.0;

// Grows the word list to `total` usable words (the sample's own count
// among them), in one transaction.
bool growWords(int total)
{
    auto db = Database::open(QStringLiteral("words.mdb"));
    QSqlQuery q(db->connection());
    if (!exec(q, "BEGIN")) return false;
    if (!exec(q, "DELETE FROM words WHERE usable = 0")) return false;
    exec(q, "SELECT count(*) FROM words");
    q.next();
    const int have = q.value(0).toInt();
    q.finish();
    q.prepare("INSERT INTO words (word, level, rule1, rule2, rule3, usable) VALUES (?, 3, ?, 0, 0, 1)");
    for (int i = have; i < total; ++i) {
        q.bindValue(0, QStringLiteral("mw%1").arg(i, 6, 10, QLatin1Char('0')));
        q.bindValue(1, i % 8);
        if (!q.exec()) return false;
    }
    q.finish();
    return exec(q, "COMMIT");
}

bool fillStudents()
{
    auto db = Database::open(QStringLiteral("orlendy.mdb"));
    QSqlQuery q(db->connection());
    if (!exec(q, "BEGIN")) return false;
    for (const char* t : {"StudentsPersonalList", "StudentResults", "StudentSubject", "Ravelkin"})
        if (!exec(q, QStringLiteral("DELETE FROM %1").arg(t))) return false;
    q.prepare("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', 'Bench', 6, '1')");
    for (int i = 0; i < kStudents; ++i) {
        q.bindValue(0, QStringLiteral("Pupil%1").arg(i, 4, 10, QLatin1Char('0')));
        if (!q.exec()) return false;
    }
    q.finish();
    // The first student of the box: the one the window loads.
    if (!exec(q, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                 "INSERT INTO StudentsPersonalList (StudentID, word) "
                 "SELECT (SELECT StudentID FROM Ravelkin WHERE FirstName = 'Pupil0000'), printf('mw%06d', i * 7) FROM n"))
        return false;
    return exec(q, "COMMIT");
}

// Opens the window `rounds` times; the times in ms, or empty when a window
// did not fill as it should.
std::vector<double> openings(int rounds, int words)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        auto* w = new frmAssignList;
        w->show();
        QApplication::processEvents();
        w->repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
        const bool filled = w->lstAvailable->count() == words && w->cmbStudentName->count() == kStudents &&
                            w->lstPersonal->count() == kListWords && w->focusWidget() == w->lstAvailable;
        delete w;
        if (!filled) {
            std::fprintf(stderr, "the window did not fill: %d words\n", words);
            return {};
        }
    }
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!bench::MakeSample(argc, argv, dir.path())) return 2;
    QDir::setCurrent(dir.path());
    int shownBoxes = 0;
    platform::SetMsgBoxResponder([&](const QString& prompt, int, const QString&) {
        std::fprintf(stderr, "message: %s\n", qPrintable(prompt));
        ++shownBoxes;
        return int(platform::vbOK);
    });
    if (!fillStudents() || !growWords(kWords)) return 2;

    const std::vector<double> open = openings(kRounds, kWords);
    if (!growWords(kManyWords)) return 2;
    const std::vector<double> openMany = openings(7, kManyWords);
    if (open.empty() || openMany.empty() || shownBoxes > 0) return 3;

    std::printf("%d students, the first with %d stored words\n", kStudents, kListWords);
    const bool ok = report("opening the list editor at 10,000 words, made to painted (median of 21)", median(open),
                           "ms", kOpenTargetMs);
    std::printf("%-66s %9.2f ms\n", "the same at 40,000 words (median of 7, no target)", median(openMany));
    return ok ? 0 : 1;
}
