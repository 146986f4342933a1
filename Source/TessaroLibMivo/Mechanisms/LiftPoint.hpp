#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The lift, a platform that riders move up and down a shaft. Not built yet (nor is the platform
// base it will derive from): it dies at once. It still takes its lift id, position, level and path
// from its record, which is what the factory compares when it looks for a lift already standing.
class LiftPoint : public BaseZaduzGameObject
{
public:
    void ctor_461030(Path_TLV* pTlv, s32 tlvInfo);

    // Ties the lift to its floor records and lift movers; the low byte of the record's id.
    u8 mLiftPointId = 0;
};
