#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

namespace Hesk {

// A clip rectangle in the ordering table: what is drawn after its layer in the frame is cut to the
// rectangle. It keeps drawing through camera swaps.
class ScreenClipper final : public BaseGameObject
{
public:
    // Installs only the dispatch table; hesk_new has zero-filled the memory.
    ScreenClipper() = default;
    // Leaves the drawable list and clears its holder's pointer.
    ~ScreenClipper() override;

    ScreenClipper* ctor_40BD60(PSX_Point topLeft, PSX_Point bottomRight, Layer layer);
    // Grows the rectangle to take in topLeft and bottomRight.
    void Update_Clip_Rect_40BE40(PSX_Point topLeft, PSX_Point bottomRight);

    void VRender(PrimHeader** ot) override;

    // The screen corners (right and bottom exclusive).
    PSX_Point mTopLeft = {};
    PSX_Point mBottomRight = {};
    s16 mLayer = 0;
    // One record per display buffer.
    Prim_PrimClipper mClippers[2] = {};
    // The one pointer to this clipper that its owner keeps, nulled when the clipper goes first
    // (a clear of the object list may destroy it before its owner); null when no one holds it.
    ScreenClipper** mHolder = nullptr;
};

} // namespace Hesk
