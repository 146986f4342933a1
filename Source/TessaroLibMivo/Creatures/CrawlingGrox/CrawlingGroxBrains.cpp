/*
 * Holds the guard's six brains, the test for obstacles ahead and the start of possession. A brain
 * reads mBrainSubState, acts, and returns the next sub-state, which RunBrain stores. It steers the
 * body by queuing mNextMotion or setting a motion outright, then waits for that motion's last
 * frame or for mBrainTimer. Sleeping and idle guards pass to the panic brain when the panic switch
 * is on; vPossessed_4195F0 brings in the possessed brain, and releasing the guard leads to the
 * killed brain. The sub-state and the timer are shared by the brains, so a change of brain must
 * leave both fit for the next one.
 */
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ScreenShake.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

namespace {

using Music = MusicController::MusicTypes;

// Positions in the motion tables, so they must follow the order there: 12 is M_Shaking_12_418C30.
constexpr s16 kIdleMotion = 0;
constexpr s16 kUsingMotion = 1;
constexpr s16 kWakingUpMotion = 2;
constexpr s16 kCrawlingMotion = 3;
constexpr s16 kToShakingToIdleMotion = 7;
constexpr s16 kSpeakingMotion = 8;
constexpr s16 kTurnAroundMotion = 11;
constexpr s16 kShakingMotion = 12;
constexpr s16 kShakingToIdleMotion = 14;

constexpr u8 kWordPanic = 10;

constexpr s16 kAwakeLayerFull = 27;
constexpr s16 kAwakeLayerHalf = 8;

constexpr s32 kWakeDelayMin = 15;
constexpr s32 kWakeDelayMax = 45;
constexpr s32 kSpareCountEvery = 16;

// Waits while wandering: this long plus the low four bits of a random byte.
constexpr s32 kWanderWait = 30;
// Compared with one random byte, so the values 0 to 9 let the guard speak.
constexpr u8 kSpeakChance = 10;
constexpr s32 kSpeechGap = 60;
constexpr s32 kLockerUseDelay = 20;
constexpr u8 kLockerClaimed = 0x1;

constexpr s32 kWallHeight = 30;
constexpr s32 kSpeechWallHeight = 35;
constexpr s32 kSlamDoorShutWhen = 16;
constexpr s32 kSlamDoorSwitch = 20;
constexpr s32 kStopperDirection = 16;
constexpr s32 kStopperSwitch = 18;
constexpr s16 kStopsBothWays = 2;

// Timer lengths here and below are in game frames, as they are added to Now().
constexpr s32 kPossessionShake = 35;
constexpr s32 kReleaseChant = 30;
constexpr SoundEffect kPossessionSound = static_cast<SoundEffect>(17);
constexpr s32 kChantParticleEvery = 4;

// Fading away: the last frames before the timer, and how the guard shrinks and darkens in them.
constexpr s32 kFadeFrames = 80;
constexpr FixedPoint kFadeShrink = FP_FromRaw(0x20C);
constexpr s16 kFadeDarken = 2;
constexpr s32 kSmokeUntilBefore = 24;

constexpr s32 kBurstUp = 30;
constexpr s16 kBurstDrops = 20;
constexpr s16 kBurstSmokePuffs = 3;
constexpr u8 kBurstSmokeGrey = 128;
constexpr SoundEffect kBurstSound = static_cast<SoundEffect>(64);
constexpr s16 kBurstVolume = 128;
constexpr SoundEffect kSplatSound = static_cast<SoundEffect>(47);
constexpr s16 kSplatVolume = 90;
constexpr s32 kAfterBurst = 40;
constexpr s32 kEatenFade = 90;

constexpr s32 kDropCryEvery = 15;
constexpr s32 kDropSequenceBefore = 6;
constexpr u16 kDropSequence = 9;
constexpr s16 kDropSequenceVolume = 65;
constexpr s16 kDropLandSound = 15;
constexpr s32 kDropLandPitch = 0x7FFF;
constexpr s32 kAfterDropLanding = 30;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// Both tests are needed. A queued motion may not have started yet, and the last frame of the
// motion before it must not count as the end of this one.
bool AtLastFrameOf(const CrawlingGrox& guard, s16 motion)
{
    return guard.mCurrentMotion == motion && guard.OnLastFrame();
}

} // namespace

