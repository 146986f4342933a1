/*
 * Gives animated world objects their set-up, drawing, teardown and the queries they run on each
 * other. ctor_417C10 sets the defaults, a subclass may then change the scale, and
 * Animation_Init_417FD0 picks the layer from it and enters the object in the drawable list.
 * Drawing, camera tests, collisions and level checks all take their rectangle from the virtual
 * VGetBoundingRect, so an override changes them together. The kListAddFailed and kDrawable flags
 * tell dtor_417D10 how much there is to undo.
 */
#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"

#include "Animation/AnimResources.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskGrid.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/ObjectQueries.hpp"
#include "Effects/HeskShadow.hpp"
#include "Effects/HeskShadowZone.hpp"
#include "Errors/Errors.hpp"
#include "Map/HeskMap.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"

#include <string>

namespace Hesk {

namespace {

constexpr s32 kFullSize = 0x10000;
constexpr s16 kLayerFullSize = 27;
constexpr s16 kLayerHalfSize = 8;
constexpr s16 kNeutralTint = 105;
constexpr s16 kInitialRenderOffsetY = 5;

// A camera cell is 1024 units wide and shows x 256 to 624 of it: 656 units of every cell lie
// between two cameras' visible parts.
constexpr s32 kCameraCellWidth = 1024;
constexpr s32 kVisibleLeft = 256;
constexpr s32 kVisibleRight = 624;
constexpr s32 kGapBetweenCameras = kCameraCellWidth - (kVisibleRight - kVisibleLeft);
// Beyond this distance two objects may stand in different cameras.
constexpr s32 kNearnessGapFrom = 400;

// Without an auto player this is false, and a failed animation set-up then kills only the object.
bool RecordingOrPlayingBack()
{
    const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    return autoPlayer && (autoPlayer->IsRecording() || autoPlayer->IsPlaying());
}

bool FlippedX(const Animation& animation)
{
    return (animation.mFlags & AnimationBase::eBit5_FlipX) != 0;
}

} // namespace

BaseAnimatedWithPhysicsGameObject* BaseAnimatedWithPhysicsGameObject::ctor_417C10()
{
    ctor_487E10(1);

    // The flag is or-ed into a field set nowhere before, which relies on the zero-filled memory
    // the object is built in.
    mVisualFlags |= kApplyShadowZoneColour;
    mPathNumber = gMap_507BA8.mCurrentPath;
    mLevelId = gMap_507BA8.mCurrentLevel;

    mSpeedX = FixedPoint{};
    mPosX = FixedPoint{};
    mSpeedY = FixedPoint{};
    mPosY = FixedPoint{};
    mRenderOffsetX = 0;
    mShadow = nullptr;
    mTintBlue = kNeutralTint;
    mTintGreen = kNeutralTint;
    mTintRed = kNeutralTint;
    mSpriteScale = FP_FromRaw(kFullSize);
    mScaleKind = 1;
    mRenderOffsetY = kInitialRenderOffsetY;

    mFlags.Clear(kBouncesThrowables);
    mFlags.Clear(kCanBePickedUp);
    mFlags.Set(kIsAnimatedObject);
    // Set before any animation exists, so the destructor cleans mAnimation up even if
    // Animation_Init_417FD0 was never called.
    mFlags.Set(kDrawable);
    return this;
}

void BaseAnimatedWithPhysicsGameObject::dtor_417D10()
{
    if (mFlags.Get(kListAddFailed))
    {
        // Nothing else was set up, but a constructor that went on may have made a shadow.
        FreeShadow();
        return;
    }
    if (mFlags.Get(kDrawable))
    {
        // The list pointer may be null; the animation is cleaned up either way.
        if (gObjList_drawables_504618)
        {
            gObjList_drawables_504618->Remove_Item(this);
        }
        mAnimation.VCleanUp();
        // Cleaned up once: a second run must not release the resource reference again.
        mFlags.Clear(kDrawable);
    }
    FreeShadow();
}

// Runs the destructor and the release as separate steps, in that order. Nulling the pointer makes
// another call do nothing, which the destructor needs in order to be run twice.
void BaseAnimatedWithPhysicsGameObject::FreeShadow()
{
    if (mShadow)
    {
        mShadow->dtor_462030();
        hesk_delete_free_447540(mShadow);
        mShadow = nullptr;
    }
}

void BaseAnimatedWithPhysicsGameObject::Animation_Init_417FD0(s32 frameTableOffset, s32 maxW, s32 maxH,
                                                              u8** ppAnimData, s16 addToDrawables)
{
    FrameTableOffsetExists(frameTableOffset, false, maxW, maxH);
    if (mAnimation.Init_402D20(frameTableOffset, gObjList_animations_505564, this, static_cast<u16>(maxW),
                               static_cast<u16>(maxH), ppAnimData, 1, 0, 0))
    {
        // The object's scale must be set before this call: the layer and the scale kind are chosen
        // here once, and a later change of mSpriteScale updates neither.
        if (mSpriteScale.fpValue == kFullSize)
        {
            mAnimation.mRenderLayer = kLayerFullSize;
        }
        else
        {
            mAnimation.mRenderLayer = kLayerHalfSize;
            mScaleKind = 0;
        }

        // With addToDrawables 0 the object joins no drawable list but keeps kDrawable, so
        // collision walks still find it and the destructor still cleans its animation up.
        if (addToDrawables && (!gObjList_drawables_504618 || !gObjList_drawables_504618->Push_Back(this)))
        {
            mFlags.Set(kListAddFailed);
            // The object leaves the object list at once here, whereas a failed animation set-up
            // below marks it dead and leaves it listed.
            if (gBaseGameObject_list_9F2DF0)
            {
                gBaseGameObject_list_9F2DF0->Remove_Item(this);
            }
            // The destructor skips the clean-up of an object whose list entry failed: the
            // animation must not stay in the animation list after the object is gone.
            mAnimation.VCleanUp();
            return;
        }

        mAnimation.mRenderMode = 0;
        mAnimation.mFlags &= ~AnimationBase::eBit16_Blending;
        mAnimation.mFlags |= AnimationBase::eBit15_SemiTrans;
        return;
    }

    if (RecordingOrPlayingBack())
    {
        Sys_FatalError(("Animation init failed! frame table offset " + std::to_string(frameTableOffset)).c_str());
    }
    // What the set-up allocated before it failed is given back here, as the destructor will not.
    mAnimation.VCleanUp();
    mFlags.Set(kListAddFailed);
    mFlags.Set(kDead);
}

// Tests the cheap conditions first and the camera last, since that one needs the bounding box. The
// null test of mCamPos must come before it is dereferenced for the screen position.
void BaseAnimatedWithPhysicsGameObject::VRender_417DA0(PrimHeader** ot)
{
    if (!(mAnimation.mFlags & AnimationBase::eBit3_Render) || mPathNumber != gMap_507BA8.mCurrentPath ||
        mLevelId != gMap_507BA8.mCurrentLevel || !pScreenManager_4FF7C8 || !pScreenManager_4FF7C8->mCamPos)
    {
        return;
    }
    if (Is_In_Current_Camera_417CC0() != CameraPos::eCamCurrent_0)
    {
        return;
    }

    // Copied at each draw, so a change of the object's scale shows in the next one.
    mAnimation.mSpriteScale = mSpriteScale;

    // The shadow zones work on these copies, so the object's own tint is not darkened further with
    // every frame.
    s16 r = mTintRed;
    s16 g = mTintGreen;
    s16 b = mTintBlue;
    PSX_RECT box{};
    VGetBoundingRect(&box, 1);
    if (mVisualFlags & kApplyShadowZoneColour)
    {
        // The box holds corners, so half of y + h is its vertical middle: a top of 100 and a
        // bottom of 160 give 130.
        ShadowZone::ShadowZones_Calculate_Colour_435FF0(FP_GetExponent(mPosX), (box.y + box.h) / 2, mScaleKind, &r,
                                                        &g, &b);
    }
    mAnimation.mRed = static_cast<u8>(r);
    mAnimation.mGreen = static_cast<u8>(g);
    mAnimation.mBlue = static_cast<u8>(b);

    const ScreenManager& screen = *pScreenManager_4FF7C8;
    const FP_Point& camera = *screen.mCamPos;
    // The sum is formed in fixed point and cut to whole pixels once, at the end. A position of
    // 1000, a screen offset of 100, a render offset of 3 and a camera at 900 give 203.
    const s32 x = FP_GetExponent(mPosX + FP_FromInteger(screen.mCamXOff + mRenderOffsetX) - camera.x);
    const s32 y = FP_GetExponent(mPosY + FP_FromInteger(screen.mCamYOff + mRenderOffsetY) - camera.y);
    mAnimation.VRender(x, y, ot, 0, 0);

    PSX_RECT frameRect{};
    // One frame rectangle serves both the repaint and the shadow, which is placed from it before
    // it is drawn.
    mAnimation.Get_Frame_Rect_402B50(&frameRect);
    pScreenManager_4FF7C8->InvalidateRect_406E40(frameRect.x, frameRect.y, frameRect.w, frameRect.h,
                                                 pScreenManager_4FF7C8->mCurrentLayer);

    if (mShadow)
    {
        mShadow->Calculate_Position_462040(mPosX, mPosY, &frameRect, mSpriteScale);
        mShadow->Render_462410(ot);
    }
}

CameraPos BaseAnimatedWithPhysicsGameObject::Is_In_Current_Camera_417CC0()
{
    PSX_RECT box{};
    VGetBoundingRect(&box, 1);
    return gMap_507BA8.Rect_Location_Relative_To_Active_Camera_4448C0(&box, 0);
}

BaseAnimatedWithPhysicsGameObject::BetweenCamPos BaseAnimatedWithPhysicsGameObject::BetweenCameras_418500()
{
    constexpr s32 kBand = kCameraCellWidth / 2;
    const s16 fromVisibleLeft = static_cast<s16>(FP_GetExponent(mPosX - FP_FromInteger(kVisibleLeft)));
    // An x of 600 is 344 past the left edge, band 0, so not between; 900 is 644 past it, band 1,
    // so between. Comparing with 0 rather than 1 matters left of the edge: x -400 gives band -1,
    // whose remainder is -1 and still counts as odd.
    return (fromVisibleLeft / kBand) % 2 != 0 ? BetweenCamPos::eBetween_1 : BetweenCamPos::eNotBetween_0;
}

void BaseAnimatedWithPhysicsGameObject::SetTint_418750(const TintEntry* table, LevelIds level)
{
    const TintEntry& row = TintRowFor(table, static_cast<s32>(level));
    mTintRed = row.mRed;
    mTintGreen = row.mGreen;
    mTintBlue = row.mBlue;
}

s16 BaseAnimatedWithPhysicsGameObject::SetBaseAnimPaletteTint_4187C0(const TintEntry* table, LevelIds level,
                                                                     s32 paletteResourceId)
{
    // Levels are compared as unsigned bytes here; the -1 row only ends the table.
    const TintEntry* row = table;
    // The table must end with a -1 row, or the search runs past it.
    while (row->mLevel != -1 && static_cast<u8>(row->mLevel) != static_cast<u8>(level))
    {
        ++row;
    }
    // An unlisted level leaves tint and palette as they were, unlike SetTint_418750, which falls
    // back to the last row.
    if (row->mLevel == -1)
    {
        return 0;
    }
    mTintRed = row->mRed;
    mTintGreen = row->mGreen;
    mTintBlue = row->mBlue;

    u8** palette = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Palt,
                                                             static_cast<u32>(paletteResourceId), 1, 0);
    // The tint has already changed when this returns 0, so the result tells only about the
    // palette.
    if (!palette)
    {
        return 0;
    }
    mAnimation.LoadPal_403090(palette, 0);
    // Pairs with the lookup above and must follow LoadPal_403090, which still reads the resource.
    ResourceManager::FreeResource_455550(palette);
    return 1;
}

