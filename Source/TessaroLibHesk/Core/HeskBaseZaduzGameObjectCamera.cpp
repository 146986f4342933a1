#include "Core/HeskBaseZaduzGameObject.hpp"

#include "Core/HeskGrid.hpp"
#include "Errors/Errors.hpp"
#include "Game/HeskGameRun.hpp"
#include "Logging/Logging.hpp"
#include "Map/CameraFollow.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace Hesk {

namespace {

constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr FixedPoint kFullScale = FP_FromInteger(1);

// Every camera cell is this wide; only x 256 to 624 of it is on screen.
constexpr s32 kCellWidth = 1024;
constexpr s32 kCellVisibleLeft = 256;
constexpr s32 kCellVisibleRight = 624;

// How far above and below the feet a carried or placed object looks for its floor.
constexpr s32 kFloorSearch = 40;

// Where an object enters a camera vertically: low when it came up from the camera below (its
// frame's height higher), near the top when it came down.
constexpr s32 kEnterFromBelowY = 356;
constexpr s32 kEnterFromAboveY = 124;
constexpr s16 kSideCameraAbove = 1;

// The s16 plane of the path a path-transition record leads to, after the record head.
constexpr s32 kTransitionScaleOffset = 34;
constexpr s16 kTransitionToFull = 0;
constexpr s16 kTransitionToHalf = 1;

// Where, by the edge left through, a start controller counts as near the object's way in.
struct SearchRect
{
    s32 left;
    s32 top;
    s32 right;
    s32 bottom;
};

SearchRect StartControllerSearch(CameraPos side, s32 x, s32 y)
{
    switch (side)
    {
        case CameraPos::eCamTop_1:
            return {x + 206, y + 70, x + 674, y + 170};
        case CameraPos::eCamBottom_2:
            return {x + 206, y + 310, x + 674, y + 410};
        case CameraPos::eCamLeft_3:
            return {x + 524, y + 70, x + 674, y + 410};
        case CameraPos::eCamRight_4:
            return {x + 206, y + 70, x + 356, y + 410};
        default:
            return {0, 0, 0, 0};
    }
}

// Records are checked to lie inside their block by their length, or by their head alone when the
// length rule refuses the length; a record too short for its scale is a malformed path block.
s16 TransitionScaleOf(const Path_TLV* tlv)
{
    const s32 length = static_cast<s16>(tlv->mLength);
    const bool holdsScale = length <= Path_TLV::kMaxLength && length >= kTransitionScaleOffset + 2;
    if (!holdsScale)
    {
        std::ostringstream text;
        text << "Path transition at (" << tlv->mTopLeft.x << ", " << tlv->mTopLeft.y << ") in level "
             << gMap_507BA8.mCurrentLevel << " path " << gMap_507BA8.mCurrentPath << " has " << tlv->mLength
             << " bytes, no room for its scale";
        LOG_ERROR(text.str());
        Sys_FatalError(text.str().c_str());
    }
    s16 scale = 0;
    std::memcpy(&scale, reinterpret_cast<const u8*>(tlv) + kTransitionScaleOffset, sizeof(scale));
    return scale;
}

// A line's own type alone: the mask sees types modulo 32.
u32 SingleTypeMask(const PathLine* line)
{
    return 1u << (line->mLineType % 32);
}

s16 WholeOf(FixedPoint value)
{
    return static_cast<s16>(FP_GetExponent(value));
}

} // namespace

void BaseZaduzGameObject::UsePathTransScale_4020D0()
{
    const s16 x = WholeOf(mPosX);
    const s16 y = WholeOf(mPosY);
    const Path_TLV* tlv = gMap_507BA8.TLV_Get_At_446260(x, y, x, y, TlvTypes::PathTransition_1);
    if (!tlv)
    {
        return;
    }
    const s16 scale = TransitionScaleOf(tlv);
    if (scale == kTransitionToHalf && !FP_Equal(mSpriteScale, kHalfScale))
    {
        mSpriteScale = kHalfScale;
        mScaleKind = 0;
        mSpeedX = FP_Multiply(mSpeedX, kHalfScale);
    }
    else if (scale == kTransitionToFull && !FP_Equal(mSpriteScale, kFullScale))
    {
        mSpriteScale = kFullScale;
        mScaleKind = 1;
        mSpeedX = FP_Multiply(mSpeedX, FP_FromInteger(2));
    }
}

void BaseZaduzGameObject::SetActiveCameraDelayedFromDir_401C90()
{
    if (this != sControlledCharacter_50767C)
    {
        return;
    }
    const s16 direction = CameraDirectionLeavingThrough(Is_In_Current_Camera_417CC0(), mSpeedX, mSpeedY);
    if (direction != kNoCameraDirection)
    {
        gMap_507BA8.SetActiveCameraDelayed_444CA0(static_cast<Map::MapDirections>(direction), this, -1);
    }
}

