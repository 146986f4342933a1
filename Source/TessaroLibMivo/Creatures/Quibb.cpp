/*
 * Moves a small critter along its floor, with pauses between stretches of movement and at each
 * turn, and bursts it with blood, noise and an optional switch count. An update draws the next
 * move time when the timer has run out, tests the footstep points, then steps the current state;
 * bounds, walls and line ends are looked at only if that step changed x. Footstep points are
 * shared by all critters in two static sets whose roles swap when the clearing function flips the
 * index. The destructor reads the final state to tell the path record whether the critter burst.
 */
#include "Creatures/Quibb.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Events/Events.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kFullScaleLayer = 33;
constexpr s16 kHalfScaleLayer = 14;

// Every level, and the list's end, the same.
constexpr TintEntry kTints[] = {
    {1, 102, 127, 118},  {2, 102, 127, 118},  {3, 102, 127, 118},  {4, 102, 127, 118},
    {5, 102, 127, 118},  {6, 102, 127, 118},  {7, 102, 127, 118},  {8, 102, 127, 118},
    {9, 102, 127, 118},  {10, 102, 127, 118}, {11, 102, 127, 118}, {12, 102, 127, 118},
    {13, 102, 127, 118}, {14, 102, 127, 118}, {-1, 102, 127, 118},
};

// The floor is looked for this far below the record's top.
constexpr s32 kFloorProbe = 24;
constexpr u32 kFullScaleFloorMask = 1u << 0;
constexpr u32 kHalfScaleFloorMask = 1u << 4;

constexpr s16 kMoveTimeSpread = 20;

// A footstep point bursts the critter inside its rectangle widened by these.
constexpr s32 kStepSlackX = 2;
constexpr s32 kStepSlackY = 4;

constexpr s32 kWallReach = 6;
constexpr s32 kWallHeight = 8;
constexpr s16 kDirectionLeft = 1;
constexpr s16 kDirectionRight = 0;

constexpr SoundEffect kSfxPause = static_cast<SoundEffect>(90);
constexpr SoundEffect kSfxBurst = static_cast<SoundEffect>(89);
constexpr s16 kBurstVolume = 127;
constexpr s32 kBloodSpeedY = 5;
constexpr s16 kBloodDrops = 20;

constexpr MivoTypes kWebSpinnerType = static_cast<MivoTypes>(96);

u32 FrameTableOf(s32 animId)
{
    return static_cast<u32>(AnimRec_Mivo(animId).mFrameTableOffset);
}

} // namespace

void Quibb::ctor_4C84E0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 moveTimeBase = ReadRecordField<s16>(pTlv, QuibbRecord::kMoveTimeBase);
    const s16 startDirection = ReadRecordField<s16>(pTlv, QuibbRecord::kStartDirection);
    const s16 scale = ReadRecordField<s16>(pTlv, QuibbRecord::kScale);
    const s16 switchId = ReadRecordField<s16>(pTlv, QuibbRecord::kSwitchId);

    ctor_408240(0);
    mQuibbTlv = pTlv;
    mQuibbState = QuibbState::eMoving_0;

    const FlatAnimRecord moving = AnimRec_Mivo(kAnimMoving);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kResourceId);
    Animation_Init_424E10(moving.mFrameTableOffset, moving.mMaxW, moving.mMaxH, ppRes, 1, 1);

    mFlags.Set(kHitByThrowables);
    SetType(MivoTypes::eQuibb_129);
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    mQuibbTlvInfo = tlvInfo;

    // This has to come before the floor probe below, which picks its line mask from mScale.
    if (scale == 1)
    {
        mQuibbScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else if (scale == 0)
    {
        mQuibbScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }

    // The first move lasts exactly the base time, without the random spread. A base of 0 makes the
    // first update start with a pause.
    mMoveTimer = moveTimeBase;
    mMoveTimeBase = moveTimeBase;
    SetTint_425600(kTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    // The critter starts at the record's top and is dropped onto the floor if one is near. With
    // the top at 200, a floor at 210 sets y to 210; a floor at 230 is past the probe's end at 224,
    // so y stays 200 and both line pointers stay null.
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    if (RaycastCurrentPath(mPosX, mPosY, mPosX, FP_Add(mPosY, FP_FromInteger(kFloorProbe)), &line, &hitX, &hitY,
                           mScale == 1 ? kFullScaleFloorMask : kHalfScaleFloorMask) == 1)
    {
        mQuibbLine = line;
        mFloorAhead = line;
        mPosY = hitY;
    }

    mSwitchId = switchId;
    mQuibbFlags = 0;
    if (startDirection == 1)
    {
        // Only the course: the picture keeps facing right until the first turn.
        mQuibbFlags |= eMovingLeft;
    }

    StackOnObjectsOfType_425840(MivoTypes::eQuibb_129);
    mVisualFlags |= 0x2;
    AddShadow();
}

void Quibb::dtor_4C8A40()
{
    // The key is -1 until the constructor stores one, and then there is no record to reset.
    if (mQuibbTlvInfo != -1)
    {
        // A burst critter is not built again; one left behind whole is.
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mQuibbTlvInfo), -1, 0,
                               mQuibbState == QuibbState::eBursting_2 ? 1 : 0);
    }
}

