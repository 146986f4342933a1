/*
 * Decides on a dog's biting frame whether its target is hit and, if so, adds blood, a sound and
 * the mark that ends the biting, while every path steps over the one data word so that the reader
 * of the frame data keeps its place.
 */
#include "Creatures/Durg/HeskDurgBite.hpp"

#include "Animation/HeskFrameCallbacks.hpp"
#include "Core/HeskMemory.hpp"
#include "Creatures/Durg/HeskDurg.hpp"
#include "Effects/HeskBlood.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/HeskSfx.hpp"

namespace Hesk {

namespace {

// Both rectangles span the frame's box.
constexpr s32 kBoundingPoint = 1;
constexpr SoundEffect kBiteSound = 39;
constexpr s16 kBloodDrops = 50;
constexpr s32 kBloodAbove = 8;

} // namespace

const u32* Durg_OnFrame_471FD0(BaseGameObject* owner, const u32* data)
{
    auto* dog = dynamic_cast<Durg*>(owner);
    if (!dog || !dog->mTarget)
    {
        return data + 1;
    }
    BaseZaduzGameObject* target = dog->mTarget;

    PSX_RECT targetRect = {};
    PSX_RECT dogRect = {};
    target->VGetBoundingRect(&targetRect, kBoundingPoint);
    dog->VGetBoundingRect(&dogRect, kBoundingPoint);
    // A target on the other plane is out of reach, however the pictures overlap.
    if (!BoundingRectsOverlap(targetRect, dogRect) || target->mSpriteScale != dog->mSpriteScale || dog->mBiteLanded)
    {
        return data + 1;
    }
    // Asked last, because it acts on the target. A refused hit leaves mBiteLanded at 0, so a later
    // biting frame of the same attack can still land.
    if (!target->VTakeDamage(dog))
    {
        return data + 1;
    }

    const FrameCallbackPoint point = FrameCallbackPointOf(data[0]);
    const FixedPoint scale = dog->mSpriteScale;
    const FixedPoint dx = FP_Multiply(point.x, scale);
    // The point is given for an unflipped sprite: at half scale an x of 20 becomes 10, so a
    // flipped dog at 100 puts the blood at 90.
    const FixedPoint bloodX = (dog->mAnimation.mFlags & AnimationBase::eBit5_FlipX) ? dog->mPosX - dx : dog->mPosX + dx;
    const FixedPoint bloodY = FP_Multiply(point.y, scale) + dog->mPosY;
    if (Blood* blood = hesk_new<Blood>())
    {
        blood->ctor_4072B0(bloodX, bloodY - FP_FromInteger(kBloodAbove), FP_Multiply(dog->mSpeedX, FP_FromInteger(2)),
                           FixedPoint{}, scale, kBloodDrops);
    }
    dog->mBiteLanded = 1;
    SFX_Play_43AD70(kBiteSound, 0, nullptr);
    return data + 1;
}

} // namespace Hesk
