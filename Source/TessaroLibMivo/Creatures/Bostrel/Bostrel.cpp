/*
 * Builds the boss from its map record, holds the tables that tell its kinds, motions and brains
 * apart, and takes it down again. The constructor copies the record, loads the kind's animation
 * and hands over to Init_43F260, which places the boss and picks its first brain: walking about,
 * or waiting for a spawn switch. Later code reads the copied record, and KindRow turns its kind
 * into a table row. Brains are saved as positions in the brain table, so its order is part of the
 * save format.
 */
#include "Creatures/Bostrel/Bostrel.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Effects/Shadow.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>

namespace {

constexpr s16 kFullScaleLayer = 27;
constexpr s16 kHalfScaleLayer = 8;
constexpr FixedPoint kFloorProbe = FP_FromInteger(79);
// Bit numbers for the floor mask of the raycast in Init_43F260: 0 gives mask 1 and 4 gives mask
// 16.
constexpr u8 kFullScaleFloor = 0;
constexpr u8 kHalfScaleFloor = 4;
constexpr s16 kStandMotion = 0;

// Every level the same, and the list's end.
const TintEntry kBostrelTints[] = {
    {1, 137, 137, 137},  {2, 137, 137, 137},  {3, 137, 137, 137},  {4, 137, 137, 137}, {5, 137, 137, 137},
    {6, 137, 137, 137},  {7, 137, 137, 137},  {8, 137, 137, 137},  {9, 137, 137, 137}, {10, 137, 137, 137},
    {11, 137, 137, 137}, {12, 137, 137, 137}, {13, 137, 137, 137}, {14, 137, 137, 137}, {-1, 137, 137, 137},
};

} // namespace


// Rows are picked by KindRow. The fourth column is the idle animation and equals the first entry
// of the same row in the motion table below, so the two must change together.
const BostrelKindInfo sBostrelKinds[Bostrel::kKindCount] = {
    {"BOSTREL.BND", 800, 801, 194, 163, 79, 62, 6},
    {"URVETH.BND", 802, 803, 144, 157, 76, 63, 7},
    {"TOVRIK.BND", 804, 805, 169, 145, 72, 62, 8},
    {"MORSK.BND", 806, 807, 219, 145, 72, 63, 9},
};

// One row for each kind and one column for each motion, in the order of the motion table. Motion 1
// of kind 0 is animation 217, and the same motion of kind 1 is 167.
const s32 sBostrel_motion_anim_ids[Bostrel::kKindCount][Bostrel::kMotionCount] = {
    {194, 217, 205, 193, 195, 206, 207, 208, 209, 196, 198, 200, 201,
     197, 210, 211, 212, 213, 214, 215, 203, 199, 204, 202, 216},
    {144, 167, 155, 143, 145, 156, 157, 158, 159, 146, 148, 150, 151,
     147, 160, 161, 162, 163, 164, 165, 153, 149, 154, 152, 166},
    {169, 192, 180, 168, 170, 181, 182, 183, 184, 171, 173, 175, 176,
     172, 185, 186, 187, 188, 189, 190, 178, 174, 179, 177, 191},
    {219, 242, 230, 218, 220, 231, 232, 233, 234, 221, 223, 225, 226,
     222, 235, 236, 237, 238, 239, 240, 228, 224, 229, 227, 241},
};

// A function's position is its motion number, which also selects the animation column, so an entry
// cannot be moved on its own.
const Bostrel::TBostrelMotionFn sBostrel_motion_table[Bostrel::kMotionCount] = {
    &Bostrel::M_Idle_0_442D10,
    &Bostrel::M_Walk_1_442D30,
    &Bostrel::M_Turn_2_442F10,
    &Bostrel::M_KnockBack_3_442F40,
    &Bostrel::M_Jump_4_443030,
    &Bostrel::M_JumpToFall_5_4434C0,
    &Bostrel::M_WalkToFall_6_4434E0,
    &Bostrel::M_Fall_7_443510,
    &Bostrel::M_DeathFall_8_443760,
    &Bostrel::M_Land_9_443790,
    &Bostrel::M_ChantShake_10_443B50,
    &Bostrel::M_Speak1_11_4437D0,
    &Bostrel::M_Speak2_12_4438F0,
    &Bostrel::M_LongLaugh_13_443930,
    &Bostrel::M_BeginWalk_14_443950,
    &Bostrel::M_EndWalk_15_443970,
    &Bostrel::M_StandToJump_16_4439B0,
    &Bostrel::M_JumpToStand_17_4439D0,
    &Bostrel::M_WalkToJump_18_443A00,
    &Bostrel::M_JumpToWalk_19_443A30,
    &Bostrel::M_KnockBackStandBegin_20_442FC0,
    &Bostrel::M_GetShot_21_443A60,
    &Bostrel::M_KnockBackStandEnd_22_443010,
    &Bostrel::M_Speak3_23_443910,
    &Bostrel::M_EndSingleStep_24_443990,
};

