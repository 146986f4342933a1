#pragma once

// Gamepads, and the virtual joysticks that let tests drive gamepad code without a device.

#include "Core/Types.hpp"

#include <string>

struct _SDL_GameController;

namespace Sdl {

// ---- gamepads ----
using Gamepad = _SDL_GameController;

// Engine names for the buttons and axes of a standard gamepad (positions, not labels).
enum class GamepadButton
{
    eSouth,
    eEast,
    eWest,
    eNorth,
    eBack,
    eStart,
    eLeftShoulder,
    eRightShoulder,
    eDpadUp,
    eDpadDown,
    eDpadLeft,
    eDpadRight,
};
enum class GamepadAxis
{
    eLeftX,
    eLeftY,
    eRightX,
    eRightY,
    // Triggers read 0 (released) to 32767 (fully pressed).
    eLeftTrigger,
    eRightTrigger,
};

// Adds the gamepad mappings of a mapping file; returns how many were added or updated, or -1
// when the file cannot be opened or read (see LastError).
s32 AddGamepadMappingsFromFile(const char* path);
s32 GamepadMappingCount();
s32 NumJoysticks();
bool IsGamepad(s32 deviceIndex);
// Null on failure (see LastError).
Gamepad* OpenGamepad(s32 deviceIndex);
void CloseGamepad(Gamepad* gamepad);
// Empty when the gamepad has no name.
std::string GamepadName(Gamepad* gamepad);
bool GamepadButtonDown(Gamepad* gamepad, GamepadButton button);
s16 GamepadAxisValue(Gamepad* gamepad, GamepadAxis axis);
// Button count of the joystick underneath the gamepad.
s32 GamepadJoystickButtonCount(Gamepad* gamepad);
// Both motors, 0 to 0xFFFF each, for the given time. False when the gamepad cannot rumble.
bool RumbleGamepad(Gamepad* gamepad, u16 lowFrequency, u16 highFrequency, u32 milliseconds);

// ---- virtual joysticks (tests only) ----
// A software joystick that SDL lists like a device, so gamepad code can be driven without one.
struct VirtualJoystick;

// A standard gamepad with every button and axis of the enums above, which SDL maps as a gamepad.
VirtualJoystick* AttachVirtualGamepad(const char* name);
// A plain joystick that SDL does not take for a gamepad.
VirtualJoystick* AttachVirtualPlainJoystick(const char* name, s32 axes, s32 buttons);
// Removes it from the joystick list and frees it; null is ignored. Call it before SDL is quit.
void DetachVirtualJoystick(VirtualJoystick* joystick);
// Device index in the current joystick list, -1 when it is not listed.
s32 VirtualJoystickDeviceIndex(VirtualJoystick* joystick);
// The new state is visible to gamepad reads on return.
bool SetVirtualGamepadButton(VirtualJoystick* joystick, GamepadButton button, bool down);
bool SetVirtualGamepadAxis(VirtualJoystick* joystick, GamepadAxis axis, s16 value);
// The motor strengths of the last rumble request; false when none came yet.
bool LastVirtualRumble(VirtualJoystick* joystick, u16& lowFrequency, u16& highFrequency);

} // namespace Sdl
