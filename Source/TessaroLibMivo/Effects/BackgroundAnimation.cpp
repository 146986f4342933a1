/*
 * Builds a looping or still decoration from a path record, then keeps it at its recorded place
 * until a death reset or a screen change marks it dead. The constructor stores the record id
 * before anything can fail, because the destructor hands that id back to the path however the
 * object ends. The position is kept twice: a fixed base, and the drawn position that each update
 * derives from it.
 */
#include "Effects/BackgroundAnimation.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/MivoTypes.hpp"
#include "Events/Events.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QwCheat.hpp"
#include "Resources/ResourceManager.hpp"

namespace {

constexpr s16 kLowLayer = 1;
constexpr s16 kMiddleLayer = 20;
constexpr s16 kHighLayer = 39;

} // namespace

void BackgroundAnimation::ctor_40D270(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 animId = ReadRecordField<u16>(pTlv, BackgroundAnimationRecord::kAnimId);
    const s16 semiTrans = ReadRecordField<s16>(pTlv, BackgroundAnimationRecord::kSemiTrans);
    const u8 blendMode = ReadRecordField<u8>(pTlv, BackgroundAnimationRecord::kBlendMode);
    const s16 layerChoice = ReadRecordField<s16>(pTlv, BackgroundAnimationRecord::kLayerChoice);

    // A missing row is the table's own fatal error, before anything is built.
    const FlatBgAnimRecord record = BgAnimRec_Mivo(animId);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eBackgroundAnimation_7);
    mTlvInfo = tlvInfo;

    mAnimRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, animId);
    // Giving up here leaves the animation and the position unset, so the object is made undrawable
    // as well as dead.
    if (!mAnimRes)
    {
        mFlags.Clear(kDrawable);
        mFlags.Set(kDead);
        return;
    }

    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    mBaseX = mPosX;
    mBaseY = mPosY;

    Animation_Init_424E10(record.mFrameTableOffset, record.mMaxW, record.mMaxH, mAnimRes, 1, 1);

    if (semiTrans == 1)
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;
    }
    // Blending is switched on for every record, whatever the semi-transparency field says; that
    // field decides only the bit above.
    mAnimation.mAnimFlags |= AnimationBase::eBit16_Blending;
    mAnimation.mBlendMode = blendMode;

    // Zero and negative choices give layer 1, 1 gives 20 and 2 gives 39. A larger value matches no
    // branch and leaves the layer as it was after Animation_Init_424E10.
    if (layerChoice <= 0)
    {
        mAnimation.mRenderLayer = kLowLayer;
    }
    else if (layerChoice == 1)
    {
        mAnimation.mRenderLayer = kMiddleLayer;
    }
    else if (layerChoice == 2)
    {
        mAnimation.mRenderLayer = kHighLayer;
    }
}

void BackgroundAnimation::dtor_40D4C0()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void BackgroundAnimation::vUpdate_40D450()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }
    // Adding to the base and not to the last position keeps the offset from piling up: base 100
    // with offset 5 stays at 105 in every update.
    mPosX = FP_Add(mBaseX, FP_FromInteger(sTweakX_5C1BD0));
    mPosY = FP_Add(mBaseY, FP_FromInteger(sTweakY_5C1BD4));
}

void BackgroundAnimation::vScreenChanged_40D550()
{
    mFlags.Set(kDead);
}
