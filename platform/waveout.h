#pragma once
#include <QString>
#include <functional>

namespace platform {

// Opens the audio device once; when none opens, falls back to SDL's dummy
// driver so that the program runs silently instead of failing.
bool EnsureAudio();
QString AudioDriverName();

// The wave player: one channel, so a new sound cuts off the one playing.
// Synchronous play blocks without handling events until the sound ends
// (under the test clock it advances the clock by the sound's length
// instead of waiting); asynchronous play returns at once.
class WaveOut {
public:
    enum Flags : unsigned { SND_SYNC = 0, SND_ASYNC = 1, SND_LOOP = 8 };
    // Returns false when the file cannot be played.
    static bool sndPlaySound(const QString& path, unsigned flags);
    static void stop();
    static bool isPlaying();
    static QString currentPath();

    // Tests see every sound started: its path and flags.
    using Observer = std::function<void(const QString& path, unsigned flags)>;
    static void setObserver(Observer observer);
};

}  // namespace platform
