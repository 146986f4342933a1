#pragma once

#include "Animation/Animation.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/DirectQuads.hpp"

// A second copy of another animation's current frame (its parent's), drawn at a position, scale,
// layer and colour of its own: debris pieces, sparks, rope and web segments. It decodes nothing
// and is not stepped or listed: the parent's texture page, palette and texture coordinates are
// taken as the parent last built them for the display buffer being drawn. Owners set the parent,
// layer, sprite scale, eBit3_Render and the colour and blending flags before the first draw.
class AnimationUnknown : public AnimationBase
{
public:
    void vDecode() override {}
    void vRender(s32 x, s32 y, PrimHeader** ppOt, s16 width, s32 height) override
    {
        vRender_40C690(x, y, ppOt, width, height);
    }
    void vCleanUp() override { vCleanUp_40C9C0(); }

    // x and y on the 368-wide console screen; the last two arguments are not used.
    void vRender_40C690(s32 x, s32 y, PrimHeader** ppOt, s32 width, s32 height);
    // The quad of the current display buffer: left, top, right, bottom.
    void GetRenderedSize_40C980(PSX_RECT* pRect) const;
    // Forgets the parent.
    void vCleanUp_40C9C0();

    Poly_FT4 mOtData[2] = {};
    // Not owned.
    Animation* mParent = nullptr;
    FixedPoint mSpriteScale;
    // What each buffer's quad hands the renderer for a frame drawn from its compressed data.
    DirectQuadData mDirectQuadData[2] = {};
};
