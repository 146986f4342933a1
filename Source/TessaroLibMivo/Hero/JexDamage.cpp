/*
 * Decides what each kind of attacker does to the hero and starts his deaths. A hit enters through
 * vTakeDamage_44BB50, which breaks off the chant, refuses hits that cannot count and then branches
 * on the attacker's type; bullets go on to ShotDamage. A blow either changes mCurrentMotion at
 * once, mostly through ToKnockback_44E700 or ForceDownIfHoisting_44BA30, or sets kHitPending and
 * leaves the motion in mNextMotion and mShotMotion. Since the knockback clears the speed and picks
 * its own motion, a caller sets its own speed or a forward fall after it. The death starters share
 * the eDead flag, zero health and a music call, and differ in motion and clean-up.
 */
#include "Hero/Jex.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/InvisibleEffect.hpp"
#include "Effects/OrbWhirlWind.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Shadow.hpp"
#include "Effects/Spark.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Menus/QwCheat.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

using namespace JexMotionSupport;

namespace {

// Being constexpr, this can be used in case labels, which lets the named types and the two bare
// numbers below share one switch.
constexpr u16 Id(MivoTypes type)
{
    return static_cast<u16>(type);
}

// 47 and 107 are named by no family.
constexpr u16 kOrbZapType = 47;
constexpr u16 kKnockForwardType = 107;

constexpr u16 kChantSeqRow = 10;
// Counted in frames from the latest accepted hit: one at frame 1000 puts mHealthRegainFrame at
// 1180.
constexpr s32 kHealthRegainDelay = 180;
constexpr s16 kVoiceOuch = 5;
// Frames between the blow and the voice, so that it comes after the sounds of the hit itself.
constexpr s32 kOuchDelay = 27;
constexpr s16 kVoiceHurt = 9;
constexpr s16 kVoiceBitten = 10;
constexpr s32 kDeathPitch = 1000;
constexpr s16 kVoiceZapped = 14;
constexpr s16 kSoundHit = 7;
constexpr s16 kSoundKnockedDown = 13;
constexpr s16 kSoundShotBody = 14;
constexpr s32 kOwnPitch = kSfxOwnPitch;
constexpr s16 kEffectThud = 64;
constexpr s16 kEffectCrunch = 47;
constexpr s16 kEffectShot = 65;
constexpr s32 kShotPitch = -500;
constexpr s16 kLoud = 127;
constexpr s16 kCrunchVolume = 90;

constexpr s16 kBloodDrops = 50;
constexpr s32 kBloodSideOffset = 24;
constexpr s16 kDeadColour = 30;
constexpr s32 kThrowableDropHeight = 30;

constexpr s16 kMotionKnockback = 71;
constexpr s16 kMotionKnockbackGetUp = 72;
constexpr s16 kMotionRollingKnockback = 74;
constexpr s16 kMotionForceDown = 92;
constexpr s16 kMotionKnockForward = 101;
constexpr s16 kMotionRollingKnockForward = 102;
constexpr s16 kMotionZShotRolling = 109;
constexpr s16 kMotionZShot = 110;
constexpr s16 kMotionGasDeath = 129;

// The floor spark of a shot that only wounds.
constexpr u8 kSparkCount = 9;
constexpr s16 kSparkMinAngle = -31;
constexpr s16 kSparkMaxAngle = 159;
constexpr s16 kSmokeCount = 3;
constexpr u8 kSmokeGrey = 128;
// Distance above and below the hero's feet that the ray for the floor spark covers.
constexpr s32 kFloorProbe = 5;

// From a health of 1, two shots leave 0.66 and then 0.32, and the third takes it below zero.
FixedPoint BulletWound()
{
    return FP_FromDouble(0.34);
}

// Slightly more than the pitch step below, so the health lost after each bite divides to just over
// a whole number and does not truncate to one less. From a health of 1, six bites leave 0.0955 and
// the seventh kills.
FixedPoint WurmelBite()
{
    return FP_FromDouble(0.15075);
}

FixedPoint WurmelPitchStep()
{
    return FP_FromDouble(0.15);
}

// From a health of 1, fourteen slaps leave 0.02 and the fifteenth kills.
FixedPoint TallekSlap()
{
    return FP_FromDouble(0.07);
}

// Speed at sprite scale 1. Callers multiply it by the scale, so a half-size hero is thrown at 3.9.
FixedPoint KnockbackSpeed()
{
    return FP_FromDouble(7.8);
}

FixedPoint OrbThrowFactor()
{
    return FP_FromDouble(0.03125);
}

// In these motions an orb zap or a slap that does not kill leaves the hero where he is instead of
// knocking him down.
bool OnLift(s16 motion)
{
    return motion >= 123 && motion <= 125;
}

// The motions in which a blow has to drop the hero first; both the shot code and
// ForceDownIfHoisting_44BA30 rely on this range.
bool Hanging(s16 motion)
{
    return motion >= 65 && motion <= 69;
}

bool FacesLeft(const BaseAnimatedWithPhysicsGameObject& obj)
{
    return (obj.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

void PlayEffect(s16 effect, s16 volume, FixedPoint scale)
{
    SFX_Play_46FA90(static_cast<SoundEffect>(effect), volume, scale);
}

} // namespace

// ---- Damage ----------------------------------------------------------------------------------------

s16 Jex::ForceDownIfHoisting_44BA30()
{
    if (!Hanging(mCurrentMotion))
    {
        return 0;
    }
    mCurrentMotion = kMotionForceDown;
    mMotionCounter = 0;
    mLivingFlags &= static_cast<u16>(~kHitPending);
    mLivingFlags |= kMotionChanged;
    return 1;
}

s16 Jex::CantBeDamaged_44BAB0()
{
    // These motions come first and refuse all damage, even with kElectrocuted set.
    switch (mCurrentMotion)
    {
        case 75: case 76: case 77: case 78: case 79: case 80: case 81: case 82: case 83: // wells
        case 114: case 115:                                                            // doors
        case 119: case 120:                                                            // transformation
            return 1;
        default:
            break;
    }
    // An invisible hero (render flag clear) is hurt only by an electrocution.
    const bool visibleAndAlive = !(mJexFlags & eDead) && (mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    if (visibleAndAlive || (mLivingFlags & kElectrocuted))
    {
        return 0;
    }
    return 1;
}

// Puts the hero on his back and breaks off what he was doing: chant, whirlwind, wheel and a throw
// in progress. It zeroes mVelocityX and sets mCurrentMotion, so a caller that wants a flying speed
// or a forward fall must set it afterwards.
void Jex::ToKnockback_44E700(s16 bPlaySounds, s16 bSayOuch)
{
    auto* whirlWind = dynamic_cast<OrbWhirlWind*>(FindById(mOrbWhirlWindId));
    auto* throwable = dynamic_cast<BaseThrowable*>(FindById(mThrowableId));
    auto* wheel = dynamic_cast<WorkWheel*>(FindById(mWorkWheelId));

    // The possessed creature takes the blows while the hero lives.
    if (sControlledCharacter_5C1B8C != this && FP_Greater(mHealth, FixedPoint{}))
    {
        return;
    }

    SND_SEQ_Stop_4CAE60(kChantSeqRow);
    if (whirlWind)
    {
        whirlWind->ToStop_4E4050();
    }
    mOrbWhirlWindId = -1;
    if (wheel)
    {
        wheel->vStopTurning_4E3A60(1);
    }
    mWorkWheelId = -1;

    // The last step of the old speed is still applied before it is cleared, and the map follows
    // from the new position.
    if (FP_NotEqual(mVelocityX, FixedPoint{}))
    {
        mPosX = FP_Add(mPosX, mVelocityX);
    }
    MapFollowMe_408D10(1);
    mVelocityX = FixedPoint{};
    // Upward speed is dropped, while a falling hero keeps his downward speed.
    if (FP_Less(mVelocityY, FixedPoint{}))
    {
        mVelocityY = FixedPoint{};
    }

    if (bPlaySounds)
    {
        Tallek_SFX_457EC0(kVoiceHurt, 0, Math_RandomRange_496AB0(-127, 127), this);
        Environment_SFX_457A40(kSoundKnockedDown, 0, kOwnPitch, this);
    }

    mCurrentMotion = kMotionKnockback;
    if (bSayOuch)
    {
        mPendingVoice = kVoiceOuch;
        mPendingVoiceFrame = static_cast<s32>(sGnFrame_5C1B84) + kOuchDelay;
    }

    // The throwable in hand was taken off the count when the throw began, so destroying it gives
    // one back. With infinite grenades none was taken, and none is returned.
    if (throwable)
    {
        throwable->vToDead();
        mThrowableId = -1;
        if (!gInfiniteGrenades_5C1BDE)
        {
            mThrowableCount++;
        }
    }
}

void Jex::BulletDamage_44C980(Bullet* pBullet)
{
    if (pBullet)
    {
        ShotDamage(static_cast<s16>(pBullet->mBulletType), pBullet->mYPos, pBullet->mXDistance);
    }
}

// Takes one bullet wound, whatever the kind. If health remains, the shot only marks the floor; if
// not, kinds 0 and 2 hit from the side and kinds 1 and 3 are shots into the depth, each with its
// own reaction to the hero's posture. Off screen, or with no health left, nothing happens.
void Jex::ShotDamage(s16 kind, FixedPoint shotY, FixedPoint shotXVelocity)
{
    if (Is_In_Current_Camera_424A70() != CameraPos::eCamCurrent_0 || !FP_Greater(mHealth, FixedPoint{}))
    {
        return;
    }

    enum class Posture
    {
        eUpright,
        eHanging,
        eLow,
    };
    Posture posture = Hanging(mCurrentMotion) ? Posture::eHanging : Posture::eUpright;
    switch (mCurrentMotion)
    {
        case 17: case 22: case 23: case 24: case 37: // crouching and rolling
            posture = Posture::eLow;
            break;
        default:
            break;
    }

    // A shot with no sideways speed counts as moving left.
    const bool shotMovesRight = FP_Greater(shotXVelocity, FixedPoint{});
    const bool zShot = kind == 1 || kind == 3;
    mHealth = FP_Subtract(mHealth, BulletWound());

    if (FP_Greater(mHealth, FixedPoint{}))
    {
        // A wound: the shot strikes the floor beside him, nearer the worse he is hurt.
        const FixedPoint g = GridSize();
        // The spark lands on the side the shot came from. From a health of 1, the first shot
        // leaves 0.66 and strikes two grid widths away, and the second leaves 0.32 and strikes one
        // away.
        const FixedPoint aside = FP_LessEqual(mHealth, FP_FromDouble(0.5)) ? g : FP_Add(g, g);
        const FixedPoint px = shotMovesRight ? FP_Subtract(mPosX, aside) : FP_Add(mPosX, aside);
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        if (Raycast(px, FP_Subtract(mPosY, FP(kFloorProbe)), px, FP_Add(mPosY, FP(kFloorProbe)), &line, &hitX, &hitY,
                    FloorMask()) &&
            !zShot)
        {
            if (auto* spark = mivo_new<Spark>())
            {
                spark->ctor_4CBBB0(hitX, hitY, mSpriteScale, kSparkCount, kSparkMinAngle, kSparkMaxAngle,
                                   SparkType::eFlash_0);
            }
            New_Smoke_Particles_426C70(hitX, hitY, mSpriteScale, kSmokeCount, kSmokeGrey, kSmokeGrey, kSmokeGrey);
        }
        // kHitPending has not been set here, and vTakeDamage_44BB50 reads that as a shot that did
        // not bring him down.
        return;
    }

    // Set for every killing shot, then cleared again where the new motion starts at once. A
    // crouching or rolling hero keeps it, with the motion waiting in mNextMotion.
    mLivingFlags |= kHitPending;
    if (kind == 0 || kind == 2)
    {
        if (auto* blood = mivo_new<Blood>())
        {
            blood->ctor_40F0B0(mPosX, shotY, FP(shotMovesRight ? kBloodSideOffset : -kBloodSideOffset), FixedPoint{},
                               mSpriteScale, kBloodDrops);
        }
        switch (posture)
        {
            case Posture::eUpright:
                ToKnockback_44E700(1, 1);
                // A shot from behind throws him forward.
                if (shotMovesRight != FacingLeft())
                {
                    mCurrentMotion = kMotionKnockForward;
                }
                mLivingFlags |= kMotionChanged;
                mLivingFlags &= static_cast<u16>(~kHitPending);
                // After the knockback, which has just zeroed the speed.
                mVelocityX = FP_Multiply(KnockbackSpeed(), mSpriteScale);
                if (!shotMovesRight)
                {
                    mVelocityX = FP_Negate(mVelocityX);
                }
                break;
            case Posture::eHanging:
                mCurrentMotion = kMotionForceDown;
                mMotionCounter = 0;
                mLivingFlags &= static_cast<u16>(~kHitPending);
                mLivingFlags |= kMotionChanged;
                break;
            case Posture::eLow:
                // A low hero who faces against the shot is rolled backwards; one hit from behind
                // is rolled forwards.
                mNextMotion = shotMovesRight == FacingLeft() ? kMotionRollingKnockback : kMotionRollingKnockForward;
                break;
        }
    }
    else if (zShot)
    {
        // A shot into the depth cannot reach the half-size plane, nor a hero in cover or off screen.
        if (FP_Equal(mSpriteScale, FP_FromDouble(0.5)))
        {
            mHealth = FP(1);
            mLivingFlags &= static_cast<u16>(~kHitPending);
            return;
        }
        PSX_RECT rect{};
        vGetBoundingRect(&rect, 1);
        const FixedPoint top = FP(rect.y);
        if (Bullet_InZCover(mPosX, top, rect) ||
            !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, top, 0))
        {
            mLivingFlags &= static_cast<u16>(~kHitPending);
            mHealth = FP(1);
            return;
        }
        // Offset from mPosY, scaled with the sprite: negative values put the blood above it,
        // positive ones below.
        s32 bloodHeight = 0;
        switch (posture)
        {
            case Posture::eUpright:
                mNextMotion = kMotionZShot;
                bloodHeight = -45;
                break;
            case Posture::eHanging:
                mCurrentMotion = kMotionForceDown;
                mLivingFlags &= static_cast<u16>(~kHitPending);
                mLivingFlags |= kMotionChanged;
                mMotionCounter = 0;
                bloodHeight = 45;
                break;
            case Posture::eLow:
                mNextMotion = kMotionZShotRolling;
                bloodHeight = -25;
                break;
        }
        if (auto* blood = mivo_new<Blood>())
        {
            blood->ctor_40F0B0(mPosX, FP_Add(mPosY, Scaled(mSpriteScale, bloodHeight)), FixedPoint{}, FixedPoint{},
                               FP(1), kBloodDrops);
        }
    }

    // Reached with the flag still set only if the new motion has not started yet; the copy keeps
    // it beside mNextMotion.
    if (mLivingFlags & kHitPending)
    {
        mShotMotion = mNextMotion;
    }
    Environment_SFX_457A40(kSoundShotBody, 0, kOwnPitch, this);
    Tallek_SFX_457EC0(kVoiceHurt, kLoud, 0, this);
    Environment_SFX_457A40(kSoundHit, 0, kOwnPitch, this);
    SFX_Play_46FBA0(static_cast<SoundEffect>(kEffectShot), 0, kShotPitch, mSpriteScale);
    PlayEffect(kEffectThud, 0, mSpriteScale);
}

// Handles a hit from any object. The first step runs even for a hit that is then refused, so the
// chant falls silent and the whirlwind stops either way. Returns 0 for a refused hit; otherwise
// the result begins as 1 for a living hero and 0 for a dead one, and some attackers change it.
s16 Jex::vTakeDamage_44BB50(BaseGameObject* pFrom)
{
    // 1.
    SND_SEQ_Stop_4CAE60(kChantSeqRow);
    // Kept so that a shot which does not bring him down can put the waiting voice back.
    const s16 pendingVoice = mPendingVoice;
    mPendingVoice = -1;
    if (auto* whirlWind = dynamic_cast<OrbWhirlWind*>(FindById(mOrbWhirlWindId)))
    {
        whirlWind->ToStop_4E4050();
        mOrbWhirlWindId = -1;
    }

    // 2.
    if (CantBeDamaged_44BAB0() || gJexBulletProof_5C1BDA || (mLivingFlags & kTeleporting) || !pFrom)
    {
        return 0;
    }

    // 3.
    mHealthRegainFrame = static_cast<s32>(sGnFrame_5C1B84) + kHealthRegainDelay;
    const bool alive = FP_Greater(mHealth, FixedPoint{});
    s16 result = alive ? 1 : 0;

    // The attackers that knock him about by where they stand and face are animated objects.
    auto* attacker = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(pFrom);
    // The drops start at the middle height of the hero's bounding box, and the offset gives the
    // side they fly to.
    const auto bleed = [this](FixedPoint xOffset) {
        PSX_RECT rect{};
        vGetBoundingRect(&rect, 1);
        if (auto* blood = mivo_new<Blood>())
        {
            blood->ctor_40F0B0(mPosX, FP(WholeCentre(rect.y, rect.h)), xOffset, FixedPoint{}, mSpriteScale,
                               kBloodDrops);
        }
    };
    const auto blowApart = [this]() {
        if (auto* gibs = mivo_new<Gibs>())
        {
            gibs->ctor_40FB40(GibType::eJex_0, mPosX, mPosY, FixedPoint{}, FixedPoint{}, mSpriteScale, 0);
        }
    };
    const auto knockbackSpeed = [this](bool toTheLeft) {
        const FixedPoint speed = FP_Multiply(mSpriteScale, KnockbackSpeed());
        return toTheLeft ? FP_Negate(speed) : speed;
    };
    const auto sideOffset = [](bool toTheLeft) { return FP(toTheLeft ? -kBloodSideOffset : kBloodSideOffset); };

    // 4.
    switch (Id(pFrom->Type()))
    {
        case Id(MivoTypes::eGasCountDown_23):
            if (alive)
            {
                // A hanging hero is only dropped and loses no health, so the gas can catch him on
                // the ground later. A standing one dies in the gas motion. In other motions he is
                // knocked down, unless he already lies there or is getting up, which would
                // otherwise start over.
                if (ForceDownIfHoisting_44BA30())
                {
                    return 1;
                }
                if (IsStanding_449D30())
                {
                    mLivingFlags |= kMotionChanged;
                    mHealth = FixedPoint{};
                    mCurrentMotion = kMotionGasDeath;
                    mMotionCounter = 1;
                }
                else if (mCurrentMotion != kMotionKnockback && mCurrentMotion != kMotionKnockbackGetUp)
                {
                    ToKnockback_44E700(1, 1);
                    mLivingFlags |= kMotionChanged;
                }
            }
            break;

        case Id(MivoTypes::eDrill_30):
            if (!alive)
            {
                return 0;
            }
            mLivingFlags |= kMotionChanged;
            // Zeroed before the knockback, which does nothing for a living hero who is possessing
            // a creature.
            mHealth = FixedPoint{};
            ToKnockback_44E700(1, 1);
            SetRGB(kDeadColour, kDeadColour, kDeadColour);
            blowApart();
            blowApart();
            mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
            break;

        case Id(MivoTypes::eElectricWall_39):
            Tallek_SFX_457EC0(kVoiceZapped, 0, 0, this);
            break;

        case Id(MivoTypes::eBaseBomb_46):
        case Id(MivoTypes::eMineCar_89):
        case Id(MivoTypes::eExplosion_109):
            // Clearing the render flag below makes the first blast the only one to count: a second
            // finds him hidden and throws no more gibs.
            if (mAnimation.mAnimFlags & AnimationBase::eBit3_Render)
            {
                if (alive)
                {
                    // The fall is left pending here rather than started at once, unlike the
                    // drill's.
                    mLivingFlags |= kHitPending;
                    mShotMotion = kMotionKnockback;
                    mNextMotion = kMotionKnockback;
                }
                mHealth = FixedPoint{};
                SetRGB(kDeadColour, kDeadColour, kDeadColour);
                blowApart();
                mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
                if (mShadow)
                {
                    mShadow->mFlags &= static_cast<u16>(~Shadow::kEnabled);
                }
            }
            break;

        case kOrbZapType:
        case Id(MivoTypes::eSecurityOrb_83):
        {
            mPendingVoice = kVoiceOuch;
            mPendingVoiceFrame = static_cast<s32>(sGnFrame_5C1B84) + kOuchDelay;
            // An orb takes no health. The knockback has to come before the scattering, because it
            // can return the throwable in hand to mThrowableCount, and that one then flies with
            // the rest.
            if (!OnLift(mCurrentMotion))
            {
                ToKnockback_44E700(1, 1);
                mLivingFlags |= kMotionChanged;
            }
            // Everything he carries scatters upwards.
            for (s32 i = 0; i < mThrowableCount; ++i)
            {
                BaseThrowable* throwable =
                    Make_Throwable_49AF30(mPosX, FP_Subtract(mPosY, FP(kThrowableDropHeight)), 0);
                if (!throwable)
                {
                    // The level names no kind of throwable.
                    continue;
                }
                // Drawn into variables first to fix their order; as arguments of one call they
                // could be evaluated in either order.
                const s32 r1 = Math_NextRandom();
                const s32 r2 = Math_NextRandom();
                // For r1 a value of 127 gives no sideways speed, 255 gives 4 to the right and 0
                // gives nearly 4 to the left. The vertical speed starts from -2, which is upwards.
                throwable->vThrow(FP_Divide(FP(r1 - 127), FP(32)),
                                  FP_Add(FP(-2), FP_Multiply(OrbThrowFactor(), FP_FromRaw(r2))));
                throwable->mSpriteScale = mSpriteScale;
                throwable->mScale = mScale;
                throwable->vTimeToExplodeRandom();
            }
            // Cleared only after the loop, which uses it as its bound.
            mThrowableCount = 0;
            break;
        }

        case Id(MivoTypes::eFallingItem_48):
            if (alive)
            {
                mLivingFlags |= kMotionChanged;
                // Set before the hanging test, so a hero struck on a ledge falls with no health
                // left.
                mHealth = FixedPoint{};
                if (ForceDownIfHoisting_44BA30())
                {
                    return 1;
                }
                ToKnockback_44E700(1, 1);
                PlayEffect(kEffectThud, kLoud, FP(1));
            }
            break;

        case Id(MivoTypes::eWurmel_50):
        {
            if (!alive || !attacker)
            {
                break;
            }
            mHealth = FP_Subtract(mHealth, WurmelBite());
            // Held at zero, and the dying cry is played only when the bite goes below it.
            if (FP_Less(mHealth, FixedPoint{}))
            {
                mHealth = FixedPoint{};
                Tallek_SFX_457EC0(kVoiceBitten, 0, kDeathPitch, this);
            }
            if (FP_Greater(mHealth, FixedPoint{}))
            {
                // Each bite hurts more: the pitch rises with the health lost.
                const s32 k = FP_GetExponent(FP_Divide(FP_Subtract(FP(1), sActiveHero_5C1B68->mHealth), WurmelPitchStep()));
                const s32 low = 200 * k;
                Tallek_SFX_457EC0(kVoiceHurt, 0,
                                  Math_RandomRange_496AB0(static_cast<s16>(low), static_cast<s16>(low + 200)), this);
                // A bite he survives ends here, so only the last one draws blood and knocks him
                // down.
                return 1;
            }
            // The blood flies away from the attacker: to the left when it stands on his right.
            bleed(sideOffset(FP_Less(FP_Subtract(mPosX, attacker->mPosX), FixedPoint{})));
            if (ForceDownIfHoisting_44BA30())
            {
                return 1;
            }
            ToKnockback_44E700(1, 1);
            mLivingFlags |= kMotionChanged;
            if ((FP_Less(attacker->mPosX, mPosX) && FacingLeft()) || (FP_Greater(attacker->mPosX, mPosX) && !FacingLeft()))
            {
                mCurrentMotion = kMotionKnockForward;
            }
            // He is thrown the way the attacker faces. Set after the knockback, which clears the
            // speed.
            mVelocityX = knockbackSpeed(FacesLeft(*attacker));
            PlayEffect(kEffectThud, kLoud, FP(1));
            PlayEffect(kEffectCrunch, kCrunchVolume, FP(1));
            break;
        }

        case Id(MivoTypes::eGreeter_64):
            if (!alive)
            {
                break;
            }
            Tallek_SFX_457EC0(kVoiceHurt, 0, 0, this);
            Environment_SFX_457A40(kSoundHit, 0, kOwnPitch, this);
            // Kills without a knockback of its own: the forward fall waits as a pending hit. If he
            // is hanging, the drop below clears that hit and takes its place.
            mLivingFlags |= kHitPending;
            mShotMotion = kMotionKnockForward;
            mNextMotion = kMotionKnockForward;
            mHealth = FixedPoint{};
            if (ForceDownIfHoisting_44BA30())
            {
                return 1;
            }
            break;

        case Id(MivoTypes::eSpindrel_96):
        case Id(MivoTypes::eVorn_112):
        case Id(MivoTypes::eDurg_126):
            if (!alive || !attacker)
            {
                break;
            }
            // One blow from any of these three kills, whatever health he had.
            mHealth = FixedPoint{};
            // The blood goes the way the attacker moves; one standing still sends it left.
            bleed(sideOffset(FP_LessEqual(attacker->mVelocityX, FixedPoint{})));
            if (ForceDownIfHoisting_44BA30())
            {
                return 1;
            }
            ToKnockback_44E700(1, 1);
            mLivingFlags |= kMotionChanged;
            // The attacker is behind his back, so he falls on his face instead.
            if ((FP_Less(attacker->mPosX, mPosX) && !FacingLeft()) || (FP_Greater(attacker->mPosX, mPosX) && FacingLeft()))
            {
                mCurrentMotion = kMotionKnockForward;
            }
            mVelocityX = knockbackSpeed(FacesLeft(*attacker));
            PlayEffect(kEffectThud, kLoud, FP(1));
            if (pFrom->Type() != MivoTypes::eSpindrel_96)
            {
                PlayEffect(kEffectCrunch, kCrunchVolume, FP(1));
            }
            break;

        case Id(MivoTypes::eAbilityRing_104):
            // A ring does no harm, though the wait for regaining health has already been renewed
            // above.
            return 0;

        case kKnockForwardType:
            if (!alive || !attacker)
            {
                break;
            }
            mLivingFlags |= kMotionChanged;
            mHealth = FixedPoint{};
            if (ForceDownIfHoisting_44BA30())
            {
                return 1;
            }
            ToKnockback_44E700(1, 1);
            if ((FP_Less(attacker->mPosX, mPosX) && !FacingLeft()) || (FP_Greater(attacker->mPosX, mPosX) && FacingLeft()))
            {
                mCurrentMotion = kMotionKnockForward;
            }
            // The throw follows the attacker's movement here, not its facing as in the cases
            // above.
            mVelocityX = knockbackSpeed(FP_Less(attacker->mVelocityX, FixedPoint{}));
            PlayEffect(kEffectThud, kLoud, FP(1));
            break;

        case Id(MivoTypes::eTallek_110):
            // A hero already on his back is not slapped again, so several workers cannot drain him
            // while he lies there.
            if (alive && mCurrentMotion != kMotionKnockback)
            {
                mHealth = FP_Subtract(mHealth, TallekSlap());
                const bool dead = !FP_Greater(mHealth, FixedPoint{});
                // On a lift he stays on his feet until the slap that kills him.
                if (dead || !OnLift(mCurrentMotion))
                {
                    ToKnockback_44E700(1, 1);
                    mLivingFlags |= kMotionChanged;
                    if (dead)
                    {
                        Tallek_SFX_457EC0(kVoiceHurt, 0, kDeathPitch, this);
                        Environment_SFX_457A40(kSoundHit, 0, kOwnPitch, this);
                        // The slap can take health below zero, so it is brought back to exactly
                        // zero.
                        mHealth = FixedPoint{};
                    }
                }
            }
            break;

        case Id(MivoTypes::eSlamDoor_122):
            if (alive)
            {
                // The door costs no health. The floor line is checked afterwards because the
                // knockback may have moved him sideways.
                ToKnockback_44E700(1, 1);
                vCheckCollisionLineStillValid(5);
                mLivingFlags |= kMotionChanged;
            }
            break;

        case Id(MivoTypes::eElectrocute_150):
            mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
            // Goes straight to the final death, with no knockback and no blood.
            ToDieFinal_458910();
            break;

        default:
        {
            if (pFrom->Type() != MivoTypes::eBullet_15)
            {
                LOG_ERROR("Expected default case to be bullets only but got: " << static_cast<s32>(pFrom->Type()));
            }
            // Bullet fields are read only from a bullet; any other animated attacker counts as an
            // ordinary shot from where it stands, and anything else cannot shoot.
            bool shot = true;
            if (auto* bullet = dynamic_cast<Bullet*>(pFrom))
            {
                BulletDamage_44C980(bullet);
            }
            else if (attacker)
            {
                ShotDamage(static_cast<s16>(BulletType::eLevelShot_0), attacker->mPosY, attacker->mVelocityX);
            }
            else
            {
                shot = false;
            }
            // A shot that leaves no hit pending, such as one he survives, reports 0, and the voice
            // set aside at the start is put back.
            if (!shot || !(mLivingFlags & kHitPending))
            {
                result = 0;
                mPendingVoice = pendingVoice;
            }
            break;
        }
    }

    // 5. Dying while possessing: the creature lets go and the hero takes the controls back.
    auto* controlled = dynamic_cast<BaseZaduzGameObject*>(sControlledCharacter_5C1B8C);
    if (controlled && (controlled->mLivingFlags & kPossessed) && FP_Equal(mHealth, FixedPoint{}))
    {
        controlled->vUnPosses();
        GiveControlBackToMe_44BA10();
    }

    // 6.
    return result;
}

// ---- Death starters ------------------------------------------------------------------------------------

namespace {

void PlayDeathMusic(MusicController::MusicTypes kind, const Jex* hero)
{
    MusicController::PlayMusic_47FD60(kind, hero, 1, 0);
}

} // namespace

// The type is checked before the static_cast because the id alone does not prove what it names. An
// effect already marked dead is left alone, and the id is forgotten in either case.
void Jex::EndInvisibilityAtOnce()
{
    BaseGameObject* effect = FindById(mInvisibleEffectId);
    if (effect && effect->Type() == MivoTypes::eInvisibleEffect_75 && !effect->mFlags.Get(kDead))
    {
        static_cast<InvisibleEffect*>(effect)->ClearInvisibility_45FA50();
    }
    mInvisibleEffectId = -1;
}

// Starts motion 56. Unlike the two below, it leaves an invisibility effect running and asks for no
// death music.
void Jex::ToDie_4588D0()
{
    mJexFlags |= eDead;
    mHealth = FP(0);
    mCurrentMotion = 56;
    mMotionCounter = 0;
    PlayDeathMusic(MusicController::MusicTypes::eNone_0, this);
}

void Jex::ToDieFinal_458910()
{
    EndInvisibilityAtOnce();
    mJexFlags |= eDead;
    mHealth = FP(0);
    // No pending hit may remain to compete with the death motion.
    mLivingFlags &= ~kHitPending;
    mCurrentMotion = 57;
    mMotionCounter = 0;
    PlayDeathMusic(MusicController::MusicTypes::eDeath_11, this);
}

void Jex::WurmelDeath_459350()
{
    EndInvisibilityAtOnce();
    mJexFlags |= eDead;
    mHealth = FP(0);
    mCurrentMotion = 58;
    mActionState = 0;
    // He is taken off the floor line, so nothing in this death goes on treating him as standing on
    // it.
    mCollisionLine = nullptr;
    PlayDeathMusic(MusicController::MusicTypes::eDeath_11, this);
}

void Jex::SetAsDead_459430()
{
    // Moves mActionState on from the 0 that WurmelDeath_459350 starts with.
    mActionState = 1;
}

// Every mine or unexploded bomb the hero lands on goes off.
void Jex::FallOnBombs_44EC10()
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }
    // Measured once before the loop, so every bomb is tested against the place where he landed,
    // whatever the earlier ones set off.
    PSX_RECT heroRect{};
    vGetBoundingRect(&heroRect, 1);
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        // As in the chant's scan for a worker, the first empty slot ends the list.
        if (!obj)
        {
            break;
        }
        if (obj->Type() != MivoTypes::eMine_88 && obj->Type() != MivoTypes::eUXB_143)
        {
            continue;
        }
        PSX_RECT bombRect{};
        obj->vGetBoundingRect(&bombRect, 1);
        if (BoundingRectsOverlap(heroRect, bombRect))
        {
            // The bomb is the one that takes the damage, with the hero as its source; his own
            // health is not touched here.
            obj->vTakeDamage(this);
        }
    }
}
