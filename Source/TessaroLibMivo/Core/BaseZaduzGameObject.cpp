/*
 * Carries living objects over the collision lines of a path: walking off an edge, falling, hitting
 * walls, riding platforms and crossing into another camera or path. Movement works by casting rays
 * on the object's own plane; the line stood on is kept in mCollisionLine, and null there means the
 * object is in the air. A platform being ridden is remembered by object id in mPlatformId, and
 * each count added to a platform is paired with that id so that it can be given back later. The
 * remaining methods search the object lists by type and position, test invisible zones, load
 * palettes and make smoke.
 */
#include "Core/BaseZaduzGameObject.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Particle.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Map/CameraFollow.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr u16 kAllLivingFlags = 0x7FF;

// Line-type masks by plane (mScale 1 full size, 0 half size).
constexpr u32 kFloorMaskFull = 0x01;
// Each half-size mask is the full-size one shifted up by four bits, 0x06 becoming 0x60, so a ray
// only meets lines of its own plane.
constexpr u32 kFloorMaskHalf = 0x10;
constexpr u32 kAllLinesMaskFull = 0x0F;
constexpr u32 kAllLinesMaskHalf = 0xF0;
constexpr u32 kWallsMaskFull = 0x06;
constexpr u32 kWallsMaskHalf = 0x60;

// A path transition places the object this far below the top of the camera above, plus its frame's
// height, and this far below the top of the camera below.
constexpr s32 kEnterFromBelowY = 236;
constexpr s32 kEnterFromAboveY = 4;
constexpr s32 kTransitionFloorSearch = 40;

// The hero rolling or crouching into level 2, path 2 always lands on the same spot.
constexpr s16 kHeroFixedLevel = 2;
constexpr s16 kHeroFixedPath = 2;
constexpr s16 kHeroRollLoopMotion = 23;
constexpr s16 kHeroCrouchIdleMotion = 17;
constexpr s32 kHeroFixedX = 1011;
constexpr s32 kHeroFixedY = 784;

constexpr s32 kEndOfLineSearch = 4;
constexpr s32 kPlatformRectDrop = 5;
constexpr s32 kMaxFallSpeed = 20;
constexpr s32 kWorkerLookAhead = 4;
constexpr s32 kHeroWallRayHeight = 10;

constexpr s16 kPortalLayerFull = 30;
constexpr s16 kPortalLayerHalf = 11;
constexpr s32 kPortalFloorTolerance = 10;

constexpr s32 kSmokeEveryFrames = 5;
constexpr s16 kSmokeSpread = 24;
constexpr s32 kSmokeDrop = 6;
constexpr s16 kSmokeCount = 2;
constexpr u8 kSmokeGrey = 128;
constexpr u8 kDeathSmokeSound = 79;
constexpr s16 kDeathSmokeVolume = 25;
constexpr s32 kDeathSmokePitch = 2200;

u32 FloorMask(s16 scale)
{
    // Any scale value other than 1 counts as the half-size plane, here and in the two masks below.
    return scale == 1 ? kFloorMaskFull : kFloorMaskHalf;
}

u32 AllLinesMask(s16 scale)
{
    return scale == 1 ? kAllLinesMaskFull : kAllLinesMaskHalf;
}

u32 WallsMask(s16 scale)
{
    return scale == 1 ? kWallsMaskFull : kWallsMaskHalf;
}


// The w and h slots are the right and bottom edges, and all four edges belong to the rectangle:
// {10, 20, 30, 40} holds (30, 40) but not (31, 40).
bool RectHolds(const PSX_RECT& rect, s32 x, s32 y)
{
    return x >= rect.x && x <= rect.w && y >= rect.y && y <= rect.h;
}

// Objects found by type are asked for their rectangle, which only an animated object has; an
// object whose family is not built carries the type without being one.
bool HasRectangle(const BaseGameObject* obj)
{
    return obj->mFlags.Get(BaseGameObject::kIsAnimatedObject);
}

