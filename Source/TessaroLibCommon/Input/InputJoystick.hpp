#pragma once

#include "Core/Types.hpp"

// The one SDL gamepad: opening it, reading sticks and buttons, and rumble from the screen shake.

extern bool sJoystickAvailable_5C2EF4;
// Joystick button count that SDL reports for the gamepad.
extern s32 sJoystickNumButtons_5C2EFC;
// Bit 0 set by opening; 0xFFFF once a gamepad has been read.
extern s32 sGamepadCapFlags_5C2EF8;

// Loads "gamecontrollerdb.txt" when present and opens the first joystick that is a gamepad.
void Input_InitJoyStick_460080();
// Sticks in -1..1 with a dead zone, the d-pad over the left stick, and the button word (button n
// is bit n). All outputs are 0 when no gamepad is open.
void Input_GetJoyState_460280(float* leftX, float* leftY, float* rightX, float* rightY, u32* buttons);
bool Input_JoyStickAvailable();
// Closes the opened gamepad, if any. Call it before the SDL game-controller system is quit, which
// frees every open gamepad.
void Input_CloseJoyStick();

// Current rumble strength, 0..1.
float Input_RumbleStrength();

// Whether the game's screen-shake event is set this frame: a shake with no screen offset still
// rumbles. The game installs it; null means never.
using InputShakeEventSource = bool (*)();
void Input_SetShakeEventSource(InputShakeEventSource source);
