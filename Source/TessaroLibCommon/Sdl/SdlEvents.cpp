#include "Sdl/SdlEvents.hpp"

#include <SDL.h>

namespace Sdl {

// ---- keyboard ----

namespace {
struct ModMapping
{
    u32 engine;
    SDL_Keymod sdl;
};
constexpr ModMapping kModMappings[] = {
    {kModLeftShift, KMOD_LSHIFT},
    {kModRightShift, KMOD_RSHIFT},
    {kModCapsLock, KMOD_CAPS},
};

u32 EngineMods(int sdl)
{
    u32 mods = 0;
    for (const ModMapping& m : kModMappings)
    {
        if (sdl & m.sdl)
        {
            mods |= m.engine;
        }
    }
    return mods;
}

int SdlMods(u32 mods)
{
    int sdl = KMOD_NONE;
    for (const ModMapping& m : kModMappings)
    {
        if (mods & m.engine)
        {
            sdl |= m.sdl;
        }
    }
    return sdl;
}
} // namespace

u32 KeyModState()
{
    return EngineMods(SDL_GetModState());
}

void SetKeyModState(u32 mods)
{
    SDL_SetModState(static_cast<SDL_Keymod>(SdlMods(mods)));
}

// ---- events ----

bool PollEvent(Event& event)
{
    SDL_Event e;
    if (!SDL_PollEvent(&e))
    {
        return false;
    }

    event = Event{};
    switch (e.type)
    {
        case SDL_QUIT:
            event.type = kEventQuit;
            break;
        case SDL_KEYDOWN:
            event.type = kEventKeyDown;
            event.value = e.key.keysym.scancode;
            event.modifiers = EngineMods(e.key.keysym.mod);
            break;
        case SDL_KEYUP:
            event.type = kEventKeyUp;
            event.value = e.key.keysym.scancode;
            event.modifiers = EngineMods(e.key.keysym.mod);
            break;
        case SDL_JOYDEVICEADDED:
            event.type = kEventJoystickAdded;
            event.value = e.jdevice.which;
            break;
        case SDL_JOYDEVICEREMOVED:
            event.type = kEventJoystickRemoved;
            event.value = e.jdevice.which;
            break;
        case SDL_WINDOWEVENT:
            // The window's sub-events have event types of their own in the engine's numbering.
            switch (e.window.event)
            {
                case SDL_WINDOWEVENT_EXPOSED:
                    event.type = kEventWindowExposed;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    event.type = kEventWindowFocusGained;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    event.type = kEventWindowFocusLost;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

bool PushEvent(const Event& event)
{
    SDL_Event e;
    SDL_zero(e);
    e.common.timestamp = SDL_GetTicks();
    switch (event.type)
    {
        case kEventQuit:
            e.type = SDL_QUIT;
            break;
        case kEventKeyDown:
        case kEventKeyUp:
            e.type = event.type == kEventKeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = event.type == kEventKeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(event.value);
            e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
            e.key.keysym.mod = static_cast<Uint16>(SdlMods(event.modifiers));
            break;
        case kEventJoystickAdded:
            e.type = SDL_JOYDEVICEADDED;
            e.jdevice.which = event.value;
            break;
        case kEventJoystickRemoved:
            e.type = SDL_JOYDEVICEREMOVED;
            e.jdevice.which = event.value;
            break;
        case kEventWindowExposed:
        case kEventWindowFocusGained:
        case kEventWindowFocusLost:
            e.type = SDL_WINDOWEVENT;
            e.window.event = event.type == kEventWindowExposed       ? SDL_WINDOWEVENT_EXPOSED
                             : event.type == kEventWindowFocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                                      : SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        default:
            return false;
    }
    return SDL_PushEvent(&e) == 1;
}

} // namespace Sdl
