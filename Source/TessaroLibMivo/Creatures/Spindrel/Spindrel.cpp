// The web spinner: its resource tables, construction, destruction, damage, possession and the slots
// it answers.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/Grid.hpp"
#include "Creatures/Spindrel/SpindrelBody.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

namespace {

using namespace SpindrelBody;

constexpr s16 kHalfScaleLayer = 8;
constexpr s16 kFullScaleLayer = 27;
constexpr s32 kRecordXOffset = 12;
constexpr s32 kDropInRise = 20;
constexpr s32 kFloorProbe = 24;
// The raycast in the constructor picks one of these two by the scale, so that it looks for floor
// lines of its own layer.
constexpr u32 kFloorMaskFull = 1;
constexpr u32 kFloorMaskHalf = 16;

// The three rows hold the same colour, so the tint does not depend on which row is picked.
const TintEntry kSpindrelTints[] = {
    {3, 105, 105, 105},
    {11, 105, 105, 105},
    {-1, 105, 105, 105},
};

// Raised by a dying creature; the workers nearby answer it.
constexpr s32 kEventCreatureDying = 15;
// In raw units, a health of 1.0 is 65536: six bites leave 6556, and the seventh goes below zero
// and is clamped to 0.
constexpr FixedPoint kWurmelBite = FP_FromRaw(9830); // 0.15
constexpr s16 kDeathSequenceVolume = 127;
constexpr s16 kBloodDrops = 50;
constexpr FixedPoint kBloodSpread = FP_FromInteger(5);

} // namespace

u16 sSpindrelDelayIdx_5C92EC = 0;

// Runs parallel to kSpindrelAnimSlots: each slot is the id less 600, so block 614 goes in slot 14.
// ResBlockIndexOfMotion names the same slots, so a change here must be made there too.
const std::array<s32, Spindrel::kSlotCount> kSpindrelAnimIds = {600, 605, 614, 604, 601, 615, 610, 609};
const std::array<u16, Spindrel::kSlotCount> kSpindrelAnimSlots = {0, 5, 14, 4, 1, 15, 10, 9};

bool Spindrel::BrainIs(TSpindrelBrainFn fn) const
{
    return BrainFn_Equals(fn, mBrainState);
}

void Spindrel::SetBrain(TSpindrelBrainFn fn)
{
    BrainFn_Set(mBrainState, fn);
}

s16 Spindrel::BrainIndex() const
{
    return BrainToSaveIndex(mBrainState, sSpindrel_brain_table, BrainIndexMatch::eFirst);
}

