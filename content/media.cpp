/*
 * Builds the sounds, the tune and the BMP bytes of the sample media in memory, writes files and
 * runs espeak-ng. The effect generators make samples that WaveFile wraps in a 44-byte header, and
 * TuneMidi makes a file that RiffMidi can wrap in turn. Speak fills a bounded queue of processes
 * and takes them back oldest first; each one writes a hidden part file that gets its final name
 * only after a good exit. A job that fails goes through FallbackTone, which uses the same WaveFile
 * and WriteFileAtomically.
 */
#include "content/media.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

bool ExistsNoCase(const QDir& folder, const QString& fileName)
{
    // entryList leaves out hidden and system entries unless asked, and a name clash with one of
    // those counts too.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(entries.begin(), entries.end(), [&](const QString& e) {
        return e.compare(fileName, Qt::CaseInsensitive) == 0;
    });
}

QString WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The order matters: commit puts the new file in place and is reached only when all bytes were
    // taken. On an earlier failure the QSaveFile is destroyed uncommitted, and the old file stays
    // as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

namespace {

// Appends v in the byte order of a RIFF file (little-endian) or a MIDI file (big-endian).
template <typename T>
void PutLE(QByteArray& out, T v)
{
    char b[sizeof(T)];
    // Callers name T, so the field width never depends on the argument's own type:
    // PutLE<quint16>(out, 1) appends 01 00.
    qToLittleEndian(v, b);
    out.append(b, sizeof(T));
}

template <typename T>
void PutBE(QByteArray& out, T v)
{
    char b[sizeof(T)];
    qToBigEndian(v, b);
    out.append(b, sizeof(T));
}

qint16 Clip(double v)
{
    // Scaling by 32000 keeps the result inside the 16-bit range after the clamp: 0.5 gives 16000
    // and 1.7 gives 32000.
    return static_cast<qint16>(std::clamp(v, -1.0, 1.0) * 32000.0);
}

}  // namespace

QByteArray WaveFile(const QList<qint16>& samples, int sampleRate)
{
    const quint32 dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36.
    PutLE<quint32>(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    PutLE<quint32>(out, 16);
    PutLE<quint16>(out, 1);  // PCM
    PutLE<quint16>(out, 1);  // mono
    PutLE<quint32>(out, static_cast<quint32>(sampleRate));
    // Bytes per second: 22050 samples of 2 bytes give 44100.
    PutLE<quint32>(out, static_cast<quint32>(sampleRate * 2));
    PutLE<quint16>(out, 2);
    PutLE<quint16>(out, 16);
    out.append("data");
    PutLE<quint32>(out, dataBytes);
    for (qint16 s : samples)
        PutLE<quint16>(out, static_cast<quint16>(s));
    return out;
}

QList<qint16> BuzzSamples(int sampleRate)
{
    // A warbling square-ish buzz that fades in and out, about 1.2 s.
    const int n = sampleRate * 12 / 10;
    QList<qint16> out;
    out.reserve(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / sampleRate;
        const double freq = 220.0 + 30.0 * std::sin(2 * std::numbers::pi * 6 * t);
        // Phase is summed in cycles, because the pitch changes with each sample; computing it from
        // freq * t would make the wave jump.
        phase += freq / sampleRate;
        const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        // Fades in over the first 0.1 s and out over the last 0.2 s: t = 0.05 and t = 1.1 both
        // give 0.5.
        const double env = std::min({1.0, t * 10, (1.2 - t) * 5});
        out.append(Clip(0.35 * env * std::tanh(3 * saw)));
    }
    return out;
}

QList<qint16> SplashSamples(int sampleRate)
{
    // A falling "plop" with a little noise, about 0.35 s.
    const int n = sampleRate * 35 / 100;
    QList<qint16> out;
    out.reserve(n);
    double phase = 0;
    // A fixed seed makes the hiss, and so the whole file, the same on each run.
    quint32 noise = 12345;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / sampleRate;
        const double freq = 900.0 * std::exp(-t * 8) + 200.0;
        phase += freq / sampleRate;
        noise = noise * 1664525u + 1013904223u;
        // The upper 16 bits, 0 to 65535, map to -1 up to just below 1.
        const double hiss = (double(noise >> 16) / 32768.0 - 1.0) * std::exp(-t * 20);
        const double env = std::exp(-t * 9);
        out.append(Clip(0.6 * env * std::sin(2 * std::numbers::pi * phase) + 0.15 * hiss));
    }
    return out;
}

