/*
 * Gives a flying guard its grenade throw, its lever handling and its response to damage. Throwing
 * spawns a grenade and sets the frame from which the next one is due. A lever is first searched
 * for ahead of the guard, then its id and hover point are stored, and the pull motion later looks
 * the lever up by that id. Damage is judged by the type of its source, and a fatal hit switches to
 * the death brain. That brain doubles as the mark that the guard is already dying, so a second
 * fatal hit does not burst it again.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Animation/AnimationBase.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Creatures/Dove.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bullet.hpp"
#include "Hazards/Grenade.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Lever.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include "Math/FixedPoint.hpp"

#include <algorithm>

namespace {

constexpr s16 kHoverMotion = 0;
constexpr s16 kLeverPullMotion = 7;

// The throw: tenths of a pixel a frame, the lift, and where the grenade and the flash start.
constexpr s16 kThrowSpeedMin = 50;
constexpr s16 kThrowSpeedMax = 64;
constexpr s32 kThrowLift = -6;
constexpr s32 kGrenadeAbove = 5;
constexpr s32 kFlashAbove = 20;
constexpr s16 kThrowSound = 8;
constexpr s32 kLeastGrenadeSpacing = 20;
// A guard on patrol or chase shouts as it throws, now and then.
constexpr u8 kThrowShoutBelow = 168;
constexpr s16 kThrowShoutWord = 1;

// The lever box and the point in front of a lever the guard hovers at, each side.
constexpr s32 kLeverBoxHalfHeight = 15;
constexpr s32 kLeverPointFromLeft = 45;
constexpr s32 kLeverPointFromRight = 47;
constexpr s32 kLeverPointAbove = 23;

constexpr s32 kBurstAbove = 30;
constexpr s16 kBurstDrops = 20;
constexpr s16 kBurstSmokePuffs = 3;
constexpr u8 kBurstSmokeGrey = 128;
constexpr SoundEffect kBurstSound = static_cast<SoundEffect>(64);
constexpr s16 kBurstSoundVolume = 128;
constexpr SoundEffect kSplatSound = static_cast<SoundEffect>(47);
constexpr s16 kSplatSoundVolume = 90;
constexpr s32 kDeathDelay = 40;

constexpr s32 kExplosionAbove = 5;
constexpr s16 kElectricWallWord = 10;

// Attackers whose blow bursts the guard with an explosion of its own; 86 and 107 have no name
// among the object types.
bool BurstsWithExplosion(MivoTypes type)
{
    // The switch works on the plain number so that the two unnamed types can stand as labels
    // beside the named ones.
    switch (static_cast<s32>(type))
    {
        case static_cast<s32>(MivoTypes::eDrill_30):
        case static_cast<s32>(MivoTypes::eFallingItem_48):
        case static_cast<s32>(MivoTypes::eJex_69):
        case 86:
        case static_cast<s32>(MivoTypes::eMineCar_89):
        case 107:
        case static_cast<s32>(MivoTypes::eDurg_126):
            return true;
        default:
            return false;
    }
}

// The frame counter as a signed value, the form in which delays are added to it for timers.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

// Only from a hover and from straight flight: never while turning, bumping, speaking, shaking or
// pulling a lever, nor while rising out of sideways flight.
s16 FlyingGrox::CanThrowGrenade_43A490()
{
    switch (mCurrentMotion)
    {
        case 0:
        case 1:
        case 3:
        case 5:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
        case 18:
            return 1;
        default:
            return 0;
    }
}

// Checks neither the current motion nor mNextGrenadeFrame, so the caller has to settle both before
// calling.
void FlyingGrox::ThrowGrenade_43A1E0()
{
    const s16 speed = Math_RandomRange_496AB0(kThrowSpeedMin, kThrowSpeedMax);
    // Dividing in fixed point keeps the tenths: a draw of 57 gives 5.7 pixels a frame at full
    // scale and 2.85 at half scale, where integer division would drop to 5.
    FixedPoint vx = FP_Multiply(FP_Divide(FP(speed), FP(10)), mSpriteScale);
    // Negative is upwards. The lift is the same for both facings; only the horizontal speed is
    // mirrored.
    const FixedPoint vy = Scaled(mSpriteScale, kThrowLift);
    const bool left = FacesLeft();
    if (left)
    {
        vx = -vx;
    }

    // A grenade that finds no memory is skipped; the rest of the throw still happens, so the
    // random draws stay in step.
    if (auto* pGrenade = mivo_new<Grenade>())
    {
        // mivo_new only supplies the memory, so the constructor call must come first. The scales
        // are set after it, so it cannot overwrite them, and before the throw starts.
        pGrenade->ctor_447F70(mPosX, mPosY - Scaled(mSpriteScale, kGrenadeAbove), 0, 1, 0, this);
        pGrenade->mSpriteScale = mSpriteScale;
        pGrenade->mScale = mScale;
        pGrenade->vThrow(vx, vy);
    }

    New_ShootingFire_Particle_426890(mPosX, mPosY - Scaled(mSpriteScale, kFlashAbove), left ? 1 : 0, mSpriteScale);
    Grox_SoundEffect_4BFFE0(kThrowSound, this);
    Event_Broadcast_422BC0(kEventShooting, this);
    Event_Broadcast_422BC0(kEventLoudNoise, this);
    Dove::All_FlyAway(0);

    const u8 spread = Math_NextRandom();
    // The low three bits add 0 to 7 frames. A record delay of 30 with a draw of 45 gives 30 + 5 =
    // 35 frames, while a delay of 10 reaches 17 at most and is raised to 20.
    mNextGrenadeFrame = Now() + std::max<s32>(kLeastGrenadeSpacing, RecordField(FlyingGroxRecord::kGrenadeDelay) + (spread & 7));

    if (!IsPossessed_436A90())
    {
        const u8 shout = Math_NextRandom();
        // The draw is a byte, so 168 of its 256 values lead to a shout, about two in three. A
        // possessed guard skips this draw altogether.
        if (shout < kThrowShoutBelow)
        {
            Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(kThrowShoutWord), 0, mVoicePitch, this);
        }
    }
}

s16 FlyingGrox::TryPullLever_439DB0()
{
    // This brain means a lever is already being dealt with; searching again could replace the
    // stored lever and hover point midway.
    if (BrainIs(&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0))
    {
        return 0;
    }

    const bool left = FacesLeft();
    const FixedPoint grid = ScaleToGridSize_4498B0(mSpriteScale);
    // The sign points the search ahead of the guard. The box runs from one grid cell to two cells
    // away, so a lever closer than one cell is found only if its own rectangle reaches into the
    // box.
    const FixedPoint d = left ? -grid : grid;
    const FixedPoint h = Scaled(mSpriteScale, kLeverBoxHalfHeight);

    const s32 nearX = FP_GetExponent(mPosX + d);
    const s32 farX = FP_GetExponent(mPosX + d + d);
    // Facing left makes the far edge the smaller one. With a cell of 25 and the guard at 100, near
    // is 75 and far is 50, so the edges are sorted before the overlap test.
    const s32 boxLeft = std::min(nearX, farX);
    const s32 boxRight = std::max(nearX, farX);
    const s32 boxTop = FP_GetExponent(mPosY - h);
    const s32 boxBottom = FP_GetExponent(mPosY + h);

    if (!gBaseGameObject_list_BB47C4)
    {
        return 0;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* pObj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!pObj)
        {
            // An empty entry ends the whole search rather than being skipped.
            break;
        }
        if (pObj->Type() != MivoTypes::eLever_139)
        {
            continue;
        }
        auto* pLever = static_cast<Lever*>(pObj);
        PSX_RECT rect{};
        pLever->vGetBoundingRect(&rect, 1);
        // Here w and h hold the right and bottom edges, not a width and height. Rectangles that
        // merely touch count as overlapping.
        if (!(rect.w >= boxLeft && boxRight >= rect.x && boxBottom >= rect.y && rect.h >= boxTop))
        {
            continue;
        }

        // The first lever in the box decides: one behind the guard ends the search.
        if (left)
        {
            if (mPosX < pLever->mPosX)
            {
                return 0;
            }
            // The hover point lies on the guard's side of the lever: at full scale, a lever at 200
            // gives 245 when approached from the right and 153 from the left.
            mLeverPointX = pLever->mPosX + Scaled(mSpriteScale, kLeverPointFromLeft);
        }
        else
        {
            if (mPosX > pLever->mPosX)
            {
                return 0;
            }
            mLeverPointX = pLever->mPosX - Scaled(mSpriteScale, kLeverPointFromRight);
        }
        mLeverPointY = pLever->mPosY - Scaled(mSpriteScale, kLeverPointAbove);
        mLeverId = pLever->mObjectId;
        // Reads the hover point, so the fields above must be filled in first.
        PullLever_436450();
        return 1;
    }
    return 0;
}

void FlyingGrox::PullLever_436450()
{
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mMoveDirX = FixedPoint{};
    mMoveDirY = FixedPoint{};
    // Only within one pixel on both axes does the pull motion start at once. Otherwise the motion
    // stays as it was, and the brain set below takes over with the guard at a standstill.
    if (FP_Abs(mPosX - mLeverPointX) < FP_FromInteger(1) && FP_Abs(mPosY - mLeverPointY) < FP_FromInteger(1))
    {
        vSetMotion_43B1B0(kLeverPullMotion);
    }
    SetBrain(&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0);
}

// Does not test whether the guard is already dying; vTakeDamage does so first, or the gibs, sounds
// and death timer would be repeated.
void FlyingGrox::BlowUp_436510()
{
    const FixedPoint s = mSpriteScale;
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);

    if (auto* pGibs = mivo_new<Gibs>())
    {
        // The gibs take the guard's velocity, so they must be created before it is cleared below.
        pGibs->ctor_40FB40(GibType::eGrox_1, mPosX, mPosY, mVelocityX, mVelocityY, s, 0);
    }
    const FixedPoint burstY = mPosY - Scaled(s, kBurstAbove);
    if (auto* pBlood = mivo_new<Blood>())
    {
        pBlood->ctor_40F0B0(mPosX, burstY, FixedPoint{}, FixedPoint{}, s, kBurstDrops);
    }
    New_Smoke_Particles_426C70(mPosX, burstY, s, kBurstSmokePuffs, kBurstSmokeGrey, kBurstSmokeGrey, kBurstSmokeGrey);
    SFX_Play_46FA90(kBurstSound, kBurstSoundVolume, s);
    SFX_Play_46FA90(kSplatSound, kSplatSoundVolume, s);

    // The guard object stays in place after the burst, but hidden and no longer animating, while
    // the death brain runs.
    mAnimation.mAnimFlags &= ~(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
    mPathSpeed = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mPathAcceleration = FixedPoint{};
    mMoveDirY = FixedPoint{};
    mMoveDirX = FixedPoint{};
    mHealth = FixedPoint{};
    SetBrain(&FlyingGrox::Brain_1_Death_4364E0);
    mBrainTimer = Now() + kDeathDelay;
}

void FlyingGrox::M_LeverPull_7_439150()
{
    // The pull happens on the first animation frame, and the early return leaves the
    // end-of-animation test to later frames.
    if (mAnimation.mCurrentFrame == 0)
    {
        // The lever may be gone by now; either way it is pulled at most once.
        if (BaseGameObject* pObj = sObjectIds_5C1B70.Find_449CF0(mLeverId))
        {
            if (auto* pLever = dynamic_cast<Lever*>(pObj))
            {
                // Passes 1 when the lever is to the right of the guard, otherwise 0.
                pLever->vPull_4D6050(mPosX < pLever->mPosX ? 1 : 0);
            }
        }
        mLeverId = -1;
        return;
    }
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        vSetMotion_43B1B0(kHoverMotion);
    }
}

// Death is read from the brain, not from mHealth, so a path that kills the guard must set this
// brain.
bool FlyingGrox::Dying() const
{
    return BrainIs(&FlyingGrox::Brain_1_Death_4364E0);
}

void FlyingGrox::BlowUpWithExplosion()
{
    // Bursting first sets the death brain, so if the new explosion damages this same guard, it is
    // found dying and does not burst twice.
    BlowUp_436510();
    if (auto* pExplosion = mivo_new<Explosion>())
    {
        pExplosion->ctor_4A1200(mPosX, mPosY - Scaled(mSpriteScale, kExplosionAbove), mSpriteScale, 1);
    }
}

// Returns 0 only when there is no source or when cover stops a Z shot. Anything else returns 1,
// even if the guard is already dying or the source has no effect on it. No health is subtracted
// bit by bit: a hit either kills outright or leaves health alone.
s16 FlyingGrox::vTakeDamage_434C90(BaseGameObject* pFrom)
{
    if (!pFrom)
    {
        return 0;
    }

    const MivoTypes type = pFrom->Type();
    if (BurstsWithExplosion(type))
    {
        if (!Dying())
        {
            BlowUpWithExplosion();
        }
        return 1;
    }
    switch (type)
    {
        case MivoTypes::eBullet_15:
        {
            auto* pBullet = dynamic_cast<Bullet*>(pFrom);
            if (pBullet && pBullet->mBulletType == BulletType::eZShot_3)
            {
                PSX_RECT rect{};
                vGetBoundingRect(&rect, 1);
                // Cover is tested at the guard's own x and the top edge of its bounding rectangle,
                // and only for Z shots; other bullets go straight to the burst.
                if (Bullet_InZCover(mPosX, FP(rect.y), rect))
                {
                    return 0;
                }
            }
            if (!Dying())
            {
                BlowUpWithExplosion();
            }
            return 1;
        }

        case MivoTypes::eElectricWall_39:
            // The wall only makes the guard cry out; health, brain and motion stay unchanged.
            Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(kElectricWallWord), 0, mVoicePitch, this);
            return 1;

        case MivoTypes::eBaseBomb_46:
        case MivoTypes::eExplosion_109:
            if (!Dying())
            {
                // The source is itself a bomb or an explosion, so the guard bursts without adding
                // another.
                BlowUp_436510();
            }
            return 1;

        case MivoTypes::eElectrocute_150:
            if (!Dying())
            {
                // Electrocution hides the guard without gibs, blood or burst sounds. Its death
                // timer is set to the current frame instead of 40 frames ahead.
                mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
                mHealth = FixedPoint{};
                SetBrain(&FlyingGrox::Brain_1_Death_4364E0);
                mBrainTimer = Now();
            }
            return 1;

        default:
            return 1;
    }
}