// Resources and the idle animation come first, then the record's position, scale, entrance and
// options, and last the floor. The opening read at offset 36 covers the last two of the record's
// 38 bytes, so the later field reads lie inside it.
void Spindrel::ctor_4879B0(Path_TLV* pTlv, s32 tlvInfo)
{
    // A record shorter than its fields is refused, naming the record, before anything is built.
    ReadRecordField<s16>(pTlv, SpindrelRecord::kLength - 2);

    ctor_408240(kResourceBlocks);
    mLastVoxcallCounter = -1;
    SetType(MivoTypes::eSpindrel_96);
    mTlvInfo = tlvInfo;

    for (s32 i = 0; i < kSlotCount; ++i)
    {
        // Stored straight into its fixed slot, because ResBlockForMotion_488130 finds a motion's
        // block by slot number and not by resource id.
        mResources.mItems[kSpindrelAnimSlots[i]] = ResourceManager::GetLoadedResource_49C2A0(
            ResourceManager::Resource_Anim, static_cast<u32>(kSpindrelAnimIds[i]), 1, 0);
    }
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kExtraAnimBlock);
    const FlatAnimRecord idle = AnimRec_Mivo(sSpindrel_motion_anim_ids[eIdle_0]);
    u8** ppIdle = Add_Resource_4DC130(ResourceManager::Resource_Anim, idle.mResourceId);
    Animation_Init_424E10(idle.mFrameTableOffset, idle.mMaxW, idle.mMaxH, ppIdle, 1, 1);
    // Set before the early return below, because dtor_487FC0 resets the path record through this
    // id even when construction stops there.
    mSpindrelTlvInfo = static_cast<u32>(tlvInfo);
    if (mFlags.Get(kDead))
    {
        // Without its idle animation it cannot be drawn: it goes at once.
        return;
    }
    SetTint_425600(kSpindrelTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    mLivingFlags |= kCanBePossessed | kCanSetOffExplosives;
    mPlatformId = -1;
    mVoxcallReturnSubState = -1;
    mVoxcallAnswerMotion = -1;
    mWebId = -1;
    mMeatId = -1;
    mTargetId = -1;
    mPullRopeId = -1;
    mBrainTimer = 0;
    mBrainSubState = 0;
    mCurrentMotion = eIdle_0;
    mNextMotion = eIdle_0;
    mInputCommands = 0;

    mPosX = FP_FromInteger(pTlv->mTopLeft.x + kRecordXOffset);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    const s16 scale = ReadRecordField<s16>(pTlv, SpindrelRecord::kScale);
    // A value other than 0 or 1 leaves the scale and layer as they already were. This has to come
    // before the entrance switch, which measures a grid block from mSpriteScale.
    if (scale == 1 || scale == 0)
    {
        SetHalfOrFullScale(scale == 1, kHalfScaleLayer, kFullScaleLayer);
    }

    // Turns it towards the hero, if there is one. The two side entrances below set the flip
    // themselves and so override this.
    if (sActiveHero_5C1B68 && !vIsFacingMe(sActiveHero_5C1B68))
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
    }

    // Shared by the entrances that wait for their switch: not drawn, and the possession bit set
    // earlier is taken away again.
    const auto hidden = [this]() {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        mLivingFlags &= static_cast<u16>(~kCanBePossessed);
    };
    switch (static_cast<SpindrelEntrance>(ReadRecordField<s16>(pTlv, SpindrelRecord::kEntrance)))
    {
        case SpindrelEntrance::eSurpriseWeb_1:
            SetBrain(&Spindrel::Brain_3_SurpriseWeb_4851B0);
            mLivingFlags &= static_cast<u16>(~kCanBePossessed);
            break;
        case SpindrelEntrance::eDropsIn_2:
            SetBrain(&Spindrel::Brain_9_SpindrelSpawn_48ED80);
            // Example: a record y of 100 gives 80 here. The floor probe further down reaches 24
            // below that, to 104, so a floor at 100 is still found and y becomes 100 again.
            mPosY -= FP_FromInteger(kDropInRise);
            hidden();
            break;
        case SpindrelEntrance::eFromLeft_3:
            SetBrain(&Spindrel::Brain_9_SpindrelSpawn_48ED80);
            // Starts one grid block to the left of the record's place with the flip cleared;
            // eFromRight_4 mirrors both the offset and the flip.
            mPosX -= ScaleToGridSize_4498B0(mSpriteScale);
            mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            hidden();
            break;
        case SpindrelEntrance::eFromRight_4:
            SetBrain(&Spindrel::Brain_9_SpindrelSpawn_48ED80);
            mPosX += ScaleToGridSize_4498B0(mSpriteScale);
            mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            hidden();
            break;
        default:
            SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
            break;
    }

    mAttackDelay = ReadRecordField<s16>(pTlv, SpindrelRecord::kAttackDelay);
    mSurpriseWebDelayTimer = ReadRecordField<s16>(pTlv, SpindrelRecord::kSurpriseWebDelay);
    mMeatEatingTime = ReadRecordField<s16>(pTlv, SpindrelRecord::kMeatEatingTime);
    // Read unsigned into a 32-bit field, so a large delay stays positive: 40000 stays 40000, where
    // a signed 16-bit read would give -25536.
    mGroupChaseDelay = ReadRecordField<u16>(pTlv, SpindrelRecord::kGroupChaseDelay);
    mSwitchId = ReadRecordField<s16>(pTlv, SpindrelRecord::kSwitchId);
    // Exactly 1 sets the flag; another value, even a non-zero one, clears it.
    const auto recordFlag = [this, pTlv](s32 offset, u16 flag) {
        if (ReadRecordField<s16>(pTlv, offset) == 1)
        {
            mSpindrelFlags |= flag;
        }
        else
        {
            mSpindrelFlags &= static_cast<u16>(~flag);
        }
    };
    recordFlag(SpindrelRecord::kHissBeforeAttack, kHissBeforeAttack);
    recordFlag(SpindrelRecord::kDeleteWhenFar, kDeleteWhenFar);
    recordFlag(SpindrelRecord::kAttackWurmels, kAttackWurmels);
    // State gained during play starts clear. kAppeared also decides in dtor_487FC0 whether a
    // killed Spindrel's record is consumed.
    mSpindrelFlags &= static_cast<u16>(~(kResumeMotion | kPossessionChantHeld | kAppeared | kAcceptedGreeting));

    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // mScale runs the other way from the record's scale field: here 1 is full size, while in the
    // record 1 is half size.
    const u32 mask = mScale == 1 ? kFloorMaskFull : kFloorMaskHalf;
    // A hit puts its feet exactly on the line and keeps that line for walking. With no collision
    // data or no floor within reach, it stays at its height and gets no line here.
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, mPosY + FP_FromInteger(kFloorProbe), &line,
                                                  &hitX, &hitY, mask))
    {
        mCollisionLine = line;
        mPosY = hitY;
        mCurrentMotion = eIdle_0;
        CheckForPlatform_489EA0();
    }

    mLastLineY = mPosY;
    MapFollowMe_408D10(1);
    vStackOnObjectsOfType(MivoTypes::eSpindrel_96);
    mVisualFlags |= kPurpleLightTarget;
    mSavedXOffset = mDrawOffsetX;
    AddShadow();
}