// The factor passes through 16.16 fixed point, so both n and the product have to fit a signed
// 16-bit whole part: 0.5 times 2200 gives 1100.
FixedPoint Times(FixedPoint value, s32 n)
{
    return FP_Multiply(value, FP_FromInteger(n));
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

void BaseZaduzGameObject::ctor_408240(s16 resourceArraySize)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(resourceArraySize);

    // Clears the low eleven bits and leaves the bits above 0x7FF as they were.
    mLivingFlags &= static_cast<u16>(~kAllLivingFlags);
    mPathRecord = nullptr;
    mCollisionLine = nullptr;
    mHealth = FP_FromInteger(1);
    // -1 stands for no platform. The id is looked up again at each use, because a platform may be
    // destroyed while it is being ridden and its destructor removes its id.
    mPlatformId = -1;
    mCurrentMotion = 0;
    mNextMotion = 0;
    mSavedMotion = 0;
    mSavedMotionFrame = 0;
    mLastLineY = FixedPoint{};

    if (gBaseZaduzGameObjects_5C1B7C)
    {
        gBaseZaduzGameObjects_5C1B7C->Push_Back(this);
    }
    // Has to follow the base construction, which clears this flag. GetStackedSlapTarget_425290
    // relies on it before casting to this class.
    mFlags.Set(kIsZaduzObject);
}

void BaseZaduzGameObject::dtor_4080B0()
{
    // The cast gives null when the id names no object or one that is not a platform, and then
    // there is no count to give back.
    auto* platform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId));
    if (gBaseZaduzGameObjects_5C1B7C)
    {
        gBaseZaduzGameObjects_5C1B7C->Remove_Item_40CB60(this);
    }
    if (platform)
    {
        mPlatformId = -1;
        // A rider that is gone no longer stands on the platform; a stale count keeps a lift in use.
        platform->vRemoveCount(this);
    }
}

// The changed flag is set even when the new motion equals the current one, so asking for the same
// motion again still counts as a change.
void BaseZaduzGameObject::vSetMotion_4081C0(s16 motion)
{
    mLivingFlags |= kMotionChanged;
    mCurrentMotion = motion;
}

// ---- Movement on lines ------------------------------------------------------------------------

void BaseZaduzGameObject::vOnPathTransition_408320(s16 cameraWorldX, s16 cameraWorldY, CameraPos direction)
{
    // Kept from before the move, because the airborne case below needs the vertical distance the
    // object was shifted by.
    const FixedPoint oldY = mPosY;

    switch (direction)
    {
        case CameraPos::eCamTop_1:
        {
            // The remainder is the object's offset within its old map cell, so it enters the new
            // camera at the same horizontal place.
            mPosX = FP_FromInteger(FP_GetExponent(mPosX) % kGridMapWidth + cameraWorldX);
            if (mAnimation.mAnimFlags & AnimationBase::eBit22_DeadMode)
            {
                Sys_FatalError("Impossible case BaseZaduzGameObject::vOnPathTransition_408320 AnimFlags::eBit22_DeadMode");
            }
            const FrameInfoHeader* frame = mAnimation.Get_FrameHeader_40B730(-1);
            const s32 height = frame ? mAnimation.FrameHeaderOf(frame)->mHeight : 0;
            mPosY = FP_FromInteger(cameraWorldY + height + kEnterFromBelowY);
            break;
        }
        case CameraPos::eCamBottom_2:
            mPosX = FP_FromInteger(FP_GetExponent(mPosX) % kGridMapWidth + cameraWorldX);
            mPosY = FP_FromInteger(cameraWorldY + kEnterFromAboveY);
            break;
        // Leaving through the left edge enters the new camera at its last grid column but one step
        // in from the maximum, and leaving through the right edge enters at column 1. The height
        // within the map cell is kept.
        case CameraPos::eCamLeft_3:
            mPosX = FP_FromInteger(cameraWorldX +
                                   XGrid_Index_To_XPos_4498F0(mSpriteScale, MaxGridBlocks_449880(mSpriteScale) - 1));
            mPosY = FP_FromInteger(FP_GetExponent(mPosY) % kGridMapHeight + cameraWorldY);
            break;
        case CameraPos::eCamRight_4:
            mPosX = FP_FromInteger(cameraWorldX + XGrid_Index_To_XPos_4498F0(mSpriteScale, 1));
            mPosY = FP_FromInteger(FP_GetExponent(mPosY) % kGridMapHeight + cameraWorldY);
            break;
        default:
            break;
    }

    // Applies to every direction, so the floor searches below start from a grid column.
    mPosX = FP_FromInteger(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX)));

    if (this == sActiveHero_5C1B68 && gMap_5C3030.currentLevel == kHeroFixedLevel &&
        gMap_5C3030.currentPath == kHeroFixedPath &&
        (mCurrentMotion == kHeroRollLoopMotion || mCurrentMotion == kHeroCrouchIdleMotion))
    {
        // With no line and no speed the hero starts this path in the air, and the floor search is
        // skipped.
        mPosX = FP_FromInteger(kHeroFixedX);
        mPosY = FP_FromInteger(kHeroFixedY);
        mCollisionLine = nullptr;
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
    }
    else
    {
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        const FixedPoint search = FP_FromInteger(kTransitionFloorSearch);
        if (mCollisionLine)
        {
            // An object on a line looks for a floor from 40 above to 40 below its new height: at y
            // 260 the ray runs from 220 to 300. A hit puts it on that floor; a miss leaves it in
            // the air at the height it was given.
            if (RaycastCurrentPath(mPosX, FP_Subtract(mPosY, search), mPosX, FP_Add(mPosY, search), &line, &hitX, &hitY,
                                   FloorMask(mScale)))
            {
                mPosY = hitY;
                mCollisionLine = line;
            }
            else
            {
                mCollisionLine = nullptr;
            }
        }
        else
        {
            // A falling object keeps its height above the floor it left.
            mLastLineY = FP_Add(mLastLineY, FP_Subtract(mPosY, oldY));
            // For example, an object at y 100 whose last line was at 160 moves to y 244, so the
            // last line moves to 304. A floor found at 310 shifts the object by 6 to 250, which is
            // again 60 above the floor. mCollisionLine stays null, so the fall goes on.
            if (RaycastCurrentPath(mPosX, FP_Subtract(mLastLineY, search), mPosX, FP_Add(mLastLineY, search), &line,
                                   &hitX, &hitY, FloorMask(mScale)))
            {
                mPosY = FP_Add(mPosY, FP_Subtract(hitY, mLastLineY));
            }
        }
    }

    // The animation still holds the scale of its last render.
    mVelocityX = SpeedForNewScale(mVelocityX, mSpriteScale, mAnimation.mSpriteScale);
}