PSX_RECT* BaseAnimatedWithPhysicsGameObject::VGetBoundingRect_418120(PSX_RECT* out, s32 pointIndex)
{
    // The zeros stand when there is no frame, which shrinks the box to the object's position.
    s16 points[4] = {};
    if (const FrameInfoHeader* frame = mAnimation.Get_FrameHeader_403A00(-1))
    {
        // Points past the box lie in the record's callback words, which only the resource's end
        // bounds.
        const u8* data = *mAnimation.mAnimRes;
        // The reader checks the points against the resource's size, so it needs the record's
        // offset from the start of the data, not its address.
        const u64 recordOffset = static_cast<u64>(reinterpret_cast<const u8*>(frame) - data);
        if (!ReadFramePointPair(data, mAnimation.ResourceSize(), recordOffset, pointIndex, points))
        {
            mAnimation.ResourceFault(
                ShortFramePointsFault(recordOffset, static_cast<u32>(mAnimation.mFrameTableOffset), pointIndex));
        }
    }
    *out = FramePointsBox(points, FlippedX(mAnimation), (mAnimation.mFlags & AnimationBase::eBit6_FlipY) != 0,
                          mSpriteScale, FP_GetExponent(mPosX), FP_GetExponent(mPosY));
    return out;
}

void BaseAnimatedWithPhysicsGameObject::VOnCollisionWith_418080(PSX_Point topLeft, PSX_Point bottomRight,
                                                                DynamicArrayT<BaseGameObject>* list, s32 pointIndex,
                                                                TCollisionCallBack callback)
{
    if (!list)
    {
        return;
    }
    // The size is read again on each pass, so a callback that changes the list's length also moves
    // the end of the walk. The asking object is not left out: if it is in the list and meets the
    // rectangle, it is passed to its own callback.
    for (s32 i = 0; i < list->Size(); ++i)
    {
        BaseGameObject* entry = list->ItemAt(i);
        if (!entry)
        {
            return;
        }
        // The cast below relies on kIsAnimatedObject, which ctor_417C10 sets. Testing kDrawable
        // also skips objects whose animation the destructor has already cleaned up.
        if (!entry->mFlags.Get(kIsAnimatedObject) || !entry->mFlags.Get(kDrawable))
        {
            continue;
        }
        // Unlike the second game, objects of either plane touch.
        PSX_RECT box{};
        static_cast<BaseAnimatedWithPhysicsGameObject*>(entry)->VGetBoundingRect(&box, pointIndex);
        // Here w and h are the right and bottom edges. A rectangle from x 10 to 20 touches a box
        // from 20 to 30, since equal edges count.
        const bool overlaps =
            topLeft.x <= box.w && box.x <= bottomRight.x && box.y <= bottomRight.y && topLeft.y <= box.h;
        if (overlaps && !(this->*callback)(entry))
        {
            return;
        }
    }
}

