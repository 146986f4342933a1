#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"

namespace {

constexpr s32 kFullSize = 0x10000;
constexpr s16 kLayerFullSize = 27;
constexpr s16 kLayerHalfSize = 8;

} // namespace

void BaseAnimatedWithPhysicsGameObject::BaseAnimatedWithPhysicsGameObject_ctor_424930(s16 resourceArraySize)
{
    BaseGameObject_ctor_4DBFA0(1, resourceArraySize);

    mFlags.Clear(kInteractive);
    mFlags.Clear(kHitByThrowables);
    mFlags.Set(kDrawable);
    mFlags.Set(kIsAnimatedObject);

    mPosX = FixedPoint{};
    mPosY = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mSpriteScale.fpValue = 0x10000;
    mScale = 1;
    mRed = 127;
    mGreen = 127;
    mBlue = 127;
    mDrawOffsetX = 0;
    mDrawOffsetY = 0;
    mVisualFlags = 0;
}

PSX_RECT* BaseAnimatedWithPhysicsGameObject::vGetBoundingRect(PSX_RECT* pRect, s32 /*pointIdx*/)
{
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    *pRect = PSX_RECT{x, y, x, y};
    return pRect;
}

void BaseAnimatedWithPhysicsGameObject::BaseAnimatedWithPhysicsGameObject_dtor_424AD0()
{
    if (mFlags.Get(kListAddFailed))
    {
        return;
    }
    if (mFlags.Get(kDrawable))
    {
        if (gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        mAnimation.vCleanUp_40C630();
    }
}

void BaseAnimatedWithPhysicsGameObject::Animation_Init_424E10(s32 frameTableOffset, s32 maxW, u16 maxH,
                                                              u8** ppAnimData, s16 bAddToDrawableList, u8 bOwnPalette)
{
    FrameTableOffsetExists(frameTableOffset, true, maxW, maxH);
    if (mAnimation.Init_40A030(frameTableOffset, gObjList_animations_5C1A24, this, static_cast<u16>(maxW), maxH,
                               ppAnimData, bOwnPalette, 0, 0))
    {
        if (mSpriteScale.fpValue == kFullSize)
        {
            mAnimation.mRenderLayer = kLayerFullSize;
        }
        else
        {
            mAnimation.mRenderLayer = kLayerHalfSize;
            mScale = 0;
        }

        if (!bAddToDrawableList || (gObjList_drawables_5C1124 && gObjList_drawables_5C1124->Push_Back(this)))
        {
            mAnimation.mBlendMode = 0;
            mAnimation.mAnimFlags &= ~AnimationBase::eBit16_Blending;
            mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
            return;
        }
        // The destructor skips the clean-up of an object whose list entry failed, so the animation
        // must not stay in the animation list.
        mAnimation.vCleanUp_40C630();
    }
    mFlags.Set(kDead);
    mFlags.Set(kListAddFailed);
}