// Finds the line under the object again, within distance above and below it, and takes up the
// platform there if the line belongs to one. An object in the air is left alone; a miss clears the
// line but does not move the object.
void BaseZaduzGameObject::vCheckCollisionLineStillValid_408A40(s16 distance)
{
    if (!mCollisionLine)
    {
        return;
    }

    if (auto* platform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId)))
    {
        // The old count is given back before the search, since the touch callback adds a new one.
        // Without this, standing still on one platform would raise its count on each call.
        mPlatformId = -1;
        platform->vRemoveCount(this);
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const FixedPoint d = FP_FromInteger(distance);
    if (!RaycastCurrentPath(mPosX, FP_Subtract(mPosY, d), mPosX, FP_Add(mPosY, d), &line, &hitX, &hitY,
                            AllLinesMask(mScale)))
    {
        mCollisionLine = nullptr;
        return;
    }

    mCollisionLine = line;
    mPosY = hitY;
    if (PlatformBase::IsPlatformLine(line))
    {
        PSX_RECT rect = {};
        vGetBoundingRect(&rect, 1);
        // Moves the box down so that it reaches into the platform beneath the object's feet, which
        // it might otherwise only border on.
        rect.y = static_cast<s16>(rect.y + kPlatformRectDrop);
        rect.h = static_cast<s16>(rect.h + kPlatformRectDrop);
        vOnCollisionWith(PSX_Point{rect.x, rect.y}, PSX_Point{rect.w, rect.h}, ObjList_5C1B78, 1,
                         static_cast<TCollisionCallBack>(&BaseZaduzGameObject::OnPlatformTouched));
    }
}

// Adapts the platform handler to the callback type of the collision walk. The cast is unchecked,
// so the list being walked must hand over PlatformBase objects.
s16 BaseZaduzGameObject::OnPlatformTouched(BaseGameObject* pPlatform)
{
    return OnTrapDoorIntersection_408BA0(static_cast<PlatformBase*>(pPlatform));
}

