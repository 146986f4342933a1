#include "Creatures/Grox/Grox.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Core/GameLists.hpp"
#include "Effects/Shadow.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/MusicController.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

constexpr s32 kBasicResourceId = 412;
constexpr s32 kPaletteResourceId = 412;
constexpr s16 kStandMotion = 0;
constexpr s16 kFallMotion = 7;
constexpr s16 kSleepMotion = 32;
constexpr FixedPoint kFloorProbe = FP_FromInteger(24);
constexpr u8 kFullScaleFloor = 0;
constexpr u8 kHalfScaleFloor = 4;
constexpr s16 kFullScaleLayer = 33;
constexpr s16 kHalfScaleLayer = 14;
constexpr s16 kOtherScaleLayer = 27;
constexpr s16 kKeepZaduzPointsMax = 10;

// Every level the same, and the list's end.
const TintEntry kGroxTints[] = {
    {1, 102, 127, 118},  {2, 102, 127, 118},  {3, 102, 127, 118},  {4, 102, 127, 118}, {5, 102, 127, 118},
    {6, 102, 127, 118},  {7, 102, 127, 118},  {8, 102, 127, 118},  {9, 102, 127, 118}, {10, 102, 127, 118},
    {11, 102, 127, 118}, {12, 102, 127, 118}, {13, 102, 127, 118}, {14, 102, 127, 118}, {-1, 102, 127, 118},
};

// Start states of the record.
enum StartState : s16
{
    eStartInactive_1 = 1,
    eStartAsleep_2 = 2,
    eStartChasing_3 = 3,
    eStartChaseAndDisappear_4 = 4,
    eStartObeyingBostrel_6 = 6,
};

} // namespace

s16 sGroxsUnderControlCount_BAF7E8 = 0;
s32 unused_BAF7E4 = 0;

const GroxResourceSlot kGroxResourceSlots[16] = {
    {0, 412, 0, "GROX.BND"},        {1, 413, 0x40, "GRXSLEEP.BAN"}, {2, 414, 0, "GROX.BND"},
    {3, 415, 0x100, "GRXEDGE.BAN"}, {4, 416, 0x200, "GRXSMASH.BAN"}, {5, 417, 0x4, "GROXZ.BND"},
    {6, 418, 0x80, "GRXKNFD.BAN"},  {7, 419, 0x1, "GRXLEVER.BAN"},  {8, 420, 0x2, "GRXLIFT.BAN"},
    {9, 426, 0x400, "GRXBEAT.BAN"}, {10, 319, 0, "BIGFLASH.BAN"},   {11, 423, 0, "GRXBLOW.BAN"},
    {12, 360, 0, "SHELL.BAN"},      {13, 344, 0x8, "GROXZ.BND"},    {15, 28, 0x10, "JEXKNOKZ.BAN"},
    {16, 354, 0, "SQBSMK.BAN"},
};

const s32 sGrox_motion_anim_ids[Grox::kMotionCount] = {
    480, 507, 506, 492, 491, 505, 495, 480, // 0-7
    493, 494, 508, 509, 490, 481, 499, 510, // 8-15
    480, 511, 512, 496,                     // 16-19
    501, 502, 503, 504, 501, 502, 503, 504, 501, 502, 503, 504, // 20-31
    500, 513,                               // 32-33
    482, 479, 489, 489,                     // 34-37
    474, 478, 477, 475,                     // 38-41
    497, 498, 476, 483,                     // 42-45
    487, 488, 484, 485, 486, 473,           // 46-51
};

