// Kills the staff driver at random moments while it stores personal lists,
// many times, then checks the file: it must pass SQLite's integrity check
// and hold either the lists and positions from before the store or the new
// ones, never a mixture or a half-written list. The same for the results
// grid deleting many selected rows: all of them go, or none.
#include "testsupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

using testsupport::Sql;

class stress_kill : public QObject {
    Q_OBJECT
    struct State {
        QMap<int, QStringList> lists;  // StudentID -> words in stored order
        QMap<int, int> positions;      // StudentID -> CurrentPosition
    };
    static State read(const QString& file)
    {
        Sql db(file);
        State s;
        for (const QVariantMap& r : db.rows("SELECT StudentID FROM Ravelkin")) s.lists[r["StudentID"].toInt()];
        for (const QVariantMap& r : db.rows("SELECT StudentID, word FROM StudentsPersonalList ORDER BY rowid"))
            s.lists[r["StudentID"].toInt()] << r["word"].toString();
        for (const QVariantMap& r : db.rows("SELECT StudentID, CurrentPosition FROM StudentSubject"))
            s.positions[r["StudentID"].toInt()] = r["CurrentPosition"].toInt();
        return s;
    }
    static QStringList list(const char* stem, int words)
    {
        QStringList l;
        for (int i = 1; i <= words; ++i) l << QStringLiteral("%1%2").arg(stem).arg(i, 3, 10, QLatin1Char('0'));
        return l;
    }

    // Starts the staff driver offscreen on the folder, in the given mode.
    static void startDriver(QProcess& driver, const QString& folder, const QString& mode)
    {
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        driver.setProcessEnvironment(env);
        driver.start(QStringLiteral(STAFF_DRIVER), {folder, mode});
    }

private slots:
    void killWhileStoring_data();
    void killWhileStoring();
    void killWhileDeletingRows();
};

void stress_kill::killWhileStoring_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("kills");
    QTest::newRow("SAVE this list for ALL Students") << "all" << 40;
    QTest::newRow("SAVE this list for selected Student") << "one" << 20;
}

