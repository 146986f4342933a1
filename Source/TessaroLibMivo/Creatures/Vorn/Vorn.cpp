// The territorial beast: its tables, construction, destruction, damage and the slots it answers.
#include "Creatures/Vorn/Vorn.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Creatures/BeastBody.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"
#include "Core/SwitchStates.hpp"

namespace {

using BeastBody::Now;

// Must stay equal to entry 0 of sVorn_motion_anim_ids, because the constructor starts the
// animation with it and then sets eStand_0.
constexpr s32 kStandAnimId = 425;
constexpr s16 kHalfScaleLayer = 8;
constexpr s16 kFullScaleLayer = 27;
constexpr s16 kSpawnXOffset = 12;
constexpr s32 kFloorProbe = 30;
constexpr u32 kFloorMaskFull = 1;
constexpr u32 kFloorMaskHalf = 16;
constexpr u8 kPlatformFloor = 32;
constexpr u8 kPlatformFloorHalf = 36;
constexpr s16 kPlatformProbeDown = 5;
constexpr s32 kAirborneDelay = 30;
constexpr s32 kDeathTime = 90;
constexpr s32 kSameLevelMargin = 10;
constexpr s32 kBoundingPoint = 1;
// From a health of 1.0 (65536 raw), seven bites leave 5903 and the eighth brings it to zero.
constexpr FixedPoint kWurmelBite = FP_FromRaw(8519); // 0.13
constexpr u16 kDeathSequence = 29;
constexpr s16 kDeathSequenceVolume = 127;
constexpr s16 kDeathDropVolume = 127;
constexpr s16 kDeathDropPitch = -1000;
constexpr s16 kHurtSound = 64;
constexpr s16 kHurtVolume = 127;
constexpr s16 kHurtSoundLow = 47;
constexpr s16 kHurtLowVolume = 90;
constexpr FixedPoint kFullScale = FP_FromRaw(0x10000);
// Raised by a dying creature; the workers nearby answer it.
constexpr s32 kEventCreatureDying = 15;
// Damage from this kind kills like a bullet.
constexpr u16 kBulletLikeType107 = 107;
// The stopper's direction: 0 stops a beast moving left, 1 one moving right, 2 both.
constexpr s32 kStopperDirection = 16;
constexpr s32 kStopperSwitch = 18;
constexpr u16 kStopsLeft = 0;
constexpr u16 kStopsRight = 1;
constexpr u16 kStopsBoth = 2;

// Goes to SetTint_425600 together with the current level. Only the row that starts with 2 differs
// from 127 in its three channels.
const TintEntry kVornTints[] = {
    {2, 137, 137, 137},  {1, 127, 127, 127},  {3, 127, 127, 127},  {4, 127, 127, 127},  {5, 127, 127, 127},
    {6, 127, 127, 127},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127},  {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

// A null line counts as no platform, so callers can pass whatever line they hold.
bool IsPlatformFloor(const PathLine* line)
{
    return line && (line->mLineType == kPlatformFloor || line->mLineType == kPlatformFloorHalf);
}

} // namespace

// The position in this list is the slot number that ResBlockIndexOfMotion returns, so entries
// cannot be moved without changing the spans there. A 0 marks a slot the constructor loads nothing
// into; no span names slots 7 and 12.
const s32 kVornResourceIds[Vorn::kResourceBlocks] = {700, 701, 702, 703, 704, 705, 706, 0,
                                                     708, 709, 710, 711, 0,   713};

// Motion numbers index this table and sVorn_motion_anim_ids alike, so an entry added or moved in
// one must be added or moved in the other.
const Vorn::TVornMotionFn sVorn_motion_table[Vorn::kMotionCount] = {
    &Vorn::M_Stand_0_4A8220,
    &Vorn::M_Walk_1_4A84D0,
    &Vorn::M_Run_2_4A89C0,
    &Vorn::M_Turn_3_4A91A0,
    &Vorn::M_RunToStand_4_4A90C0,
    &Vorn::M_HopBegin_5_4A96C0,
    &Vorn::M_HopMidair_6_4A9490,
    &Vorn::M_HopLand_7_4A9890,
    &Vorn::M_JumpToFall_8_4A9220,
    &Vorn::M_StandToWalk_9_4A8450,
    &Vorn::M_StandToRun_10_4A8900,
    &Vorn::M_WalkToStand_11_4A8880,
    &Vorn::M_RunJumpBegin_12_4A99C0,
    &Vorn::M_RunJumpEnd_13_4A9BE0,
    &Vorn::M_WalkToFall_14_4A9460,
    &Vorn::M_RunToFall_15_4A9430,
    &Vorn::M_WalkToRun_16_4A8D60,
    &Vorn::M_RunToWalk_17_4A8D90,
    &Vorn::M_Knockback_18_4AA490,
    &Vorn::M_GetEaten_19_4AA3E0,
    &Vorn::M_Fall_20_4A93E0,
    &Vorn::M_Stamp_21_4A9CC0,
    &Vorn::M_GetPossessed_22_4AA420,
    &Vorn::M_Empty_23_4A9D80,
    &Vorn::M_DeathEnd_24_4AA140,
    &Vorn::M_Empty_25_4A34D0,
    &Vorn::M_HowlBegin_26_4A9DA0,
    &Vorn::M_HowlEnd_27_4A9E60,
    &Vorn::M_GetDepossessedBegin_28_4AA200,
    &Vorn::M_GetDepossessedEnd_29_4AA3C0,
    &Vorn::M_Shriek_30_4A9EA0,
    &Vorn::M_VornBattleAnim_31_4A9F30,
    &Vorn::M_AttackSpin_32_4A8DC0,
    &Vorn::M_FeedToGulp_33_4A9FA0,
    &Vorn::M_GulpToStand_34_4A9FF0,
    &Vorn::M_StandToFeed_35_4AA010,
    &Vorn::M_Feed_36_4AA030,
    &Vorn::M_AttackLunge_37_4AA0B0,
    &Vorn::M_LegKick_38_4AA120,
    &Vorn::M_DeathBegin_39_4AA190,
};

// Motions may share an animation: 6 and 12 both show 426, and 26 and 28 both show 434. The
// resource block is still chosen by motion number, not by animation id.
const s32 sVorn_motion_anim_ids[Vorn::kMotionCount] = {
    425, 452, 432, 436, 433, 428, 426, 429, 437, 438, 439, 440, 426, 429, 441, 437, 442, 443, 430, 444,
    429, 421, 421, 422, 422, 445, 434, 435, 434, 435, 431, 454, 453, 420, 446, 424, 423, 447, 427, 448,
};

// BrainIndex turns the current brain into a number through this table, so reordering it changes
// what those numbers mean.
const Vorn::TVornBrainFn sVorn_brain_table[Vorn::kBrainCount] = {
    &Vorn::Brain_0_Patrol_4AA630,      &Vorn::Brain_1_ChasingEnemy_4A6470, &Vorn::Brain_2_Fighting_4A5840,
    &Vorn::Brain_3_Death_4A62B0,       &Vorn::Brain_4_ShrinkDeath_4A6420,  &Vorn::Brain_5_Possessed_4A6180,
};

const BrainFunctionData<Vorn, s16> sVorn_brain_function_data[Vorn::kBrainCount] = {
    {&Vorn::Brain_0_Patrol_4AA630, "Brain_0_Patrol", 0x4AA630},
    {&Vorn::Brain_1_ChasingEnemy_4A6470, "Brain_1_ChasingEnemy", 0x4A6470},
    {&Vorn::Brain_2_Fighting_4A5840, "Brain_2_Fighting", 0x4A5840},
    {&Vorn::Brain_3_Death_4A62B0, "Brain_3_Death", 0x4A62B0},
    {&Vorn::Brain_4_ShrinkDeath_4A6420, "Brain_4_ShrinkDeath", 0x4A6420},
    {&Vorn::Brain_5_Possessed_4A6180, "Brain_5_Possessed", 0x4A6180},
};

bool Vorn::BrainIs(TVornBrainFn fn) const
{
    return BrainFn_Equals(fn, mBrain);
}

void Vorn::SetBrain(TVornBrainFn fn)
{
    BrainFn_Set(mBrain, fn);
}

s16 Vorn::BrainIndex() const
{
    return BrainToSaveIndex(mBrain, sVorn_brain_table, BrainIndexMatch::eFirst);
}

// Order matters here: type and resources first, then the standing animation, then position, scale
// and the sideways shift, and only then the floor test, which depends on all three. pTlv must
// point to a real record, since its corner gives the starting position.
void Vorn::ctor_4A3C40(Path_TLV* pTlv, s32 tlvInfo, VornSpawnDirection spawnDirection)
{
    // A record shorter than its fields is refused, naming the record, before anything is built.
    ReadRecordField<u16>(pTlv, VornRecord::kLength - 2);

    ctor_408240(kResourceBlocks);
    SetType(MivoTypes::eVorn_112);
    // Without a record id, mTlvInfo keeps what it had. mVornTlvInfo, the one the destructor uses,
    // takes the value in either case.
    if (tlvInfo != kNoRecordId)
    {
        mTlvInfo = tlvInfo;
    }
    // -1 stands for "no object" in these ids, as it does in mPlatformId.
    mTargetId = -1;
    mFightTargetId = -1;
    mLastVoxcallCounter = -1;

    for (s16 slot = 0; slot < kResourceBlocks; ++slot)
    {
        if (kVornResourceIds[slot] != 0)
        {
            mResources.mItems[slot] = ResourceManager::GetLoadedResource_49C2A0(
                ResourceManager::Resource_Anim, static_cast<u32>(kVornResourceIds[slot]), 1, 0);
        }
    }
    const FlatAnimRecord stand = AnimRec_Mivo(kStandAnimId);
    u8** ppStand = Add_Resource_4DC130(ResourceManager::Resource_Anim, stand.mResourceId);
    Animation_Init_424E10(stand.mFrameTableOffset, stand.mMaxW, stand.mMaxH, ppStand, 1, 1);
    if (mFlags.Get(kDead))
    {
        // Without its standing animation the beast cannot be drawn: it goes at once.
        mVornTlvInfo = tlvInfo;
        // The record id is stored before leaving because the destructor still hands it to
        // TLV_Reset_4DB8E0.
        return;
    }

    mResBlockIndex = 0;
    mTimer = 0;
    mNextMotion = eStand_0;
    mPlatformId = -1;
    mCurrentMotion = eStand_0;
    mResumeSavedMotion = 0;
    // Flags are changed bit by bit, here and below, so bits that are not named keep their state.
    mVornFlags &= static_cast<u16>(~(kReadyToCharge | kAnimNeedsUpdate));
    mLivingFlags |= kCanBePossessed | kCanSetOffExplosives;
    mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
    mChantHeld = 0;
    mInput = 0;
    mCreatedFrame = Now();
    mResponses = 0;
    mSavedWordA = 0;
    mSavedWordB = 25;
    mRoused = 0;
    mLastCallTime = 0;

    mPosX = FP_FromInteger(pTlv->mTopLeft.x + kSpawnXOffset);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    // The scale has to be set before the shift below, which measures one grid block by
    // mSpriteScale.
    SetHalfOrFullScale(ReadRecordField<u16>(pTlv, VornRecord::kScale) == 1, kHalfScaleLayer, kFullScaleLayer);
    if (spawnDirection == VornSpawnDirection::eLeft_1)
    {
        mPosX -= ScaleToGridSize_4498B0(mSpriteScale);
    }
    else if (spawnDirection == VornSpawnDirection::eRight_2)
    {
        mPosX += ScaleToGridSize_4498B0(mSpriteScale);
    }

    // The words are read unsigned and cast to signed 16-bit values, so a stored 65535 ends up as
    // -1.
    mAttackDelay = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kAttackDelay));
    mPatrolType = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kPatrolType));
    mLeftPauseMin = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kLeftMinDelay));
    mLeftPauseMax = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kLeftMaxDelay));
    mRightPauseMin = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kRightMinDelay));
    mRightPauseMax = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kRightMaxDelay));
    mLostSightGrace = ReadRecordField<u16>(pTlv, VornRecord::kLostSightGrace);
    // Only the exact value 1 sets this flag or the next one; any other value clears it.
    if (ReadRecordField<u16>(pTlv, VornRecord::kPathFlag34) == 1)
    {
        mVornFlags |= kPathFlag34;
    }
    else
    {
        mVornFlags &= static_cast<u16>(~kPathFlag34);
    }
    if (ReadRecordField<u16>(pTlv, VornRecord::kStaysWhenFar) == 1)
    {
        mVornFlags |= kStaysWhenFar;
    }
    else
    {
        mVornFlags &= static_cast<u16>(~kStaysWhenFar);
    }
    mAttackSpinTime = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kAttackSpinTime));
    mUnreadPathValue = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kUnreadValue));
    mKillFilter = static_cast<s16>(ReadRecordField<u16>(pTlv, VornRecord::kKillFilter));
    mMaxResponses = kMaxResponses;
    mVornFlags &= static_cast<u16>(~kSpare04);

    // With no floor in reach the beast starts out falling. The animation must be switched by hand,
    // since the standing one was loaded above, and the delay of 30 also keeps the beast undrawn,
    // because vRender_4A45B0 waits for it to reach zero.
    if (!OnFloor_4A41E0())
    {
        mCurrentMotion = eJumpToFall_8;
        vUpdateAnim_4A34F0();
        SetUpdateDelay(kAirborneDelay);
    }

    SetTint_425600(kVornTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    mVisualFlags |= kPurpleLightTarget;
    mLostSightUntil = 0;
    mChargeNotBefore = 0;
    mVornTlvInfo = tlvInfo;
    mBrainSubState = 0;
    // Comes after every change to mPosX, because the patrol takes the current x as its origin.
    ToPatrol_4AA600();
    AddShadow();
}

