// The hero holding, throwing and putting back a throwable, standing and crouching, and slapping a
// bomb or picking an item up.
#include "Hero/Jex.hpp"

#include "Hazards/BaseThrowable.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Menus/QwCheat.hpp"
#include "Sound/GameSound.hpp"

using namespace JexMotionSupport;

namespace {

// Direction codes the throw callback reads from mThrowDirection.
constexpr s8 kThrowBackwards = 0;
// These codes index sJexThrowVelocities and are relative to the way the hero faces, so a code and
// its table entry must change together.
constexpr s8 kThrowUp = 1;
constexpr s8 kThrowForwards = 2;
constexpr s8 kThrowDown = 3;
constexpr s8 kThrowCrouching = 4;
constexpr s8 kThrowCrouchingMeat = 5;

// The hand is up from this frame of a hold: a direction earlier does not throw.
constexpr s16 kLastUnreadyFrame = 3;
constexpr u32 kDirections = Cmd::eRight | Cmd::eLeft | Cmd::eUp | Cmd::eDown;

constexpr s16 kStandingThrowMotion = 105;
constexpr s16 kStandingPutBackMotion = 106;
constexpr s16 kCrouchingThrowMotion = 108;
constexpr s16 kCrouchIdleMotion = 17;

constexpr s16 kThrowSound = 23;
constexpr s16 kPickUpSound = 28;
constexpr s16 kPickUpSoundFrame = 7;
// The hand reaches the bomb or the item after these frames.
constexpr s16 kSlapReachedAfter = 5;
constexpr s16 kPickUpReachedAfter = 4;

// Null when the object found is no throwable or there is none; both hold motions test for that.
BaseThrowable* ThrowableById(s32 id)
{
    return dynamic_cast<BaseThrowable*>(FindById(id));
}

// Reads the active hero's frame even when another Jex runs the motion, and falls back to the
// caller's own when no hero is active.
s16 ActiveHeroFrame(const Jex& self)
{
    const Jex* hero = sActiveHero_5C1B68 ? sActiveHero_5C1B68 : &self;
    return static_cast<s16>(hero->mAnimation.mCurrentFrame);
}

} // namespace

// Waits with the throwable in hand until a direction throws it or letting go of the throw button
// puts it back.
void Jex::Motion_104_RockThrowStandingHold_455DF0()
{
    BaseThrowable* throwable = ThrowableById(mThrowableId);

    // Frame 4 is the first that accepts a direction.
    if (mAnimation.mCurrentFrame > kLastUnreadyFrame && Held(kDirections))
    {
        const bool left = FacingLeft();
        // With several directions held, right wins over left, then up, then down. Facing left
        // while holding right gives 0, backwards; facing right it gives 2, forwards.
        if (Held(Cmd::eRight))
        {
            mThrowDirection = left ? kThrowBackwards : kThrowForwards;
        }
        else if (Held(Cmd::eLeft))
        {
            mThrowDirection = left ? kThrowForwards : kThrowBackwards;
        }
        else if (Held(Cmd::eUp))
        {
            mThrowDirection = kThrowUp;
        }
        else
        {
            mThrowDirection = kThrowDown;
        }
        mCurrentMotion = kStandingThrowMotion;
    }

    // Checked after the direction, so letting go in the same frame wins: motion 105 set above is
    // overwritten by 106 and nothing is thrown.
    if (Held(Cmd::eThrow))
    {
        return;
    }

    // Let go without a throw: the throwable goes back into the stock.
    if (throwable)
    {
        throwable->vToDead();
    }
    mThrowableId = -1;
    mCurrentMotion = kStandingPutBackMotion;
    // With infinite grenades the stock is left alone, so putting one back must not raise it.
    if (!gInfiniteGrenades_5C1BDE)
    {
        mThrowableCount++;
    }
}

// Plays the sound and waits for the animation to end. The throwable itself is released by the
// frame command Animation_OnFrame_Jex_455F80, not here.
void Jex::Motion_105_RockThrowStandingThrow_456460()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        SFX_Play_46FA90(static_cast<SoundEffect>(kThrowSound), 0, mSpriteScale);
    }
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}

void Jex::Motion_106_RockThrowStandingEnd_455F20()
{
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}

// Crouching, the four directions all lead to the same throw; which one is held makes no
// difference, only whether the throwable is meat.
void Jex::Motion_107_RockThrowCrouchingHold_454410()
{
    BaseThrowable* throwable = ThrowableById(mThrowableId);

    if (mAnimation.mCurrentFrame > kLastUnreadyFrame && Held(kDirections))
    {
        mThrowDirection = kThrowCrouching;
        mCurrentMotion = kCrouchingThrowMotion;
        if (throwable && throwable->Type() == MivoTypes::eMeat_84)
        {
            mThrowDirection = kThrowCrouchingMeat;
        }
    }

    // Only the release itself puts back: one missed while the motion changed keeps it held.
    if (ReleasedWord() & Cmd::eThrow)
    {
        // Runs after the direction test, so a release in the same frame cancels the throw and
        // returns to crouching idle.
        if (throwable)
        {
            throwable->vToDead();
        }
        mThrowableId = -1;
        mCurrentMotion = kCrouchIdleMotion;
        if (!gInfiniteGrenades_5C1BDE)
        {
            mThrowableCount++;
        }
    }
}

void Jex::Motion_108_RockThrowCrouchingThrow_454500()
{
    if (mAnimation.mCurrentFrame == 0)
    {
        SFX_Play_46FA90(static_cast<SoundEffect>(kThrowSound), 0, mSpriteScale);
    }
    if (AtLastFrame())
    {
        mCurrentMotion = kCrouchIdleMotion;
    }
}

// Notifies the target once the active hero's animation is past frame 5, then returns to crouching
// idle at the last frame.
void Jex::Motion_100_SlapBomb_455B60()
{
    auto* target = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(FindById(mSlapTargetId));
    if (ActiveHeroFrame(*this) > kSlapReachedAfter && target)
    {
        target->vOnPickUpOrSlapped();
        // Clearing the id keeps the target from being notified again on each remaining frame.
        mSlapTargetId = -1;
    }
    if (AtLastFrame())
    {
        mCurrentMotion = kCrouchIdleMotion;
    }
}

void Jex::Motion_111_PickupItem_4564A0()
{
    auto* target = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(FindById(mSlapTargetId));
    // The sound belongs to frame 7, while the item can be taken from frame 5 on.
    if (mAnimation.mCurrentFrame == kPickUpSoundFrame)
    {
        SFX_Play_46FA90(static_cast<SoundEffect>(kPickUpSound), 0, mSpriteScale);
    }
    if (AtLastFrame())
    {
        mCurrentMotion = kCrouchIdleMotion;
    }
    // Tested after the motion change above, so an item not yet taken is still picked up on the
    // last frame.
    if (ActiveHeroFrame(*this) > kPickUpReachedAfter && target)
    {
        target->vOnPickUpOrSlapped();
        mSlapTargetId = -1;
    }
}
