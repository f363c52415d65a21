#include "platform/waveout.h"

#include "platform/audio_internal.h"
#include "platform/clock.h"

#include <QFile>

#include "platform/sdl_api.h"

namespace platform {
namespace {

constexpr int kChannel = audio::kWaveOutChannel;

struct State {
    Mix_Chunk* chunk = nullptr;  // the one sound loaded; freed when cut off
    QString path;
    WaveOut::Observer observer;
};
State& state()
{
    static State s;
    return s;
}

qint64 lengthMs(const Mix_Chunk* chunk)
{
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!sdl::fn().Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
    const qint64 bytesPerFrame = qint64(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (bytesPerFrame <= 0) return 0;
    return qint64(chunk->alen) * 1000 / (bytesPerFrame * freq);
}

void releaseChunk()
{
    State& s = state();
    sdl::fn().Mix_HaltChannel(kChannel);
    if (s.chunk) sdl::fn().Mix_FreeChunk(s.chunk);
    s.chunk = nullptr;
    s.path.clear();
}

}  // namespace

bool WaveOut::sndPlaySound(const QString& path, unsigned flags)
{
    if (!EnsureAudio()) return false;
    Mix_Chunk* chunk = sdl::fn().Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!chunk) return false;

    releaseChunk();
    State& s = state();
    s.chunk = chunk;
    s.path = path;
    if (s.observer) s.observer(path, flags);

    const bool loop = flags & SND_LOOP;
    if (sdl::fn().Mix_PlayChannel(kChannel, chunk, loop ? -1 : 0) < 0) {
        releaseChunk();
        return false;
    }
    // A looping sound cannot be waited for, so it always plays on its own.
    if ((flags & SND_ASYNC) || loop) return true;

    if (Clock::isTestClock()) {
        // Tests see the sound's time pass on their clock, not on the wall.
        Clock::advance(lengthMs(chunk));
        sdl::fn().Mix_HaltChannel(kChannel);
        return true;
    }
    // Holds the program, window events included, until the sound ends.
    audio::waitWhilePlaying(kChannel);
    return true;
}

void WaveOut::stop()
{
    if (state().chunk) releaseChunk();
}

bool WaveOut::isPlaying() { return state().chunk && sdl::fn().Mix_Playing(kChannel); }

QString WaveOut::currentPath() { return isPlaying() ? state().path : QString(); }

void WaveOut::setObserver(Observer observer) { state().observer = std::move(observer); }

}  // namespace platform