// Looks for a floor from the beast's position down to 30 units below it. On a hit the beast is put
// on the line and made to stand; on a miss it returns false and leaves position and line alone.
// With y at 100, a floor at 118 moves it to 118, while one at 131 is not found.
bool Vorn::OnFloor_4A41E0()
{
    if (!sCollisions_DArray_5C1128)
    {
        return false;
    }
    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // Each scale collides with its own set of lines, so a full-scale beast does not land on a
    // half-scale floor.
    const u32 mask = mScale == 1 ? kFloorMaskFull : kFloorMaskHalf;
    if (!sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, mPosY + FP_FromInteger(kFloorProbe), &line,
                                                   &hitX, &hitY, mask))
    {
        return false;
    }
    mCollisionLine = line;
    mPosY = hitY;
    ToStand_4A75A0();
    // Runs after the height is corrected, so the platform is looked for from the final position.
    if (IsPlatformFloor(line))
    {
        PlatformCollide_4A7E50();
    }
    return true;
}

// Lets go of everything the beast holds: its targets, its platform, its record, its music and, if
// the player was steering it, the control.
void Vorn::dtor_4A42B0()
{
    mTargetId = -1;
    mFightTargetId = -1;
    vOnTrapDoorOpen_4A7ED0();
    // A dead beast does not come back.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mVornTlvInfo), -1, 0, mHealth <= FixedPoint{} ? 1 : 0);
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
    if (this == sControlledCharacter_5C1B8C)
    {
        // Control goes back to the hero before the camera moves. The camera returns to the stored
        // level, path and camera only while nextLevel is not 0.
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
        if (gMap_5C3030.nextLevel != 0)
        {
            gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mReturnLevel), mReturnPath, mReturnCamera,
                                            CameraSwapEffects::eInstantChange_0, 0, 0);
        }
    }
}