// Brain sub-states, named where the brains share them.
namespace {
// The save record keeps the sub-state as a plain number, so renumbering these would change what a
// restored guard does.
enum PanicSubStates : s16
{
    ePanicSetOff_0 = 0,
    ePanicInAir_1 = 1,
    ePanicCrawl_2 = 2,
    ePanicTurning_3 = 3,
    ePanicSpeaking_4 = 4,
    ePanicAtLocker_5 = 5,
    ePanicUsingLocker_6 = 6,
    ePanicTurningAway_7 = 7,
    ePanicWander_8 = 8,
    ePanicWanderSpeaking_9 = 9,
    ePanicHit_10 = 10,
};

// ePossessedReleasing_2 must keep the same value as eKilledBurst_2, since the release changes
// brain and still returns its own sub-state.
enum PossessedSubStates : s16
{
    ePossessedTakingOver_0 = 0,
    ePossessedControlled_1 = 1,
    ePossessedReleasing_2 = 2,
    ePossessedHit_3 = 3,
};

// Shaking and being eaten both lead to fading; the burst and the death drop both lead to the wait.
// Fading and the wait end by setting kDead.
enum KilledSubStates : s16
{
    eKilledShaking_0 = 0,
    eKilledFading_1 = 1,
    eKilledBurst_2 = 2,
    eKilledWait_3 = 3,
    eKilledEaten_4 = 4,
    eKilledDeathDrop_5 = 5,
};

// Asks for the brain's music only while the guard is in the current camera or a neighbour.
void BrainMusic(CrawlingGrox& guard, Music kind)
{
    if (gMap_5C3030.GetDirection_4811A0(guard.mLevelId, guard.mPathId, guard.mPosX, guard.mPosY) ==
        CameraPos::eCamInvalid_m1)
    {
        return;
    }
    MusicController::PlayMusic_47FD60(kind, &guard, 0, 0);
}

void SayPanic(CrawlingGrox& guard, s16 volume)
{
    Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(kWordPanic), volume, guard.mVoicePitch, &guard);
}

// The wander's wait, from now.
s32 WanderUntil()
{
    // Gives 30 to 45 frames: a byte of 0x37 keeps its low bits, 7, for a wait of 37.
    const u8 extra = Math_NextRandom();
    return Now() + kWanderWait + (extra & 15);
}

// One chance in the table's bytes below kSpeakChance, at most once every kSpeechGap frames.
bool TimeToSpeak(const CrawlingGrox& guard)
{
    // Drawn before the gap is tested, so each call uses up one random byte whether or not the
    // guard may speak.
    const u8 chance = Math_NextRandom();
    return chance < kSpeakChance && Now() > guard.mNextSpeechTime;
}

} // namespace