// BrainSaveIndex stores a position in this table, so reordering it would make existing saves come
// back with another brain.
const Bostrel::TBostrelBrainFn sBostrel_brain_table[Bostrel::kBrainCount] = {
    &Bostrel::Brain_0_Calm_WalkAround_440B40,  &Bostrel::Brain_1_Panic_4412F0,
    &Bostrel::Brain_2_Slapped_441720,          &Bostrel::Brain_3_PlayerControlled_441A30,
    &Bostrel::Brain_4_Death_442010,            &Bostrel::Brain_5_WaitToSpawn_442490,
};

const BrainFunctionData<Bostrel, s16> sBostrel_brain_function_data[Bostrel::kBrainCount] = {
    {&Bostrel::Brain_0_Calm_WalkAround_440B40, "Brain_0_Calm_WalkAround"},
    {&Bostrel::Brain_1_Panic_4412F0, "Brain_1_Panic"},
    {&Bostrel::Brain_2_Slapped_441720, "Brain_2_Slapped"},
    {&Bostrel::Brain_3_PlayerControlled_441A30, "Brain_3_PlayerControlled"},
    {&Bostrel::Brain_4_Death_442010, "Brain_4_Death"},
    {&Bostrel::Brain_5_WaitToSpawn_442490, "Brain_5_WaitToSpawn"},
};

void Bostrel::ctor_43F030(Path_TLV* pTlv, s32 tlvInfo)
{
    // The record is outside input: one shorter than its 44 bytes ends here, naming it.
    ReadRecordField<u8>(pTlv, BostrelRecord::kLength - 1);

    // The base constructor runs before any field is set below. The record is copied whole after
    // the length check, so the copy cannot read past its end.
    ctor_408240(0);
    std::memcpy(&mPathRecordCopy, pTlv, sizeof(mPathRecordCopy));
    mLivingFlags |= kCanSetOffExplosives;
    mBostrelTlvInfo = static_cast<u32>(tlvInfo);

    const s16 kind = mPathRecordCopy.mKind;
    // Kinds 4 and 5 give no warning, yet KindRow builds them as row 0 too. The copied record keeps
    // the number it came with.
    if (kind < 0 || kind > 5)
    {
        LOG_WARNING("Boss record at (" << pTlv->mTopLeft.x << ", " << pTlv->mTopLeft.y << ") of level "
                                       << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath
                                       << " has kind " << kind << ": built as kind 0");
    }
    const BostrelKindInfo& info = sBostrelKinds[KindRow()];
    Add_Resource_4DC130(ResourceManager::Resource_Anim, info.mSecondResourceId);
    const FlatAnimRecord idle = AnimRec_Mivo(info.mIdleAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, idle.mResourceId);
    Animation_Init_424E10(idle.mFrameTableOffset, idle.mMaxW, idle.mMaxH, ppRes, 1, 1);

    // Comes last because it changes the animation's flags and layer and sets the standing motion,
    // all of which need the animation to be initialised.
    Init_43F260();
}

void Bostrel::Init_43F260()
{
    mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
    mFlags.Set(kDrawable);
    SetTint_425600(kBostrelTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    // Starts at the middle of the record's width and at its top edge; x from 100 to 149 gives 124,
    // as the division drops the half.
    mPosX = FP_FromInteger((mPathRecordCopy.mTopLeft.x + mPathRecordCopy.mBottomRight.x) / 2);
    mPosY = FP_FromInteger(mPathRecordCopy.mTopLeft.y);

    if (mPathRecordCopy.mStartDirection == 1)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }

    // With a spawn switch the boss starts hidden: not drawn, not open to possession and of no
    // type, with the waiting brain in charge.
    if (mPathRecordCopy.mSpawnSwitchId)
    {
        // The shift uses the plane in force now: a boss that shrank away has no grid and
        // reappears on its record.
        const FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
        // Type 1 starts a block to the left facing right, type 2 a block to the right facing left,
        // so both face the record's middle. This overrides the start direction; other types keep
        // place and facing.
        if (mPathRecordCopy.mSpawnType == 1)
        {
            mPosX -= block;
            mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
        else if (mPathRecordCopy.mSpawnType == 2)
        {
            mPosX += block;
            mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        mLivingFlags &= static_cast<u16>(~kCanBePossessed);
        mFlags.Clear(kDrawable);
        SetBrain(&Bostrel::Brain_5_WaitToSpawn_442490);
        mBrainSubState = 0;
        SetType(MivoTypes::eNone_0);
    }
    else
    {
        mLivingFlags |= kCanBePossessed;
        SetType(MivoTypes::eBostrel_67);
        SetBrain(&Bostrel::Brain_0_Calm_WalkAround_440B40);
        mBrainSubState = 0;
    }

    // Must come before the floor search, which chooses its mask by mScale. A value other than 0 or
    // 1 leaves scale, plane and layer as they were.
    if (mPathRecordCopy.mScale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
        mAnimation.mRenderLayer = kHalfScaleLayer;
    }
    else if (mPathRecordCopy.mScale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mScale = 1;
        mAnimation.mRenderLayer = kFullScaleLayer;
    }

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const u32 floorMask = 1u << (mScale == 1 ? kFullScaleFloor : kHalfScaleFloor);
    mCollisionLine = nullptr;
    // Looks for a floor from the record's top down to 79 units below it, so a top of 100 reaches
    // 179. With no hit the boss stays at the top edge and has no line.
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, mPosY + kFloorProbe, &pLine, &hitX, &hitY,
                                                  floorMask))
    {
        mCollisionLine = pLine;
        mPosY = hitY;
    }

    SetAnim_43F9C0(kStandMotion, 1);

    mFadeId = -1;
    mPlatformId = -1;
    mBrainTimer = 0;
    mHealth = FP_FromInteger(1);
    mRandomSpeakTimer = 0;
    mRandomTurnTimer = 0;
    mLastThreatFrame = 0;
    mSpeechWord = BostrelSpeak::eNone_255;
    mHurtPitch = 0;
    mBroadcastHelp = 0;
    mShotKnockbackTime = 0;
    mShotExplodeTime = 0;
    // Taken after the move onto the floor, so it begins equal to the boss's real height and not
    // the record's top.
    mPreviousY = mPosY;

    // A shadow that is already there is kept, so running this again does not make a second one. If
    // the allocation fails the boss goes without.
    if (!mShadow)
    {
        if (Shadow* pShadow = mivo_new<Shadow>())
        {
            pShadow->ctor_4AC990();
            mShadow = pShadow;
        }
    }
}