namespace {

// Writes a MIDI variable-length number: 7 bits per byte, highest group first, with the top bit set
// on all but the last. The groups are collected lowest first and appended backwards, so 480
// becomes 83 60, and 0 still gives one byte.
void PutVarLen(QByteArray& out, quint32 v)
{
    quint8 bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while ((v >>= 7) != 0)
        bytes[n++] = static_cast<quint8>((v & 0x7F) | 0x80);
    while (n > 0)
        out.append(static_cast<char>(bytes[--n]));
}

struct MidiEvent {
    quint32 tick;
    int order;  // note-offs before note-ons at the same tick
    QByteArray bytes;
};

}  // namespace

QByteArray TuneMidi()
{
    constexpr int kTicks = 480;  // per quarter note
    constexpr int kTempo = 132;
    // Melody as (note, beats); 0 is a rest. Sixteen bars of four beats.
    const QList<std::pair<int, int>> phraseA = {
        {76, 1}, {79, 1}, {79, 1}, {81, 1}, {79, 1}, {76, 1}, {72, 2},
        {74, 1}, {76, 1}, {77, 1}, {74, 1}, {76, 2}, {72, 2},
        {77, 1}, {81, 1}, {81, 1}, {79, 1}, {76, 1}, {79, 1}, {84, 2}};
    // Six bars of phraseA plus two of ending, twice, make the 64 beats that the 16 bars of
    // accompaniment also last.
    QList<std::pair<int, int>> melody = phraseA;
    melody += {{83, 1}, {81, 1}, {79, 1}, {77, 1}, {76, 2}, {74, 2}};
    melody += phraseA;
    melody += {{74, 1}, {79, 1}, {77, 1}, {74, 1}, {72, 4}};
    // One chord root per bar: C C G C F C G G, twice, ending on C.
    const int roots[16] = {48, 48, 43, 48, 41, 48, 43, 43, 48, 48, 43, 48, 41, 48, 43, 48};

    QList<MidiEvent> events;
    auto message = [](int status, int key, int velocity) {
        QByteArray b;
        b.append(char(status)).append(char(key)).append(char(velocity));
        return b;
    };
    auto note = [&](int channel, int key, int velocity, quint32 start, quint32 length) {
        events.append(MidiEvent{start, 1, message(0x90 | channel, key, velocity)});
        events.append(MidiEvent{start + length, 0, message(0x80 | channel, key, 0)});
    };
    quint32 t = 0;
    for (auto [key, beats] : melody) {
        const quint32 len = quint32(beats * kTicks);
        // A rest only moves t. A note stops 60 ticks early, so a repeated key is released before
        // it is struck again.
        if (key != 0)
            note(0, key, 100, t, len - kTicks / 8);
        t += len;
    }
    for (int bar = 0; bar < 16; ++bar) {
        const quint32 start = quint32(bar * 4 * kTicks);
        const int root = roots[bar];
        for (int beat = 0; beat < 4; beat += 2) {
            const quint32 at = start + quint32(beat * kTicks);
            // Bass on beats 0 and 2, a major triad one beat later: root 48 gives bass 36 and chord
            // 60, 64, 67.
            note(2, root - 12, 90, at, kTicks * 2 - 40);
            note(1, root + 12, 55, at + kTicks, kTicks - 40);
            note(1, root + 12 + 4, 55, at + kTicks, kTicks - 40);
            note(1, root + 19, 55, at + kTicks, kTicks - 40);
        }
    }
    // Accompaniment was appended after the melody, so ticks are out of order here; an unsorted
    // list would make the unsigned tick difference below wrap.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    QByteArray track;
    // 60000000 / 132 is 454545, stored as the three bytes 06 EF 91.
    const quint32 usPerQuarter = 60000000u / kTempo;
    track.append('\0');
    track.append("\xFF\x51\x03", 3);
    track.append(char(usPerQuarter >> 16));
    track.append(char(usPerQuarter >> 8));
    track.append(char(usPerQuarter));
    // Music box melody, piano chords, acoustic bass.
    for (auto [channel, program] : {std::pair{0, 10}, std::pair{1, 0}, std::pair{2, 32}}) {
        track.append('\0');
        track.append(char(0xC0 | channel));
        track.append(char(program));
    }
    quint32 last = 0;
    for (const MidiEvent& e : events) {
        PutVarLen(track, e.tick - last);
        track.append(e.bytes);
        last = e.tick;
    }
    // The explicit length is needed because the literal starts with a zero byte, the delta time.
    track.append("\x00\xFF\x2F\x00", 4);

    QByteArray out;
    out.append("MThd");
    PutBE<quint32>(out, 6);
    PutBE<quint16>(out, 0);  // one track
    PutBE<quint16>(out, 1);
    PutBE<quint16>(out, kTicks);
    out.append("MTrk");
    PutBE<quint32>(out, static_cast<quint32>(track.size()));
    out.append(track);
    return out;
}

