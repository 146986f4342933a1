/*
 * Gives game objects a position, an animation, a tint and an optional shadow, and draws them while
 * they are on the active camera. The constructor sets defaults, Animation_Init_424E10 then
 * attaches the animation and can enter the object in the drawables list, and the destructor undoes
 * both. Rendering copies scale and tint into the animation, draws it, and passes the resulting
 * rectangle on to the shadow. The other helpers compare objects by position, box and scale for
 * collisions, stacking and damage. Bounding rectangles here keep their right and bottom edges in w
 * and h, not a width and height.
 */
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Shadow.hpp"
#include "Effects/ShadowZone.hpp"
#include "Map/Map.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// This is 1.0 with 16 fraction bits. Animation_Init_424E10 compares the raw value exactly, so any
// other scale is treated as half size.
constexpr s32 kFullSize = 0x10000;
constexpr s16 kLayerFullSize = 27;
constexpr s16 kLayerHalfSize = 8;
constexpr s16 kNeutralTint = 127;

// Explosions are drawn at 2.75 times the scale of the plane they belong to.
constexpr FixedPoint kExplosionScaleFactor = FP_FromRaw(180224);

} // namespace

void BaseAnimatedWithPhysicsGameObject::BaseAnimatedWithPhysicsGameObject_ctor_424930(s16 resourceArraySize)
{
    BaseGameObject_ctor_4DBFA0(1, resourceArraySize);

    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mPosX = FixedPoint{};
    mPosY = FixedPoint{};
    mRed = kNeutralTint;
    mGreen = kNeutralTint;
    mBlue = kNeutralTint;

    mFlags.Clear(kInteractive);
    mFlags.Clear(kHitByThrowables);
    mFlags.Set(kDrawable);
    mFlags.Set(kIsAnimatedObject);

    mVisualFlags &= static_cast<u16>(~kPurpleLightTarget);
    mVisualFlags |= kApplyShadowZoneColour;

    // The object belongs to the path and level current at its creation; rendering skips it
    // whenever the map is on another one.
    mPathId = gMap_5C3030.currentPath;
    mLevelId = gMap_5C3030.currentLevel;

    mSpriteScale = FP_FromRaw(kFullSize);
    mScale = 1;
    mDrawOffsetY = 0;
    mDrawOffsetX = 0;
    mShadow = nullptr;
}

// When the allocation yields null, mShadow is left as it was; rendering and the destructor both
// test the pointer first.
void BaseAnimatedWithPhysicsGameObject::AddShadow()
{
    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
}

void BaseAnimatedWithPhysicsGameObject::BaseAnimatedWithPhysicsGameObject_dtor_424AD0()
{
    // Whatever the drawable flag says now: a save record or the object itself may have cleared it,
    // and the lists must not keep a destroyed object. Both steps do nothing when already done.
    if (!mFlags.Get(kListAddFailed))
    {
        if (gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        mAnimation.vCleanUp_40C630();
    }
    // Also after a failed list entry: a subclass may have made its shadow before, and its resource
    // reference would keep the block loaded for good.
    if (mShadow)
    {
        // The shadow's own clean-up has to run before its memory is given back. Clearing the
        // pointer afterwards makes a second pass skip the block.
        mShadow->dtor_4ACA30();
        mivo_delete_free_495540(mShadow);
        mShadow = nullptr;
    }
}

// Set mSpriteScale before calling this, because the render layer is chosen from it. If either the
// animation or the list entry fails, the object ends up marked kDead and kListAddFailed, and the
// second flag tells the destructor to leave the list and the animation alone.
void BaseAnimatedWithPhysicsGameObject::Animation_Init_424E10(s32 frameTableOffset, s32 maxW, u16 maxH,
                                                              u8** ppAnimData, s16 bAddToDrawableList, u8 bOwnPalette)
{
    FrameTableOffsetExists(frameTableOffset, true, maxW, maxH);
    if (mAnimation.Init_40A030(frameTableOffset, gObjList_animations_5C1A24, this, static_cast<u16>(maxW), maxH,
                               ppAnimData, bOwnPalette, 0, 0))
    {
        // The full-size branch does not touch mScale, relying on the 1 from the constructor; the
        // other branch sets it to 0.
        if (mSpriteScale.fpValue == kFullSize)
        {
            mAnimation.mRenderLayer = kLayerFullSize;
        }
        else
        {
            mAnimation.mRenderLayer = kLayerHalfSize;
            mScale = 0;
        }

        // Without a request for the list this succeeds at once; with one, a list that does not
        // exist counts as a failure, just like a refused entry.
        if (!bAddToDrawableList || (gObjList_drawables_5C1124 && gObjList_drawables_5C1124->Push_Back(this)))
        {
            mAnimation.mBlendMode = 0;
            mAnimation.mAnimFlags &= ~AnimationBase::eBit16_Blending;
            mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
            return;
        }
        // The destructor skips the clean-up of an object whose list entry failed, so the animation
        // must not stay in the animation list.
        mAnimation.vCleanUp_40C630();
    }
    mFlags.Set(kDead);
    mFlags.Set(kListAddFailed);
}

// Changes sprite scale, mScale and layer together. They must agree, since collisions compare
// mScale while blast damage compares mSpriteScale.
void BaseAnimatedWithPhysicsGameObject::SetHalfOrFullScale(bool half, s16 halfLayer, s16 fullLayer)
{
    if (half)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
        mAnimation.mRenderLayer = halfLayer;
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mScale = 1;
        mAnimation.mRenderLayer = fullLayer;
    }
}

