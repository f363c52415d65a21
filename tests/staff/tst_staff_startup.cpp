// The staff program's start-up: the walk over the drives for the media
// marker on a table of drives, the login window after it, and the sound
// lookup's order, on temporary folders and SDL's dummy driver.
#include "maintenance/forms.h"
#include "maintenance/frmLogin.h"
#include "maintenance/talvo.h"
#include "platform/app.h"
#include "platform/drivelist.h"
#include "platform/msgbox.h"
#include "platform/waveout.h"
#include "testsupport.h"
#include "wavefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::Drive;
using platform::WaveOut;

namespace {
// Compared character for character in walk(), so the blanks at its end belong to the expected
// prompt.
const QString kNoMedia = "Cannot find Quintara CD, Did you place it in the CDRom Drive ?    ";
}

// Qt Test runs init() and cleanup() around every data row, so each row starts on a freshly built
// tree under root_. The drive table, program folder, current directory, sound observer and the
// talvo globals belong to the whole process, which is why they are set and put back there and not
// in the tests.
class tst_StaffStartup : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Taken in init() before the switch to "cwd", so that cleanup() can take the process out of
    // the temporary tree before that tree is deleted.
    QString previousDir_;
    QStringList played_;  // "path flags"

    QString at(const QString& rel) const { return root_.filePath(rel); }
    // Keeps an empty name empty, so a row can say "no drive"; "cd2" becomes the fixture's path
    // plus "cd2/", the form in which gMediaDrive is compared.
    QString rootOf(const QString& name) const { return name.isEmpty() ? QString() : at(name) + "/"; }
    // A failed QVERIFY marks the test as failed but returns from this helper alone; the calling
    // test goes on.
    void touch(const QString& rel)
    {
        QDir().mkpath(QFileInfo(at(rel)).path());
        QFile f(at(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Each drive is "name:type:ready", its root a folder of the fixture.
    QList<Drive> driveTable(const QStringList& drives) const
    {
        QList<Drive> table;
        for (const QString& d : drives) {
            // "cd1:4:0" gives the root of cd1, type 4, not ready. All three fields must be there,
            // since they are read by index.
            const QStringList parts = d.split(':');
            table.append({rootOf(parts[0]), parts[1].toInt(), parts[2] == "1"});
        }
        return table;
    }

private slots:
    void init()
    {
        // This removes the root folder too, and the mkpath calls below build it again. Without it,
        // a marker or sound left by one row would be found by the next.
        QDir(root_.path()).removeRecursively();
        for (const char* d : {"cwd", "prog/sounds", "cd1", "cd2", "cd3", "hd"}) QDir().mkpath(at(d));
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(at("cwd"));
        platform::SetAppPathForTest(at("prog"));
        talvo::gMediaDrive.clear();
        talvo::gSoundFound = false;
        played_.clear();
        // A relative path is resolved against the current directory, "cwd", and then cut back to
        // the fixture, so rows can expect text such as "cwd/cat.wav 1".
        WaveOut::setObserver([this](const QString& p, unsigned f) {
            played_ << QDir(root_.path()).relativeFilePath(QFileInfo(p).absoluteFilePath()) + " " + QString::number(f);
        });
    }
    // Called after a failed row as well, so a check that returns early leaves nothing behind for
    // the next row.
    void cleanup()
    {
        // walk() expects no login window while the message shows, so the window of one row must
        // not live on into the next.
        forms::ResetForTest();
        WaveOut::stop();
        WaveOut::setObserver({});
        platform::DriveList::setTestTable(std::nullopt);
        platform::SetAppPathForTest(QString());
        QDir::setCurrent(previousDir_);
        talvo::gMediaDrive.clear();
    }

    void walk_data()
    {
        QTest::addColumn<QStringList>("drives");
        QTest::addColumn<QStringList>("files");
        // The folder name of the drive expected in gMediaDrive; walk() turns it into a root with
        // rootOf().
        QTest::addColumn<QString>("mediaDrive");
        QTest::addColumn<bool>("message");
        QTest::newRow("empty drive, then the marker in capitals")
            << QStringList{"cd1:4:0", "cd2:4:1"} << QStringList{"cd2/DUMMY.WRD"} << "cd2" << false;
        // The marker in "cwd" spares the message but names no drive: gMediaDrive stays at cd2, the
        // last one examined.
        QTest::newRow("no marker on the drives, but in the current directory")
            << QStringList{"cd1:4:1", "cd2:4:1"} << QStringList{"cwd/dummy.wrd"} << "cd2" << false;
        QTest::newRow("no CD-ROM drive, no marker") << QStringList{} << QStringList{} << "" << true;
        QTest::newRow("an empty drive last is the last examined")
            << QStringList{"cd1:4:1", "cd2:4:0"} << QStringList{} << "cd2" << true;
        // cd3 has the marker too, so ending on cd2 shows that the walk stops at the first match.
        QTest::newRow("the first drive with the marker wins")
            << QStringList{"cd1:4:1", "cd2:4:1", "cd3:4:1"} << QStringList{"cd2/dummy.wrd", "cd3/dummy.wrd"} << "cd2"
            << false;
        QTest::newRow("every drive empty, marker in the current directory")
            << QStringList{"cd1:4:0", "cd2:4:0"} << QStringList{"cwd/Dummy.wrd"} << "cd2" << false;
        // The marker on hd has no effect: cd1 is the drive left in gMediaDrive and the message
        // appears.
        QTest::newRow("other drive types are passed over")
            << QStringList{"hd:2:1", "cd1:4:1"} << QStringList{"hd/dummy.wrd"} << "cd1" << true;
        QTest::newRow("a hidden marker is no marker")
            << QStringList{"cd1:4:1"} << QStringList{"cd1/.dummy.wrd"} << "cd1" << true;
    }
    // Main runs the walk, shows the message at most once, then opens the
    // login window, which is not there yet while the message shows.
    void walk()
    {
        QFETCH(QStringList, drives);
        QFETCH(QStringList, files);
        QFETCH(QString, mediaDrive);
        QFETCH(bool, message);
        platform::DriveList::setTestTable(driveTable(drives));
        for (const QString& f : files) touch(f);

        QList<testsupport::MsgBoxRecord> shown;
        bool loginDuringMessage = false;
        // Answers the box at once, and runs while Main is still inside it, the one moment at which
        // the order of message and login window can be seen.
        platform::SetMsgBoxResponder([&](const QString& prompt, int style, const QString& title) {
            shown.append({prompt, style, title});
            loginDuringMessage = forms::LoginLoaded();
            return int(platform::vbOK);
        });
        talvo::Main();
        // The responder holds references to locals of this function, so it goes before the checks,
        // any of which may return early.
        platform::SetMsgBoxResponder({});

        QCOMPARE(talvo::gMediaDrive, rootOf(mediaDrive));
        QCOMPARE(shown.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(shown[0].prompt, kNoMedia);
            QCOMPARE(shown[0].style, int(platform::vbOKOnly));
            QCOMPARE(shown[0].title, QString("Fendaloy"));
            QVERIFY(!loginDuringMessage);
        }
        QVERIFY(forms::LoginLoaded());
        QVERIFY(forms::Login()->isVisible());
        // Also holds for the rows with the message: missing media is reported, but the program
        // goes on to the login.
        QVERIFY(!forms::ProgramEnded());
    }

    // Files placed relative to the fixture; the media root is cd1 (with a
    // disc or without) or empty.
    void playWaveSound_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("media");  // "", "cd1" or "cd1-empty"
        QTest::addColumn<long>("flags");
        QTest::addColumn<bool>("play");
        QTest::addColumn<QString>("played");  // "" when nothing plays
        QTest::addColumn<int>("found");       // 1, 0, or -1 for "kept as it was"

        // The same name in all three places, so the path that plays tells which place is looked in
        // first.
        const QStringList all{"cwd/cat.wav", "prog/sounds/cat.wav", "cd1/sounds/cat.wav"};
        QTest::newRow("current directory first") << all << "cd1" << 1L << true << "cwd/cat.wav 1" << 1;
        QTest::newRow("then the program's sounds")
            << QStringList{"prog/sounds/cat.wav", "cd1/sounds/cat.wav"} << "cd1" << 1L << true
            << "prog/sounds/cat.wav 1" << 1;
        // The file directly in "prog" is a decoy: the program's folder is searched in its "sounds"
        // folder and not beside it.
        QTest::newRow("then the media root's sounds")
            << QStringList{"cd1/sounds/cat.wav", "prog/cat.wav"} << "cd1" << 0L << true << "cd1/sounds/cat.wav 0"
            << 1;
        QTest::newRow("no media root: sounds under the current directory")
            << QStringList{"cwd/sounds/cat.wav"} << "" << 1L << true << "cwd/sounds/cat.wav 1" << 1;
        QTest::newRow("name in other letter case") << QStringList{"cwd/CAT.WAV"} << "" << 1L << true
                                                   << "cwd/CAT.WAV 1" << 1;
        QTest::newRow("looking only sets the flag and plays nothing") << all << "cd1" << 1L << false << "" << 1;
        // 8 goes in and 9 comes out, because 1 is added to the flags: 8 | 1 = 9.
        QTest::newRow("a loop plays asynchronously") << all << "cd1" << 8L << true << "cwd/cat.wav 9" << 1;
        QTest::newRow("nowhere: nothing plays") << QStringList{} << "cd1" << 1L << true << "" << 0;
        QTest::newRow("found before the empty media drive is reached")
            << QStringList{"prog/sounds/cat.wav"} << "cd1-empty" << 1L << true << "prog/sounds/cat.wav 1" << 1;
        // Differs from the "nowhere" row just in the drive not being ready: there the flag becomes
        // false, here it keeps its value.
        QTest::newRow("the empty media drive fails the lookup: the flag stays")
            << QStringList{} << "cd1-empty" << 1L << true << "" << -1;
    }
    void playWaveSound()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, media);
        QFETCH(long, flags);
        QFETCH(bool, play);
        QFETCH(QString, played);
        QFETCH(int, found);
        for (const QString& f : files) {
            QDir().mkpath(QFileInfo(at(f)).path());
            QVERIFY(testsupport::WriteWave(at(f), 50));
        }
        if (!media.isEmpty()) {
            // "cd1-empty" keeps the root of cd1 and merely marks the drive as not ready. Main is
            // not run here, so gMediaDrive is set by hand.
            platform::DriveList::setTestTable(QList<Drive>{{rootOf("cd1"), Drive::CDRom, media == "cd1"}});
            talvo::gMediaDrive = rootOf("cd1");
        }
        // Run from both starting values, since a single one could not tell a flag that was set
        // from one that was left alone.
        for (const bool before : {false, true}) {
            played_.clear();
            talvo::gSoundFound = before;
            talvo::PlayWaveSound("cat", flags, play);
            // An empty expectation means no sound at all, hence an empty list and not a list
            // holding one empty string.
            QCOMPARE(played_, played.isEmpty() ? QStringList{} : QStringList{played});
            QCOMPARE(talvo::gSoundFound, found < 0 ? before : found == 1);
        }
    }
};

QTEST_MAIN(tst_StaffStartup)
#include "tst_staff_startup.moc"
