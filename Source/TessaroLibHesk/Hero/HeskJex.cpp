/*
 * Runs the hero from construction to destruction: the constructor takes hold of the animation
 * blocks and starts him falling, vUpdate_41FDB0 drives him frame by frame, and the destructor
 * gives everything back. In a frame the current motion's handler moves him first; events, forced
 * motions and resumed motions may then replace the motion, and one later step switches the
 * animation to match. Health, the power aura, queued voices and the Oldmask power follow after
 * that, so a motion they set is shown a frame later. A change of level drops pointers and powers
 * that belong to the level being left.
 */
#include "Hero/HeskJex.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/HeskFrameCallbacks.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskGrid.hpp"
#include "Core/HeskMath.hpp"
#include "Core/HeskMemory.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Effects/HeskAbilityRing.hpp"
#include "Effects/HeskShadow.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hazards/HeskBaseThrowable.hpp"
#include "Hazards/HeskThrowableArray.hpp"
#include "Hero/HeskJexFiles.hpp"
#include "Hero/HeskJexSounds.hpp"
#include "Input/HeskInputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskLevelIds.hpp"
#include "Map/HeskMap.hpp"
#include "Mechanisms/HeskMusicTrigger.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskMusicController.hpp"
#include "Sound/HeskSfx.hpp"
#include "Sound/HeskSound.hpp"

