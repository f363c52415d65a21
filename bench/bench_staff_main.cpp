// Speed of the staff main window at a large school's scale: 2,000 students
// and 1,000,000 attempt rows, 50,000 of them for one student.
//  - from a successful password check to the main window showing its first
//    student (the window made, its student list filled, the first student
//    loaded and the window painted);
//  - picking the student with 50,000 rows (as a click in the open list
//    does) until the grid has painted its first rows, the window painting
//    as its event loop has it paint: the time runs to the end of the last
//    paint of the grid that the pick brings about, and the number of those
//    paints is printed.
//
//   bench_staff_main [path/to/tutor-content]
//
// Without an argument the content tool is taken from the same build tree.
// Runs offscreen; prints each figure beside its target and exits non-zero
// when one is missed.
#include "benchevents.h"
#include "benchfigures.h"
#include "benchsample.h"
#include "maintenance/frmMain.h"
#include "platform/database.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using platform::Database;

using bench::exec;
using bench::median;
using bench::report;

namespace {

constexpr int kStudents = 2000;
constexpr int kResultRows = 1000000;
constexpr int kBigStudentRows = 50000;
constexpr double kStartTargetMs = 50.0;
constexpr double kSwitchTargetMs = 16.0;
// Windows made, and picks of the large student in each: enough for a steady
// median on a busy machine.
constexpr int kRounds = 11;
constexpr int kPicksPerRound = 9;
const QString kBigFirstName = QStringLiteral("Big");

bool run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (q.exec()) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
    return false;
}

// Fills the sample copy with plain SQL in one transaction: the setup is not
// what is measured.
bool fill(const QString& folder)
{
    auto db = Database::open(QDir(folder).filePath("orlendy.mdb"));
    QSqlQuery q(db->connection());
    if (!exec(q, "BEGIN")) return false;
    // Made by the content tool; a tool that predates it did not.
    if (!exec(q, "CREATE INDEX IF NOT EXISTS StudentResults_StudentID ON StudentResults (StudentID)")) return false;
    exec(q, "SELECT count(*) FROM Ravelkin");
    q.next();
    const int sample = q.value(0).toInt();
    q.finish();
    q.prepare("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade, HomeroomTeacher) "
              "VALUES (?, ' ', ?, 8, '3', 'Mrs Teacher')");
    for (int i = sample; i < kStudents; ++i) {
        // One student in the middle of the list holds the large history.
        const QString first = i == kStudents / 2 ? kBigFirstName : QStringLiteral("First%1").arg(i, 4, 10, QChar('0'));
        if (!run(q, {first, QStringLiteral("Last%1").arg(i, 4, 10, QChar('0'))})) return false;
    }
    std::vector<int> ids;
    int big = 0;
    exec(q, "SELECT StudentID, FirstName FROM Ravelkin ORDER BY StudentID");
    while (q.next()) {
        ids.push_back(q.value(0).toInt());
        if (q.value(1).toString() == kBigFirstName) big = q.value(0).toInt();
    }
    q.finish();
    q.prepare("INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition,"
              " CurrentScore, HighScore, Completed, StartDateTime, CurrentDateTime, FinishedDateTime)"
              " SELECT StudentID, 'Spelling', 2, 0, 7, 60, 80, 0, '3/21/2001, 10:15:30 AM',"
              " '3/21/2001, 10:15:30 AM', ' ' FROM Ravelkin WHERE StudentID NOT IN (SELECT StudentID FROM StudentSubject)");
    if (!run(q, {})) return false;
    q.prepare("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) VALUES (?, ?, ?, ?, ?, ?)");
    std::vector<int> others;
    for (int id : ids)
        if (id != big) others.push_back(id);
    for (int i = 0; i < kResultRows; ++i) {
        const int student = i < kBigStudentRows ? big : others[size_t(i) % others.size()];
        if (!run(q, {student, QStringLiteral("3/21/2001, 10:15:30 AM"), i % 30, QStringLiteral("word%1").arg(i % 997),
                     QStringLiteral("wrd%1").arg(i % 991), QStringLiteral("1 - Short vowel sound, 2 - Hard C versus K")}))
            return false;
    }
    q.finish();
    return exec(q, "COMMIT");
}

// Counts the paints of a widget and notes when the last one ended.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget, const QElapsedTimer& clock) : widget_(widget), clock_(clock)
    {
        widget->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (widget_) widget_->removeEventFilter(this);
    }
    int paints = 0;
    qint64 lastPaintEnded = 0;  // on the clock, in ns

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_ || event->type() != QEvent::Paint || inside_) return false;
        // The widget paints now, inside this call, and the end is noted.
        inside_ = true;
        QCoreApplication::sendEvent(watched, event);
        inside_ = false;
        ++paints;
        lastPaintEnded = clock_.nsecsElapsed();
        return true;
    }

private:
    QPointer<QWidget> widget_;
    const QElapsedTimer& clock_;
    bool inside_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!bench::MakeSample(argc, argv, dir.path())) return 2;
    int shownBoxes = 0;
    platform::SetMsgBoxResponder([&](const QString& prompt, int, const QString&) {
        std::fprintf(stderr, "message: %s\n", qPrintable(prompt));
        ++shownBoxes;
        return int(platform::vbOK);
    });
    try {
        if (!fill(dir.path())) return 2;
        QDir::setCurrent(dir.path());
        bool ok = true;

        std::vector<double> start, change;
        int firstRows = 0, bigRows = 0, paintsPerPick = 0;
        QString firstName;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer t;
            t.start();
            auto* w = new frmMain;
            w->Form_Load();
            w->showMaximized();
            QApplication::processEvents();
            w->repaint();
            start.push_back(t.nsecsElapsed() / 1e6);
            auto* picker = w->control<QComboBox>("cmbLastNames");
            auto* grid = w->control<platform::DataGrid>("DBGrid1");
            firstName = picker->currentText();
            firstRows = grid->model()->rowCount();
            const int big = picker->findText(kBigFirstName, Qt::MatchStartsWith);
            if (big < 0) return 3;

            // Back and forth between the first student and the large one;
            // only the arrivals at the large one count. A pick is what a
            // click in the open list does; the window then paints as the
            // event loop has it paint, and the time runs to the end of the
            // grid's last paint that the pick brought about.
            PaintWatch watch(grid->viewport(), t);
            const auto pickAndPaint = [&](int item) {
                picker->setCurrentIndex(item);
                watch.paints = 0;
                t.restart();
                emit picker->activated(item);
                bench::RunEventsFor(60);
                return watch.paints > 0 ? watch.lastPaintEnded / 1e6 : 1e9;
            };
            for (int pick = 0; pick < kPicksPerRound; ++pick) {
                change.push_back(pickAndPaint(big));
                paintsPerPick = std::max(paintsPerPick, watch.paints);
                bigRows = grid->model()->rowCount();
                pickAndPaint(0);
            }
            w->close();
            delete w;
        }
        if (shownBoxes > 0) return 4;
        std::printf("%d students, %d attempt rows; the first student shown (%s) has %d, the large one %d\n",
                    kStudents, kResultRows, qPrintable(firstName), firstRows, bigRows);
        std::printf("the grid paints %d time(s) per pick; %zu picks\n", paintsPerPick, change.size());
        if (bigRows != kBigStudentRows) return 5;
        ok &= report("password checked to the main window showing its first student (median)", median(start), "ms",
                     kStartTargetMs);
        ok &= report("student with 50,000 rows picked until the grid shows them (median)", median(change), "ms",
                     kSwitchTargetMs);
        return ok ? 0 : 1;
    } catch (const platform::Failure& f) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(f.description()));
        return 2;
    }
}
