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

    // The speeds times the lift's sprite scale; (0, 0, 0) stops it. A lift that is not built
    // never moves and stands at no floor.
    virtual void vMove_4626A0(FixedPoint xSpeed, FixedPoint ySpeed, s32 unused);
    virtual s16 vOnTopFloor_461890();
    virtual s16 vOnBottomFloor_4618F0();
    virtual s16 vOnAnyFloor_461920();

    // kMoving (0x1): the lift travels to a floor by itself.
    static constexpr u16 kMoving = 0x1;
    u16 mPlatformFlags = 0;

    // Ties the lift to its floor records and lift movers; the low byte of the record's id.
    u8 mLiftPointId = 0;
};