s16 BaseZaduzGameObject::OnTrapDoorIntersection_408BA0(PlatformBase* pPlatform)
{
    PSX_RECT rect = {};
    pPlatform->vGetBoundingRect(&rect, 1);
    const s32 x = FP_GetExponent(mPosX);
    const s32 y = FP_GetExponent(mPosY);
    // The walk already found the boxes overlapping; this also asks that the object's own position
    // lies between the platform's sides and not below its bottom. A box that overlaps only at the
    // edge therefore takes no count.
    if (x >= rect.x && x <= rect.w && y <= rect.h)
    {
        pPlatform->vAddCount(this);
        mPlatformId = pPlatform->mObjectId;
    }
    // 1 keeps the collision walk going; 0 would end it.
    return 1;
}

// Returns 1 when no line is met gridBlocks ahead of the object, and 0 when there is one. Direction
// 1 looks to the left and any other value to the right. With a grid size of 25, two blocks and
// direction 1, the ray stands 50 left of the snapped x and spans 4 above to 4 below the object.
s16 BaseZaduzGameObject::Check_IsOnEndOfLine_408E90(s16 direction, s16 gridBlocks, PathLine** floorHint)
{
    const FixedPoint ahead = Times(ScaleToGridSize_4498B0(mSpriteScale), gridBlocks);
    const FixedPoint offset = direction == 1 ? FP_Negate(ahead) : ahead;
    const FixedPoint x =
        FP_Add(FP_FromInteger(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX))), offset);

    const FixedPoint search = FP_FromInteger(kEndOfLineSearch);
    const FixedPoint top = FP_Subtract(mPosY, search);
    const FixedPoint bottom = FP_Add(mPosY, search);
    const u32 mask = AllLinesMask(mScale);
    // Only whether some line is met counts, so one known line that is met settles it.
    if (floorHint && sCollisions_DArray_5C1128 &&
        sCollisions_DArray_5C1128->RayMeetsSlot(*floorHint, x, top, x, bottom, mask))
    {
        return 0;
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    if (RaycastCurrentPath(x, top, x, bottom, &line, &hitX, &hitY, mask))
    {
        // The line met becomes the hint for the caller's next call. On a miss the hint keeps its
        // old value.
        if (floorHint)
        {
            *floorHint = line;
        }
        return 0;
    }
    return 1;
}

// Casts a level ray at height above the object's position. The sign of xDistance picks the side,
// and neither the object nor its line is changed.
s16 BaseZaduzGameObject::WallHit_408750(FixedPoint height, FixedPoint xDistance)
{
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const FixedPoint y = FP_Subtract(mPosY, height);
    return RaycastCurrentPath(mPosX, y, FP_Add(mPosX, xDistance), y, &line, &hitX, &hitY, WallsMask(mScale)) ? 1 : 0;
}

s16 BaseZaduzGameObject::InAirCollision_408810(PathLine** ppLine, FixedPoint* hitX, FixedPoint* hitY,
                                               FixedPoint fallAcceleration)
{
    // Acceleration and speed limit both shrink with the sprite scale: at full size the fall is
    // capped at 20 per step, at half size at 10. Upward speed is not limited.
    mVelocityY = FP_Add(mVelocityY, FP_Multiply(mSpriteScale, fallAcceleration));
    const FixedPoint maxFall = Times(mSpriteScale, kMaxFallSpeed);
    if (FP_Greater(mVelocityY, maxFall))
    {
        mVelocityY = maxFall;
    }

    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    // The object is moved before the rays are cast and is not moved back on a hit. The caller gets
    // the meeting point in hitX and hitY and has to place the object itself.
    mPosX = FP_Add(mPosX, mVelocityX);
    mPosY = FP_Add(mPosY, mVelocityY);

    if (RaycastCurrentPath(oldX, oldY, mPosX, mPosY, ppLine, hitX, hitY, AllLinesMask(mScale)))
    {
        return 1;
    }

    // One step ahead, for a platform rising into the object. A worker falling slowly looks a little
    // further, so that a lift moving up does not pass through it.
    FixedPoint lookY = mVelocityY;
    if (Type() == MivoTypes::eTallek_110 && FP_GreaterEqual(lookY, FixedPoint{}) &&
        FP_Less(lookY, FP_FromInteger(kWorkerLookAhead)))
    {
        // Only the look-ahead ray gets longer; mVelocityY keeps its value. A speed of 1 is probed
        // as 4, while one of 6 or a rising one is probed as it is.
        lookY = FP_FromInteger(kWorkerLookAhead);
    }
    if (RaycastCurrentPath(mPosX, mPosY, FP_Add(mPosX, mVelocityX), FP_Add(mPosY, lookY), ppLine, hitX, hitY,
                           FloorMask(mScale)))
    {
        // An ordinary floor ahead is not a hit yet, because the object has not reached it; the
        // move that crosses it is caught by the first ray. The line is cleared so that the caller
        // does not take it for a result, and the hero's wall test is skipped for this step.
        if (PlatformBase::IsPlatformLine(*ppLine))
        {
            return 1;
        }
        *ppLine = nullptr;
        return 0;
    }

    if (this == sActiveHero_5C1B68)
    {
        // The hero's path is tested again 10 units higher, scaled with the sprite, against walls
        // only. This finds a wall that the ray at position height passes beneath.
        const FixedPoint rise = Times(mSpriteScale, kHeroWallRayHeight);
        return RaycastCurrentPath(oldX, FP_Subtract(oldY, rise), mPosX, FP_Subtract(mPosY, rise), ppLine, hitX, hitY,
                                  WallsMask(mScale))
                   ? 1
                   : 0;
    }
    return 0;
}

