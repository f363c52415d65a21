// The recorder with SDL's disk audio driver: a known signal recorded, saved
// as a WAV file and read back as the same samples; played into the driver's
// output file; and a machine without a capture device.
#include "maintenance/recorder/recorderwindow.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>

using recorder::RecorderWindow;

namespace {

// One second of a tone with a ramp under it, so that no two samples repeat
// by chance, as little-endian 16-bit samples.
QByteArray signal(int samples)
{
    QByteArray out(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const auto v = qint16(8000 * std::sin(i * 2 * M_PI * 440 / recorder::kRate) + (i % 2000) - 1000);
        qToLittleEndian(v, out.data() + 2 * i);
    }
    return out;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

void useDiskDriver(const QTemporaryDir& dir, const QByteArray& input)
{
    QFile in(dir.filePath("in.raw"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(input);
    in.close();
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(dir.filePath("in.raw")));
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("out.raw")));
    qputenv("SDL_DISKAUDIODELAY", "5");
}

}  // namespace

class tst_Recorder : public QObject {
    Q_OBJECT

private slots:
    void recordsSavesAndReadsBackTheSignal();
    void withoutCaptureDeviceNothingIsWritten();
};

void tst_Recorder::recordsSavesAndReadsBackTheSignal()
{
    QTemporaryDir dir;
    const int n = recorder::kRate;
    const QByteArray input = signal(n);
    useDiskDriver(dir, input);
    const QString target = dir.filePath("ship.wav");
    QFile(target).open(QIODevice::WriteOnly);  // the words window makes it empty

    RecorderWindow w(target);
    w.show();
    QVERIFY(w.cmdRecord->isEnabled());
    QVERIFY(!w.cmdSave->isEnabled());
    w.cmdRecord->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.recorder().sampleCount() >= n + 1024, 20000);
    w.cmdStop->click();
    QVERIFY(w.cmdSave->isEnabled());
    w.cmdSave->click();
    QVERIFY2(w.lblStatus->text().startsWith("Saved"), qPrintable(w.lblStatus->text()));

    const QByteArray wav = readFile(target);
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(u32(wav, 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u32(wav, 16), 16u);
    QCOMPARE(u16(wav, 20), quint16(1));           // PCM
    QCOMPARE(u16(wav, 22), quint16(1));           // mono
    QCOMPARE(u32(wav, 24), quint32(recorder::kRate));
    QCOMPARE(u32(wav, 28), quint32(recorder::kRate * 2));
    QCOMPARE(u16(wav, 32), quint16(2));
    QCOMPARE(u16(wav, 34), quint16(16));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QCOMPARE(u32(wav, 40), quint32(wav.size() - 44));
    const QByteArray data = wav.mid(44);
    QCOMPARE(data.left(input.size()), input);
    // After the input the driver hears silence.
    QCOMPARE(data.mid(input.size()), QByteArray(data.size() - input.size(), '\0'));

    // Played back, the same samples reach the output.
    w.cmdPlay->click();
    QTRY_VERIFY_WITH_TIMEOUT(readFile(dir.filePath("out.raw")).size() >= input.size(), 20000);
    w.cmdStop->click();
    QCOMPARE(readFile(dir.filePath("out.raw")).left(input.size()), input);
}

void tst_Recorder::withoutCaptureDeviceNothingIsWritten()
{
    // No audio driver at all: no capture device either. (SDL's dummy driver
    // captures silence, so it cannot stand for a machine without one.)
    qputenv("SDL_AUDIODRIVER", "nosuchdriver");
    QTemporaryDir dir;
    const QString target = dir.filePath("ship.wav");
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept as it is");
    }
    RecorderWindow w(target);
    w.show();
    QVERIFY(w.lblStatus->text().startsWith("No sound recording device was found"));
    QVERIFY(!w.cmdRecord->isEnabled());
    QVERIFY(!w.cmdSave->isEnabled());
    w.Record();
    w.Save();
    QCOMPARE(readFile(target), QByteArray("kept as it is"));
}

QTEST_MAIN(tst_Recorder)
#include "tst_recorder.moc"
