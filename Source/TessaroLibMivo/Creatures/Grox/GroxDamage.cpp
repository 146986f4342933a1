/*
 * Turns hits, bites, blasts and death-drop records into a Grox's reaction or death.
 * vTakeDamage_4B2470 sorts attackers by type and hands the larger cases to private handlers. These
 * talk to the rest of the class through shared state: mHealth at zero, the kHitPending flag, a
 * motion queued in mShotMotion and mNextMotion, and a brain chosen with SetBrain. vShot_4B2EA0
 * then uses up the queued motion and starts the death timer. Times are absolute values of
 * sGnFrame_5C1B84, so a delay is always added to Now(). Waking from sleep and the search for a
 * lift ahead stand apart from this path.
 */
#include "Creatures/Grox/Grox.hpp"

#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr s16 kStandMotion = 0;
constexpr s16 kFallMotion = 7;
constexpr s16 kSleepingToStandMotion = 33;
constexpr s16 kKnockbackMotion = 34;
constexpr s16 kKnockbackToStandMotion = 35;
constexpr s16 kPossessMotion = 37;
constexpr s16 kSmashMotion = 44;

constexpr SoundEffect kGibsSound = static_cast<SoundEffect>(64);
constexpr SoundEffect kSplatSound = static_cast<SoundEffect>(47);
constexpr s16 kElectricWallWord = 10;
constexpr s16 kEnvKnockedBack = 13;
constexpr s32 kEnvOwnPitch = 0x7FFF;

// The attackers by their type ids; 8 has no object of its own here and takes the default row
// without its sounds.
constexpr MivoTypes kSoundlessAttacker = static_cast<MivoTypes>(8);

constexpr s32 kKnockdownDelay = 5;
constexpr s32 kExplodeDelay = 20;
constexpr s32 kDeathBrainDelay = 60;
constexpr s32 kBurstUpdateDelay = 40;
constexpr s32 kBiteKnockbackTimer = 10;
// The shaking motion's drift, away from the shot.
constexpr FixedPoint kShotDrift = FP_FromRaw(65);

constexpr s32 kBloodUp = 25;
constexpr s32 kBurstBloodUp = 30;
constexpr s16 kSprayDrops = 12;
constexpr s16 kSpatterDrops = 8;
constexpr s16 kBackgroundShotDrops = 25;
constexpr s16 kBurstDrops = 20;
constexpr s16 kBurstSmokePuffs = 3;
constexpr u8 kBurstSmokeGrey = 128;

constexpr s16 kWokenState = 1;

// Spawns one burst of blood. When the allocation yields null the burst is skipped, so callers need
// no check, and no pointer is handed back to them.
void NewBlood(FixedPoint x, FixedPoint y, FixedPoint xSpeed, FixedPoint ySpeed, FixedPoint scale, s16 drops)
{
    if (auto* pBlood = mivo_new<Blood>())
    {
        pBlood->ctor_40F0B0(x, y, xSpeed, ySpeed, scale, drops);
    }
}

void NewGibs(const BaseAnimatedWithPhysicsGameObject& at)
{
    if (auto* pGibs = mivo_new<Gibs>())
    {
        pGibs->ctor_40FB40(GibType::eGrox_1, at.mPosX, at.mPosY, at.mVelocityX, at.mVelocityY, at.mSpriteScale, 0);
    }
}

// The frame counter is cast to signed so that it compares and adds cleanly with the s32 timers.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