QByteArray RiffMidi(const QByteArray& midi)
{
    QByteArray data = midi;
    // Taken before padding: the chunk size leaves out the pad byte while the RIFF size counts it.
    // For 101 bytes they are 101 and 114.
    const quint32 dataSize = static_cast<quint32>(data.size());
    if (data.size() % 2)
        data.append('\0');  // chunks are padded to an even length
    QByteArray out;
    out.append("RIFF");
    PutLE<quint32>(out, 4 + 8 + static_cast<quint32>(data.size()));
    out.append("RMID");
    out.append("data");
    PutLE<quint32>(out, dataSize);
    out.append(data);
    return out;
}

QByteArray BmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes;
}

namespace {

QString FallbackTone(const QString& path)
{
    // A soft two-note chime stands in for speech.
    constexpr int rate = 22050;
    QList<qint16> s;
    for (int i = 0; i < rate / 2; ++i) {
        const double t = double(i) / rate;
        const double f = t < 0.25 ? 660.0 : 880.0;
        // The fmod restarts the decay at 0.25 s, so the second note is struck afresh.
        s.append(Clip(0.3 * std::exp(-std::fmod(t, 0.25) * 6) * std::sin(2 * std::numbers::pi * f * t)));
    }
    return WriteFileAtomically(path, WaveFile(s, rate));
}

QString PartName(const QString& path)
{
    const QFileInfo info(path);
    // The part file lies in the target's folder, so the later rename stays within one folder. Job
    // paths must differ, as equal ones would share a part file.
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".part"));
}

}  // namespace

int Speak(const QList<SpeechJob>& jobs, QStringList& errors)
{
    // At least 1, or no process would start and takeFirst would meet an empty list.
    const int parallel = std::clamp(QThread::idealThreadCount(), 1, 8);
    int fallbacks = 0;
    struct Running {
        QProcess* process;
        SpeechJob job;
    };
    QList<Running> running;
    qsizetype next = 0;

    auto finish = [&](Running r) {
        const QString part = PartName(r.job.path);
        // Size is tested too: a missing part file reads as 0, and 44 bytes are a header without
        // samples.
        const bool spoke = r.process->exitStatus() == QProcess::NormalExit && r.process->exitCode() == 0
                           && QFileInfo(part).size() > 44;
        if (spoke) {
            // QFile::rename does not overwrite, so an earlier file has to go first.
            QFile::remove(r.job.path);
            if (!QFile::rename(part, r.job.path))
                errors << QStringLiteral("cannot write %1").arg(r.job.path);
        } else {
            QFile::remove(part);
            ++fallbacks;
            const QString error = FallbackTone(r.job.path);
            if (!error.isEmpty())
                errors << error;
        }
        delete r.process;
    };

    while (next < jobs.size() || !running.isEmpty()) {
        while (next < jobs.size() && running.size() < parallel) {
            const SpeechJob& job = jobs.at(next++);
            auto* p = new QProcess;
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->setStandardOutputFile(QProcess::nullDevice());
            // The text is one argument, never parsed by a shell; "--" keeps a
            // text that starts with "-" from reading as an option.
            p->start(QStringLiteral("espeak-ng"),
                     {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"), QStringLiteral("140"),
                      QStringLiteral("-w"), PartName(job.path), QStringLiteral("--"), job.text});
            running.append({p, job});
        }
        Running r = running.takeFirst();
        r.process->waitForFinished(60000);
        // The state is asked because waitForFinished also returns false for a process that had
        // already ended. After kill, the second wait lets finish see the final exit status.
        if (r.process->state() != QProcess::NotRunning) {
            r.process->kill();
            r.process->waitForFinished();
        }
        finish(r);
    }
    return fallbacks;
}

}  // namespace content
