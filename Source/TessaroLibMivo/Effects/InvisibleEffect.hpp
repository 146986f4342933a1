#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

class BaseAnimatedWithPhysicsGameObject;

// The palette effect that makes the hero invisible and visible again. Not built yet: it joins the
// object list under its type and dies at once; the palette steps do nothing.
class InvisibleEffect : public BaseGameObject
{
public:
    void ctor_45F280(BaseAnimatedWithPhysicsGameObject* pTarget);
    void InstantInvisibility_45FA00();
    void BecomeInvisible_45F9E0();
    void BecomeVisible_45FA30();
    void ClearInvisibility_45FA50();
};