// Tests the nearest kind of obstacle first: walls, then slam doors, then enemy stoppers. A door
// that stands open does not end the search, so a stopper in the same place still counts.
s16 CrawlingGrox::HandleEnemyStopper_41C740(FixedPoint /*unused*/)
{
    const FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
    const FixedPoint step = FacesLeft() ? -block : block;
    const s16 direction = FacesLeft() ? 0 : 1;

    // The wall probe reaches one and a half grid blocks, further than the single block searched
    // for records below.
    if (WallHit_408750(Scaled(mSpriteScale, kWallHeight), step * FP_FromDouble(1.5)))
    {
        return 1;
    }
    // Without a path there are no records to search, so the wall test alone decides.
    if (!sPath_dword_BB47C0)
    {
        return 0;
    }

    // The search box runs from the guard's point to one block ahead and one block up, in whole
    // units. Facing left makes x2 smaller than x1.
    const auto x1 = static_cast<s16>(FP_GetExponent(mPosX));
    const auto y1 = static_cast<s16>(FP_GetExponent(mPosY));
    const auto x2 = static_cast<s16>(FP_GetExponent(mPosX + step));
    const auto y2 = static_cast<s16>(FP_GetExponent(mPosY - block));

    // mPathRecord serves as scratch space: on the way past both searches it ends up as the stopper
    // record or null.
    mPathRecord = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y1, x2, y2, TlvTypes::SlamDoor_85);
    if (mPathRecord)
    {
        const s16 shutWhen = ReadRecordField<s16>(mPathRecord, kSlamDoorShutWhen);
        const s32 open = SwitchStates_Get_466020(static_cast<u16>(ReadRecordField<s16>(mPathRecord, kSlamDoorSwitch)));
        // A door with the value 1 is shut while its switch is off, one with 0 while it is on. So 1
        // with the switch at 0 blocks, and 1 with it set lets the guard through.
        if ((shutWhen == 1 && open == 0) || (shutWhen == 0 && open != 0))
        {
            return 1;
        }
    }

    mPathRecord = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x1, y1, x2, y2, TlvTypes::EnemyStopper_47);
    if (mPathRecord)
    {
        const s16 stops = ReadRecordField<s16>(mPathRecord, kStopperDirection);
        const s32 on = SwitchStates_Get_466020(static_cast<u16>(ReadRecordField<s16>(mPathRecord, kStopperSwitch)));
        // The record's direction is 0 for left, 1 for right and 2 for both. A stopper with 1 halts
        // a guard facing right while its switch is on, and lets one facing left pass.
        if ((stops == direction || stops == kStopsBothWays) && on)
        {
            return 1;
        }
    }
    return 0;
}

// Sub-state 0 waits for the panic switch, 1 for the wake delay and 2 for the waking motion to end.
// The switch is read in 0 alone, so turning it off again does not stop a guard that has begun to
// wake.
s16 CrawlingGrox::Brain_0_Sleeping_419DE0()
{
    BrainMusic(*this, Music::eNone_0);
    switch (mBrainSubState)
    {
        case 0:
            // Takes one off on frames divisible by 16, and stops at zero.
            if (Now() % kSpareCountEvery == 0 && mSpareCounter > 0)
            {
                --mSpareCounter;
            }
            if (PanicOn_419810())
            {
                const s16 delay = Math_RandomRange_496AB0(kWakeDelayMin, kWakeDelayMax);
                // The random delay lets guards on the same switch wake at different moments. A
                // delay of 15 drawn at frame 100 ends at frame 116, as the test below is strict.
                mBrainTimer = Now() + delay;
                return 1;
            }
            break;

        case 1:
            if (Now() > mBrainTimer)
            {
                mNextMotion = kWakingUpMotion;
                return 2;
            }
            break;

        case 2:
            if (AtLastFrameOf(*this, kWakingUpMotion))
            {
                // Moves the guard forward from the sleeping layer it was built with.
                mAnimation.mRenderLayer = FP_Equal(mSpriteScale, FP_FromInteger(1)) ? kAwakeLayerFull : kAwakeLayerHalf;
                ToIdle_41C070();
                SetBrain(&CrawlingGrox::Brain_2_PanicGetALocker_419FE0);
                // Also the panic brain's starting sub-state, ePanicSetOff_0, which RunBrain stores
                // for it.
                return 0;
            }
            break;

        default:
            break;
    }
    return mBrainSubState;
}

s16 CrawlingGrox::Brain_1_Idle_419F60()
{
    BrainMusic(*this, Music::ePatrol_4);
    if (PanicOn_419810())
    {
        SetBrain(&CrawlingGrox::Brain_2_PanicGetALocker_419FE0);
    }
    // Zero is this brain's one sub-state and the panic brain's start, so the same answer fits
    // whether or not the brain has just changed.
    return 0;
}

