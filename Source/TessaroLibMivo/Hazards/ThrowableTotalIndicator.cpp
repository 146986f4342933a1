#include "Hazards/ThrowableTotalIndicator.hpp"

#include "Core/DynamicArray.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/ScreenManager.hpp"

s16 bThrowableIndicatorExists_5C112C = 0;

const ThrowableTotalIndicator::Glyph ThrowableTotalIndicator::kGlyphs[kGlyphCount] = {
    {4, {{-3, -4, 3, -4}, {3, -3, 3, 3}, {3, 4, -3, 4}, {-3, 3, -3, -3}}},
    {1, {{2, -4, 2, 4}}},
    {5, {{-5, -4, 5, -4}, {5, -3, 5, -1}, {5, 0, -5, 0}, {-5, 1, -5, 3}, {-5, 4, 5, 4}}},
    {4, {{-5, -4, 5, -4}, {5, -3, 5, 3}, {5, 4, -5, 4}, {-4, 0, 4, 0}}},
    {3, {{-5, -4, -5, -1}, {-5, 0, 4, 0}, {5, -4, 5, 4}}},
    {5, {{5, -4, -5, -4}, {-5, -3, -5, -1}, {-5, 0, 5, 0}, {5, 1, 5, 3}, {5, 4, -5, 4}}},
    {5, {{5, -4, -5, -4}, {-5, -3, -5, 3}, {-5, 4, 5, 4}, {5, 3, 5, 1}, {5, 0, -4, 0}}},
    {2, {{-5, -4, 5, -4}, {5, -3, 0, 4}}},
    {5, {{-5, -4, 5, -4}, {5, -3, 5, 3}, {5, 4, -5, 4}, {-5, 3, -5, -3}, {-4, 0, 4, 0}}},
    {4, {{5, 4, 5, -3}, {5, -4, -5, -4}, {-5, -3, -5, -1}, {-5, 0, 4, 0}}},
    {6, {{-3, -2, -5, 0}, {-5, 1, -3, 3}, {-2, 3, 2, -2}, {3, -2, 5, 0}, {5, 1, 3, 3}, {2, 3, -2, -2}}},
};

namespace {

// A rising indicator drifts up 0.7 a frame.
constexpr s32 kRisingSpeedRaw = -45875;
constexpr s32 kRiseBeforeFading = 20;

// Hovering: a circle of radius 12 at two 256ths of a turn a frame, brightness 80 ± 48 at three.
constexpr s32 kHoverRadius = 12;
constexpr s32 kPulseAmplitude = 48;
constexpr s32 kPulseMiddle = 80;

// Fading in stops at (70, 90, 20), reached in five steps.
constexpr s16 kFullRed = 70;
constexpr s16 kFullGreen = 90;
constexpr s16 kFullBlue = 20;
constexpr s16 kFadeInRed = 14;
constexpr s16 kFadeInGreen = 18;
constexpr s16 kFadeInBlue = 4;
// Fading out ends once every channel is below this.
constexpr s16 kFadedOut = 7;
constexpr s16 kFadeOutRed = 7;
constexpr s16 kFadeOutGreen = 9;
constexpr s16 kFadeOutBlue = 2;

// The repainted square around the drawn position.
constexpr s32 kDirtyHalfSize = 8;

s32 WholePart(FixedPoint value)
{
    return FP_GetExponent(value);
}

} // namespace

void ThrowableTotalIndicator::ctor_431CB0(FixedPoint xpos, FixedPoint ypos, Layer layer, FixedPoint /*scale*/,
                                          s16 count, s16 bRising)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kDrawable);
    SetType(MivoTypes::eThrowableTotalIndicator_53);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }

    mOriginX = xpos;
    mOriginY = ypos;
    mXPos = xpos;
    mYPos = ypos;
    mXSpeed = FP_FromInteger(0);
    mYSpeed = bRising ? FP_FromRaw(kRisingSpeedRaw) : FP_FromInteger(0);
    mSize = FP_FromInteger(1);
    mSizeSpeed = FP_FromInteger(0);
    mLayer = layer;
    mRed = 0;
    mGreen = 0;
    mBlue = 0;
    mState = bRising ? eRisingFadingIn_1 : eHovering_0;
    mRising = bRising;
    mGlyph = (count >= 0 && count <= 9) ? count : kInfinityGlyph;

    if (bRising)
    {
        bThrowableIndicatorExists_5C112C++;
    }
}