// Clears speed and fall drag together with the motion, so nothing left from a run or a fall
// carries the beast on while it stands.
void Vorn::ToStand_4A75A0()
{
    mFallDrag = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCurrentMotion = eStand_0;
    MapFollowMe_408D10(1);
}

// The origin is taken anew on each call, so a beast that returns from a chase patrols around the
// place where it gave up, not where it was created.
void Vorn::ToPatrol_4AA600()
{
    SetBrain(&Vorn::Brain_0_Patrol_4AA630);
    mPatrolOriginX = mPosX;
}

// Moves the beast one step along its collision line and settles what it stands on afterwards: the
// same ground, a platform just entered, a platform just left, or nothing, which starts a fall.
void Vorn::MoveOnLine_4A7D20()
{
    // With no line there is nothing to follow, so the position stays as it is and the fall is
    // measured from the current height.
    if (!mCollisionLine)
    {
        mCurrentMotion = eJumpToFall_8;
        mLastLineY = mPosY;
        return;
    }
    // MoveOnLine_418260 gets pointers to the position and may change it, so the old x is kept for
    // the case where the line ends.
    const FixedPoint oldX = mPosX;
    mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    if (!mCollisionLine)
    {
        vOnTrapDoorOpen_4A7ED0();
        mLastLineY = mPosY;
        mFallDrag = FP_FromInteger(1);
        // The step past the edge is counted from the old x, so the beast keeps its full horizontal
        // speed as it leaves the ground.
        mPosX = oldX + mVelocityX;
        mCurrentMotion = mCurrentMotion == eWalk_1 ? eWalkToFall_14 : eRunToFall_15;
        return;
    }
    // The platform is looked up only while none is held, so riding one does not register it again
    // at each step.
    if (mPlatformId == -1)
    {
        if (IsPlatformFloor(mCollisionLine))
        {
            PlatformCollide_4A7E50();
        }
    }
    else if (!IsPlatformFloor(mCollisionLine))
    {
        // Off the platform's line: it leaves the platform but keeps its motion.
        const s16 motion = mCurrentMotion;
        // Leaving a platform sets eRunToFall_15, which is wrong for a beast that merely stepped
        // onto solid ground, hence the motion is put back afterwards.
        vOnTrapDoorOpen_4A7ED0();
        mCurrentMotion = motion;
    }
}

