#pragma once

#include "Animation/HeskAnimationUnknown.hpp"
#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

namespace Hesk {

// A vertical rope between a top and a bottom height at a fixed x, drawn as a column of segments
// that each show the rope animation's current frame. It does nothing by itself: its owner (a lift,
// a pull ring) moves its y and ends every frame, holds a reference on it and kills it when done.
class Rope : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s16 kFullScaleSegment = 15;
    static constexpr s16 kHalfScaleSegment = 7;
    static constexpr s32 kAnimIdA = 809;
    static constexpr s32 kAnimIdB = 810;

    ~Rope() override { dtor_458720(); }

    void ctor_458520(u16 left, s16 top, u16 bottom, FixedPoint scale);
    // Frees the segments; a second run does nothing.
    void dtor_458720();
    BaseGameObject* Vdtor_458B60(s32 flags) { return Vdtor(flags); }

    void VUpdate() override {}
    void VRender(PrimHeader** ppOt) override { VRender_458780(ppOt); }

    // Draws nothing without its segments, off the current level or path, or outside the range
    // from the camera cell's left edge to 1024 right of it.
    void VRender_458780(PrimHeader** ppOt);

    // The rope animation of the level.
    static s32 AnimIdForLevel(s16 level);

    // 240 / segment height + 1.
    s16 mSegmentCount = 0;
    // 15 at full scale, 7 otherwise.
    s16 mSegmentHeight = 0;
    // Owned, mSegmentCount of them; null when they could not be allocated.
    AnimationUnknown* mSegments = nullptr;
    u16 mLeft = 0;
    s16 mTop = 0;
    u16 mRight = 0;
    u16 mBottom = 0;
};

// Cuts a textured quad (vertices 0 and 1 its top edge, 2 and 3 its bottom) to the screen rows
// minY..maxY, moving the v coordinates with it.
void ClipPoly_Vertically_4584B0(Poly_FT4* pPoly, s32 minY, s32 maxY);

} // namespace Hesk
