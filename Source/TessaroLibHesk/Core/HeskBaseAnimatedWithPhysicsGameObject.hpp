#pragma once

#include "Animation/HeskAnimation.hpp"
#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskDynamicArray.hpp"
#include "Core/HeskTypes.hpp"
#include "Core/Types.hpp"
#include "Map/CameraPositions.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

namespace Hesk {

class Shadow;
using CameraPos = ::CameraPos;
enum class LevelIds : s16;

// One row of a per-level tint table; the row with level -1 ends the table and carries the colour
// of every level the table does not list.
struct TintEntry
{
    s8 mLevel;
    u8 mRed;
    u8 mGreen;
    u8 mBlue;
};

// Called on the asking object with each object it touches; 0 ends the walk.
using TCollisionCallBack = s16 (BaseGameObject::*)(BaseGameObject* other);

// A first-game object with a place in the world, drawn from its animation: a 16.16 position and
// velocity, a plane (sprite scale), a tint, a drawing offset and an optional drop shadow, and the
// queries through which objects find and touch each other. Rectangles hold two corners (x1, y1,
// x2, y2) in the x, y, w and h fields, in world units.
class BaseAnimatedWithPhysicsGameObject : public BaseGameObject
{
public:
    enum VisualFlags : u16
    {
        // The default render takes the tint from the shadow zones at the object.
        kApplyShadowZoneColour = 0x1,
    };

    enum class BetweenCamPos : s16
    {
        eNotBetween_0 = 0,
        eBetween_1 = 1,
    };

    // Installs only the dispatch table; hesk_new has zero-filled the memory.
    BaseAnimatedWithPhysicsGameObject() = default;
    ~BaseAnimatedWithPhysicsGameObject() override { dtor_417D10(); }

    // Joins the object list, takes the map's current level and path; full size, tint 105, drawn
    // 5 lower, drawable, no animation resource and no shadow yet.
    BaseAnimatedWithPhysicsGameObject* ctor_417C10();
    // Unless the list entry failed: leaves the drawable list and cleans the animation up (when
    // drawable). Destroys the shadow either way. The base object's part is destroyed after it by the
    // destructor chain. A second run does nothing, so a subclass may call it from its own
    // destructor.
    void dtor_417D10();
    BaseGameObject* Vdtor_4189C0(s32 flags) { return Vdtor(flags); }

    // Sets the animation up on the table of the loaded "Anim" resource: layer 27 at full size,
    // layer 8 (and half size) otherwise. A failure is fatal while recording or playing back, and
    // otherwise kills the object at the end of the frame.
    void Animation_Init_417FD0(s32 frameTableOffset, s32 maxW, s32 maxH, u8** ppAnimData, s16 addToDrawables);

    // Slot 2.
    void VRender(PrimHeader** ot) override { VRender_417DA0(ot); }

    // Slots 5 to 13, in this order.
    virtual void VOnCollisionWith(PSX_Point topLeft, PSX_Point bottomRight, DynamicArrayT<BaseGameObject>* list,
                                  s32 pointIndex, TCollisionCallBack callback)
    {
        VOnCollisionWith_418080(topLeft, bottomRight, list, pointIndex, callback);
    }
    virtual PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 pointIndex)
    {
        return VGetBoundingRect_418120(out, pointIndex);
    }
    virtual s16 VIsObjNearby(FixedPoint radius, BaseAnimatedWithPhysicsGameObject* other)
    {
        return VIsObjNearby_418330(radius, other);
    }
    virtual s16 VIsObj_GettingNear_On_X(BaseAnimatedWithPhysicsGameObject* other)
    {
        return VIsObj_GettingNear_On_X_418390(other);
    }
    virtual s16 VIsFacingMe(BaseAnimatedWithPhysicsGameObject* other) { return VIsFacingMe_4183F0(other); }
    virtual s16 VOnSameYLevel(BaseAnimatedWithPhysicsGameObject* other) { return VOnSameYLevel_418450(other); }
    virtual void VStackOnObjectsOfType(Types type) { VStackOnObjectsOfType_418930(type); }
    virtual void VOnPickUpOrSlapped() {}
    virtual void VOnThrowableHit(BaseGameObject* /*thrower*/) {}

    // Draws the current frame relative to the camera, tinted, marks what it covers for repaint
    // and draws the shadow; only on the object's own level and path and inside the camera.
    void VRender_417DA0(PrimHeader** ot);

    // Calls back for each animated, drawable object of the list whose box (of the point index)
    // meets the rectangle, edges included, until a callback gives 0 or an entry is empty.
    void VOnCollisionWith_418080(PSX_Point topLeft, PSX_Point bottomRight, DynamicArrayT<BaseGameObject>* list,
                                 s32 pointIndex, TCollisionCallBack callback);
    // The world rectangle spanned by points i and i + 1 of the current frame (1 and 2 are the
    // frame's box), mirrored and scaled with the object. A frame record too short for the points
    // is fatal, naming the resource; without a resource the rectangle is the object's position.
    PSX_RECT* VGetBoundingRect_418120(PSX_RECT* out, s32 pointIndex);
    // Within the radius on x; beyond 400 apart the 656 units between two cameras' visible parts
    // do not count.
    s16 VIsObjNearby_418330(FixedPoint radius, BaseAnimatedWithPhysicsGameObject* other);
    s16 VIsObj_GettingNear_On_X_418390(BaseAnimatedWithPhysicsGameObject* other);
    // Whether this object faces the other.
    s16 VIsFacingMe_4183F0(BaseAnimatedWithPhysicsGameObject* other);
    s16 VOnSameYLevel_418450(BaseAnimatedWithPhysicsGameObject* other);
    // Spreads objects of one type sideways: the drawing x offset becomes the next of 0, 3, -3, 6,
    // -6, 2 for each other object of the type in the object list.
    void VStackOnObjectsOfType_418930(Types type);

    // Where the box (point 1) lies relative to the current camera.
    CameraPos Is_In_Current_Camera_417CC0();
    // 1 in the odd 512-unit bands counted from x 256: between two cameras' visible parts.
    BetweenCamPos BetweenCameras_418500();
    // The level's row, or the -1 row for a level the table does not list.
    void SetTint_418750(const TintEntry* table, LevelIds level);
    // Only a listed level: takes its row and loads the loaded "Palt" resource of the id into the
    // animation; 1 when it was loaded.
    s16 SetBaseAnimPaletteTint_4187C0(const TintEntry* table, LevelIds level, s32 paletteResourceId);

    Animation mAnimation;
    FixedPoint mPosX;
    FixedPoint mPosY;
    s16 mPathNumber = 0;
    s16 mLevelId = 0;
    FixedPoint mSpeedX;
    FixedPoint mSpeedY;
    // 1.0 near, 0.5 far.
    FixedPoint mSpriteScale;
    // Only the low byte of each reaches the animation.
    s16 mTintRed = 0;
    s16 mTintGreen = 0;
    s16 mTintBlue = 0;
    s16 mScaleKind = 0; // 1 full size, 0 half size
    s16 mRenderOffsetY = 0;
    s16 mRenderOffsetX = 0;
    u16 mVisualFlags = 0;
    // Owned.
    Shadow* mShadow = nullptr;

private:
    void FreeShadow();
};

} // namespace Hesk