// Finds the platform under the feet by testing the bounding rectangle moved 5 units down;
// OnPlatformTouched handles a match. The fields w and h hold the right and bottom edges, not
// sizes, so both y and h are shifted: 100 to 140 becomes 105 to 145.
void Vorn::PlatformCollide_4A7E50()
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    PSX_RECT rect = {};
    vGetBoundingRect(&rect, kBoundingPoint);
    vOnCollisionWith(PSX_Point{rect.x, static_cast<s16>(rect.y + kPlatformProbeDown)},
                     PSX_Point{rect.w, static_cast<s16>(rect.h + kPlatformProbeDown)}, ObjList_5C1B78, 1,
                     static_cast<TCollisionCallBack>(&Vorn::OnPlatformTouched));
}

// Also used by the destructor and MoveOnLine_4A7D20. The motion changes only if a platform was
// really left, so calling it without one does no harm to the current motion.
void Vorn::vOnTrapDoorOpen_4A7ED0()
{
    if (BeastBody::LeavePlatform(*this))
    {
        mVornFlags |= kAnimNeedsUpdate;
        mCurrentMotion = eRunToFall_15;
    }
}

void Vorn::vUpdateAnim_4A34F0()
{
    // A motion set from outside (the base's slot 17) that no table holds keeps the animation.
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        return;
    }
    // The frame table and the block must belong to the same motion. The call also updates
    // mResBlockIndex.
    const FlatAnimRecord record = AnimRec_Mivo(sVorn_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(record.mFrameTableOffset, ResBlockForMotion_4A43E0(mCurrentMotion));
}

