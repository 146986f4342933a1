#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Math/FixedPoint.hpp"

// What the special factories (HeskObjectFactorySpecial.cpp) work out from their records for the
// objects they make. Where the class is not built yet, its placeholder makes nothing and these are
// what the factory will hand to its constructor and set on the new object.

namespace Hesk {

class FactoryRecord;
class Map;

// A perched dove's constructor arguments: the pecking animation's record and the flock's scale.
struct DoveLook
{
    s32 frameTableOffset;
    s32 maxW;
    s32 maxH;
    s32 resourceId;
    FixedPoint scale;
};
DoveLook DoveLookOf(const FactoryRecord& flock);
// Where one dove of the flock perches: the record's top-left corner when it places doves exactly,
// otherwise somewhere in its rectangle by two random draws, x first; 10 below that in both cases.
FP_Point DovePlaceOf(const FactoryRecord& flock);

// The hero that a start record makes: its constructor's animation and where it stands.
struct JexStartLook
{
    s32 frameTableOffset;
    s32 maxW;
    s32 maxH;
    s32 resourceId;
};
JexStartLook JexStartLookOf();
FP_Point JexStartPlaceOf(const FactoryRecord& start);

// The honey's place: the middle of the record's top edge, 24 below it.
FP_Point HoneyPlaceOf(const FactoryRecord& honey);

// The stop record the shaft's one lift is made from: this stop when the lift rests at it, else the
// first stop of the same shaft (top-left x less than 5 apart) at which it rests in the cells of the
// column, nearest rows first and below before above, up to 3 rows away; else this stop.
Path_TLV* LiftStopOf(Map* map, const FactoryRecord& stop);

// The first guard record (type 24) of the camera cell at the column offset that the bound names by
// its id and that is not used up, or null.
Path_TLV* Factory_FindGroxForBound(Map* map, s16 columnOffset, const FactoryRecord& bound);

} // namespace Hesk
