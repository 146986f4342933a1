/*
 * Works out how strongly a rectangular zone colours a point and adds that colour to running red,
 * green and blue sums. SetArea comes first, as it fills the centre and half sizes that
 * ColourAmount reads. The sums are not limited here until ClampColour runs, so a component may
 * leave 0 to 255 in between.
 */
#include "Effects/ShadowZoneTint.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr s32 kMaxComponent = 255;

s16 AddScaled(s16 component, FixedPoint zoneComponent, FixedPoint strength)
{
    return static_cast<s16>(FP_GetExponent(FP_FromInteger(component) + FP_Multiply(zoneComponent, strength)));
}

s16 CoreOf(s16 half)
{
    // A half size of 75 or less leaves no core: 50 gives 0, and the fade then spans all 50 units.
    return static_cast<s16>(std::max(half - ShadowZoneTint::kFadeWidth, 0));
}

} // namespace

void ShadowZoneTint::SetArea(s16 x1, s16 y1, s16 x2, s16 y2)
{
    mHalfWidth = static_cast<s16>((x2 - x1) / 2);
    mHalfHeight = static_cast<s16>((y2 - y1) / 2);
    mCentreX = static_cast<s16>(x1 + mHalfWidth);
    mCentreY = static_cast<s16>(y1 + mHalfHeight);
    mCoreHalfWidth = CoreOf(mHalfWidth);
    mCoreHalfHeight = CoreOf(mHalfHeight);
}

bool ShadowZoneTint::AppliesToScale(s16 scale) const
{
    return mScaleKind == kAllScales || (mScaleKind == kFullScaleOnly && scale == 1) ||
           (mScaleKind == kHalfScaleOnly && scale == 0);
}

FixedPoint ShadowZoneTint::ColourAmount(s16 x, s16 y) const
{
    const s32 dx = std::abs(x - mCentreX);
    const s32 dy = std::abs(y - mCentreY);
    if (dx > mHalfWidth || dy > mHalfHeight)
    {
        return FixedPoint{};
    }
    if (dx > mCoreHalfWidth)
    {
        // From 1.0 at the core's edge to 0 at the zone's.
        const s32 fade = mHalfWidth - mCoreHalfWidth;
        // The divisor is above 0, since dx lies past the core but within the half width. For a
        // zone from x 100 to 500 the half width is 200 and the core 125; at x 460, dx is 160 and
        // the result (75 - 35) / 75, about 0.53.
        return FP_Divide(FP_FromInteger(fade - (dx - mCoreHalfWidth)), FP_FromInteger(fade));
    }
    return FP_FromInteger(1);
}

void ShadowZoneTint::AddColourAt(s16 x, s16 y, s16* r, s16* g, s16* b) const
{
    const FixedPoint strength = ColourAmount(x, y);
    *r = AddScaled(*r, mRed, strength);
    *b = AddScaled(*b, mBlue, strength);
    *g = AddScaled(*g, mGreen, strength);
}

void ShadowZoneTint::ClampColour(s16* r, s16* g, s16* b)
{
    *r = static_cast<s16>(std::clamp<s32>(*r, 0, kMaxComponent));
    *g = static_cast<s16>(std::clamp<s32>(*g, 0, kMaxComponent));
    *b = static_cast<s16>(std::clamp<s32>(*b, 0, kMaxComponent));
}