void Quibb::vUpdate_4C8790()
{
    const FixedPoint xBefore = mPosX;

    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    if (mMoveTimer == 0)
    {
        // This is the length of the move after the pause: only the moving state counts the timer
        // down, so the pause takes nothing from it.
        const s16 moveTime = Math_RandomRange_496AB0(mMoveTimeBase, static_cast<s16>(mMoveTimeBase + kMoveTimeSpread));
        mMoveTimer = moveTime;
        mQuibbState = QuibbState::ePausing_1;
        mAnimation.Set_Animation_Data_409C80(static_cast<s32>(FrameTableOf(kAnimPausing)), nullptr);
    }

    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);

    // A critter already bursting skips the test, so standing on a point does not repeat the blood,
    // the noise and the switch count on each update.
    if (mQuibbState != QuibbState::eBursting_2)
    {
        // The index names the set being filled, so the critters read the opposite one, which is
        // complete and does not change with the order in which objects update.
        const s16 readSet = static_cast<s16>(1 - sQuibb_Step_Watch_Points_Idx_5C1C08);
        if (readSet >= 0 && readSet < kStepWatchSets)
        {
            const s32 count = sQuibb_Step_Watch_Points_Count_5BD4DC[readSet];
            for (s32 i = 0; i < count && i < kStepWatchPointsPerSet; ++i)
            {
                const Quibb_Step_Watch_Point& point = sQuibb_Step_Watch_Points_5C1B28[readSet][i];
                const s32 x = point.x;
                const s32 y = point.y;
                // The rectangle's w and h hold its right and bottom edges, not sizes. The
                // comparisons are strict: for x 100 and w 120, points from 99 to 121 hit.
                if (x > rect.x - kStepSlackX && x < rect.w + kStepSlackX && y > rect.y - kStepSlackY &&
                    y < rect.h + kStepSlackY)
                {
                    Burst_4C8AE0();
                    break;
                }
            }
        }
    }

    switch (mQuibbState)
    {
        case QuibbState::eMoving_0:
            mVelocityX = (mQuibbFlags & eMovingLeft) ? FP_FromInteger(-1) : FP_FromInteger(1);
            --mMoveTimer;
            // The toggle starts clear, so the first moving update steps and the second stands
            // still. The timer counts both kinds, so a move time of 10 covers 5 units.
            mQuibbFlags ^= eStepToggle;
            if (mQuibbFlags & eStepToggle)
            {
                mPosX = FP_Add(mPosX, mVelocityX);
            }
            break;

        case QuibbState::ePausing_1:
            mVelocityX = FixedPoint{};
            if (mAnimation.mCurrentFrame == 0 &&
                gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
            {
                SFX_Play_46FA90(kSfxPause, 0, FP_FromInteger(1));
            }
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                // Pauses from the timer and pauses from a turn both end here; a turn has already
                // set the new direction, so the next update simply moves on.
                mQuibbState = QuibbState::eMoving_0;
                mAnimation.Set_Animation_Data_409C80(static_cast<s32>(FrameTableOf(kAnimMoving)), nullptr);
            }
            break;

        case QuibbState::eBursting_2:
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                mFlags.Set(kDead);
            }
            break;
    }

    // Standing updates and pauses leave x alone and skip the search. When a turn is found here,
    // the pause it starts is first stepped by the next update.
    if (!FP_Equal(xBefore, mPosX) && sPath_dword_BB47C0)
    {
        mQuibbTlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY);
        vOn_TLV_Collision_4C8C20(mQuibbTlv);
    }
}

