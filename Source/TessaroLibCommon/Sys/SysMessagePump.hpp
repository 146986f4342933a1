#pragma once

#include "Core/Types.hpp"

// The stream of window-system events: keys, function keys, focus, exposure, gamepad arrival and
// the quit request. Everything that changes the game passes through the record-and-playback object.

// 1 from a key press until the next key release.
extern s32 sIsAKeyDown_BD309C;
// The last key code, or the typed character while the save menu is open; 0 after a release.
extern s32 sLastPressedKey_BD30A0;
extern bool sSaveMenuOpen;
// Joysticks attached since start, from SDL's arrival and removal events.
extern s32 sJoystickCount;
// Only ever goes from false to true.
extern bool sQuitRequested;
extern u8 sQuicksave_SaveNextFrame_5CA4D8;
extern u8 sQuicksave_LoadNextFrame_5CA4D9;

// Event records exchanged with the record-and-playback object: {type, value}.
enum EventRecordTypes : u32
{
    kEventRecord_CloseRequest = 0,
    kEventRecord_QuitAnswer = 0x100,
    kEventRecord_KeyDown = 0x300,
    kEventRecord_KeyUp = 0x301,
};

// 1 when quitting was confirmed (now or earlier), else 0; callers end the process on 1.
s8 Sys_PumpMessages_4EE4F4();

void setSaveMenuOpen(bool open);

// Shift and caps lock as the key events themselves give them (Sdl::KeyMod bits). A recording holds
// only scancodes, so a name typed while recording takes its case from these, as its playback will.
extern u32 sKeyEventModifiers;
// The modifiers are those the key events so far give (shift held, caps lock toggled), as a
// playback of a recording has them.
void KeyDownEvent(s32 scancode);
// The same with the keyboard modifiers given (engine modifier bits of the SDL layer).
void KeyDownEventWithModifiers(s32 scancode, u32 modifiers);
void KeyUpEvent(s32 scancode);
void QuitRequestEvent(bool answerFromRecording, bool recordAnswer);

// SDL scancode -> Windows virtual-key code; 0 for scancodes the game does not know.
s32 ScancodeToVirtualKey(s32 scancode);