// Lets go of what other objects and the level hold for it: the web, the platform, the path record,
// the music and the player's control.
void Spindrel::dtor_487FC0()
{
    if (BaseGameObject* web = ObjectById(mWebId))
    {
        // The strand is marked dead, not deleted here, and an id that no longer finds an object is
        // simply skipped.
        web->mFlags.Set(kDead);
    }
    mWebId = -1;
    mMeatId = -1;
    // Called for its LeavePlatform step; the falling motion it may set no longer matters to an
    // object being destroyed.
    vOnTrapDoorOpen_489F60();
    // A killed level Spindrel does not come back; one its switch released does.
    const bool consumed = mHealth <= FixedPoint{} && !(mSpindrelFlags & kAppeared);
    Path::TLV_Reset_4DB8E0(mSpindrelTlvInfo, -1, 0, consumed ? 1 : 0);
    SND_SEQ_Stop_4CAE60(kHuntSequence);
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
    if (this == sControlledCharacter_5C1B8C)
    {
        // With a next level set, the view goes back along with control. Otherwise control alone
        // returns to the hero and the camera is left as it is.
        if (gMap_5C3030.nextLevel != 0)
        {
            HandControlBack();
        }
        else
        {
            sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
        }
    }
}

void Spindrel::HandControlBack()
{
    // Does nothing unless this one holds control, so a second call is harmless. The pointer must
    // therefore not be changed before calling this, or the camera would not be restored.
    if (this != sControlledCharacter_5C1B8C)
    {
        return;
    }
    sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    // Level, path and camera are those that vPossessed_488B60 stored when the possession began.
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mPossessedLevel), mPossessedPath, mPossessedCamera,
                                    CameraSwapEffects::eInstantChange_0, 0, 0);
}

void Spindrel::vRender_488220(PrimHeader** ppOt)
{
    if (UpdateDelay() == 0)
    {
        BaseZaduzGameObject::vRender(ppOt);
    }
}

