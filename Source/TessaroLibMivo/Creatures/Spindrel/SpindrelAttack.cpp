// The web spinner's attacks, its eating and its death.
#include "Creatures/Spindrel/SpindrelBite.hpp"

#include "Core/MivoMemory.hpp"
#include "Creatures/Spindrel/SpindrelSteps.hpp"
#include "Effects/Blood.hpp"
#include "Input/InputCommands.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Psx/Primitives.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace SpindrelSteps;

// Runs one frame of the bite, eating, death and squawk motions. A bite motion gets its prey from
// AttackTarget and passes it to Bite, which deals damage only when InReach agrees. The steered
// spinner and a brain-driven one share these motions but choose prey differently, and mTargetId is
// the state that links them to the brains and to FindTarget_488C30. Most motions end by returning
// to idle at their last frame.
constexpr s32 kBoundingPoint = 1;

constexpr s16 kCloseBiteFrame = 10;
constexpr s16 kRunningBiteSoundFrame = 3;
constexpr s16 kStandingBiteFrame = 4;
constexpr s16 kEatFrame = 5;
constexpr s16 kSquawkFrame = 0;

// The steered one eats a Wurmel this far above its feet.
constexpr s32 kWurmelAboveFeet = 5;
constexpr FixedPoint kCritterBloodSpeedY = FP_FromInteger(5);
constexpr s16 kCritterBloodDrops = 30;
constexpr s16 kChewSoundFirst = 65;
constexpr s16 kChewSoundLast = 66;

bool Frame(const Spindrel& spindrel, s16 frame)
{
    return spindrel.mAnimation.mCurrentFrame == frame;
}

// The steered one bites the nearest prey it finds now, and hunts nothing after; any other bites
// what its brain aims at.
BaseGameObject* AttackTarget(Spindrel& spindrel)
{
    if (!IsControlled(spindrel))
    {
        return ObjectById(spindrel.mTargetId);
    }
    BaseGameObject* found = spindrel.FindTarget_488C30() ? ObjectById(spindrel.mTargetId) : nullptr;
    // Cleared only after the object has been fetched, since ObjectById answers null for -1.
    spindrel.mTargetId = -1;
    return found;
}

// The x one grid block ahead.
FixedPoint AheadX(const Spindrel& spindrel)
{
    return FP_Add(spindrel.mPosX, Ahead(spindrel, GridBlock(spindrel)));
}

// The steered one's meal on its bite frame: a Wurmel or a critter ahead; true when it found one.
bool EatsWhatIsAhead(Spindrel& spindrel)
{
    const FixedPoint x = AheadX(spindrel);
    // A Wurmel comes first; the critter is looked for only when no Wurmel was found, so one bite
    // frame eats one thing at most.
    BaseGameObject* wurmel = spindrel.FindObjectOfType_425180(
        MivoTypes::eWurmel_50, x, FP_Subtract(spindrel.mPosY, FP_FromInteger(kWurmelAboveFeet)));
    if (auto* living = dynamic_cast<BaseZaduzGameObject*>(wurmel))
    {
        living->vTakeDamage(&spindrel);
        // Set whatever vTakeDamage did, so the meal does not depend on the health the Wurmel had
        // left.
        living->mFlags.Set(BaseGameObject::kDead);
        return true;
    }
    BaseGameObject* critter = spindrel.FindObjectOfType_425180(MivoTypes::eQuibb_129, x, spindrel.mPosY);
    if (auto* body = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(critter))
    {
        // If the allocation fails only the blood is missed; the critter is still eaten.
        if (auto* blood = mivo_new<Blood>())
        {
            blood->ctor_40F0B0(body->mPosX, body->mPosY, FixedPoint{}, kCritterBloodSpeedY, spindrel.mSpriteScale,
                               kCritterBloodDrops);
        }
        body->mFlags.Set(BaseGameObject::kDead);
        return true;
    }
    return false;
}

} // namespace

namespace SpindrelBite {

bool InReach(Spindrel& spindrel, BaseZaduzGameObject& target, Reach reach)
{
    PSX_RECT targetRect = {};
    target.vGetBoundingRect(&targetRect, kBoundingPoint);
    PSX_RECT area = {};
    spindrel.vGetBoundingRect(&area, kBoundingPoint);
    if (reach == Reach::eFrontHalf)
    {
        // Here w holds the right edge, not a width. With x 100 and w 140 the centre is 120: facing
        // left keeps 100 to 120, facing right keeps 120 to 140.
        const s16 centre = static_cast<s16>((area.x + area.w) / 2);
        if (FacesLeft(spindrel))
        {
            area.w = centre;
        }
        else
        {
            area.x = centre;
        }
    }
    // The ray for a wall goes last: the other tests cost next to nothing.
    return BoundingRectsOverlap(area, targetRect) && SameSpriteScale(spindrel, target) &&
           !WallAt(spindrel, FP_Subtract(target.mPosX, spindrel.mPosX));
}

bool Bite(Spindrel& spindrel, BaseGameObject* target, Reach reach)
{
    // The cast gives null both for a null target and for an object of another class, so callers
    // may pass on a lookup's result untested.
    auto* living = dynamic_cast<BaseZaduzGameObject*>(target);
    if (!living || !InReach(spindrel, *living, reach))
    {
        return false;
    }
    living->vTakeDamage(&spindrel);
    return true;
}

} // namespace SpindrelBite

