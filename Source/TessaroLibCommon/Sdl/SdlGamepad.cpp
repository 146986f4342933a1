#include "Sdl/SdlGamepad.hpp"

#include <SDL.h>

#include <algorithm>

namespace Sdl {

// ---- gamepads ----

namespace {
SDL_GameControllerButton ToSdlButton(GamepadButton button)
{
    switch (button)
    {
        case GamepadButton::eSouth:
            return SDL_CONTROLLER_BUTTON_A;
        case GamepadButton::eEast:
            return SDL_CONTROLLER_BUTTON_B;
        case GamepadButton::eWest:
            return SDL_CONTROLLER_BUTTON_X;
        case GamepadButton::eNorth:
            return SDL_CONTROLLER_BUTTON_Y;
        case GamepadButton::eBack:
            return SDL_CONTROLLER_BUTTON_BACK;
        case GamepadButton::eStart:
            return SDL_CONTROLLER_BUTTON_START;
        case GamepadButton::eLeftShoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case GamepadButton::eRightShoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case GamepadButton::eDpadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case GamepadButton::eDpadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case GamepadButton::eDpadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case GamepadButton::eDpadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_GameControllerAxis ToSdlAxis(GamepadAxis axis)
{
    switch (axis)
    {
        case GamepadAxis::eLeftX:
            return SDL_CONTROLLER_AXIS_LEFTX;
        case GamepadAxis::eLeftY:
            return SDL_CONTROLLER_AXIS_LEFTY;
        case GamepadAxis::eRightX:
            return SDL_CONTROLLER_AXIS_RIGHTX;
        case GamepadAxis::eRightY:
            return SDL_CONTROLLER_AXIS_RIGHTY;
        case GamepadAxis::eLeftTrigger:
            return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case GamepadAxis::eRightTrigger:
            return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}
} // namespace

s32 AddGamepadMappingsFromFile(const char* path)
{
    if (!path)
    {
        return -1;
    }
    SDL_RWops* stream = SDL_RWFromFile(path, "rb");
    if (!stream)
    {
        return -1;
    }
    return SDL_GameControllerAddMappingsFromRW(stream, 1);
}

s32 GamepadMappingCount()
{
    return SDL_GameControllerNumMappings();
}

s32 NumJoysticks()
{
    const int count = SDL_NumJoysticks();
    return count < 0 ? 0 : count;
}

bool IsGamepad(s32 deviceIndex)
{
    return SDL_IsGameController(deviceIndex) == SDL_TRUE;
}

Gamepad* OpenGamepad(s32 deviceIndex)
{
    return SDL_GameControllerOpen(deviceIndex);
}

void CloseGamepad(Gamepad* gamepad)
{
    if (gamepad)
    {
        SDL_GameControllerClose(gamepad);
    }
}

std::string GamepadName(Gamepad* gamepad)
{
    const char* name = gamepad ? SDL_GameControllerName(gamepad) : nullptr;
    return name ? name : "";
}

bool GamepadButtonDown(Gamepad* gamepad, GamepadButton button)
{
    return gamepad && SDL_GameControllerGetButton(gamepad, ToSdlButton(button)) != 0;
}

s16 GamepadAxisValue(Gamepad* gamepad, GamepadAxis axis)
{
    return gamepad ? SDL_GameControllerGetAxis(gamepad, ToSdlAxis(axis)) : 0;
}

s32 GamepadJoystickButtonCount(Gamepad* gamepad)
{
    SDL_Joystick* joystick = gamepad ? SDL_GameControllerGetJoystick(gamepad) : nullptr;
    const int count = joystick ? SDL_JoystickNumButtons(joystick) : 0;
    return count < 0 ? 0 : count;
}

bool RumbleGamepad(Gamepad* gamepad, u16 lowFrequency, u16 highFrequency, u32 milliseconds)
{
    return gamepad && SDL_GameControllerRumble(gamepad, lowFrequency, highFrequency, milliseconds) == 0;
}

// ---- virtual joysticks (tests only) ----

struct VirtualJoystick
{
    SDL_Joystick* handle = nullptr;
    SDL_JoystickID instanceId = -1;
    bool gamepad = false;
    bool rumbled = false;
    u16 rumbleLow = 0;
    u16 rumbleHigh = 0;
};

namespace {
int SDLCALL RecordVirtualRumble(void* userdata, Uint16 low, Uint16 high)
{
    auto* joystick = static_cast<VirtualJoystick*>(userdata);
    joystick->rumbled = true;
    joystick->rumbleLow = low;
    joystick->rumbleHigh = high;
    return 0;
}

VirtualJoystick* Attach(SDL_VirtualJoystickDesc& desc, bool gamepad)
{
    auto* joystick = new VirtualJoystick;
    joystick->gamepad = gamepad;
    desc.userdata = joystick;
    desc.Rumble = RecordVirtualRumble;

    const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex < 0)
    {
        delete joystick;
        return nullptr;
    }
    // Values can only be set on an opened virtual joystick.
    joystick->handle = SDL_JoystickOpen(deviceIndex);
    if (!joystick->handle)
    {
        SDL_JoystickDetachVirtual(deviceIndex);
        delete joystick;
        return nullptr;
    }
    joystick->instanceId = SDL_JoystickInstanceID(joystick->handle);
    return joystick;
}

// The virtual device's buttons and axes are numbered like the gamepad's because every one of
// them is in its masks.
int VirtualIndex(SDL_GameControllerButton button)
{
    return static_cast<int>(button);
}
int VirtualIndex(SDL_GameControllerAxis axis)
{
    return static_cast<int>(axis);
}
} // namespace

VirtualJoystick* AttachVirtualGamepad(const char* name)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << (SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1)) - 1;
    desc.name = name;

