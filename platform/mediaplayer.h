#pragma once
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// The media player component: wave files and MIDI (".mid", and ".rmi" whose
// RIFF "RMID" wrapper is unwrapped to its "data" chunk). Setting a file name
// never starts playback.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum PlayStateValue { mpStopped = 0, mpPaused = 1, mpPlaying = 2 };

    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    // Reads back the name set, or empty when no such file could be opened.
    QString FileName() const;
    void setFileName(const QString& fileName);

    // Volume in hundredths of a decibel, 0 (full) down to -10000.
    int Volume() const;
    void setVolume(int hundredthsOfDb);
    // The mixer's level (0..128) that the volume gives: louder is larger.
    int MixerVolume() const;

    // How many times Play runs the file through before it stops.
    int PlayCount() const;
    void setPlayCount(int count);

    void Play();
    void Stop();
    int PlayState() const;

signals:
    void PlayStateChange(int oldState, int newState);

public:
    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

}  // namespace platform
