#include "Creatures/Durg/Durg.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameCallbacks.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Creatures/BeastFrame.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Shadow.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Menus/QwCheat.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kOffScreenHoistMotion = 68;
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr s16 kRenderLayer = 34;
constexpr FixedPoint kFloorProbe = FP_FromInteger(24);
constexpr u32 kFloorMask = 1;
constexpr u8 kPlatformLineType = 32;
constexpr s16 kPlatformProbeDown = 5;
constexpr s16 kSpawnedBarkThreshold = 10;
constexpr s16 kSpawnedChaseThreshold = 20;
constexpr u16 kSpawnedBoneEatingTime = 60;
constexpr s32 kDeathTime = 90;
constexpr s32 kBulletBloodAbove = 20;
constexpr FixedPoint kBulletBloodSpeed = FP_FromInteger(24);
constexpr s16 kDamageBloodDrops = 50;

// The dog's five blocks: idle to fast bark, barking and sleeping, leaping and eating, dying, and
// scratching and growling.
constexpr s32 kDurgBlockResourceIds[Durg::kResourceBlocks] = {570, 571, 572, 573, 574};

const TintEntry kDurgTints[] = {
    {1, 127, 127, 127},  {2, 127, 127, 127},  {3, 127, 127, 127},  {4, 127, 127, 127},  {5, 127, 127, 127},
    {6, 127, 127, 127},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127},  {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

void NewBlood(FixedPoint x, FixedPoint y, FixedPoint xSpeed, FixedPoint scale)
{
    if (auto* blood = mivo_new<Blood>())
    {
        blood->ctor_40F0B0(x, y, xSpeed, FixedPoint{}, scale, kDamageBloodDrops);
    }
}

// The bite's.
constexpr s16 kBloodDrops = 50;
constexpr s32 kBloodAbove = 8;
constexpr s32 kBiteSound = 34;
constexpr s32 kBoundingPoint = 1;
constexpr FixedPoint kFullScale = FP_FromRaw(0x10000);

} // namespace

s16 sDurgCount_BAF7F2 = 0;
u8 sDurgRandomIdx_BAF7F0 = 0;

const Durg::TDurgMotionFn sDurg_motion_table[Durg::kMotionCount] = {
    &Durg::M_Idle_0_4C5F90,
    &Durg::M_Walk_1_4C60C0,
    &Durg::M_Run_2_4C6340,
    &Durg::M_TurnAround_3_4C65C0,
    &Durg::M_Fall_4_4C6930,
    &Durg::M_MoveHeadUpwards_5_4C5F20,
    &Durg::M_StopRunning_6_4C66C0,
    &Durg::M_SlideTurn_7_4C6790,
    &Durg::M_StartWalking_8_4C62E0,
    &Durg::M_EndWalking_9_4C6310,
    &Durg::M_Land_10_4C7820,
    &Durg::M_Unused_11_4C7860,
    &Durg::M_StartFastBarking_12_4C7880,
    &Durg::M_EndFastBarking_13_4C78D0,
    &Durg::M_AngryBark_14_4C6CF0,
    &Durg::M_Sleeping_15_4C6D60,
    &Durg::M_MoveHeadDownwards_16_4C70D0,
    &Durg::M_WakeUp_17_4C7000,
    &Durg::M_JumpForwards_18_4C7210,
    &Durg::M_JumpUpwards_19_4C7470,
    &Durg::M_Eating_20_4C75F0,
    &Durg::M_Dying_21_4C77F0,
    &Durg::M_Scratch_22_4C7120,
    &Durg::M_Growl_23_4C7170,
};

const s32 sDurg_motion_anim_ids[Durg::kMotionCount] = {
    586, 604, 591, 598, 585, 579, 592, 593, 599, 600, 601, 602,
    580, 603, 581, 595, 596, 597, 590, 589, 584, 583, 594, 587,
};

const Durg::TDurgBrainFn sDurg_brain_table[Durg::kBrainCount] = {
    &Durg::Brain_ListeningToGrox_0_4C3790,
    &Durg::Brain_Idle_1_4C2830,
    &Durg::Brain_ChasingJex_2_4C0A00,
    &Durg::Brain_Death_3_4C3250,
};