// Asks the map for a camera change when the object is leaving the active camera. Objects other
// than the controlled character return at once, so they cannot move the view.
void BaseZaduzGameObject::SetActiveCameraDelayedFromDir_408C40()
{
    if (this != sControlledCharacter_5C1B8C)
    {
        return;
    }
    const s16 direction = CameraDirectionLeavingThrough(Is_In_Current_Camera_424A70(), mVelocityX, mVelocityY);
    if (direction != kNoCameraDirection)
    {
        gMap_5C3030.SetActiveCameraDelayed_4814A0(static_cast<Map::MapDirections>(direction), this, -1);
    }
}

// Returns 1 only when the controlled character has left the view sideways and the map accepted the
// change. The snapped x is used for the test even when snapToGrid is 0, and a snap that was asked
// for stays in place when the result is 0.
s16 BaseZaduzGameObject::MapFollowMe_408D10(s16 snapToGrid)
{
    const s32 snapped = SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX));
    if (snapToGrid)
    {
        mPosX = FP_FromInteger(snapped);
    }

    PSX_Point camera = {};
    gMap_5C3030.GetCurrentCamCoords_480680(&camera);

    const bool facesLeft = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    Map::MapDirections direction = Map::MapDirections::eMapLeft_0;
    // Facing outward or moving outward is enough, so an object backing out of the view also
    // counts. A position exactly on the view's edge is still inside.
    if (snapped < camera.x && (facesLeft || FP_Less(mVelocityX, FixedPoint{})))
    {
        direction = Map::MapDirections::eMapLeft_0;
    }
    else if (snapped > camera.x + Map::kViewWidth && (!facesLeft || FP_Greater(mVelocityX, FixedPoint{})))
    {
        direction = Map::MapDirections::eMapRight_1;
    }
    else
    {
        return 0;
    }

    // The order matters: the map is asked only for the controlled character. Its level and path
    // are taken over after the request succeeds.
    if (this == sControlledCharacter_5C1B8C && gMap_5C3030.SetActiveCameraDelayed_4814A0(direction, this, -1))
    {
        mLevelId = gMap_5C3030.currentLevel;
        mPathId = gMap_5C3030.currentPath;
        return 1;
    }
    return 0;
}

// ---- Searches, zones and effects ----------------------------------------------------------------

BirdPortal* BaseZaduzGameObject::vIntoBirdPortal_408FD0(s16 gridBlocks)
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    // Reach is counted in grid blocks at the object's scale. The height tolerance is 10 at full
    // size and 5 at half size.
    const FixedPoint reach = Times(ScaleToGridSize_4498B0(mSpriteScale), gridBlocks);
    const FixedPoint tolerance = Times(mSpriteScale, kPortalFloorTolerance);
    const bool facesLeft = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;

    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->Type() != MivoTypes::eBirdPortal_99)
        {
            continue;
        }
        auto* portal = static_cast<BirdPortal*>(obj);
        // A portal with enter side 1 is entered facing right and must be at or to the right of the
        // object; one with side 0 is entered facing left and must be strictly to the left.
        const bool ahead =
            (FP_GreaterEqual(portal->mXPos, mPosX) && portal->mEnterSide == 1 &&
             FP_LessEqual(FP_Subtract(portal->mXPos, mPosX), reach) && !facesLeft) ||
            (FP_Less(portal->mXPos, mPosX) && portal->mEnterSide == 0 &&
             FP_LessEqual(FP_Subtract(mPosX, portal->mXPos), reach) && facesLeft);
        // vPortalClipper comes last so that it is called only for a portal that passes the
        // position tests. If it returns 0, the search goes on and the render layer stays as it
        // was.
        if (ahead && FP_Less(FP_Abs(FP_Subtract(mPosY, portal->mHitY)), tolerance) && portal->vPortalClipper(1))
        {
            mAnimation.mRenderLayer = FP_Equal(mSpriteScale, FP_FromInteger(1)) ? kPortalLayerFull : kPortalLayerHalf;
            return portal;
        }
    }
    return nullptr;
}

