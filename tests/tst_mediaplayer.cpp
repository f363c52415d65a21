// The media player component on SDL's dummy driver: file name read-back,
// no automatic start, play state and its changes, play count, volume, and
// MIDI inside a RIFF "RMID" wrapper.
#include "platform/mediaplayer.h"
#include "platform/waveout.h"
#include "wavefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using platform::MediaPlayer;

class tst_MediaPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString previousDir_;
    QString at(const QString& rel) const { return root_.filePath(rel); }

private slots:
    void initTestCase()
    {
        QVERIFY(platform::EnsureAudio());
        QVERIFY(testsupport::WriteWave(at("short.wav"), 150));
        QVERIFY(testsupport::WriteWave(at("long.wav"), 5000));
        QVERIFY(testsupport::WriteFile(at("tune.mid"), testsupport::MidiTune()));
        QVERIFY(testsupport::WriteFile(at("sound1.rmi"), testsupport::RmidWrap(testsupport::MidiTune(3))));
        QVERIFY(testsupport::WriteFile(at("broken.rmi"), testsupport::RmidWrap("not midi")));
        QVERIFY(testsupport::WriteFile(at("noise.wav"), "RIFF junk"));
        QDir().mkpath(at("sounds"));
        QVERIFY(testsupport::WriteWave(at("sounds/HurryUp.WAV"), 100));
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(root_.path());
    }
    void cleanupTestCase() { QDir::setCurrent(previousDir_); }

    void fileNameReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("wave by bare name") << "short.wav" << true;
        QTest::newRow("midi") << "tune.mid" << true;
        QTest::newRow("rmi") << "sound1.rmi" << true;
        QTest::newRow("other letter case") << "sounds/hurryup.wav" << true;
        QTest::newRow("full path") << at("long.wav") << true;
        QTest::newRow("no such file") << "hurryup.wav" << false;
        QTest::newRow("not a sound") << "noise.wav" << false;
        QTest::newRow("rmi without midi") << "broken.rmi" << false;
        QTest::newRow("empty") << "" << false;
    }
    void fileNameReadBack()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        MediaPlayer player;
        QSignalSpy changes(&player, &MediaPlayer::PlayStateChange);
        player.setFileName(name);
        QCOMPARE(player.FileName(), taken ? name : QString());
        // Never starts by itself.
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpStopped));
        QTest::qWait(50);
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpStopped));
        QCOMPARE(changes.count(), 0);
    }

    void missingFileReplacesTheOldOne()
    {
        MediaPlayer player;
        player.setFileName("long.wav");
        player.Play();
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpPlaying));
        player.setFileName("nosuch.wav");
        QCOMPARE(player.FileName(), QString());
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpStopped));
        player.Play();  // nothing to play
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpStopped));
    }

    void playStopAndStateChanges_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("wave") << "long.wav";
        QTest::newRow("rmi") << "sound1.rmi";
    }
    void playStopAndStateChanges()
    {
        QFETCH(QString, file);
        MediaPlayer player;
        QSignalSpy changes(&player, &MediaPlayer::PlayStateChange);
        player.setFileName(file);
        player.Play();
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpPlaying));
        player.Play();  // already playing: no second start
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes[0], (QVariantList{0, 2}));
        QTest::qWait(100);
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpPlaying));
        player.Stop();
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpStopped));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes[1], (QVariantList{2, 0}));
        // The halt's own end report comes late and changes nothing.
        QTest::qWait(50);
        QCOMPARE(changes.count(), 2);
        player.Play();
        QCOMPARE(player.PlayState(), int(MediaPlayer::mpPlaying));
    }

    // A short sound played twice stays playing for about twice its length,
    // then reports its end on the player's thread.
    void playCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("once") << 1;
        QTest::newRow("twice") << 2;
    }
    void playCount()
    {
        QFETCH(int, count);
        MediaPlayer player;
        QSignalSpy changes(&player, &MediaPlayer::PlayStateChange);
        player.setFileName("short.wav");
        player.setPlayCount(count);
        QCOMPARE(player.PlayCount(), count);
        QElapsedTimer t;
        t.start();
        player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(player.PlayState(), int(MediaPlayer::mpStopped), 3000);
        const qint64 took = t.elapsed();
        QVERIFY2(took >= 150 * count - 40, qPrintable(QString::number(took)));
        QVERIFY2(took < 150 * (count + 1) + 400, qPrintable(QString::number(took)));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes[1], (QVariantList{2, 0}));
    }

    void volumeOrder()
    {
        MediaPlayer player;
        QCOMPARE(player.Volume(), 0);
        QCOMPARE(player.MixerVolume(), 128);
        int previous = 129;
        for (int v : {0, -500, -1100, -1350, -2100, -10000}) {
            player.setVolume(v);
            QCOMPARE(player.Volume(), v);
            QVERIFY2(player.MixerVolume() < previous, qPrintable(QString::number(v)));
            previous = player.MixerVolume();
        }
        QCOMPARE(player.MixerVolume(), 0);
    }

    // The music player and the prompt player play at once; the wave player
    // keeps its own channel beside them.
    void playersDoNotCutEachOther()
    {
        MediaPlayer music, prompt;
        music.setFileName("sound1.rmi");
        prompt.setFileName("long.wav");
        music.Play();
        prompt.Play();
        QVERIFY(platform::WaveOut::sndPlaySound(at("long.wav"), platform::WaveOut::SND_ASYNC));
        QTest::qWait(50);
        QCOMPARE(music.PlayState(), int(MediaPlayer::mpPlaying));
        QCOMPARE(prompt.PlayState(), int(MediaPlayer::mpPlaying));
        QVERIFY(platform::WaveOut::isPlaying());
        platform::WaveOut::stop();
    }

    void secondMusicPlayerStopsTheFirst()
    {
        MediaPlayer first, second;
        first.setFileName("sound1.rmi");
        second.setFileName("tune.mid");
        first.Play();
        second.Play();
        QCOMPARE(first.PlayState(), int(MediaPlayer::mpStopped));
        QCOMPARE(second.PlayState(), int(MediaPlayer::mpPlaying));
    }

    void destroyedWhilePlaying()
    {
        {
            MediaPlayer player;
            player.setFileName("short.wav");
            player.Play();
            MediaPlayer music;
            music.setFileName("sound1.rmi");
            music.Play();
        }
        QTest::qWait(300);  // the ends of the halted sounds reach no player
        MediaPlayer again;
        again.setFileName("short.wav");
        again.Play();
        QCOMPARE(again.PlayState(), int(MediaPlayer::mpPlaying));
    }
    // Each file is decoded once per run: a preload or a first player decodes
    // it, every later player (any letter case of its name) borrows it, and a
    // file rewritten on disk is decoded afresh.
    void decodedOncePerRun()
    {
        QVERIFY(testsupport::WriteFile(at("once.rmi"), testsupport::RmidWrap(testsupport::MidiTune(4))));
        QVERIFY(testsupport::WriteWave(at("once.wav"), 400));
        QVERIFY(MediaPlayer::Preload("once.rmi"));
        QVERIFY(MediaPlayer::Preload("once.wav"));
        QVERIFY(!MediaPlayer::Preload("none.rmi"));
        const int decoded = MediaPlayer::DecodeCount();
        {
            MediaPlayer music, again, prompt, prompt2;
            music.setFileName("once.rmi");
            again.setFileName("ONCE.RMI");
            prompt.setFileName("once.wav");
            prompt2.setFileName("once.wav");
            QCOMPARE(MediaPlayer::DecodeCount(), decoded);
            QCOMPARE(again.FileName(), QString("ONCE.RMI"));
            music.Play();
            QCOMPARE(music.PlayState(), int(MediaPlayer::mpPlaying));
            again.Play();  // the one tune again, from its start
            QCOMPARE(music.PlayState(), int(MediaPlayer::mpStopped));
            QCOMPARE(again.PlayState(), int(MediaPlayer::mpPlaying));
            // One sound on two players plays on both; a stop ends only its own.
            prompt.Play();
            prompt2.Play();
            prompt.Stop();
            QCOMPARE(prompt2.PlayState(), int(MediaPlayer::mpPlaying));
        }
        // The players are gone; what they played stays decoded and playable.
        MediaPlayer later;
        later.setFileName("once.rmi");
        later.Play();
        QCOMPARE(later.PlayState(), int(MediaPlayer::mpPlaying));
        QCOMPARE(MediaPlayer::DecodeCount(), decoded);
        later.Stop();

        QVERIFY(testsupport::WriteWave(at("once.wav"), 900));
        MediaPlayer changed;
        changed.setFileName("once.wav");
        QCOMPARE(MediaPlayer::DecodeCount(), decoded + 1);
        QVERIFY(!changed.FileName().isEmpty());
    }
};

QTEST_MAIN(tst_MediaPlayer)
#include "tst_mediaplayer.moc"