void Grox::ctor_4B1370(Path_TLV* pTlv, s32 tlvInfo)
{
    // A guard record shorter than its 80 bytes is refused, naming the record, before anything is
    // built or read.
    ReadRecordField<u8>(pTlv, GroxRecord::kLength - 1);

    ctor_408240(kResourceSlots);
    static_assert(std::is_same_v<decltype(&Grox::vGetBoundingRect),
                                 PSX_RECT* (BaseAnimatedWithPhysicsGameObject::*)(PSX_RECT*, s32)>,
                  "a guard's box is its frame's box");
    mBoxIsFrameBox = true;
    mLastVoxcallCounter = -1;
    if (tlvInfo != 0xFFFF)
    {
        mTlvInfo = tlvInfo;
    }
    mGuardTlvInfo = tlvInfo;
    SetType(MivoTypes::eGrox_125);

    // Without its basic file the guard cannot stand: it goes at once and touches neither the
    // animation nor its empty slots.
    u8** ppBasic = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kBasicResourceId, 1, 0);
    if (!ppBasic)
    {
        mFlags.Set(kDead);
        return;
    }
    mResources.mItems[0] = ppBasic;
    const FlatAnimRecord standing = AnimRec_Mivo(sGrox_motion_anim_ids[kStandMotion]);
    Animation_Init_424E10(standing.mFrameTableOffset, standing.mMaxW, standing.mMaxH, ppBasic, 1, 1);

    mLivingFlags = static_cast<u16>((mLivingFlags & ~(kPossessed | kRestoredFromSave)) | kCanBePossessed |
                                    kCanSetOffExplosives);
    mChantFlags &= static_cast<u16>(~kPossessedDuringChant);
    unused_BAF7E4 = 0;
    mListenFlags &= static_cast<u16>(~(kListenFollow | kListenAllOfYou | kListenClaimed));

    mBrainTimer = 0;
    const u8 pitchDraw = Math_NextRandom();
    mVoicePitch = static_cast<s16>((pitchDraw % 5 - 2) * 45);
    mNextMotion = 0;
    mApplyPendingMotion = 0;
    mExplodeTime = 0;
    mKnockdownTime = 0;
    mPathRecord = pTlv;
    std::memcpy(mPathRecordCopy, pTlv, sizeof(mPathRecordCopy));
    mPlatformId = -1;
    mCurrentMotion = kFallMotion;
    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    mFallDeceleration = FixedPoint{};
    mBufferedInput = 0;
    mShotCount = 0;
    mIsChasing = 0;
    mShotMotion = -1;
    mBostrelId = 0;
    mCommandReturnSubState = -1;
    mListenFrames = 0;
    mSavedWordD = 0;
    mAnimResIndex = 0;
    mAnimation.SetFrameCallbacks(kGrox_Anim_Frame_Fns);

    const s16 scale = RecordField(GroxRecord::kScale);
    if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }
    else if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else
    {
        mAnimation.mRenderLayer = kOtherScaleLayer;
    }

    SetBaseAnimPaletteTint_425690(kGroxTints, static_cast<LevelIds>(gMap_5C3030.currentLevel), kPaletteResourceId);

    PathLine* pLine = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const u32 floorMask = 1u << (mScale == 1 ? kFullScaleFloor : kHalfScaleFloor);
    if (sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, mPosY + kFloorProbe, &pLine, &hitX, &hitY,
                                                  floorMask))
    {
        mCollisionLine = pLine;
        mPosY = hitY;
        mCurrentMotion = kStandMotion;
    }

    MapFollowMe_408D10(1);
    Init_4BB0D0();

    StackOnObjectsOfType_425840(MivoTypes::eGrox_125);
    if (gMap_5C3030.currentLevel == 8 && gMap_5C3030.currentPath == 2 && gMap_5C3030.currentCamera == 5)
    {
        mDrawOffsetX = 0;
    }

    mVisualFlags |= 0x2;
    mSavedWordA = 0;
    mSavedWordB = 0;
    if (Shadow* pShadow = mivo_new<Shadow>())
    {
        pShadow->ctor_4AC990();
        mShadow = pShadow;
    }
}

s16 Grox::RecordField(s32 offset) const
{
    s16 value = 0;
    std::memcpy(&value, mPathRecordCopy + offset, sizeof(value));
    return value;
}

