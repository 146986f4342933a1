#pragma once

#include "Core/Types.hpp"

class BaseGameAutoPlayer;

// The per-frame command words of both pads, taken through the record-and-playback object, and the
// replay of a demo into pad 0.
class InputObject
{
public:
    struct PadRecord
    {
        u32 mHeld = 0;
        // Angle in 256ths of a turn from the held direction bits.
        u8 mDir = 0;
        u32 mPrevious = 0;
        u32 mPressed = 0;
        u32 mReleased = 0;
        u32 mUnused = 0;
    };

    enum DemoFlags : u16
    {
        eDemoPlaying = 0x1,
    };

    // Pad 0 (with the demo), then pad 1: held, released, pressed and direction.
    void Update(BaseGameAutoPlayer& autoPlayer);
    void ShutDown_45F020();

    // Any of the bits in the held, pressed or released word of the current pad.
    bool IsHeld(u32 bits) const;
    bool IsPressed(u32 bits) const;
    bool IsReleased(u32 bits) const;

    // Starts a demo: commands are read from word 2 on. The word count is the size of the demo
    // data; reaching it ends the demo as the last command's end bit would.
    void SetDemoResource_45F1E0(u32** demo, u32 wordCount);
    s32 Is_Demo_Playing_45F220() const;
    void UnsetDemoPlaying_45F240();

    static u32 PsxButtonsToKeyboardInput_45EE40(u32 padBits);
    static s8 KeyboardInputToPsxButtons_45EF70(s32 commandBits);

    PadRecord mPads[2];
    u32** mDemoResource = nullptr;
    u32 mDemoCommandIndex = 0;
    u16 mDemoFlags = 0;
    u32 mDemoButtons = 0;
    u32 mNextDemoCommandFrame = 0;
    u32 mDemoWordCount = 0;

private:
    // Applies the demo to pad 0's held word; false when a player interrupted it.
    bool ReplayDemo();
};

// The game frame number that a demo's command times count in; the game installs it.
void Input_SetDemoFrameCounter(const u32* frame);

extern InputObject sInputObject_5BD4E0;
InputObject& Input();

// Cleared when a player interrupts a demo.
extern u16 bLongerTimeoutToNextDemo_5C1B9A;

// eChant in pad 0's held word.
u32 Input_IsChanting_45F260();
