/*
 * Carries out the actions that animation data attaches to frames: footstep marks and dust, a puff
 * of vapour, a gunshot, and the Wurmel's own handler. The tables at the end turn an index from the
 * data into a function, which receives the owner and a pair of values, used here as an x and y
 * offset from the owner's position. Each function returns 1, the parameter words it used up, on
 * its early exits too, so that the next command's data is read from the right place.
 */
#include "Animation/FrameCallbacks.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Creatures/Dove.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Effects/BulletShell.hpp"
#include "Effects/Particle.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

Quibb_Step_Watch_Point sQuibb_Step_Watch_Points_5C1B28[kStepWatchSets][kStepWatchPointsPerSet] = {};
u8 sQuibb_Step_Watch_Points_Count_5BD4DC[kStepWatchSets] = {};
s16 sQuibb_Step_Watch_Points_Idx_5C1C08 = 0;

// Appends to the set the index currently selects. A point is dropped without notice when the index
// is out of range or the set is full, and equal points are not merged.
void Quibb_Step_Watch_Point_Add(u16 x, u16 y)
{
    const s16 set = sQuibb_Step_Watch_Points_Idx_5C1C08;
    if (set < 0 || set >= kStepWatchSets)
    {
        return;
    }
    u8& count = sQuibb_Step_Watch_Points_Count_5BD4DC[set];
    if (count < kStepWatchPointsPerSet)
    {
        sQuibb_Step_Watch_Points_5C1B28[set][count] = {x, y};
        ++count;
    }
}

namespace {

constexpr s32 kFootToGround = 25;
constexpr s32 kStepWatchAboveLine = 5;
constexpr s32 kHalfScaleDustRise = 14;
constexpr s32 kKnockbackDustDrop = 5;
constexpr s32 kWalkDustRise = 5;
constexpr s16 kWalkLoopMotion = 1;
constexpr s16 kSneakLoopMotion = 40;
constexpr s16 kKnockbackMotion = 71;

constexpr s16 kFullScaleLayer = 36;
constexpr s16 kHalfScaleLayer = 17;
constexpr u8 kParticleBlendMode = 1;
constexpr s16 kDustRed = 45;
constexpr s16 kDustGreen = 35;
constexpr s16 kDustBlue = 5;
constexpr s16 kVapourGrey = 64;
// The owner's resource entry that holds the vapour's animation.
constexpr s32 kVapourResourceEntry = 7;

// The guard's sideways shot: its reach, and its gunshot, quieter from the background.
constexpr s32 kShotReach = 640;
constexpr SoundEffect kGunshotSound = static_cast<SoundEffect>(5);
constexpr s16 kHalfScaleShotVolume = 85;

constexpr FixedPoint kFullScale = FP_FromRaw(0x10000);
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr FixedPoint kWalkDustScale = FP_FromRaw(19660);  // 0.3
constexpr FixedPoint kOtherDustScale = FP_FromRaw(39321); // 0.6

// The owner's x moved by its scaled x offset, mirrored when the owner faces left.
FixedPoint OffsetX(const BaseAnimatedWithPhysicsGameObject& owner, s16 xOffset)
{
    // With x at 100 and an offset of 10, half scale gives 105 facing right and 95 facing left.
    const FixedPoint dx = FP_Multiply(owner.mSpriteScale, FP_FromInteger(xOffset));
    return (owner.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? FP_Subtract(owner.mPosX, dx)
                                                                        : FP_Add(owner.mPosX, dx);
}

// Returns null when the allocation fails, so callers test it before setting layer, colour and
// scale.
Particle* NewParticle(FixedPoint x, FixedPoint y, const FlatAnimRecord& record, u8** resource)
{
    Particle* particle = mivo_new<Particle>();
    if (particle)
    {
        particle->ctor_4CC4C0(x, y, record.mFrameTableOffset, record.mMaxW, record.mMaxH, resource);
        particle->mAnimation.mBlendMode = kParticleBlendMode;
    }
    return particle;
}

// Walking at half scale gives 0.3 x 0.5 = 0.15. Sneaking gives zero, so the particle is still
// created but with no size.
FixedPoint DustScale(const Jex& hero)
{
    switch (hero.mCurrentMotion)
    {
        case kWalkLoopMotion:
            return FP_Multiply(kWalkDustScale, hero.mSpriteScale);
        case kSneakLoopMotion:
            return FixedPoint{};
        case kKnockbackMotion:
            return hero.mSpriteScale;
        default:
            return FP_Multiply(kOtherDustScale, hero.mSpriteScale);
    }
}

} // namespace

s32 Animation_OnFrame_Common_Null_455F40(BaseGameObject* /*pObj*/, s16* /*pData*/)
{
    return 1;
}

s32 Animation_OnFrame_Null_455F60(BaseGameObject* /*pObj*/, s16* /*pData*/)
{
    return 1;
}

s32 Animation_OnFrame_Common_4561B0(BaseGameObject* pObj, s16* pData)
{
    auto* owner = dynamic_cast<BaseZaduzGameObject*>(pObj);
    // The step mark takes its height from the collision line, so an owner without one leaves
    // neither mark nor dust.
    if (!owner || !owner->mCollisionLine)
    {
        return 1;
    }
    const FlatAnimRecord dust = AnimRec_Mivo(AnimId::Dust_Particle_692);
    u8** dustResource = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                  static_cast<u32>(dust.mResourceId), 0, 0);

