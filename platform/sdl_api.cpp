#include "platform/sdl_api.h"

#include <dlfcn.h>

namespace platform::sdl {

const Api& fn()
{
    static const Api api = [] {
        Api a;
        // The mixer's handle finds SDL's own functions too, as SDL is its dependency.
        void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!mixer) return a;
        bool all = true;
#define PLATFORM_SDL_RESOLVE(name)                                                     \
    a.name = reinterpret_cast<decltype(&::name)>(dlsym(mixer, #name));                 \
    all = all && a.name;
        PLATFORM_SDL_FUNCTIONS(PLATFORM_SDL_RESOLVE)
#undef PLATFORM_SDL_RESOLVE
        a.loaded = all;
        return a;
    }();
    return api;
}

}  // namespace platform::sdl
