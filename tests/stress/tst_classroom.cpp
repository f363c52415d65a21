// Both programs on one data folder, as in a classroom: this process runs
// lessons on the personal list through the lesson window's own code,
// misspelling words and stopping, while the staff driver stores lists for
// every student and edits and deletes attempt rows in a second process.
// No attempt row may be lost, the child may see no failure, and the file
// must stay sound.
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSpelling.h"
#include "platform/database.h"
#include "lessonbench.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

class tst_classroom : public QObject {
    Q_OBJECT
private slots:
    void lessonsWhileStaffStoreLists();
};

void tst_classroom::lessonsWhileStaffStoreLists()
{
    constexpr int kStaffSeconds = 20;
    constexpr int kGridRows = 120;
    testsupport::LessonBench bench(QStringLiteral("Classa"));
    // The programs' own busy timeout: it outlasts the longest staff store.
    platform::Database::setBusyTimeout(platform::Database::kDefaultBusyTimeoutMs);
    const QString file = bench.folder.file(QStringLiteral("orlendy.mdb"));
    {
        testsupport::Sql db(file);
        // The words the driver stores are in the word table, and every
        // student starts with a list, as after a first store.
        testsupport::Sql words(bench.folder.file(QStringLiteral("words.mdb")));
        for (const char* stem : {"alpha", "beta"})
            for (int i = 1; i <= 30; ++i)
                words.run(QStringLiteral("INSERT INTO words (word, level, rule1, rule2, rule3, usable) VALUES (?, 2, 1, 0, 0, 1)"),
                          {QStringLiteral("%1%2").arg(stem).arg(i, 3, 10, QLatin1Char('0'))});
        db.run(QStringLiteral("INSERT INTO StudentsPersonalList (StudentID, word) SELECT StudentID, 'alpha001' FROM Ravelkin"));
        db.run(QStringLiteral("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES ('Grid', ' ', 'Rows', 6, '1')"));
        const int grid = db.value(QStringLiteral("SELECT max(StudentID) FROM Ravelkin")).toInt();
        for (int i = 0; i < kGridRows; ++i)
            db.run(QStringLiteral("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) "
                                  "VALUES (?, 'then', 3, ?, 'typed', '99 - No rule definition broken ')"),
                   {grid, QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'))});
    }

    QProcess staff;
    staff.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    staff.start(QStringLiteral(STAFF_DRIVER), {bench.folder.path(), QStringLiteral("classroom"), QString::number(kStaffSeconds)});
    QVERIFY(staff.waitForStarted());

    int lessons = 0, misspelt = 0;
    QElapsedTimer bound;
    bound.start();
    while (staff.state() != QProcess::NotRunning && bound.elapsed() < 50000) {
        talvo::gLevel = 4;
        frmSpelling* w = forms::Spelling();
        w->Timer1->stop();
        for (int word = 0; word < 3 && talvo::gCurrentWord != QLatin1String("END"); ++word) {
            for (QLineEdit* box : w->txtLetter) box->clear();
            w->txtLetter[0]->setText(QStringLiteral("q"));
            if (w->JudgeAndRecord()) ++misspelt;
            w->GetWordAndRules();
        }
        w->Image6_Click();  // stop, confirmed: the progress is saved and the window closes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++lessons;
        staff.waitForFinished(5);
    }
    QVERIFY2(staff.state() == QProcess::NotRunning, "the staff driver did not finish in time");
    const QByteArray report = staff.readAllStandardOutput();
    qInfo("lesson: %d lessons, %d attempt rows; staff: %s", lessons, misspelt, report.trimmed().constData());
    QCOMPARE(staff.exitStatus(), QProcess::NormalExit);
    QCOMPARE(staff.exitCode(), 0);

    // Only the stop question reached the child.
    QStringList others;
    for (const auto& box : bench.boxes.shown())
        if (box.prompt != QLatin1String("Do you really want to Stop?")) others << box.prompt;
    QVERIFY2(others.isEmpty(), qPrintable(others.join(" | ")));
    QVERIFY(lessons > 0 && misspelt > 0);

    const QRegularExpression counts(QStringLiteral("stores (\\d+) edits (\\d+) deletes (\\d+) failures (\\d+) shown (\\d+)"));
    const auto m = counts.match(QString::fromLatin1(report));
    QVERIFY2(m.hasMatch(), report.constData());
    QVERIFY(m.captured(1).toInt() > 0);
    QCOMPARE(m.captured(4).toInt(), 0);
    QCOMPARE(m.captured(5).toInt(), 0);

    testsupport::Sql db(file);
    QCOMPARE(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM StudentResults WHERE StudentID = ? AND Data2 = 'q'"),
                      {bench.student}).toInt(),
             misspelt);
    QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM StudentResults r JOIN Ravelkin s USING (StudentID) "
                                     "WHERE s.FirstName = 'Grid'")).toInt(),
             kGridRows - m.captured(3).toInt());
    // Every list is whole: all students hold the same list of 30 words.
    QCOMPARE(db.value(QStringLiteral("SELECT count(DISTINCT n) FROM (SELECT count(*) AS n FROM Ravelkin LEFT JOIN "
                                     "StudentsPersonalList USING (StudentID) GROUP BY StudentID)")).toInt(), 1);
}

QTEST_MAIN(tst_classroom)
#include "tst_classroom.moc"
