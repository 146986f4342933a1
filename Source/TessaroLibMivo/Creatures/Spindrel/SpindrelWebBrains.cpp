// The web spinner coming into play from hiding: dropping from the ceiling on its strand once its
// switch is set, or waiting unseen for its switch or the steered one's greeting, then patrolling or
// following.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Creatures/Spindrel/SpindrelMind.hpp"
#include "Creatures/SpindrelWeb.hpp"
#include "Game/GameLoop.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace SpindrelMind;

enum SurpriseWebState : s16
{
    eWebStart_0 = 0,
    eWebWaitForSwitch_1 = 1,
    eWebWaitDelay_2 = 2,
    eWebFalling_3 = 3,
    eWebBraking_4 = 4,
};

enum SpawnState : s16
{
    eSpawnStart_0 = 0,
    eSpawnWaitForSwitch_1 = 1,
    eSpawnWaitOnFloor_2 = 2,
    eSpawnWaitInAir_3 = 3,
    eSpawnFalling_4 = 4,
    eSpawnBraking_5 = 5,
};

// A released spawn joins the steered one listening.
constexpr s16 kFollowerListening = 1;

constexpr s32 kStrandTopAbove = 20;
constexpr s32 kStrandBottomAbove = 10;

// The drop's speed swings between these (times the sprite scale).
constexpr s32 kBounceFastest = 8;
// Below zero, so the spinner rises a little at the end of each braking before it falls again.
constexpr s32 kBounceSlowest = -1;
const FixedPoint kBounceSpeedUp = FP_FromDouble(0.5);
const FixedPoint kBounceSlowDown = FP_FromInteger(1);

constexpr s32 kAppearSound = 110;

// Only the strand class: a ring rope shares its type.
SpindrelWeb* StrandOf(const Spindrel& spindrel)
{
    return dynamic_cast<SpindrelWeb*>(ObjectById(spindrel.mWebId));
}

// The lower end where the spinner hangs.
void FollowStrand(const Spindrel& spindrel, SpindrelWeb* strand)
{
    if (!strand)
    {
        return;
    }
    const s32 y = FP_GetExponent(spindrel.mPosY);
    strand->mBottom = static_cast<s16>((y < 0 ? -y : y) - kStrandBottomAbove);
    strand->mPosY = FP_FromInteger(strand->mBottom);
}

// Once the id is gone FollowStrand no longer reaches the strand, so the strand's own update can
// draw the lower end up undisturbed. The id is cleared even when no strand was found.
void ReleaseStrand(Spindrel& spindrel, SpindrelWeb* strand)
{
    if (strand)
    {
        strand->mReleased = 1;
    }
    spindrel.mWebId = -1;
}

// Speeding up to the fastest, then slowing to the slowest, and again: the sub-state to go on in.
s16 Bounce(Spindrel& spindrel, bool falling, s16 fallingState, s16 brakingState)
{
    // Only the speed changes here; motion 33 adds it to the y position. At scale 1 the speed
    // climbs from 0 by 0.5 a call and reaches 8 after 16 calls, the 17th only switches to braking,
    // and nine calls at 1 each bring it down to -1, where the next call switches back.
    if (falling)
    {
        if (spindrel.mVelocityY < Scaled(spindrel, kBounceFastest))
        {
            spindrel.mVelocityY = spindrel.mVelocityY + FP_Multiply(kBounceSpeedUp, spindrel.mSpriteScale);
            return fallingState;
        }
        return brakingState;
    }
    if (spindrel.mVelocityY > Scaled(spindrel, kBounceSlowest))
    {
        spindrel.mVelocityY = spindrel.mVelocityY - FP_Multiply(kBounceSlowDown, spindrel.mSpriteScale);
        return brakingState;
    }
    return fallingState;
}

// Hanging from its strand: the strand follows it until it stands (motion 0), then is let go.
bool Hanging(Spindrel& spindrel, SpindrelWeb* strand, bool falling, s16 fallingState, s16 brakingState,
             s16* subState)
{
    FollowStrand(spindrel, strand);
    // A floor hit moves motion 33 on to 34, and 34 calls ToIdle at its last frame, which is the
    // end awaited here. On false the sub-state is left untouched and the caller hands over to
    // another brain.
    if (spindrel.mCurrentMotion == Spindrel::eIdle_0)
    {
        ReleaseStrand(spindrel, strand);
        return false;
    }
    *subState = Bounce(spindrel, falling, fallingState, brakingState);
    return true;
}

// The speed starts at zero because Bounce builds on whatever it holds. The caller looked its
// strand up before this, so the new one is first followed on the brain's next call.
void StartDrop(Spindrel& spindrel)
{
    spindrel.mVelocityY = FixedPoint{};
    spindrel.mCurrentMotion = Spindrel::eSurpriseWeb_33;
    SpindrelBody::HangStrand(spindrel);
}

void Show(Spindrel& spindrel)
{
    spindrel.mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
}

// The steered one's greeting since the spinner last looked at the buffer.
bool GreetingHeard(Spindrel& spindrel)
{
    if (!pEventSystem_5BC11C || pEventSystem_5BC11C->mWritePos == spindrel.mLastVoxcallCounter)
    {
        return false;
    }
    // Taking the new position marks the word as seen, whatever it was: a different word returns
    // false once and is not tested again. Only the latest word is compared.
    spindrel.mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
    return pEventSystem_5BC11C->mLastWord == static_cast<s16>(SpindrelWords::eGreeting_48);
}

