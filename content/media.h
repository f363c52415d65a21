#pragma once
// The sample media: spoken sounds, synthetic effects, pictures and music.
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QList>
#include <QString>

namespace content {

// Whether folder already holds a file of that name in any letter case.
bool ExistsNoCase(const QDir& folder, const QString& fileName);

// Writes bytes to path through a temporary file, so that no half file is
// left behind. Returns an error text, empty on success.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

// 16-bit mono PCM samples as a RIFF WAVE file.
QByteArray WaveFile(const QList<qint16>& samples, int sampleRate);

// Short effects: a buzz, a drop into water. No "dummy" sound is made: the
// programs play it only where a folder holds one, and nothing plays otherwise.
QList<qint16> BuzzSamples(int sampleRate);
QList<qint16> SplashSamples(int sampleRate);

// A cheerful tune of about half a minute as a standard MIDI file, and that
// file wrapped in RIFF "RMID" with a "data" chunk.
QByteArray TuneMidi();
QByteArray RiffMidi(const QByteArray& midi);

// A picture for a word, 200 x 150: a drawing of the thing with no text, since
// the child sees it while spelling. And the closing picture.
QImage WordPicture(const QString& word);
QImage EndPicture();
QByteArray BmpBytes(const QImage& image);

struct SpeechJob {
    QString text;
    QString path;  // the .wav file to create
};

// Speaks every job with espeak-ng, several at a time. A job that espeak-ng
// cannot do gets a short tone instead; the count of those is returned.
// Errors writing files are appended to errors.
int Speak(const QList<SpeechJob>& jobs, QStringList& errors);

}  // namespace content
