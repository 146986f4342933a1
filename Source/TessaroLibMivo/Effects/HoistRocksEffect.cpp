/*
 * Runs a small pool of pebbles that drop at random intervals from around the top middle of a map
 * record. The update first starts at most one free pebble and then moves all busy ones, so a new
 * pebble already falls in the same pass. Until it bounces, a pebble is tested against the floor
 * lines of its plane. It returns to the pool once it is at top speed and outside the camera, and
 * rendering draws each pebble that is not free.
 */
#include "Effects/HoistRocksEffect.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

namespace {

constexpr s16 kHalfScaleLayer = 6;
constexpr s16 kFullScaleLayer = 25;
constexpr u8 kRockTint = 255;

// Per shape: its frame table and the shortest wait before the next pebble (the longest is twice it).
struct RockShape
{
    s32 animId;
    s16 delay;
};
// Two of the four rows hold 683, so half the indices lead to it. A pebble of shape 685 is followed
// by a wait of 30 to 60 frames.
constexpr RockShape kShapes[] = {{683, 5}, {684, 10}, {685, 30}, {683, 5}};

constexpr s16 kFullSpread = 8;
constexpr s16 kHalfSpread = 4;
constexpr s16 kHeightSpread = 4;

constexpr FixedPoint kGravity = FP_FromRaw(0x9999); // 0.6
constexpr FixedPoint kTopSpeed = FP_FromInteger(10);

// The floor lines of each plane.
constexpr u32 kFullScaleFloors = 0x1;
constexpr u32 kHalfScaleFloors = 0x10;

FixedPoint Half()
{
    return FP_FromDouble(0.5);
}

} // namespace