void BaseAnimatedWithPhysicsGameObject::Render_424B90(PrimHeader** ppOt)
{
    if (!(mAnimation.mAnimFlags & AnimationBase::eBit3_Render) || gMap_5C3030.currentLevel != mLevelId ||
        gMap_5C3030.currentPath != mPathId || !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    // The camera test's box, read once: nothing between here and the shadow zones' colour moves it.
    PSX_RECT boundingRect{};
    if (Is_In_Current_Camera_424A70(boundingRect) != CameraPos::eCamCurrent_0)
    {
        return;
    }

    mAnimation.mSpriteScale = mSpriteScale;

    s16 r = mRed;
    s16 g = mGreen;
    s16 b = mBlue;
    if (mVisualFlags & kApplyShadowZoneColour)
    {
        // The colour is looked up at the object's x and the middle of its box: a top of 100 and a
        // bottom of 140 give 120. It works on the local copies, so mRed, mGreen and mBlue keep the
        // base tint and zone colours do not build up from frame to frame.
        ShadowZone::ShadowZones_Calculate_Colour_463CE0(FP_GetExponent(mPosX), (boundingRect.y + boundingRect.h) / 2,
                                                        mScale, &r, &g, &b);
    }
    mAnimation.mRed = static_cast<u8>(r);
    mAnimation.mGreen = static_cast<u8>(g);
    mAnimation.mBlue = static_cast<u8>(b);

    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    // The sum stays in fixed point and the fraction is dropped last: 100.25 less a camera at 0.5
    // gives 99, where dropping fractions first would give 100.
    const s32 x = FP_GetExponent(FP_FromInteger(mDrawOffsetX) + mPosX - camera.x);
    const s32 y = FP_GetExponent(FP_FromInteger(mDrawOffsetY) + mPosY - camera.y);
    mAnimation.vRender_40B820(x, y, ppOt, 0, 0);

    // One rectangle serves twice: it marks the screen area to refresh and then places the shadow,
    // which needs its position before it is drawn.
    PSX_RECT frameRect{};
    mAnimation.Get_Frame_Rect_409E10(&frameRect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(frameRect.x, frameRect.y, frameRect.w, frameRect.h,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));

    if (mShadow)
    {
        mShadow->Calculate_Position_4ACA50(mPosX, mPosY, &frameRect, mSpriteScale, mScale);
        mShadow->Render_4ACE60(ppOt);
    }
}

CameraPos BaseAnimatedWithPhysicsGameObject::Is_In_Current_Camera_424A70()
{
    PSX_RECT rect{};
    return Is_In_Current_Camera_424A70(rect);
}

// Leaves the box in rect, so a caller that needs it afterwards does not have to work it out again.
CameraPos BaseAnimatedWithPhysicsGameObject::Is_In_Current_Camera_424A70(PSX_RECT& rect)
{
    vGetBoundingRect(&rect, 1);
    return gMap_5C3030.Rect_Location_Relative_To_Active_Camera_480FE0(&rect);
}

// Cold and out of line: the message's strings would otherwise weigh on every bounding box.
[[gnu::cold, gnu::noinline]] void BaseAnimatedWithPhysicsGameObject::ShortFramePoints(const Animation& animation,
                                                                                      u64 recordOffset, s32 pointIdx)
{
    animation.ResourceFault(ShortFramePointsFault(recordOffset, animation.mFrameTableOffset, pointIdx));
}

// Calls pFn for list members whose box overlaps the given corners and whose mScale matches; a zero
// result from pFn ends the walk. This object is not left out, so a list that holds it can hand it
// to its own callback.
void BaseAnimatedWithPhysicsGameObject::OnCollisionWith_424EE0(PSX_Point topLeft, PSX_Point bottomRight,
                                                               DynamicArrayT<BaseGameObject>* pList, s32 pointIdx,
                                                               TCollisionCallBack pFn)
{
    if (!pList)
    {
        return;
    }
    for (s32 i = 0; i < pList->Size(); i++)
    {
        BaseGameObject* pObj = pList->ItemAt(i);
        if (!pObj)
        {
            break;
        }
        // The cast below is unchecked, so kIsAnimatedObject must be tested before it.
        if (!pObj->mFlags.Get(kIsAnimatedObject) || !pObj->mFlags.Get(kDrawable))
        {
            continue;
        }
        auto* pOther = static_cast<BaseAnimatedWithPhysicsGameObject*>(pObj);
        PSX_RECT rect{};
        pOther->GetBoundingRect_424FD0(&rect, pointIdx);
        // Edges that only touch count as overlap: a box ending at x 50 meets a corner starting at
        // 50.
        if (rect.w >= topLeft.x && rect.h >= topLeft.y && bottomRight.x >= rect.x && bottomRight.y >= rect.y &&
            pOther->mScale == mScale)
        {
            if (!(this->*pFn)(pOther))
            {
                break;
            }
        }
    }
}

// Only the horizontal distance counts, at whatever height the other object is; a distance equal to
// the radius is still near.
s16 BaseAnimatedWithPhysicsGameObject::IsObjNearby_4253B0(FixedPoint radius, BaseAnimatedWithPhysicsGameObject* pOther)
{
    return FP_Abs(pOther->mPosX - mPosX) <= radius;
}

s16 BaseAnimatedWithPhysicsGameObject::IsObj_GettingNear_On_X_425420(BaseAnimatedWithPhysicsGameObject* pOther)
{
    return IsGettingNearOnX(mPosX, mVelocityX, pOther->mPosX, pOther->mVelocityX);
}

s16 BaseAnimatedWithPhysicsGameObject::IsFacingMe_4254A0(BaseAnimatedWithPhysicsGameObject* pOther)
{
    const bool selfFlipped = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    const bool otherFlipped = (pOther->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    return IsFacing(mPosX, selfFlipped, pOther->mPosX, otherFlipped);
}

s16 BaseAnimatedWithPhysicsGameObject::OnSameYLevel_425520(BaseAnimatedWithPhysicsGameObject* pOther)
{
    PSX_RECT ownRect{};
    GetBoundingRect_424FD0(&ownRect, 1);
    PSX_RECT otherRect{};
    pOther->GetBoundingRect_424FD0(&otherRect, 1);
    return OnSameYLevel(ownRect, otherRect);
}

void BaseAnimatedWithPhysicsGameObject::StackOnObjectsOfType_425840(MivoTypes type)
{
    // The object itself is excluded, or it would count as something to stack on. The offset is
    // then scaled to the sprite and kept as a draw offset, leaving mPosX unchanged.
    const s16 offset = StackingOffset(gBaseGameObject_list_BB47C4,
                                      [&](const BaseGameObject* pObj) { return pObj->Type() == type && pObj != this; });
    mDrawOffsetX = ScaledPoint(offset, mSpriteScale);
}

void BaseAnimatedWithPhysicsGameObject::DealDamageRect_4247A0(const PSX_RECT* pRect)
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }

    // The rectangle is relative to this object and its corners may come in either order: x 20 and
    // w -20 give -20 to 20, so at position 100 targets from 80 to 120 are hit, both ends included.
    const s32 left = std::min(pRect->x, pRect->w);
    const s32 right = std::max(pRect->x, pRect->w);
    const s32 top = std::min(pRect->y, pRect->h);
    const s32 bottom = std::max(pRect->y, pRect->h);
    const s32 px = FP_GetExponent(mPosX);
    const s32 py = FP_GetExponent(mPosY);

    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
    {
        auto* pObj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!pObj)
        {
            break;
        }
        const s32 ox = FP_GetExponent(pObj->mPosX);
        const s32 oy = FP_GetExponent(pObj->mPosY);
        // A target is hit by its position point, not its box. The scales must match exactly: a
        // full-size target needs this object at 2.75, a half-size one at 1.375, so a blast does
        // not reach the other plane.
        if (ox >= px + left && ox <= px + right && oy >= py + top && oy <= py + bottom &&
            mSpriteScale == FP_Multiply(pObj->mSpriteScale, kExplosionScaleFactor))
        {
            pObj->vTakeDamage(this);
        }
    }
}

void BaseAnimatedWithPhysicsGameObject::SetTint_425600(const TintEntry* pTintArray, LevelIds level)
{
    const TintEntry& row = TintRowFor(pTintArray, static_cast<s16>(level));
    mRed = row.mRed;
    mGreen = row.mGreen;
    mBlue = row.mBlue;
}

// Rendering narrows each channel to 8 bits, so values should stay within 0 to 255; 127 is the
// constructor's neutral.
void BaseAnimatedWithPhysicsGameObject::SetRGB(s16 r, s16 g, s16 b)
{
    mRed = r;
    mGreen = g;
    mBlue = b;
}
