#pragma once

#include "Core/Types.hpp"

class BaseGameAutoPlayer;

// The per-frame pad state of both pads. Not built yet: no pad is read and every word stays 0.
class InputObject
{
public:
    struct PadRecord
    {
        u32 mHeld = 0;
        u8 mDir = 0;
        u32 mPrevious = 0;
        u32 mPressed = 0;
        u32 mReleased = 0;
        u32 mUnused = 0;
    };

    void Update(BaseGameAutoPlayer& autoPlayer);
    void ShutDown_45F020();

    PadRecord mPads[2];
};

extern InputObject sInputObject_5BD4E0;
InputObject& Input();