// More than a lookup: it records the slot in mResBlockIndex, so call it only for the motion about
// to be shown. ResBlockIndexOfMotion gives the slot without that effect.
u8** Vorn::ResBlockForMotion_4A43E0(s16 motion)
{
    mResBlockIndex = ResBlockIndexOfMotion(motion);
    return mResources.ItemAt(mResBlockIndex);
}

// The spans are sorted by last motion and the first one that reaches the motion wins, so a new one
// must go in at its sorted place. Motion 28 passes the spans ending at 20, 22, 24 and 25, stops at
// the one ending at 29 and gets slot 5, which holds resource 705.
u16 Vorn::ResBlockIndexOfMotion(s16 motion)
{
    struct Span
    {
        s16 mLast;
        u16 mSlot;
    };
    // Motions up to each last one draw from the slot.
    static constexpr Span kSpans[] = {
        {eFall_20, 0},          {eGetPossessed_22, 6}, {eDeathEnd_24, 8},    {eEmpty_25, 10},
        {eGetDepossessedEnd_29, 5}, {eShriek_30, 9},   {eAttackSpin_32, 4},  {eGulpToStand_34, 11},
        {eFeed_36, 1},          {eAttackLunge_37, 2},  {eLegKick_38, 3},     {eDeathBegin_39, 13},
    };
    // A motion outside the table falls back to slot 0, so the result is a usable index for any
    // input.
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
    return 0;
}