// Tells whether pObj's whole bounding box lies inside one invisible zone, edges included. A box
// that sticks out, or is covered only by two zones together, does not count. While the
// kEventJexOhm event is present, no object counts as hidden.
s16 BaseZaduzGameObject::IsInInvisibleZone_425710(BaseZaduzGameObject* pObj)
{
    if (Event_Get_422C00(kEventJexOhm))
    {
        return 0;
    }
    if (!sPath_dword_BB47C0)
    {
        return 0;
    }

    PSX_RECT rect = {};
    pObj->vGetBoundingRect(&rect, 1);

    for (Path_TLV* tlv = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(rect.x, rect.y, rect.w, rect.h,
                                                               TlvTypes::InvisibleZone_33);
         tlv; tlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(tlv, FP_FromInteger(rect.x), FP_FromInteger(rect.y),
                                                         FP_FromInteger(rect.w), FP_FromInteger(rect.h)))
    {
        // The call that continues the search takes no type, so it can return entries of other
        // types and the type is tested again here.
        if (tlv->mTlvType == TlvTypes::InvisibleZone_33 && tlv->mTopLeft.x <= rect.x && rect.w <= tlv->mBottomRight.x &&
            tlv->mTopLeft.y <= rect.y && rect.h <= tlv->mBottomRight.y)
        {
            return 1;
        }
    }
    return 0;
}

// The tint is applied first and stays even when the palette is not loaded and the result is 0. The
// palette handle is given back once the animation has loaded from it.
s16 BaseZaduzGameObject::SetBaseAnimPaletteTint_425690(const TintEntry* pTintArray, LevelIds level, s32 palId)
{
    SetTint_425600(pTintArray, level);
    u8** palette =
        ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Palt, static_cast<u32>(palId), 1, 0);
    if (!palette)
    {
        return 0;
    }
    mAnimation.Load_Pal_40A530(palette, 0);
    ResourceManager::FreeResource_49C330(palette);
    return 1;
}

// Finds the next object of the type after the one with the given id, in list order, whose box
// holds the point. Passing the id of each result back in steps through objects stacked on one
// spot. The result is null when the given object is not found, which includes passing this
// object's own id.
BaseZaduzGameObject* BaseZaduzGameObject::GetStackedSlapTarget_425290(s32 id, MivoTypes type, FixedPoint x,
                                                                      FixedPoint y)
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    const s32 px = FP_GetExponent(x);
    const s32 py = FP_GetExponent(y);
    bool passedGiven = false;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj == this || obj->Type() != type)
        {
            continue;
        }
        if (obj->mObjectId == id)
        {
            passedGiven = true;
            continue;
        }
        // The result is a living object; an object of the type whose family is not built is not one.
        if (!passedGiven || !obj->mFlags.Get(kIsZaduzObject))
        {
            continue;
        }
        auto* candidate = static_cast<BaseZaduzGameObject*>(obj);
        PSX_RECT rect = {};
        candidate->vGetBoundingRect(&rect, 1);
        if (RectHolds(rect, px, py))
        {
            return candidate;
        }
    }
    return nullptr;
}

// Returns the first other object of the type on the same plane whose box holds the point, edges
// included. Coordinates are compared by their whole parts, and list order decides between several
// matches.
BaseGameObject* BaseZaduzGameObject::FindObjectOfType_425180(MivoTypes type, FixedPoint x, FixedPoint y)
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    const s32 px = FP_GetExponent(x);
    const s32 py = FP_GetExponent(y);
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // The flag test in HasRectangle has to come before the cast below, because the type alone
        // does not prove that the object is an animated one.
        if (obj == this || obj->Type() != type || !HasRectangle(obj))
        {
            continue;
        }
        auto* candidate = static_cast<BaseAnimatedWithPhysicsGameObject*>(obj);
        if (candidate->mScale != mScale)
        {
            continue;
        }
        PSX_RECT rect = {};
        candidate->vGetBoundingRect(&rect, 1);
        if (RectHolds(rect, px, py))
        {
            return candidate;
        }
    }
    return nullptr;
}

