#pragma once
// The sound pieces' shared mixer: channel numbers and the end-of-sound
// callbacks, which SDL runs on its audio thread (or inside a halt call) and
// which reach their players only as queued calls on the players' thread.
#include <QObject>
#include <functional>

namespace platform::audio {

// The wave player's own channel; media players take the others.
inline constexpr int kWaveOutChannel = 0;

int takeChannel();
void giveBackChannel(int channel);

// When the sound on channel ends or is halted, fn runs queued on target's
// thread. A null target clears it. Must not be called while the audio
// thread could wait on the caller (it takes only the registry's own lock).
void onChannelFinished(int channel, QObject* target, std::function<void()> fn);
void onMusicFinished(QObject* target, std::function<void()> fn);
// Drops every callback aimed at target (before it is destroyed).
void forgetTarget(QObject* target);

// Blocks the calling thread, handling no events, until channel plays no
// more: woken by the mixer's end-of-sound callback, with a look at the
// channel now and then in case an end went unreported.
void waitWhilePlaying(int channel);

// Mixer level 0..128 for a volume in hundredths of a decibel.
int mixerLevel(int hundredthsOfDb);

}  // namespace platform::audio
