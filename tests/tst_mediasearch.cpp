// The start-up walk over the drives for the media marker, on a table of
// drives pointing at temporary folders.
#include "lesson/talvo.h"
#include "platform/drivelist.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::Drive;

namespace {
const QString kMsg003 =
    "MSG003: I Cannot find Quintara program, Did you place it in the CDRom Drive.  Click Ok to continue without it  ";
}

// Runs talvo::SearchMediaDrive over an invented drive table and compares its outcomes: whether a
// platform::Failure escaped, what gMediaDrive holds, and whether the message box came up.
// walk_data names drives and files relative to the temporary folder, and walk turns them into
// Drive entries and empty files. The drive table, gMediaDrive and the current directory belong to
// the whole process, so init and cleanup reset them around the rows. machineDrives looks at the
// real drive list instead.
class tst_MediaSearch : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString previousDir_;
    QString at(const QString& rel) const { return root_.filePath(rel); }
    // An empty name stays an empty string instead of becoming the fixture's own folder, so a row
    // that expects no media drive compares with an empty gMediaDrive.
    QString rootOf(const QString& name) const { return name.isEmpty() ? QString() : at(name) + "/"; }

private slots:
    void init()
    {
        // The rows share one QTemporaryDir, so the markers of the row before must go first; mkpath
        // then makes the root again with its subfolders.
        QDir(root_.path()).removeRecursively();
        for (const char* d : {"cwd", "cd1", "cd2", "hd"}) QDir().mkpath(at(d));
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(at("cwd"));
        talvo::gMediaDrive.clear();
    }
    void cleanup()
    {
        platform::DriveList::setTestTable(std::nullopt);
        // Windows does not remove a folder that is a process's current directory, so the process
        // leaves cwd before the next init clears it.
        QDir::setCurrent(previousDir_);
        talvo::gMediaDrive.clear();
    }

    // Each drive is "name:type:ready"; files are placed relative to the fixture.
    void walk_data()
    {
        QTest::addColumn<QStringList>("drives");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("mediaDrive");
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("fails");
        QTest::newRow("no drive, no marker") << QStringList{} << QStringList{} << "" << true << false;
        QTest::newRow("no drive, marker in cwd") << QStringList{} << QStringList{"cwd/dummy.wrd"} << "" << false
                                                 << false;
        QTest::newRow("marker on the second of two")
            << QStringList{"cd1:4:1", "cd2:4:1"} << QStringList{"cd2/dummy.wrd"} << "cd2" << false << false;
        QTest::newRow("marker on the first of two")
            << QStringList{"cd1:4:1", "cd2:4:1"} << QStringList{"cd1/dummy.wrd", "cd2/dummy.wrd"} << "cd1" << false
            << false;
        // After a walk without a hit the last CD-ROM drive tried stays in gMediaDrive, hence cd2.
        QTest::newRow("marker on neither") << QStringList{"cd1:4:1", "cd2:4:1"} << QStringList{} << "cd2" << true
                                           << false;
        // A marker in the current directory stops the message but leaves the drive at cd2.
        QTest::newRow("marker on neither, but in cwd")
            << QStringList{"cd1:4:1", "cd2:4:1"} << QStringList{"cwd/dummy.wrd"} << "cd2" << false << false;
        QTest::newRow("marker in capitals") << QStringList{"cd1:4:1"} << QStringList{"cd1/DUMMY.WRD"} << "cd1"
                                            << false << false;
        QTest::newRow("hidden marker is no marker")
            << QStringList{"cd1:4:1"} << QStringList{"cd1/.dummy.wrd"} << "cd1" << true << false;
        QTest::newRow("marker in cwd in capitals") << QStringList{} << QStringList{"cwd/Dummy.WRD"} << "" << false
                                                   << false;
        // The unready cd1 raises the failure before cd2 is looked at, and gMediaDrive already
        // names cd1 by then.
        QTest::newRow("empty drive before the marker")
            << QStringList{"cd1:4:0", "cd2:4:1"} << QStringList{"cd2/dummy.wrd"} << "cd1" << false << true;
        QTest::newRow("other drive types are passed over")
            << QStringList{"hd:2:1", "cd1:4:1"} << QStringList{"hd/dummy.wrd"} << "cd1" << true << false;
        QTest::newRow("marker on a fixed disk only")
            << QStringList{"hd:2:1"} << QStringList{"hd/dummy.wrd"} << "" << true << false;
    }
    void walk()
    {
        QFETCH(QStringList, drives);
        QFETCH(QStringList, files);
        QFETCH(QString, mediaDrive);
        QFETCH(bool, message);
        QFETCH(bool, fails);
        QList<Drive> table;
        for (const QString& d : drives) {
            const QStringList parts = d.split(':');
            // "cd1:4:0" gives the folder cd1, type 4 and not ready. The split comes before rootOf
            // adds the full path, which may hold a colon of its own.
            table.append({rootOf(parts[0]), parts[1].toInt(), parts[2] == "1"});
        }
        platform::DriveList::setTestTable(table);
        for (const QString& f : files) {
            QFile file(at(f));
            // Opening for writing creates the file and leaves it empty, so the marker is
            // recognised by its name.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        testsupport::MsgBoxScript boxes;
        bool failed = false;
        try {
            talvo::SearchMediaDrive();
        } catch (const platform::Failure&) {
            failed = true;
        }
        QCOMPARE(failed, fails);
        QCOMPARE(talvo::gMediaDrive, rootOf(mediaDrive));
        QCOMPARE(boxes.shown().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(boxes.shown()[0].prompt, kMsg003);
            QCOMPARE(boxes.shown()[0].style, platform::vbOKOnly | platform::vbInformation);
            QCOMPARE(boxes.shown()[0].title, QString("TALVO"));
        }
    }

    // The real list: whatever the machine holds, every entry is a CD-ROM
    // drive whose root ends in "/", and an empty one fails to be read.
    void machineDrives()
    {
        platform::DriveList::setTestTable(std::nullopt);
        // On a machine without a CD-ROM drive the loop has nothing to check and the test passes.
        for (const Drive& d : platform::DriveList::drives()) {
            QCOMPARE(d.type, int(Drive::CDRom));
            QVERIFY(d.root.endsWith('/'));
            if (!d.ready) QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::DriveList::hasFile(d, "dummy.wrd"));
        }
    }
};

QTEST_MAIN(tst_MediaSearch)
#include "tst_mediasearch.moc"
