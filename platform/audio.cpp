/*
 * Opens the SDL mixer once, lends out its channels and carries the end of a sound from SDL's audio
 * thread to Qt objects. A channel comes from takeChannel, gets its callback through
 * onChannelFinished and returns through giveBackChannel. When a sound ends, channelFinished or
 * musicFinished looks up the target in the shared registry and queues its function. The registry's
 * mutex guards the targets, the free list and the count of endings.
 */
#include "platform/audio_internal.h"
#include "platform/waveout.h"

#include <QFileInfo>
#include <QMetaObject>

#include "platform/sdl_api.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kInitialChannels = 16;

// The object is not owned: forgetTarget has to run before it is destroyed, or a later ending would
// use a dangling pointer.
struct Target {
    QObject* object = nullptr;
    std::function<void()> fn;
};

// Reached from SDL's audio thread, possibly while the program exits, so it
// is never destroyed.
struct Registry {
    std::mutex lock;
    std::map<int, Target> channels;
    Target music;
    std::vector<int> freeChannels;
    int allocated = 0;
    // Counts the ends of every channel's sounds; a waiter sleeps until it moves.
    unsigned long endings = 0;
    std::condition_variable ended;
};
Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

// Called with the registry locked. The queued connection runs fn later in the object's own thread,
// so fn may itself call functions that take this lock.
void post(const Target& t)
{
    if (t.object && t.fn) QMetaObject::invokeMethod(t.object, t.fn, Qt::QueuedConnection);
}

void channelFinished(int channel)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    ++r.endings;
    r.ended.notify_all();
    auto it = r.channels.find(channel);
    if (it != r.channels.end()) post(it->second);
}

void musicFinished()
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    post(r.music);
}

bool openMixer()
{
    if (sdl::fn().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (sdl::fn().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the successful init, so that a second attempt starts the audio subsystem afresh
        // and picks its driver again.
        sdl::fn().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

bool EnsureAudio()
{
    // A failure is remembered as well, so later calls return at once without trying the device
    // again.
    static int opened = 0;  // 0 not tried, 1 open, -1 failed even silently
    if (opened != 0) return opened > 0;
    if (!sdl::fn().loaded) {
        opened = -1;
        return false;
    }
    // SDL would otherwise take SIGTERM and SIGINT for events nobody reads;
    // the programs handle them themselves (CloseOnSignals).
    sdl::fn().SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    if (QFileInfo::exists(QString::fromLatin1(kSoundFont))) sdl::fn().Mix_SetSoundFonts(kSoundFont);
    sdl::fn().Mix_Init(MIX_INIT_MID);
    bool ok = openMixer();
    if (!ok) {
        // No sound device: run silently on the dummy driver instead of failing.
        sdl::fn().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = openMixer();
    }
    opened = ok ? 1 : -1;
    if (!ok) return false;
    Registry& r = registry();
    r.allocated = sdl::fn().Mix_AllocateChannels(kInitialChannels);
    // Pushed from the highest down, so that pop_back hands out the lowest number first.
    // kWaveOutChannel is never listed and so never lent.
    for (int ch = r.allocated - 1; ch > audio::kWaveOutChannel; --ch) r.freeChannels.push_back(ch);
    sdl::fn().Mix_ChannelFinished(channelFinished);
    sdl::fn().Mix_HookMusicFinished(musicFinished);
    return true;
}

QString AudioDriverName()
{
    if (!sdl::fn().loaded) return QString();
    const char* name = sdl::fn().SDL_GetCurrentAudioDriver();
    return name ? QString::fromUtf8(name) : QString();
}

namespace audio {

int takeChannel()
{
    if (!EnsureAudio()) return -1;
    Registry& r = registry();
    {
        std::lock_guard guard(r.lock);
        if (!r.freeChannels.empty()) {
            const int ch = r.freeChannels.back();
            r.freeChannels.pop_back();
            return ch;
        }
    }
    // Growing keeps the channels that play; only the UI thread gets here.
    const int before = r.allocated;
    // Growing from 16 to 32 lists 31 down to 17 and returns 16 itself. If the mixer grants no
    // more, nothing is listed and the result is -1.
    const int after = sdl::fn().Mix_AllocateChannels(before * 2);
    std::lock_guard guard(r.lock);
    r.allocated = after;
    for (int ch = after - 1; ch > before; --ch) r.freeChannels.push_back(ch);
    return after > before ? before : -1;
}

void giveBackChannel(int channel)
{
    if (channel <= kWaveOutChannel) return;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // The callback goes before the channel is free again, so the next holder does not inherit it.
    // Give a channel back once only: listed twice, it could be lent to two holders.
    r.channels.erase(channel);
    r.freeChannels.push_back(channel);
}

void onChannelFinished(int channel, QObject* target, std::function<void()> fn)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    if (target) r.channels[channel] = Target{target, std::move(fn)};
    else r.channels.erase(channel);
}

void onMusicFinished(QObject* target, std::function<void()> fn)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.music = target ? Target{target, std::move(fn)} : Target{};
}

void forgetTarget(QObject* target)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    // One object may be the target of several channels, so the whole map is searched.
    for (auto it = r.channels.begin(); it != r.channels.end();) {
        if (it->second.object == target) it = r.channels.erase(it);
        else ++it;
    }
    if (r.music.object == target) r.music = Target{};
}

void waitWhilePlaying(int channel)
{
    Registry& r = registry();
    for (;;) {
        unsigned long seen = 0;
        {
            std::lock_guard guard(r.lock);
            // The count is read before asking the mixer: a sound that ends between the two steps
            // has already moved it, so the wait below returns at once. An ending on another
            // channel also wakes the loop, which then asks again.
            seen = r.endings;
        }
        // Never asked with the registry locked: the audio thread holds the
        // mixer's lock when it takes the registry's.
        if (!sdl::fn().Mix_Playing(channel)) return;
        std::unique_lock guard(r.lock);
        r.ended.wait_for(guard, std::chrono::milliseconds(100), [&] { return r.endings != seen; });
    }
}

int mixerLevel(int hundredthsOfDb)
{
    const int v = std::clamp(hundredthsOfDb, -10000, 0);
    // Dividing by 2000 turns hundredths of a decibel into a power of ten for amplitude: -600 gives
    // a gain of about 0.501, which is level 64 of 128, and -10000 rounds to 0.
    const double gain = std::pow(10.0, v / 2000.0);
    return std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace audio
}  // namespace platform
