#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectQueries.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <cstring>

enum class CameraPos : s16;
enum class LevelIds : s16;
class Shadow;

// One row of a per-level tint table; a row with level -1 ends the table and is the default.
struct TintEntry
{
    s8 mLevel;
    u8 mRed;
    u8 mGreen;
    u8 mBlue;
};

// Called on the asking object with each object it touches; 0 ends the walk.
using TCollisionCallBack = s16 (BaseGameObject::*)(BaseGameObject* pOther);

// A visible game object: an animation, a world position with a velocity, a drawing plane and tint,
// an optional ground shadow, and the spatial queries through which objects find, touch and damage
// each other. Rectangles from the queries hold left, top, right and bottom edges in world units in
// the x, y, w and h slots.
class BaseAnimatedWithPhysicsGameObject : public BaseGameObject
{
public:
    enum VisualFlags : u16
    {
        // The default render takes the tint from the shadow zones at the object.
        kApplyShadowZoneColour = 0x1,
        // A camera change with the purple light gives the object a vanishing puff.
        kPurpleLightTarget = 0x2,
    };

    ~BaseAnimatedWithPhysicsGameObject() override { BaseAnimatedWithPhysicsGameObject_dtor_424AD0(); }

    // Joins the object list, takes the map's current level and path, full size, neutral tint, no
    // animation and no shadow yet.
    void BaseAnimatedWithPhysicsGameObject_ctor_424930(s16 resourceArraySize);
    // Unless its list entry failed, leaves the drawable list and cleans its animation up; in every
    // case destroys its shadow. The base object's destruction follows.
    void BaseAnimatedWithPhysicsGameObject_dtor_424AD0();
    // A shadow under the object, when there is room for one.
    void AddShadow();

    // Prepares the animation for a frame table of a loaded resource, on layer 27 at full size and
    // on 8 (half-size plane) otherwise; on failure the object is marked dead with kListAddFailed.
    void Animation_Init_424E10(s32 frameTableOffset, s32 maxW, u16 maxH, u8** ppAnimData, s16 bAddToDrawableList,
                               u8 bOwnPalette);
    // The half-size plane at half scale on the half layer, or the full-size plane at full scale on
    // the full layer: what a record's scale field picks.
    void SetHalfOrFullScale(bool half, s16 halfLayer, s16 fullLayer);

    // Slots 1 and 2.
    void vUpdate() override { Update_424AB0(); }
    void vRender(PrimHeader** ppOt) override { Render_424B90(ppOt); }

    // Slots 6 to 14, in this order.
    virtual void vOnCollisionWith(PSX_Point topLeft, PSX_Point bottomRight, DynamicArrayT<BaseGameObject>* pList,
                                  s32 pointIdx, TCollisionCallBack pFn)
    {
        OnCollisionWith_424EE0(topLeft, bottomRight, pList, pointIdx, pFn);
    }
    virtual PSX_RECT* vGetBoundingRect(PSX_RECT* pRect, s32 pointIdx) { return GetBoundingRect_424FD0(pRect, pointIdx); }
    virtual s16 vIsObjNearby(FixedPoint radius, BaseAnimatedWithPhysicsGameObject* pOther)
    {
        return IsObjNearby_4253B0(radius, pOther);
    }
    virtual s16 vIsObj_GettingNear_On_X(BaseAnimatedWithPhysicsGameObject* pOther)
    {
        return IsObj_GettingNear_On_X_425420(pOther);
    }
    virtual s16 vIsFacingMe(BaseAnimatedWithPhysicsGameObject* pOther) { return IsFacingMe_4254A0(pOther); }
    virtual s16 vOnSameYLevel(BaseAnimatedWithPhysicsGameObject* pOther) { return OnSameYLevel_425520(pOther); }
    virtual void vStackOnObjectsOfType(MivoTypes type) { StackOnObjectsOfType_425840(type); }
    virtual void vOnPickUpOrSlapped() { vOnPickUpOrSlapped_408180(); }
    virtual void vOnThrowableHit(BaseGameObject* pFrom) { vOnThrowableHit_4081A0(pFrom); }

    void Update_424AB0() {}
    // Draws the current frame at the camera-relative position, marks what it covers for repaint and
    // draws the shadow; only on the object's own level and path and inside the active camera.
    void Render_424B90(PrimHeader** ppOt);

