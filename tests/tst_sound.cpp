// The wave player and the lesson program's PlayWaveSound and WaitSeconds, on
// SDL's dummy driver with wave files of known length.
#include "lesson/talvo.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/drivelist.h"
#include "platform/waveout.h"
#include "testsupport.h"
#include "wavefile.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using platform::Clock;
using platform::WaveOut;

// Plays generated wave files through WaveOut and PlayWaveSound, and times WaitSeconds. Before each
// test, init rebuilds a temporary tree, makes its prog folder the program path and its cwd folder
// the current directory, and installs an observer that records the sounds started. Tests then
// compare that record with the player's state and with elapsed time, which is real time unless
// they switch to the test clock. Player, clock, drive table and folders are shared by the whole
// process, so cleanup stops and resets them after each test.
class tst_Sound : public QObject {
    Q_OBJECT

    struct Started {
        QString path;
        unsigned flags;
    };
    // Filled by the observer set in init; a sound that cannot be found or read adds no entry, so
    // the size counts actual starts.
    QList<Started> started_;
    QTemporaryDir root_;
    QString previousDir_;

    QString at(const QString& rel) const { return root_.filePath(rel); }
    // Creates the parent folders as needed. A failed QVERIFY here leaves only this helper: the
    // test is marked failed but its body runs on.
    void wave(const QString& rel, int ms)
    {
        QDir().mkpath(QFileInfo(at(rel)).path());
        QVERIFY(testsupport::WriteWave(at(rel), ms));
    }
    // The canonical path lets two spellings of one file compare equal. The index must exist, so
    // callers check the size of started_ first.
    QString startedFile(int i) const { return QFileInfo(started_.at(i).path).canonicalFilePath(); }

private slots:
    // No device opens (an unknown driver stands for a machine without
    // sound): the program carries on silently on the dummy driver.
    void initTestCase()
    {
        // Has to be set before the audio opens, because SDL reads the driver name when it
        // initialises.
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        QVERIFY(platform::EnsureAudio());
    }
    void init()
    {
        // One root serves all tests, so a cat.wav left by one data row could otherwise be found by
        // the next. This removes the root itself too; mkpath makes it again.
        QDir(root_.path()).removeRecursively();
        QDir().mkpath(at("prog"));
        QDir().mkpath(at("cwd"));
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(at("cwd"));
        platform::SetAppPathForTest(at("prog"));
        talvo::gMediaDrive.clear();
        started_.clear();
        WaveOut::setObserver([this](const QString& p, unsigned f) { started_.append({p, f}); });
    }
    void cleanup()
    {
        // Some tests end with a looping sound or one of 5000 ms still playing, which would carry
        // over into the next test.
        WaveOut::stop();
        WaveOut::setObserver({});
        Clock::useTestClock(false);
        platform::DriveList::setTestTable(std::nullopt);
        platform::SetAppPathForTest(QString());
        QDir::setCurrent(previousDir_);
    }

    void fallsBackToDummyDriver() { QCOMPARE(platform::AudioDriverName(), QString("dummy")); }

    void syncPlayTakesTheSoundsLength()
    {
        wave("a.wav", 400);
        Clock::useTestClock(true);
        QVERIFY(WaveOut::sndPlaySound(at("a.wav"), WaveOut::SND_SYNC));
        // The test clock starts at zero, so its reading after the call is the time the play took:
        // 400 ms, give or take 2.
        QVERIFY(qAbs(Clock::msecs() - 400) <= 2);
        QVERIFY(!WaveOut::isPlaying());
        QCOMPARE(started_.size(), 1);
        QCOMPARE(started_[0].flags, 0u);
    }

    // One short real wait: the call holds until the end and handles no
    // events meanwhile.
    void syncPlayBlocksWithoutEvents()
    {
        wave("a.wav", 300);
        bool ticked = false;
        // Due at the first pass through the event loop, so it stays unticked only if the call
        // handles no events. The QTRY_VERIFY at the end shows that it was really pending.
        QTimer::singleShot(0, this, [&ticked] { ticked = true; });
        QElapsedTimer t;
        t.start();
        QVERIFY(WaveOut::sndPlaySound(at("a.wav"), WaveOut::SND_SYNC));
        QVERIFY2(t.elapsed() >= 250, qPrintable(QString::number(t.elapsed())));
        QVERIFY(t.elapsed() < 3000);
        QVERIFY(!ticked);
        QVERIFY(!WaveOut::isPlaying());
        QTRY_VERIFY(ticked);
    }

