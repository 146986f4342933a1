#pragma once

#include "Core/Types.hpp"
#include "Input/HeskInputCommands.hpp"

class BaseGameAutoPlayer;

namespace Hesk {

// The first game's pads: the shared input's command words turned into console pad bits once a
// frame, with the replay of a demo's input words into pad 0.
class InputObject
{
public:
    struct PadRecord
    {
        u16 mHeld = 0;
        // Direction bytes: shifted right by 5, 0 right (or none) then anticlockwise to 7 down-right.
        u8 mDir = 0;     // of the d-pad, bits 12 to 15
        u8 mFaceDir = 0; // of the face buttons, bits 4 to 7
        u16 mPrevious = 0;
        u16 mPressed = 0;
        u16 mReleased = 0;
        u8 mPreviousDir = 0;
        u8 mPreviousFaceDir = 0;
    };

    enum Flags : s16
    {
        eDemoPlaying = 0x1,
    };

    // A pad selector: pad 0, pad 1, or the active pad; anything else is pad 0.
    enum PadSelector : s32
    {
        ePad0 = 0,
        ePad1 = 1,
        eActivePad = 2,
    };

    // Zeroes both pads, stops a demo, resets the shared pads and enables input.
    void InitPad_4331A0(u32 padCount);
    // Once a frame, after the screen change.
    void Update(BaseGameAutoPlayer& autoPlayer);
    // The demo's data is a resource block; its input words start at word 2051.
    void SetDemoRes_433470(u8** demo);
    bool IsDemoPlaying_4334A0() const;
    void Shutdown_433230();

    // The live pad word for the record-and-playback object.
    static u32 ReadPad(u32 pad);
    static s32 PadSelectorToIndex(s32 selector);

    // Without a selector the active pad is asked.
    bool IsAnyHeld(u32 mask) const;
    bool IsAnyHeld_Pad(s32 selector, u32 mask) const;
    bool IsAnyPressed(u32 mask) const;
    bool IsAnyPressed_Pad(s32 selector, u32 mask) const;
    bool IsAnyReleased(u32 mask) const;
    bool IsAnyReleased_Pad(s32 selector, u32 mask) const;
    bool IsAllHeld(u32 mask) const;
    bool IsAllHeld_Pad(s32 selector, u32 mask) const;
    bool IsAllPressed(u32 mask) const;
    u16 GetHeld() const;
    u16 GetHeld_Pad(s32 selector) const;
    u16 GetPressed() const;
    u16 GetPressed_Pad(s32 selector) const;
    u16 GetReleased() const;
    // The active pad's direction, 0..7.
    u8 GetDir() const;
    static bool IsCurrentControllerSecond();
    static void SetCurrentController(bool second);
    static bool JoyStickEnabled();

    PadRecord mPads[2];
    u8** mDemoRes = nullptr;
    // In 32-bit words from the start of the demo's data.
    s32 mDemoReadIndex = 0;
    s16 mFlags = 0;
    // The buttons of the current demo word.
    u32 mDemoCommand = 0;
    s32 mNextDemoReadFrame = 0;

private:
    // Takes the next demo word; the last word, or the end of the block, stops the demo.
    void ReadDemoWord();
};

extern InputObject sInputObject_5009E8;
InputObject& Input();

// The pad the selector-less queries ask: 0 or 1.
extern s16 sCurrentControllerIndex_5076B8;
// 1 when a gamepad was found at start-up.
extern s32 gJoystickAvailable_5079A4;

// The one 16-entry table both direction bytes come from, by a group of four bits (bit 0 up,
// 1 right, 2 down, 3 left).
u8 PadDirectionOf(u32 group);
// Shared command bits to pad bits: the direct buttons, then at most one speak combination (or
// back, or the cheat key).
u16 ConvertSharedToPadBits(u32 sharedBits);
// Pad bits to shared command bits: every rule that applies.
u32 ConvertPadBitsToShared(u32 padBits);

// The shared input set-up (key names, bindings, settings file), then the gamepad check.
void Input_Init_44EB60();
bool Input_JoyStickEnabled();
void Input_SetJoyStickEnabled(bool enabled);
bool Input_IsChanting_4334C0();

// Key states and the settings file, through the shared input.
void Input_InitKeyStateArray_48E5F0();
void Input_SetKeyState_48E610(s32 key, s8 down);
void Input_GetCurrentKeyStates_48E630();
bool Input_IsVKPressed_48E5D0(s32 key);
void Input_DisableInput_48E690();
s32 Input_Enable_48E6A0();
void Input_Reset_44F2F0();
s32 Input_SaveSettingsIni_44F460();
u32 Input_GetLastPressedKey_44F2C0();

// The name of the key or button bound to a pad command (its first bit in the naming order).
const char* Input_GetButtonString_44F1C0(u32 padCommand);
// With a gamepad in use, the flag lets a command without a gamepad button show its key.
const char* Input_GetButtonString_Ex(u32 padCommand, bool keyboardFallback);
// One polling step of rebinding the pad command's shared commands.
s32 Input_Remap_44F300(u32 padCommand);

} // namespace Hesk