// The area is one grid block wide, centred on the object, and one block high, ending at its
// position. At (100, 200) with a grid size of 24 it spans x 88 to 112 and y 176 to 200. It is
// worked out once and does not follow later moves, so a moved object needs another call.
void BaseZaduzGameObject::SetPickUpRectangle()
{
    const FixedPoint grid = ScaleToGridSize_4498B0(mSpriteScale);
    const FixedPoint halfGrid = grid / FP(2);
    mInteractionRectX1 = mPosX - halfGrid;
    mInteractionRectY1 = mPosY - grid;
    mInteractionRectX2 = mPosX + halfGrid;
    mInteractionRectY2 = mPosY;
}

// Takes up the platform under the object and returns whether one was found. It gives back no
// earlier count, so it is meant for an object that rides nothing yet. Position and mCollisionLine
// are left as they are.
bool BaseZaduzGameObject::AttachToPlatformAround(bool (*accepts)(MivoTypes type), u32 maskFull, u32 maskHalf)
{
    // A platform's line is searched this far above and below the object.
    constexpr s32 kPlatformSearch = 20;
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const FixedPoint search = FP(kPlatformSearch);
    const u32 mask = mScale == 1 ? maskFull : maskHalf;
    // The ray only proves that a platform line is near. The platform itself is then found by its
    // box, since the line is not used to name its owner.
    if (!RaycastCurrentPath(mPosX, mPosY - search, mPosX, mPosY + search, &line, &hitX, &hitY, mask) ||
        !PlatformBase::IsPlatformLine(line) || !ObjList_5C1B78)
    {
        return false;
    }

    const s32 x = FP_GetExponent(mPosX);
    const s32 y = FP_GetExponent(mPosY);
    for (s32 i = 0; i < ObjList_5C1B78->Size(); ++i)
    {
        BaseGameObject* obj = ObjList_5C1B78->ItemAt(i);
        if (!obj)
        {
            break;
        }
        auto* platform = dynamic_cast<PlatformBase*>(obj);
        if (!platform || !accepts(platform->Type()))
        {
            continue;
        }
        PSX_RECT rect{};
        platform->vGetBoundingRect(&rect, 1);
        // The sides are exclusive here, unlike in OnTrapDoorIntersection_408BA0: an object exactly
        // on a platform's left or right edge is not attached.
        if (x > rect.x && x < rect.w && y < rect.h)
        {
            platform->vAddCount(this);
            mPlatformId = platform->mObjectId;
            return true;
        }
    }
    return false;
}

void BaseZaduzGameObject::DeathSmokeEffect(bool bPlaySound)
{
    // The global frame counter sets the pace, so a call made on each frame gives smoke on frames
    // 0, 5, 10 and so on, and objects smoking together puff on the same frame.
    if (sGnFrame_5C1B84 % kSmokeEveryFrames != 0)
    {
        return;
    }
    // At full size the smoke appears up to 24 to either side of the object, at half size up to 12.
    // The particles get half the object's scale.
    const FixedPoint spread = FP_Multiply(FP_FromInteger(Math_RandomRange_496AB0(-kSmokeSpread, kSmokeSpread)), mSpriteScale);
    New_Smoke_Particles_426C70(FP_Add(mPosX, spread), FP_Subtract(mPosY, FP_FromInteger(kSmokeDrop)),
                               FP_Divide(mSpriteScale, FP_FromInteger(2)), kSmokeCount, kSmokeGrey, kSmokeGrey,
                               kSmokeGrey);
    if (bPlaySound)
    {
        // The pitch value follows the sprite scale too: 2200 at full size and 1100 at half size.
        SFX_Play_46FBA0(static_cast<SoundEffect>(kDeathSmokeSound), kDeathSmokeVolume,
                        FP_GetExponent(Times(mSpriteScale, kDeathSmokePitch)), FP_FromInteger(1));
    }
}