s16 Spawn(Spindrel& spindrel, SpindrelWeb* strand)
{
    // Swaps the brain and yields the sub-state for the new one: Brain_9 stores the result after
    // the swap, so Brain_8 goes on from 1.
    const auto follows = [&spindrel]() {
        spindrel.SetBrain(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0);
        return kFollowerListening;
    };
    s16 subState = static_cast<s16>(spindrel.mBrainSubState);
    switch (subState)
    {
        case eSpawnStart_0:
            // A switch id takes precedence over the greeting; only with id 0 does the spinner
            // listen, on the floor or in the air.
            if (spindrel.mSwitchId != 0)
            {
                return eSpawnWaitForSwitch_1;
            }
            return spindrel.mCollisionLine ? eSpawnWaitOnFloor_2 : eSpawnWaitInAir_3;

        case eSpawnWaitForSwitch_1:
            if (!SwitchStates_Get_466020(static_cast<u16>(spindrel.mSwitchId)))
            {
                return eSpawnWaitForSwitch_1;
            }
            spindrel.mSpindrelFlags |= Spindrel::kAppeared;
            SFX_Play_46FA90(static_cast<SoundEffect>(kAppearSound), 0, FP_FromInteger(1));
            spindrel.mLivingFlags |= BaseZaduzGameObject::kCanBePossessed;
            Show(spindrel);
            // The switch route skipped the floor test in the start state, so it is made here: with
            // no line under it the spinner must drop first.
            if (!spindrel.mCollisionLine)
            {
                StartDrop(spindrel);
                return eSpawnFalling_4;
            }
            return follows();

        case eSpawnWaitOnFloor_2:
            if (!GreetingHeard(spindrel))
            {
                return eSpawnWaitOnFloor_2;
            }
            Show(spindrel);
            return follows();

        case eSpawnWaitInAir_3:
            if (!GreetingHeard(spindrel))
            {
                return eSpawnWaitInAir_3;
            }
            Show(spindrel);
            StartDrop(spindrel);
            return eSpawnFalling_4;

        case eSpawnFalling_4:
        case eSpawnBraking_5:
            if (Hanging(spindrel, strand, subState == eSpawnFalling_4, eSpawnFalling_4, eSpawnBraking_5, &subState))
            {
                return subState;
            }
            return follows();

        default:
            return subState;
    }
}

} // namespace

void SpindrelBody::HangStrand(Spindrel& spindrel)
{
    auto* strand = mivo_new<SpindrelWeb>();
    if (!strand)
    {
        return;
    }
    const s16 y = static_cast<s16>(FP_GetExponent(spindrel.mPosY));
    // With the spinner at y 300 the strand first spans 280 to 290; FollowStrand then moves the
    // lower end while the top stays at 280.
    strand->ctor_4E1840(spindrel.mPosX, static_cast<s16>(y - kStrandTopAbove), static_cast<s16>(y - kStrandBottomAbove),
                        spindrel.mSpriteScale);
    spindrel.mWebId = strand->mObjectId;
}

s16 Spindrel::Brain_3_SurpriseWeb_4851B0()
{
    SpindrelWeb* strand = StrandOf(*this);
    BeastFrame::DeathReset(*this);
    s16 subState = static_cast<s16>(mBrainSubState);
    switch (subState)
    {
        case eWebStart_0:
            if (sNum_CamSwappers_5C1B66 <= 0)
            {
                mCurrentMotion = eIdle_0;
                MapFollowMe_408D10(1);
            }
            return eWebWaitForSwitch_1;

        case eWebWaitForSwitch_1:
            // Here a switch id of 0 keeps the spinner waiting, unlike in Spawn, where 0 means
            // listening for the greeting.
            if (mSwitchId == 0 || !SwitchStates_Get_466020(static_cast<u16>(mSwitchId)))
            {
                return eWebWaitForSwitch_1;
            }
            mLivingFlags |= kCanBePossessed;
            mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            mBrainTimer = Now() + mSurpriseWebDelayTimer;
            // Hung before the delay, so the strand is there while the spinner still waits. The
            // next state therefore sets speed and motion itself: StartDrop would hang a second
            // strand and overwrite the id of the first.
            SpindrelBody::HangStrand(*this);
            return eWebWaitDelay_2;

        case eWebWaitDelay_2:
            if (TimerRunning(mBrainTimer))
            {
                return eWebWaitDelay_2;
            }
            mVelocityY = FixedPoint{};
            mCurrentMotion = eSurpriseWeb_33;
            return eWebFalling_3;

        case eWebFalling_3:
        case eWebBraking_4:
            if (Hanging(*this, strand, subState == eWebFalling_3, eWebFalling_3, eWebBraking_4, &subState))
            {
                return subState;
            }
            SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
            return kPatrolStart;

        default:
            return subState;
    }
}

s16 Spindrel::Brain_9_SpindrelSpawn_48ED80()
{
    const s16 subState = Spawn(*this, StrandOf(*this));
    // Stored here as well as returned, while Brain_3 only returns its next sub-state.
    mBrainSubState = static_cast<u16>(subState);
    return subState;
}
