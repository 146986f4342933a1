#include "Creatures/Durg.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Effects/Blood.hpp"
#include "Logging/Logging.hpp"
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
    if (dog->mDurgFlags & Durg::kNoBite)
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