void BaseZaduzGameObject::CarryIntoNeighbourCell(s32 cellOrigin, bool leftward, bool outerColumn)
{
    // The new path's plane decides the grid.
    UsePathTransScale_4020D0();
    const FixedPoint block = ScaleToGridSize(mSpriteScale);
    if (leftward)
    {
        const s32 column = MaxGridBlocks_41FA10(mSpriteScale) - (outerColumn ? 0 : 1);
        mPosX = FP_FromInteger(cellOrigin - kCellWidth) + FP_FromInteger(XGrid_Index_To_XPos(mSpriteScale, column)) +
                block;
    }
    else
    {
        const s32 column = outerColumn ? 0 : 1;
        mPosX = FP_FromInteger(cellOrigin + kCellWidth) + FP_FromInteger(XGrid_Index_To_XPos(mSpriteScale, column)) -
                block;
    }
    VCheckCollisionLineStillValid(kFloorSearch);
}

s16 BaseZaduzGameObject::MapFollowMe_401D30(s16 snapToGrid)
{
    PSX_Point camera = {};
    gMap_507BA8.GetCurrentCamCoords_444890(&camera);
    PSX_Point mapSize = {};
    gMap_507BA8.Get_map_size_444870(&mapSize);

    const s32 a = std::abs(FP_GetExponent(mPosX));
    const s32 cellOrigin = a - a % kCellWidth;
    const s32 inCell = a % kCellWidth;
    const bool movingLeft = mSpeedX < FixedPoint{};
    const bool movingRight = mSpeedX > FixedPoint{};
    const bool cellOnLeft = a > kCellWidth;
    const bool cellOnRight = a < mapSize.x - kCellWidth;

    const bool inCurrentCell = mLevelId == gMap_507BA8.mCurrentLevel && mPathNumber == gMap_507BA8.mCurrentPath &&
                               mPosX > FP_FromInteger(camera.x) && mPosX < FP_FromInteger(camera.x + kCellWidth);
    if (!inCurrentCell)
    {
        // Past the visible part of a cell the map is not showing: over the gap, one column further
        // out than below, since nothing here was snapped to the grid.
        if (inCell < kCellVisibleLeft && movingLeft && cellOnLeft)
        {
            CarryIntoNeighbourCell(cellOrigin, true, true);
        }
        else if (inCell > kCellVisibleRight && movingRight && cellOnRight)
        {
            CarryIntoNeighbourCell(cellOrigin, false, true);
        }
        return 0;
    }

    const s32 onGrid = SnapToXGrid_41FAA0(mSpriteScale, FP_GetExponent(mPosX - FP_FromInteger(camera.x)));
    const bool leavesLeft = onGrid < kCellVisibleLeft && movingLeft;
    const bool leavesRight = !leavesLeft && onGrid > kCellVisibleRight && movingRight;
    if (!leavesLeft && !leavesRight)
    {
        if (snapToGrid)
        {
            mPosX = FP_FromInteger(camera.x + onGrid);
        }
        return 0;
    }

    const auto direction = leavesLeft ? Map::MapDirections::eMapLeft_0 : Map::MapDirections::eMapRight_1;
    if (this == sControlledCharacter_50767C && gMap_507BA8.SetActiveCameraDelayed_444CA0(direction, this, -1))
    {
        mPathNumber = gMap_507BA8.mCurrentPath;
        mLevelId = gMap_507BA8.mCurrentLevel;
        return 1;
    }
    if (leavesLeft ? cellOnLeft : cellOnRight)
    {
        CarryIntoNeighbourCell(cellOrigin, leavesLeft, false);
    }
    return 0;
}

void BaseZaduzGameObject::MoveRiddenPlatform(FixedPoint dx, FixedPoint dy)
{
    mPlatform->mPosX += dx;
    mPlatform->mPosY += dy;
    // A rider stands on its platform's line; one that has just lost it has none to move.
    if (mCurrentLine)
    {
        PSX_RECT& ends = mCurrentLine->mRect;
        ends.x = static_cast<s16>(ends.x + WholeOf(dx));
        ends.w = static_cast<s16>(ends.w + WholeOf(dx));
        ends.y = static_cast<s16>(ends.y + WholeOf(dy));
        ends.h = static_cast<s16>(ends.h + WholeOf(dy));
    }
}

