/*
 * Builds and tears down the guard, and holds the tables and small helpers that its brains and
 * motions share. The constructor copies the path record, loads the animation file, sets scale and
 * layer, chooses the sleeping or idle brain and drops the guard onto the floor line below. After
 * that RunBrain calls the current brain and stores its answer as the next sub-state, while
 * Set_AnimAndMotion_419890 keeps the motion number and the animation in step. The destructor hands
 * control back to the hero if this guard still holds it, and resets the path record.
 */
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Effects/Shadow.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>

// Indexed by motion number: motion 0 uses 455 and motion 9, snoozing, uses 464. The order must
// stay that of the motion functions below.
const s32 sCrawlingGrox_motion_anim_ids[CrawlingGrox::kMotionCount] = {
    455, 456, 457, 458, 459, 460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 470, 471, 472,
};

CrawlingGrox::TCrawlingGroxMotionFn sCrawlingGrox_motions_551428[CrawlingGrox::kMotionCount] = {
    &CrawlingGrox::M_Idle_0_41B260,
    &CrawlingGrox::M_UsingButton_1_41B890,
    &CrawlingGrox::M_WakingUp_2_41BF00,
    &CrawlingGrox::M_Crawling_3_41B280,
    &CrawlingGrox::M_StartFalling_4_41B620,
    &CrawlingGrox::M_Falling_5_41B650,
    &CrawlingGrox::M_Landing_6_41B870,
    &CrawlingGrox::M_ToShakingToIdle_7_41C010,
    &CrawlingGrox::M_Speaking_8_41BF70,
    &CrawlingGrox::M_Snoozing_9_41BD80,
    &CrawlingGrox::M_PushingWall_10_41B400,
    &CrawlingGrox::M_TurnAround_11_41B590,
    &CrawlingGrox::M_Shaking_12_418C30,
    &CrawlingGrox::M_Empty_13_418C50,
    &CrawlingGrox::M_ShakingToIdle_14_41C040,
    &CrawlingGrox::M_EndCrawling_15_41B600,
    &CrawlingGrox::M_IdleToPushingWall_16_41B3C0,
    &CrawlingGrox::M_EndPushingWall_17_41B3A0,
};

CrawlingGrox::TCrawlingGroxMotionFn* sCrawlingGrox_motion_table = sCrawlingGrox_motions_551428;

// The position of a brain here is the index BrainSaveIndex stores and SetBrainFromSaveIndex reads
// back, so reordering the entries would make existing save records select the wrong brain.
const CrawlingGrox::TCrawlingGroxBrainFn sCrawlingGrox_brain_table[CrawlingGrox::kBrainCount] = {
    &CrawlingGrox::Brain_0_Sleeping_419DE0,       &CrawlingGrox::Brain_1_Idle_419F60,
    &CrawlingGrox::Brain_2_PanicGetALocker_419FE0, &CrawlingGrox::Brain_3_Possessed_41A5B0,
    &CrawlingGrox::Brain_4_GetKilled_41A880,       &CrawlingGrox::Brain_5_Transformed_41ADF0,
};

// Must list the same brains as the table above, because RunBrain looks the current one up here
// before calling it.
const BrainFunctionData<CrawlingGrox, s16> sCrawlingGrox_brain_function_data[CrawlingGrox::kBrainCount] = {
    {&CrawlingGrox::Brain_0_Sleeping_419DE0, "Brain_0_Sleeping"},
    {&CrawlingGrox::Brain_1_Idle_419F60, "Brain_1_Idle"},
    {&CrawlingGrox::Brain_2_PanicGetALocker_419FE0, "Brain_2_PanicGetALocker"},
    {&CrawlingGrox::Brain_3_Possessed_41A5B0, "Brain_3_Possessed"},
    {&CrawlingGrox::Brain_4_GetKilled_41A880, "Brain_4_GetKilled"},
    {&CrawlingGrox::Brain_5_Transformed_41ADF0, "Brain_5_Transformed"},
};