void ThrowableTotalIndicator::dtor_431E10()
{
    if (mFlags.Get(kDrawable))
    {
        if (gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        mFlags.Clear(kDrawable);
    }
    if (mRising)
    {
        bThrowableIndicatorExists_5C112C--;
        // Counted once, whoever runs the destructor chain.
        mRising = 0;
    }
}

void ThrowableTotalIndicator::vScreenChanged_4323E0()
{
    mFlags.Set(kDead);
}

void ThrowableTotalIndicator::vUpdate_431EA0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    if (sNum_CamSwappers_5C1B66 != 0)
    {
        return;
    }

    switch (mState)
    {
        case eHovering_0:
        {
            // The frame counter's low byte is all the angles need; unsigned, so no product overflows.
            const u32 f = static_cast<u32>(sGnFrame_5C1B84);
            mXPos = FP_Subtract(mOriginX, FP_Multiply(FP_FromInteger(kHoverRadius), Math_Sine_496DD0(static_cast<u8>(2 * f))));
            mYPos = FP_Add(mOriginY, FP_Multiply(FP_FromInteger(kHoverRadius), Math_Cosine_496CD0(static_cast<u8>(2 * f))));
            const s16 brightness = static_cast<s16>(
                WholePart(FP_Multiply(FP_FromInteger(kPulseAmplitude), Math_Sine_496DD0(static_cast<u8>(3 * f)))) +
                kPulseMiddle);
            mRed = brightness;
            mGreen = brightness;
            mBlue = brightness;
            break;
        }

        case eRisingFadingIn_1:
            if (FP_Less(mYPos, FP_Subtract(mOriginY, FP_FromInteger(kRiseBeforeFading))))
            {
                mState = eFadingOut_2;
                return;
            }
            if (mRed < kFullRed && mGreen < kFullGreen && mBlue < kFullBlue)
            {
                mRed = static_cast<s16>(mRed + kFadeInRed);
                mGreen = static_cast<s16>(mGreen + kFadeInGreen);
                mBlue = static_cast<s16>(mBlue + kFadeInBlue);
            }
            FP_AddAssign(mSize, mSizeSpeed);
            FP_AddAssign(mXPos, mXSpeed);
            FP_AddAssign(mYPos, mYSpeed);
            break;

        case eFadingOut_2:
            if (mRed < kFadedOut && mGreen < kFadedOut && mBlue < kFadedOut)
            {
                mFlags.Set(kDead);
                return;
            }
            mGreen = static_cast<s16>(mGreen - kFadeOutGreen);
            mBlue = static_cast<s16>(mBlue - kFadeOutBlue);
            mRed = static_cast<s16>(mRed - kFadeOutRed);
            FP_AddAssign(mXPos, mXSpeed);
            FP_AddAssign(mYPos, mYSpeed);
            break;

        default:
            break;
    }
}

void ThrowableTotalIndicator::vRender_432070(PrimHeader** ppOt)
{
    if (mGlyph < 0 || mGlyph >= kGlyphCount)
    {
        return;
    }
    const Glyph& glyph = kGlyphs[mGlyph];
    if (glyph.strokeCount <= 0 || !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }

    const FixedPoint cameraX = FP_Floor(pScreenManager_5BB5F4->mCameraOffset->x);
    const FixedPoint cameraY = FP_Floor(pScreenManager_5BB5F4->mCameraOffset->y);
    // World units to the 640-wide screen.
    const s32 sx = WholePart(ScaleX_PsxToPc_FP(FP_Subtract(mXPos, cameraX), FP_FromInteger(11)));
    const s32 sy = WholePart(FP_Subtract(mYPos, cameraY));

    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, static_cast<s16>(mLayer));
    const u8 r = static_cast<u8>(mRed);
    const u8 g = static_cast<u8>(mGreen);
    const u8 b = static_cast<u8>(mBlue);
    for (s32 i = 0; i < glyph.strokeCount && i < kMostStrokes; ++i)
    {
        const Stroke& stroke = glyph.strokes[i];
        Line_G2* pLine = &mLines[buffer][i];
        LineG2_Init(pLine);
        Prim_SetXY0(pLine, static_cast<s16>(sx + WholePart(FP_Multiply(FP_FromInteger(stroke.x1), mSize))),
                    static_cast<s16>(sy + WholePart(FP_Multiply(FP_FromInteger(stroke.y1), mSize))));
        Prim_SetXY1(pLine, static_cast<s16>(sx + WholePart(FP_Multiply(FP_FromInteger(stroke.x2), mSize))),
                    static_cast<s16>(sy + WholePart(FP_Multiply(FP_FromInteger(stroke.y2), mSize))));
        Prim_SetRGB0(pLine, r, g, b);
        Prim_SetRGB1(pLine, r, g, b);
        Poly_Set_SemiTrans_4F8A60(&pLine->mBase, 1);
        OrderingTable_Add_4F8AA0(ppSlot, &pLine->mBase);
    }

    Prim_SetTPage* pTPage = &mTPages[buffer];
    Init_SetTPage_4F5B60(pTPage, 0, 0, PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_1, 0, 0));
    OrderingTable_Add_4F8AA0(ppSlot, &pTPage->mBase);

    pScreenManager_5BB5F4->InvalidateRect_40EC90(sx - kDirtyHalfSize, sy - kDirtyHalfSize, sx + kDirtyHalfSize,
                                                 sy + kDirtyHalfSize,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}