    void OnCollisionWith_424EE0(PSX_Point topLeft, PSX_Point bottomRight, DynamicArrayT<BaseGameObject>* pList,
                                s32 pointIdx, TCollisionCallBack pFn);
    // The world rectangle spanned by frame points pointIdx and pointIdx + 1 of the current frame
    // (point 0 is the frame's offset, 1 and 2 the corners of its box), mirrored and scaled with the
    // object. A frame record too short for the points is fatal; without an animation resource the
    // rectangle is the object's position.
    [[gnu::always_inline]] PSX_RECT* GetBoundingRect_424FD0(PSX_RECT* pRect, s32 pointIdx);
    // What vGetBoundingRect gives, read without the virtual call where the class's box is its frame's.
    [[gnu::always_inline]] PSX_RECT* BoundingRect(PSX_RECT* pRect, s32 pointIdx)
    {
        return mBoxIsFrameBox ? GetBoundingRect_424FD0(pRect, pointIdx) : vGetBoundingRect(pRect, pointIdx);
    }
    s16 IsObjNearby_4253B0(FixedPoint radius, BaseAnimatedWithPhysicsGameObject* pOther);
    s16 IsObj_GettingNear_On_X_425420(BaseAnimatedWithPhysicsGameObject* pOther);
    s16 IsFacingMe_4254A0(BaseAnimatedWithPhysicsGameObject* pOther);
    s16 OnSameYLevel_425520(BaseAnimatedWithPhysicsGameObject* pOther);
    // Staggers the drawing x of objects of one type standing on the same spot: each earlier object of
    // the type moves this one to the next of the offsets 0, 3, -3, 6, -6, 2 (scaled with the plane).
    void StackOnObjectsOfType_425840(MivoTypes type);
    void vOnPickUpOrSlapped_408180() {}
    void vOnThrowableHit_4081A0(BaseGameObject* /*pFrom*/) {}

    // Where the bounding rectangle lies relative to the active camera.
    CameraPos Is_In_Current_Camera_424A70();
    // The same test, leaving the bounding box (point 1) it was made on in rect.
    CameraPos Is_In_Current_Camera_424A70(PSX_RECT& rect);
    // Damages every living object whose position lies in the rectangle of offsets around this one
    // and whose sprite scale times 2.75 is this one's exactly (an explosion hits its own plane).
    void DealDamageRect_4247A0(const PSX_RECT* pRect);
    void SetTint_425600(const TintEntry* pTintArray, LevelIds level);
    void SetRGB(s16 r, s16 g, s16 b);

    Animation mAnimation;

    // What the searches over the object lists read of every object they pass (the position, the
    // scales and the box's word) comes first, beside the end of the animation, where the reach of
    // its frame table is kept: the searches read one cache line fewer per object.
    FixedPoint mPosX;
    // An object standing on a collision line has the line's height here.
    FixedPoint mPosY;
    // 1.0 on the full-size plane, 0.5 on the half-size one.
    FixedPoint mSpriteScale;
    // Plane: 1 full size, 0 half size; objects only touch objects with the same value.
    s16 mScale = 0;
    // Set by a class whose box is read with the frame rule above (it does not override
    // vGetBoundingRect), so that searches may rule it out with BoxCannotHold before reading it.
    bool mBoxIsFrameBox = false;
    s16 mPathId = 0;
    s16 mLevelId = 0;
    FixedPoint mVelocityX;
    // Positive downwards.
    FixedPoint mVelocityY;
    // Handed to the animation at every render.
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
    s16 mDrawOffsetY = 0;
    s16 mDrawOffsetX = 0;
    u16 mVisualFlags = 0;
    // Owned.
    Shadow* mShadow = nullptr;

    // True only where no box of points 1 and 2 that vGetBoundingRect can give for any frame of the
    // current table, at the object's position, scale and flips, has x between its sides, its top at
    // or above top and its bottom at or below bottom. False wherever that is not proven: then the
    // box is to be read. The three values are within 16 bits, as whole parts of positions are.
    bool BoxCannotHold(s32 x, s32 top, s32 bottom) const;

    // The reach of the last animation a search asked about, for the length of one search that
    // changes nothing. The reach depends only on the handle, the block it names, the table and the
    // frame (the frames of a loaded block are never written), and during the search a handle names
    // one block: objects showing the same frame of the same table under the same handle share it.
    // A search over many alike objects so works it out once instead of checking each animation's
    // own kept reach. Made anew for every search.
    class BoxReachMemo
    {
    public:
        s32 ReachOf(const Animation& animation)
        {
            // Before the first ask it holds a null handle's answer, which no table or frame changes.
            if (animation.mAnimRes != mRes || animation.mFrameTableOffset != mTable ||
                animation.mCurrentFrame != mFrame)
            {
                mRes = animation.mAnimRes;
                mTable = animation.mFrameTableOffset;
                mFrame = animation.mCurrentFrame;
                mReach = animation.BoxReachOfCurrentFrame();
            }
            return mReach;
        }