// Draws nothing while an update delay is running, which hides a beast created in the air until it
// starts to update.
void Vorn::vRender_4A45B0(PrimHeader** ppOt)
{
    if (UpdateDelay() == 0)
    {
        BaseZaduzGameObject::vRender(ppOt);
    }
}

// A change of level or path ends the beast, while a new camera on the same path does not.
void Vorn::vScreenChanged_4A5560()
{
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
        return;
    }
    BaseGameObject* target = sObjectIds_5C1B70.Find_449CF0(mTargetId);
    // Once the target is marked dead the chase is dropped: the beast patrols from where it is now,
    // and sub-state 0 starts that brain from its beginning.
    if (target && target->mFlags.Get(kDead))
    {
        mTargetId = -1;
        mNextMotion = eStand_0;
        ToPatrol_4AA600();
        mBrainSubState = 0;
    }
}

// Tells whether two bounding rectangles share enough height. A partial overlap must reach the
// margin, but one rectangle wholly inside the other always counts. At full scale, 100 to 140
// against 60 to 115 matches, since 100 is not above 115 - 10; against 60 to 105 it does not.
s16 Vorn::vOnSameYLevel_4A5400(BaseAnimatedWithPhysicsGameObject* pOther)
{
    PSX_RECT mine = {};
    PSX_RECT other = {};
    vGetBoundingRect(&mine, kBoundingPoint);
    pOther->vGetBoundingRect(&other, kBoundingPoint);
    const s32 t1 = mine.y;
    const s32 b1 = mine.h;
    const s32 t2 = other.y;
    const s32 b2 = other.h;
    // The margin shrinks with the sprite: 10 at full scale, 5 at half.
    const s32 margin = FP_GetExponent(FP_Multiply(FP_FromInteger(kSameLevelMargin), mSpriteScale));
    const bool topInside = t2 <= t1 && t1 <= b2 - margin;
    const bool bottomInside = t2 + margin <= b1 && b1 <= b2;
    const bool withinOther = t2 <= t1 && b1 <= b2;
    const bool holdsOther = t1 <= t2 && b2 <= b1;
    return (topInside || bottomInside || withinOther || holdsOther) ? 1 : 0;
}

