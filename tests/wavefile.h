#pragma once
// Small sound files written by the tests themselves, of a known length, so
// sound tests do not depend on the sample content.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>

namespace testsupport {

// A 16-bit mono PCM wave of ms milliseconds (a soft tone).
inline bool WriteWave(const QString& path, int ms, int rate = 22050)
{
    const quint32 frames = quint32(qint64(rate) * ms / 1000);
    const quint32 dataBytes = frames * 2;
    QByteArray out;
    auto u32 = [&out](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
    auto u16 = [&out](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
    out.append("RIFF");
    u32(36 + dataBytes);
    out.append("WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(quint32(rate));
    u32(quint32(rate) * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(dataBytes);
    for (quint32 i = 0; i < frames; ++i)
        u16(quint16(qint16(3000 * std::sin(i * 2 * M_PI * 440.0 / rate))));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

// A standard MIDI file: one track, a few notes of tickMs each.
inline QByteArray MidiTune(int notes = 2)
{
    QByteArray track;
    for (int i = 0; i < notes; ++i) {
        track.append(char(0x00)).append(char(0x90)).append(char(60 + i)).append(char(0x60));
        track.append(char(0x60)).append(char(0x80)).append(char(60 + i)).append(char(0x00));
    }
    track.append(char(0x00)).append(char(0xFF)).append(char(0x2F)).append(char(0x00));
    QByteArray out("MThd");
    char b[4];
    qToBigEndian(quint32(6), b); out.append(b, 4);
    out.append(char(0)).append(char(0));    // format 0
    out.append(char(0)).append(char(1));    // one track
    out.append(char(0)).append(char(0x60)); // 96 ticks a quarter note
    out.append("MTrk");
    qToBigEndian(quint32(track.size()), b); out.append(b, 4);
    out.append(track);
    return out;
}

// The MIDI file inside a RIFF "RMID" wrapper, behind a chunk that players skip.
inline QByteArray RmidWrap(const QByteArray& midi)
{
    QByteArray body("RMID");
    char b[4];
    body.append("LIST");
    qToLittleEndian(quint32(3), b); body.append(b, 4);
    body.append("abc").append(char(0));  // odd length, padded
    body.append("data");
    qToLittleEndian(quint32(midi.size()), b); body.append(b, 4);
    body.append(midi);
    if (midi.size() & 1) body.append(char(0));
    QByteArray out("RIFF");
    qToLittleEndian(quint32(body.size()), b); out.append(b, 4);
    return out + body;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace testsupport