const BrainFunctionData<Durg, s16> sDurg_brain_function_data[Durg::kBrainCount] = {
    {&Durg::Brain_ListeningToGrox_0_4C3790, "Brain_ListeningToGrox_0", 0x4C3790},
    {&Durg::Brain_Idle_1_4C2830, "Brain_Idle_1", 0x4C2830},
    {&Durg::Brain_ChasingJex_2_4C0A00, "Brain_ChasingJex_2", 0x4C0A00},
    {&Durg::Brain_Death_3_4C3250, "Brain_Death_3", 0x4C3250},
};


void Durg::ctor_4C42E0(Path_TLV* pTlv, s32 tlvInfo)
{
    // A record shorter than its fields is refused, naming the record, before anything is built.
    ReadRecordField<u8>(pTlv, DurgRecord::kLength - 1);

    ctor_408240(kResourceBlocks);
    mLastVoiceCounter = -1;
    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    mSpriteScale = ReadRecordField<s16>(pTlv, DurgRecord::kScale) == 0 ? kFullScale : kHalfScale;
    mTlvInfo = tlvInfo;
    // Set first: a dog that goes at once still resets its own record.
    mDurgTlvInfo = tlvInfo;
    if (!Init_4C46A0())
    {
        return;
    }

    mDurgFlags &= static_cast<u16>(~(kSpare | kSentByGrox));
    mDurgFlags |= kListensToGrox;
    if (ReadRecordField<s16>(pTlv, DurgRecord::kStartAsleep) == 1)
    {
        mDurgFlags |= kStartAsleep;
    }
    mFlags.Set(kHitByThrowables);
    if (ReadRecordField<s16>(pTlv, DurgRecord::kDirection) == 0)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }

    mDurgTlvInfo = tlvInfo;
    mBrainIndex = eBrainIdle_1;
    mTargetId = -1;

    const s16 wake = ReadRecordField<s16>(pTlv, DurgRecord::kWakeThreshold);
    mWakeThreshold = wake;
    mBarkThreshold = static_cast<s16>(wake + ReadRecordField<s16>(pTlv, DurgRecord::kBarkThresholdAdd));
    mChaseThreshold = static_cast<s16>(mBarkThreshold + ReadRecordField<s16>(pTlv, DurgRecord::kChaseThresholdAdd));
    mChaseDelay = ReadRecordField<u16>(pTlv, DurgRecord::kChaseDelay);
    mAngerSwitchId = ReadRecordField<u16>(pTlv, DurgRecord::kAngerSwitchId);
    mBoneEatingTime = ReadRecordField<u16>(pTlv, DurgRecord::kBoneEatingTime);

    if (mDurgFlags & kStartAsleep)
    {
        mCurrentMotion = eSleeping_15;
        SetAnimFrame_4C42A0();
    }
    else
    {
        mCurrentMotion = eIdle_0;
    }

    vUpdate_4C50D0();
}

void Durg::ctor_4C4540(FixedPoint x, FixedPoint y, FixedPoint scale, s16 listenToGuards, s16 chaseDelay)
{
    ctor_408240(kResourceBlocks);
    mLastVoiceCounter = -1;
    mPosX = x;
    mPosY = y;
    mSpriteScale = scale;
    // A spawned object has its own id for its identity.
    mTlvInfo = mObjectId;
    mDurgTlvInfo = kSpawnedTlvInfo;
    if (!Init_4C46A0())
    {
        return;
    }

    mDurgFlags &= static_cast<u16>(~kSentByGrox);
    mBrainIndex = eBrainChasingJex_2;
    mBrainSubState = 0;

    BaseGameObject* target = FindTarget_4C33C0(0, 0);
    if (!target)
    {
        target = sControlledCharacter_5C1B8C;
    }
    mTargetId = target ? target->mObjectId : -1;

    mDurgFlags &= static_cast<u16>(~(kListensToGrox | kStartAsleep | kSpare));
    if (listenToGuards & 1)
    {
        mDurgFlags |= kListensToGrox;
    }

    mWakeThreshold = 0;
    mChaseDelay = static_cast<u16>(chaseDelay);
    mAngerSwitchId = 0;
    mCurrentMotion = eIdle_0;
    mBarkThreshold = kSpawnedBarkThreshold;
    mChaseThreshold = kSpawnedChaseThreshold;
    mBoneEatingTime = kSpawnedBoneEatingTime;
}