void Bostrel::dtor_43F570()
{
    // The last argument is 1 when health is zero or below, and 0 when the boss goes away alive.
    Path::TLV_Reset_4DB8E0(mBostrelTlvInfo, -1, 0, FP_LessEqual(mHealth, FixedPoint{}) ? 1 : 0);
    // The base takes an invisible (waiting) boss off the drawables list only when it is drawable.
    mFlags.Set(kDrawable);
    // A boss destroyed while possessed hands control back to the hero; otherwise the global would
    // point at a deleted object.
    if (this == sControlledCharacter_5C1B8C)
    {
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    }
}

// Code that indexes a table by kind goes through here, so a kind of 7 or -2 reads row 0 and not
// memory outside the table.
s16 Bostrel::KindRow() const
{
    const s16 kind = mPathRecordCopy.mKind;
    return (kind >= 0 && kind < kKindCount) ? kind : 0;
}

void Bostrel::SetAnim_43F9C0(s16 motion, s16 reset)
{
    // Every motion plays from the idle's resource, which the animation keeps.
    if (motion >= 0 && motion < kMotionCount)
    {
        const FlatAnimRecord rec = AnimRec_Mivo(sBostrel_motion_anim_ids[KindRow()][motion]);
        mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, nullptr);
    }
    // Recorded even when the motion has no animation to set. Without reset, a next motion already
    // queued survives the change.
    mCurrentMotion = motion;
    if (reset)
    {
        mNextMotion = -1;
    }
}

void Bostrel::vRender_4406C0(PrimHeader** ppOt)
{
    // The one palette entry passed to be kept: 62 or 63 depending on the kind, both inside the 64
    // colours of mTintedPalette.
    const s16 keep[] = {sBostrelKinds[KindRow()].mKeptPaletteEntry};
    ShadowZone_Render_TintedPalette(ppOt, this, mTintedPalette, 64, &mPaletteRect, &mLastTintR, &mLastTintG,
                                    &mLastTintB, keep, 1);
}

void Bostrel::vScreenChanged_440110()
{
    BaseGameObject::ScreenChanged_4DC0A0();
    // Switched off on every screen change, whatever the brain, so a cry for help does not carry
    // over.
    SwitchStates_Do_Operation_465F00(mPathRecordCopy.mHelpSwitchId, SwitchOp::eSetFalse_1);
    // A boss that has not begun to appear does not outlive a camera change.
    if (BrainIs(&Bostrel::Brain_5_WaitToSpawn_442490) && mBrainSubState == 0)
    {
        // Sub-state 0 is where Init_43F260 leaves a waiting boss; once past it, the boss stays
        // through the change.
        mFlags.Set(kDead);
    }
}

s16 Bostrel::BrainSaveIndex() const
{
    return BrainToSaveIndex(mBrain, sBostrel_brain_table, BrainIndexMatch::eFirst);
}

// Takes the numbers BrainSaveIndex gives, so 4 brings back the death brain. The result must be
// checked, as false means the index was refused.
bool Bostrel::SetBrainFromSaveIndex(s32 index)
{
    return BrainFromSaveIndex(mBrain, sBostrel_brain_table, index);
}
