#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

class Map;
struct PathLine;

// A moving platform that living objects ride: the lift and the trap door. It lays one dynamic floor
// line over its top edge and keeps it in step with itself. Riders attach and detach through VAdd and
// VRemove and hold one reference on it while they ride; it is listed in ObjListPlatforms_50766C,
// where riders look for it.
class PlatformBase : public BaseZaduzGameObject
{
public:
    // The lines that platforms lay for their riders.
    static constexpr u8 kFullScaleLineType = 32;
    static constexpr u8 kHalfScaleLineType = 36;

    // What riders compare the kind with.
    static constexpr s32 kKindNone = 0;
    static constexpr s32 kKindLift = 1;
    static constexpr s32 kKindTrapDoor = 4;

    ~PlatformBase() override { dtor_451490(); }

    // The set-up a subclass runs right after the living base's constructor: the sprite's top on the
    // record's top, x at the record's middle, a floor line along the record's top. Without a free
    // dynamic slot the platform keeps no line.
    void AddDynamicCollision_4512C0(s32 frameTableOffset, s32 maxW, s32 maxH, u8** ppAnimData, Path_TLV* tlv, Map* map,
                                    s32 tlvInfo);
    // Leaves the platform list; frees the line's slot only while its level and path are the map's,
    // since after a change the slots belong to the new path's lines. A second run does nothing.
    void dtor_451490();
    BaseGameObject* Vdtor_4516F0(s32 flags) { return Vdtor(flags); }

    // Slots after the living base's.
    virtual void VAdd(BaseZaduzGameObject* rider) { VAdd_4515D0(rider); }
    virtual void VRemove(BaseZaduzGameObject* rider) { VRemove_451680(rider); }

    // Counts and logs the rider and puts the line back on the platform; the rider's own pointer and
    // the reference are the rider's business.
    void VAdd_4515D0(BaseZaduzGameObject* rider);
    // A count below 0 is accepted as it is.
    void VRemove_451680(BaseZaduzGameObject* rider);

    // The line's ends from the position and the offsets; the caller checks that the line exists.
    void SyncCollisionLinePosition_451540();
    // Every living object riding this platform moves by xDelta and stands on the line's y1. The
    // caller has synced the line.
    void KeepThingsOnPlatform_451690(FixedPoint xDelta);

    s32 mPlatformKind = kKindNone;
    s32 mRiderCount = 0;
    s16 mLineOffsetLeft = 0;
    s16 mLineOffsetRight = 0;
    s16 mLineOffsetTop = 0;
    s16 mLineOffsetBottom = 0;
    // A dynamic slot of the path's lines; null when the platform has none.
    PathLine* mPlatformLine = nullptr;
    Map* mMap = nullptr;
    s32 mPlatformTlvInfo = 0;
};

} // namespace Hesk
