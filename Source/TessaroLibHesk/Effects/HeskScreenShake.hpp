#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// Shakes the screen for 16 frames (type id 82). Not built yet: the screen stays still.
class ScreenShake : public BaseGameObject
{
public:
    // Says "Not implemented" once, tells the test observer, and leaves the object list dead at once.
    ScreenShake* ctor_4624D0(s16 flag);
};

// Test seam while the shake is not built: sees each one asked for, with its flag.
using ScreenShakeObserver = void (*)(s16 flag);
extern ScreenShakeObserver gScreenShakeObserverForTests;

} // namespace Hesk
