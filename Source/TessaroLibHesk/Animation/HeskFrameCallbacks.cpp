/*
 * Maps frame-callback indices to functions and unpacks the points their data words carry.
 */
#include "Animation/HeskFrameCallbacks.hpp"

#include "Creatures/Durg/HeskDurgBite.hpp"
#include "Creatures/Grox/HeskGroxShooting.hpp"
#include "Hazards/HeskZBall.hpp"
#include "Hero/HeskJexSounds.hpp"

namespace Hesk {

const TFrameCallBackType kFrameCallbackTable[kFrameCallbackTableSize] = {
    Jex_OnFrame_429E30,
    Animation_OnFrame_Grox_46F610,
    Durg_OnFrame_471FD0,
    Animation_OnFrame_ZBallSmacker_41FB00,
};

void SetOwnFrameCallbacks(Animation& animation, FrameCallbackOwner owner)
{
    // For entry 2 the animation sees two callbacks: index 0 is the Durg one, index 1 the ZBall
    // one.
    const u32 entry = static_cast<u32>(owner);
    animation.SetFrameCallbacks(kFrameCallbackTable + entry, kFrameCallbackTableSize - entry);
}

// The s16 casts keep the signs: 0xFFF60014 gives x 20, y -10.
FrameCallbackPoint FrameCallbackPointOf(u32 word)
{
    return {FP_FromInteger(static_cast<s16>(word & 0xFFFF)), FP_FromInteger(static_cast<s16>(word >> 16))};
}

} // namespace Hesk
