/*
 * Throws a shell out with a random velocity and moves it under gravity until its third bounce, or
 * until it leaves the current camera. Each update moves the shell first and then casts a ray down
 * the path it has just covered, so that a floor crossed in between is still found. The shared
 * count goes up in the constructor before any test and down in the destructor, so a shell refused
 * for being one too many is balanced too.
 */
#include "Effects/BulletShell.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

s16 sShellCount_BAF7E0 = 0;

namespace {

constexpr s16 kFullScaleLayer = 36;
constexpr s16 kHalfScaleLayer = 17;
constexpr u32 kFullScaleFloors = 0x0F;
constexpr u32 kHalfScaleFloors = 0xF0;
constexpr u8 kFloorLine = 0;
constexpr u8 kHalfScaleFloorLine = 4;
constexpr s32 kBounceKeptRaw = 0x4CCC; // 0.3
constexpr s16 kBouncesToDie = 3;
constexpr s16 kVolumeStep = 19;

} // namespace

void BulletShell::ctor_4AD340(FixedPoint xpos, FixedPoint ypos, s16 direction, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    ++sShellCount_BAF7E0;
    // The count already includes this shell, so the tenth passes and the eleventh is refused
    // before it loads any animation.
    if (sShellCount_BAF7E0 >= kMaxShells + 1)
    {
        mFlags.Clear(kDrawable);
        mFlags.Set(kDead);
        return;
    }

    SetType(MivoTypes::eNone_0);
    const FlatAnimRecord record = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, record.mResourceId);
    Animation_Init_424E10(record.mFrameTableOffset, record.mMaxW, static_cast<u16>(record.mMaxH), ppRes, 1, 1);

    mSpriteScale = scale;
    const bool fullSize = FP_Equal(scale, FP_FromInteger(1));
    mAnimation.mRenderLayer = fullSize ? kFullScaleLayer : kHalfScaleLayer;
    // The floors it bounces on follow its size.
    mScale = fullSize ? 1 : 0;
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    if (direction & 1)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }

    mBounces = 0;
    mPosX = xpos;
    mPosY = ypos;
    // Any non-zero direction throws the shell left at 3 to 6 units per update, while the mirroring
    // above looks only at the lowest bit.
    if (direction)
    {
        const s16 vx = Math_RandomRange_496AB0(-6, -3);
        mVelocityX = FP_FromInteger(vx);
    }
    else
    {
        const s16 vx = Math_RandomRange_496AB0(3, 6);
        mVelocityX = FP_FromInteger(vx);
    }
    const s16 vy = Math_RandomRange_496AB0(-4, -1);
    mVelocityY = FP_FromInteger(vy);
    mGravity = FP_FromInteger(1);
}

void BulletShell::dtor_4AD520()
{
    --sShellCount_BAF7E0;
}

void BulletShell::vUpdate_4AD550()
{
    if (mFlags.Get(kDead))
    {
        return;
    }
    FP_AddAssign(mPosX, mVelocityX);
    FP_AddAssign(mPosY, mVelocityY);
    FP_AddAssign(mVelocityY, mGravity);

    FixedPoint hitX;
    FixedPoint hitY;
    mLastLine = nullptr;
    // The velocity has already gained this update's gravity, so the ray starts one unit above the
    // previous height. That overlap takes in the shell's last resting height. Without a collision
    // set there is no hit, and the shell just falls.
    const s32 hit = sCollisions_DArray_5C1128 &&
                    sCollisions_DArray_5C1128->Raycast_417A60(mPosX, FP_Subtract(mPosY, mVelocityY), mPosX, mPosY,
                                                              &mLastLine, &hitX, &hitY,
                                                              mScale ? kFullScaleFloors : kHalfScaleFloors);
    if (hit == 1 && mLastLine &&
        (mLastLine->mLineType == kFloorLine || mLastLine->mLineType == kHalfScaleFloorLine))
    {
        // Resting one unit above the line keeps the shell on the upper side of the floor for the
        // next ray.
        mPosY = FP_Subtract(hitY, FP_FromInteger(1));
        // A fall speed of 10 comes back as about −3, upwards, and the sideways speed shrinks by
        // the same factor.
        mVelocityY = FP_Negate(FP_Multiply(mVelocityY, FP_FromRaw(kBounceKeptRaw)));
        mVelocityX = FP_Multiply(mVelocityX, FP_FromRaw(kBounceKeptRaw));
        const FixedPoint zero{};
        // The sideways speed is held at 1 or more in its own direction, so the shell keeps
        // travelling: 3 becomes 0.9 and is raised to 1.
        if (FP_Less(mVelocityX, zero) && FP_Greater(mVelocityX, FP_FromInteger(-1)))
        {
            mVelocityX = FP_FromInteger(-1);
        }
        else if (FP_Greater(mVelocityX, zero) && FP_Less(mVelocityX, FP_FromInteger(1)))
        {
            mVelocityX = FP_FromInteger(1);
        }
        // mBounces is raised only after the sound, so the three bounces play at 57, 38 and 19.
        s16 volume = static_cast<s16>((kBouncesToDie - mBounces) * kVolumeStep);
        if (volume < kVolumeStep)
        {
            volume = kVolumeStep;
        }
        SFX_Play_46FA90(static_cast<SoundEffect>(kTinkleEffect), volume, FP_FromInteger(1));
        ++mBounces;
    }

    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        mFlags.Set(kDead);
    }
    if (mBounces >= kBouncesToDie)
    {
        mFlags.Set(kDead);
    }
}
