/*
 * Simulates a falling leaf that rustles when created, drifts down under gravity, drag and random
 * wobble, and can settle once on a floor of its own plane. The constructor picks the layer, speed
 * and volume from the scale, and each update moves the leaf, tests its path for floors and then
 * checks the camera. All leaves share one index into the random table, so each one's wobble
 * depends on how many others are alive.
 */
#include "Effects/Leaf.hpp"

#include "Animation/AnimResources.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

u8 sLeafRandIdx_563AA4 = 8;

namespace {

constexpr s16 kTint = 100;
constexpr s16 kFullSizeLayer = 27;
constexpr s16 kHalfSizeLayer = 8;
// Half a unit per update, against a drag that keeps about 0.8 of the speed. Without wobble the
// fall settles near 2 units per update, as (2 + 0.5) x 0.8 = 2.
constexpr s32 kGravityRaw = 0x8000;
constexpr s32 kDragRaw = 0xCCCC;
// The floor lines of both planes.
constexpr u32 kFloorsMask = 0x11;
constexpr u8 kFullSizeFloor = 0;
constexpr u8 kHalfSizeFloor = 4;

constexpr SoundEffect kRustle = static_cast<SoundEffect>(22);
constexpr s16 kRustleQuieterAtHalfSize = 7;

bool IsHalf(FixedPoint scale)
{
    return FP_Equal(scale, FP_FromDouble(0.5));
}

// The next byte of the leaves' own walk through the random table, centred and made small.
FixedPoint Wobble()
{
    const s32 b = sRandomBytes_546744[sLeafRandIdx_563AA4];
    // The 8-bit index wraps from 255 to 0 by itself. The value returned lies between about -1.98
    // and 2.
    sLeafRandIdx_563AA4++;
    return FP_Divide(FP_FromInteger(b - 127), FP_FromInteger(64));
}

} // namespace

void Leaf::ctor_4E3120(FixedPoint xpos, FixedPoint ypos, FixedPoint xVelocity, FixedPoint yVelocity, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetRGB(kTint, kTint, kTint);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    mSpriteScale = scale;
    if (FP_Equal(scale, FP_FromInteger(1)))
    {
        mAnimation.mRenderLayer = kFullSizeLayer;
        mScale = 1;
    }
    else
    {
        mAnimation.mRenderLayer = kHalfSizeLayer;
        mScale = 0;
    }

    mPosX = xpos;
    mPosY = ypos;
    mVelocityX = FP_Multiply(xVelocity, scale);
    mVelocityY = FP_Multiply(yVelocity, scale);

    sLeafRandIdx_563AA4++;
    mLeafFlags &= static_cast<u16>(~kLanded);

    s16 volume = Math_RandomRange_496AB0(19, 24);
    if (IsHalf(mSpriteScale))
    {
        volume = static_cast<s16>(volume - kRustleQuieterAtHalfSize);
    }
    const s16 pitch = Math_RandomRange_496AB0(-900, -700);
    // A roll of 24 plays at 18 for a full-size leaf; at half size it first drops to 17 and then
    // plays at 12.
    SFX_Play_46FBA0(kRustle, static_cast<s16>(volume * 3 / 4), pitch, FP_FromInteger(1));

    SetUpdateDelay(1);
}

void Leaf::vUpdate_4E3330()
{
    FP_AddAssign(mVelocityY, FP_FromRaw(kGravityRaw));
    mVelocityX = FP_Multiply(mVelocityX, FP_FromRaw(kDragRaw));
    mVelocityY = FP_Multiply(mVelocityY, FP_FromRaw(kDragRaw));
    // Wobble is added after the drag and shrinks with the scale, whereas gravity is the same for
    // both sizes. The horizontal draw comes first, then the vertical one takes the next byte.
    FP_AddAssign(mVelocityX, FP_Multiply(mSpriteScale, Wobble()));
    FP_AddAssign(mVelocityY, FP_Multiply(mSpriteScale, Wobble()));

    const FixedPoint newX = FP_Add(mPosX, mVelocityX);
    const FixedPoint newY = FP_Add(mPosY, mVelocityY);
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const bool hit = sCollisions_DArray_5C1128 &&
                     sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, newX, newY, &line, &hitX, &hitY,
                                                               kFloorsMask) == 1 &&
                     line;

    const bool half = IsHalf(mSpriteScale);
    // A half-size leaf that meets a full-size floor is removed, not landed.
    if (hit && half && line->mLineType == kFullSizeFloor)
    {
        mFlags.Set(kDead);
        return;
    }

    // The line is tested again because this is evaluated even when the raycast found nothing. A
    // scale other than 0.5 or 1 never lands.
    const bool landsHere = (half && line && line->mLineType == kHalfSizeFloor) ||
                           (FP_Equal(mSpriteScale, FP_FromInteger(1)) && line && line->mLineType == kFullSizeFloor);
    // Landing happens at most once. On later updates the flag sends the leaf to the other branch,
    // so it moves on from the hit point even if it crosses a floor.
    if (hit && !(mLeafFlags & kLanded) && landsHere)
    {
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
        mLeafFlags |= kLanded;
        mPosX = hitX;
        mPosY = hitY;
    }
    else
    {
        mPosX = newX;
        mPosY = newY;
    }

    // Checked after the move, so a leaf that has just left the current camera is marked dead in
    // the same update.
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        mFlags.Set(kDead);
    }
}

void Leaf::vScreenChanged_4E35B0()
{
    mFlags.Set(kDead);
}