bool Durg::Init_4C46A0()
{
    SetType(MivoTypes::eDurg_126);
    for (s16 block = 0; block < kResourceBlocks; ++block)
    {
        mResources.mItems[block] = ResourceManager::GetLoadedResource_49C2A0(
            ResourceManager::Resource_Anim, static_cast<u32>(kDurgBlockResourceIds[block]), 1, 0);
    }
    // Without its first block the dog cannot be drawn: it goes at once.
    u8** ppIdle = mResources.ItemAt(0);
    if (!ppIdle)
    {
        // Never counted, so never taken off.
        mDurgFlags |= kUncounted;
        mFlags.Set(kDead);
        return false;
    }
    const FlatAnimRecord idle = AnimRec_Mivo(sDurg_motion_anim_ids[eIdle_0]);
    Animation_Init_424E10(idle.mFrameTableOffset, idle.mMaxW, idle.mMaxH, ppIdle, 1, 1);
    // Its bite; no other frame of the dog's animations damages anything.
    mAnimation.SetFrameCallbacks(kDurg_Anim_Frame_Fns);

    mLivingFlags |= kCanSetOffExplosives;
    mDurgFlags &= static_cast<u16>(~(kUncounted | kRingHit));
    mDurgFlags |= kWaryOfThrows;

    mTimer = 0;
    mBrainSubState = 0;
    mNextMotion = -1;
    mResBlockIndex = 0;
    mPlatformId = -1;
    mListenedGroxId = -1;
    mTargetId = -1;
    mBoneId = -1;

    SetTint_425600(kDurgTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    mAnimation.mRenderLayer = kRenderLayer;
    mScale = 1;
    mDrawOffsetY = mSpriteScale == kFullScale ? 1 : 2;

    PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    if (sCollisions_DArray_5C1128 && sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, mPosY + kFloorProbe,
                                                                               &line, &hitX, &hitY, kFloorMask))
    {
        mCollisionLine = line;
        mPosY = hitY;
        if (line->mLineType == kPlatformLineType)
        {
            JoinPlatformBelow();
        }
    }

    MapFollowMe_408D10(0);
    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
    sDurgCount_BAF7F2++;
    vStackOnObjectsOfType(MivoTypes::eDurg_126);
    return true;
}

void Durg::JoinPlatformBelow()
{
    if (!ObjList_5C1B78)
    {
        return;
    }
    PSX_RECT rect = {};
    vGetBoundingRect(&rect, 1);
    vOnCollisionWith(PSX_Point{rect.x, static_cast<s16>(rect.y + kPlatformProbeDown)},
                     PSX_Point{rect.w, static_cast<s16>(rect.h + kPlatformProbeDown)}, ObjList_5C1B78, 1,
                     static_cast<TCollisionCallBack>(&Durg::OnPlatformTouched));
}

void Durg::dtor_4C49A0()
{
    mTargetId = -1;
    mListenedGroxId = -1;
    mBoneId = -1;
    if (mDurgTlvInfo != kSpawnedTlvInfo)
    {
        // A dead dog does not come back.
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mDurgTlvInfo), -1, 0, mHealth <= FixedPoint{} ? 1 : 0);
    }
    MusicController::PlayMusic_47FD60(MusicController::MusicTypes::eNone_0, this, 0, 0);
    if (!(mDurgFlags & kUncounted))
    {
        sDurgCount_BAF7F2--;
    }
}

void Durg::vUpdate_4C50D0()
{
    const u16 brainBefore = mBrainIndex;
    const BeastFrame::Pass pass = BeastFrame::Run(*this);
    if (pass.mRan && mBrainIndex != brainBefore)
    {
        LOG_INFO("Durg: Old brain = " << GetOriginalFn(sDurg_brain_table[brainBefore], sDurg_brain_function_data).mName
                                      << " new brain = "
                                      << GetOriginalFn(sDurg_brain_table[mBrainIndex], sDurg_brain_function_data).mName);
    }
    BeastFrame::Finish(*this, pass);
}

