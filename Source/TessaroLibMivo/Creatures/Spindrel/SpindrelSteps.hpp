#pragma once

// What the web spinner's motions and movement steps share beyond its body's questions. Only the
// family's own files include it.

#include "Creatures/Spindrel/SpindrelBody.hpp"

#include "Input/Input.hpp"
#include "Input/InputObject.hpp"

namespace SpindrelSteps {

using namespace SpindrelBody;

// A walk starts at a seventh of a grid block a frame, a run at 1 / 3.5, forwards.
inline void StartWalking(Spindrel& spindrel)
{
    spindrel.mVelocityX = Ahead(spindrel, FP_Divide(GridBlock(spindrel), FP_FromInteger(7)));
    spindrel.mCurrentMotion = Spindrel::eWalkBegin_1;
}

inline void StartRunning(Spindrel& spindrel)
{
    spindrel.mVelocityX = Ahead(spindrel, FP_Divide(GridBlock(spindrel), FP_FromRaw(229376)));
    spindrel.mCurrentMotion = Spindrel::eRunBegin_9;
}

// The running attack starts at a quarter of a grid block a frame, forwards.
inline void StartRunningAttack(Spindrel& spindrel)
{
    spindrel.mCurrentMotion = Spindrel::eRunningAttack_31;
    spindrel.mNextMotion = -1;
    spindrel.mVelocityX = Ahead(spindrel, FP_Divide(GridBlock(spindrel), FP_FromInteger(4)));
}

// The current pad holds one of the command bits: whichever Spindrel asks, the steered one or not.
inline bool PadHeld(u32 bits)
{
    return (Input().mPads[sCurrentControllerIndex_5C1BBE].mHeld & bits) != 0;
}

// The web line at the body's place shakes, when there is one.
void WobbleWebLineHere(Spindrel& spindrel);

} // namespace SpindrelSteps