namespace {

constexpr s32 kGibsResourceId = 423;
constexpr s16 kAwakeStartState = 2;
constexpr s16 kRandomDirection = 2;
constexpr s16 kIdleMotion = 0;
constexpr s16 kStartFallingMotion = 4;
constexpr s16 kSnoozingMotion = 9;
constexpr s16 kFullScaleLayer = 27;
constexpr s16 kHalfScaleLayer = 8;
// A sleeper lies behind the layer of an awake one.
constexpr s16 kFullScaleAsleepLayer = 25;
constexpr s16 kHalfScaleAsleepLayer = 6;
// Used unscaled, so a half-size guard also looks 37 units down for its floor.
constexpr FixedPoint kFloorProbe = FP_FromInteger(37);
constexpr u32 kFullScaleFloorMask = 0x1;
constexpr u32 kHalfScaleFloorMask = 0x10;
constexpr s32 kDeathDropScreamDelay = 60;
// Has to equal eKilledDeathDrop_5 of the killed brain, which takes over at this sub-state.
constexpr s16 kDeathDropSubState = 5;
constexpr s8 kPanicWord = 10;
constexpr FixedPoint kButtonReach = FP_FromInteger(30);

// Level 2 is lit a little brighter than the rest.
const TintEntry kCrawlingGroxTints[] = {
    {1, 127, 127, 127},  {2, 137, 137, 137},  {3, 127, 127, 127},  {4, 127, 127, 127},  {5, 127, 127, 127},
    {6, 127, 127, 127},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127},  {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

// Palette entries 60 and 62 are drawn untinted in the shadow zones.
constexpr s16 kPaletteKeep[] = {60, 62};

// Signed, so that a timer minus the current frame can go below zero instead of wrapping to a huge
// number.
s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

void CrawlingGrox::ctor_418C70(Path_TLV* pTlv, s32 tlvInfo)
{
    // A record shorter than its 28 bytes is refused, naming the record, before anything is built.
    ReadRecordField<u8>(pTlv, CrawlingGroxRecord::kLength - 1);

    ctor_408240(kResourceSlots);
    SetType(MivoTypes::eCrawlingGrox_26);
    // Set first: a guard that goes at once still resets its own record.
    mCrawlingTlvInfo = tlvInfo;
    // Copied before the early return below, because the destructor reads the respawn field from
    // this copy. Later reads also go through it and no longer need the record pointer.
    std::memcpy(mPathRecordCopy, pTlv, sizeof(mPathRecordCopy));

    const FlatAnimRecord idle = AnimRec_Mivo(sCrawlingGrox_motion_anim_ids[kIdleMotion]);
    mResources.mItems[0] = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                     static_cast<u32>(idle.mResourceId), 1, 0);
    // The gibs file is requested but not tested here; just a missing slot 0 stops the
    // construction.
    mResources.mItems[1] =
        ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kGibsResourceId, 1, 0);
    // Without its own file the guard cannot be drawn: it goes at once.
    u8** ppOwn = mResources.ItemAt(0);
    if (!ppOwn)
    {
        // The rest of the setup is skipped, so such a guard has no brain chosen and must not be
        // run; its destructor still works from the two values saved above.
        mFlags.Set(kDead);
        return;
    }
    Animation_Init_424E10(idle.mFrameTableOffset, idle.mMaxW, idle.mMaxH, ppOwn, 1, 1);

    SetTint_425600(kCrawlingGroxTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    mLivingFlags |= kCanBePossessed;

    mBrainTimer = 0;
    mNextSpeechTime = 0;
    mPossessedDuringChant = 0;
    mSpareCounter = 0;
    mSpeakWord = kNoWord;
    mButtonId = -1;
    mSpareId = -1;
    mTransformedId = -1;
    mLockerTlv = nullptr;
    if (Shadow* pShadow = mivo_new<Shadow>())
    {
        pShadow->ctor_4AC990();
        mShadow = pShadow;
    }

    // Must come before the start state and the floor test, since both choose by mSpriteScale.
    const s16 scale = RecordField(CrawlingGroxRecord::kScale);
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

    // Centre of the record in whole units: edges at 100 and 125 give 112, as the division drops
    // the half.
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);

    if (RecordField(CrawlingGroxRecord::kStartState) == kAwakeStartState)
    {
        Set_AnimAndMotion_419890(kIdleMotion, 1);
        SetBrain(&CrawlingGrox::Brain_1_Idle_419F60);
    }
    else
    {
        // Replaces the awake layer chosen above, 27 becoming 25 or 8 becoming 6. The sleeping
        // brain puts the awake value back once the guard has woken.
        mAnimation.mRenderLayer = FP_Equal(mSpriteScale, FP_FromInteger(1)) ? kFullScaleAsleepLayer : kHalfScaleAsleepLayer;
        Set_AnimAndMotion_419890(kSnoozingMotion, 1);
        SetBrain(&CrawlingGrox::Brain_0_Sleeping_419DE0);
    }
    mBrainSubState = 0;

