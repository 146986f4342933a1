// The crawler's movement steps: back to idle, the idle's way into a crawl or a turn, and the crawl
// along its floor with the platforms it joins and leaves and the end of the line.
#include "Creatures/Wurmel/WurmelBody.hpp"

#include "Core/GameLists.hpp"
#include "Mechanisms/PlatformBase.hpp"

namespace {

using namespace WurmelBody;

// After a return to idle it stays at least this long, and up to kIdleSpread longer.
constexpr s32 kIdleFrames = 120;
constexpr s32 kIdleSpread = 60;

} // namespace

void Wurmel::ToIdle_42E520()
{
    MapFollowMe_408D10(1);
    mFallDrag = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCurrentMotion = eIdle_3;
    mNextMotion = -1;
    const s32 r = NextRandom();
    mIdleUntil = Now() + kIdleFrames + (r * kIdleSpread) / 256;
}

s16 Wurmel::CanMove_42E3E0()
{
    if (mNextMotion == eTurnAround_6)
    {
        TakeNextMotion(*this);
        return 1;
    }
    if (mNextMotion != eCrawl_4)
    {
        return 0;
    }
    mVelocityX = Ahead(*this, CrawlStartSpeed(*this));
    if (WallAhead(*this) || HandleEnemyStopperOrSlamDoor_42ADC0(1))
    {
        ToIdle_42E520();
        return 0;
    }
    TakeNextMotion(*this);
    return 1;
}

void Wurmel::JoinPlatformUnder(s16 top, s16 bottom)
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    vOnCollisionWith(PSX_Point{rect.x, top}, PSX_Point{rect.w, bottom}, ObjList_5C1B78, 1,
                     static_cast<TCollisionCallBack>(&Wurmel::OnPlatformTouched));
}

void Wurmel::MoveAlongFloor_42E600()
{
    PlatformBase* platform = RiddenPlatform(*this);
    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    PathLine* oldLine = mCollisionLine;

    if (!mCollisionLine)
    {
        mLastLineY = mPosY;
        mFallDrag = FixedPoint{};
        mCurrentMotion = eFall_9;
        return;
    }

    mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    if (mCollisionLine && (FloorMask(*this) & (1u << (mCollisionLine->mLineType % 32))))
    {
        const bool platformLine = PlatformBase::IsPlatformLine(mCollisionLine);
        if (platform)
        {
            if (!platformLine)
            {
                platform->vRemoveCount(this);
                mPlatformId = -1;
            }
        }
        else if (platformLine)
        {
            PSX_RECT rect{};
            vGetBoundingRect(&rect, 1);
            JoinPlatformUnder(static_cast<s16>(rect.y + kPlatformProbe), static_cast<s16>(rect.h + kPlatformProbe));
        }
        return;
    }

    if (mBrainIndex != eBrainPatrol_0)
    {
        // Off the end of its line it falls, leaving the platform it rode.
        vOnTrapDoorOpen();
        mFallDrag = FixedPoint{};
        mLastLineY = mPosY;
        mPosX = FP_Add(oldX, mVelocityX);
        mCurrentMotion = eFall_9;
        return;
    }
    // A patrol never walks off its floor: it turns back where it stood.
    mPosX = oldX;
    mPosY = oldY;
    mCollisionLine = oldLine;
    mCurrentMotion = eTurnAround_6;
}
