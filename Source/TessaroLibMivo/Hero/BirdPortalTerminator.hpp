#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class PortalType : s16;

// One glowing end of an open bird portal. It outlives camera, path and level changes: its portal
// deletes it.
class BirdPortalTerminator : public BaseAnimatedWithPhysicsGameObject
{
public:
    // The type is not used: every portal's ends look alike.
    void ctor_497960(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, PortalType type);

    void vScreenChanged() override {}

    // Each colour component to three quarters, rounding down.
    void Fadeout_497AC0();
};