    void asyncReturnsAtOnce()
    {
        wave("long.wav", 5000);
        Clock::useTestClock(true);
        QElapsedTimer t;
        t.start();
        QVERIFY(WaveOut::sndPlaySound(at("long.wav"), WaveOut::SND_ASYNC));
        QVERIFY(t.elapsed() < 1000);
        // A call that waited for the sound would have moved the test clock by its 5000 ms.
        QCOMPARE(Clock::msecs(), 0);
        QVERIFY(WaveOut::isPlaying());
        QCOMPARE(WaveOut::currentPath(), at("long.wav"));
    }

    void secondSoundCutsTheFirst()
    {
        // Both last 5000 ms, so the first cannot have run out by itself before the second starts.
        wave("prog/one.wav", 5000);
        wave("prog/sounds/two.wav", 5000);
        talvo::PlayWaveSound("one", 1, false);
        QVERIFY(WaveOut::isPlaying());
        talvo::PlayWaveSound("two", 1, true);
        QCOMPARE(started_.size(), 2);
        QVERIFY(WaveOut::isPlaying());
        QCOMPARE(QFileInfo(WaveOut::currentPath()).fileName(), QString("two.wav"));
        WaveOut::stop();
        QVERIFY(!WaveOut::isPlaying());
        QVERIFY(WaveOut::currentPath().isEmpty());
    }

    void loopIsPassedAsLoopAndAsync()
    {
        wave("prog/hum.wav", 200);
        talvo::PlayWaveSound("hum", 8, false);
        QCOMPARE(started_.size(), 1);
        // 8 is the loop flag and 1 the async flag: the call passes 8, and the player receives 8 +
        // 1 = 9.
        QCOMPARE(started_[0].flags, 9u);
        QTest::qWait(400);  // longer than the sound: it plays on
        QVERIFY(WaveOut::isPlaying());
    }

    void missingOrBadFileLeavesThePlayingSound_data()
    {
        QTest::addColumn<bool>("badFile");
        QTest::newRow("no such name") << false;
        QTest::newRow("not a sound") << true;
    }
    void missingOrBadFileLeavesThePlayingSound()
    {
        QFETCH(bool, badFile);
        wave("prog/long.wav", 5000);
        if (badFile) QVERIFY(testsupport::WriteFile(at("prog/broken.wav"), "not a wave at all"));
        testsupport::MsgBoxScript boxes;
        talvo::PlayWaveSound("long", 1, false);
        Clock::useTestClock(true);
        QElapsedTimer t;
        t.start();
        // Flag 0 plays synchronously, so any sound started here would move the test clock and cut
        // off the long one.
        talvo::PlayWaveSound(badFile ? "broken" : "nosuch", 0, false);
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(Clock::msecs(), 0);
        QCOMPARE(started_.size(), 1);
        QVERIFY(WaveOut::isPlaying());
        QCOMPARE(QFileInfo(WaveOut::currentPath()).fileName(), QString("long.wav"));
        QVERIFY(boxes.shown().isEmpty());
    }