    const FixedPoint x = OffsetX(*owner, pData[0]);
    // The 25 is added unscaled: at half scale an offset of 10 gives 5 + 25 = 30 below mPosY. The
    // corrections further down then make it 16, or 11 when walking.
    FixedPoint y = FP_Add(FP_Add(owner->mPosY, FP_Multiply(owner->mSpriteScale, FP_FromInteger(pData[1]))),
                          FP_FromInteger(kFootToGround));

    // Recorded for any owner that has a line, before the hero test and whether or not the dust is
    // loaded. Its height comes from the line, not from the dust's y.
    Quibb_Step_Watch_Point_Add(static_cast<u16>(FP_GetExponent(x)),
                               static_cast<u16>(owner->mCollisionLine->mRect.y - kStepWatchAboveLine));

    Jex* hero = sActiveHero_5C1B68;
    // Only the hero raises dust. Since owner is not null here, a null hero also leaves at this
    // point, which makes the reads below valid.
    if (owner != hero)
    {
        return 1;
    }
    const bool halfScale = FP_Equal(hero->mSpriteScale, kHalfScale);
    if (halfScale)
    {
        y = FP_Subtract(y, FP_FromInteger(kHalfScaleDustRise));
        if (hero->mCurrentMotion == kKnockbackMotion)
        {
            y = FP_Add(y, FP_FromInteger(kKnockbackDustDrop));
        }
    }
    if (hero->mCurrentMotion == kWalkLoopMotion)
    {
        y = FP_Subtract(y, FP_FromInteger(kWalkDustRise));
    }

    if (!dustResource || !*dustResource)
    {
        return 1;
    }
    if (Particle* particle = NewParticle(x, y, dust, dustResource))
    {
        particle->mAnimation.mRenderLayer = FP_Equal(hero->mSpriteScale, kFullScale) ? kFullScaleLayer : kHalfScaleLayer;
        particle->mRed = kDustRed;
        particle->mGreen = kDustGreen;
        particle->mBlue = kDustBlue;
        particle->mSpriteScale = DustScale(*hero);
    }
    return 1;
}

// Puffs vapour from an owner with health left. pObj is read before any test, so it must not be
// null, and the types listed first end the program.
s32 Animation_OnFrame_Common_434130(BaseGameObject* pObj, s16* pData)
{
    const MivoTypes type = pObj->Type();
    if (type == MivoTypes::eJex_69 || type == MivoTypes::eTallek_110 || static_cast<u16>(type) == 81)
    {
        LOG_ERROR("never expected pObj type id to be jex or tallek in Animation_OnFrame_Common_434130");
        Sys_FatalError("got wrong type id");
    }
    auto* owner = dynamic_cast<BaseZaduzGameObject*>(pObj);
    if (!owner || FP_LessEqual(owner->mHealth, FixedPoint{}))
    {
        return 1;
    }

    // Here the 25 is scaled with the offset, unlike in Animation_OnFrame_Common_4561B0: at half
    // scale an offset of 10 gives 17.5, not 30.
    const FixedPoint x = OffsetX(*owner, pData[0]);
    const FixedPoint y =
        FP_Add(owner->mPosY, FP_Multiply(owner->mSpriteScale, FP_FromInteger(pData[1] + kFootToGround)));

    // A death reset is under way: the puff is still made, but its owner goes.
    if (Event_Get_422C00(kEventDeathReset))
    {
        owner->mFlags.Set(BaseGameObject::kDead);
    }

    // Entry 7 needs a list of at least 8. Leaving here does not undo the kDead flag set above.
    if (owner->mResources.Size() <= kVapourResourceEntry)
    {
        return 1;
    }
    u8** resource = owner->mResources.ItemAt(kVapourResourceEntry);
    if (!resource || !*resource)
    {
        return 1;
    }
    const FlatAnimRecord vapour = AnimRec_Mivo(AnimId::Vapor_695);
    if (Particle* particle = NewParticle(x, y, vapour, resource))
    {
        particle->mAnimation.mRenderLayer = kFullScaleLayer;
        particle->mRed = kVapourGrey;
        particle->mGreen = kVapourGrey;
        particle->mBlue = kVapourGrey;
        particle->mSpriteScale = FP_Multiply(kOtherDustScale, owner->mSpriteScale);
    }
    return 1;
}

