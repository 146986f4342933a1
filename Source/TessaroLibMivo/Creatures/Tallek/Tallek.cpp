/*
 * Sets a worker up from its path record, keeps shared counts right when it leaves, and chooses its
 * animation block, palette and voice. The constructor checks the record, fills the resource slots,
 * lets job and emotion pick the starting brain, finds the floor and ends by running the first
 * update. Leaving goes through vScreenChanged_476F30 and dtor_475B60, which share LeavePortalCount
 * so that a worker bound for a portal is counted out once. The motion number selects a slot in
 * mResources, and the same list holds the palettes that SetPal_4772D0 uses.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Shadow.hpp"
#include "Errors/Errors.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <type_traits>

namespace {

constexpr s32 kStandAnimId = 271;
constexpr s16 kChantMotion = 50;
constexpr u16 kChantSequence = 11;
constexpr s32 kRingTimeoutWhenNone = 200000;
constexpr u8 kFullScaleFloorMask = 1u << 0;
constexpr u8 kHalfScaleFloorMask = 1u << 4;
constexpr s16 kFullScaleLayer = 28;
constexpr s16 kHalfScaleLayer = 9;
constexpr s16 kRingKindJob3 = 2;
constexpr s16 kRingKindJob4 = 11;
constexpr s16 kSickIdleMotion = 15;

// Every level the same, and the list's end.
const TintEntry kTallekTints[] = {
    {1, 87, 103, 67},  {2, 87, 103, 67},  {3, 87, 103, 67},  {4, 87, 103, 67}, {5, 87, 103, 67},
    {6, 87, 103, 67},  {7, 87, 103, 67},  {8, 87, 103, 67},  {9, 87, 103, 67}, {10, 87, 103, 67},
    {11, 87, 103, 67}, {12, 87, 103, 67}, {13, 87, 103, 67}, {14, 87, 103, 67}, {-1, 87, 103, 67},
};

enum Job : s16
{
    eChisel_0 = 0,
    eScrub_1 = 1,
    eAngryWorker_2 = 2,
    eRingsOfJob3_3 = 3,
    eRingsOfJob4_4 = 4,
};

// These are indexes into mResources. The last one starts a run of five palettes in slots 13 to 17,
// which fills the list's kResourceSlots (18) exactly.
enum Slot : s16
{
    eSlotBasic = 0,
    eSlotLever = 1,
    eSlotChisel = 2,
    eSlotScrub = 3,
    eSlotHeroBasic = 4,
    eSlotKnockForward = 5,
    eSlotKnockBack = 6,
    eSlotEdge = 7,
    eSlotChant = 8,
    eSlotDuck = 9,
    eSlotDuckKnockback = 10,
    eSlotIdle = 11,
    eSlotWheel = 12,
    eSlotPalette530 = 13,
};

u8** LoadedAnim(s32 id)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(id), 1, 0);
}

// The slot of each motion's animation, by the last motion of each run of motions.
struct MotionSlot
{
    s16 mLastMotion;
    s16 mSlot;
};

// The entries must stay in rising order, because the first one whose last motion is not below the
// wanted motion wins. Motion 46 passes over 9, 10, 13, 14, 44 and 45 and stops at 47, the
// knock-back slot. The last entry has to reach kMotionCount - 1.
constexpr MotionSlot kMotionSlots[] = {
    {9, eSlotBasic},       {10, eSlotLever},         {13, eSlotChisel},        {14, eSlotScrub},
    {44, eSlotHeroBasic},  {45, eSlotKnockForward},  {47, eSlotKnockBack},     {49, eSlotEdge},
    {51, eSlotChant},      {54, eSlotDuck},          {55, eSlotDuckKnockback}, {56, eSlotIdle},
    {59, eSlotWheel},
};

} // namespace

s16 sAlertedQelCount_5C3010 = 0;
// Shared by all workers; each one counted here carries kGoingToPortal.
s16 sGoingToBirdPortalQelCount_5C3012 = 0;
s16 sDelayIdx_5C3014 = 0;
s16 sIsQelStandingUp_5C3018 = 0;

// The two enums number the emotions differently, so a plain cast would be wrong: the record's 2 is
// sad but the internal 2 is furious, and the record's 3 becomes 6. A number outside the five cases
// falls through to the fatal error.
Qel_Emotion TLV_Emo_To_Internal_Emo(Qel_TLV_Emotion emotion)
{
    switch (emotion)
    {
        case Qel_TLV_Emotion::eCalm_0:
            return eCalm_0;
        case Qel_TLV_Emotion::eAngry_1:
            return eAngry_1;
        case Qel_TLV_Emotion::eSad_2:
            return eSad_3;
        case Qel_TLV_Emotion::eLaughing_3:
            return eLaughing_6;
        case Qel_TLV_Emotion::eSick_4:
            return eSick_7;
    }
    LOG_ERROR("Don't know about emo type " << static_cast<s32>(emotion));
    Sys_FatalError("Unknown emo");
}

// The order of steps carries meaning: resources come before the palette, the scale before the
// floor search, and the position before the platform check. The two early returns leave a worker
// without brain, floor or shadow.
void Tallek::ctor_474F30(Path_TLV* pTlv, s32 tlvInfo)
{
    // A record shorter than its 46 bytes is refused, naming the record, before anything is built.
    ReadRecordField<u8>(pTlv, TallekRecord::kLength - 1);
    const auto field = [pTlv](s32 offset) { return ReadRecordField<s16>(pTlv, offset); };
    // An emotion the table does not know ends the program before anything is built.
    const Qel_Emotion recordEmotion = TLV_Emo_To_Internal_Emo(static_cast<Qel_TLV_Emotion>(field(TallekRecord::kEmotion)));

    ctor_408240(kResourceSlots);
    // A pointer to an inherited method has the type of the class that declares it. If this class
    // or a nearer base overrode vGetBoundingRect, the types would differ and the build would stop,
    // instead of mBoxIsFrameBox being set wrongly.
    static_assert(std::is_same_v<decltype(&Tallek::vGetBoundingRect),
                                 PSX_RECT* (BaseAnimatedWithPhysicsGameObject::*)(PSX_RECT*, s32)>,
                  "a worker's box is its frame's box");
    mBoxIsFrameBox = true;
    // For both ids -1 means none; FindPortal and the destructor test for it before searching the
    // object list.
    mBirdPortalId = -1;
    mWorkWheelId = -1;
    mLastVoxcallCounter = -1;
    mTlvInfo = tlvInfo;
    mBrainTimer = 0;
    mBrainIndex = 0;
    mBrainSubState = 0;
    mApplyPendingMotion = 0;
    mVoicePitch = 0;
    mNextMotion = -1;

    mResources.mItems[eSlotBasic] = LoadedAnim(55);
    mResources.mItems[eSlotLever] = nullptr;
    const FlatAnimRecord standing = AnimRec_Mivo(kStandAnimId);
    u8** ppStanding = Add_Resource_4DC130(ResourceManager::Resource_Anim, standing.mResourceId);
    if (!ppStanding)
    {
        // Without its standing animation the worker cannot be shown: it goes at once and touches
        // no animation.
        mTallekTlvInfo = tlvInfo;
        // With this flag and mTallekTlvInfo both set, the destructor resets the record as one that
        // may be built again, provided the worker's health is above 0.
        mBrainFlags |= kCanBeRebuilt;
        mFlags.Set(kDead);
        return;
    }
    Animation_Init_424E10(standing.mFrameTableOffset, standing.mMaxW, standing.mMaxH, ppStanding, 1, 1);
    if (mFlags.Get(kListAddFailed))
    {
        mTallekTlvInfo = tlvInfo;
        mBrainFlags |= kCanBeRebuilt;
        return;
    }
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mVisualFlags |= 0x2;
    mLivingFlags = static_cast<u16>((mLivingFlags & ~kRestoredFromSave) | kCanSetOffExplosives);
    SetTint_425600(kTallekTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    mPendingAction = eNone_17;
    mBrainFlags &= static_cast<u16>(~(kPersistsOffscreen | kAlerted | kBlind));
    if (field(TallekRecord::kBlind) == 1)
    {
        mBrainFlags |= kBlind;
    }
    mBrainFlags &= static_cast<u16>(~(kFollowing | kSelfAlerted | kAtWheel | kAngrySwitchDone | kSicknessNoticed));
    mBrainFlags |= kSpeechMakesNoise;
    mBrainFlags &= static_cast<u16>(~(kHeardBostrelBefore | kWillSigh));
    mEmotion = recordEmotion;
    mResponseEntry = nullptr;
    mRememberedWord = -1;
    mAngrySwitchId = field(TallekRecord::kAngrySwitchId);
    mBrainFlags2 &= static_cast<u16>(~(kStandingUp | kGoingToPortal));
    mWheelSwitchTimer = 0;

    // The job selects the brain and loads just the animation that work needs. An unknown job keeps
    // brain 0, the ring giver's, without a ring kind or timeout being read.
    switch (field(TallekRecord::kJob))
    {
        case eChisel_0:
            mBrainIndex = 1;
            mResources.mItems[eSlotChisel] = LoadedAnim(511);
            break;
        case eScrub_1:
            mBrainIndex = 2;
            mResources.mItems[eSlotScrub] = LoadedAnim(510);
            break;
        case eAngryWorker_2:
            mBrainIndex = 8;
            // This replaces the record's emotion, so an angry worker recorded as laughing keeps
            // brain 8 and is not moved to brain 4 below.
            mEmotion = eAngry_1;
            mResources.mItems[eSlotScrub] = LoadedAnim(510);
            break;
        case eRingsOfJob3_3:
        case eRingsOfJob4_4:
            mRingKind = field(TallekRecord::kJob) == eRingsOfJob3_3 ? kRingKindJob3 : kRingKindJob4;
            mRingTimeout = field(TallekRecord::kRingTimeout);
            if (field(TallekRecord::kGivesRingUnasked) == 1)
            {
                mBrainFlags |= kGivesRingUnasked;
            }
            else
            {
                mBrainFlags &= static_cast<u16>(~kGivesRingUnasked);
            }
            mBrainFlags2 &= static_cast<u16>(~kHeroHasRing);
            mBrainIndex = 0;
            mResources.mItems[eSlotChant] = LoadedAnim(48);
            break;
        default:
            break;
    }
    // Laughing overrides the job's brain, so this has to follow the switch. The animation loaded
    // for the job stays in its slot.
    if (mEmotion == eLaughing_6)
    {
        mBrainIndex = 4;
    }

    mResources.mItems[eSlotDuck] = LoadedAnim(514);
    mResources.mItems[eSlotDuckKnockback] = LoadedAnim(517);
    mResources.mItems[eSlotHeroBasic] = LoadedAnim(10);
    mResources.mItems[eSlotKnockForward] = LoadedAnim(27);
    mResources.mItems[eSlotKnockBack] = LoadedAnim(26);
    mResources.mItems[eSlotEdge] = LoadedAnim(43);
    mResources.mItems[eSlotIdle] = LoadedAnim(512);
    // Palettes 530 to 534 go to slots 13 to 17; SetPal_4772D0 addresses them by the same offsets.
    for (s16 i = 0; i < 5; i++)
    {
        mResources.mItems[eSlotPalette530 + i] = ResourceManager::GetLoadedResource_49C2A0(
            ResourceManager::Resource_Palt, static_cast<u32>(530 + i), 1, 0);
    }
    // The palettes must be loaded by now, since a blind calm worker takes the one in slot 16.
    if (mBrainFlags & kBlind)
    {
        SetPal_4772D0(eCalm_0);
    }

    if (field(TallekRecord::kDirection) == 0)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
    SetType(MivoTypes::eTallek_110);
    mVoicePitch = field(TallekRecord::kVoicePitch);
    mRescueSwitchId = field(TallekRecord::kRescueSwitchId);
    const auto setIf = [this](u16 bit, bool on) {
        mBrainFlags = static_cast<u16>(on ? (mBrainFlags | bit) : (mBrainFlags & ~bit));
    };
    setIf(kPersistsOffscreen, field(TallekRecord::kPersistOffscreen) == 1);
    setIf(kStopAfterWheelSwitch, field(TallekRecord::kStopAfterWheelSwitch) == 1);
    setIf(kCanBeSad, field(TallekRecord::kCanBeSad) == 1);
    // The timeout field does double duty: 301 sets this flag and 300 does not, whatever the job,
    // while only the two ring jobs also keep the number as mRingTimeout.
    setIf(kWaitsToBeSpokenTo, (field(TallekRecord::kRingTimeout) & 1) != 0);
    mIdleCounter = 0;
    StackOnObjectsOfType_425840(MivoTypes::eTallek_110);

    // Sickness overrides the brain chosen by the job and starts the worker in its crouching idle
    // motion. kMotionChanged marks that the motion is no longer the standing one set up above.
    if (mEmotion == eSick_7)
    {
        mBrainIndex = 9;
        mLivingFlags |= kMotionChanged;
        mCurrentMotion = kSickIdleMotion;
    }
    else
    {
        mCurrentMotion = 0;
    }

    // A value other than 0 or 1 leaves size, layer and mScale as they were. mScale also decides
    // which floor lines the search below may hit.
    const s16 scale = field(TallekRecord::kScale);
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }

    const FixedPoint x1 = FP_FromInteger(pTlv->mTopLeft.x);
    const FixedPoint y1 = FP_FromInteger(pTlv->mTopLeft.y);
    const FixedPoint x2 = FP_FromInteger(pTlv->mBottomRight.x);
    const FixedPoint y2 = FP_FromInteger(pTlv->mBottomRight.y);
    // The worker stands at the middle of the record in x, while its y comes from where the
    // diagonal meets the floor. Corners (100, 200) and (200, 260) over a flat floor at 240 put it
    // at (150, 240).
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // If no floor is hit, both mCollisionLine and mPosY keep their earlier values.
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(x1, y1, x2, y2, &pLine, &hitX, &hitY,
                                                  mScale == 1 ? kFullScaleFloorMask : kHalfScaleFloorMask))
    {
        mCollisionLine = pLine;
        mPosY = hitY;
        // The position has to be set first, because the platform is looked up with the worker's
        // own box.
        if (pLine->mLineType == 32 || pLine->mLineType == 36)
        {
            AttachToPlatformBelow();
        }
    }

    mAnimation.SetFrameCallbacks(kJex_Tallek_Anim_Frame_Fns);
    mLastLineY = mPosY;
    // The brain is tested rather than the job, so a chiseller or scrubber who is laughing or sick
    // is left out.
    if (mBrainIndex == 1 || mBrainIndex == 2)
    {
        MapFollowMe_408D10(1);
    }

    mBrainFlags |= kCanBeRebuilt;
    mBrainSubState = 0;
    mTallekTlvInfo = tlvInfo;
    mAngryTimer = 0;
    mAngryWorkerSound = -1;
    mSavedXOffset = mDrawOffsetX;
    // The worker does without a shadow when the allocation fails.
    if (Shadow* pShadow = mivo_new<Shadow>())
    {
        pShadow->ctor_4AC990();
        mShadow = pShadow;
    }

    // The first update runs the worker's normal frame code, so every field it relies on must be
    // set above this call.
    vUpdate_4757A0();
}

void Tallek::AttachToPlatformBelow()
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    PSX_RECT rect{};
    vGetBoundingRect(&rect, 1);
    // The box stores its right and bottom edges in w and h, so adding 5 to both y values moves it
    // without changing its size. A box from 200 to 240 is tested as 205 to 245, which reaches a
    // platform just under the feet.
    vOnCollisionWith(PSX_Point{rect.x, static_cast<s16>(rect.y + 5)}, PSX_Point{rect.w, static_cast<s16>(rect.h + 5)},
                     ObjList_5C1B78, 1, static_cast<TCollisionCallBack>(&Tallek::OnPlatformTouched));
}

// An id can outlive its object or lead to one of another kind, so the type is checked before the
// cast. Callers must accept null.
BirdPortal* Tallek::FindPortal() const
{
    BaseGameObject* pObj = mBirdPortalId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mBirdPortalId);
    return pObj && pObj->Type() == MivoTypes::eBirdPortal_99 ? static_cast<BirdPortal*>(pObj) : nullptr;
}

// Call this only while kGoingToPortal is set, as the count is lowered without a check. Clearing
// the flag keeps a later call site from counting the same worker twice. The worker that brings the
// count to 0 makes the portal drop its clipper and hand over its vortaal; a portal that is already
// gone is passed over.
void Tallek::LeavePortalCount(BirdPortal* pPortal)
{
    sGoingToBirdPortalQelCount_5C3012--;
    mBrainFlags2 &= static_cast<u16>(~kGoingToPortal);
    if (sGoingToBirdPortalQelCount_5C3012 == 0 && pPortal)
    {
        pPortal->vKillPortalClipper_499610();
        pPortal->vGiveVortaal_499680(1);
    }
    mBirdPortalId = -1;
}

void Tallek::vScreenChanged_476F30()
{
    BirdPortal* pPortal = FindPortal();
    ScreenChanged_4DC0A0();
    // A ring giver never stays; the others only when built to and not yet hurt.
    if (mBrainIndex == 0 || !(mBrainFlags & kPersistsOffscreen))
    {
        mFlags.Set(kDead);
    }
    // The flag itself is tested, so a worker marked dead before the check above gives up its place
    // in the portal count too.
    if (mFlags.Get(kDead) && (mBrainFlags2 & kGoingToPortal))
    {
        LeavePortalCount(pPortal);
    }
}

void Tallek::dtor_475B60()
{
    // A worker never keeps control, but one restored as controlled has it until it goes.
    if (this == sControlledCharacter_5C1B8C)
    {
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    }
    BirdPortal* pPortal = FindPortal();

    // A worker that goes with no health left counts as killed. The total always rises, while the
    // table per hollet is touched only for numbers below 21.
    if (FP_LessEqual(mHealth, FixedPoint{}))
    {
        sKilledTalleks_5C1BC0++;
        if (sHolletNumber_5C1A20 < 21)
        {
            sSavedKilledQelsPerHollet_5C1B50[sHolletNumber_5C1A20]++;
        }
    }

    // The wheel is found again by id and checked by type, so one that has already gone is not told
    // to stop.
    BaseGameObject* pWheel = mWorkWheelId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mWorkWheelId);
    if (pWheel && pWheel->Type() == MivoTypes::eWorkWheel_148)
    {
        static_cast<WorkWheel*>(pWheel)->vStopTurning_4E3A60(1);
        mWorkWheelId = -1;
    }

    RemoveAlerted();

    // A worker counted out in vScreenChanged_476F30 no longer has this flag and is skipped.
    if (mBrainFlags2 & kGoingToPortal)
    {
        LeavePortalCount(pPortal);
    }

    if (mTallekTlvInfo != -1)
    {
        // All three conditions are needed for the final argument to be 0. A killed or electrocuted
        // worker passes 1 even when kCanBeRebuilt is set.
        const bool comesBack = (mBrainFlags & kCanBeRebuilt) && FP_Greater(mHealth, FixedPoint{}) &&
                               !(mLivingFlags & kElectrocuted);
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mTallekTlvInfo), -1, 0, comesBack ? 0 : 1);
    }

    // A ring giver that leaves after sub-state 4 settles the hero's ring power here. At frame 5000
    // a timeout of 300 sets the expiry to 5300, and a timeout of 0 sets it to 205000.
    if (mBrainIndex == 0 && mBrainSubState > 4 && sActiveHero_5C1B68)
    {
        sActiveHero_5C1B68->mPowerExpiryFrame =
            static_cast<s32>(sGnFrame_5C1B84) + mRingTimeout + (mRingTimeout <= 0 ? kRingTimeoutWhenNone : 0);
        sActiveHero_5C1B68->mHasVortaalPower = 0;
        if (mRingKind == kRingKindJob4)
        {
            sActiveHero_5C1B68->mJexFlags |= Jex::eHealingPower;
        }
    }

    // The chant sequence is stopped here because the motion that would have ended it will not run
    // again.
    if (mCurrentMotion == kChantMotion)
    {
        SND_SEQ_Stop_4CAE60(kChantSequence);
    }
}

// Null means no block can be given: the motion is out of range, its slot is beyond the list, or
// the slot is empty. The lever and wheel blocks are looked up on first use, and a lookup that
// finds nothing is repeated on the next call.
u8** Tallek::AnimBlockForMotion_474DC0(s16 motion)
{
    if (motion < 0 || motion >= kMotionCount)
    {
        LOG_ERROR("Out of bounds ??");
        return nullptr;
    }
    s16 slot = eSlotBasic;
    for (const MotionSlot& range : kMotionSlots)
    {
        if (motion <= range.mLastMotion)
        {
            slot = range.mSlot;
            break;
        }
    }
    if (slot >= mResources.Size())
    {
        return nullptr;
    }
    if (slot == eSlotLever && !mResources.ItemAt(eSlotLever))
    {
        mResources.mItems[eSlotLever] = LoadedAnim(11);
    }
    if (slot == eSlotWheel && !mResources.ItemAt(eSlotWheel))
    {
        mResources.mItems[eSlotWheel] = LoadedAnim(515);
    }
    return mResources.ItemAt(slot);
}

void Tallek::vUpdateAnimRes_474D80()
{
    u8** ppRes = AnimBlockForMotion_474DC0(mCurrentMotion);
    if (!ppRes)
    {
        // Switching the frame table without its block would read the new table out of the old
        // block: the animation stays as it is.
        LOG_ERROR("No res for " << mCurrentMotion);
        return;
    }
    // The motion is known to be within the table here, since AnimBlockForMotion_474DC0 returns
    // null for any other.
    const FlatAnimRecord rec = AnimRec_Mivo(sTallek_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, ppRes);
}

// The emotion gives a tint and perhaps a palette slot; -1 stands for the animation's own palette.
// An angry worker gets tint 63, 63, 63 and slot 13, and a cheerful one gets 74, 74, 74 and slot
// 15. An unknown emotion changes nothing.
void Tallek::SetPal_4772D0(Qel_Emotion emotion)
{
    s16 r = 63;
    s16 g = 63;
    s16 b = 63;
    s16 slot = -1;
    switch (emotion)
    {
        case eCalm_0:
            // Blindness matters only while calm: every other emotion uses its own palette even for
            // a blind worker.
            if (mBrainFlags & kBlind)
            {
                slot = eSlotPalette530 + 3;
            }
            else
            {
                r = 87;
                g = 103;
                b = 67;
            }
            break;
        case eAngry_1:
        case eFurious_2:
            slot = eSlotPalette530;
            break;
        case eSad_3:
        case eDespairing_4:
            slot = eSlotPalette530 + 1;
            break;
        case eCheerful_5:
        case eLaughing_6:
            r = 74;
            g = 74;
            b = 74;
            slot = eSlotPalette530 + 2;
            break;
        case eSick_7:
            slot = eSlotPalette530 + 4;
            break;
        default:
            return;
    }
    // Frames of direct 16-bit colour have no palette to swap: only their tint changes.
    if (mAnimation.mAnimFlags & AnimationBase::eBit14_Is16Bit)
    {
        SetRGB(r, g, b);
        return;
    }
    // A slot's palette is read from the start of its block. Without a slot, the current frame's
    // header leads to the palette stored inside the animation's own block, which undoes an earlier
    // swap; if there is no header, only the tint changes.
    if (slot >= 0)
    {
        mAnimation.Load_Pal_40A530(slot < mResources.Size() ? mResources.ItemAt(slot) : nullptr, 0);
    }
    else if (const FrameInfoHeader* pInfo = mAnimation.Get_FrameHeader_40B730(-1))
    {
        mAnimation.Load_Pal_40A530(mAnimation.mAnimRes, static_cast<s32>(mAnimation.FrameHeaderOf(pInfo)->mPaletteOffset));
    }
    SetRGB(r, g, b);
}

// A worker who is not sick plays the sound with its own pitch, and only the volume argument
// depends on the camera. A sick one has its pitch negated off camera, and its cough is played as
// two sounds with separately drawn volumes and pitches.
void Tallek::Sound_475EC0(s16 sound)
{
    constexpr s16 kCough = 24;
    constexpr s16 kSecondCough = 28;
    constexpr s16 kOffCameraVolume = 80;
    const bool inCamera = gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0) != 0;
    if (mEmotion != eSick_7)
    {
        Tallek_SFX_457EC0(sound, inCamera ? 0 : kOffCameraVolume, mVoicePitch, this);
        return;
    }
    if (sound != kCough)
    {
        Tallek_SFX_457EC0(sound, inCamera ? 0 : kOffCameraVolume, inCamera ? mVoicePitch : -mVoicePitch, this);
        return;
    }
    const s16 pitchStep1 = Math_RandomRange_496AB0(-5, 0);
    // The steps lower the pitch in hundreds before the voice pitch is taken off: a step of -3 with
    // a voice pitch of 50 gives -350.
    const s16 pitch1 = static_cast<s16>(pitchStep1 * 100 - mVoicePitch);
    const s16 volume1 = inCamera ? Math_RandomRange_496AB0(55, 90) : Math_RandomRange_496AB0(20, 50);
    Tallek_SFX_457EC0(kCough, volume1, pitch1, this);
    const s16 pitchStep2 = Math_RandomRange_496AB0(-5, 0);
    const s16 pitch2 = static_cast<s16>(pitchStep2 * 100 - mVoicePitch);
    const s16 volume2 = inCamera ? Math_RandomRange_496AB0(60, 110) : Math_RandomRange_496AB0(20, 60);
    Tallek_SFX_457EC0(kSecondCough, volume2, pitch2, this);
}