    void folderOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("mediaRoot");
        QTest::addColumn<QString>("expected");
        QTest::newRow("program folder before its sounds")
            << QStringList{"prog/cat.wav", "prog/sounds/cat.wav"} << true << "prog/cat.wav";
        QTest::newRow("program sounds before the media root")
            << QStringList{"prog/sounds/cat.wav", "media/sounds/cat.wav"} << true << "prog/sounds/cat.wav";
        // The name asked for is "cat", so this row also needs a match that ignores letter case.
        QTest::newRow("media root sounds") << QStringList{"media/sounds/Cat.wav"} << true << "media/sounds/Cat.wav";
        // The file under media is a decoy: with gMediaDrive empty it must not be found.
        QTest::newRow("no media root: current directory's sounds")
            << QStringList{"cwd/sounds/cat.wav", "media/sounds/cat.wav"} << false << "cwd/sounds/cat.wav";
    }
    void folderOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, mediaRoot);
        QFETCH(QString, expected);
        for (const QString& f : files) wave(f, 100);
        if (mediaRoot) talvo::gMediaDrive = at("media") + "/";
        Clock::useTestClock(true);
        talvo::PlayWaveSound("cat", 0, false);
        QCOMPARE(started_.size(), 1);
        QCOMPARE(startedFile(0), QFileInfo(at(expected)).canonicalFilePath());
        QVERIFY(Clock::msecs() >= 99);
    }

    // The walk can leave the media root on an empty drive: its sounds fail
    // to be looked up, silently.
    void mediaRootOnEmptyDriveIsSilent()
    {
        const QString drive = at("cd") + "/";
        platform::DriveList::setTestTable(QList<platform::Drive>{{drive, platform::Drive::CDRom, false}});
        talvo::gMediaDrive = drive;
        testsupport::MsgBoxScript boxes;
        talvo::PlayWaveSound("cat", 0, false);
        QVERIFY(started_.isEmpty());
        QVERIFY(boxes.shown().isEmpty());
        // The drive is still empty, yet the program's own sounds folder is searched before it, so
        // this sound plays.
        wave("prog/sounds/cat.wav", 100);
        Clock::useTestClock(true);
        talvo::PlayWaveSound("cat", 0, false);
        QCOMPARE(started_.size(), 1);
    }

    void waitZeroYieldsOnce()
    {
        Clock::useTestClock(true);
        Clock::setAdvanceOnYield(10);
        bool ticked = false;
        QTimer::singleShot(0, this, [&ticked] { ticked = true; });
        talvo::WaitSeconds(0);
        QVERIFY(ticked);
        QCOMPARE(Clock::msecs(), 10);  // one yield
    }

    void waitEndsAtTheFirstCheckAfter_data()
    {
        QTest::addColumn<qint64>("startAt");
        QTest::addColumn<short>("seconds");
        // With steps of 30 ms, one second ends at the 34th yield: 33 give 990 ms, too early, and
        // 34 give 1020. Four seconds end at 4020 in the same way.
        QTest::newRow("one second") << qint64(0) << short(1);
        QTest::newRow("four seconds") << qint64(5000) << short(4);
        // Half a second before midnight by the time of day.
        QTest::newRow("across midnight") << qint64(86'399'500) << short(1);
    }
    void waitEndsAtTheFirstCheckAfter()
    {
        QFETCH(qint64, startAt);
        QFETCH(short, seconds);
        Clock::useTestClock(true);
        Clock::advance(startAt);
        Clock::setAdvanceOnYield(30);
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(0);
        talvo::WaitSeconds(seconds);
        const qint64 waited = Clock::msecs() - startAt;
        QVERIFY2(waited >= seconds * 1000 && waited < seconds * 1000 + 30, qPrintable(QString::number(waited)));
        QVERIFY(ticks > 0);  // events went on being handled
    }

    // The clock moved by events, as a child's clicks and the timers come:
    // each is handled during the wait, which ends at the first event that
    // finds the time up, and sleeps in between instead of passing through
    // the event loop over and over.
    void waitSleepsBetweenEventsAndEndsOnTime_data() { waitEndsAtTheFirstCheckAfter_data(); }
    void waitSleepsBetweenEventsAndEndsOnTime()
    {
        QFETCH(qint64, startAt);
        QFETCH(short, seconds);
        Clock::useTestClock(true);
        Clock::advance(startAt);
        QPushButton button;
        button.show();
        bool clicked = false;
        connect(&button, &QPushButton::clicked, this, [&clicked] { clicked = true; });
        // Queued before the wait begins, so the click can only arrive while WaitSeconds is
        // handling events.
        QTimer::singleShot(0, &button, [&button] { QTest::mouseClick(&button, Qt::LeftButton); });
        // Every few real milliseconds a quarter of a second passes.
        int ticks = 0;
        QTimer tick;
        // Four ticks make one second, so the wait must end on tick 4 or tick 16; a further tick
        // would break the 250 ms bound below.
        connect(&tick, &QTimer::timeout, this, [&ticks] {
            ++ticks;
            Clock::advance(250);
        });
        tick.start(3);
        // Counts each time the dispatcher is about to sleep and each time it wakes. The limit
        // below is 60 for 4 ticks and 180 for 16.
        int passes = 0;
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        const auto awake = connect(dispatcher, &QAbstractEventDispatcher::awake, this, [&passes] { ++passes; });
        const auto block = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [&passes] { ++passes; });
        talvo::WaitSeconds(seconds);
        // The dispatcher outlives this test, and the lambdas write to a local variable.
        disconnect(awake);
        disconnect(block);
        const qint64 waited = Clock::msecs() - startAt;
        QVERIFY2(waited >= seconds * 1000 && waited < seconds * 1000 + 250, qPrintable(QString::number(waited)));
        QVERIFY(clicked);
        QCOMPARE(ticks, seconds * 4);
        // A few passes per event at most; a wait that spins makes thousands.
        QVERIFY2(passes <= 10 * (ticks + 2), qPrintable(QStringLiteral("%1 passes for %2 ticks").arg(passes).arg(ticks)));
    }
};

QTEST_MAIN(tst_Sound)
#include "tst_sound.moc"
