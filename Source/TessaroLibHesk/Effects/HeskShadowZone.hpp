#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Effects/ShadowZoneTint.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

class Map;

// Offsets of the shadow zone's path record (type 7); its rectangle is the zone.
namespace ShadowZoneRecord {
inline constexpr s32 kRed = 28; // the amounts are signed: below 0 darkens
inline constexpr s32 kGreen = 30;
inline constexpr s32 kBlue = 32;
inline constexpr s32 kId = 34;
inline constexpr s32 kScaleKind = 36; // 0 both planes, 1 half size only, 2 full size only
inline constexpr s32 kLength = 38;
} // namespace ShadowZoneRecord

// An area of a level that adds a colour to every object drawn inside it, at full strength in its
// core and fading out sideways over the last 75 units. Live zones are in sShadowZone_dArray_507B08.
// A zone lasts until the next screen change or the hero's death; its record then makes it again.
class ShadowZone : public BaseGameObject, public ::ShadowZoneTint
{
public:
    // A record shorter than its fields is fatal, naming it, before anything is made.
    ShadowZone* ctor_435D30(Path_TLV* tlv, Map* map, s32 tlvInfo);
    // Frees its record, so that it makes a zone again, and leaves the zone list.
    ~ShadowZone() override { dtor_435F10(); }
    void dtor_435F10();
    BaseGameObject* Vdtor_436180(s32 flags) { return Vdtor(flags); }

    void VUpdate() override { VUpdate_435F80(); }
    void VScreenChanged() override { VScreenChanged_435FE0(); }
    void VUpdate_435F80();
    void VScreenChanged_435FE0();

    // The zone's strength at the point, 0 to 1.0, written to *out and returned.
    FixedPoint* GetColourAmount_435E40(FixedPoint* out, s16 x, s16 y) const;

    // Adds the colour of every zone at the world point that applies to the plane (scale 1 full
    // size, 0 half size), then clamps each component to 0..255. With no zone the colour is only
    // clamped.
    static void ShadowZones_Calculate_Colour_435FF0(s32 x, s32 y, s16 scaleKind, s16* red, s16* green, s16* blue);

    s32 mRecordId = 0;
    s16 mLevel = 0;
    s16 mPath = 0;
    s16 mId = 0;
};

} // namespace Hesk
