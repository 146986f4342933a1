// The crawler: its tables, construction, destruction, damage, the shared target claim and its own
// random stream.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/BeastBody.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/MusicController.hpp"

namespace {

using BeastBody::Now;

// Scales are 16.16 fixed point: 0x10000 is 1.0 and 0x8000 is 0.5.
constexpr FixedPoint kFullScale = FP_FromRaw(0x10000);
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr s16 kFullScaleLayer = 34;
constexpr s16 kHalfScaleLayer = 15;
constexpr FixedPoint kFloorProbe = FP_FromInteger(24);
// Each scale has its own floor lines, so a half scale crawler is not set on a full scale floor.
constexpr u32 kFloorMaskFull = 0x01;
constexpr u32 kFloorMaskHalf = 0x10;
constexpr s32 kDeathTime = 127;
constexpr s32 kBoundingPoint = 1;
constexpr s16 kBloodDrops = 50;
constexpr s32 kVornKillBloodAbove = 8;
constexpr FixedPoint kVornKillBloodSpeed = FP_FromInteger(5);

const TintEntry kWurmelTints[] = {
    {2, 137, 137, 137},  {1, 127, 127, 127},  {3, 127, 127, 127},  {4, 127, 127, 127},  {5, 127, 127, 127},
    {6, 127, 127, 127},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127},  {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

// Only exactly 1 counts as set; 0, 2 or -1 all read as off.
bool RecordFlag(const Path_TLV* pTlv, s32 offset)
{
    return ReadRecordField<s16>(pTlv, offset) == 1;
}

} // namespace


// Crawlers that finished Init and have not been taken off again. Each must be subtracted once,
// either by the kill in vTakeDamage or by the destructor, and kCountedDead tells which.
s16 sWurmelCount_5BC20E = 0;
u8 sWurmelRandomIdx_5BC20C = 0;
// Object id of the crawler that holds the claim, -1 when it is free. One variable serves all
// crawlers, so there is one holder at a time.
s32 current_target_object_id_551840 = -1;

// The order is the motion number's, as it is in the animation ids below: a motion added or moved
// must change both tables alike.
const Wurmel::TWurmelMotionFn sWurmel_motion_table[Wurmel::kMotionCount] = {
    &Wurmel::M_Sleeping_0_42F0B0,
    &Wurmel::M_WakingUp_1_42F270,
    &Wurmel::M_Unknown_2_42F2F0,
    &Wurmel::M_Idle_3_42E850,
    &Wurmel::M_Crawl_4_42E960,
    &Wurmel::M_PatrolCry_5_42E810,
    &Wurmel::M_Knockback_6_42EAF0,
    &Wurmel::M_StopCrawling_7_42EBB0,
    &Wurmel::M_StopMidCrawlCycle_8_42EB20,
    &Wurmel::M_Fall_9_42ECD0,
    &Wurmel::M_Land_10_42F330,
    &Wurmel::M_RaiseHead_11_42F590,
    &Wurmel::M_Climb_12_42F7F0,
    &Wurmel::M_SettleOnGround_13_42FB00,
    &Wurmel::M_ExtendTongueFromEnemy_14_42FBD0,
    &Wurmel::M_RetractTongueFromEnemey_15_42FC40,
    &Wurmel::M_DeathByFalling_16_42FCE0,
    &Wurmel::M_SleepingWithTongue_17_42F370,
    &Wurmel::M_Consume_18_42FDF0,
};

// Indexed by motion, and the ids follow no order of their own: motion 0 shows 102, motion 3 shows
// 103 and motion 17 shows 107.
const s32 sWurmel_motion_anim_ids[Wurmel::kMotionCount] = {
    102, 110, 111, 103, 116, 108, 112, 104, 105, 101, 106, 109, 98, 99, 113, 114, 115, 107, 100,
};

const Wurmel::TWurmelBrainFn sWurmel_brain_table[Wurmel::kBrainCount] = {
    &Wurmel::Brain_0_Patrol_430BA0,
    &Wurmel::Brain_1_ChasingJex_428760,
    &Wurmel::Brain_2_Scared_42D310,
    &Wurmel::Brain_3_Death_42D1E0,
};

// Position, scale and record id are set before Init, which probes for the floor from that position
// and picks layer and floor mask by that scale. The rest of the record is read only once Init has
// succeeded, and the starting motion is chosen last because it depends on the flags and anger
// limits read before it.
void Wurmel::ctor_429DC0(Path_TLV* pTlv, s32 tlvInfo)
{
    // A record shorter than its fields is refused, naming the record, before anything is built.
    ReadRecordField<s16>(pTlv, WurmelRecord::kLength - 2);

    ctor_408240(kResourceBlocks);
    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    mTlvInfo = tlvInfo;
    mSpriteScale = ReadRecordField<s16>(pTlv, WurmelRecord::kScale) == 1 ? kHalfScale : kFullScale;
    // Set first: a crawler that goes at once still resets its own record.
    mWurmelTlvInfo = static_cast<u32>(tlvInfo);
    if (!Init_42A170())
    {
        // Init has already flagged the object dead, so the remaining fields keep what the base
        // constructor left.
        return;
    }

    mBrainIndex = eBrainPatrol_0;
    mTargetId = -1;
    mScaryCreatureId = -1;
    if (ReadRecordField<s16>(pTlv, WurmelRecord::kFacing) == 0)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    const auto setFlag = [this](u16 flag, bool on) {
        mWurmelFlags = on ? static_cast<u16>(mWurmelFlags | flag) : static_cast<u16>(mWurmelFlags & ~flag);
    };
    setFlag(kStartsAsleep, RecordFlag(pTlv, WurmelRecord::kStartsAsleep));
    setFlag(kSleepsWhenCalm, RecordFlag(pTlv, WurmelRecord::kSleepsWhenCalm));
    setFlag(kStaysWhenFar, RecordFlag(pTlv, WurmelRecord::kStaysWhenFar));

    mAngerToWake = 2;
    mAlertLimit = 10;
    // The bonus is added to the same 2 that wakes it, so a bonus of 0 makes waking and attacking
    // anger equal.
    mAttackAnger = static_cast<s16>(ReadRecordField<s16>(pTlv, WurmelRecord::kAttackAngerBonus) + 2);
    const u16 wakeUpSwitch = ReadRecordField<u16>(pTlv, WurmelRecord::kWakeUpSwitchId);
    mWakeUpSwitchId = static_cast<s16>(wakeUpSwitch);
    mWakeUpSwitchAnger = ReadRecordField<s16>(pTlv, WurmelRecord::kWakeUpSwitchAnger);
    mWakeUpEnableSwitchId = ReadRecordField<s16>(pTlv, WurmelRecord::kWakeUpEnableSwitchId);
    // The switch is looked up by the unsigned id, while the member keeps the same 16 bits as
    // signed.
    mWakeUpSwitchValue = static_cast<s16>(SwitchStates_Get_466020(wakeUpSwitch));
    const s16 rangeBlocks = ReadRecordField<s16>(pTlv, WurmelRecord::kPatrolRangeInBlocks);
    // Blocks become world units at the crawler's own scale, and the fraction is dropped.
    mPatrolRange = static_cast<s16>(
        FP_GetExponent(FP_Multiply(FP_FromInteger(rangeBlocks), ScaleToGridSize_4498B0(mSpriteScale))));
    mChaseGiveUpLimit = ReadRecordField<s16>(pTlv, WurmelRecord::kChaseGiveUpCount);

    InitTonguePolys_42B6E0();
    mAnger = 0;

    // Tested before the sleep flag, so a record with both set gives a hanging crawler.
    if (RecordFlag(pTlv, WurmelRecord::kHangsByTongue))
    {
        // The tongue hangs from the middle of the record: edges at 100 and 150 give 125.
        const s16 ceilingX = static_cast<s16>((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
        mHoistX = ceilingX;
        // Each hanging crawler draws its own byte from the shared stream, so that several do not
        // all start at the same angle.
        const u8 sway = NextRandom();
        mSwayAngle = sway;
        // Top minus bottom is negative, so this moves the crawler down by the record's height:
        // with 100 and 180 it subtracts -80. If Init left y at the top edge, it ends at the bottom
        // edge.
        mPosY -= FP_FromInteger(pTlv->mTopLeft.y - pTlv->mBottomRight.y);
        TongueHangingFromWall_42B9A0(ceilingX, pTlv->mTopLeft.y);
        mCurrentMotion = eSleepingWithTongue_17;
        SetAnim_429D80();
    }
    else if (mWurmelFlags & kStartsAsleep)
    {
        // Anger stays 0 for a sleeper, below the 2 of mAngerToWake, while one that starts awake
        // gets the calm value below.
        mCurrentMotion = eSleeping_0;
        SetAnim_429D80();
    }
    else
    {
        // Init already shows the idle animation.
        mCurrentMotion = eIdle_3;
        mAnger = CalmAnger();
    }
}

// Halfway between waking and attacking, rounded towards the waking value. With a bonus of 8 the
// attack anger is 10 and this gives 2 + (10 - 2) / 2 = 6; with a bonus of 0 it gives 2.
s16 Wurmel::CalmAnger() const
{
    return static_cast<s16>(mAngerToWake + (mAttackAnger - mAngerToWake) / 2);
}

// Loads the animations, sets the common state, finds the floor and counts the crawler. It returns
// false only with kDead and kCountedDead both set, so the destructor of a crawler that failed here
// does not lower a count it never raised.
bool Wurmel::Init_42A170()
{
    SetType(MivoTypes::eWurmel_50);
    mResources.mItems[0] = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                     static_cast<u32>(kWurmelResourceId), 1, 0);
    mResources.mItems[1] = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                     static_cast<u32>(kWurmelBlowResourceId), 1, 0);
    u8** ppIdle = mResources.ItemAt(0);
    if (!ppIdle)
    {
        // Without its animations the crawler cannot be drawn: it goes at once, never counted.
        mWurmelFlags |= kCountedDead;
        mFlags.Set(kDead);
        return false;
    }
    const FlatAnimRecord idle = AnimRec_Mivo(kIdleAnimId);
    Animation_Init_424E10(idle.mFrameTableOffset, idle.mMaxW, idle.mMaxH, ppIdle, 1, 1);
    // Setting up the animation can itself flag the object dead, so this is a second exit with the
    // same bookkeeping as the first.
    if (mFlags.Get(kDead))
    {
        mWurmelFlags |= kCountedDead;
        return false;
    }
    mAnimation.SetFrameCallbacks(kWurmel_Anim_Frame_Fns);

    mFlags.Set(kHitByThrowables);
    mLivingFlags |= kCanSetOffExplosives;
    // Cleared only after both failing exits: from here on the crawler owes the count one
    // subtraction.
    mWurmelFlags &= static_cast<u16>(~(kCountedDead | kDeathCried));
    mVisualFlags |= kPurpleLightTarget;

    mDeathTimer = 0;
    mBrainSubState = 0;
    mNextMotion = -1;
    mPlatformId = -1;
    mResumeSavedMotion = 0;
    mTargetId = -1;
    mScaryCreatureId = -1;
    mChaseGiveUpCounter = 0;

    SetTint_425600(kWurmelTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    // The exact comparison is enough because the constructor assigns only the two scale constants.
    if (mSpriteScale == kFullScale)
    {
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }
    else
    {
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }

    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const u32 mask = mSpriteScale == kFullScale ? kFloorMaskFull : kFloorMaskHalf;
    // The ray goes from the record's point 24 units down. With y at 200 a floor at 215 is hit and
    // y becomes 215, while a floor at 230 is out of reach and y stays 200 with no line. With no
    // collision data loaded it counts as a miss.
    const bool hit = sCollisions_DArray_5C1128 &&
                     sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, mPosY + kFloorProbe, &line, &hitX,
                                                               &hitY, mask);
    mCollisionLine = hit ? line : nullptr;
    if (hit)
    {
        mPosY = hitY;
    }
    MapFollowMe_408D10(1);

    vStackOnObjectsOfType(MivoTypes::eWurmel_50);
    AddShadow();
    // Raised last, when no failing exit remains.
    sWurmelCount_5BC20E++;
    return true;
}

// Gives back what the crawler held: its path record, its music request, the target claim and its
// place in the count. mTargetId must stay until the hero has been checked.
void Wurmel::dtor_42A3A0()
{
    mScaryCreatureId = -1;
    if (mWurmelTlvInfo != kNoRecordId)
    {
        // A dead crawler does not come back.
        Path::TLV_Reset_4DB8E0(mWurmelTlvInfo, -1, 0, mHealth <= FixedPoint{} ? 1 : 0);
    }
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
    // Otherwise the claim would keep the id of an object that is gone, and GotNoTarget would go on
    // answering 0 to the others.
    ResetTarget_42CF70();
    // A crawler destroyed while it consumes the hero takes him with it; the ids are compared
    // because the target may be some other creature.
    if (mCurrentMotion == eConsume_18 && mTargetId != -1 && sActiveHero_5C1B68 &&
        sActiveHero_5C1B68->mObjectId == mTargetId)
    {
        sActiveHero_5C1B68->SetAsDead_459430();
    }
    mTargetId = -1;
    // A kill by a Spindrel or a Vorn has already lowered the count, and a crawler that failed in
    // Init never raised it.
    if (!(mWurmelFlags & kCountedDead))
    {
        sWurmelCount_5BC20E--;
    }
}

void Wurmel::Gib()
{
    // With no memory for the gibs the death simply goes on without them.
    if (auto* gibs = mivo_new<Gibs>())
    {
        gibs->ctor_40FB40(GibType::eWurmel_10, mPosX, mPosY, mVelocityX, mVelocityY, mSpriteScale, 0);
    }
}

// Puts the crawler into the death brain without flagging it dead. Health 0 makes vTakeDamage
// ignore further hits and makes the destructor mark the record as killed. The timer is an absolute
// frame: started at frame 1000 it holds 1127.
void Wurmel::StartDying()
{
    mHealth = FixedPoint{};
    mBrainIndex = eBrainDeath_3;
    mCurrentMotion = eIdle_3;
    mDeathTimer = Now() + kDeathTime;
    mNextMotion = -1;
    SetAnim_429D80();
    mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
}

// Chooses the manner of death by the type of what hit it, so pFrom must not be null. Returns 0 for
// a crawler already without health and 1 for every other hit, including one that takes no health.
// The target claim is let go in all of these cases, before the type is looked at.
s16 Wurmel::vTakeDamage_42A5C0(BaseGameObject* pFrom)
{
    if (mHealth <= FixedPoint{})
    {
        return 0;
    }
    sub_42B8C0();
    ResetTarget_42CF70();

    switch (pFrom->Type())
    {
        case MivoTypes::eBullet_15:
        case MivoTypes::eDrill_30:
        case MivoTypes::eBaseBomb_46:
        case MivoTypes::eExplosion_109:
        case MivoTypes::eGrox_125:
        {
            Sound_430520(WurmelSound::kScared);
            // The count is not touched here: kCountedDead stays clear, so the destructor lowers
            // it.
            mHealth = FixedPoint{};
            Gib();
            PSX_RECT rect = {};
            vGetBoundingRect(&rect, kBoundingPoint);
            if (auto* blood = mivo_new<Blood>())
            {
                // The rectangle's w and h are taken as its right and bottom edges, so the sum
                // halved is the centre: x 100 and w 140 give 120.
                blood->ctor_40F0B0(FP_FromInteger((rect.x + rect.w) / 2), FP_FromInteger((rect.y + rect.h) / 2),
                                   FixedPoint{}, FixedPoint{}, mSpriteScale, kBloodDrops);
            }
            mFlags.Set(kDead);
            break;
        }

        case MivoTypes::eFallingItem_48:
            // It stays and shrinks away in the death brain.
            Sound_430520(WurmelSound::kScared);
            // No gibs and no kDead flag here, so the object lives on for its death brain to run.
            StartDying();
            break;

        case MivoTypes::eSpindrel_96:
        case MivoTypes::eVorn_112:
        {
            if (pFrom->Type() == MivoTypes::eSpindrel_96)
            {
                Sound_430520(WurmelSound::kEatenBySpindrel);
            }
            Gib();
            const auto* eater = dynamic_cast<const BaseAnimatedWithPhysicsGameObject*>(pFrom);
            // An attacker that is not an animated object with physics counts as facing right, so
            // the cast cannot lead to a null access.
            const bool eaterFacesLeft = eater && BeastBody::FacesLeft(*eater);
            if (auto* blood = mivo_new<Blood>())
            {
                // The blood starts 8 above the crawler's position and flies 5 up and 5 towards the
                // side the eater faces.
                blood->ctor_40F0B0(mPosX, mPosY - FP_FromInteger(kVornKillBloodAbove),
                                   eaterFacesLeft ? FP_Negate(kVornKillBloodSpeed) : kVornKillBloodSpeed,
                                   FP_Negate(kVornKillBloodSpeed), mSpriteScale, kBloodDrops);
            }
            if (!(mWurmelFlags & kDeathCried))
            {
                mWurmelFlags |= kDeathCried;
                Sound_430520(WurmelSound::kScared);
            }
            // This sets health, brain and timer, but kDead just below ends the crawler without
            // waiting for the timer.
            StartDying();
            // The count is lowered here at once rather than in the destructor, and the flag must
            // go with it: of 3 crawlers 2 remain, and without the flag the destructor would make
            // it 1.
            mWurmelFlags |= kCountedDead;
            mFlags.Set(kDead);
            sWurmelCount_5BC20E--;
            break;
        }

        case MivoTypes::eElectrocute_150:
            // This death has no sound, gibs or blood of its own; the count is left to the
            // destructor.
            mFlags.Set(kDead);
            mHealth = FixedPoint{};
            mBrainIndex = eBrainDeath_3;
            break;

        default:
            // Kept as it is: from now on it never throws and writes no save record.
            Sound_430520(WurmelSound::kScared);
            // Health is untouched, so later hits are still handled. With this flag GotNoTarget
            // answers 0 even while the claim is free.
            mLivingFlags |= kElectrocuted;
            sub_42B8C0();
            break;
    }
    return 1;
}

void Wurmel::vOnThrowableHit_42A590(BaseGameObject* /*pFrom*/)
{
    // The whole attack anger is added, so a single hit brings any anger of 0 or more up to at
    // least the attacking value: from 0 with an attack anger of 10 it becomes 10.
    mAnger = static_cast<s16>(mAnger + mAttackAnger);
}

void Wurmel::vOnTrapDoorOpen_42E5C0()
{
    BeastBody::LeavePlatform(*this);
}

// Takes the claim without asking whether another crawler holds it; GotNoTarget is the test for
// that.
void Wurmel::SetTarget_42CF50()
{
    current_target_object_id_551840 = mObjectId;
}

void Wurmel::ResetTarget_42CF70()
{
    // Only the holder can free the claim, so a crawler that is hit or destroyed does not release
    // another's.
    if (current_target_object_id_551840 == mObjectId)
    {
        current_target_object_id_551840 = -1;
    }
}

// Answers 1 only while no crawler holds the claim, so the holder itself also gets 0.
s16 Wurmel::GotNoTarget_42CFA0() const
{
    return current_target_object_id_551840 == -1 && !(mLivingFlags & kElectrocuted) ? 1 : 0;
}

// All crawlers step through one byte table with one shared index, so the values a crawler gets
// depend on how often the others have drawn. The index is a byte and wraps from 255 to 0.
u8 Wurmel::NextRandom()
{
    const u8 value = sRandomBytes_546744[sWurmelRandomIdx_5BC20C];
    sWurmelRandomIdx_5BC20C = static_cast<u8>(sWurmelRandomIdx_5BC20C + 1);
    return value;
}