// Returns 0 when the hit is ignored and 1 when it is accepted, even if accepting it changes
// nothing. A teleporting Grox and a null attacker are turned away before the type is read, because
// pFrom->Type() needs a real object.
s16 Grox::vTakeDamage_4B2470(BaseGameObject* pFrom)
{
    if (mLivingFlags & kTeleporting)
    {
        return 0;
    }
    if (!pFrom)
    {
        return 0;
    }

    // Sampled before any case can zero mHealth, so the cases below decide on the state the hit
    // found.
    const bool alive = FP_Greater(mHealth, FixedPoint{});
    switch (pFrom->Type())
    {
        case MivoTypes::eBullet_15:
        {
            // The type id alone is not enough to use Bullet members; if the cast fails the hit
            // counts as ignored.
            auto* pBullet = dynamic_cast<Bullet*>(pFrom);
            return pBullet ? ShotByBullet(pBullet) : 0;
        }

        case MivoTypes::eDrill_30:
        case MivoTypes::eBaseBomb_46:
        case MivoTypes::eExplosion_109:
            BlownUp();
            return 1;

        case MivoTypes::eElectricWall_39:
            // Touching the wall only draws a spoken word; health, motion and brain stay as they
            // were.
            SayWord(kElectricWallWord);
            return 1;

        case MivoTypes::eJex_69:
            if (auto* pJex = dynamic_cast<BaseZaduzGameObject*>(pFrom))
            {
                HitByJex(pJex);
            }
            return 1;

        case MivoTypes::eAbilityRing_104:
            return 1;

        case MivoTypes::eDurg_126:
            if (auto* pDog = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pFrom))
            {
                BittenBy(pDog);
            }
            return 1;

        case MivoTypes::eElectrocute_150:
            if (alive)
            {
                // Sets kDead directly, with no death motion or brain in between. The alive test
                // keeps the event from being sent again for a Grox already at zero health.
                mFlags.Set(kDead);
                mHealth = FixedPoint{};
                Event_Broadcast_422BC0(kEventTallekComfort, this);
            }
            return 1;

        default:
            if (alive && pFrom->Type() != kSoundlessAttacker)
            {
                SFX_Play_46FA90(kGibsSound, 127, FP(1));
                SFX_Play_46FA90(kSplatSound, 90, FP(1));
            }
            if (alive)
            {
                // The smash is only queued here: mCurrentMotion is untouched until vShot_4B2EA0
                // copies mShotMotion into it. With mHealth now zero, a second hit of this kind
                // does nothing but return 1.
                mLivingFlags |= kHitPending;
                mHealth = FixedPoint{};
                mNextMotion = kSmashMotion;
                mShotMotion = kSmashMotion;
                Event_Broadcast_422BC0(kEventTallekComfort, this);
            }
            return 1;
    }
}

// Returns 0 for a shot that has no effect. Zero health normally ends the matter, but the
// controlled character is let through, since Brain_Possessed_2_4BBCF0 holds mHealth at zero during
// its opening sub-states and the Grox must still be hittable then.
s16 Grox::ShotByBullet(Bullet* pBullet)
{
    if (!FP_Greater(mHealth, FixedPoint{}) && this != sControlledCharacter_5C1B8C)
    {
        return 0;
    }

    switch (pBullet->mBulletType)
    {
        case BulletType::eLevelShot_0:
        case BulletType::eLevelShotPlayerSide_2:
        {
            // Side of the blood offset: a bullet travelling left, or with no horizontal distance,
            // gives -1, so the bursts start 6 and 12 scaled units to the left of mPosX.
            const s32 d = FP_LessEqual(pBullet->mXDistance, FixedPoint{}) ? -1 : 1;
            const FixedPoint bloodY = FP_Subtract(mPosY, Scaled(mSpriteScale, kBloodUp));
            // Each mask leaves 0 to 15, so the vertical speed below runs from -8 to 7. The draws
            // are separate statements to fix their order; as call arguments they could be
            // evaluated either way round.
            const s32 yByte = Math_NextRandom() & 15;
            const s32 xByte = Math_NextRandom() & 15;
            NewBlood(FP_Add(mPosX, Scaled(mSpriteScale, 6 * d)), bloodY, FP(16 + d * xByte), FP(yByte - 8), mSpriteScale,
                     kSprayDrops);
            NewBlood(FP_Add(mPosX, Scaled(mSpriteScale, 12 * d)), bloodY, FP(6 * d), FixedPoint{}, mSpriteScale,
                     kSpatterDrops);
            break;
        }

        case BulletType::eZShotControlled_1:
        case BulletType::eZShot_3:
        {
            PSX_RECT rect{};
            vGetBoundingRect(&rect, 1);
            const FixedPoint top = FP(rect.y);
            // A shot along the depth axis misses when the top of the bounding box is behind cover
            // or outside the current camera. A miss also drops any pending hit and puts mHealth at
            // 1, whatever it was before.
            if (Bullet_InZCover(mPosX, top, rect) ||
                !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, top, 0))
            {
                mLivingFlags &= static_cast<u16>(~kHitPending);
                mHealth = FP(1);
                return 0;
            }
            NewBlood(mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, kBloodUp)), FixedPoint{}, FixedPoint{},
                     mSpriteScale, kBackgroundShotDrops);
            break;
        }

        // Other bullet types draw no blood here but go on to kill like the rest.
        default:
            break;
    }

    mLivingFlags |= kHitPending;
    SetBrain(&Grox::Brain_Death_0_4BBFB0);
    // At frame 100 this gives 105. An mExplodeTime of 1100, as a fresh possession sets it, is
    // pulled in to 120 below, while one of 110 is kept.
    mKnockdownTime = Now() + kKnockdownDelay;
    // A shaking guard only bursts sooner; for the others the time is set again below or unused.
    mExplodeTime = std::min(mExplodeTime, Now() + kExplodeDelay);
    // A Grox already shaking, being smashed or knocked back keeps its motion. It also keeps
    // kHitPending, because only the branch below reaches vShot_4B2EA0, which clears that flag.
    if (mCurrentMotion != kPossessMotion && mCurrentMotion != kSmashMotion && mCurrentMotion != kKnockbackMotion)
    {
        mNextMotion = kPossessMotion;
        // Must be set before vShot_4B2EA0, which copies mShotMotion into mCurrentMotion and then
        // resets both queued motions to -1.
        mShotMotion = kPossessMotion;
        mExplodeTime = Now() + kExplodeDelay;
        vShot_4B2EA0();
        mLivingFlags |= kMotionChanged;
        mVelocityX = FP_Less(pBullet->mXDistance, FixedPoint{}) ? FP_Negate(kShotDrift) : kShotDrift;
    }
    mHealth = FixedPoint{};
    Event_Broadcast_422BC0(kEventTallekComfort, this);
    return 1;
}

