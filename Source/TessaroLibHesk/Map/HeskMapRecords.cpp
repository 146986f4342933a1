/*
 * Answers questions about the current path's records and about where a point or rectangle lies
 * relative to the camera. Record lookups turn a position or a camera offset into a grid cell, take
 * the first record of its chain and step on with the length rule applied to each. The camera tests
 * compare whole-unit coordinates with a box around mCamPos and build on one another, with
 * GetDirection_444A40 adding the neighbours' world rectangles. The reset methods write the record
 * flags that decide whether Loader_446590 creates an object again.
 */
#include "Core/HeskEvents.hpp"
#include "Map/HeskCamera.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathRecordWalk.hpp"

#include <algorithm>

namespace Hesk {

namespace {

// Half the view around the camera position, and the wider margin some callers ask for.
constexpr s32 kViewHalfWidth = 184;
// These are half sizes, so the normal view spans 368 by 240 units around mCamPos and the wide one
// 468 by 300.
constexpr s32 kViewHalfHeight = 120;
constexpr s32 kWideViewHalfWidth = 234;
constexpr s32 kWideViewHalfHeight = 150;

// A camera's world rectangle, from its cell's top-left corner.
constexpr s32 kCameraWorldLeft = 120;
// Added to the cell's corner, these give a rectangle 640 wide and 240 high, which is wider than
// the view box above.
constexpr s32 kCameraWorldTop = 120;
constexpr s32 kCameraWorldRight = 760;
constexpr s32 kCameraWorldBottom = 360;

bool TypeIs(const Path_TLV* tlv, TlvTypes type)
{
    return tlv->mTlvType == static_cast<s16>(type);
}

// Bounds included.
bool Touches(const Path_TLV* tlv, s32 left, s32 top, s32 right, s32 bottom)
{
    return tlv->mBottomRight.x >= left && tlv->mTopLeft.x <= right && tlv->mTopLeft.y <= bottom &&
           tlv->mBottomRight.y >= top;
}

// The next record of the chain with the length rule applied to it, or null after the last.
Path_TLV* NextChecked(Path_TLV* tlv)
{
    Path_TLV* next = Path_TLV::Next_446460(tlv);
    if (next)
    {
        Path_TLV::CheckLength(next);
    }
    return next;
}

// The first record of the current path's cell that holds the point, or null.
Path_TLV* FirstRecordOfCellAt(const Map& map, s32 x, s32 y)
{
    const auto path = CurrentPathRecordBlock(map);
    if (!path)
    {
        return nullptr;
    }
    // With cells 1000 wide and 500 high, the point (2300, 700) falls in column 2, row 1. Division
    // truncates towards zero, so an x of -5 still gives column 0.
    const auto cell = path->CellAt(x / path->data->mCameraWidth, y / path->data->mCameraHeight);
    Path_TLV* first = cell ? path->FirstRecord(*cell) : nullptr;
    if (first)
    {
        Path_TLV::CheckLength(first);
    }
    return first;
}

} // namespace

// The search begins after the given record, which is never returned itself. Its length rule is
// applied first because the record may come straight from a caller.
Path_TLV* Path_TLV::TLV_Next_Of_Type_446500(Path_TLV* tlv, TlvTypes type)
{
    CheckLength(tlv);
    for (Path_TLV* next = NextChecked(tlv); next; next = NextChecked(next))
    {
        if (TypeIs(next, type))
        {
            return next;
        }
    }
    return nullptr;
}

u8** Map::GetPathResource(s32 path) const
{
    // The accepted range is 1 to 98, so callers can pass an unset path number such as -1 and get
    // null.
    return path >= 1 && path < kPathResourceSlots ? mPathResources[path] : nullptr;
}

Path_TLV* Map::Get_First_TLV_For_Offsetted_Camera_4463B0(s16 columnOffset, s16 rowOffset)
{
    const auto path = CurrentPathRecordBlock(*this);
    if (!path)
    {
        return nullptr;
    }
    const auto cell = path->CellAt(mCamera_X_Idx + columnOffset, mCamera_Y_Idx + rowOffset);
    Path_TLV* first = cell ? path->FirstRecord(*cell) : nullptr;
    if (first)
    {
        Path_TLV::CheckLength(first);
    }
    return first;
}

Path_TLV* Map::TLV_First_Of_Type_In_Camera_4464A0(TlvTypes type, s32 columnOffset)
{
    Path_TLV* first = Get_First_TLV_For_Offsetted_Camera_4463B0(static_cast<s16>(columnOffset), 0);
    // A null first record leaves through this return too, so an empty cell gives null.
    if (!first || TypeIs(first, type))
    {
        return first;
    }
    return Path_TLV::TLV_Next_Of_Type_446500(first, type);
}

Path_TLV* Map::TLV_Get_At_446260(s16 x1, s16 y1, s16 x2, s16 y2, TlvTypes type)
{
    // The corners may come in any order: (300, 80) and (250, 120) become left 250, top 80, right
    // 300, bottom 120. The sorted top-left corner then picks the cell.
    const s32 left = std::min(x1, x2);
    const s32 right = std::max(x1, x2);
    const s32 top = std::min(y1, y2);
    const s32 bottom = std::max(y1, y2);
    for (Path_TLV* tlv = FirstRecordOfCellAt(*this, left, top); tlv; tlv = NextChecked(tlv))
    {
        if (TypeIs(tlv, type) && Touches(tlv, left, top, right, bottom))
        {
            return tlv;
        }
    }
    return nullptr;
}

// Passing each result back as start steps through all matching records of one chain. When start is
// given, the position no longer chooses the cell; it only filters.
Path_TLV* Map::TLV_Get_At_446060(Path_TLV* start, FixedPoint x, FixedPoint y, FixedPoint x2, FixedPoint y2)
{
    const s32 left = FP_GetExponent(x);
    const s32 top = FP_GetExponent(y);
    s32 right = FP_GetExponent(x2);
    s32 bottom = FP_GetExponent(y2);
    // With a negative left or top every record counts as a match, so the call simply gives the
    // next record of the chain.
    const bool matchesAll = left < 0 || top < 0;
    // One negative end coordinate replaces both: x 300, y 80 with x2 -1 tests just the point (300,
    // 80).
    if (right < 0 || bottom < 0)
    {
        right = left;
        bottom = top;
    }
    const auto matches = [&](const Path_TLV* tlv) { return matchesAll || Touches(tlv, left, top, right, bottom); };

    Path_TLV* tlv = start;
    if (!tlv)
    {
        tlv = FirstRecordOfCellAt(*this, left, top);
        if (!tlv || matches(tlv))
        {
            return tlv;
        }
    }
    while ((tlv = NextChecked(tlv)) != nullptr)
    {
        if (matches(tlv))
        {
            return tlv;
        }
    }
    return nullptr;
}

// Works on any path of the current level, not only the current path; a reference to another level
// is ignored. Loader_446590 creates the object again only if both flags end up clear.
void Map::TLV_Reset_446870(u32 tlvInfo, s16 state, s8 created, s8 consumed)
{
    const TlvItemInfoUnion info{tlvInfo};
    if (info.LevelId() != mCurrentLevel)
    {
        return;
    }
    const auto path = LevelPathRecordBlock(*this, info.PathId());
    if (!path)
    {
        return;
    }
    // Objects hand back references they were given, and some come from save data: only an offset
    // at which one of the path's chains has a record is honoured, since any other would write into
    // the middle of a record.
    Path_TLV* record = nullptr;
    WalkPathRecords(*path, [&](Path_TLV* tlv, u32 offset) {
        if (offset == info.TlvOffset())
        {
            record = tlv;
            return false;
        }
        return true;
    });
    if (!record)
    {
        return;
    }
    // Only the lowest bit of each argument counts, so 1 sets the flag and 0 clears it.
    BitField8_TlvFlags::SetTo(record->mFlags, Path_TLV::kFlagUsedUp, (consumed & 1) != 0);
    BitField8_TlvFlags::SetTo(record->mFlags, Path_TLV::kFlagCreated, (created & 1) != 0);
    // A state of -1 leaves the stored state as it is; from any other value the low eight bits are
    // kept.
    if (state != -1)
    {
        record->mTlvState = static_cast<u8>(state);
    }
}

void Map::sub_447430(u16 path)
{
    const auto block = LevelPathRecordBlock(*this, path);
    if (!block)
    {
        return;
    }
    // Only the two flags are cleared; the state byte of each record stays as it was.
    WalkPathRecords(*block, [](Path_TLV* tlv, u32) {
        BitField8_TlvFlags::Clear(tlv->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
        return true;
    });
}

// The rectangle is current as long as any part touches the view box, limits included. With
// mCamPos.x at 440 the normal box runs from 256 to 624, so a left edge at 624 is still current and
// one at 625 is to the right. The order of tests decides the corners: something both to the right
// and below counts as right.
CameraPos Map::Rect_Location_Relative_To_Active_Camera_4448C0(const PSX_RECT* rect, s16 wide)
{
    if (Event_Get_417250(kEventDeathReset))
    {
        return CameraPos::eCamNone_5;
    }
    const FixedPoint halfWidth = FP_FromInteger(wide ? kWideViewHalfWidth : kViewHalfWidth);
    const FixedPoint halfHeight = FP_FromInteger(wide ? kWideViewHalfHeight : kViewHalfHeight);
    // PSX_RECT carries the corners: x1, y1 in x, y and x2, y2 in w, h.
    if (rect->x > FP_GetExponent(FP_Add(mCamPos.x, halfWidth)))
    {
        return CameraPos::eCamRight_4;
    }
    if (rect->y > FP_GetExponent(FP_Add(mCamPos.y, halfHeight)))
    {
        return CameraPos::eCamBottom_2;
    }
    if (rect->w < FP_GetExponent(FP_Subtract(mCamPos.x, halfWidth)))
    {
        return CameraPos::eCamLeft_3;
    }
    if (rect->h < FP_GetExponent(FP_Subtract(mCamPos.y, halfHeight)))
    {
        return CameraPos::eCamTop_1;
    }
    return CameraPos::eCamCurrent_0;
}

// Gives 0 for another level or path before looking at the position, since coordinates are only
// comparable within one path.
s16 Map::Is_Point_In_Current_Camera_4449C0(s32 level, s32 path, FixedPoint x, FixedPoint y, s16 wide)
{
    if (level != mCurrentLevel || path != mCurrentPath)
    {
        return 0;
    }
    const s16 px = static_cast<s16>(FP_GetExponent(x));
    const s16 py = static_cast<s16>(FP_GetExponent(y));
    const PSX_RECT point{px, py, px, py};
    return Rect_Location_Relative_To_Active_Camera_4448C0(&point, wide) == CameraPos::eCamCurrent_0 ? 1 : 0;
}

s16 Map::Get_Camera_World_Rect_444C30(CameraPos position, PSX_RECT* rect)
{
    const s32 slot = static_cast<s32>(position);
    if (slot < 0 || slot >= kCameraSlots || !mCameras[slot])
    {
        return 0;
    }
    // Without a rectangle to fill, the call just tells whether that position has a camera.
    if (!rect)
    {
        return 1;
    }
    // Cameras exist only on a loaded path, whose data gives the cell size.
    if (!mPathData)
    {
        return 0;
    }
    // The corners are stored, not a size: with cells 1000 wide, column 2 gives x = 2120 and w =
    // 2760.
    const s32 left = mPathData->mCameraWidth * mCameras[slot]->mCamera_X_Idx;
    const s32 top = mPathData->mCameraHeight * mCameras[slot]->mCamera_Y_Idx;
    *rect = PSX_RECT{static_cast<s16>(left + kCameraWorldLeft), static_cast<s16>(top + kCameraWorldTop),
                     static_cast<s16>(left + kCameraWorldRight), static_cast<s16>(top + kCameraWorldBottom)};
    return 1;
}

// Tells which loaded camera a point belongs to. Another level or path, a position without a camera
// and the eCamNone_5 given during a death reset all end as eCamInvalid_m1.
CameraPos Map::GetDirection_444A40(s32 level, s32 path, FixedPoint x, FixedPoint y)
{
    if (level != mCurrentLevel || path != mCurrentPath)
    {
        return CameraPos::eCamInvalid_m1;
    }
    const s32 px = FP_GetExponent(x);
    const s32 py = FP_GetExponent(y);
    const PSX_RECT point{static_cast<s16>(px), static_cast<s16>(py), static_cast<s16>(px), static_cast<s16>(py)};
    const CameraPos position = Rect_Location_Relative_To_Active_Camera_4448C0(&point, 0);
    PSX_RECT world{};
    // This comes before the test for the current position, so even a point in view is invalid when
    // the current slot is empty.
    if (!Get_Camera_World_Rect_444C30(position, &world))
    {
        return CameraPos::eCamInvalid_m1;
    }
    if (position == CameraPos::eCamCurrent_0)
    {
        return CameraPos::eCamCurrent_0;
    }
    // A neighbour above or below is judged along y, one to the side along x; the point must lie
    // within the neighbour's rectangle across that axis and not beyond its far side.
    const bool vertical = position == CameraPos::eCamTop_1 || position == CameraPos::eCamBottom_2;
    const bool before = position == CameraPos::eCamTop_1 || position == CameraPos::eCamLeft_3;
    const s32 along = vertical ? py : px;
    const s32 across = vertical ? px : py;
    const s32 alongLow = vertical ? world.y : world.x;
    const s32 alongHigh = vertical ? world.h : world.w;
    const s32 acrossLow = vertical ? world.x : world.y;
    const s32 acrossHigh = vertical ? world.w : world.h;
    // Far side means the edge away from the current camera: the low edge for a neighbour above or
    // to the left, the high edge for one below or to the right.
    const bool beyondFarSide = before ? along < alongLow : along > alongHigh;
    if (beyondFarSide || across < acrossLow || across > acrossHigh)
    {
        return CameraPos::eCamInvalid_m1;
    }
    // Past the side facing the current camera: back in the current one.
    const bool pastNearSide = before ? along > alongHigh : along < alongLow;
    // The view box is narrower than the world rectangle, so a point can be out of view without
    // reaching the neighbour. With cells 1000 wide, the camera in column 0 and mCamPos.x at 440, x
    // = 700 is past 624 but short of the neighbour's 1120 and counts as current; 1200 gives the
    // right neighbour, and 1800 lies beyond its 1760 and is invalid.
    return pastNearSide ? CameraPos::eCamCurrent_0 : position;
}

// The result is the top-left corner of the current cell, not the camera centre in mCamPos. Without
// path data it is (0, 0).
void Map::GetCurrentCamCoords_444890(PSX_Point* out)
{
    const s32 width = mPathData ? mPathData->mCameraWidth : 0;
    const s32 height = mPathData ? mPathData->mCameraHeight : 0;
    out->x = static_cast<s16>(width * mCamera_X_Idx);
    out->y = static_cast<s16>(height * mCamera_Y_Idx);
}

// The size comes from the path's right and bottom bounds, and is zero both ways while no path data
// is set.
void Map::Get_map_size_444870(PSX_Point* out)
{
    out->x = mPathData ? mPathData->mRight : 0;
    out->y = mPathData ? mPathData->mBottom : 0;
}

} // namespace Hesk