void BaseZaduzGameObject::VSetXSpawn_401150(s16 cameraWorldX, s32 gridColumn)
{
    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    mPosX = FP_FromInteger(cameraWorldX + XGrid_Index_To_XPos(mSpriteScale, gridColumn));
    mCurrentTlv = gMap_507BA8.TLV_Get_At_446060(nullptr, mPosX, oldY, mPosX, oldY);

    if (mPlatform)
    {
        MoveRiddenPlatform(mPosX - oldX, FixedPoint{});
        return;
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const FixedPoint search = FP_FromInteger(kFloorSearch);
    if (!mCurrentLine)
    {
        // In the air: the same height above the floor it last stood on.
        if (RayCast(mPosX, mLastLineY - search, mPosX, mLastLineY + search, &line, &hitX, &hitY,
                    FloorMask(mSpriteScale)))
        {
            mPosY += hitY - mLastLineY;
        }
        return;
    }

    // Only a line of the kind it stood on carries it on.
    const u32 mask = SingleTypeMask(mCurrentLine);
    if (RayCast(mPosX, oldY - search, mPosX, oldY + search, &line, &hitX, &hitY, mask))
    {
        mCurrentLine = line;
        mPosY = hitY;
        return;
    }
    mCurrentTlv = gMap_507BA8.TLV_First_Of_Type_In_Camera_4464A0(TlvTypes::StartController_28, 0);
    if (mCurrentTlv && RayCast(mPosX, FP_FromInteger(mCurrentTlv->mTopLeft.y), mPosX,
                               FP_FromInteger(mCurrentTlv->mBottomRight.y), &line, &hitX, &hitY, mask))
    {
        mCurrentLine = line;
        mPosY = hitY;
        return;
    }
    mCurrentLine = nullptr;
}

void BaseZaduzGameObject::VSetYSpawn_401380(s32 cameraWorldY, s16 side)
{
    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    if (side == kSideCameraAbove)
    {
        const FrameInfoHeader* frame = mAnimation.Get_FrameHeader_403A00(-1);
        const s32 height = frame ? mAnimation.FrameHeaderOf(frame)->mHeight : 0;
        mPosY = FP_FromInteger(cameraWorldY + height + kEnterFromBelowY);
    }
    else
    {
        mPosY = FP_FromInteger(cameraWorldY + kEnterFromAboveY);
    }
    mCurrentTlv = gMap_507BA8.TLV_Get_At_446060(nullptr, mPosX, mPosY, mPosX, mPosY);

    if (mPlatform)
    {
        MoveRiddenPlatform(mPosX - oldX, mPosY - oldY);
    }
}

void BaseZaduzGameObject::VOnPathTransition_401470(s16 cameraWorldX, s32 cameraWorldY, CameraPos side)
{
    const FixedPoint oldY = mPosY;
    const FixedPoint oldX = mPosX;

    const SearchRect wayIn = StartControllerSearch(side, cameraWorldX, cameraWorldY);
    mCurrentTlv = gMap_507BA8.TLV_Get_At_446260(static_cast<s16>(wayIn.left), static_cast<s16>(wayIn.top),
                                                static_cast<s16>(wayIn.right), static_cast<s16>(wayIn.bottom),
                                                TlvTypes::StartController_28);
    if (mCurrentTlv)
    {
        LOG_INFO("Not changing direction in the new path trans as we are touching the start controller");
    }
    else
    {
        mCurrentTlv = gMap_507BA8.TLV_First_Of_Type_In_Camera_4464A0(TlvTypes::StartController_28, 0);
        LOG_INFO("Flip direction after the path trans as we are not touching the start controller");
        mSpeedX = -mSpeedX;
        mAnimation.mFlags ^= AnimationBase::eBit5_FlipX;
    }
    if (!mCurrentTlv)
    {
        LOG_ERROR("Did a path transition to a camera with no start controller");
        Sys_FatalError("Did a path transition to a camera with no start controller (add one if this is an edited level)");
    }

    PSX_Point camera = {};
    gMap_507BA8.GetCurrentCamCoords_444890(&camera);
    const s32 centreX = (mCurrentTlv->mTopLeft.x + mCurrentTlv->mBottomRight.x) / 2;
    mPosY = FP_FromInteger(mCurrentTlv->mTopLeft.y);
    mPosX = FP_FromInteger(camera.x + SnapToXGrid_41FAA0(mSpriteScale, centreX - camera.x));

    if (mPlatform)
    {
        MoveRiddenPlatform(mPosX - oldX, mPosY - oldY);
    }
    else
    {
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        const FixedPoint search = FP_FromInteger(kFloorSearch);
        // The line stood on belongs to the path left: the floor is looked for again at the new place.
        if (mCurrentLine)
        {
            const bool onFloor =
                RayCast(mPosX, mPosY - search, mPosX, mPosY + search, &line, &hitX, &hitY, FloorMask(mSpriteScale));
            mCurrentLine = onFloor ? line : nullptr;
            if (onFloor)
            {
                mPosY = hitY;
            }
        }
        if (!mCurrentLine)
        {
            // In the air: as high above the floor as before.
            mLastLineY += mPosY - oldY;
            if (RayCast(mPosX, mLastLineY - search, mPosX, mLastLineY + search, &line, &hitX, &hitY,
                        FloorMask(mSpriteScale)))
            {
                mPosY += hitY - mLastLineY;
            }
        }
    }

    // The animation still has the scale of its last render, before the map changed the plane.
    mSpeedX = SpeedForNewScale(mSpeedX, mSpriteScale, mAnimation.mSpriteScale);
}

} // namespace Hesk