// Bursts the Grox at once. Clearing the render bit also makes a second blast a no-op, since the
// test at the top then fails. Control goes back to the hero through the brain set here, not in
// this method.
void Grox::BlownUp()
{
    // Only what is seen bursts.
    if (!(mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
    {
        return;
    }
    NewGibs(*this);
    mHealth = FixedPoint{};
    SFX_Play_46FA90(kSplatSound, 90, FP(1));
    mAnimation.mAnimFlags &= ~(AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render);
    SetUpdateDelay(kBurstUpdateDelay);
    SetBrain(&Grox::Brain_ReturnControlToJexAndDie_1_4BC410);
    mCurrentMotion = kStandMotion;
    vUpdateAnim_4B1320();
    Event_Broadcast_422BC0(kEventTallekComfort, this);
}

// A blow from the hero takes no health here. It is ignored at zero health or while a knockback,
// the recovery from it or a smash is still playing, so blows can't restart those motions.
void Grox::HitByJex(BaseZaduzGameObject* pJex)
{
    if (!FP_Greater(mHealth, FixedPoint{}) || mCurrentMotion == kKnockbackMotion || mCurrentMotion == kSmashMotion ||
        mCurrentMotion == kKnockbackToStandMotion)
    {
        return;
    }

    // The Grox reacts to an enemy only if it could have seen him: facing him, with him neither in
    // an invisible zone nor invisible, and no door being entered. Otherwise it is merely alerted.
    if (vIsFacingMe_4B23D0(pJex) && !BaseZaduzGameObject::IsInInvisibleZone_425710(pJex) &&
        !(pJex->mLivingFlags & kInvisible) && !IsJexEnteringDoor_4BB990(sControlledCharacter_5C1B8C))
    {
        RespondToEnemyOrPatrol_4B3140();
    }
    else
    {
        GoAlertedOrSayWhat_4BF140();
    }

    mLivingFlags |= kMotionChanged;
    // Shifts one block backwards, against the facing direction, before the knockback is chosen.
    mPosX = FacesLeft() ? FP_Add(mPosX, BlockSize()) : FP_Subtract(mPosX, BlockSize());
    FallKnockBackOrSmash_4B4A90();
    // Cleared last, so no horizontal speed is left over from the calls above.
    mVelocityX = FixedPoint{};
}

// A bite takes all health. It is skipped only when health is zero and a knockback or smash is
// playing; a Grox at zero health in another motion, such as the shaking, can still be bitten.
void Grox::BittenBy(BaseAnimatedWithPhysicsGameObject* pDog)
{
    if (!FP_Greater(mHealth, FixedPoint{}) &&
        (mCurrentMotion == kKnockbackMotion || mCurrentMotion == kSmashMotion))
    {
        return;
    }

    mLivingFlags |= kHitPending;
    mHealth = FixedPoint{};
    SetBrain(&Grox::Brain_Death_0_4BBFB0);
    Environment_SFX_457A40(kEnvKnockedBack, 0, kEnvOwnPitch, this);
    Event_Broadcast_422BC0(kEventTallekComfort, this);

    if (vIsFacingMe_4B23D0(pDog))
    {
        // Bitten from the front, it is pushed backwards at a quarter block: positive speed when
        // facing left, negative when facing right.
        const FixedPoint quarter = FP_Divide(BlockSize(), FP(4));
        mVelocityX = FacesLeft() ? quarter : FP_Negate(quarter);
        mLivingFlags |= kMotionChanged;
        mMotionTimer = Now() + kBiteKnockbackTimer;
        mCurrentMotion = kKnockbackMotion;
        mNextMotion = kKnockbackMotion;
        mShotMotion = kKnockbackMotion;
    }
    else
    {
        // Bitten from behind, the smash is queued and the current motion runs on until the queue
        // is read.
        mNextMotion = kSmashMotion;
        mShotMotion = kSmashMotion;
    }
}

// Plays the queued hit. An mShotMotion of -1 means none is queued, and the current motion then
// stays. The copy has to come before the resets, and mBrainTimer gives Brain_Death_0_4BBFB0 its 60
// frames.
void Grox::vShot_4B2EA0()
{
    if (mShotMotion != -1)
    {
        mCurrentMotion = mShotMotion;
    }
    mLivingFlags &= static_cast<u16>(~kHitPending);
    mNextMotion = -1;
    mShotMotion = -1;
    SetBrain(&Grox::Brain_Death_0_4BBFB0);
    mBrainTimer = Now() + kDeathBrainDelay;
}

void Grox::BlowToGibs_4B8020()
{
    NewGibs(*this);
    const FixedPoint y = FP_Subtract(mPosY, Scaled(mSpriteScale, kBurstBloodUp));
    NewBlood(mPosX, y, FixedPoint{}, FixedPoint{}, mSpriteScale, kBurstDrops);
    New_Smoke_Particles_426C70(mPosX, y, mSpriteScale, kBurstSmokePuffs, kBurstSmokeGrey, kBurstSmokeGrey,
                               kBurstSmokeGrey);
    // Raw 0x8000 is 0.5 in 16.16 fixed point, so a half-size Grox in the background bursts more
    // quietly, at 80 and 60 instead of 127 and 90.
    const bool half = FP_Equal(mSpriteScale, FP_FromRaw(0x8000));
    SFX_Play_46FA90(kGibsSound, half ? 80 : 127, FP(1));
    SFX_Play_46FA90(kSplatSound, half ? 60 : 90, FP(1));

    // Hiding the sprite is also the signal to Brain_Death_0_4BBFB0, which sets kDead as soon as it
    // runs and finds the render bit off.
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    mCurrentMotion = kStandMotion;
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mHealth = FixedPoint{};
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
    mBrainTimer = Now() + kDeathBrainDelay;
    SetUpdateDelay(kBurstUpdateDelay);
    SetBrain(&Grox::Brain_Death_0_4BBFB0);
    Event_Broadcast_422BC0(kEventTallekComfort, this);
}

// Walks the records at the Grox's position, starting from pTlv, until the path returns null or
// there is no path. Once one death drop has zeroed mHealth, further ones fail the health test, so
// the fall starts once.
void Grox::vOnTlvCollision_4B2FB0(Path_TLV* pTlv)
{
    for (; pTlv; pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY)
                                           : nullptr)
    {
        if (pTlv->mTlvType != TlvTypes::DeathDrop_4 || !FP_Greater(mHealth, FixedPoint{}))
        {
            continue;
        }
        mHealth = FixedPoint{};
        // Brain_DeathDropDeath_3_4BC1E0 must begin at sub-state 0, which starts its timer; a
        // number left by the previous brain would skip that.
        mBrainSubState = 0;
        SetBrain(&Grox::Brain_DeathDropDeath_3_4BC1E0);
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
        vSetMotion_4081C0(kFallMotion);
        Event_Broadcast_422BC0(kEventTallekComfort, this);
    }
}

void Grox::WakeUp_4B93B0()
{
    mNextMotion = kSleepingToStandMotion;
    SetBrain(&Grox::Brain_WakingUp_31_4B9390);
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::ePatrol_4, this, 0, 0);

    Path_TLV head{};
    // Copies the stored bytes into a real Path_TLV before reading them, which avoids alignment and
    // aliasing trouble. Its top-left corner then serves as the key to the matching record in the
    // path, and the woken state goes on that record, not on this copy.
    std::memcpy(&head, mPathRecordCopy, sizeof(head));
    if (sPath_dword_BB47C0)
    {
        if (Path_TLV* pOwn = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(head.mTopLeft.x, head.mTopLeft.y, head.mTopLeft.x,
                                                                   head.mTopLeft.y, TlvTypes::Grox_15))
        {
            pOwn->mTlvState = kWokenState;
        }
    }
}

// Looks two blocks ahead and five units below mPosY for a lift point, then accepts it only if its
// middle is less than two blocks from the Grox, on either side.
bool Grox::FindLiftPoint_4B9B40()
{
    const FixedPoint twoBlocks = FP_Multiply(FP(2), BlockSize());
    const FixedPoint x = FP_Add(mPosX, Ahead(twoBlocks));
    BaseGameObject* pFound = FindObjectOfType_425180(MivoTypes::eLiftPoint_78, x, FP_Add(mPosY, FP(5)));
    auto* pLift = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pFound);
    if (!pLift)
    {
        return false;
    }
    PSX_RECT rect{};
    pLift->vGetBoundingRect(&rect, 1);
    // rect.w is read as the right edge, not as a width: edges at 100 and 150 give a middle of 125.
    const FixedPoint middle = FP((rect.x + rect.w) / 2);
    return FP_Less(FP_Abs(FP_Subtract(middle, mPosX)), twoBlocks);
}
