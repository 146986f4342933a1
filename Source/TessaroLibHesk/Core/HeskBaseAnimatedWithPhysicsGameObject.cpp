#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"

namespace Hesk {

PSX_RECT* BaseAnimatedWithPhysicsGameObject::VGetBoundingRect(PSX_RECT* out, s32 /*pointIndex*/)
{
    const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
    *out = PSX_RECT{x, y, x, y};
    return out;
}

} // namespace Hesk