void Spindrel::vUpdateAnim_487170()
{
    // A motion set from outside (the base's slot 17) that no table holds keeps the animation.
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        return;
    }
    // The frame table offset comes from the motion's animation id and the block from its slot. The
    // two must mean the same resource, or the offset would be applied to the wrong data.
    const FlatAnimRecord record = AnimRec_Mivo(sSpindrel_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(record.mFrameTableOffset, ResBlockForMotion_488130(mCurrentMotion));
}

u8** Spindrel::ResBlockForMotion_488130(s16 motion)
{
    return mResources.ItemAt(ResBlockIndexOfMotion(motion));
}

// Takes the first span whose last motion is not below the given one. Motion 23 is past 19 but
// within 30, so it gets slot 5; motion 35 is past 31 but within 39, so it gets slot 4. The spans
// must stay in rising order for this to work.
u16 Spindrel::ResBlockIndexOfMotion(s16 motion)
{
    struct Span
    {
        s16 mLast;
        u16 mSlot;
    };
    // Motions up to each last one draw from the slot.
    static constexpr Span kSpans[] = {
        {eKnockback_19, 0}, {eGetDepossessedEnd_30, 5}, {eRunningAttack_31, 14}, {eWebLeaveUp_39, 4},
        {eEating_40, 1},    {eDeath_41, 15},            {eSquawk_42, 10},        {eAttack_43, 9},
    };
    if (motion < 0 || motion >= kMotionCount)
    {
        return 0;
    }
    for (const Span& span : kSpans)
    {
        if (motion <= span.mLast)
        {
            return span.mSlot;
        }
    }
    // Not reached while the last span ends at kMotionCount - 1, as eAttack_43 does now.
    return 0;
}

void Spindrel::vPossessed_488B60()
{
    mLivingFlags |= kPossessed;
    mSpindrelFlags |= kPossessionChantHeld;
    SetBrain(&Spindrel::Brain_6_Possessed_484BC0);
    mNextMotion = eIdle_0;
    // The sub-state belongs to the brain that was running, so it starts again from 0 along with
    // the new brain.
    mBrainSubState = 0;
    // Timers hold the frame at which they run out: possessed at frame 1000, this one is 1030.
    mBrainTimer = Now() + kPossessionWait;
    // Remembers the view at this moment, so that HandControlBack can return to it wherever the
    // player has steered the creature since.
    mPossessedLevel = static_cast<s16>(gMap_5C3030.currentLevel);
    mPossessedPath = static_cast<s16>(gMap_5C3030.currentPath);
    mPossessedCamera = static_cast<s16>(gMap_5C3030.currentCamera);
}

// Puts the creature back on patrol with a fresh timer. It does not touch
// sControlledCharacter_5C1B8C or the camera, which are HandControlBack's work.
void Spindrel::vUnPosses_488BE0()
{
    mNextMotion = eIdle_0;
    mLivingFlags &= static_cast<u16>(~kPossessed);
    mBrainTimer = Now() + kAfterReleaseWait;
    SetBrain(&Spindrel::Brain_0_Patrol_4835B0);
    mBrainSubState = 0;
}

void Spindrel::vOn_TLV_Collision_488640(Path_TLV* pTlv)
{
    // Walks on from the given record to the others at its position, and stops when none is left or
    // no path is loaded.
    for (; pTlv; pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY)
                                           : nullptr)
    {
        // The health test lets one death drop act: the first sets health to 0, so a second one at
        // the same place does not raise the event again.
        if (pTlv->mTlvType == TlvTypes::DeathDrop_4 && mHealth > FixedPoint{})
        {
            mHealth = FixedPoint{};
            mBrainSubState = 0;
            SetBrain(&Spindrel::Brain_7_DeathDrop_484FF0);
            mVelocityX = FixedPoint{};
            mVelocityY = FixedPoint{};
            mCurrentMotion = eDeath_41;
            Event_Broadcast_422BC0(kEventCreatureDying, this);
        }
    }
}

