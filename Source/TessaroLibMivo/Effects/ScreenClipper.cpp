/*
 * Keeps a clip rectangle and puts it into the ordering table at its layer on each render, joining
 * the drawables list on construction and leaving it on destruction.
 */
#include "Effects/ScreenClipper.hpp"

#include "Core/GameLists.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/ScreenClipRect.hpp"

ScreenClipper::~ScreenClipper()
{
    // The constructor sets this flag only after Push_Back succeeds, so an object the list refused
    // is not looked for there.
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
}

void ScreenClipper::ctor_416D60(PSX_Point topLeft, PSX_Point bottomRight, Layer layer)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eScreenClipper_114);
    mFlags.Set(kUpdateDuringCameraSwap);
    if (gObjList_drawables_5C1124 && gObjList_drawables_5C1124->Push_Back(this))
    {
        mFlags.Set(kDrawable);
    }
    mTopLeft = topLeft;
    mBottomRight = bottomRight;
    mLayer = static_cast<s16>(layer);
}

void ScreenClipper::Update_Clip_Rect_416EB0(PSX_Point a, PSX_Point b)
{
    ScreenClipRect_Grow(mTopLeft, mBottomRight, a, b);
}

void ScreenClipper::vRender(PrimHeader** ppOt)
{
    ScreenClipRect_AddToLayer(&mClippers[gPsxDisplay_5C1130.mBufferIndex & 1], ppOt, static_cast<Layer>(mLayer),
                              mTopLeft, mBottomRight);
}
