// The first word of a lesson is heard: on SDL's disk driver the samples
// that reach the output are read back, also where a folder holds a "dummy"
// sound that the load plays.
#include "lesson/core/talvo_state.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "lesson/frmSpelling.h"
#include "platform/mediaplayer.h"
#include "platform/waveout.h"
#include "lessonbench.h"
#include "wavefile.h"

#include <SDL_mixer.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kWordMs = 300;

}  // namespace

class tst_lesson_firstword : public QObject {
    Q_OBJECT
    QTemporaryDir out_;
    QString output() const { return out_.filePath(QStringLiteral("mixed.raw")); }

    // Frames of the output after byte offset that carry sound.
    qint64 soundingFrames(qint64 offset, int channels) const
    {
        QFile f(output());
        if (!f.open(QIODevice::ReadOnly) || !f.seek(offset)) return -1;
        const QByteArray bytes = f.readAll();
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        const qsizetype frames = bytes.size() / qsizetype(2 * channels);
        qint64 sounding = 0;
        for (qsizetype i = 0; i < frames; ++i) {
            bool loud = false;
            for (int c = 0; c < channels; ++c) loud = loud || qAbs(int(samples[i * channels + c])) > 50;
            if (loud) ++sounding;
        }
        return sounding;
    }

private slots:
    void initTestCase()
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", output().toLocal8Bit());
        QVERIFY(platform::EnsureAudio());
        QCOMPARE(platform::AudioDriverName(), QStringLiteral("disk"));
    }

    void dummySoundDoesNotCutTheFirstWord_data()
    {
        QTest::addColumn<int>("dummyMs");  // 0: no "dummy" sound anywhere
        QTest::newRow("no dummy sound") << 0;
        QTest::newRow("a folder holds a dummy sound") << 1000;
    }

    void dummySoundDoesNotCutTheFirstWord()
    {
        QFETCH(int, dummyMs);
        testsupport::LessonBench bench(QStringLiteral("Testa"));
        {
            testsupport::Sql words(bench.folder.file(QStringLiteral("words.mdb")));
            words.run(QStringLiteral("DELETE FROM words"));
            words.run(QStringLiteral("INSERT INTO words (word, level, rule1, rule2, rule3, usable) "
                                     "VALUES ('cat', 1, 0, 0, 0, 1)"));
        }
        // Only the word and the dummy sound may reach the output: no music.
        // (The folder's entries are links into the shared sample folder:
        // removing one removes the link only.)
        for (const char* name : {"sound1.rmi", "cat.wav", "dummy.wav"})
            QFile::remove(bench.folder.file(QString::fromLatin1(name)));
        forms::Signin()->MediaPlayer1->Stop();
        forms::Signin()->MediaPlayer2->Stop();
        QVERIFY(testsupport::WriteWave(bench.folder.file(QStringLiteral("cat.wav")), kWordMs));
        if (dummyMs > 0) {
            // Silent, as the catalogue's dummy sound is.
            QVERIFY(testsupport::WriteWave(bench.folder.file(QStringLiteral("dummy.wav")), dummyMs));
            QFile f(bench.folder.file(QStringLiteral("dummy.wav")));
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 size = f.size();
            f.seek(44);
            f.write(QByteArray(int(size - 44), '\0'));
        }

        int rate = 0, channels = 0;
        Uint16 format = 0;
        QVERIFY(Mix_QuerySpec(&rate, &format, &channels) != 0);
        QCOMPARE(int(format), int(AUDIO_S16SYS));
        const qint64 bytesPerFrame = 2 * channels;
        const qint64 offset = QFileInfo(output()).size();

        talvo::gLevel = 1;
        frmSpelling* w = forms::Spelling();
        w->Timer1->stop();  // no repeat of the word within the test
        QCOMPARE(talvo::gCurrentWord, QStringLiteral("cat"));
        QVERIFY(bench.sounds.contains(QStringLiteral("cat")));

        // The word has started: wait until the output holds its length and
        // a margin beyond this moment (the load itself may take a while).
        const qint64 wanted = QFileInfo(output()).size() + bytesPerFrame * rate * (kWordMs + 400) / 1000;
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(output()).size() >= wanted; }, 20000));
        const qint64 wordFrames = qint64(rate) * kWordMs / 1000;
        const qint64 heard = soundingFrames(offset, channels);
        QVERIFY2(heard >= wordFrames * 9 / 10,
                 qPrintable(QStringLiteral("%1 of the word's %2 frames reached the output; sounds started: %3")
                                .arg(heard)
                                .arg(wordFrames)
                                .arg(bench.sounds.join(QLatin1Char(' ')))));
    }
};

QTEST_MAIN(tst_lesson_firstword)
#include "tst_lesson_firstword.moc"
