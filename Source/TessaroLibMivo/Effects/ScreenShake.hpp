#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// The screen shaking after a heavy landing. Not built yet: it keeps what it was asked for, joins the
// object list and dies at once.
class ScreenShake : public BaseGameObject
{
public:
    // The hero's fatal landings pass (1, 0), the creatures' falls (0, 0).
    void ctor_4ACF70(s16 enableShakeEvent, s16 softerShakes);

    s16 mEnableShakeEvent = 0;
    s16 mSofterShakes = 0;
};
