#pragma once

#include "Core/Types.hpp"
#include "Input/InputCommands.hpp"

// Key states, the keyboard and gamepad bindings with their display names, remapping, and the
// conversion of the devices into a command word for the pad read that the record-and-playback
// object calls. Key codes are Windows virtual-key codes, as the window layer reports them.

inline constexpr s32 kVirtualKeyCount = 256;
inline constexpr s32 kGamePadButtonCount = 10;
// Display names are at most this long, terminator included.
inline constexpr s32 kDisplayNameSize = 10;

// 256 bytes by virtual key: 0x80 = down now, 0x01 = went down since the last query (latched).
extern u8 sInputKeyStates_BD2F60[kVirtualKeyCount];
extern bool sInputEnabled_BBB9D0;

extern u32 sKeyboardBindings_5C9930[kVirtualKeyCount];
extern u32 sGamePadBindings_5C98E0[kGamePadButtonCount];
extern const u32 sDefaultGamepadBindings_55EA2C[kGamePadButtonCount];
extern const char* sKeyNames_5C9394[kVirtualKeyCount];
extern const char* sJoyButtonNames_5C9908[kGamePadButtonCount];
extern u8 sAllowedGameKeys_5C9D30[kVirtualKeyCount];
// By command bit number; built from the bindings.
extern char sKeyboardDisplayKeyNames_5C9E30[32][kDisplayNameSize];
extern char sGamepadDisplayKeyNames_5C9798[32][kDisplayNameSize];

// 0 = keyboard controller, 1 = gamepad controller (the settings file's "controller").
extern s32 sJoystickEnabled_5C9F70;
// The pad that the held, pressed and released queries test; always 0.
extern u16 sCurrentControllerIndex_5C1BBE;

// Down sets 0x81; up keeps only the latch bit, so a press between two queries is still seen once.
void Input_SetKeyState_4EDD80(s32 key, s8 down);
// True when the key is down or went down since the last query; consumes the latch.
bool Input_IsVKPressed_4EDD40(s32 key);
// The down bit (0x80 or 0); consumes the latch.
s8 Input_GetKeyState_4EDD20(s32 key);
void Input_InitKeyStateArray_4EDD60();
// The last typed character, or 0 when no key is down; consumes it.
u32 Input_GetLastPressedKey_492610();

void Input_EnableInput_4EDDD0();
void Input_DisableInputForPauseMenuAndDebug_4EDDC0();
u8 Input_GetInputEnabled_4EDDE0();
// Enables input and forgets every key state.
void Input_Reset_492660();

using InputCallback = s32 (*)();
extern InputCallback sInputCallbackFunc_BD1870;
extern u32 sLastPad_Input_BD1878;
extern bool sReadPadEnable_BD1874;

void Input_SetCallback_4FA910(InputCallback callback);
// Forgets the last pad word and enables pad reading.
void Input_Pads_Reset_4FA960();
// The devices drive pad 0, or pad 1 while F2 is held; the other pad reads 0.
s32 Input_Read_Pad_4FA9C0(s32 pad);
// The current command word of the keyboard and, when it is the controller, the gamepad.
s32 Input_Convert_KeyboardGamePadInput_To_Internal_Format_492150();

// Key names, the default bindings, the gamepad, the settings file, the display names and the
// conversion callback, in that order.
void Input_Init_491BC0();
void Input_Init_Names_491870();

// glyph[0] is a command's bit number plus 1. Device 0: keyboard name; 1: gamepad name or "";
// 2: gamepad name, or the keyboard name when the gamepad has none.
const char* Input_GetButtonString_492530(const char* glyph, s32 device);

bool Input_JoyStickEnabled();
void Input_SetJoyStickEnabled(bool enabled);

// One polling step of rebinding a command: 0 nothing yet, 1 keyboard key bound, 2 gamepad
// button bound, -1 command unbound (backspace), -2 leave (Esc).
s32 Input_Remap_492680(InputCommands::Enum command);
// Clears the bits from every gamepad button (gamepad non-zero) or from every key.
void Input_ResetBinding_4925A0(s32 bits, s32 gamepad);
// Case-insensitive settings key of a named command, or 0.
InputCommands::Enum Input_LoadSettingsIni_GetInputCommand_492B80(const char* key);
// The first key or button whose name equals the name ignoring case, or -1.
s32 Input_GetKeyboardKeyCode_492CA0(const char* name);
s32 Input_GetGamePadCode_492CF0(const char* name);
// A known name takes the bits from every other key or button; an unknown key name changes
// nothing, an unknown button name leaves the bits on no button.
void Input_SetKeyboardBinding_493180(const char* keyName, s32 bits);
void Input_SetGamePadBinding_4931D0(const char* buttonName, s32 bits);