void HoistRocksEffect::ctor_45D270(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, HoistRocksRecord::kScale);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mTlvInfo = tlvInfo;

    mHoistX = static_cast<s16>((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mHoistY = pTlv->mTopLeft.y;
    // Zero is already due, so the first pebble can start on the first update.
    mNextFrame = 0;
    mSpriteScale = scale == 1 ? Half() : FP_FromInteger(1);

    if (gObjList_drawables_5C1124 && gObjList_drawables_5C1124->Push_Back(this))
    {
        // The flag records that the list took the object; the destructor removes it only then.
        mFlags.Set(kDrawable);
    }

    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    const FlatAnimRecord first = AnimRec_Mivo(kShapes[0].animId);
    for (HoistRock& rock : mRocks)
    {
        rock.mReady = ppRes && rock.mAnimation.Init_40A030(first.mFrameTableOffset, gObjList_animations_5C1A24, this,
                                                           first.mMaxW, first.mMaxH, ppRes, 1, 0, 0) != 0;
        if (!rock.mReady)
        {
            // It may hold video memory or a palette already; it is never drawn.
            rock.mAnimation.vCleanUp_40C630();
            rock.mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        rock.mAnimation.mRed = kRockTint;
        rock.mAnimation.mGreen = kRockTint;
        rock.mAnimation.mBlue = kRockTint;
        rock.mAnimation.mRenderLayer = mSpriteScale == Half() ? kHalfScaleLayer : kFullScaleLayer;
        rock.mAnimation.mBlendMode = 0;
        rock.mAnimation.mAnimFlags &= ~AnimationBase::eBit16_Blending;
        rock.mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
        rock.mAnimation.mSpriteScale = mSpriteScale;
        rock.mState = HoistRock::kFree;
    }
}

void HoistRocksEffect::dtor_45D6D0()
{
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
    for (HoistRock& rock : mRocks)
    {
        // Pebbles that are not ready were already cleaned up in the constructor.
        if (rock.mReady)
        {
            rock.mAnimation.vCleanUp_40C630();
            rock.mReady = false;
        }
    }
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void HoistRocksEffect::Update_45D460()
{
    // When no pebble is free the due frame stays as it is, so the next one starts in the first
    // update that finds a free slot.
    if (static_cast<s32>(sGnFrame_5C1B84) >= mNextFrame)
    {
        for (HoistRock& rock : mRocks)
        {
            if (rock.mState != HoistRock::kFree || !rock.mReady)
            {
                continue;
            }
            const s16 spread = mSpriteScale == FP_FromInteger(1) ? kFullSpread : kHalfSpread;
            const s16 xOffset = Math_RandomRange_496AB0(static_cast<s16>(-spread), spread);
            rock.mX = FP_FromInteger(mHoistX + xOffset);
            const s16 yOffset = Math_RandomRange_496AB0(-kHeightSpread, kHeightSpread);
            rock.mY = FP_FromInteger(mHoistY + yOffset);
            rock.mDy = FixedPoint{};
            rock.mState = HoistRock::kFalling;

            const s16 shape = Math_RandomRange_496AB0(0, 3);
            rock.mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kShapes[shape].animId).mFrameTableOffset, nullptr);
            const s16 delay = kShapes[shape].delay;
            const s16 wait = Math_RandomRange_496AB0(delay, static_cast<s16>(2 * delay));
            mNextFrame = static_cast<s32>(sGnFrame_5C1B84) + wait;
            break;
        }
    }

    for (HoistRock& rock : mRocks)
    {
        if (rock.mState == HoistRock::kFree)
        {
            continue;
        }
        // Gravity stops here: steps of about 0.6 from rest pass 10 after 17 updates, and the speed
        // then stays near 10.2. The camera is asked only at that speed, so a pebble just starting,
        // or rising from its bounce, is not freed.
        if (rock.mDy >= kTopSpeed)
        {
            if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(gMap_5C3030.currentLevel, gMap_5C3030.currentPath,
                                                              rock.mX, rock.mY, 0))
            {
                rock.mState = HoistRock::kFree;
            }
        }
        else
        {
            rock.mDy += kGravity;
        }
        rock.mY += rock.mDy;

        // A pebble that has bounced is no longer tested, which is why it then passes through the
        // floor.
        if (rock.mState == HoistRock::kFalling && sCollisions_DArray_5C1128)
        {
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            const u32 floors = mSpriteScale > Half() ? kFullScaleFloors : kHalfScaleFloors;
            // mY already includes this update's step, so subtracting mDy gives the old height. The
            // ray covers the whole step, and a pebble moving 10 units cannot jump over a line.
            if (sCollisions_DArray_5C1128->Raycast_417A60(rock.mX, rock.mY - rock.mDy, rock.mX, rock.mY, &line, &hitX,
                                                          &hitY, floors))
            {
                rock.mY = hitY;
                // A fall of 9 becomes a rise of 2.7, after which gravity takes over again.
                rock.mDy = rock.mDy * FP_FromDouble(-0.3);
                rock.mState = HoistRock::kBounced;
            }
        }
    }
}

void HoistRocksEffect::Render_45D7B0(PrimHeader** ppOt)
{
    if (!pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    for (HoistRock& rock : mRocks)
    {
        if (rock.mState == HoistRock::kFree)
        {
            continue;
        }
        // Each whole part is taken before subtracting: 10.25 with the camera at 5.5 gives 10 - 5 =
        // 5, where the difference of 4.75 would give 4.
        rock.mAnimation.vRender_40B820(FP_GetExponent(rock.mX) - FP_GetExponent(camera.x),
                                       FP_GetExponent(rock.mY) - FP_GetExponent(camera.y), ppOt, 0, 0);
        PSX_RECT frameRect{};
        rock.mAnimation.Get_Frame_Rect_409E10(&frameRect);
        pScreenManager_5BB5F4->InvalidateRect_40EC90(frameRect.x, frameRect.y, frameRect.w, frameRect.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}

void HoistRocksEffect::vScreenChanged_45D790()
{
    // There is no test of level or path: each call ends the effect.
    mFlags.Set(kDead);
}