void Spindrel::vOnTrapDoorOpen_489F60()
{
    // The motion changes only when LeavePlatform reports true; otherwise the current motion goes
    // on.
    if (LeavePlatform(*this))
    {
        mCurrentMotion = eFalling_11;
    }
}

// The kind of object that struck decides the outcome: blown to gibs, bitten, ignored or killed
// outright. The health test at the top keeps a dead one from dying twice, with a second event and
// more blood.
s16 Spindrel::vTakeDamage_488250(BaseGameObject* pFrom)
{
    if (mHealth <= FixedPoint{})
    {
        return 1;
    }
    // Cleared before the source is looked at, so even an eAbilityRing_104, which has no other
    // effect, makes it forget its meat.
    mMeatId = -1;
    const bool controlled = this == sControlledCharacter_5C1B8C;
    // Leaves mHealth alone, so a caller must have brought it to 0 first; otherwise the next hit
    // would start the death again.
    const auto dies = [this, controlled]() {
        Event_Broadcast_422BC0(kEventCreatureDying, this);
        SetBrain(&Spindrel::Brain_1_Death_484CD0);
        mBrainTimer = Now() + kDeathTime;
        mCurrentMotion = eDeath_41;
        // The motion was set directly, so the animation is switched here to match it.
        vUpdateAnim_487170();
        if (Blood* blood = mivo_new<Blood>())
        {
            blood->ctor_40F0B0(mPosX, mPosY, FixedPoint{}, kBloodSpread, mSpriteScale, kBloodDrops);
        }
        if (controlled)
        {
            SND_SEQ_Play_4CAB10(kDeathSequence, 1, kDeathSequenceVolume, kDeathSequenceVolume);
        }
    };

    switch (static_cast<MivoTypes>(pFrom->mTypeId))
    {
        case MivoTypes::eDrill_30:
        case MivoTypes::eBaseBomb_46:
        case MivoTypes::eExplosion_109:
            // This way out skips dies(): the gibs stand in for the death motion, so the object is
            // hidden and marked dead at once.
            Event_Broadcast_422BC0(kEventCreatureDying, this);
            if (Gibs* gibs = mivo_new<Gibs>())
            {
                gibs->ctor_40FB40(GibType::eDurg_2, mPosX, mPosY, mVelocityX, mVelocityY, mSpriteScale, 0);
            }
            mHealth = FixedPoint{};
            mFlags.Set(kDead);
            mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
            if (controlled)
            {
                SND_SEQ_Play_4CAB10(kDeathSequence, 1, kDeathSequenceVolume, kDeathSequenceVolume);
            }
            return 1;

        case MivoTypes::eWurmel_50:
        {
            mHealth = mHealth - kWurmelBite;
            if (mHealth < FixedPoint{})
            {
                mHealth = FixedPoint{};
            }
            // A hunt for another creature is not broken off; having no target, or the hero as
            // target, leaves it free to turn on the biter.
            const bool freeToChase = mTargetId == -1 || (sActiveHero_5C1B68 && mTargetId == sActiveHero_5C1B68->mObjectId);
            if (!controlled && freeToChase &&
                (BrainIs(&Spindrel::Brain_0_Patrol_4835B0) || BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0)))
            {
                // Set before the health test below, so a bite that kills also passes through here;
                // dies() then replaces this brain with the death brain.
                SetBrain(&Spindrel::Brain_2_ChasingJex_4859D0);
                mBrainSubState = 0;
                // Bitten at frame 1000 with a delay of 60, the chase timer becomes 1060.
                mGroupChaseTimer = Now() + mGroupChaseDelay;
                mTargetId = pFrom->mObjectId;
            }
            if (mHealth > FixedPoint{})
            {
                return 1;
            }
            dies();
            return 0;
        }

        case MivoTypes::eAbilityRing_104:
            return 0;

        default:
            // A source not listed above kills at one blow, whatever health is left, and stops its
            // movement.
            mVelocityX = FixedPoint{};
            mVelocityY = FixedPoint{};
            mHealth = FixedPoint{};
            dies();
            return 1;
    }
}
