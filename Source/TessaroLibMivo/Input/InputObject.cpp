#include "Input/InputObject.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"

InputObject sInputObject_5BD4E0;

namespace {
// By the four direction bits (up 0x1, down 0x2, left 0x4, right 0x8): opposite directions cancel.
constexpr u8 kDirections[16] = {0, 64, 192, 0, 128, 96, 160, 128, 0, 32, 224, 0, 0, 64, 192, 0};

void UpdatePad(InputObject::PadRecord& pad, u32 held)
{
    pad.mPrevious = pad.mHeld;
    pad.mHeld = held;
    pad.mReleased = pad.mPrevious & ~pad.mHeld;
    pad.mPressed = pad.mHeld & ~pad.mPrevious;
    pad.mDir = kDirections[pad.mHeld & 0xF];
}
} // namespace

InputObject& Input()
{
    return sInputObject_5BD4E0;
}

void InputObject::Update(BaseGameAutoPlayer& autoPlayer)
{
    UpdatePad(mPads[0], autoPlayer.GetInput(0));
    UpdatePad(mPads[1], autoPlayer.GetInput(1));
}

void InputObject::ShutDown_45F020()
{
}
