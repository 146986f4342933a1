/*
 * Turns shadow zone records of a level into live tinting areas and sums their effect for whoever
 * draws at a point. A zone joins the shared zone list when constructed and leaves it when
 * destroyed, and the static colour function walks that list.
 */
#include "Effects/HeskShadowZone.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"

namespace Hesk {

ShadowZone* ShadowZone::ctor_435D30(Path_TLV* tlv, Map* map, s32 tlvInfo)
{
    const FactoryRecord record(tlv, TlvItemInfoUnion{static_cast<u32>(tlvInfo)}, ShadowZoneRecord::kLength);
    const s16 red = record.S16(ShadowZoneRecord::kRed);
    const s16 green = record.S16(ShadowZoneRecord::kGreen);
    const s16 blue = record.S16(ShadowZoneRecord::kBlue);

    ctor_487E10(1);
    if (sShadowZone_dArray_507B08)
    {
        // A zone the list cannot take does not tint.
        sShadowZone_dArray_507B08->Push_Back(this);
    }

    mLevel = map->mCurrentLevel;
    mPath = map->mCurrentPath;
    // Kept for the destructor, which needs it to reset this record in the map.
    mRecordId = tlvInfo;

    SetArea(tlv->mTopLeft.x, tlv->mTopLeft.y, tlv->mBottomRight.x, tlv->mBottomRight.y);
    mRed = FP_FromInteger(red);
    mGreen = FP_FromInteger(green);
    mBlue = FP_FromInteger(blue);
    mId = record.S16(ShadowZoneRecord::kId);
    mScaleKind = record.S16(ShadowZoneRecord::kScaleKind);
    return this;
}

void ShadowZone::dtor_435F10()
{
    gMap_507BA8.TLV_Reset_446870(static_cast<u32>(mRecordId), -1, 0, 0);
    if (sShadowZone_dArray_507B08)
    {
        sShadowZone_dArray_507B08->Remove_Item(this);
    }
}

void ShadowZone::VUpdate_435F80()
{
    // The zone only marks itself dead here; the game loop's delete pass destroys it once nothing
    // holds a reference.
    if (Event_Get_417250(kEventDeathReset))
    {
        SetDead();
    }
}

void ShadowZone::VScreenChanged_435FE0()
{
    // The camera change makes the new camera's zones from their records.
    SetDead();
}

FixedPoint* ShadowZone::GetColourAmount_435E40(FixedPoint* out, s16 x, s16 y) const
{
    *out = ColourAmount(x, y);
    return out;
}

void ShadowZone::ShadowZones_Calculate_Colour_435FF0(s32 x, s32 y, s16 scaleKind, s16* red, s16* green, s16* blue)
{
    const DynamicArrayT<ShadowZone>* zones = sShadowZone_dArray_507B08;
    // Hands each zone over as its tint base, which is all the shared colour code needs to see.
    const auto zoneAt = [zones](s32 i) -> const ::ShadowZoneTint* { return zones->ItemAt(i); };
    // Without a list the count is 0, so the lookup through the null pointer is not reached. World
    // coordinates are narrowed to 16 bits here.
    AddZonesAndClamp(zones ? zones->Size() : 0, zoneAt, static_cast<s16>(x), static_cast<s16>(y), scaleKind, red,
                     green, blue);
}

} // namespace Hesk