void Quibb::vOn_TLV_Collision_4C8C20(Path_TLV* pTlv)
{
    // Several records may overlap at this point, so each is visited in turn. A bound acts only on
    // a critter heading towards it; after turning right at a left bound, the critter can walk out
    // of that record without being turned back.
    for (Path_TLV* tlv = pTlv; tlv;)
    {
        if (tlv->mTlvType == TlvTypes::VornLeftBound_43 && (mQuibbFlags & eMovingLeft))
        {
            TurnRight();
        }
        else if (tlv->mTlvType == TlvTypes::VornRightBound_44 && !(mQuibbFlags & eMovingLeft))
        {
            TurnLeft();
        }
        tlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(tlv, mPosX, mPosY, mPosX, mPosY) : nullptr;
    }

    // The distances follow the critter's size: 6 and 8 units at full scale, 3 and 4 at half.
    const FixedPoint reach = FP_Multiply(FP_FromInteger(kWallReach), mQuibbScale);
    const FixedPoint height = FP_Multiply(FP_FromInteger(kWallHeight), mQuibbScale);
    // The direction is read again because a bound above may have just changed it; the wall and the
    // line end are then looked for on the new side.
    if (mQuibbFlags & eMovingLeft)
    {
        // A wall hit settles the matter, so the line end is not looked for and mFloorAhead keeps
        // its earlier value.
        if (WallHit_408750(height, FP_Subtract(FixedPoint{}, reach)) ||
            Check_IsOnEndOfLine_408E90(kDirectionLeft, 1, &mFloorAhead))
        {
            TurnRight();
        }
    }
    else if (WallHit_408750(height, reach) || Check_IsOnEndOfLine_408E90(kDirectionRight, 1, &mFloorAhead))
    {
        TurnLeft();
    }
}

// Changes course and picture together and enters the pause, so the critter stands through the
// pausing animation before it sets off. The move timer is not touched: with 7 updates left, those
// 7 are used up after the pause.
void Quibb::TurnRight()
{
    mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    mQuibbFlags &= static_cast<u16>(~eMovingLeft);
    mQuibbState = QuibbState::ePausing_1;
    mAnimation.Set_Animation_Data_409C80(static_cast<s32>(FrameTableOf(kAnimPausing)), nullptr);
}

void Quibb::TurnLeft()
{
    mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    mQuibbFlags |= eMovingLeft;
    mQuibbState = QuibbState::ePausing_1;
    mAnimation.Set_Animation_Data_409C80(static_cast<s32>(FrameTableOf(kAnimPausing)), nullptr);
}

// Only starts the burst. The critter stays alive until vUpdate sees the last frame of the bursting
// animation and marks it dead, and the state set here is what makes the destructor report it as
// burst.
void Quibb::Burst_4C8AE0()
{
    mQuibbState = QuibbState::eBursting_2;
    mAnimation.Set_Animation_Data_409C80(static_cast<s32>(FrameTableOf(kAnimBursting)), nullptr);
    // Blood is optional: if the allocation fails, the noise, the sound and the switch still
    // follow.
    if (Blood* blood = mivo_new<Blood>())
    {
        blood->ctor_40F0B0(mPosX, mPosY, FixedPoint{}, FP_FromInteger(kBloodSpeedY), mQuibbScale, kBloodDrops);
    }
    Event_Broadcast_422BC0(kEventLoudNoise, this);
    SFX_Play_46FA90(kSfxBurst, kBurstVolume, mQuibbScale);
    // Negative ids are stopped here as well as 0 and 1, so the cast to u16 keeps the value.
    if (mSwitchId > 1)
    {
        SwitchStates_Add_466060(static_cast<u16>(mSwitchId), 1);
    }
}

s16 Quibb::vTakeDamage_4C8BF0(BaseGameObject* pFrom)
{
    if (pFrom && pFrom->Type() == kWebSpinnerType)
    {
        Burst_4C8AE0();
        return 1;
    }
    return 0;
}

void Quibb::Clear_Quibb_Step_Watch_Points_449A90()
{
    // The set written last frame becomes the one the critters read; the other is emptied for this
    // frame's steps. An index outside the sets (never set by the game) clears nothing.
    sQuibb_Step_Watch_Points_Idx_5C1C08 = static_cast<s16>(1 - sQuibb_Step_Watch_Points_Idx_5C1C08);
    // With the index going from 0 to 1, set 1 is emptied for new points while the critters read
    // set 0, filled during the frame before. Calling this twice in a frame would hand them the
    // wrong set.
    const s16 set = sQuibb_Step_Watch_Points_Idx_5C1C08;
    if (set < 0 || set >= kStepWatchSets)
    {
        return;
    }
    // The zero count is what empties the set for vUpdate, which reads no point at or past the
    // count.
    sQuibb_Step_Watch_Points_Count_5BD4DC[set] = 0;
    for (Quibb_Step_Watch_Point& point : sQuibb_Step_Watch_Points_5C1B28[set])
    {
        point = {0, 0};
    }
}