std::array<s32*, 3> Durg::FrameReferences()
{
    return {&mTargetId, &mListenedGroxId, &mBoneId};
}

void Durg::FrameBrain()
{
    mBrainSubState = (this->*sDurg_brain_table[mBrainIndex])();
}

void Durg::FrameDebugLine()
{
    if (sQwCheat_ShowAI_Info_5C1BD8)
    {
        QwCheat::DebugStr_4F5560("Durg:  Motion=%d  BrainState=%d\n", mCurrentMotion, mBrainSubState);
    }
}

void Durg::FrameMotion()
{
    (this->*sDurg_motion_table[mCurrentMotion])();
}

void Durg::FrameSwitchAnim()
{
    SetAnimFrame_4C42A0();
}

void Durg::Kill()
{
    mHealth = FixedPoint{};
    mBrainIndex = eBrainDeath_3;
    mCurrentMotion = eDying_21;
    mTimer = Now() + kDeathTime;
    SetAnimFrame_4C42A0();
    mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
}

s16 Durg::vTakeDamage_4C4B80(BaseGameObject* pFrom)
{
    if (mHealth <= FixedPoint{})
    {
        return 0;
    }
    switch (pFrom->Type())
    {
        case MivoTypes::eBullet_15:
            BulletBlood(*static_cast<Bullet*>(pFrom));
            Sfx_4C7D30(DurgSound::eHurt_9);
            Kill();
            mDurgFlags |= kUncounted;
            sDurgCount_BAF7F2--;
            break;

        case MivoTypes::eDrill_30:
        case MivoTypes::eBaseBomb_46:
        case MivoTypes::eExplosion_109:
        {
            Sfx_4C7D30(DurgSound::eHurt_9);
            mHealth = FixedPoint{};
            if (auto* gibs = mivo_new<Gibs>())
            {
                gibs->ctor_40FB40(GibType::eDurg_2, mPosX, mPosY, mVelocityX, mVelocityY, mSpriteScale, 0);
            }
            PSX_RECT rect = {};
            vGetBoundingRect(&rect, 1);
            NewBlood(FP_FromInteger((rect.x + rect.w) / 2), FP_FromInteger((rect.y + rect.h) / 2), FixedPoint{},
                     mSpriteScale);
            mFlags.Set(kDead);
            break;
        }

        case MivoTypes::eElectricWall_39:
            Sfx_4C7D30(DurgSound::eHurt_9);
            break;

        case MivoTypes::eFallingItem_48:
        case MivoTypes::eMineCar_89:
            Sfx_4C7D30(DurgSound::eHurt_9);
            Kill();
            break;

        case MivoTypes::eAbilityRing_104:
            if (!(mDurgFlags & kRingHit))
            {
                mDurgFlags |= kRingHit;
                Sfx_4C7D30(DurgSound::eHurt_9);
            }
            break;

        case MivoTypes::eElectrocute_150:
            mHealth = FixedPoint{};
            mBrainIndex = eBrainDeath_3;
            mFlags.Set(kDead);
            break;

        default:
            break;
    }
    return 1;
}

void Durg::BulletBlood(const Bullet& bullet)
{
    switch (bullet.mBulletType)
    {
        case BulletType::eZShotControlled_1:
        case BulletType::eZShot_3:
            NewBlood(mPosX, mPosY - Scaled(mSpriteScale, kBulletBloodAbove), FixedPoint{}, mSpriteScale);
            break;
        case BulletType::eLevelShot_0:
        case BulletType::eLevelShotPlayerSide_2:
            NewBlood(mPosX, bullet.mYPos, bullet.mXDistance <= FixedPoint{} ? -kBulletBloodSpeed : kBulletBloodSpeed,
                     mSpriteScale);
            break;
        default:
            break;
    }
}

void Durg::vOnThrowableHit_4C4B50(BaseGameObject* /*pFrom*/)
{
    mAnger = static_cast<s16>(mAnger + mChaseThreshold);
}

