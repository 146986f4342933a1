#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

enum class Layer : s16;

// A clip rectangle in the ordering table: what is drawn on layers after its own is cut to the
// rectangle, until the next clip record. It keeps drawing through camera swaps.
class ScreenClipper : public BaseGameObject
{
public:
    ~ScreenClipper() override;

    void ctor_416D60(PSX_Point topLeft, PSX_Point bottomRight, Layer layer);
    // Grows the rectangle to take in a (top-left) and b (bottom-right).
    void Update_Clip_Rect_416EB0(PSX_Point a, PSX_Point b);

    void vRender(PrimHeader** ppOt) override;
    // A clipper belongs to whoever made it and goes with it, not with the screen.
    void vScreenChanged() override {}

    // The screen corners (right and bottom exclusive).
    PSX_Point mTopLeft = {};
    PSX_Point mBottomRight = {};
    // May be changed after construction.
    s16 mLayer = 0;
    // One record per display buffer: the one not being drawn is rebuilt each frame.
    Prim_PrimClipper mClippers[2] = {};
};
