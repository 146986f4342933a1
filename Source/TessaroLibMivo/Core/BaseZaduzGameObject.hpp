#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class CameraPos : s16;
enum class LevelIds : s16;
class BirdPortal;
class PlatformBase;
struct PathLine;
struct Path_TLV;

// An object with health, motions and a place on the collision lines: the hero, the creatures,
// throwables, mines and platforms. Every one is also in gBaseZaduzGameObjects_5C1B7C, which damage
// and collision code walks.
class BaseZaduzGameObject : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum LivingFlags : u16
    {
        // Set by the damage operations of the hero, workers and guards until the hit is handled.
        kHitPending = 0x1,
        // The subclass loads the new motion's animation on its next update.
        kMotionChanged = 0x2,
        kCanBePossessed = 0x4,
        kPossessed = 0x8,
        kZappedByVortaal = 0x10,
        kCanSetOffExplosives = 0x20,
        kElectrocuted = 0x40,
        // Creatures do not see the object.
        kInvisible = 0x80,
        // Rebuilt from a save record: the next update finds its line and its references again.
        kRestoredFromSave = 0x100,
        kTeleporting = 0x200,
        kBeingElectrocuted = 0x400,
    };

    void ctor_408240(s16 resourceArraySize);
    ~BaseZaduzGameObject() override { dtor_4080B0(); }
    // Leaves the living-object list and the platform it rides.
    void dtor_4080B0();

    // Slots 15 to 23, in this order.
    virtual void vUnPosses() { vUnPosses_408F90(); }
    virtual void vPossessed() { vPossessed_408F70(); }
    virtual void vSetMotion(s16 motion) { vSetMotion_4081C0(motion); }
    // Told by the map after a path transition that the object asked for: the world position of the
    // camera it enters and the side of the old camera it leaves through.
    virtual void vOnPathTransition(s16 cameraWorldX, s16 cameraWorldY, CameraPos direction)
    {
        vOnPathTransition_408320(cameraWorldX, cameraWorldY, direction);
    }
    // Result: non-zero when the object was damaged.
    virtual s16 vTakeDamage(BaseGameObject* pFrom) { return vTakeDamage_408730(pFrom); }
    virtual void vOn_TLV_Collision(Path_TLV* pTlv) { vOn_TLV_Collision_4087F0(pTlv); }
    // Finds the line under a standing object again within the distance above and below.
    virtual void vCheckCollisionLineStillValid(s16 distance) { vCheckCollisionLineStillValid_408A40(distance); }
    virtual BirdPortal* vIntoBirdPortal(s16 gridBlocks) { return vIntoBirdPortal_408FD0(gridBlocks); }
    virtual void vOnTrapDoorOpen() { vOnTrapDoorOpen_4081F0(); }

    void vUnPosses_408F90() {}
    void vPossessed_408F70() {}
    void vSetMotion_4081C0(s16 motion);
    void vOnPathTransition_408320(s16 cameraWorldX, s16 cameraWorldY, CameraPos direction);
    s16 vTakeDamage_408730(BaseGameObject* /*pFrom*/) { return 0; }
    void vOn_TLV_Collision_4087F0(Path_TLV* /*pTlv*/) {}
    void vCheckCollisionLineStillValid_408A40(s16 distance);
    // The first open portal that the object faces within gridBlocks blocks and whose floor is
    // level with it; the object's layer then goes behind the portal's.
    BirdPortal* vIntoBirdPortal_408FD0(s16 gridBlocks);
    void vOnTrapDoorOpen_4081F0() {}

    // The collision callback that puts the object on a platform whose rectangle holds its x and whose
    // bottom is not above it. Always 1, so a later platform that qualifies is taken instead.
    s16 OnTrapDoorIntersection_408BA0(PlatformBase* pPlatform);
    // 1 when no line lies gridBlocks blocks ahead (direction 1: to the left) at the object's height.
    // With floorHint, the line it names is tried first: when that line alone answers, no search is
    // made; a search that finds a line leaves it there for the next call. The answer is the same.
    s16 Check_IsOnEndOfLine_408E90(s16 direction, s16 gridBlocks, PathLine** floorHint = nullptr);
    // 1 when a wall lies within xDistance ahead at height above the object's feet.
    s16 WallHit_408750(FixedPoint height, FixedPoint xDistance);
    // One frame of falling at the acceleration: 1 with the line and point hit when the object meets
    // a line (or, one step ahead, a platform's line).
    s16 InAirCollision_408810(PathLine** ppLine, FixedPoint* hitX, FixedPoint* hitY, FixedPoint fallAcceleration);
    // For the controlled object: asks the map for a path transition towards the side it is leaving.
    void SetActiveCameraDelayedFromDir_408C40();
    // For the controlled object: asks the map for the camera beside when it has left the camera
    // sideways; 1 when the map takes the change. With snapToGrid the x is first put on the grid.
    s16 MapFollowMe_408D10(s16 snapToGrid);

    // 1 when an invisible zone holds the whole of the object's rectangle, unless the hero chants.
    static s16 IsInInvisibleZone_425710(BaseZaduzGameObject* pObj);
    // The level's tint, and the palette resource loaded into the animation; 0 when the palette is
    // not loaded.
    s16 SetBaseAnimPaletteTint_425690(const TintEntry* pTintArray, LevelIds level, s32 palId);
    // The first object of the type after the one with the id in the object list whose rectangle
    // holds the point; objects before that one never count.
    BaseZaduzGameObject* GetStackedSlapTarget_425290(s32 id, MivoTypes type, FixedPoint x, FixedPoint y);
    // The first other object of the type on this object's plane whose rectangle holds the point.
    BaseGameObject* FindObjectOfType_425180(MivoTypes type, FixedPoint x, FixedPoint y);
    // Smoke puffs of a dying creature, every fifth frame.
    void DeathSmokeEffect(bool bPlaySound);
    // The rectangle in which the hero finds the object to take or press: a grid block wide,
    // centred on x, and a block high above y.
    void SetPickUpRectangle();
    // Rides the first platform of the platform list that accepts answers for and whose rectangle
    // holds the object strictly, when a platform's line of the plane's mask lies within 20 above or
    // below it: true when it does.
    bool AttachToPlatformAround(bool (*accepts)(MivoTypes type), u32 maskFull, u32 maskHalf);

    FixedPoint mInteractionRectX1;
    FixedPoint mInteractionRectY1;
    FixedPoint mInteractionRectX2;
    FixedPoint mInteractionRectY2;
    s16 mSavedMotion = 0;
    s16 mSavedMotionFrame = 0;
    // The y of the line the object last stood on; moved with it by path transitions.
    FixedPoint mLastLineY;
    // The record the object is over; kept by subclasses.
    Path_TLV* mPathRecord = nullptr;
    // Null while airborne.
    PathLine* mCollisionLine = nullptr;
    s16 mSavedLineType = 0;
    s16 mCurrentMotion = 0;
    s16 mNextMotion = 0;
    FixedPoint mHealth;
    // Object id of the lift or trap door the object rides, -1 none.
    s32 mPlatformId = -1;
    u16 mLivingFlags = 0;

protected:
    // OnTrapDoorIntersection_408BA0 in the form the collision walk calls; the platform list holds
    // platforms only.
    s16 OnPlatformTouched(BaseGameObject* pPlatform);
};
