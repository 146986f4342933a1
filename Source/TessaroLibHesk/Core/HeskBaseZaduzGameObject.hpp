#pragma once

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/HeskTypes.hpp"
#include "Map/CameraPositions.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

struct PathLine;
class BirdPortal;
class PlatformBase;
using CameraPos = ::CameraPos;

// The base of every first-game object that stands on lines, rides platforms, crosses cameras and
// takes damage: the hero, the mount, the creatures, throwables, mines and platforms. Every one is
// also in gBaseZaduzGameObjects_4FC8A0. The helpers below are what the subclasses' motion handlers
// call every frame.
class BaseZaduzGameObject : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum LivingFlags : u16
    {
        // The hero's possession search takes only such objects.
        kCanBePossessed = 0x1,
        kPossessed = 0x2,
        // The transformed hero zaps each object once.
        kZappedByVortaal = 0x4,
        // Mines and bombs react only to such objects.
        kSetsOffExplosives = 0x8,
        kElectrocuting = 0x10,
        // Taken away with particles when the map removes creatures at a path change.
        kPurpleLightTarget = 0x20,
    };

    // Installs the dispatch table; hesk_new has zero-filled the memory.
    BaseZaduzGameObject() = default;
    ~BaseZaduzGameObject() override { dtor_401000(); }

    void ctor_401090();
    // Leaves the living-object list and the platform it rides, and waits for or cancels the file
    // loads started for it, so that no completion callback finds it gone.
    void dtor_401000();
    BaseGameObject* Vdtor_402540(s32 flags) { return Vdtor(flags); }

    // Slots after the animated base's, in this order.
    virtual void VUnPosses() {}
    virtual void VPossessed() {}
    virtual void VSetMotion(s16 motion) { VSetMotion_402520(motion); }
    // The map places the object with these after it changed the camera or the path.
    virtual void VSetXSpawn(s16 cameraWorldX, s32 gridColumn) { VSetXSpawn_401150(cameraWorldX, gridColumn); }
    virtual void VSetYSpawn(s32 cameraWorldY, s16 side) { VSetYSpawn_401380(cameraWorldY, side); }
    virtual void VOnPathTransition(s16 cameraWorldX, s32 cameraWorldY, CameraPos side)
    {
        VOnPathTransition_401470(cameraWorldX, cameraWorldY, side);
    }
    // Non-zero when the object took damage.
    virtual s16 VTakeDamage(BaseGameObject* attacker) { return VTakeDamage_401920(attacker); }
    virtual void VOn_TLV_Collision(Path_TLV* /*tlv*/) {}
    virtual void VCheckCollisionLineStillValid(s32 distance) { VCheckCollisionLineStillValid_401A90(distance); }
    virtual void VOnTrapDoorOpen() {}

    void VSetMotion_402520(s16 motion);
    s16 VTakeDamage_401920(BaseGameObject* /*attacker*/) { return 0; }
    // Finds the floor again within distance above and below a standing object, and rides the
    // platform whose line that is; without a floor there, tries the camera's start controller.
    void VCheckCollisionLineStillValid_401A90(s32 distance);

    // ---- Camera following and placement in a new camera or path ----

    // Into the neighbouring cell through the left (gridColumn is the last column) or the right
    // edge (column 1), at the same height: on its floor, found again near the old one, or on the
    // floor under the new camera's start controller; a rider takes its platform along.
    void VSetXSpawn_401150(s16 cameraWorldX, s32 gridColumn);
    // Side 1 (the camera above) puts the object low in the new camera, its frame's height above
    // the bottom; any other side near the top. Only a rider is moved further, with its platform.
    void VSetYSpawn_401380(s32 cameraWorldY, s16 side);
    // Onto the start controller of the new path: the one near the edge opposite the one left
    // through keeps the object's direction, else the camera's first one turns it round. A camera
    // without any is fatal.
    void VOnPathTransition_401470(s16 cameraWorldX, s32 cameraWorldY, CameraPos side);

    // The controlled character asks for the next camera when it leaves the current one.
    void SetActiveCameraDelayedFromDir_401C90();
    // Called after each move. The controlled character asks for the neighbouring camera when it
    // walks out of the visible part of its cell (1 when the map took the request); any other
    // object is carried over the invisible gap into the neighbouring cell. Otherwise, with snap
    // set, the object goes onto the nearest grid line.
    s16 MapFollowMe_401D30(s16 snapToGrid);
    // Takes the plane of the path-transition record under the object: its scale and the matching
    // x speed.
    void UsePathTransScale_4020D0();

    // Completion callback of a file load started for the object (see
    // ResourceManager::LoadResourceFile_4551E0): one load fewer is pending.
    static void OnResourceLoaded_4019A0(BaseZaduzGameObject* object);

    // 1 when a wall lies within distance ahead at height above the object's feet.
    s16 WallHit_401930(FixedPoint height, FixedPoint distance);
    // One frame of falling at gravity, capped at 20 units a frame at full scale. Non-zero with the
    // line and point met on the way; the caller puts the object on them.
    s16 InAirCollision_4019C0(PathLine** line, FixedPoint* hitX, FixedPoint* hitY, FixedPoint gravity);
    // 1 when no floor lies gridBlocks blocks ahead (direction 1 is left); always 0 outside the
    // visible part of the object's camera cell.
    s16 Check_IsOnEndOfLine_4021A0(s16 direction, s16 gridBlocks);
    // Rides the platform when the object stands within its width and not below it. Always 1, so
    // that an overlap walk goes on.
    s16 OnTrapDoorIntersection_401C10(PlatformBase* platform);

    // The first object of the type in the object list whose rectangle holds the point.
    static BaseGameObject* FindObjectOfType_418280(Types type, FixedPoint x, FixedPoint y);
    // The first open bird portal that the object faces within gridBlocks blocks and whose y is level
    // with it; the object's animation then goes behind the portal's clippers.
    BirdPortal* IntoBirdPortal_402350(s16 gridBlocks);
    s16 IsBeeSwarmChasingMe_4022B0();
    // Smoke puffs of a dying creature, every fifth frame. Only 1 also plays the sound: callers pass
    // other non-zero values for smoke alone.
    void DeathSmokeEffect(u8 playSound);

    FixedPoint mPickupLeft;
    FixedPoint mPickupTop;
    FixedPoint mPickupRight;
    FixedPoint mPickupBottom;
    s16 mQueuedMotion = 0;
    s16 mQueuedMotionFrame = 0;
    // Where the floor is found again when the object has no line.
    FixedPoint mLastLineY;
    Path_TLV* mCurrentTlv = nullptr;
    // Null while in the air.
    PathLine* mCurrentLine = nullptr;
    // Holds one reference on the platform while set.
    PlatformBase* mPlatform = nullptr;
    s16 mCurrentMotion = 0;
    s16 mNextMotion = 0;
    FixedPoint mHealth;
    s16 mPendingResources = 0;
    s16 mForcedMotionPending = 0;
    // The subclass's update loads the new motion's animation and clears it.
    s16 mMotionChanged = 0;
    u16 mLivingFlags = 0;

private:
    // The floor's line types at a sprite scale.
    static u32 FloorMask(FixedPoint scale);
    // Before the first path is entered there are no lines, and so nothing to meet.
    static s16 RayCast(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line, FixedPoint* hitX,
                       FixedPoint* hitY, u32 typeMask);
    // Over the gap into the cell left (leftward) or right of the one whose origin is given, onto
    // the grid column just inside its visible part; the outer column is one further out.
    void CarryIntoNeighbourCell(s32 cellOrigin, bool leftward, bool outerColumn);
    // A rider's platform and its line go where the rider went.
    void MoveRiddenPlatform(FixedPoint dx, FixedPoint dy);


protected:
    // OnTrapDoorIntersection_401C10 in the form an overlap walk calls; the platform list holds
    // platforms only.
    s16 OnPlatformTouched(BaseGameObject* platform);
    // Off the ridden platform, giving its reference back.
    void LeavePlatform();
};

} // namespace Hesk
