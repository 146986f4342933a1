#include "Hero/HeskJexSounds.hpp"

#include "Animation/HeskFrameCallbacks.hpp"
#include "Core/HeskStaticData.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hazards/HeskBaseThrowable.hpp"
#include "Hero/HeskJex.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskCollisions.hpp"

namespace Hesk {

namespace {

constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
// The walls of each plane.
constexpr u32 kFullScaleWalls = 0x06;
constexpr u32 kHalfScaleWalls = 0x60;

} // namespace

s32 Tallek_SFX_42A4D0(QelSounds /*id*/, s32 /*volume*/, s32 /*pitch*/, BaseZaduzGameObject* /*object*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

const u32* Jex_OnFrame_429E30(BaseGameObject* owner, const u32* data)
{
    auto* thrower = dynamic_cast<Jex*>(owner);
    if (!thrower)
    {
        return data + 1;
    }

    // Saves can hold any byte in the index.
    const s32 index = thrower->mThrowIndex;
    FP_Point velocity = {};
    if (index >= 0 && index < static_cast<s32>(kJexThrowVelocities.size()))
    {
        velocity = kJexThrowVelocities[static_cast<std::size_t>(index)];
    }
    else
    {
        LOG_ERROR("Throw index " << index << " is outside 0 to 5: thrown without speed");
    }
    const FixedPoint scale = thrower->mSpriteScale;
    FixedPoint vx = FP_Multiply(velocity.x, scale);
    const FixedPoint vy = FP_Multiply(velocity.y, scale);

    const FrameCallbackPoint point = FrameCallbackPointOf(data[0]);
    // The direction and the throwable are the active hero's, whoever's frame this is.
    Jex* hero = sActiveHero_507678;
    FixedPoint ox = FP_Multiply(point.x, scale);
    if (hero && (hero->mAnimation.mFlags & AnimationBase::eBit5_FlipX))
    {
        vx = -vx;
        ox = -ox;
    }
    // The wall test runs at the unscaled height of the hand.
    const FixedPoint oy = point.y;

    if (sCollisions_DArray_504C6C)
    {
        const FixedPoint rayY = thrower->mPosY + oy;
        PathLine* wall = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        if (sCollisions_DArray_504C6C->RayCast_40C410(thrower->mPosX, rayY, thrower->mPosX + ox, rayY, &wall, &hitX,
                                                      &hitY, scale == kHalfScale ? kHalfScaleWalls : kFullScaleWalls))
        {
            ox = hitX - thrower->mPosX;
            vx = -vx;
        }
    }

    if (hero && hero->mHeldThrowable)
    {
        BaseThrowable* throwable = hero->mHeldThrowable;
        throwable->mPosX = hero->mPosX + ox;
        throwable->mPosY = hero->mPosY + FP_Multiply(oy, scale);
        throwable->VThrow(vx, vy);
        throwable->mSpriteScale = scale;
        hero->mHeldThrowable = nullptr;
    }
    return data + 1;
}

} // namespace Hesk