// The guard crawls until something blocks it or it reaches a locker. When blocked, or turned down
// by the locker, it wanders for a while and then turns back to crawling. Crawling searches for
// lockers and wandering does not, which lets the guard get clear of one it could not use.
s16 CrawlingGrox::Brain_2_PanicGetALocker_419FE0()
{
    BrainMusic(*this, Music::eChase_8);
    // Losing the floor overrides whatever the guard was doing. Once it is idle again it starts
    // over from setting off, so a turn, a speech or a wander cut short by a fall is not resumed.
    if (!mCollisionLine && mBrainSubState != ePanicInAir_1)
    {
        mBrainSubState = ePanicInAir_1;
    }

    switch (mBrainSubState)
    {
        case ePanicSetOff_0:
        {
            // Compares the wanted direction, 1 for right and 0 for left, with the way the guard
            // faces. Wanting right while facing left calls for a turn before the crawl.
            const bool wrongWay = (mCrawlDirection == 1 && FacesLeft()) || (mCrawlDirection == 0 && !FacesLeft());
            if (wrongWay)
            {
                mNextMotion = kTurnAroundMotion;
                return ePanicTurning_3;
            }
            mNextMotion = kCrawlingMotion;
            return ePanicCrawl_2;
        }

        case ePanicInAir_1:
            return mCurrentMotion == kIdleMotion ? ePanicSetOff_0 : ePanicInAir_1;

        case ePanicCrawl_2:
            // Checked before the locker search, so a blocked guard turns away even when a locker
            // lies at its point.
            if (HandleEnemyStopper_41C740(FixedPoint{}))
            {
                mBrainTimer = WanderUntil();
                mNextMotion = kTurnAroundMotion;
                return ePanicTurningAway_7;
            }
            mLockerTlv = FindPantsOrWings_419750();
            if (mLockerTlv)
            {
                // Sets the idle motion at once, which the locker sub-state requires before it will
                // claim the locker.
                ToIdle_41C070();
                return ePanicAtLocker_5;
            }
            if (TimeToSpeak(*this))
            {
                mNextMotion = kSpeakingMotion;
                mNextSpeechTime = Now() + kSpeechGap;
                mSpeakWord = kWordPanic;
                return ePanicSpeaking_4;
            }
            return ePanicCrawl_2;

        case ePanicTurning_3:
            if (AtLastFrameOf(*this, kTurnAroundMotion))
            {
                mNextMotion = kCrawlingMotion;
                return ePanicCrawl_2;
            }
            return ePanicTurning_3;

        case ePanicSpeaking_4:
        case ePanicWanderSpeaking_9:
        {
            if (!AtLastFrameOf(*this, kSpeakingMotion))
            {
                return mBrainSubState;
            }
            // Both kinds of speech share this code and differ in where they return. A speech
            // during the crawl goes back to crawling, one during the wander goes back to
            // wandering.
            const bool wander = mBrainSubState == ePanicWanderSpeaking_9;
            const FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
            if (WallHit_408750(FP_FromInteger(kSpeechWallHeight), FacesLeft() ? -block : block))
            {
                // A guard stopped while crawling is about to wander and needs a fresh timer. One
                // already wandering turns back to the crawl, which does not read the timer.
                if (!wander)
                {
                    mBrainTimer = WanderUntil();
                }
                mNextMotion = kTurnAroundMotion;
                return wander ? ePanicTurning_3 : ePanicTurningAway_7;
            }
            mNextMotion = kCrawlingMotion;
            return wander ? ePanicWander_8 : ePanicCrawl_2;
        }

        case ePanicAtLocker_5:
        {
            if (!mLockerTlv)
            {
                mLockerTlv = FindPantsOrWings_419750();
            }
            // A non-zero state means the locker is already taken, so the guard falls through to
            // the random choice below.
            if (mCurrentMotion == kIdleMotion && mLockerTlv && mLockerTlv->mTlvState == 0)
            {
                // Claimed in the record itself, so another guard arriving during the delay finds
                // it taken.
                mLockerTlv->mTlvState |= kLockerClaimed;
                mNextMotion = kUsingMotion;
                mBrainTimer = Now() + kLockerUseDelay;
                return ePanicUsingLocker_6;
            }
            const u8 pick = Math_NextRandom();
            // Started for both outcomes: an odd byte goes straight to wandering, an even one gets
            // there after a turn.
            mBrainTimer = WanderUntil();
            if (pick & 0x1)
            {
                return ePanicWander_8;
            }
            mNextMotion = kTurnAroundMotion;
            return ePanicTurningAway_7;
        }

        case ePanicUsingLocker_6:
            // The save record has no field for the locker pointer, so a guard restored at this
            // point has to find its locker again.
            if (!mLockerTlv)
            {
                mLockerTlv = FindPantsOrWings_419750();
            }
            return ePanicUsingLocker_6;

        // The wander timer is already running during the turn, so the turn uses up part of the
        // wait.
        case ePanicTurningAway_7:
            if (AtLastFrameOf(*this, kTurnAroundMotion))
            {
                mNextMotion = kCrawlingMotion;
                return ePanicWander_8;
            }
            return ePanicTurningAway_7;

        case ePanicWander_8:
            // Turning here undoes the turn that began the wander, and ePanicTurning_3 then leads
            // back to the crawl.
            if (HandleEnemyStopper_41C740(FixedPoint{}) || Now() > mBrainTimer)
            {
                mNextMotion = kTurnAroundMotion;
                return ePanicTurning_3;
            }
            if (TimeToSpeak(*this))
            {
                mNextMotion = kSpeakingMotion;
                mNextSpeechTime = Now() + kSpeechGap;
                mSpeakWord = kWordPanic;
                return ePanicWanderSpeaking_9;
            }
            return ePanicWander_8;

        case ePanicHit_10:
            if (AtLastFrameOf(*this, kShakingToIdleMotion))
            {
                Set_AnimAndMotion_419890(kIdleMotion, 1);
                return ePanicSetOff_0;
            }
            // Tests the motion as well as the timer, because starting the motion again on each run
            // would keep it from ever reaching the last frame that ends this sub-state.
            if (mCurrentMotion != kShakingToIdleMotion && Now() > mBrainTimer)
            {
                Set_AnimAndMotion_419890(kShakingToIdleMotion, 1);
            }
            return ePanicHit_10;

        default:
            return mBrainSubState;
    }
}

