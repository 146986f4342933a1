#pragma once

#include "Core/Types.hpp"

class BaseGameAutoPlayer;

// The per-frame command words of both pads, taken through the record-and-playback object. Demo
// replay into pad 0 comes with the demo object.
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

    // Pad 0, then pad 1: held, released, pressed and direction.
    void Update(BaseGameAutoPlayer& autoPlayer);
    void ShutDown_45F020();

    PadRecord mPads[2];
};

extern InputObject sInputObject_5BD4E0;
InputObject& Input();