namespace Hesk {

s16 gJexInvulnerableCheat_5076E4 = 0;
s16 sQwCheat_FlyingEnabled_50771C = 0;
s16 gInfiniteGrenades_5076EC = 0;

const TintEntry kJexTints[] = {
    {5, 25, 25, 25}, {6, 25, 25, 25}, {8, 125, 125, 95}, {9, 120, 120, 90}, {-1, 102, 102, 102},
};

namespace {

using RM = ResourceManager;

constexpr s32 kMaxFrameWidth = 135;
constexpr s32 kMaxFrameHeight = 80;
constexpr s16 kRenderLayer = 32;
constexpr s32 kStartGridColumn = 4;
constexpr s32 kStartYBelowCamera = 240;

// Motion numbers index both the handler table and the table of animation ids, so they have to
// change together with those tables.
constexpr s16 kMotionFall = 3;
constexpr s16 kMotionNull = 15;
constexpr s16 kMotionLoadedSaveSpawn = 62;
constexpr s16 kMotionToFall = 87;
constexpr s16 kMotionWalkOffEdge = 93;
constexpr s16 kMotionSpeakRaised = 9;
constexpr s16 kMotionSpeakAlarmed = 10;
constexpr s16 kMotionChant = 150;
// Both ends count as speaking, which covers the two speaking motions 9 and 10 that a queued voice
// starts.
constexpr s16 kFirstSpeakMotion = 7;
constexpr s16 kLastSpeakMotion = 14;

constexpr u32 kPadDirections = 0xF000;
constexpr u32 kPadRun = 0x8;

constexpr SeqId kChantSequence = 11;
constexpr SoundEffect kAuraSound = 21;
constexpr s16 kAuraVolume = 25;
constexpr s16 kAuraPitch = 2650;
// A bit mask and not a count: the low five bits of the frame number are zero once in 32 frames.
constexpr s32 kAuraEveryFrames = 0x1F;

constexpr s16 kWorkerDiedVoice = 16;
constexpr s16 kVoiceDelayMin = 22;
constexpr s16 kVoiceDelayMax = 30;
constexpr s16 kVoiceAngry = 5;

constexpr s32 kVortaalPowerFrames = 32000;
constexpr s16 kOldmaskLevel = 2;
constexpr s16 kMenuLevel = 0;
constexpr s16 kCreditsLevel = 10;
constexpr u32 kLevelPalette = 350;

constexpr u32 kBasicResource = kJexBasicResource;
constexpr u32 kBasic1Resource = kJexBasic1Resource;
// Positions in mAnimResources; the constructor starts the animation from the block in slot 45.
constexpr std::size_t kBasicSlot = 0;
constexpr std::size_t kBasic1Slot = 45;

struct VortaalFile
{
    const char* name;
    u32 id;
};
constexpr VortaalFile kVortaalFiles[] = {{"JEXMORPH.BAN", 117}, {"VRTMORPH.BAN", 121}, {"SPLINE.BAN", 355}};

bool IsLoaded(u32 id)
{
    // The third argument is 0 here, so asking takes no hold on the block, unlike the 1 passed
    // where a block is kept.
    return RM::GetLoadedResource_4554F0(RM::Resource_Anim, id, 0, 0) != nullptr;
}

// Marks a held object dead and lets go of it, giving its reference back when the hero holds one.
template <class T>
void DropHeld(T*& object, bool holdsReference)
{
    // The pointer comes in by reference, so the member itself ends up null and a repeated call
    // does nothing.
    if (object)
    {
        object->SetDead();
        if (holdsReference)
        {
            --object->mRefCount;
        }
        object = nullptr;
    }
}

} // namespace

// The position of an id is its slot in mHeldResources: the block with id 43 goes to slot 0 and the
// one with id 2035 to slot 8. Reordering the ids moves the blocks to other slots.
const std::array<u32, Jex::kHeldResourceCount> Jex::kHeldResourceOrder = {43, 20, 26, 27, 48, 19,
                                                                            312, 366, 2035, 349, 60, 354};

void Jex::ctor_420770(s32 frameTableOffset, s32 /*arg2*/, s32 /*arg3*/, s32 /*arg4*/)
{
    // 1.
    ctor_401090();
    mTypeId = Types::eJex_43;
    mFlags.Set(kKeepOnDestroyAll);
    // From here on the destructor has something to give back; without this mark it returns at
    // once.
    mConstructed = true;

    // 2.
    Init_GameStates_41CEC0();

    // 3.
    mAnimResources = {};
    // Both arrays start out null because AcquireResources fills in just the slots it has a block
    // for, and ReleaseResources tells a held block by its not being null.
    mHeldResources = {};
    AcquireResources();

    // 4.
    mAnimResourceSlot = static_cast<s16>(kBasic1Slot);
    // Needs the block in slot 45, so the resources have to be acquired before this.
    Animation_Init_417FD0(frameTableOffset, kMaxFrameWidth, kMaxFrameHeight, mAnimResources[kBasic1Slot], 1);
    SetOwnFrameCallbacks(mAnimation, FrameCallbackOwner::eJex_0);

    // 5.
    PSX_Point camera = {};
    gMap_507BA8.GetCurrentCamCoords_444890(&camera);
    // Places him at grid column 4 of the current camera at full scale, and 240 below the camera's
    // top: a camera at y 480 gives 720. With no line under him he starts in the falling motion.
    mPosX = FP_FromInteger(camera.x + XGrid_Index_To_XPos(FP_FromInteger(1), kStartGridColumn));
    mPosY = FP_FromInteger(camera.y + kStartYBelowCamera);
    mLastLineY = mPosY;
    mSpeedX = FixedPoint{};
    mSpeedY = FixedPoint{};
    mCurrentLine = nullptr;
    mCurrentMotion = kMotionFall;
    mAnimation.mRenderLayer = kRenderLayer;

    // 6.
    mInputBuffer = 0;
    mReleasedBuffer = 0;
    mSubState = 0;
    mHitMotion = -1;
    mStateTimer = gnFrameCount_507670;
    mSubStateTimer = 0;
    mHealthRegenFrame = 0;
    mVelXDecay = FixedPoint{};
    mAnimStartFrame = 0;
    // Negative means that no voice is waiting; 0 would count as one.
    mQueuedVoice = -1;
    mQueuedVoiceFrame = 0;
    mContinueTopLeft = {};
    mContinueBottomRight = {};
    mContinueCamera = 0xFFFF;
    mContinuePath = -1;
    mContinueLevel = gMap_507BA8.mCurrentLevel;
    mContinueZone = 0;
    mContinueParam1 = 0;
    mContinueParam2 = 0;
    mContinueSpriteScale = mSpriteScale;
    mContinuePowerFramesLeft = 0;
    mContinueHasVortaalPower = 0;
    mDeathFadeOut = nullptr;
    mPickupObject = nullptr;
    mPullRingRope = nullptr;
    mCircularFade = nullptr;
    mPowerRingTimer = 0;
    mHasVortaalPower = 0;
    mStoneStep = 0;
    mStoneRecord = {};
    mOrbWhirlWind = nullptr;
    mPossessTarget = nullptr;
    mDestLevel = 0;
    mDestPath = 0;
    mDestCamera = 0;
    mDestId = 0;
    mThrowable = nullptr;
    mThrowableCount = 0;
    mThrowDirection = 0;
    mPortalSubState = 0;
    mBirdPortal = nullptr;
    mSaveData = nullptr;
    mLivingFlags |= kSetsOffExplosives;
    // Assigns the whole word, so the dead mark and the flags for the Oldmask power are cleared
    // along with the rest. The second flag word loses just its low five bits.
    mJexFlags1.Raw() = eSoftLanding;
    mJexFlags2.Clear(static_cast<u16>(0x1F));
    // The constructor tints for the current level, while a screen change tints for the next one,
    // as the current level is still the old one at that point.
    SetTint_418750(kJexTints, static_cast<LevelIds>(gMap_507BA8.mCurrentLevel));
    mAnimation.mFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mRenderMode = 0;

    // 7.
    sControlledCharacter_50767C = this;
    mShadow = hesk_new<Shadow>();
}

void Jex::AcquireResources()
{
    for (const JexFile& file : kJexConstructionFiles)
    {
        // The first id stands for the whole file: if its block is in memory, the file is not read
        // again unless it is marked eAlways.
        if (file.mLoad == JexFileLoad::eAlways || !IsLoaded(file.mIds[0]))
        {
            RM::LoadResourceFile_455270(file.mName, nullptr, RM::eFirstFit);
        }
        for (s32 i = 0; i < file.mIdCount; ++i)
        {
            const u32 id = file.mIds[i];
            // Passing 1 takes a hold on the block, which ReleaseResources gives back later.
            u8** block = RM::GetLoadedResource_4554F0(RM::Resource_Anim, id, 1, 0);
            if (id == kBasicResource)
            {
                mAnimResources[kBasicSlot] = block;
            }
            else if (id == kBasic1Resource)
            {
                mAnimResources[kBasic1Slot] = block;
            }
            else
            {
                for (std::size_t k = 0; k < kHeldResourceOrder.size(); ++k)
                {
                    if (kHeldResourceOrder[k] == id)
                    {
                        mHeldResources[k] = block;
                    }
                }
            }
        }
    }
}

void Jex::ReleaseResources()
{
    // The animation gives back the block it shows itself.
    for (const std::size_t slot : {kBasicSlot, kBasic1Slot})
    {
        // A reference to the slot, so that setting it to null below changes the array and not a
        // copy.
        u8**& block = mAnimResources[slot];
        // With the block of slot 45 on show, just the one in slot 0 is freed here; freeing both
        // would give the shown block back twice.
        if (block && block != mAnimation.mAnimRes)
        {
            RM::FreeResource_455550(block);
        }
        block = nullptr;
    }
    for (u8**& block : mHeldResources)
    {
        if (block)
        {
            RM::FreeResource_455550(block);
            block = nullptr;
        }
    }
}

void Jex::dtor_420C80()
{
    // A hero that was never built holds nothing, and a second run finds nothing to give back.
    if (!mConstructed)
    {
        return;
    }
    mConstructed = false;

    MusicController::ClearObject(this);
    SND_Seq_Stop_477A60(kChantSequence);
    ReleaseResources();

    // The second argument must say whether the hero took a reference. The three pointers passed
    // with false are also among those ForgetUnheldObjects clears, since nothing keeps their
    // objects alive for him.
    DropHeld(mDeathFadeOut, true);
    DropHeld(mPickupObject, true);
    DropHeld(mPullRingRope, true);
    DropHeld(mCircularFade, false);
    DropHeld(mOrbWhirlWind, false);
    DropHeld(mPossessTarget, true);
    DropHeld(mThrowable, false);

    // Both are cleared even if the player is steering another creature at this moment.
    sActiveHero_507678 = nullptr;
    sControlledCharacter_50767C = nullptr;
}

void Jex::ForgetUnheldObjects()
{
    // The pointers are cleared without calling SetDead, because their objects may already be gone
    // and marking them would write to freed memory.
    mCurrentTlv = nullptr;
    mCircularFade = nullptr;
    mOrbWhirlWind = nullptr;
    mThrowable = nullptr;
    mBirdPortal = nullptr;
}

void Jex::SwitchToMotionAnimation(s16 motion)
{
    // Checked first, because the motion is used as an array index on the next line.
    RequireValidMotion(motion);
    const FlatAnimRecord record = AnimRec_Hesk(sJex_motion_anim_ids[static_cast<std::size_t>(motion)]);
    u8** block = StateToAnimResource_4204F0(motion);
    if (block)
    {
        mAnimation.Set_Animation_Data_402A40(record.mFrameTableOffset, block);
    }
    else
    {
        // A missing block is drawn as nothing: the block shown until now may already be given back.
        mAnimation.mAnimRes = nullptr;
    }
    // Recorded even when there was no block to show.
    mAnimStartFrame = gnFrameCount_507670;
}

bool Jex::UpdateFlyMode()
{
    // Flying applies while the player steers the hero himself, not a creature he possesses.
    if (!sQwCheat_FlyingEnabled_50771C || sControlledCharacter_50767C != this)
    {
        return false;
    }
    // Gets him off a platform first. The walk-off motion this may set is replaced below by
    // kMotionToFall, so when the cheat is switched off his next frame starts a fall from where he
    // hovers.
    VOnTrapDoorOpen_42EED0();
    // Flying also brings a dead hero back, as the rest of the frame would otherwise stop at the
    // dead check.
    mJexFlags1.Clear(eDead);
    mLastLineY = mPosY;
    mCurrentMotion = kMotionToFall;
    mCurrentLine = nullptr;

    const InputObject& input = Input();
    if (input.IsAnyHeld(kPadDirections))
    {
        // The mask keeps the index within the eight directions of the step tables.
        const std::size_t dir = static_cast<std::size_t>(input.GetDir() & 7);
        const FixedPoint stepX = sJexFlyVelX[dir];
        const FixedPoint stepY = sJexFlyVelY[dir];
        // Sideways he moves twice the table's step, or three times with run held; up and down it
        // is once or twice. A step of 4 gives 8 or 12 across and 4 or 8 vertically.
        mSpeedX = FP_Multiply(FP_FromInteger(2), stepX);
        mSpeedY = stepY;
        if (input.IsAnyHeld(kPadRun))
        {
            mSpeedX = mSpeedX + stepX;
            mSpeedY = mSpeedY + stepY;
        }
        mPosX = mPosX + mSpeedX;
        mPosY = mPosY + mSpeedY;

        PSX_Point size = {};
        gMap_507BA8.Get_map_size_444870(&size);
        const FixedPoint one = FP_FromInteger(1);
        // Keeps him inside the map, from 0 to one below its size: on a map 1024 wide the largest x
        // is 1023.
        if (mPosX < FixedPoint{})
        {
            mPosX = FixedPoint{};
        }
        if (mPosX >= FP_FromInteger(size.x))
        {
            mPosX = FP_FromInteger(size.x) - one;
        }
        if (mPosY < FixedPoint{})
        {
            mPosY = FixedPoint{};
        }
        if (mPosY >= FP_FromInteger(size.y))
        {
            mPosY = FP_FromInteger(size.y) - one;
        }
    }
    else
    {
        mSpeedX = FixedPoint{};
        mSpeedY = FixedPoint{};
    }
    SetActiveCameraDelayedFromDir_401C90();
    // Tells vUpdate_41FDB0 to skip the rest of the frame, so no motion handler runs while he
    // flies.
    return true;
}

void Jex::vUpdate_41FDB0()
{
    // 1.
    if (gJexInvulnerableCheat_5076E4)
    {
        mHealth = FP_FromInteger(1);
    }

    // 2.
    if (!Input_IsChanting_4334C0())
    {
        mJexFlags1.Clear(eControlJustReturned);
    }

    // 3.
    if (UpdateFlyMode())
    {
        return;
    }

    // 4.
    mAnimation.mFlags |= AnimationBase::eBit2_Animate;
    // Motion and position are noted before the handler runs, as steps 6 and 9 compare against them
    // to see what it changed.
    s16 oldMotion = mCurrentMotion;
    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    (this->*CheckedMotionHandler(mCurrentMotion))();
    if (mCurrentLine)
    {
        // Drops the fraction of the 16.16 value so that he stands on whole pixels: 100.75 becomes
        // 100.
        mPosY.fpValue &= ~0xFFFF;
    }

    // 5.
    if (mJexFlags1.Get(eDead))
    {
        // The handler of a dead hero's motion has still run, but records, animation switches,
        // health and voices are skipped.
        return;
    }

    // 6.
    if (oldX != mPosX || oldY != mPosY || (gYarb_507680 && sControlledCharacter_50767C == gYarb_507680))
    {
        // Looked up at a single point, and just when he has moved or the player steers
        // gYarb_507680; otherwise the record found earlier stays in place.
        mCurrentTlv = gMap_507BA8.TLV_Get_At_446060(nullptr, mPosX, mPosY, mPosX, mPosY);
        VOn_Tlv_Collision_421130(mCurrentTlv);
    }

    // 7.
    if (mForcedMotionPending)
    {
        ToKnockback_422D90(1, 0);
        // The stored hit motion overrides whatever motion the knockback chose. oldMotion is set to
        // the same value, so mMotionChanged is what makes step 9 switch the animation.
        mCurrentMotion = mHitMotion;
        oldMotion = mHitMotion;
        mNextMotion = 0;
        mHitMotion = 0;
        mMotionChanged = 1;
        mForcedMotionPending = 0;
        mJexFlags1.Clear(eResumePreviousMotion);
    }

    // 8.
    if (Event_Get_417250(kEventScreenShake) && IsStanding_41FC10())
    {
        // Has to come before step 9, so that the knockback's animation shows in the same frame.
        ToKnockback_422D90(1, 0);
    }

    // 9.
    if (mCurrentMotion != oldMotion || mMotionChanged)
    {
        mMotionChanged = 0;
        if (mCurrentMotion != kMotionNull)
        {
            SwitchToMotionAnimation(mCurrentMotion);
            // Coming back from nowhere or from a loaded save, the animation goes on at the stored
            // frame instead of its first one.
            if (oldMotion == kMotionNull || oldMotion == kMotionLoadedSaveSpawn)
            {
                mAnimation.SetFrame_402AC0(mQueuedMotionFrame);
            }
        }
    }
    else if (mJexFlags1.Get(eResumePreviousMotion))
    {
        // Reached only in a frame without a motion change; until then the flag stays set and the
        // resume waits.
        mCurrentMotion = mQueuedMotion;
        SwitchToMotionAnimation(mCurrentMotion);
        mAnimation.SetFrame_402AC0(mQueuedMotionFrame);
        mJexFlags1.Clear(eResumePreviousMotion);
    }

    // 10.
    if (gnFrameCount_507670 >= mHealthRegenFrame && mHealth > FixedPoint{})
    {
        // Health returns in full at once and not bit by bit, and a hero at 0 is not revived.
        mHealth = FP_FromInteger(1);
    }

    // 11.
    UpdatePowerAura();

    // 12.
    if (Event_Get_417250(kEventWorkerCallsHero))
    {
        mQueuedVoice = kWorkerDiedVoice;
        const s16 delay = Math_RandomRange_450F20(kVoiceDelayMin, kVoiceDelayMax);
        // A new call replaces a voice still waiting. At frame 1000 a delay of 25 has him speak at
        // frame 1025.
        mQueuedVoiceFrame = gnFrameCount_507670 + delay;
        if (MusicTrigger* trigger = hesk_new<MusicTrigger>())
        {
            trigger->ctor_443A60(1, 1, 0, 90);
        }
    }

    // 13.
    UpdateQueuedVoice();

    // 14.
    UpdateOldmaskPower();
}

void Jex::UpdatePowerAura()
{
    // Zero means no power. While he is not drawn the function stops here, so the timer cannot run
    // out either.
    if (!mPowerRingTimer || !(mAnimation.mFlags & AnimationBase::eBit3_Render))
    {
        return;
    }
    // The timer does not end the Vortaal power; it matters for the other one alone, which still
    // lasts through the frame the timer names.
    if (mPowerRingTimer < gnFrameCount_507670 && !mHasVortaalPower)
    {
        mPowerRingTimer = 0;
        return;
    }
    if ((gnFrameCount_507670 & kAuraEveryFrames) == 0)
    {
        PSX_RECT box = {};
        VGetBoundingRect(&box, 1);
        // The rectangle's w and h are used as its right and bottom edges, not as sizes: edges at
        // 100 and 140 give the middle 120.
        const FixedPoint x = FP_FromInteger((box.x + box.w) / 2);
        const FixedPoint y = FP_FromInteger((box.y + box.h) / 2);
        AbilityRing::Factory_447590(x, y, mHasVortaalPower ? RingTypes::eVortaalPower_4 : RingTypes::eHealing_0);
        SFX_Play_43AE60(kAuraSound, kAuraVolume, kAuraPitch, this);
    }
}

void Jex::UpdateQueuedVoice()
{
    if (mQueuedVoice < 0 || gnFrameCount_507670 < mQueuedVoiceFrame)
    {
        return;
    }
    const bool speaking = mCurrentMotion >= kFirstSpeakMotion && mCurrentMotion <= kLastSpeakMotion;
    // The voice is also lost, not put off, if he is chanting or already speaking when it falls
    // due.
    if (gMap_507BA8.Is_Point_In_Current_Camera_4449C0(mLevelId, mPathNumber, mPosX, mPosY, 0) &&
        mCurrentMotion != kMotionChant && !speaking)
    {
        if (mCurrentMotion == 0 || mCurrentMotion == kMotionNull)
        {
            // This runs after step 9, and in the next frame the old and the current motion are
            // already equal, so without this mark the speaking animation would not start. In
            // motions other than these two the voice plays without a change of motion.
            mMotionChanged = 1;
            const bool alarmed = mQueuedVoice == kVoiceAngry || mQueuedVoice == kWorkerDiedVoice;
            mCurrentMotion = alarmed ? kMotionSpeakAlarmed : kMotionSpeakRaised;
        }
        if (mQueuedVoice == kVoiceAngry)
        {
            Event_Broadcast_417220(kEventHeroCommotion, sActiveHero_507678);
        }
        Tallek_SFX_42A4D0(static_cast<QelSounds>(mQueuedVoice), 0, 0, this);
    }
    // An off-screen hero loses the voice.
    mQueuedVoice = -1;
}

void Jex::UpdateOldmaskPower()
{
    // The gift is noted on the way into Oldmask, while it is still the next level, and handed over
    // below once it is the current one.
    if (mJexFlags1.Get(eVelmorraDone) && mJexFlags1.Get(eDuneskDone) && !mJexFlags1.Get(eGiveVortaalFromOldmask) &&
        gMap_507BA8.mNextLevel == kOldmaskLevel)
    {
        LOG_INFO("Set e2A8_eBit15_bGiveVortaalFromOldmask");
        mJexFlags1.Set(eGiveVortaalFromOldmask);
    }
    if (!mJexFlags1.Get(eGiveVortaalFromOldmask))
    {
        return;
    }
    // Static, so the message is logged once per program run and not once per hero.
    static bool sHaveLogged = false;
    if (!sHaveLogged)
    {
        sHaveLogged = true;
        LOG_INFO("Have e2A8_eBit15_bGiveVortaalFromOldmask " << gMap_507BA8.mCurrentLevel);
    }
    // eVortaalGranted makes this happen once for a hero, although the gift flag stays set.
    if (!mJexFlags1.Get(eVortaalGranted) && gMap_507BA8.mCurrentLevel == kOldmaskLevel)
    {
        LOG_INFO("Set field_16C_bHaveVortaal TRUE");
        for (const VortaalFile& file : kVortaalFiles)
        {
            if (!IsLoaded(file.id))
            {
                RM::LoadResourceFile_455270(file.name, nullptr, RM::eFirstFit);
                RM::GetLoadedResource_4554F0(RM::Resource_Anim, file.id, 1, 0);
            }
        }
        mHasVortaalPower = 1;
        // With mHasVortaalPower set, UpdatePowerAura ignores the expiry; the timer must still be
        // non-zero for the aura to show.
        mPowerRingTimer = gnFrameCount_507670 + kVortaalPowerFrames;
        mJexFlags1.Set(eVortaalGranted);
    }
}

void Jex::vRender_420F30(PrimHeader** ot)
{
    if (!mJexFlags1.Get(eDead))
    {
        // A dead hero's animation keeps the scale it last had.
        mAnimation.mSpriteScale = mSpriteScale;
    }
    switch (mCurrentMotion)
    {
        case kMotionNull:
        case 75:
        case 78:
        case 81:
        case 84:
            // Inside a well, or nowhere.
            return;
        default:
            VRender_417DA0(ot);
    }
}

void Jex::vScreenChanged_422640()
{
    // 1.
    if (sControlledCharacter_50767C == this || (gYarb_507680 && sControlledCharacter_50767C == gYarb_507680))
    {
        // He moves along to the new level and path while the player steers him or gYarb_507680;
        // when another creature is steered he stays registered where he was left.
        mLevelId = gMap_507BA8.mNextLevel;
        mPathNumber = gMap_507BA8.mNextPath;
    }

    // 2.
    if (gMap_507BA8.mNextLevel == gMap_507BA8.mCurrentLevel)
    {
        // A change of path or camera within the level ends here, so throwables and powers are
        // kept.
        return;
    }

    // The level's objects go with it, and so may what the hero points at without a reference.
    ForgetUnheldObjects();

    // 3.
    SetTint_418750(kJexTints, static_cast<LevelIds>(gMap_507BA8.mNextLevel));
    // The current level is still the one being left, so on the way out of the menu there is
    // nothing to take away.
    if (gMap_507BA8.mCurrentLevel != kMenuLevel)
    {
        if (gpThrowableArray_50E26C && mThrowableCount > 0)
        {
            // Must come before the count is zeroed below, since it hands the count over.
            gpThrowableArray_50E26C->Remove_4540D0(mThrowableCount);
        }
        mThrowableCount = 0;
        if (u8** palette = RM::GetLoadedResource_4554F0(RM::Resource_Palt, kLevelPalette, 0, 0))
        {
            RM::FreeResource_455550(palette);
        }
        // Tested before the timer is zeroed, as the timer is part of the condition.
        if (mPowerRingTimer && mHasVortaalPower)
        {
            Free_Vortaal_Resources_42F4C0();
        }
        mPowerRingTimer = 0;
    }

    // 4.
    if (gMap_507BA8.mNextLevel == kMenuLevel || gMap_507BA8.mNextLevel == kCreditsLevel)
    {
        // The constructor sets kKeepOnDestroyAll on him, so he is marked dead explicitly for the
        // menu and the credits.
        SetDead();
    }
}

void Jex::VOnTrapDoorOpen_42EED0()
{
    // Makes the call harmless off a platform, which lets UpdateFlyMode make it in every flying
    // frame.
    if (!mPlatform)
    {
        return;
    }
    // A dead hero leaves the platform too, but keeps his motion.
    if (!mJexFlags1.Get(eDead))
    {
        VSetMotion(kMotionWalkOffEdge);
    }
    LeavePlatform();
    mLastLineY = mPosY;
}

s16 Jex::VTakeDamage_4214E0(BaseGameObject* /*attacker*/)
{
    // Not built yet: the hero takes no damage.
    NOT_IMPLEMENTED();
    return 0;
}

void Jex::VOn_Tlv_Collision_421130(Path_TLV* /*tlv*/)
{
    // Not built yet: the records under the hero do nothing.
    NOT_IMPLEMENTED();
}

} // namespace Hesk
