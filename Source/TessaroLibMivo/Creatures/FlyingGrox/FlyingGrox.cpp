/*
 * Builds the flying guard from its path record and ties its two state machines to their tables.
 * The brain is a member function that RunBrain checks against the table and calls; the motion is
 * an index that picks a movement function and an animation. The constructor copies the record
 * first, because RecordField reads the start settings from that copy. It then places the guard on
 * a flight line if the record's area crosses one. Saves hold the brain as its table index, so the
 * order of the brain table is part of the save format.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Effects/Shadow.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>

// Slot 0 holds the block that the guard's own motions are drawn from; the constructor gives up
// without it but goes on if another slot is null.
const s32 kFlyingGroxResourceIds[FlyingGrox::kResourceSlots] = {450, 423, 6005, 372, 365, 25, 319, 305, 576};

// Runs parallel to the motion table: entry n of both belongs to mCurrentMotion n, so motion 15
// uses id 132. A motion added or moved in one table has to be added or moved in the other.
const s32 sFlyingGrox_motion_anim_ids[FlyingGrox::kMotionCount] = {
    117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
    130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142,
};

FlyingGrox::TFlyingGroxMotionFn sFlyingGrox_motion_table_5523A0[FlyingGrox::kMotionCount] = {
    &FlyingGrox::M_Idle_0_4385E0,
    &FlyingGrox::M_HorizontalMovement_1_4386A0,
    &FlyingGrox::M_IdleToTurn_2_4388B0,
    &FlyingGrox::M_DownMovement_3_438AA0,
    &FlyingGrox::M_DownMovementToTurn_4_438CC0,
    &FlyingGrox::M_UpMovement_5_438DD0,
    &FlyingGrox::M_UpMovementToTurn_6_439030,
    &FlyingGrox::M_LeverPull_7_439150,
    &FlyingGrox::M_Voxcall_8_4391D0,
    &FlyingGrox::M_Possession_9_434290,
    &FlyingGrox::M_EndHorizontalMovement_10_4387D0,
    &FlyingGrox::M_BeginUpMovement_11_438E40,
    &FlyingGrox::M_HorizontalToDownMovement_12_438B10,
    &FlyingGrox::M_UpToHorizontalMovement_13_438F60,
    &FlyingGrox::M_DownToHorizontalMovement_14_438BF0,
    &FlyingGrox::M_QuickTurn_15_4387F0,
    &FlyingGrox::M_IdleToHorizontalMovement_16_438730,
    &FlyingGrox::M_BeginDownMovement_17_438B80,
    &FlyingGrox::M_EndDownMovement_18_438C90,
    &FlyingGrox::M_DownKnockback_19_4390D0,
    &FlyingGrox::M_UpKnockback_20_439110,
    &FlyingGrox::M_EndUpMovement_21_438EB0,
    &FlyingGrox::M_InstantUpXTurn_22_438EE0,
    &FlyingGrox::M_InstantDownXTurn_23_438F20,
    &FlyingGrox::M_HorizontalToUpMovement_24_438D60,
    &FlyingGrox::M_TurnToHorizontalMovement_25_4389E0,
};

// Entry 16 repeats the death brain only to keep the saved numbering.
const FlyingGrox::TFlyingGroxBrainFn sFlyingGrox_brain_table[FlyingGrox::kBrainCount] = {
    &FlyingGrox::Brain_0_Inactive_4355B0,
    &FlyingGrox::Brain_1_Death_4364E0,
    &FlyingGrox::Brain_2_Moving_4356D0,
    &FlyingGrox::Brain_3_GetAlerted_435750,
    &FlyingGrox::Brain_4_ChasingEnemy_435BC0,
    &FlyingGrox::Brain_5_Idle_435820,
    &FlyingGrox::Brain_6_VoxcallToMoving_435940,
    &FlyingGrox::Brain_7_PanicMoving_435990,
    &FlyingGrox::Brain_8_PanicIdle_435AC0,
    &FlyingGrox::Brain_9_SpottedEnemy_435E40,
    &FlyingGrox::Brain_10_LaunchingGrenade_435F10,
    &FlyingGrox::Brain_11_JexDead_435FD0,
    &FlyingGrox::Brain_12_Possessed_436040,
    &FlyingGrox::Brain_13_Possession_4360F0,
    &FlyingGrox::Brain_14_DePossession_436180,
    &FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0,
    &FlyingGrox::Brain_1_Death_4364E0,
    &FlyingGrox::Brain_17_FromCrawlingGrox_4355E0,
};

// Keeps the order of the brain table and pairs its functions with names; RunBrain looks the
// current brain up here.
const BrainFunctionData<FlyingGrox, void> sFlyingGrox_brain_function_data[FlyingGrox::kBrainCount] = {
    {&FlyingGrox::Brain_0_Inactive_4355B0, "Brain_0_Inactive"},
    {&FlyingGrox::Brain_1_Death_4364E0, "Brain_1_Death (first)"},
    {&FlyingGrox::Brain_2_Moving_4356D0, "Brain_2_Moving"},
    {&FlyingGrox::Brain_3_GetAlerted_435750, "Brain_3_GetAlerted"},
    {&FlyingGrox::Brain_4_ChasingEnemy_435BC0, "Brain_4_ChasingEnemy"},
    {&FlyingGrox::Brain_5_Idle_435820, "Brain_5_Idle"},
    {&FlyingGrox::Brain_6_VoxcallToMoving_435940, "Brain_6_VoxcallToMoving"},
    {&FlyingGrox::Brain_7_PanicMoving_435990, "Brain_7_PanicMoving"},
    {&FlyingGrox::Brain_8_PanicIdle_435AC0, "Brain_8_PanicIdle"},
    {&FlyingGrox::Brain_9_SpottedEnemy_435E40, "Brain_9_SpottedEnemy"},
    {&FlyingGrox::Brain_10_LaunchingGrenade_435F10, "Brain_10_LaunchingGrenade"},
    {&FlyingGrox::Brain_11_JexDead_435FD0, "Brain_11_JexDead"},
    {&FlyingGrox::Brain_12_Possessed_436040, "Brain_12_Possessed"},
    {&FlyingGrox::Brain_13_Possession_4360F0, "Brain_13_Possession"},
    {&FlyingGrox::Brain_14_DePossession_436180, "Brain_14_DePossession"},
    {&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0, "Brain_15_FlyingGroxSpawn"},
    {&FlyingGrox::Brain_1_Death_4364E0, "Brain_1_Death (second)"},
    {&FlyingGrox::Brain_17_FromCrawlingGrox_4355E0, "Brain_17_FromNakedGrox"},
};

namespace {
// Raw 16.16 offsets; 65535999 (just under 1000.0) ends each table.
constexpr s32 kBobTableEnd = 65535999;
// In units, the offsets go from -2.5 to -5.0 and back to -1.0.
constexpr s32 kBobRiseAndFall[] = {-163840, -245760, -286720, -327680, -286720, -245760, -163840, -65536, kBobTableEnd};
// Swings between about 1.3 and -1.5 units. The tables differ in length, 8 steps here above and 10
// in this one, so a reader has to stop at the end value and not at a fixed count.
constexpr s32 kBobHover[] = {74785, 85101, 79944, 59312, 23209, -34563, -82422, -98373, -82422, -34563, kBobTableEnd};
constexpr s32 kBobQuickTurn[] = {38603, 84930, 84928, 38605, -187040, -344791, -178048, 70049, 100043, 38273,
                                 kBobTableEnd};
} // namespace

// Indexed by mBobTableIndex; entry 0 is null and stands for no bobbing, so it must be tested
// before it is read.
const s32* const sBobbingValuesTables_55257C[FlyingGrox::kBobTableCount] = {nullptr, kBobRiseAndFall, kBobHover,
                                                                             kBobQuickTurn};

namespace {
constexpr s16 kFullScaleLayer = 33;
constexpr s16 kHalfScaleLayer = 14;
constexpr u32 kFlightLineMask = 0x100;
// 0.4 in 16.16, from the double.
constexpr FixedPoint kStartAcceleration = FP_FromRaw(0x6666);

// Values of the record's start state; with any other value the constructor leaves mBrainTimer at
// 0.
enum FlyingGroxStartState : s16
{
    eStartNextFrame_0 = 0,
    eStartAfterDelay_1 = 1,
};
} // namespace

void FlyingGrox::ctor_4342B0(Path_TLV* pTlv, s32 tlvInfo)
{
    // A record shorter than its 48 bytes is refused, naming the record, before anything is built.
    ReadRecordField<u8>(pTlv, FlyingGroxRecord::kLength - 1);

    ctor_408240(kResourceSlots);
    // With -1 the base keeps the id it has; mGuardTlvInfo below takes the argument in either case.
    if (tlvInfo != -1)
    {
        mTlvInfo = tlvInfo;
    }
    SetType(MivoTypes::eFlyingGrox_54);

    for (s32 slot = 0; slot < kResourceSlots; slot++)
    {
        mResources.mItems[slot] = ResourceManager::GetLoadedResource_49C2A0(
            ResourceManager::Resource_Anim, static_cast<u32>(kFlyingGroxResourceIds[slot]), 1, 0);
    }
    // Without its own file the guard cannot be drawn: it goes at once.
    u8** ppOwn = mResources.ItemAt(0);
    if (!ppOwn)
    {
        // Returning here leaves the record copy, brain, speeds and shadow below unset, so a dead
        // guard must not be run as a live one.
        mFlags.Set(kDead);
        return;
    }
    const FlatAnimRecord idle = AnimRec_Mivo(sFlyingGrox_motion_anim_ids[0]);
    Animation_Init_424E10(idle.mFrameTableOffset, idle.mMaxW, idle.mMaxH, ppOwn, 1, 1);
    mAnimation.SetFrameCallbacks(kFlyingGrox_Anim_Frame_Fns);

    mLivingFlags |= kCanBePossessed | kCanSetOffExplosives;
    mFlags.Set(kHitByThrowables);
    mBrainTimer = 0;
    mVisualFlags |= 0x2;
    const u8 pitchDraw = Math_NextRandom();
    // The remainder 0 to 4 less 2 gives one of five pitches: -90, -45, 0, 45 or 90. A draw of 13
    // leaves 3, then 1, then 45. The u8 is widened to int first, so the subtraction can go below
    // zero.
    mVoicePitch = static_cast<s16>((pitchDraw % 5 - 2) * 45);
    mNextGrenadeFrame = 0;
    mNextBumpVoiceFrame = 0;

    mFlyFlags &= static_cast<u16>(
        ~(kSpeechPending | kThrowRequested | kTurnRequested | kLeverRequested | kChantHeld | kSpeakRequested));
    mLeverId = -1;
    mBobTable = nullptr;
    mBobStep = 0;
    mBobOffset = FixedPoint{};
    mBobTableIndex = 0;
    mReservedShort = 0;
    mMoveDirX = FixedPoint{};
    mMoveDirY = FixedPoint{};
    mPathAcceleration = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};

    // Has to come before the first RecordField call, which reads this copy and not pTlv. Later
    // reads then do not depend on the record staying in place.
    std::memcpy(mPathRecordCopy, pTlv, sizeof(mPathRecordCopy));
    mGuardTlvInfo = tlvInfo;
    SetBrain(&FlyingGrox::Brain_0_Inactive_4355B0);
    mCurrentMotion = 0;

    const s16 startState = RecordField(FlyingGroxRecord::kStartState);
    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    if (startState == eStartAfterDelay_1)
    {
        // The timer holds the frame to wait for, not a length: a delay of 30 at frame 1000 stores
        // 1030.
        mBrainTimer = now + RecordField(FlyingGroxRecord::kStartDelay);
    }
    else if (startState == eStartNextFrame_0)
    {
        mBrainTimer = now + 1;
    }

    // The sprite scale is still the base's 1.0 here: a half-scale guard keeps full-scale speeds.
    mMaxSpeed = FP_FromInteger(RecordField(FlyingGroxRecord::kMaxVelocity)) * mSpriteScale;
    mDeceleration = FP_FromDouble(0.4) * mSpriteScale;
    mAcceleration = kStartAcceleration * mSpriteScale;

    // Direction 0 means left, the side FacesLeft reports while the flip bit is set.
    if (RecordField(FlyingGroxRecord::kStartDirection) == 0)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }

    // The record and the member count opposite ways: a record scale of 1 is half size and gives
    // mScale 0, while other values give full size and mScale 1. Sprite scale, layer and mScale are
    // set together so that they agree.
    if (RecordField(FlyingGroxRecord::kScale) == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }

    if (RecordField(FlyingGroxRecord::kConfinedToPath) == 1)
    {
        mFlyFlags |= kConfinedToPath;
    }
    else
    {
        mFlyFlags &= static_cast<u16>(~kConfinedToPath);
    }
    mLaunchSwitchId |= static_cast<u8>(RecordField(FlyingGroxRecord::kLaunchSwitchId));

    const FixedPoint x1 = FP_FromInteger(pTlv->mTopLeft.x);
    const FixedPoint y1 = FP_FromInteger(pTlv->mTopLeft.y);
    const FixedPoint x2 = FP_FromInteger(pTlv->mBottomRight.x);
    const FixedPoint y2 = FP_FromInteger(pTlv->mBottomRight.y);
    // Where no line is found, the guard stands at the middle of the record's top edge. The halving
    // is on whole numbers: edges at 100 and 151 give 125.
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = y1;

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // The ray runs along the diagonal of the record's area, from top left to bottom right, and
    // takes in flight lines alone. The collision list is tested first, as it may be null.
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(x1, y1, x2, y2, &pLine, &hitX, &hitY, kFlightLineMask))
    {
        // The guard goes to the line's first point, not to where the ray hit it; that is why the
        // distance along the line below is zero.
        mPosX = FP_FromInteger(pLine->mRect.x);
        mPosY = FP_FromInteger(pLine->mRect.y);
        mCollisionLine = pLine;
        AttachToLine();
        mLineDistance = FixedPoint{};
    }
    // Without a line the guard hovers where it stands.
    mPathX = mPosX;
    mPathY = mPosY;

    std::memset(mReservedWords, 0, sizeof(mReservedWords));
    // If the allocation fails, the guard goes on without a shadow.
    if (Shadow* pShadow = mivo_new<Shadow>())
    {
        pShadow->ctor_4AC990();
        mShadow = pShadow;
    }
}

// The death brain stands at 1 and 16. Taking the first match saves it as 1, so a guard restored
// from 16 is saved again as 1.
s16 FlyingGrox::BrainSaveIndex() const
{
    return BrainToSaveIndex(mBrain, sFlyingGrox_brain_table, BrainIndexMatch::eFirst);
}

bool FlyingGrox::SetBrainFromSaveIndex(s32 index)
{
    return BrainFromSaveIndex(mBrain, sFlyingGrox_brain_table, index);
}

void FlyingGrox::RunBrain()
{
    // A brain outside the table is impossible data: the lookup ends the program. The table does not
    // change, so a brain found in it once is in it still.
    if (!mBrainInTable || !mBrain.Is(mBrainInTable))
    {
        // Called for its check alone, as the result is not used. A changed brain no longer matches
        // mBrainInTable, so it is looked up once before it first runs.
        GetOriginalFn(mBrain.Get(), sFlyingGrox_brain_function_data);
        mBrainInTable = mBrain.Get();
    }
    (this->*mBrain.Get())();
}

// Reads a 16-bit field at an offset into the record copy. Copying the bytes means the offset needs
// no alignment. There is no range check, so the caller must leave room for two bytes inside the
// copy.
s16 FlyingGrox::RecordField(s32 offset) const
{
    s16 value = 0;
    std::memcpy(&value, mPathRecordCopy + offset, sizeof(value));
    return value;
}

bool FlyingGrox::FacesLeft() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

// The motion is stored before the animation is switched, because vUpdateAnimRes_4350A0 reads
// mCurrentMotion. Writing that member directly changes the motion but leaves the old animation
// running. Both -1 and kMotionCount become 0.
void FlyingGrox::vSetMotion_43B1B0(s16 motion)
{
    // Only the table's motions have an animation; a number outside it hovers.
    mCurrentMotion = motion >= 0 && motion < kMotionCount ? motion : 0;
    vUpdateAnimRes_4350A0();
}

// Indexes the id table without a check, so mCurrentMotion must already be between 0 and
// kMotionCount - 1.
void FlyingGrox::vUpdateAnimRes_4350A0()
{
    const FlatAnimRecord rec = AnimRec_Mivo(sFlyingGrox_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, ResBlockForMotion_4350F0(mCurrentMotion));
}

// The motion is ignored, since the animations share the block in slot 0.
u8** FlyingGrox::ResBlockForMotion_4350F0(s32 /*motion*/)
{
    return mResources.ItemAt(0);
}

// Returns 1 for brains 12 to 15 and 17, so it covers the steps into and out of possession as well
// as the possessed state itself. A new brain belonging to that sequence has to be added here.
s16 FlyingGrox::IsPossessed_436A90()
{
    return BrainIs(&FlyingGrox::Brain_12_Possessed_436040) || BrainIs(&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0) ||
                   BrainIs(&FlyingGrox::Brain_17_FromCrawlingGrox_4355E0) ||
                   BrainIs(&FlyingGrox::Brain_13_Possession_4360F0) ||
                   BrainIs(&FlyingGrox::Brain_14_DePossession_436180)
               ? 1
               : 0;
}