void stress_kill::killWhileStoring()
{
    QFETCH(QString, mode);
    QFETCH(int, kills);
    testsupport::ContentFolder folder(false);
    const QString file = folder.file("orlendy.mdb");
    {
        Sql db(file);
        db.run("BEGIN");
        for (const char* t : {"StudentsPersonalList", "StudentResults", "StudentSubject", "Ravelkin"})
            db.run(QStringLiteral("DELETE FROM %1").arg(t));
        for (int i = 0; i < 120; ++i) {
            db.run("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES (?, ' ', 'Kill', 6, '1')",
                   {QStringLiteral("Pupil%1").arg(i, 3, 10, QLatin1Char('0'))});
            const int id = db.value("SELECT max(StudentID) FROM Ravelkin").toInt();
            db.run("INSERT INTO StudentSubject (StudentID, Subject, CurrentLevel, PreviousLevel, CurrentPosition,"
                   " CurrentScore, HighScore, Completed) VALUES (?, 'Spelling', 4, 0, 9, 0, 0, 0)", {id});
        }
        db.run("COMMIT");
    }
    const QStringList alpha = list("alpha", 40), beta = list("beta", 40);
    // The first student of the box (by first name), whom "one" stores for.
    const int first = Sql(file).value("SELECT StudentID FROM Ravelkin ORDER BY FirstName, LastName LIMIT 1").toInt();

    int oldSeen = 0, newSeen = 0, afterStores = 0, runs = 0;
    QElapsedTimer budget;
    budget.start();
    // Kill moments spread over the store; when one outcome has not come up by
    // half the kills (a loaded machine shifts the timing), the moments move
    // towards it, and the run goes on until both have been seen.
    const int range = mode == "all" ? 400 : 60;
    for (int k = 0; (k < kills || oldSeen == 0 || newSeen == 0) && budget.elapsed() < 40000; ++k) {
        const State before = read(file);
        ++runs;
        QProcess driver;
        startDriver(driver, folder.path(), mode);
        QVERIFY(driver.waitForStarted());
        // Until its window is open, then a random moment during its stores.
        QElapsedTimer t;
        t.start();
        QByteArray out;
        while (!out.contains("ready") && t.elapsed() < 20000) {
            driver.waitForReadyRead(20);
            out += driver.readAllStandardOutput();
        }
        QVERIFY2(out.contains("ready"), out.constData());
        int wait = int(QRandomGenerator::global()->bounded(range));
        if (k >= kills / 2 && oldSeen == 0) wait /= 8;
        else if (k >= kills / 2 && newSeen == 0) wait += range;
        QTest::qWait(wait);
        driver.kill();
        QVERIFY(driver.waitForFinished(10000));
        out += driver.readAllStandardOutput();
        if (out.contains("stored")) ++afterStores;
        QVERIFY2(!out.contains("box "), out.constData());

        QCOMPARE(Sql(file).value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        const State after = read(file);
        QCOMPARE(after.lists.size(), before.lists.size());
        QCOMPARE(after.positions.size(), before.positions.size());
        const auto stored = [&](int id) { return mode == "all" || id == first; };
        bool sawOld = true;
        for (auto it = after.positions.cbegin(); it != after.positions.cend(); ++it)
            if (stored(it.key()) && it.value() != 9) sawOld = false;
        if (sawOld) {
            // Nothing of a new store landed.
            QCOMPARE(after.lists, before.lists);
            ++oldSeen;
        } else {
            const QStringList got = after.lists[first];
            QVERIFY2(got == alpha || got == beta, qPrintable(got.join(',')));
            for (auto it = after.lists.cbegin(); it != after.lists.cend(); ++it) {
                if (stored(it.key())) {
                    QCOMPARE(it.value(), got);
                    QCOMPARE(after.positions[it.key()], 0);
                } else {
                    QCOMPARE(it.value(), before.lists[it.key()]);
                    QCOMPARE(after.positions[it.key()], before.positions[it.key()]);
                }
            }
            ++newSeen;
        }
        Sql(file).run("UPDATE StudentSubject SET CurrentPosition = 9");
    }
    qInfo("%s: %d kills (%d after a finished store), %d left the old lists, %d the new ones", qPrintable(mode), runs,
          afterStores, oldSeen, newSeen);
    QVERIFY(runs >= kills / 2);
    QVERIFY(oldSeen > 0 && newSeen > 0);
}

void stress_kill::killWhileDeletingRows()
{
    constexpr int kRows = 3000;
    testsupport::ContentFolder folder(false);
    const QString file = folder.file("orlendy.mdb");
    int student = 0;
    {
        Sql db(file);
        db.run("BEGIN");
        for (const char* t : {"StudentsPersonalList", "StudentResults", "StudentSubject", "Ravelkin"})
            db.run(QStringLiteral("DELETE FROM %1").arg(t));
        // The only student, so the main window shows these rows first.
        db.run("INSERT INTO Ravelkin (FirstName, Middle, LastName, Age, Grade) VALUES ('Grid', ' ', 'Kill', 6, '1')");
        student = db.value("SELECT max(StudentID) FROM Ravelkin").toInt();
        db.run("COMMIT");
    }
    const auto refill = [&] {
        Sql db(file);
        db.run("BEGIN");
        db.run("DELETE FROM StudentResults");
        for (int i = 0; i < kRows; ++i)
            db.run("INSERT INTO StudentResults (StudentID, TimeStamp, Time, Data1, Data2, Data3) "
                   "VALUES (?, '1/2/2026, 9:00:00 AM', 3, ?, 'x', '99 - No rule definition broken ')",
                   {student, QStringLiteral("word%1").arg(i, 4, 10, QLatin1Char('0'))});
        db.run("COMMIT");
    };
    const auto count = [&] { return Sql(file).value("SELECT count(*) FROM StudentResults").toInt(); };

    int kept = 0, gone = 0, runs = 0, range = 20;
    QElapsedTimer budget;
    budget.start();
    for (int k = 0; (k < 20 || kept == 0 || gone == 0) && budget.elapsed() < 40000; ++k) {
        if (count() != kRows) refill();
        ++runs;
        QProcess driver;
        startDriver(driver, folder.path(), QStringLiteral("delete"));
        QVERIFY(driver.waitForStarted());
        QElapsedTimer t;
        t.start();
        QByteArray out;
        while (!out.contains("ready") && driver.state() == QProcess::Running && t.elapsed() < 20000) {
            driver.waitForReadyRead(20);
            out += driver.readAllStandardOutput();
        }
        QVERIFY2(out.contains(QByteArray("ready ") + QByteArray::number(kRows)), out.constData());
        // A moment within the delete; the moments widen or narrow until
        // both outcomes have come up.
        QTest::qWait(int(QRandomGenerator::global()->bounded(range)));
        // It may have ended by itself meanwhile.
        if (driver.state() != QProcess::NotRunning) {
            driver.kill();
            QVERIFY(driver.waitForFinished(10000));
        }
        out += driver.readAllStandardOutput();
        QVERIFY2(!out.contains("box "), out.constData());

        QCOMPARE(Sql(file).value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        const int left = count();
        QVERIFY2(left == kRows || left == 0, qPrintable(QStringLiteral("%1 of %2 rows left").arg(left).arg(kRows)));
        if (out.contains("deleted")) QCOMPARE(left, 0);
        if (left == kRows) ++kept;
        else ++gone;
        if (k >= 10 && gone == 0) range *= 2;
        else if (k >= 10 && kept == 0) range = std::max(1, range / 2);
    }
    qInfo("grid delete: %d kills, %d left every row, %d deleted them all", runs, kept, gone);
    QVERIFY(kept > 0 && gone > 0);
}

QTEST_MAIN(stress_kill)
#include "stress_kill.moc"
