#include "Creatures/Bostrel/Bostrel.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Core/ObjectIds.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Logging/Logging.hpp"
#include "Mechanisms/PlatformBase.hpp"

void Bostrel::vOnTrapDoorOpen_444120()
{
    auto* pPlatform = dynamic_cast<PlatformBase*>(mPlatformId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mPlatformId));
    if (!pPlatform)
    {
        return;
    }
    mLastLineY = mPosY;
    pPlatform->vRemoveCount(this);
    mPlatformId = -1;
    SetAnim_43F9C0(6, 1);
}

// A walking or jumping boss leaves a footstep point for the small critters on every second frame,
// once its stride has come down (past frame 8).
void Bostrel::Update_Quibb_WatchPoints_440600()
{
    constexpr s16 kWalkMotion = 1;
    constexpr s16 kJumpMotion = 4;
    constexpr s16 kStrideDownFrame = 8;
    constexpr s32 kAboveLine = 5;
    if (mCurrentMotion != kWalkMotion && mCurrentMotion != kJumpMotion)
    {
        return;
    }
    if (mAnimation.mCurrentFrame <= kStrideDownFrame || !(sGnFrame_5C1B84 & 1) || !mCollisionLine)
    {
        return;
    }
    Quibb_Step_Watch_Point_Add(static_cast<u16>(FP_GetExponent(mPosX)),
                               static_cast<u16>(mCollisionLine->mRect.y - kAboveLine));
}
