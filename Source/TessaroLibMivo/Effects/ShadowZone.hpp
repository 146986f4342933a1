#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Effects/ShadowZoneTint.hpp"
#include "Math/FixedPoint.hpp"

class Path;
struct Path_TLV;

// Offsets of the shadow zone's path record (kind 6); its rectangle is the zone.
namespace ShadowZoneRecord {
inline constexpr s32 kRed = 20;
inline constexpr s32 kGreen = 22;
inline constexpr s32 kBlue = 24;
inline constexpr s32 kId = 26;
inline constexpr s32 kScaleKind = 28; // 0 both planes, 1 half size only, 2 full size only
inline constexpr s32 kFieldsEnd = 30;
} // namespace ShadowZoneRecord

// An area of a level that adds a colour to every object drawn inside it, at full strength in its
// core and fading out sideways over the last 75 units. Live zones are in sShadowZone_dArray_5C1B80.
// A zone lasts until the next screen change or the hero's death; its record then makes it again.
class ShadowZone : public BaseGameObject, public ShadowZoneTint
{
public:
    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_463900(Path_TLV* pTlv, Path* pPath, s32 tlvInfo);
    // Frees its record, so that it makes a zone again, and leaves the zone list.
    ~ShadowZone() override;

    void vUpdate() override { vUpdate_463C40(); }
    void vScreenChanged() override { vScreenChanged_463CC0(); }
    void vUpdate_463C40();
    void vScreenChanged_463CC0();

    // Adds the colour of every zone at the world point that applies to the plane (scale 1 full
    // size, 0 half size), then clamps each component to 0..255. With no zone the colour is only
    // clamped.
    static void ShadowZones_Calculate_Colour_463CE0(s32 xpos, s32 ypos, s16 scale, s16* r, s16* g, s16* b);

    s16 ApplysToScale_463C70(s16 scale) const;
    // The zone's strength at the point, 0 to 1.0, written to *pOut and returned.
    FixedPoint* GetColourAmount_463AA0(FixedPoint* pOut, s16 xpos, s16 ypos) const;

    s32 mRecordId = 0;
    s16 mLevel = 0;
    s16 mPath = 0;
    s16 mId = 0;
};