s32 Animation_OnFrame_Grox_4C0600(BaseGameObject* pObj, s16* pData)
{
    auto* shooter = dynamic_cast<BaseZaduzGameObject*>(pObj);
    // A delay still running suppresses the whole shot, sound and events included.
    if (!shooter || shooter->UpdateDelay() > 0)
    {
        return 1;
    }

    // Null for a shooter that is not a Grox; possession alone then decides the bullet type.
    auto* guard = dynamic_cast<Grox*>(shooter);
    const bool playerSide =
        (shooter->mLivingFlags & BaseZaduzGameObject::kPossessed) || (guard && guard->vUnderBostrelCommand_4B1760());
    const BulletType kind = playerSide ? BulletType::eLevelShot_0 : BulletType::eLevelShotPlayerSide_2;

    const FixedPoint dx = FP_Multiply(FP_FromInteger(pData[0]), shooter->mSpriteScale);
    const FixedPoint dy = FP_Multiply(FP_FromInteger(pData[1]), shooter->mSpriteScale);
    const bool facingLeft = (shooter->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    // The sign carries the direction: -640 to the left, 640 to the right, whatever the sprite
    // scale.
    const FixedPoint distance = FP_FromInteger(facingLeft ? -kShotReach : kShotReach);
    const FixedPoint flashX = facingLeft ? FP_Subtract(shooter->mPosX, dx) : FP_Add(shooter->mPosX, dx);
    // The case flies out behind the gun.
    const s16 shellDirection = facingLeft ? 0 : 1;
    const FixedPoint muzzleY = FP_Add(shooter->mPosY, dy);

    if (Bullet* bullet = mivo_new<Bullet>())
    {
        // The bullet starts at the shooter's own x, while the flash sits at the offset point; both
        // share muzzleY.
        bullet->ctor_414540(shooter, kind, shooter->mPosX, muzzleY, distance, 0, shooter->mSpriteScale, 0);
        bullet->SetUpdateDelay(1);
    }
    // The flash takes 1 for facing left, whereas the shell below takes 0 for it, so the two values
    // are not interchangeable.
    New_ShootingFire_Particle_426890(flashX, muzzleY, facingLeft ? 1 : 0, shooter->mSpriteScale);

    if (FP_Equal(shooter->mSpriteScale, kHalfScale))
    {
        SFX_Play_46FA90(kGunshotSound, kHalfScaleShotVolume, kFullScale);
    }
    else
    {
        if (BulletShell* shell = mivo_new<BulletShell>())
        {
            shell->ctor_4AD340(shooter->mPosX, muzzleY, shellDirection, shooter->mSpriteScale);
        }
        SFX_Play_46FA90(kGunshotSound, 0, kFullScale);
    }

    // Sent even when no bullet could be allocated.
    Event_Broadcast_422BC0(kEventShooting, shooter);
    Event_Broadcast_422BC0(kEventLoudNoise, shooter);
    Dove::All_FlyAway(0);
    return 1;
}

s32 Animation_OnFrame_Wurmel_449A60(BaseGameObject* pObj, s16* pData)
{
    // The frame's point is the crawler's mouth, where its tongue starts.
    if (auto* wurmel = dynamic_cast<Wurmel*>(pObj))
    {
        wurmel->vOnFrame_42BC50(pData);
    }
    return 1;
}

// The position in the table is the index used by the animation data, so entries must not be
// reordered: 2 fires the gun and 3 marks a step.
const TFrameCallBackType kGrox_Anim_Frame_Fns[4] = {
    Animation_OnFrame_Common_Null_455F40,
    Animation_OnFrame_Null_455F60,
    Animation_OnFrame_Grox_4C0600,
    Animation_OnFrame_Common_4561B0,
};

// Index 2 means the vapour puff here, so frame data written for another class's table would run a
// different action.
const TFrameCallBackType kFlyingGrox_Anim_Frame_Fns[3] = {
    Animation_OnFrame_Common_Null_455F40,
    Animation_OnFrame_Null_455F60,
    Animation_OnFrame_Common_434130,
};

const TFrameCallBackType kWurmel_Anim_Frame_Fns[3] = {
    Animation_OnFrame_Common_Null_455F40,
    Animation_OnFrame_Null_455F60,
    Animation_OnFrame_Wurmel_449A60,
};