    const s16 direction = RecordField(CrawlingGroxRecord::kCrawlDirection);
    if (direction == kRandomDirection)
    {
        // An even byte gives 1 and so a crawl to the right; an odd one gives 0, to the left.
        const s16 heads = NextRandom_4197D0();
        mCrawlDirection = heads == 1 ? 1 : 0;
    }
    else
    {
        mCrawlDirection = direction;
    }

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    // Full-size and half-size guards stand on different sets of lines, so the mask must follow the
    // scale or the guard would snap to a floor of the other depth.
    const u32 floorMask = FP_Equal(mSpriteScale, FP_FromInteger(1)) ? kFullScaleFloorMask : kHalfScaleFloorMask;
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, mPosY + kFloorProbe, &pLine, &hitX, &hitY,
                                                  floorMask))
    {
        // With no line in reach the guard keeps the height of the record's top edge, and the panic
        // brain treats a missing line as being in the air.
        mCollisionLine = pLine;
        mPosY = hitY;
    }
}

void CrawlingGrox::dtor_418FE0()
{
    // Applies when the guard goes while still possessed. The release in the possessed brain hands
    // control back beforehand, so this branch is then skipped and the camera is not sent back
    // twice.
    if (this == sControlledCharacter_5C1B8C)
    {
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
        MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
        if (gMap_5C3030.nextLevel != 0)
        {
            gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mReturnLevel), mReturnPath, mReturnCamera,
                                            CameraSwapEffects::eInstantChange_0, 0, 0);
        }
    }

    // A guard removed with health left passes 0. One that was killed passes 1, unless its record's
    // respawn field is 1.
    const bool comesBack = FP_Greater(mHealth, FixedPoint{}) || RecordField(CrawlingGroxRecord::kRespawnOnDeath) == 1;
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mCrawlingTlvInfo), -1, 0, comesBack ? 0 : 1);
}

void CrawlingGrox::vRender_419990(PrimHeader** ppOt)
{
    // The 64 and the 2 are the lengths of mTintedPalette and kPaletteKeep and must change with
    // those arrays.
    ShadowZone_Render_TintedPalette(ppOt, this, mTintedPalette, 64, &mPaletteRect, &mLastTintR, &mLastTintG,
                                    &mLastTintB, kPaletteKeep, 2);
}

void CrawlingGrox::vOn_TLV_Collision_419680(Path_TLV* pTlv)
{
    // Each lookup continues from the record just handled, so all records at the guard's point are
    // visited; without a path the walk ends after the first.
    for (; pTlv; pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY)
                                           : nullptr)
    {
        if (pTlv->mTlvType != TlvTypes::DeathDrop_4 || !FP_Greater(mHealth, FixedPoint{}))
        {
            continue;
        }
        // Cleared first, as the health test above then skips any further death drop, both in this
        // walk and in later calls. Otherwise the scream and the timer would start again and again.
        mHealth = FixedPoint{};
        SetBrain(&CrawlingGrox::Brain_4_GetKilled_41A880);
        mBrainSubState = kDeathDropSubState;
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
        Event_Broadcast_422BC0(kEventTallekComfort, this);
        Grox_Voxcall_SFX_4C04F0(static_cast<GroxSpeak>(kPanicWord), 0, mVoicePitch, this);
        // The killed brain counts down to this frame, crying out on the way, and plays the landing
        // when it arrives.
        mBrainTimer = Now() + kDeathDropScreamDelay;
    }
}

void CrawlingGrox::vOnTrapDoorOpen_41C580()
{
    if (mPlatformId == -1)
    {
        return;
    }
    // An id that names another kind of object is no platform.
    auto* pPlatform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId));
    if (!pPlatform)
    {
        return;
    }
    pPlatform->vRemoveCount(this);
    // Forgetting the platform makes a second call return at the top, so the count is taken back
    // once.
    mPlatformId = -1;
    Set_AnimAndMotion_419890(kStartFallingMotion, 1);
}