    VirtualJoystick* joystick = Attach(desc, true);
    if (joystick)
    {
        // A virtual axis starts at 0, the middle of the full range, which would read as a
        // half-pressed trigger.
        SetVirtualGamepadAxis(joystick, GamepadAxis::eLeftTrigger, 0);
        SetVirtualGamepadAxis(joystick, GamepadAxis::eRightTrigger, 0);
    }
    return joystick;
}

VirtualJoystick* AttachVirtualPlainJoystick(const char* name, s32 axes, s32 buttons)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = static_cast<Uint16>(std::clamp(axes, 0, 16));
    desc.nbuttons = static_cast<Uint16>(std::clamp(buttons, 0, 32));
    desc.name = name;
    return Attach(desc, false);
}

void DetachVirtualJoystick(VirtualJoystick* joystick)
{
    if (!joystick)
    {
        return;
    }
    const s32 deviceIndex = VirtualJoystickDeviceIndex(joystick);
    SDL_JoystickClose(joystick->handle);
    if (deviceIndex >= 0)
    {
        SDL_JoystickDetachVirtual(deviceIndex);
    }
    delete joystick;
}

s32 VirtualJoystickDeviceIndex(VirtualJoystick* joystick)
{
    if (!joystick)
    {
        return -1;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        if (SDL_JoystickGetDeviceInstanceID(i) == joystick->instanceId)
        {
            return i;
        }
    }
    return -1;
}

bool SetVirtualGamepadButton(VirtualJoystick* joystick, GamepadButton button, bool down)
{
    if (!joystick || !joystick->gamepad)
    {
        return false;
    }
    const bool ok = SDL_JoystickSetVirtualButton(joystick->handle, VirtualIndex(ToSdlButton(button)),
                                                 down ? SDL_PRESSED : SDL_RELEASED) == 0;
    SDL_JoystickUpdate();
    return ok;
}

bool SetVirtualGamepadAxis(VirtualJoystick* joystick, GamepadAxis axis, s16 value)
{
    if (!joystick || !joystick->gamepad)
    {
        return false;
    }
    s32 raw = value;
    if (axis == GamepadAxis::eLeftTrigger || axis == GamepadAxis::eRightTrigger)
    {
        // The device reports triggers over the full axis range, which the gamepad mapping scales
        // down to 0..32767 rounding down; rounding up here makes the value read back unchanged.
        const s32 trigger = std::clamp<s32>(value, 0, 32767);
        raw = (trigger * 65535 + 32766) / 32767 - 32768;
    }
    const bool ok = SDL_JoystickSetVirtualAxis(joystick->handle, VirtualIndex(ToSdlAxis(axis)), static_cast<Sint16>(raw)) == 0;
    SDL_JoystickUpdate();
    return ok;
}

bool LastVirtualRumble(VirtualJoystick* joystick, u16& lowFrequency, u16& highFrequency)
{
    if (!joystick || !joystick->rumbled)
    {
        return false;
    }
    lowFrequency = joystick->rumbleLow;
    highFrequency = joystick->rumbleHigh;
    return true;
}

} // namespace Sdl