void CrawlingGrox::vPossessed_4195F0()
{
    mLivingFlags |= kPossessed;
    // Keeps the chant that took the guard over from counting as the one that releases it.
    mPossessedDuringChant = 1;
    Set_AnimAndMotion_419890(kShakingMotion, 1);
    SetBrain(&CrawlingGrox::Brain_3_Possessed_41A5B0);
    mBrainSubState = ePossessedTakingOver_0;
    mBrainTimer = Now() + kPossessionShake;
    // Where the camera goes back to when the guard is released, or when it is destroyed while
    // still under control.
    mReturnLevel = static_cast<s16>(gMap_5C3030.currentLevel);
    mReturnPath = gMap_5C3030.currentPath;
    mReturnCamera = gMap_5C3030.currentCamera;
}

// Moves from taking over to being controlled, and from there to releasing while a chant is held. A
// hit has its own sub-state, which returns to control after the shaking ends.
s16 CrawlingGrox::Brain_3_Possessed_41A5B0()
{
    BrainMusic(*this, Music::ePossessed_9);
    switch (mBrainSubState)
    {
        case ePossessedTakingOver_0:
            if (Now() > mBrainTimer)
            {
                Set_AnimAndMotion_419890(kShakingToIdleMotion, 1);
                return ePossessedControlled_1;
            }
            return ePossessedTakingOver_0;

        case ePossessedControlled_1:
            if (Input_IsChanting_45F260() && mPossessedDuringChant == 0)
            {
                // The chant must be held past this frame for the release to happen; letting go
                // earlier returns the guard to control.
                mBrainTimer = Now() + kReleaseChant;
                SFX_Play_46FA90(kPossessionSound, 0, FP_FromInteger(1));
                Set_AnimAndMotion_419890(kShakingMotion, 1);
                return ePossessedReleasing_2;
            }
            return ePossessedControlled_1;

        case ePossessedReleasing_2:
        {
            if (!Input_IsChanting_45F260())
            {
                Set_AnimAndMotion_419890(kShakingToIdleMotion, 1);
                return ePossessedControlled_1;
            }
            if (Now() % kChantParticleEvery == 0)
            {
                // Places the particle from 0 to 30 units above the guard's point and up to 20 to
                // either side, reduced with its scale.
                const s16 up = Math_RandomRange_496AB0(0, 30);
                const s16 across = Math_RandomRange_496AB0(-20, 20);
                New_TintChant_Particle_426BE0(mPosX + Scaled(mSpriteScale, across), mPosY - Scaled(mSpriteScale, up),
                                              mSpriteScale, static_cast<Layer>(0));
            }
            // The stand-in the hero pointer holds in a level without him is no fallen hero.
            const Jex* pHero = sActiveHero_5C1B68;
            const bool heroDown = pHero && pHero != spJex_554D5C && pHero->mHealth <= FixedPoint{};
            if (Now() > mBrainTimer || heroDown)
            {
                // Control passes to the hero before the guard dies, so the destructor no longer
                // sees it as the controlled character and leaves camera and music alone.
                sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
                mLivingFlags &= static_cast<u16>(~kPossessed);
                gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mReturnLevel), mReturnPath, mReturnCamera,
                                                CameraSwapEffects::eInstantChange_0, 0, 0);
                // The sub-state stays the burst's: the released guard bursts in its next update.
                SetBrain(&CrawlingGrox::Brain_4_GetKilled_41A880);
                MusicController::PlayMusic_47FD60(Music::eNone_0, this, 0, 0);
            }
            return ePossessedReleasing_2;
        }

        case ePossessedHit_3:
            // Waits for the timer while shaking, then for the recovery motion to finish; being in
            // that motion already is what keeps it from being restarted.
            if (mCurrentMotion != kShakingToIdleMotion)
            {
                if (Now() > mBrainTimer)
                {
                    Set_AnimAndMotion_419890(kShakingToIdleMotion, 1);
                }
            }
            else if (OnLastFrame())
            {
                Set_AnimAndMotion_419890(kIdleMotion, 1);
                return ePossessedControlled_1;
            }
            return ePossessedHit_3;

        default:
            return mBrainSubState;
    }
}