    private:
        u8** mRes = nullptr;
        u32 mTable = 0;
        s16 mFrame = 0;
        s32 mReach = -1;
    };
    // BoxCannotHold with the reach taken through a search's memo.
    bool BoxCannotHold(s32 x, s32 top, s32 bottom, BoxReachMemo& memo) const;

private:
    // Whether the frame's reach bounds the box at all: the class's word and a scale of 0 to 1.0.
    bool ReachBoundsBox() const;
    // BoxCannotHold once the reach of the current table is known (-1: unknown).
    bool CannotHoldWithReach(s32 reach, s32 x, s32 top, s32 bottom) const;
    // A point at the scale, toward zero.
    static s16 ScaledPoint(s16 value, FixedPoint scale)
    {
        return static_cast<s16>(FP_GetExponent(FP_Multiply(FP_FromInteger(value), scale)));
    }
    // Fatal: the current frame's record is too short for the points (or they are negative).
    [[noreturn]] static void ShortFramePoints(const Animation& animation, u64 recordOffset, s32 pointIdx);
};

// Why it holds: every frame's box coordinates lie within reach of zero. A flip negates them as s16,
// which keeps the magnitude (-32768 stays itself). A scale of raw 0 to 1.0 multiplies the magnitude
// exactly (the point is a whole number) and truncates toward zero, so it cannot grow. So each edge
// of the box, before it is stored in 16 bits, lies within reach of the position's whole part p. A
// point x left of p - reach is left of the left edge, which is stored as it is unless it passes
// 32767: ruled out only while p + reach does not. A point right of p + reach is right of the right
// edge unless that edge fell below -32768: ruled out only while p - reach does not. The top and
// bottom likewise. The points themselves are 16-bit values.
inline bool BaseAnimatedWithPhysicsGameObject::ReachBoundsBox() const
{
    constexpr u32 kFullScale = 0x10000;
    // A negative scale is far above full scale as an unsigned number.
    return mBoxIsFrameBox && static_cast<u32>(mSpriteScale.fpValue) <= kFullScale;
}

inline bool BaseAnimatedWithPhysicsGameObject::BoxCannotHold(s32 x, s32 top, s32 bottom) const
{
    return ReachBoundsBox() && CannotHoldWithReach(mAnimation.BoxReachOfCurrentFrame(), x, top, bottom);
}

inline bool BaseAnimatedWithPhysicsGameObject::BoxCannotHold(s32 x, s32 top, s32 bottom, BoxReachMemo& memo) const
{
    return ReachBoundsBox() && CannotHoldWithReach(memo.ReachOf(mAnimation), x, top, bottom);
}

inline bool BaseAnimatedWithPhysicsGameObject::CannotHoldWithReach(s32 reach, s32 x, s32 top, s32 bottom) const
{
    if (reach < 0)
    {
        return false;
    }
    constexpr s32 kLow = -32768;
    constexpr s32 kHigh = 32767;
    const s32 px = FP_GetExponent(mPosX);
    if ((x < px - reach && px + reach <= kHigh) || (x > px + reach && px - reach >= kLow))
    {
        return true;
    }
    const s32 py = FP_GetExponent(mPosY);
    return (top < py - reach && py + reach <= kHigh) || (bottom > py + reach && py - reach >= kLow);
}

// Inline: searches over the object lists read one box per object looked at, and most of their time
// went into the call and its checks.
inline PSX_RECT* BaseAnimatedWithPhysicsGameObject::GetBoundingRect_424FD0(PSX_RECT* pRect, s32 pointIdx)
{
    s16 points[4] = {};
    if (const FrameInfoHeader* pFrameInfo = mAnimation.Get_FrameHeader_40B730(-1))
    {
        // Points past the box lie in the record's callback entries, which only the resource's end
        // bounds.
        const u8* data = *mAnimation.mAnimRes;
        const u64 recordOffset = static_cast<u64>(reinterpret_cast<const u8*>(pFrameInfo) - data);
        if (!ReadFramePointPair(data, mAnimation.ResourceSize(), recordOffset, pointIdx, points))
        {
            ShortFramePoints(mAnimation, recordOffset, pointIdx);
        }
    }
    *pRect = FramePointsBox(points, (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0,
                            (mAnimation.mAnimFlags & AnimationBase::eBit6_FlipY) != 0, mSpriteScale,
                            FP_GetExponent(mPosX), FP_GetExponent(mPosY));
    return pRect;
}