void Spindrel::M_CloseAttack_16_48DDA0()
{
    if (Frame(*this, kCloseBiteFrame))
    {
        Sound_48F600(SpindrelSounds::eBite_0, 0);
        SpindrelBite::Bite(*this, AttackTarget(*this), SpindrelBite::Reach::eFrontHalf);
    }
    // MotionEnded also compares mCurrentMotion, so a motion changed during the bite is not
    // overwritten with idle.
    if (MotionEnded(*this, eCloseAttack_16))
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_RunningAttack_31_48C9E0()
{
    // The velocity serves as the distance, so only a wall within this frame's step stops the run.
    if (WallAt(*this, mVelocityX))
    {
        mCollisionLine = nullptr;
        mLastLineY = mPosY;
        ToKnockBack_489BB0();
        return;
    }
    if (IsControlled(*this))
    {
        // Tested before the move and with the same step, so the steered one catches a web it would
        // otherwise pass. The velocity is zeroed only after it has served as the search distance.
        if (PathLine* web = WebCollision_4888A0(FixedPoint{}, mVelocityX))
        {
            mVelocityX = FixedPoint{};
            mCurrentMotion = eWebGrab_38;
            mCollisionLine = web;
            return;
        }
    }

    MoveOnLine_489CA0();
    // The move can change the motion; going on would bite from the new one or replace it with
    // idle.
    if (mCurrentMotion != eRunningAttack_31)
    {
        return;
    }
    if (IsControlled(*this))
    {
        SetActiveCameraDelayedFromDir_408C40();
    }
    // Tried on every frame that gets this far, unlike the single bite frame of the other attacks;
    // the sound below keeps its own frame.
    SpindrelBite::Bite(*this, AttackTarget(*this), SpindrelBite::Reach::eFrontHalf);
    if (Frame(*this, kRunningBiteSoundFrame))
    {
        Sound_48F600(SpindrelSounds::eBite_0, 0);
    }
    if (AtLastFrame(*this))
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_Eating_40_48A0F0()
{
    if (Frame(*this, kEatFrame))
    {
        // Only the steered one looks for a meal here. The chewing sound is for the others, and for
        // a steered one that found nothing.
        if (!IsControlled(*this) || !EatsWhatIsAhead(*this))
        {
            const s16 chew = Math_RandomRange_496AB0(kChewSoundFirst, kChewSoundLast);
            SFX_Play_46FA90(static_cast<SoundEffect>(chew), 0, FP_FromInteger(1));
        }
    }

    // On its last frame the steered one eats on while down is held. In every other case a motion
    // waiting in mNextMotion ends the meal, with idle as the fallback when ToNextMotion_4898A0
    // answers 0.
    if (IsControlled(*this) && AtLastFrame(*this))
    {
        if (!PadHeld(InputCommands::eDown))
        {
            ToIdle_489B70();
        }
    }
    else if (mNextMotion != -1 && !ToNextMotion_4898A0())
    {
        ToIdle_489B70();
    }
}

void Spindrel::M_Death_41_48D8E0()
{
    // The death brains shrink, smoke and remove the body; the motion itself holds it still.
    NOT_IMPLEMENTED();
}

void Spindrel::M_Squawk_42_48D900()
{
    if (Frame(*this, kSquawkFrame))
    {
        Sound_48F600(SpindrelSounds::eHiss3_2, 0);
    }
}

void Spindrel::M_Attack_43_48DB70()
{
    if (Frame(*this, kStandingBiteFrame))
    {
        Sound_48F600(SpindrelSounds::eBite_0, 0);
        BaseGameObject* target = AttackTarget(*this);
        // A brain-driven spinner whose target is gone may still snap at a Wurmel one block ahead,
        // if its flags allow it.
        if (!target && !IsControlled(*this) && (mSpindrelFlags & kAttackWurmels))
        {
            target = FindObjectOfType_425180(MivoTypes::eWurmel_50, AheadX(*this), mPosY);
        }
        SpindrelBite::Bite(*this, target, SpindrelBite::Reach::eFrontHalf);
    }
    if (MotionEnded(*this, eAttack_43))
    {
        ToIdle_489B70();
    }
}
