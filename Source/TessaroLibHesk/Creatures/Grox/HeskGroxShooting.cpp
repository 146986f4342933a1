/*
 * Turns one animation frame into a shot: from a single muzzle point it places the bullet, the
 * flash and the shell, then plays the sound, broadcasts two events and calls on the doves, and on
 * every path it hands back the position after its word.
 */
#include "Creatures/Grox/HeskGroxShooting.hpp"

#include "Animation/HeskFrameCallbacks.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskMemory.hpp"
#include "Creatures/Grox/HeskGrox.hpp"
#include "Creatures/HeskDove.hpp"
#include "Effects/HeskBulletShell.hpp"
#include "Effects/HeskParticle.hpp"
#include "Hazards/HeskBullet.hpp"
#include "Sound/HeskSfx.hpp"

namespace Hesk {

namespace {

constexpr s32 kShotReach = 640;
constexpr SoundEffect kShotSound = 6;
// Far guards are heard at this volume; near ones at the sound's own.
constexpr s16 kFarShotVolume = 85;
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);

} // namespace

const u32* Animation_OnFrame_Grox_46F610(BaseGameObject* owner, const u32* data)
{
    auto* guard = dynamic_cast<Grox*>(owner);
    if (!guard || guard->mUpdateDelay != 0)
    {
        return data + 1;
    }

    const BulletType kind = (guard->mLivingFlags & BaseZaduzGameObject::kPossessed) ? BulletType::ePossessedGuardShot_0
                                                                                     : BulletType::eGuardShot_1;
    const FrameCallbackPoint point = FrameCallbackPointOf(data[0]);
    const FixedPoint scale = guard->mSpriteScale;
    const FixedPoint ox = FP_Multiply(point.x, scale);
    const FixedPoint oy = FP_Multiply(point.y, scale);
    const FixedPoint muzzleY = guard->mPosY + oy;
    const bool facingLeft = (guard->mAnimation.mFlags & AnimationBase::eBit5_FlipX) != 0;

    // The sign carries the direction and the reach is not scaled, so a far guard's bullet gets the
    // same 640 as a near one's.
    const FixedPoint xDistance = FP_FromInteger(facingLeft ? -kShotReach : kShotReach);
    if (Bullet* bullet = hesk_new<Bullet>())
    {
        // The bullet starts at the guard's own x and takes only its height from the muzzle; the
        // flash below uses the muzzle's x as well.
        bullet->ctor_409380(guard, kind, guard->mPosX, muzzleY, xDistance, 0, scale, 0);
    }
    New_ShootingFire_Particle_419720(facingLeft ? guard->mPosX - ox : guard->mPosX + ox, muzzleY, facingLeft ? 1 : 0,
                                     scale);
    // The case flies out behind the gun.
    if (BulletShell* shell = hesk_new<BulletShell>())
    {
        // The direction is the reverse of the flash's: 0 when facing left, 1 when facing right.
        shell->ctor_462790(guard->mPosX, muzzleY, facingLeft ? 0 : 1, scale);
    }

    SFX_Play_43AD70(kShotSound, scale == kHalfScale ? kFarShotVolume : 0, nullptr);
    Event_Broadcast_417220(kEventShooting, guard);
    Event_Broadcast_417220(kEventLoudNoise, guard);
    Dove::All_FlyAway_40F390();
    return data + 1;
}

} // namespace Hesk
