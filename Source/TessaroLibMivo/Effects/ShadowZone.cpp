#include "Effects/ShadowZone.hpp"

#include "Core/GameLists.hpp"
#include "Events/Events.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr s32 kMaxComponent = 255;
// The zone fades over this many units inside its left and right edges.
constexpr s16 kFadeWidth = 75;

s16 AddScaled(s16 component, FixedPoint zoneComponent, FixedPoint strength)
{
    return static_cast<s16>(FP_GetExponent(FP_FromInteger(component) + FP_Multiply(zoneComponent, strength)));
}

} // namespace

void ShadowZone::ctor_463900(Path_TLV* pTlv, Path* /*pPath*/, s32 tlvInfo)
{
    const u16 red = ReadRecordField<u16>(pTlv, ShadowZoneRecord::kRed);
    const u16 green = ReadRecordField<u16>(pTlv, ShadowZoneRecord::kGreen);
    const u16 blue = ReadRecordField<u16>(pTlv, ShadowZoneRecord::kBlue);
    const s16 id = ReadRecordField<s16>(pTlv, ShadowZoneRecord::kId);
    const s16 scaleKind = ReadRecordField<s16>(pTlv, ShadowZoneRecord::kScaleKind);

    BaseGameObject_ctor_4DBFA0(1, 0);
    if (sShadowZone_dArray_5C1B80)
    {
        sShadowZone_dArray_5C1B80->Push_Back(this);
    }

    mLevel = gMap_5C3030.currentLevel;
    mPath = gMap_5C3030.currentPath;
    mRecordId = tlvInfo;

    mHalfWidth = static_cast<s16>((pTlv->mBottomRight.x - pTlv->mTopLeft.x) / 2);
    mHalfHeight = static_cast<s16>((pTlv->mBottomRight.y - pTlv->mTopLeft.y) / 2);
    mCentreX = static_cast<s16>(pTlv->mTopLeft.x + mHalfWidth);
    mCentreY = static_cast<s16>(pTlv->mTopLeft.y + mHalfHeight);
    mCoreHalfWidth = static_cast<s16>(std::max(mHalfWidth - kFadeWidth, 0));
    mCoreHalfHeight = static_cast<s16>(std::max(mHalfHeight - kFadeWidth, 0));

    mRed = FP_FromInteger(red);
    mGreen = FP_FromInteger(green);
    mBlue = FP_FromInteger(blue);
    mId = id;
    mScaleKind = scaleKind;
}

ShadowZone::~ShadowZone()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mRecordId), -1, 0, 0);
    if (sShadowZone_dArray_5C1B80)
    {
        sShadowZone_dArray_5C1B80->Remove_Item_40CB60(this);
    }
}

void ShadowZone::vUpdate_463C40()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}

void ShadowZone::vScreenChanged_463CC0()
{
    // The camera change makes the new camera's zones from their records.
    mFlags.Set(kDead);
}

s16 ShadowZone::ApplysToScale_463C70(s16 scale) const
{
    return mScaleKind == kAllScales || (mScaleKind == kFullScaleOnly && scale == 1) ||
           (mScaleKind == kHalfScaleOnly && scale == 0);
}

FixedPoint* ShadowZone::GetColourAmount_463AA0(FixedPoint* pOut, s16 xpos, s16 ypos) const
{
    const s32 dx = std::abs(xpos - mCentreX);
    const s32 dy = std::abs(ypos - mCentreY);
    if (dx > mHalfWidth || dy > mHalfHeight)
    {
        *pOut = FixedPoint{};
    }
    else if (dx > mCoreHalfWidth)
    {
        // Only the sides fade: from 1.0 at the core's edge to 0 at the zone's.
        const s32 fade = mHalfWidth - mCoreHalfWidth;
        *pOut = FP_Divide(FP_FromInteger(fade - (dx - mCoreHalfWidth)), FP_FromInteger(fade));
    }
    else
    {
        *pOut = FP_FromInteger(1);
    }
    return pOut;
}

void ShadowZone::ShadowZones_Calculate_Colour_463CE0(s32 xpos, s32 ypos, s16 scale, s16* r, s16* g, s16* b)
{
    if (sShadowZone_dArray_5C1B80)
    {
        for (s32 i = 0; i < sShadowZone_dArray_5C1B80->Size(); i++)
        {
            auto* pZone = static_cast<ShadowZone*>(sShadowZone_dArray_5C1B80->ItemAt(i));
            if (!pZone)
            {
                break;
            }
            if (pZone->ApplysToScale_463C70(scale))
            {
                FixedPoint strength{};
                pZone->GetColourAmount_463AA0(&strength, static_cast<s16>(xpos), static_cast<s16>(ypos));
                *r = AddScaled(*r, pZone->mRed, strength);
                *b = AddScaled(*b, pZone->mBlue, strength);
                *g = AddScaled(*g, pZone->mGreen, strength);
            }
        }
    }

    *r = static_cast<s16>(std::clamp<s32>(*r, 0, kMaxComponent));
    *g = static_cast<s16>(std::clamp<s32>(*g, 0, kMaxComponent));
    *b = static_cast<s16>(std::clamp<s32>(*b, 0, kMaxComponent));
}