void Durg::vOn_Tlv_Collision_4C5060(Path_TLV* pTlv)
{
    for (; pTlv; pTlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, mPosX, mPosY, mPosX, mPosY)
                                           : nullptr)
    {
        if (pTlv->mTlvType == TlvTypes::DeathDrop_4)
        {
            mHealth = FixedPoint{};
            mFlags.Set(kDead);
        }
    }
}

void Durg::vOn_TrapDoor_Open_4C5D50()
{
    if (mPlatformId == -1)
    {
        return;
    }
    // An id that names another kind of object is no platform.
    auto* platform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId));
    if (!platform)
    {
        return;
    }
    platform->vRemoveCount(this);
    mPlatformId = -1;
    mCurrentMotion = eFall_4;
}

u8 Durg::NextRandom()
{
    const u8 value = sRandomBytes_546744[sDurgRandomIdx_BAF7F0];
    sDurgRandomIdx_BAF7F0 = static_cast<u8>(sDurgRandomIdx_BAF7F0 + 1);
    return value;
}

void Durg::SetAnimFrame_4C42A0()
{
    const FlatAnimRecord record = AnimRec_Mivo(sDurg_motion_anim_ids[mCurrentMotion]);
    mAnimation.Set_Animation_Data_409C80(record.mFrameTableOffset, ResBlockForMotion_4C4A80(mCurrentMotion));
}

u8** Durg::ResBlockForMotion_4C4A80(s16 motion)
{
    mResBlockIndex = ResBlockIndexOfMotion(motion);
    return mResources.ItemAt(mResBlockIndex);
}

u16 Durg::ResBlockIndexOfMotion(s16 motion)
{
    if (motion < 0 || motion > eGrowl_23)
    {
        return 0;
    }
    if (motion <= eEndFastBarking_13)
    {
        return 0;
    }
    if (motion <= eWakeUp_17)
    {
        return 1;
    }
    if (motion <= eEating_20)
    {
        return 2;
    }
    if (motion == eDying_21)
    {
        return 3;
    }
    return 4;
}

s32 Animation_OnFrame_DurgBite(BaseGameObject* pObj, s16* pData)
{
    auto* dog = dynamic_cast<Durg*>(pObj);
    if (!dog)
    {
        return 1;
    }
    auto* target = dynamic_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(dog->mTargetId));
    if (!target)
    {
        return 1;
    }
    if (target->Type() == MivoTypes::eJex_69 && target->mCurrentMotion == kOffScreenHoistMotion)
    {
        return 1;
    }
    if (dog->mDurgFlags & Durg::kStartAsleep)
    {
        return 1;
    }

    PSX_RECT targetRect = {};
    PSX_RECT dogRect = {};
    target->vGetBoundingRect(&targetRect, kBoundingPoint);
    dog->vGetBoundingRect(&dogRect, kBoundingPoint);
    if (!BoundingRectsOverlap(targetRect, dogRect))
    {
        return 1;
    }
    if (!FP_Equal(target->mSpriteScale, kFullScale) || dog->mBitten)
    {
        return 1;
    }
    if (!target->vTakeDamage(dog))
    {
        return 1;
    }

    const FixedPoint dx = FP_Multiply(dog->mSpriteScale, FP_FromInteger(pData[0]));
    const FixedPoint x =
        (dog->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? FP_Subtract(dog->mPosX, dx) : FP_Add(dog->mPosX, dx);
    const FixedPoint y = FP_Add(dog->mPosY, FP_Multiply(dog->mSpriteScale, FP_FromInteger(pData[1])));
    if (Blood* blood = mivo_new<Blood>())
    {
        blood->ctor_40F0B0(x, FP_Subtract(y, FP_FromInteger(kBloodAbove)), FP_Multiply(FP_FromInteger(2), dog->mVelocityX),
                           FixedPoint{}, dog->mSpriteScale, kBloodDrops);
    }
    dog->mBitten = 1;
    SFX_Play_46FA90(static_cast<SoundEffect>(kBiteSound), 0, kFullScale);
    return 1;
}

const TFrameCallBackType kDurg_Anim_Frame_Fns[2] = {
    Animation_OnFrame_DurgBite,
    Animation_OnFrame_Null_455F60,
};