s16 BaseAnimatedWithPhysicsGameObject::VIsObjNearby_418330(FixedPoint radius, BaseAnimatedWithPhysicsGameObject* other)
{
    FixedPoint distance = FP_Abs(other->mPosX - mPosX);
    if (distance > FP_FromInteger(kNearnessGapFrom))
    {
        // For objects 1000 apart this leaves 344 plus one grid cell at this object's scale to
        // compare with the radius.
        distance = distance + ScaleToGridSize(mSpriteScale) - FP_FromInteger(kGapBetweenCameras);
    }
    return distance <= radius;
}

s16 BaseAnimatedWithPhysicsGameObject::VIsObj_GettingNear_On_X_418390(BaseAnimatedWithPhysicsGameObject* other)
{
    return IsGettingNearOnX(mPosX, mSpeedX, other->mPosX, other->mSpeedX);
}

s16 BaseAnimatedWithPhysicsGameObject::VIsFacingMe_4183F0(BaseAnimatedWithPhysicsGameObject* other)
{
    // The facing comes from the flip bits, not the speeds, so it also holds for objects standing
    // still.
    return IsFacing(mPosX, FlippedX(mAnimation), other->mPosX, FlippedX(other->mAnimation));
}

s16 BaseAnimatedWithPhysicsGameObject::VOnSameYLevel_418450(BaseAnimatedWithPhysicsGameObject* other)
{
    PSX_RECT own{};
    PSX_RECT others{};
    // Each box needs its own storage, as both are compared at once. The returned pointers are
    // dereferenced, so an override must not return null.
    return OnSameYLevel(*VGetBoundingRect(&own, 1), *other->VGetBoundingRect(&others, 1));
}

void BaseAnimatedWithPhysicsGameObject::VStackOnObjectsOfType_418930(Types type)
{
    // Only the drawing moves: VRender_417DA0 adds this offset, while the bounding box uses mPosX
    // alone, so stacked objects still collide at their true place.
    mRenderOffsetX = StackingOffset(gBaseGameObject_list_9F2DF0,
                                    [&](const BaseGameObject* entry) { return entry->mTypeId == type && entry != this; });
}

} // namespace Hesk