// The motion must be from 0 to 17, as it indexes the id table directly. With resetNextMotion zero,
// a motion already queued in mNextMotion survives the change.
void CrawlingGrox::Set_AnimAndMotion_419890(s16 motion, s16 resetNextMotion)
{
    const FlatAnimRecord rec = AnimRec_Mivo(sCrawlingGrox_motion_anim_ids[motion]);
    mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, nullptr);
    // Has to be stored before the next call, which reads it to find the file and the frame table.
    mCurrentMotion = motion;
    UpdateAnimBlock_419900();
    if (resetNextMotion)
    {
        mNextMotion = -1;
    }
}

void CrawlingGrox::UpdateAnimBlock_419900()
{
    u8** ppRes = GetAnimBlock_419950(mCurrentMotion);
    if (!ppRes)
    {
        mCurrentMotion = kIdleMotion;
    }
    // Read again after the possible fallback, so that the frame table belongs to the motion now in
    // mCurrentMotion.
    const FlatAnimRecord rec = AnimRec_Mivo(sCrawlingGrox_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(rec.mFrameTableOffset, ppRes);
}

// One file in slot 0 serves all motions, which is why the argument is ignored.
u8** CrawlingGrox::GetAnimBlock_419950(s32 /*motion*/)
{
    return mResources.ItemAt(0);
}

s16 CrawlingGrox::NextRandom_4197D0()
{
    const u8 draw = Math_NextRandom();
    return (draw & 1) == 0 ? 1 : 0;
}

s16 CrawlingGrox::PanicOn_419810()
{
    return SwitchStates_Get_466020(static_cast<u16>(RecordField(CrawlingGroxRecord::kPanicSwitchId))) != 0 ? 1 : 0;
}

// Stops both velocities and the fall decay together, so no leftover movement carries into idle.
// The zero passed below keeps a queued next motion.
void CrawlingGrox::ToIdle_41C070()
{
    mFallDeceleration = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    Set_AnimAndMotion_419890(kIdleMotion, 0);
    MapFollowMe_408D10(1);
}

// Both corners of the search are the guard's own position, so a locker counts once the guard's
// point lies inside its record.
Path_TLV* CrawlingGrox::FindPantsOrWings_419750()
{
    if (!sPath_dword_BB47C0)
    {
        return nullptr;
    }
    for (Path_TLV* pTlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, mPosX, mPosY, mPosX, mPosY); pTlv;
         pTlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY))
    {
        if (pTlv->mTlvType == TlvTypes::GroxGetPants_104 || pTlv->mTlvType == TlvTypes::GroxGetWings_105)
        {
            return pTlv;
        }
    }
    return nullptr;
}

BaseGameObject* CrawlingGrox::FindGroxButton_419840()
{
    return FindObjectOfType_425180(MivoTypes::eCrawlingGroxButton_16, mPosX, mPosY - Scaled(mSpriteScale, kButtonReach));
}

// Returns the first matching position in the brain table.
s16 CrawlingGrox::BrainSaveIndex() const
{
    return BrainToSaveIndex(mBrain, sCrawlingGrox_brain_table, BrainIndexMatch::eFirst);
}

bool CrawlingGrox::SetBrainFromSaveIndex(s32 index)
{
    return BrainFromSaveIndex(mBrain, sCrawlingGrox_brain_table, index);
}

void CrawlingGrox::RunBrain()
{
    // A brain outside the table is impossible data: the lookup ends the program.
    GetOriginalFn(mBrain.Get(), sCrawlingGrox_brain_function_data);
    // The answer is stored after the brain returns, so a brain that writes mBrainSubState itself
    // has that value replaced. One that switches brains must return a sub-state valid for the new
    // brain, which first runs on the next call.
    mBrainSubState = (this->*mBrain.Get())();
}

// Copies bytes, so the field needs no alignment. The offset must leave room for two bytes within
// the 28: 26 is the last that fits.
s16 CrawlingGrox::RecordField(s32 offset) const
{
    s16 value = 0;
    std::memcpy(&value, mPathRecordCopy + offset, sizeof(value));
    return value;
}

bool CrawlingGrox::FacesLeft() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

bool CrawlingGrox::OnLastFrame() const
{
    return (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) != 0;
}
