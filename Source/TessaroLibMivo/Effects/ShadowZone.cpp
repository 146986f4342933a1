/*
 * Builds tinted zones from path records and sums their colour for whatever point a caller asks
 * about. The constructor copies the record's values and joins the shared zone list, which
 * ShadowZones_Calculate_Colour_463CE0 later walks. Updates and screen changes only set the dead
 * flag, so a zone stays on the list until its destructor takes it off.
 */
#include "Effects/ShadowZone.hpp"

#include "Core/GameLists.hpp"
#include "Events/Events.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"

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

    SetArea(pTlv->mTopLeft.x, pTlv->mTopLeft.y, pTlv->mBottomRight.x, pTlv->mBottomRight.y);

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
    return AppliesToScale(scale);
}

FixedPoint* ShadowZone::GetColourAmount_463AA0(FixedPoint* pOut, s16 xpos, s16 ypos) const
{
    *pOut = ColourAmount(xpos, ypos);
    return pOut;
}

void ShadowZone::ShadowZones_Calculate_Colour_463CE0(s32 xpos, s32 ypos, s16 scale, s16* r, s16* g, s16* b)
{
    const DynamicArrayT<BaseGameObject>* zones = sShadowZone_dArray_5C1B80;
    // The list holds BaseGameObject pointers, but the tint is a second base class, so the cast has
    // to go through ShadowZone for the pointer to be adjusted. It is unchecked: nothing but
    // ShadowZone objects may be on this list.
    const auto zoneAt = [zones](s32 i) -> const ShadowZoneTint* {
        return static_cast<const ShadowZone*>(zones->ItemAt(i));
    };
    // A null list counts as zero zones, which leaves zoneAt no index to look up through the null
    // pointer.
    AddZonesAndClamp(zones ? zones->Size() : 0, zoneAt, static_cast<s16>(xpos), static_cast<s16>(ypos), scale, r, g,
                     b);
}
