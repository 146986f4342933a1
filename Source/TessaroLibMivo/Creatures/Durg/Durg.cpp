#include "Creatures/Durg/Durg.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Effects/Blood.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Sound/Sound.hpp"

namespace {

constexpr s16 kOffScreenHoistMotion = 68;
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
    {&Durg::Brain_ListeningToGrox_0_4C3790, "Brain_ListeningToGrox_0"},
    {&Durg::Brain_Idle_1_4C2830, "Brain_Idle_1"},
    {&Durg::Brain_ChasingJex_2_4C0A00, "Brain_ChasingJex_2"},
    {&Durg::Brain_Death_3_4C3250, "Brain_Death_3"},
};

// All in the level's first bank.
const SfxDefinition sDurgSounds[kDurgSoundCount] = {
    {0, 12, 38, 30, 0, 0},
    {0, 12, 39, 30, 0, 0},
    {0, 12, 40, 100, -256, 0},
    {0, 12, 41, 60, 0, 0},
    {0, 12, 42, 50, 0, 0},
    {0, 12, 40, 100, -256, 0},
    {0, 12, 44, 90, 0, 0},
    {0, 12, 60, 100, 0, 0},
    {0, 12, 45, 100, -256, 0},
    {0, 12, 46, 127, -127, 127},
    {0, 12, 47, 70, 0, 0},
    {0, 12, 48, 70, 0, 0},
    {0, 12, 49, 30, 0, 0},
    {0, 12, 40, 120, 300, 400},
    {0, 12, 61, 45, 0, 0},
    {0, 12, 62, 45, 0, 0},
    {0, 3, 59, 67, 0, 0},
    {0, 12, 33, 45, 0, 127},
    {0, 12, 33, 40, -127, 0},
};

void Durg::ctor_4C42E0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDurg_126, tlvInfo);
}

void Durg::ctor_4C4540(FixedPoint /*x*/, FixedPoint /*y*/, FixedPoint /*scale*/, s16 /*listenToGuards*/,
                       s16 /*chaseDelay*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDurg_126, -1);
    mTlvInfo = mObjectId;
}

void Durg::Init_4C46A0() {}

void Durg::dtor_4C49A0() {}

void Durg::vUpdate_4C50D0() {}

s32 Durg::vGetSaveState_4C78F0(u8* /*pBuffer*/)
{
    return 0;
}

void Durg::vOnThrowableHit_4C4B50(BaseGameObject* /*pFrom*/) {}

s16 Durg::vTakeDamage_4C4B80(BaseGameObject* /*pFrom*/)
{
    return 0;
}

void Durg::vOn_Tlv_Collision_4C5060(Path_TLV* /*pTlv*/) {}

void Durg::vOn_TrapDoor_Open_4C5D50() {}

void Durg::Sfx_4C7D30(DurgSound /*soundId*/) {}

u8 Durg::NextRandom()
{
    const u8 value = sRandomBytes_546744[sDurgRandomIdx_BAF7F0];
    sDurgRandomIdx_BAF7F0 = static_cast<u8>(sDurgRandomIdx_BAF7F0 + 1);
    return value;
}

void Durg::SetAnimFrame_4C42A0() {}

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
