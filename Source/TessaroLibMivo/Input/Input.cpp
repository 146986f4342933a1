/*
 * Key events set a down bit and a latch bit per virtual key, and either query clears the latch, so
 * two readers of one key share a single press report. Pad reads take their word from the installed
 * callback and give 0 until Input_Pads_Reset_4FA960 has run. The input switch is just stored and
 * reported here: neither key nor pad reads test it.
 */
#include "Input/Input.hpp"

#include "Input/Settings.hpp"

#include <cstring>

u8 sInputKeyStates_BD2F60[256] = {};
bool sInputEnabled_BBB9D0 = false;

InputCallback sInputCallbackFunc_BD1870 = nullptr;
u32 sLastPad_Input_BD1878 = 0;
bool sReadPadEnable_BD1874 = false;

namespace {
constexpr u8 kKeyDown = 0x80;
constexpr u8 kKeyLatched = 0x01;
constexpr s32 kVirtualKeyF2 = 0x71;

bool IsKeyInRange(s32 key)
{
    return key >= 0 && key < static_cast<s32>(sizeof(sInputKeyStates_BD2F60));
}
} // namespace

void Input_SetKeyState_4EDD80(s32 key, s8 down)
{
    // Key codes come from the window layer's table, but a recording can carry any value.
    if (!IsKeyInRange(key))
    {
        return;
    }
    if (down)
    {
        sInputKeyStates_BD2F60[key] = kKeyDown | kKeyLatched;
    }
    else
    {
        // A press and release between queries goes 0x81, then 0x01: the next
        // Input_IsVKPressed_4EDD40 returns true and the one after it false.
        sInputKeyStates_BD2F60[key] &= kKeyLatched;
    }
}

bool Input_IsVKPressed_4EDD40(s32 key)
{
    if (!IsKeyInRange(key))
    {
        return false;
    }
    const u8 state = sInputKeyStates_BD2F60[key];
    if (!state)
    {
        return false;
    }
    sInputKeyStates_BD2F60[key] = state & ~kKeyLatched;
    return true;
}

s8 Input_GetKeyState_4EDD20(s32 key)
{
    if (!IsKeyInRange(key))
    {
        return 0;
    }
    const u8 state = sInputKeyStates_BD2F60[key];
    sInputKeyStates_BD2F60[key] = state & ~kKeyLatched;
    // As an s8, 0x80 is -128, so callers must test for non-zero, not for greater than zero.
    return static_cast<s8>(state & kKeyDown);
}

void Input_InitKeyStateArray_4EDD60()
{
    std::memset(sInputKeyStates_BD2F60, 0, sizeof(sInputKeyStates_BD2F60));
}

void Input_EnableInput_4EDDD0()
{
    sInputEnabled_BBB9D0 = true;
}

void Input_DisableInputForPauseMenuAndDebug_4EDDC0()
{
    sInputEnabled_BBB9D0 = false;
}

u8 Input_GetInputEnabled_4EDDE0()
{
    return sInputEnabled_BBB9D0 ? 1 : 0;
}

void Input_Reset_492660()
{
    Input_EnableInput_4EDDD0();
    Input_InitKeyStateArray_4EDD60();
}

void Input_SetCallback_4FA910(InputCallback callback)
{
    sInputCallbackFunc_BD1870 = callback;
}

void Input_Pads_Reset_4FA960()
{
    sLastPad_Input_BD1878 = 0;
    sReadPadEnable_BD1874 = true;
}

s32 Input_Read_Pad_4FA9C0(s32 pad)
{
    if (!sReadPadEnable_BD1874)
    {
        return 0;
    }

    // This query also clears F2's latch, even when the pad then reads 0.
    const bool f2Held = Input_GetKeyState_4EDD20(kVirtualKeyF2) != 0;
    if ((pad == 0 && f2Held) || (pad == 1 && !f2Held))
    {
        return 0;
    }

    // Without a callback the last word is returned again, which is 0 after a reset.
    if (sInputCallbackFunc_BD1870)
    {
        sLastPad_Input_BD1878 = static_cast<u32>(sInputCallbackFunc_BD1870());
    }
    return static_cast<s32>(sLastPad_Input_BD1878);
}

void Input_Init_491BC0()
{
    Input_LoadSettingsIni_492D40();
}