void Grox::Init_4BB0D0()
{
    const u16 disabled = static_cast<u16>(RecordField(GroxRecord::kDisabledResources));
    for (const GroxResourceSlot& slot : kGroxResourceSlots)
    {
        // Slot 0 came with the constructor.
        if (slot.mSlot == 0 || (disabled & slot.mDisabledBit))
        {
            continue;
        }
        mResources.mItems[slot.mSlot] = ResourceManager::GetLoadedResource_49C2A0(
            ResourceManager::Resource_Anim, static_cast<u32>(slot.mResourceId), 1, 0);
    }

    mIgnorePossessedGrox = 0;
    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    mBrainTimer = now + RecordField(GroxRecord::kPauseTime);

    const u8 recordState = mPathRecordCopy[1];
    s16 startState = RecordField(GroxRecord::kStartState);
    if (startState == eStartAsleep_2 && recordState != 0 && RecordField(GroxRecord::kStayAwake) == 1)
    {
        startState = eStartInactive_1;
    }
    switch (startState)
    {
        case eStartInactive_1:
            SetBrain(&Grox::Brain_Inactive_32_4B9430);
            break;
        case eStartAsleep_2:
            SetBrain(&Grox::Brain_Sleeping_34_4B9170);
            mCurrentMotion = kSleepMotion;
            vUpdateAnim_4B1320();
            break;
        case eStartChasing_3:
            SetBrain(&Grox::Brain_StartChasing_18_4BCEB0);
            mBrainTimer = now + RecordField(GroxRecord::kChaseDelay);
            break;
        case eStartChaseAndDisappear_4:
            SetBrain(&Grox::Brain_ChaseAndDisappear_35_4BF640);
            mBrainTimer = now + RecordField(GroxRecord::kPauseTime);
            break;
        case eStartObeyingBostrel_6:
            for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); i++)
            {
                auto* pObj = gBaseGameObject_list_BB47C4->ItemAt(i);
                if (!pObj)
                {
                    break;
                }
                if (pObj->Type() != MivoTypes::eBostrel_67)
                {
                    continue;
                }
                auto* pBoss = static_cast<BaseAnimatedWithPhysicsGameObject*>(pObj);
                if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(pBoss->mLevelId, pBoss->mPathId, pBoss->mPosX,
                                                                  pBoss->mPosY, 0))
                {
                    mBostrelId = pBoss->mObjectId;
                    break;
                }
            }
            if (mBostrelId)
            {
                sGroxsUnderControlCount_BAF7E8++;
                mListenFlags |= kListenFollow;
                SetBrain(&Grox::Brain_ListeningToBostrel_4_4B9D20);
                mBrainSubState = 1;
            }
            else
            {
                SetBrain(&Grox::Brain_Inactive_32_4B9430);
            }
            break;
        default:
            // 5 included: it would leave no brain to call.
            SetBrain(&Grox::Brain_Paused_33_4B8DD0);
            break;
    }

    if (RecordField(GroxRecord::kStartDirection) == 0)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }

    mKeepZaduzPoints[0] = PSX_Point{static_cast<s16>(FP_GetExponent(mPosX)), static_cast<s16>(FP_GetExponent(mPosY))};
    mKeepZaduzPointCount = 1;
    if (!sPath_dword_BB47C0)
    {
        return;
    }
    const s16 boundId = RecordField(GroxRecord::kBoundId);
    for (s16 dy = -3; dy <= 3; dy++)
    {
        for (s16 dx = -3; dx <= 3; dx++)
        {
            for (Path_TLV* pTlv = sPath_dword_BB47C0->Get_First_TLV_For_Offsetted_Camera_4DB610(dx, dy); pTlv;
                 pTlv = Path::Next_TLV_4DB6A0(pTlv))
            {
                const TlvTypes type = pTlv->mTlvType;
                if (type != TlvTypes::GroxBoundLeft_32 && type != TlvTypes::GroxBoundRight_45 &&
                    type != TlvTypes::GroxPersist_46)
                {
                    continue;
                }
                if (ReadRecordField<s16>(pTlv, sizeof(Path_TLV)) != boundId)
                {
                    continue;
                }
                if (type == TlvTypes::GroxBoundLeft_32)
                {
                    mLeftBoundX = pTlv->mTopLeft.x;
                }
                else if (type == TlvTypes::GroxBoundRight_45)
                {
                    mRightBoundX = pTlv->mTopLeft.x;
                }
                if (mKeepZaduzPointCount < kKeepZaduzPointsMax)
                {
                    mKeepZaduzPoints[mKeepZaduzPointCount++] = pTlv->mTopLeft;
                }
            }
        }
    }
}

void Grox::dtor_4B1CF0()
{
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

    Path_TLV* pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(mGuardTlvInfo) : nullptr;
    if (pTlv && pTlv->mTlvType != TlvTypes::GroxSpawner_37 && pTlv->mTlvType != TlvTypes::GroxGetPants_104)
    {
        if (FP_LessEqual(mHealth, FixedPoint{}))
        {
            pTlv->mFlags = static_cast<u8>((pTlv->mFlags & ~Path_TLV::kFlagExists) | Path_TLV::kFlagUsedUp);
        }
        else
        {
            pTlv->mFlags &= static_cast<u8>(~(Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp));
        }
    }
}

u8** Grox::ResForMotion_4B1E90(s16 motion)
{
    s16 slot = 0;
    if (motion >= 32 && motion <= 33)
    {
        slot = 1;
    }
    else if (motion >= 34 && motion <= 37)
    {
        slot = 2;
    }
    else if (motion >= 38 && motion <= 40)
    {
        slot = 3;
    }
    else if (motion == 41)
    {
        slot = 4;
    }
    else if (motion >= 42 && motion <= 43)
    {
        slot = 5;
    }
    else if (motion == 44)
    {
        slot = 6;
    }
    else if (motion == 45)
    {
        slot = 7;
    }
    else if (motion >= 46 && motion <= 50)
    {
        slot = 8;
    }
    else if (motion == 51)
    {
        slot = 9;
    }
    mAnimResIndex = slot;
    return slot < mResources.Size() ? mResources.ItemAt(slot) : nullptr;
}

void Grox::vScreenChanged_4B1E20()
{
    // A level change takes even the guard the player steers; a path change only the others.
    if (gMap_5C3030.currentLevel != gMap_5C3030.nextLevel ||
        (gMap_5C3030.currentPath != gMap_5C3030.nextPath && this != sControlledCharacter_5C1B8C))
    {
        mFlags.Set(kDead);
    }
}

PSX_RECT RectFromCorners(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, bool swapped)
{
    const s16 left = static_cast<s16>(FP_GetExponent(std::min(x1, x2)));
    const s16 right = static_cast<s16>(FP_GetExponent(std::max(x1, x2)));
    const s16 top = static_cast<s16>(FP_GetExponent(std::min(y1, y2)));
    const s16 bottom = static_cast<s16>(FP_GetExponent(std::max(y1, y2)));
    if (swapped)
    {
        return PSX_RECT{right, bottom, left, top};
    }
    return PSX_RECT{left, top, right, bottom};
}
