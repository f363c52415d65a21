#pragma once
// Sound capture and playback for the recorder: mono 16-bit PCM at 22,050 Hz
// from the default capture device through SDL, kept in memory, and written
// as a WAV file.
#include <QByteArray>
#include <QString>
#include <mutex>

namespace recorder {

inline constexpr int kRate = 22050;

class Recorder {
public:
    Recorder();
    ~Recorder();

    // Whether a capture device could be opened; when not, why.
    bool canRecord() const { return captureDevice_ != 0; }
    QString captureError() const { return captureError_; }

    // Record starts afresh; Stop ends recording or playing.
    bool Record();
    void Stop();
    bool Play();
    bool recording() const { return recording_; }

    // The samples recorded so far (little-endian 16-bit, mono).
    QByteArray samples() const;
    qsizetype sampleCount() const;

    // Writes the samples as a WAV file, replacing fileName whole or not at all.
    bool Save(const QString& fileName, QString* error) const;

    static QByteArray WaveFile(const QByteArray& samples);

private:
    static void captured(void* self, unsigned char* stream, int len);
    bool openCapture();

    mutable std::mutex lock_;
    QByteArray samples_;
    unsigned captureDevice_ = 0;
    unsigned playDevice_ = 0;
    QString captureError_;
    bool recording_ = false;
    bool sdlUp_ = false;
};

}  // namespace recorder