// Entered at different sub-states according to the kind of death. Whoever enters at shaking,
// fading, eaten or the death drop must set mBrainTimer first, because those read it, or lead to
// fading, without setting it beforehand.
s16 CrawlingGrox::Brain_4_GetKilled_41A880()
{
    BrainMusic(*this, Music::eNone_0);
    switch (mBrainSubState)
    {
        case eKilledShaking_0:
            return AtLastFrameOf(*this, kToShakingToIdleMotion) ? eKilledFading_1 : eKilledShaking_0;

        case eKilledFading_1:
            // Shrinking and darkening begin 79 frames before the timer. After being eaten, with 90
            // frames to go, the guard keeps its size for 10 frames and changes from the 11th.
            if (mBrainTimer < Now() + kFadeFrames)
            {
                // A half-size guard shrinks below nothing before the end: drawing takes that.
                mSpriteScale = mSpriteScale - kFadeShrink;
                mRed = static_cast<s16>(mRed - kFadeDarken);
                mGreen = static_cast<s16>(mGreen - kFadeDarken);
                mBlue = static_cast<s16>(mBlue - kFadeDarken);
            }
            // Smoke stops earlier than the fade: with the timer at frame 200, the last puff comes
            // at 175 and the guard is marked dead at 201.
            if (Now() < mBrainTimer - kSmokeUntilBefore)
            {
                DeathSmokeEffect(true);
            }
            if (Now() > mBrainTimer)
            {
                mFlags.Set(kDead);
            }
            return eKilledFading_1;

        case eKilledBurst_2:
        {
            if (auto* pGibs = mivo_new<Gibs>())
            {
                // Takes the guard's velocity, so it must come before the velocities are cleared
                // below.
                pGibs->ctor_40FB40(GibType::eGrox_1, mPosX, mPosY, mVelocityX, mVelocityY, mSpriteScale, 0);
            }
            const FixedPoint up = mPosY - Scaled(mSpriteScale, kBurstUp);
            if (auto* pBlood = mivo_new<Blood>())
            {
                pBlood->ctor_40F0B0(mPosX, up, FixedPoint{}, FixedPoint{}, mSpriteScale, kBurstDrops);
            }
            New_Smoke_Particles_426C70(mPosX, up, mSpriteScale, kBurstSmokePuffs, kBurstSmokeGrey, kBurstSmokeGrey,
                                       kBurstSmokeGrey);
            SFX_Play_46FA90(kBurstSound, kBurstVolume, mSpriteScale);
            SFX_Play_46FA90(kSplatSound, kSplatVolume, mSpriteScale);
            // Hides the body and freezes its animation, since the guard object itself remains
            // until the wait is over.
            mAnimation.mAnimFlags &= ~(AnimationBase::eBit3_Render | AnimationBase::eBit2_Animate);
            Set_AnimAndMotion_419890(kShakingMotion, 1);
            mVelocityX = FixedPoint{};
            mVelocityY = FixedPoint{};
            // With no health left the destructor treats the guard as killed, and its record's
            // respawn field decides what is passed on.
            mHealth = FixedPoint{};
            mBrainTimer = Now() + kAfterBurst;
            return eKilledWait_3;
        }

        case eKilledWait_3:
            // Shared by two deaths: 40 frames after a burst, 30 after landing from a death drop.
            if (Now() > mBrainTimer)
            {
                mFlags.Set(kDead);
            }
            return eKilledWait_3;

        case eKilledEaten_4:
            if (Now() > mBrainTimer)
            {
                mBrainTimer = Now() + kEatenFade;
                // Reuses the fade with a new timer instead of having an ending of its own.
                return eKilledFading_1;
            }
            return eKilledEaten_4;

        case eKilledDeathDrop_5:
        {
            // Leaves before the countdown below is worked out, so the frames left are at least 1
            // there and the cry is not repeated at zero.
            if (Now() >= mBrainTimer)
            {
                Environment_SFX_457A40(kDropLandSound, 0, kDropLandPitch, this);
                if (auto* pShake = mivo_new<ScreenShake>())
                {
                    pShake->ctor_4ACF70(0, 0);
                }
                mBrainTimer = Now() + kAfterDropLanding;
                return eKilledWait_3;
            }
            const s32 left = mBrainTimer - Now();
            if (left % kDropCryEvery == 0)
            {
                // The volume falls with the time left: 45, 30 and 15 frames give 90, 60 and 30, so
                // the guard sounds further away each time.
                SayPanic(*this, static_cast<s16>(2 * left));
            }
            // Tests for equality, so the sequence starts on the one frame that is 6 before the
            // landing.
            if (mBrainTimer == Now() + kDropSequenceBefore)
            {
                SND_SEQ_Play_4CAB10(kDropSequence, 1, kDropSequenceVolume, kDropSequenceVolume);
            }
            return eKilledDeathDrop_5;
        }

        default:
            return mBrainSubState;
    }
}

// Keeps the crawler in existence for as long as the guard that replaced it. That guard is looked
// up by id on each run instead of held by pointer, so one already deleted is simply not found, and
// the crawler is then marked dead too.
s16 CrawlingGrox::Brain_5_Transformed_41ADF0()
{
    BrainMusic(*this, Music::eNone_0);
    BaseGameObject* pTransformed = sObjectIds_5C1B70.Find_449CF0(mTransformedId);
    if (!pTransformed || pTransformed->mFlags.Get(kDead))
    {
        mFlags.Set(kDead);
    }
    return 0;
}
