#pragma once

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// A moving platform that living objects ride: the lift and the trap door. Riders attach and detach
// through VAdd and VRemove and hold one reference on it while they ride. Not built yet beyond the
// rider count: it has no floor line of its own, so VAdd moves none.
class PlatformBase : public BaseZaduzGameObject
{
public:
    // The lines that platforms lay for their riders.
    static constexpr u8 kFullScaleLineType = 32;
    static constexpr u8 kHalfScaleLineType = 36;

    // Slots after the living base's.
    virtual void VAdd(BaseZaduzGameObject* rider) { VAdd_4515D0(rider); }
    virtual void VRemove(BaseZaduzGameObject* rider) { VRemove_451680(rider); }

    void VAdd_4515D0(BaseZaduzGameObject* rider);
    // A count below 0 is accepted as it is.
    void VRemove_451680(BaseZaduzGameObject* rider);

    s32 mRiderCount = 0;
};

} // namespace Hesk
