#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// The portal through which birds carry the hero and the workers away (type id 65). Not built yet:
// it has only what creatures read to walk into it, and its clipper query makes no clippers.
class BirdPortal : public BaseGameObject
{
public:
    // The state in which creatures may enter.
    static constexpr s16 kStateOpen = 6;

    // With flag 0, or while the portal is open, the clippers that hide whoever enters would be
    // made: result 1. Otherwise 0.
    virtual s16 VPortalClipper(s16 flag) { return VPortalClipper_4533E0(flag); }
    s16 VPortalClipper_4533E0(s16 flag);

    enum PortalType : s16
    {
        eTravel = 0,
        eRescue = 1,
        eRescueAndVortaal = 2,
    };

    s16 mPortalType = eTravel;
    // 0 or 1: the side from which creatures enter.
    s16 mEnterSide = 0;
    s16 mState = 0;
    FixedPoint mXPos;
    FixedPoint mYPos;
};

} // namespace Hesk
