/*
 * Widens a pair of corners in place, then turns the finished pair into a clipper primitive linked
 * into an ordering-table layer.
 */
#include "Psx/ScreenClipRect.hpp"

#include <algorithm>

void ScreenClipRect_Grow(PSX_Point& topLeft, PSX_Point& bottomRight, PSX_Point a, PSX_Point b)
{
    topLeft.x = std::min(a.x, topLeft.x);
    topLeft.y = std::min(a.y, topLeft.y);
    bottomRight.x = std::max(b.x, bottomRight.x);
    bottomRight.y = std::max(b.y, bottomRight.y);
}

void ScreenClipRect_AddToLayer(Prim_PrimClipper* record, PrimHeader** ot, Layer layer, PSX_Point topLeft,
                               PSX_Point bottomRight)
{
    // The right and bottom corners are exclusive, so no 1 is added: x from 10 to 50 gives width
    // 40.
    const PSX_RECT clip = {topLeft.x, topLeft.y, static_cast<s16>(bottomRight.x - topLeft.x),
                           static_cast<s16>(bottomRight.y - topLeft.y)};
    Init_PrimClipper_4F5B80(record, &clip);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ot, static_cast<s16>(layer)), &record->mBase);
}
