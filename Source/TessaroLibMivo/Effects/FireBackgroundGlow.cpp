/*
 * Draws one tinted, semi-transparent animation stretched over a rectangle instead of at its
 * natural size. The constructor loads the animation, places it and computes the first rectangle;
 * Calc_Rect_45DA00 recomputes it with fresh jitter, and vRender_45DCD0 draws whatever corners were
 * stored last. Those corners are already relative to the camera, so a camera move shows only after
 * the next recomputation.
 */
#include "Effects/FireBackgroundGlow.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

namespace {

constexpr s16 kLayer = 12;
constexpr s16 kRed = 140;
constexpr s16 kGreen = 90;
constexpr s16 kBlue = 53;
constexpr s32 kRiseBelowFlame = 4;

// -1, 0 or +1.
FixedPoint Jitter()
{
    // A remainder of 0, 1 or 2 becomes -1, 0 or +1: a byte of 5 leaves 2 and gives +1.
    const u8 r = Math_NextRandom();
    return FP_FromInteger((r % 3) - 1);
}

} // namespace

void FireBackgroundGlow::ctor_45D890(FixedPoint xpos, FixedPoint ypos, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eNone_0);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    mVisualFlags &= ~kApplyShadowZoneColour;
    mAnimation.mAnimFlags &= ~AnimationBase::eBit16_Blending;
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans | AnimationBase::eBit20_NoFrameOffsets;
    mPosX = xpos;
    mPosY = ypos + FP(kRiseBelowFlame);
    mAnimation.mRenderLayer = kLayer;
    mAnimation.mBlendMode = static_cast<u8>(TPageAbr::eBlend_3);
    SetRGB(kRed, kGreen, kBlue);
    mSpriteScale = scale;
    // Must come last: it reads the position, the sprite scale and the current frame set up above.
    Calc_Rect_45DA00();
}

void FireBackgroundGlow::Calc_Rect_45DA00()
{
    s16 w = 0;
    s16 h = 0;
    s16 ox = 0;
    s16 oy = 0;
    mAnimation.Get_Frame_Width_Height_40C400(&w, &h);
    mAnimation.Get_Frame_Offset_40C480(&ox, &oy);

    // Without a screen manager or camera offset the camera stays at zero and the corners come out
    // in world coordinates.
    FP_Point camera{};
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        camera = *pScreenManager_5BB5F4->mCameraOffset;
    }
    const FixedPoint sx = mPosX - camera.x;
    const FixedPoint sy = mPosY - camera.y;

    const FixedPoint width = FP_FromInteger(w) * mSpriteScale;
    const FixedPoint height = FP_FromInteger(h) * mSpriteScale;
    const FixedPoint offsetX = FP_FromInteger(ox) * mSpriteScale;
    const FixedPoint offsetY = FP_FromInteger(FP_GetExponent(FP_FromInteger(oy) * mSpriteScale));

    // The frame is measured on the wider screen; the world is narrower.
    const FixedPoint worldWidth = (width * FP(23) + FP(20)) / FP(40);
    // The 20 is half the divisor, so dropping the fraction rounds to nearest: an offset of 10
    // gives 250 / 40 = 6.25 and so 6, where 230 / 40 is 5.75.
    const FixedPoint worldOffsetX = FP_FromInteger(FP_GetExponent((offsetX * FP(23) + FP(20)) / FP(40)));

    const FixedPoint j1 = Jitter();
    const FixedPoint j2 = Jitter();
    const FixedPoint j3 = Jitter();
    const FixedPoint j4 = Jitter();
    // Each edge has its own draw, so the width and the height can each change by up to 2.
    mX1 = sx + worldOffsetX + j1;
    mY1 = sy + offsetY + j2;
    mX2 = sx + FP_FromInteger(FP_GetExponent(worldWidth + worldOffsetX)) + j3;
    mY2 = sy + FP_FromInteger(FP_GetExponent(height + offsetY)) + j4;
}

void FireBackgroundGlow::vRender_45DCD0(PrimHeader** ppOt)
{
    if (Is_In_Current_Camera_424A70() != CameraPos::eCamCurrent_0 || !pScreenManager_5BB5F4)
    {
        return;
    }
    mAnimation.mRed = static_cast<u8>(mRed);
    mAnimation.mGreen = static_cast<u8>(mGreen);
    mAnimation.mBlue = static_cast<u8>(mBlue);
    // Both edges count: corners at 100 and 146 give a width of 47.
    mAnimation.vRender_40B820(FP_GetExponent(mX1), FP_GetExponent(mY1), ppOt,
                              static_cast<s16>(FP_GetExponent(mX2 - mX1) + 1), FP_GetExponent(mY2 - mY1) + 1);
    PSX_RECT rect{};
    mAnimation.Get_Frame_Rect_409E10(&rect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}
