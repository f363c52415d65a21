#pragma once
// SDL and SDL_mixer, reached through their shared libraries, which are
// opened at the first sound instead of at program start: the mixer brings
// some forty libraries of decoders and sound servers with it, and a program
// that plays no sound should not wait for them. Only the sound pieces of
// the platform include this.
#include <SDL.h>
#include <SDL_mixer.h>

#define PLATFORM_SDL_FUNCTIONS(X)                                                                                \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_SetHintWithPriority) X(SDL_GetCurrentAudioDriver)           \
    X(SDL_Delay) X(SDL_RWFromConstMem) X(Mix_Init) X(Mix_SetSoundFonts) X(Mix_OpenAudio) X(Mix_QuerySpec)        \
    X(Mix_AllocateChannels) X(Mix_ChannelFinished) X(Mix_HookMusicFinished) X(Mix_LoadWAV) X(Mix_LoadWAV_RW)     \
    X(Mix_LoadMUS_RW) X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_PlayChannel) X(Mix_PlayMusic) X(Mix_Playing)      \
    X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_Volume) X(Mix_VolumeMusic)

namespace platform::sdl {

struct Api {
#define PLATFORM_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    PLATFORM_SDL_FUNCTIONS(PLATFORM_SDL_MEMBER)
#undef PLATFORM_SDL_MEMBER
    bool loaded = false;  // false when the libraries or a function cannot be found
};

// The functions, the libraries opened at the first call. Call none of them
// unless loaded is true.
const Api& fn();

}  // namespace platform::sdl
