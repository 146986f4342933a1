#include "Effects/ScreenClipper.hpp"

#include "Core/GameLists.hpp"
#include "Psx/PsxDisplay.hpp"

#include <algorithm>

ScreenClipper::~ScreenClipper()
{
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
    mTopLeft.x = std::min(a.x, mTopLeft.x);
    mTopLeft.y = std::min(a.y, mTopLeft.y);
    mBottomRight.x = std::max(b.x, mBottomRight.x);
    mBottomRight.y = std::max(b.y, mBottomRight.y);
}

void ScreenClipper::vRender(PrimHeader** ppOt)
{
    const PSX_RECT clip = {mTopLeft.x, mTopLeft.y, static_cast<s16>(mBottomRight.x - mTopLeft.x),
                           static_cast<s16>(mBottomRight.y - mTopLeft.y)};
    Prim_PrimClipper* pClipper = &mClippers[gPsxDisplay_5C1130.mBufferIndex & 1];
    Init_PrimClipper_4F5B80(pClipper, &clip);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, mLayer), &pClipper->mBase);
}
