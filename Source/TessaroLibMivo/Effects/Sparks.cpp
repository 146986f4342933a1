#include "Effects/Sparks.hpp"

#include "Animation/AnimResources.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"

namespace {

constexpr s16 kLayer = 37;
constexpr u8 kBlendMode = 1;
constexpr s32 kGravityRaw = 0xCCCC;
constexpr s32 kDragRaw = 0xE666;

FixedPoint Wobble(u8 b)
{
    return FP_Divide(FP_FromInteger(b - 127), FP_FromInteger(64));
}

} // namespace

void Sparks::ctor_416390(FixedPoint xpos, FixedPoint ypos, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eSparks_22);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    mAnimation.mRenderLayer = kLayer;
    mAnimation.mBlendMode = kBlendMode;

    const u8 size = Math_NextRandom();
    mSpriteScale = FP_Multiply(scale, FP_FromDouble(0.7 + (size % 6) / 10.0));
    mRestartCountdown = Math_RandomRange_496AB0(0, 16);
    mPosX = xpos;
    mPosY = ypos;
    const s16 vx = Math_RandomRange_496AB0(-8, 8);
    mVelocityX = FP_FromInteger(vx);
    const s16 vy = Math_RandomRange_496AB0(-6, -3);
    mVelocityY = FP_FromInteger(vy);
}

void Sparks::vUpdate_416570()
{
    if (mRestartCountdown > 0)
    {
        mRestartCountdown--;
    }
    if (mRestartCountdown == 0)
    {
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimId).mFrameTableOffset, nullptr);
        mRestartCountdown = -1;
    }

    FP_AddAssign(mVelocityY, FP_FromRaw(kGravityRaw));
    mVelocityX = FP_Multiply(mVelocityX, FP_FromRaw(kDragRaw));
    mVelocityY = FP_Multiply(mVelocityY, FP_FromRaw(kDragRaw));
    const u8 wobbleX = Math_NextRandom();
    FP_AddAssign(mVelocityX, Wobble(wobbleX));
    const u8 wobbleY = Math_NextRandom();
    FP_AddAssign(mVelocityY, Wobble(wobbleY));

    FP_AddAssign(mPosY, mVelocityY);
    FP_AddAssign(mPosX, mVelocityX);

    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        mFlags.Set(kDead);
    }
}

void Sparks::vScreenChanged_416720()
{
    mFlags.Set(kDead);
}