// Goes through the records at the beast's point one after another, passing the last one back to
// get the next. It ends when none is left or no path is loaded.
void Vorn::vOn_TLV_Collision_4A4B80(Path_TLV* pTlv)
{
    for (; pTlv; pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY)
                                           : nullptr)
    {
        if (pTlv->mTlvType == TlvTypes::DeathDrop_4)
        {
            Vorn_SFX_4AADB0(VornSounds::eHowl_8, kDeathDropVolume, kDeathDropPitch, 0);
            mFlags.Set(kDead);
            // Zero health makes the destructor report the record as finished; the dead flag alone
            // would let the beast return.
            mHealth = FixedPoint{};
        }
        else if (pTlv->mTlvType == TlvTypes::EnemyStopper_47)
        {
            const u16 direction = ReadRecordField<u16>(pTlv, kStopperDirection);
            const u16 switchId = ReadRecordField<u16>(pTlv, kStopperSwitch);
            // Compares this position with the previous one to get the direction of movement. Going
            // from 200 to 196 counts as left, so direction 0 stops it and direction 1 does not.
            const bool stops = (direction == kStopsLeft && mPosX < mPrevX) ||
                               (direction == kStopsRight && mPosX > mPrevX) || direction == kStopsBoth;
            // The stopper works only while its switch is on, and never holds back a beast the
            // player controls. Restoring the previous x undoes the step.
            if (stops && SwitchStates_Get_466020(switchId) && this != sControlledCharacter_5C1B8C)
            {
                mPosX = mPrevX;
            }
        }
    }
}

// A bite from eWurmel_50 wears health down, an ability ring does nothing, and any other source
// kills at once. Returns 1 for a bite survived or a direct kill, and 0 if the beast was already
// dead, ignored the hit or was eaten.
s16 Vorn::vTakeDamage_4A45E0(BaseGameObject* pFrom)
{
    // Keeps a second hit from restarting the death and announcing it again.
    if (mHealth <= FixedPoint{})
    {
        return 0;
    }
    switch (pFrom->mTypeId)
    {
        case static_cast<u16>(MivoTypes::eWurmel_50):
        {
            mHealth = mHealth - kWurmelBite;
            if (mHealth < FixedPoint{})
            {
                mHealth = FixedPoint{};
            }
            if (mHealth > FixedPoint{})
            {
                return 1;
            }
            // The beast ends up unflipped if the biter is at its x or to the right, and flipped
            // otherwise, also when the biter has no position to compare.
            const auto* wurmel = dynamic_cast<const BaseAnimatedWithPhysicsGameObject*>(pFrom);
            if (wurmel && wurmel->mPosX >= mPosX)
            {
                mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            }
            else
            {
                mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            }
            Event_Broadcast_422BC0(kEventCreatureDying, this);
            // Being eaten has its own brain and motion, so this case returns before the common
            // death below.
            SetBrain(&Vorn::Brain_4_ShrinkDeath_4A6420);
            mCurrentMotion = eGetEaten_19;
            mTimer = Now() + kDeathTime;
            vUpdateAnim_4A34F0();
            if (this == sControlledCharacter_5C1B8C)
            {
                SND_SEQ_Play_4CAB10(kDeathSequence, 1, kDeathSequenceVolume, kDeathSequenceVolume);
            }
            return 0;
        }

        case static_cast<u16>(MivoTypes::eAbilityRing_104):
            return 0;

        // These kill without the two hurt sounds that other sources play first; the death that
        // follows is the same.
        case static_cast<u16>(MivoTypes::eBullet_15):
        case kBulletLikeType107:
        case static_cast<u16>(MivoTypes::eVorn_112):
            break;

        default:
            SFX_Play_46FA90(static_cast<SoundEffect>(kHurtSound), kHurtVolume, kFullScale);
            SFX_Play_46FA90(static_cast<SoundEffect>(kHurtSoundLow), kHurtLowVolume, kFullScale);
            break;
    }

    Event_Broadcast_422BC0(kEventCreatureDying, this);
    // Health is cleared whatever was left, so from here on the check at the top turns further
    // damage away.
    mHealth = FixedPoint{};
    SetBrain(&Vorn::Brain_3_Death_4A62B0);
    mTimer = Now() + kDeathTime;
    mCurrentMotion = eDeathBegin_39;
    // The motion was set directly, so the picture has to be changed here to match it.
    vUpdateAnim_4A34F0();
    if (this == sControlledCharacter_5C1B8C)
    {
        SND_SEQ_Play_4CAB10(kDeathSequence, 1, kDeathSequenceVolume, kDeathSequenceVolume);
    }
    return 1;
}
