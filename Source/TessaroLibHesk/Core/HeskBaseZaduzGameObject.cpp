/*
 * Keeps a living object tied to the lines it stands on and the platform it rides. Moves and checks
 * cast rays against line types chosen by sprite scale; a floor hit gives the line and height to
 * stand on, and meeting a platform's rectangle makes the object its rider. mPlatform and the
 * platform's reference count change together, on boarding and on leaving. Other helpers walk the
 * object list for something under a point, a portal ahead or a swarm in pursuit.
 */
#include "Core/HeskBaseZaduzGameObject.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskGrid.hpp"
#include "Core/HeskMath.hpp"
#include "Effects/HeskSmokeParticles.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Hazards/HeskBeeSwarm.hpp"
#include "Hero/HeskBirdPortal.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sound/HeskSfx.hpp"

namespace Hesk {

namespace {

constexpr u16 kAllLivingFlags = BaseZaduzGameObject::kCanBePossessed | BaseZaduzGameObject::kPossessed |
                                BaseZaduzGameObject::kZappedByVortaal | BaseZaduzGameObject::kSetsOffExplosives |
                                BaseZaduzGameObject::kElectrocuting | BaseZaduzGameObject::kPurpleLightTarget;

// Line-type masks by sprite scale: floors are types 0 to 2 near and 4 to 6 far, walls 1, 2 and 5, 6.
constexpr u32 kFloorMaskFull = 0x07;
// Line type n is bit n of a mask, so 0x70 takes types 4, 5 and 6: the near mask shifted left by
// four.
constexpr u32 kFloorMaskHalf = 0x70;
constexpr u32 kWallMaskFull = 0x06;
constexpr u32 kWallMaskHalf = 0x60;

constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr FixedPoint kFullScale = FP_FromInteger(1);

constexpr s32 kMaxFallSpeed = 20;

// The visible part of a camera cell, and how far above and below the feet a floor counts.
constexpr s32 kCellMask = 0x3FF;
// The two masks split x into a cell's origin and the offset inside it: x 1500 gives 1024 and 476.
// Bits above the low sixteen are dropped from the origin.
constexpr s32 kCellOriginMask = 0xFC00;
constexpr s32 kCellVisibleLeft = 256;
constexpr s32 kCellVisibleRight = 624;
constexpr s32 kEndOfLineSearch = 4;

constexpr s16 kDirectionLeft = 1;

// A rider's rectangle is moved this far down to meet the platform under its feet.
constexpr s16 kPlatformRectDrop = 5;

constexpr s16 kPortalSideLeft = 0;
constexpr s16 kPortalSideRight = 1;
constexpr s32 kPortalYTolerance = 10;
constexpr s16 kPortalLayerFull = 30;
constexpr s16 kPortalLayerHalf = 11;

constexpr s32 kSmokeEveryFrames = 5;
constexpr s16 kSmokeSpread = 24;
constexpr s32 kSmokeDrop = 6;
constexpr s16 kSmokeCount = 2;
constexpr s16 kSmokeGrey = 0;
constexpr u8 kDeathSmokeSound = 96;
constexpr s16 kDeathSmokeVolume = 25;
constexpr s32 kDeathSmokePitch = 2200;

bool IsHalfScale(FixedPoint scale)
{
    // The comparison is with exactly one half; any other scale gets the full-scale masks.
    return FP_Equal(scale, kHalfScale);
}

u32 WallMask(FixedPoint scale)
{
    return IsHalfScale(scale) ? kWallMaskHalf : kWallMaskFull;
}

bool IsPlatformLine(const PathLine* line)
{
    return line->mLineType == PlatformBase::kFullScaleLineType || line->mLineType == PlatformBase::kHalfScaleLineType;
}

} // namespace

u32 BaseZaduzGameObject::FloorMask(FixedPoint scale)
{
    return IsHalfScale(scale) ? kFloorMaskHalf : kFloorMaskFull;
}

s16 BaseZaduzGameObject::RayCast(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line,
                                 FixedPoint* hitX, FixedPoint* hitY, u32 typeMask)
{
    if (!sCollisions_DArray_504C6C)
    {
        *line = nullptr;
        // Only the line is reset here. hitX and hitY stay as the caller left them, so read them
        // only after a non-zero result.
        return 0;
    }
    return sCollisions_DArray_504C6C->RayCast_40C410(x1, y1, x2, y2, line, hitX, hitY, typeMask);
}

void BaseZaduzGameObject::ctor_401090()
{
    ctor_417C10();

    // Only the six named bits are cleared; any other bit in the field survives.
    mLivingFlags = static_cast<u16>(mLivingFlags & ~kAllLivingFlags);
    mCurrentTlv = nullptr;
    mPlatform = nullptr;
    mCurrentLine = nullptr;
    mHealth = FP_FromInteger(1);
    mForcedMotionPending = 0;
    mMotionChanged = 0;
    mQueuedMotion = 0;
    mQueuedMotionFrame = 0;
    mCurrentMotion = 0;
    mNextMotion = 0;
    mLastLineY = FixedPoint{};
    mPendingResources = 0;

    // An object left out of the list when it cannot grow is not reported.
    if (gBaseZaduzGameObjects_4FC8A0)
    {
        gBaseZaduzGameObjects_4FC8A0->Push_Back(this);
    }
    mFlags.Set(kIsZaduzObject);
}

void BaseZaduzGameObject::dtor_401000()
{
    if (gBaseZaduzGameObjects_4FC8A0)
    {
        gBaseZaduzGameObjects_4FC8A0->Remove_Item(this);
    }
    if (mPlatform)
    {
        LeavePlatform();
    }
    // OnResourceLoaded_4019A0 lowers this count through the object's pointer, so the memory must
    // outlive each pending load. At zero there is nothing to wait for.
    if (mPendingResources)
    {
        ResourceManager::WaitForPendingResources_41EA60(this);
    }
}

// The caller must have checked mPlatform, which is used here without a test. VRemove runs while
// the reference is still held; without the decrement, a dead platform would never reach 0
// references and so never be destroyed.
void BaseZaduzGameObject::LeavePlatform()
{
    mPlatform->VRemove(this);
    --mPlatform->mRefCount;
    mPlatform = nullptr;
}

void BaseZaduzGameObject::VSetMotion_402520(s16 motion)
{
    mCurrentMotion = motion;
    // Raised even when the motion is the one already set, so asking for the same motion again also
    // counts as a change.
    mMotionChanged = 1;
}

void BaseZaduzGameObject::OnResourceLoaded_4019A0(BaseZaduzGameObject* object)
{
    --object->mPendingResources;
}

s16 BaseZaduzGameObject::WallHit_401930(FixedPoint height, FixedPoint distance)
{
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // The ray is level, and the sign of distance gives its direction: negative looks left. Neither
    // length is scaled here; sprite scale only picks the wall types.
    const FixedPoint y = mPosY - height;
    return RayCast(mPosX, y, mPosX + distance, y, &line, &hitX, &hitY, WallMask(mSpriteScale)) ? 1 : 0;
}

s16 BaseZaduzGameObject::InAirCollision_4019C0(PathLine** line, FixedPoint* hitX, FixedPoint* hitY, FixedPoint gravity)
{
    // Gravity and the cap both shrink with the sprite. At half scale, gravity 2 adds 1 a frame, so
    // a speed of 9.5 becomes 10.5 and is cut to 10. Only downward speed is capped.
    mSpeedY += mSpriteScale * gravity;
    const FixedPoint maxFallSpeed = Scaled(mSpriteScale, kMaxFallSpeed);
    if (mSpeedY > maxFallSpeed)
    {
        mSpeedY = maxFallSpeed;
    }

    // The ray covers the whole step from the old to the new position, so a fast fall cannot jump
    // over a thin floor line between two frames. The object has already moved to the end of the
    // step even when a line was hit.
    const FixedPoint oldX = mPosX;
    const FixedPoint oldY = mPosY;
    mPosX += mSpeedX;
    mPosY += mSpeedY;
    return RayCast(oldX, oldY, mPosX, mPosY, line, hitX, hitY, FloorMask(mSpriteScale));
}

s16 BaseZaduzGameObject::Check_IsOnEndOfLine_4021A0(s16 direction, s16 gridBlocks)
{
    const FixedPoint ahead = ScaleToGridSize(mSpriteScale) * FP_FromInteger(gridBlocks);
    // Any direction other than 1 looks right.
    const FixedPoint offset = direction == kDirectionLeft ? -ahead : ahead;

    const s32 x = FP_GetExponent(mPosX);
    const s32 inCell = x & kCellMask;
    const s32 cellOrigin = x & kCellOriginMask;
    if (inCell < kCellVisibleLeft || inCell > kCellVisibleRight)
    {
        return 0;
    }
    // The object's own offset is snapped to the grid before the blocks are added, so the answer
    // does not depend on where within a block it stands.
    const FixedPoint rayX = FP_FromInteger(cellOrigin + SnapToXGrid_41FAA0(mSpriteScale, inCell)) + offset;

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const FixedPoint search = FP_FromInteger(kEndOfLineSearch);
    // A floor more than 4 units higher or lower at that column is not met and counts as the end of
    // the line.
    return RayCast(rayX, mPosY - search, rayX, mPosY + search, &line, &hitX, &hitY, FloorMask(mSpriteScale)) ? 0 : 1;
}

s16 BaseZaduzGameObject::OnTrapDoorIntersection_401C10(PlatformBase* platform)
{
    PSX_RECT rect = {};
    platform->VGetBoundingRect(&rect, 1);
    const s32 x = FP_GetExponent(mPosX);
    const s32 y = FP_GetExponent(mPosY);
    // Here w and h are the right and bottom edges, not sizes. The top edge is not tested, so an
    // object above the platform passes as well.
    if (x >= rect.x && x <= rect.w && y <= rect.h)
    {
        // A second add would take a second reference, while LeavePlatform gives back only one.
        if (platform == mPlatform)
        {
            LOG_WARNING("Trying to add to a platform we are already on");
        }
        else
        {
            mPlatform = platform;
            platform->VAdd(this);
            ++platform->mRefCount;
        }
    }
    return 1;
}

s16 BaseZaduzGameObject::OnPlatformTouched(BaseGameObject* platform)
{
    return OnTrapDoorIntersection_401C10(static_cast<PlatformBase*>(platform));
}

void BaseZaduzGameObject::VCheckCollisionLineStillValid_401A90(s32 distance)
{
    // An object in the air has no line to renew and keeps its position.
    if (!mCurrentLine)
    {
        return;
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const FixedPoint d = FP_FromInteger(distance);
    if (RayCast(mPosX, mPosY - d, mPosX, mPosY + d, &line, &hitX, &hitY, FloorMask(mSpriteScale)))
    {
        mCurrentLine = line;
        mPosY = hitY;
        // Only an object that was already riding is put on a platform again; for others, taking
        // the line and its height is enough.
        if (mPlatform && IsPlatformLine(line))
        {
            // Leaving first clears mPlatform, so the walk below can board the platform under the
            // feet even if it is the same one, and the old reference is returned before a new one
            // is taken.
            LeavePlatform();
            PSX_RECT rect = {};
            VGetBoundingRect(&rect, 1);
            rect.y = static_cast<s16>(rect.y + kPlatformRectDrop);
            rect.h = static_cast<s16>(rect.h + kPlatformRectDrop);
            VOnCollisionWith(PSX_Point{rect.x, rect.y}, PSX_Point{rect.w, rect.h}, ObjListPlatforms_50766C, 1,
                             static_cast<TCollisionCallBack>(&BaseZaduzGameObject::OnPlatformTouched));
        }
        return;
    }

    // The second try keeps the object's x and searches the controller's full height instead of the
    // feet's surroundings. If it fails too, the line and height stay unchanged, but mCurrentTlv
    // has been replaced by the search result.
    mCurrentTlv = gMap_507BA8.TLV_First_Of_Type_In_Camera_4464A0(TlvTypes::StartController_28, 0);
    if (mCurrentTlv &&
        RayCast(mPosX, FP_FromInteger(mCurrentTlv->mTopLeft.y), mPosX, FP_FromInteger(mCurrentTlv->mBottomRight.y),
                &line, &hitX, &hitY, FloorMask(mSpriteScale)))
    {
        mCurrentLine = line;
        mPosY = hitY;
    }
}

BaseGameObject* BaseZaduzGameObject::FindObjectOfType_418280(Types type, FixedPoint x, FixedPoint y)
{
    const s32 px = FP_GetExponent(x);
    const s32 py = FP_GetExponent(y);
    return FirstObjectWhere([&](BaseGameObject* obj) {
        // Only an animated object has a rectangle; a type whose family is not built may carry the
        // id without being one.
        if (obj->mTypeId != type || !obj->mFlags.Get(kIsAnimatedObject))
        {
            return false;
        }
        PSX_RECT rect = {};
        static_cast<BaseAnimatedWithPhysicsGameObject*>(obj)->VGetBoundingRect(&rect, 1);
        // All four edges count as inside, and the point is compared in whole units.
        return px >= rect.x && px <= rect.w && py >= rect.y && py <= rect.h;
    });
}

BirdPortal* BaseZaduzGameObject::IntoBirdPortal_402350(s16 gridBlocks)
{
    const FixedPoint reach = ScaleToGridSize(mSpriteScale) * FP_FromInteger(gridBlocks);
    const FixedPoint yTolerance = Scaled(mSpriteScale, kPortalYTolerance);
    const bool facesLeft = (mAnimation.mFlags & AnimationBase::eBit5_FlipX) != 0;

    auto* portal = static_cast<BirdPortal*>(FirstObjectWhere([&](BaseGameObject* obj) {
        if (obj->mTypeId != Types::eBirdPortal_65)
        {
            return false;
        }
        auto* candidate = static_cast<BirdPortal*>(obj);
        bool faced = false;
        // A portal counts only if its enter side matches the side it lies on, and one at exactly
        // the object's x counts as right. With a reach of 50, an object at x 140 facing left
        // accepts a left-side portal at 100 but not one at 80.
        if (candidate->mXPos < mPosX && candidate->mEnterSide == kPortalSideLeft)
        {
            faced = facesLeft && mPosX - candidate->mXPos <= reach;
        }
        else if (candidate->mXPos >= mPosX && candidate->mEnterSide == kPortalSideRight)
        {
            faced = !facesLeft && candidate->mXPos - mPosX <= reach;
        }
        // VPortalClipper comes last so that it is called only on portals that passed the other
        // tests; if it returns 0, the search goes on to the next object.
        return faced && FP_Abs(mPosY - candidate->mYPos) < yTolerance && candidate->VPortalClipper(1) != 0;
    }));
    if (portal)
    {
        mAnimation.mRenderLayer = FP_Equal(mSpriteScale, kFullScale) ? kPortalLayerFull : kPortalLayerHalf;
    }
    return portal;
}

s16 BaseZaduzGameObject::IsBeeSwarmChasingMe_4022B0()
{
    const BaseGameObject* swarm = FirstObjectWhere([this](BaseGameObject* obj) {
        // The type test must come before the cast, since the list holds objects of many classes.
        return obj->mTypeId == Types::eBeeSwarm_95 && static_cast<BeeSwarm*>(obj)->mChaseTarget == this;
    });
    return swarm ? 1 : 0;
}

void BaseZaduzGameObject::DeathSmokeEffect(u8 playSound)
{
    // The global frame counter is tested, so calls on frames between multiples of five do nothing
    // and need no timer in the object.
    if (gnFrameCount_507670 % kSmokeEveryFrames != 0)
    {
        return;
    }
    const s16 spread = Math_RandomRange_450F20(-kSmokeSpread, kSmokeSpread);
    // The sideways spread shrinks with the sprite, so a draw of 20 moves the puff 10 units at half
    // scale, but the 6-unit lift does not.
    New_Smoke_Particles_419A80(mPosX + FP_FromInteger(spread) * mSpriteScale, mPosY - FP_FromInteger(kSmokeDrop),
                               mSpriteScale / FP_FromInteger(2), kSmokeCount, kSmokeGrey);
    if (playSound == 1)
    {
        // The pitch follows the scale too: 2200 at full scale and 1100 at half, both within s16.
        const s16 pitch = static_cast<s16>(FP_GetExponent(Scaled(mSpriteScale, kDeathSmokePitch)));
        SFX_Play_43AE60(kDeathSmokeSound, kDeathSmokeVolume, pitch, nullptr);
    }
}

} // namespace Hesk
