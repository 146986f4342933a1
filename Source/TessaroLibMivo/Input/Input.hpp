#pragma once

#include "Core/Types.hpp"

// Key states by Windows virtual-key code, the input on/off switch and the pad read that the
// record-and-playback object calls. The device conversion, the bindings and the gamepad come with
// the rest of input.

// 256 bytes by virtual key: 0x80 = down now, 0x01 = went down since the last query (latched).
extern u8 sInputKeyStates_BD2F60[256];
extern bool sInputEnabled_BBB9D0;

// Down sets 0x81; up keeps only the latch bit, so a press between two queries is still seen once.
void Input_SetKeyState_4EDD80(s32 key, s8 down);
// True when the key is down or went down since the last query; consumes the latch.
bool Input_IsVKPressed_4EDD40(s32 key);
// The down bit (0x80 or 0); consumes the latch.
s8 Input_GetKeyState_4EDD20(s32 key);
void Input_InitKeyStateArray_4EDD60();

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

// Reads the settings file through the record-and-playback object. Bindings and the gamepad are not
// built yet: no conversion callback is installed, so every pad reads 0.
void Input_Init_491BC0();
