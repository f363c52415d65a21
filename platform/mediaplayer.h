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

    // Decodes a file now, found as setFileName finds it, so that setting it
    // later on any player costs nothing: each file is decoded once per run.
    // False when there is no such file or it holds no sound.
    static bool Preload(const QString& fileName);
    // Test hooks: how many files have been decoded in this run; and forget
    // the decoded files, so that the next use of each decodes it again.
    static int DecodeCount();
    static void ForgetDecoded();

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
