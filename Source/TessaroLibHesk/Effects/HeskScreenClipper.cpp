/*
 * Keeps a clip rectangle in the drawable list and adds it to the ordering table on each render,
 * using the record that belongs to the current display buffer.
 */
#include "Effects/HeskScreenClipper.hpp"

#include "Core/HeskGameLists.hpp"
#include "Psx/ScreenClipRect.hpp"
#include "Screen/HeskPsxDisplay.hpp"

namespace Hesk {

ScreenClipper::~ScreenClipper()
{
    // The flag is set only when the list accepted the clipper, so nothing is removed that was
    // never added.
    if (mFlags.Get(kDrawable) && gObjList_drawables_504618)
    {
        gObjList_drawables_504618->Remove_Item(this);
    }
    // A holder that already points to another clipper is left alone.
    if (mHolder && *mHolder == this)
    {
        *mHolder = nullptr;
    }
}

ScreenClipper* ScreenClipper::ctor_40BD60(PSX_Point topLeft, PSX_Point bottomRight, Layer layer)
{
    ctor_487E10(1);
    mTypeId = Types::eScreenClipper_78;
    mFlags.Set(kUpdateDuringCameraSwap);
    if (gObjList_drawables_504618 && gObjList_drawables_504618->Push_Back(this))
    {
        mFlags.Set(kDrawable);
    }
    mTopLeft = topLeft;
    mBottomRight = bottomRight;
    mLayer = static_cast<s16>(layer);
    return this;
}

void ScreenClipper::Update_Clip_Rect_40BE40(PSX_Point topLeft, PSX_Point bottomRight)
{
    ScreenClipRect_Grow(mTopLeft, mBottomRight, topLeft, bottomRight);
}

void ScreenClipper::VRender(PrimHeader** ot)
{
    ScreenClipRect_AddToLayer(&mClippers[gPsxDisplay_504C78.mBufferIndex & 1], ot, static_cast<Layer>(mLayer),
                              mTopLeft, mBottomRight);
}

} // namespace Hesk
