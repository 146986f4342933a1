/*
 * Translates the engine's init flags and version types to and from SDL's; Init passes its flags
 * through ToSdlInitFlags before SDL sees them.
 */
#include "Sdl/SdlSystem.hpp"

#include <SDL.h>

namespace Sdl {

Version CompiledVersion()
{
    SDL_version v;
    // Filled in from the headers at build time, while SDL_GetVersion asks the library actually
    // loaded.
    SDL_VERSION(&v);
    return Version{v.major, v.minor, v.patch};
}

s32 RuntimeVersionNumber()
{
    SDL_version v;
    SDL_GetVersion(&v);
    // Version 2.28.5 gives 2028005.
    return static_cast<s32>(v.major) * 1000000 + static_cast<s32>(v.minor) * 1000 + static_cast<s32>(v.patch);
}

namespace {
Uint32 ToSdlInitFlags(u32 flags)
{
    // Bits outside the five known flags are dropped.
    Uint32 sdl = 0;
    if (flags & kInitVideo)
    {
        sdl |= SDL_INIT_VIDEO;
    }
    if (flags & kInitJoystick)
    {
        sdl |= SDL_INIT_JOYSTICK;
    }
    if (flags & kInitHaptic)
    {
        sdl |= SDL_INIT_HAPTIC;
    }
    if (flags & kInitGamepad)
    {
        sdl |= SDL_INIT_GAMECONTROLLER;
    }
    if (flags & kInitEvents)
    {
        sdl |= SDL_INIT_EVENTS;
    }
    return sdl;
}
} // namespace

bool Init(u32 flags)
{
    return SDL_Init(ToSdlInitFlags(flags)) == 0;
}

void Quit()
{
    SDL_Quit();
}

std::string LastError()
{
    return SDL_GetError();
}

} // namespace Sdl
