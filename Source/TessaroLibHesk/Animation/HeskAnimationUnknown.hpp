#pragma once

#include "Animation/HeskAnimationBase.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

namespace Hesk {

class Animation;

// A second copy of another animation's current frame, drawn at a position, scale, layer and colour
// of its own (ropes, webs, swarms, sparks). It decodes nothing and is not listed: the source's
// texture page, palette and texture coordinates are taken as the source last built them for the
// display buffer being drawn. Of the base only eBit3_Render, eBit16_Blending, the colour and the
// layer are used.
class AnimationUnknown final : public AnimationBase
{
public:
    void VDecode() override {}
    void VRender(s32, s32, PrimHeader**, s16, s16) override {}
    void VCleanUp() override { VCleanUp2_404280(); }
    virtual void VRender2(s32 x, s32 y, PrimHeader** ppOt) { VRender2_403FD0(x, y, ppOt); }

    // x and y are screen coordinates, taken as given.
    void VRender2_403FD0(s32 x, s32 y, PrimHeader** ppOt);
    // Corners 0 and 3 of the current buffer's quad.
    void GetRenderedSize_404220(PSX_RECT* pRect) const;
    // Forgets the source.
    void VCleanUp2_404280();

    Poly_FT4 mOtData[2] = {};
    // Not owned.
    Animation* mAnimPtr = nullptr;
    FixedPoint mSpriteScale;
};

} // namespace Hesk
