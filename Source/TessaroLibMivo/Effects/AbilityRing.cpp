/*
 * Draws and animates coloured rings made of up to 64 flat quads around a centre, and lets two of
 * the kinds act on the living objects they touch. A row of a constant table, picked by the ring's
 * kind, gives colour, size, speed and behaviour. Each update moves the centre with its target,
 * tests collisions, then changes the radii; each render turns those radii into quads and keeps a
 * box per segment for the next update's collision test. A ring ends by setting its dead flag.
 * Saving writes a 40-byte record, and loading runs the normal constructor before putting the saved
 * state over it.
 */
#include "Effects/AbilityRing.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

namespace {

// Selects the branch in vUpdate_49D160: given rings shrink, the other groups grow, and eAura alone
// also fades. The constructor replaces the screen-based radius limit for both aura groups.
enum class RingGroup : u8
{
    eAura,
    // Grows like an emitted ring, with the aura's size and limit, and does not fade.
    eAuraSetUp,
    eEmit,
    eGive,
};

// The sizes and speed are whole units at scale 1.0; the constructor multiplies them by the ring's
// scale.
struct RingKind
{
    RingGroup group;
    u8 r;
    u8 g;
    u8 b;
    s16 outer;
    s16 inner;
    s16 speed;
    s16 thickness;
    bool followsHero;
    bool soundAtCreation;
};

constexpr s16 kAuraOuter = 4;
constexpr s16 kAuraSpeed = 4;
constexpr s16 kAuraThickness = 5;
constexpr s16 kEmitOuter = 6;
constexpr s16 kEmitSpeed = 6;
constexpr s16 kEmitThickness = 8;
constexpr s16 kGiveOuter = 350;
// Equals the outer radius less the emitted thickness, 350 - 8, so the first drawn band is as thick
// as those vUpdate_49D160 derives later.
constexpr s16 kGiveInner = 342;

constexpr RingKind Aura(u8 r, u8 g, u8 b, bool followsHero)
{
    return {RingGroup::eAura, r, g, b, kAuraOuter, 0, kAuraSpeed, kAuraThickness, followsHero, false};
}
constexpr RingKind Emit(u8 r, u8 g, u8 b)
{
    return {RingGroup::eEmit, r, g, b, kEmitOuter, 0, kEmitSpeed, kEmitThickness, false, true};
}
constexpr RingKind Give(u8 r, u8 g, u8 b)
{
    return {RingGroup::eGive, r, g, b, kGiveOuter, kGiveInner, kEmitSpeed, kEmitThickness, false, false};
}

// Indexed directly by the value of RingTypes, so the rows must stay in the enum's order. A missing
// row would still compile and leave a zeroed entry at the end, because std::array
// value-initialises what the list omits.
constexpr std::array<RingKind, kRingTypesCount> kKinds = {{
    Aura(255, 0, 0, true),
    Emit(80, 0, 0),
    Emit(80, 0, 0),
    Give(80, 0, 0),
    Aura(0, 0, 255, true),
    {RingGroup::eAuraSetUp, 0, 0, 80, kAuraOuter, 0, kAuraSpeed, kAuraThickness, false, false},
    Aura(255, 128, 64, false),
    Aura(0, 255, 0, true),
    Aura(0, 255, 0, false),
    Emit(0, 255, 32),
    Give(0, 255, 32),
    Emit(255, 255, 32),
    Emit(255, 255, 32),
    Give(255, 255, 32),
    Aura(255, 255, 32, true),
}};

// Compared with the whole part of the inner radius and not scaled, so a half-scale aura needs
// about twice as many updates to reach it.
constexpr s16 kAuraMaxRadius = 50;
constexpr s16 kLayer = 39;
constexpr s16 kHalfScalePortalLayer = 16;
constexpr s32 kHorizontalStretchRaw = 0x11993; // 1.0999
constexpr s32 kHalfRaw = 0x8000;
constexpr s32 kOneRaw = 0x10000;
constexpr u8 kRingSound = 84;
constexpr s32 kGiveFlickerFrames = 8;
constexpr s16 kGiveFlickerRed = 255;
constexpr s16 kGiveFlickerGreen = 128;
constexpr s16 kGiveFlickerBlue = 128;
constexpr s16 kSickWorker = 0x4;
constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;

constexpr const char* kRecordName = "Ability ring";

// The quads of both buffers, aligned inside the block (heap blocks are only 4-byte aligned).
constexpr std::size_t kQuadCount = 2 * AbilityRing::kMaxSegments;
constexpr std::size_t kQuadBytes = kQuadCount * sizeof(Poly_F4);
// The extra alignof bytes leave room to move the first quad up to an aligned address wherever the
// block starts.
constexpr std::size_t kBlockBytes = kQuadBytes + alignof(Poly_F4);
// The destructor frees the block without destroying the quads one by one, which is valid only
// while this holds.
static_assert(std::is_trivially_destructible_v<Poly_F4>);

// Does no range check, so a kind that comes from a save record has to be checked before it gets
// here.
const RingKind& KindOf(RingTypes kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

FP_Point CameraPosition()
{
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        return *pScreenManager_5BB5F4->mCameraOffset;
    }
    return FP_Point{};
}

// Converts 368 camera units to 640 screen pixels. Adding 11, about half the divisor, rounds
// non-negative values to the nearest: 100 gives 4011 / 23 = 174.
s32 ToScreenX(s32 x)
{
    return (x * 40 + 11) / 23;
}

// The inverse of ToScreenX, used to store collision boxes: 174 gives (4002 + 20) / 40 = 100 again.
s32 ToCameraX(s32 x)
{
    return (x * 23 + 20) / 40;
}

// Three quarters, each half rounded down.
s16 Faded(s16 c)
{
    // 255 becomes 127 + 63 = 190. Because both halves round down, a colour reaches exactly 0 in
    // the end: 2 gives 1, then 1 gives 0.
    return static_cast<s16>(c / 2 + c / 4);
}

// The flag has to be tested before the cast, since static_cast checks nothing at run time. Null
// and objects without the flag both give null.
BaseZaduzGameObject* AsLiving(BaseGameObject* obj)
{
    return obj && obj->mFlags.Get(BaseGameObject::kIsZaduzObject) ? static_cast<BaseZaduzGameObject*>(obj) : nullptr;
}

bool IsSickWorker(const BaseZaduzGameObject* obj)
{
    return obj->Type() == MivoTypes::eTallek_110 && (obj->mLivingFlags & kSickWorker) &&
           FP_Greater(obj->mHealth, FP_FromInteger(0));
}

// Copying bytes avoids any alignment demand on the buffer. The size written is that of T, so
// callers name T explicitly to match the field's width in the record.
template <class T>
void Put(u8* pBuffer, std::size_t offset, T value)
{
    std::memcpy(pBuffer + offset, &value, sizeof(value));
}

} // namespace

AbilityRing* AbilityRing::Factory_482F80(FixedPoint xpos, FixedPoint ypos, RingTypes kind, FixedPoint scale)
{
    AbilityRing* ring = mivo_new<AbilityRing>();
    if (ring)
    {
        ring->ctor_49C730(xpos, ypos, kind, scale);
    }
    return ring;
}

// Runs after mivo_new has made the object. If the quad block can't be allocated it stops early,
// leaving mPolys null and the ring marked dead.
void AbilityRing::ctor_49C730(FixedPoint xpos, FixedPoint ypos, RingTypes kind, FixedPoint scale)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eAbilityRing_104);
    mTargetId = -1;
    mKind = kind;
    mScale = scale;
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
    // The destructor takes the ring off the drawables list only if this flag is set, so it goes
    // together with the Push_Back above.
    mFlags.Set(kDrawable);

    mPolysResource = ResourceManager::Allocate_New_Locked_Resource_49BF40(
        kWaveResourceType, static_cast<u32>(sGnFrame_5C1B84), static_cast<u32>(kBlockBytes));
    if (!mPolysResource)
    {
        mFlags.Set(kDead);
        return;
    }
    void* quads = *mPolysResource;
    std::size_t space = kBlockBytes;
    // std::align moves the pointer up to the next suitable address inside the block.
    // mPolysResource keeps the original handle, which is the one that must be freed.
    mPolys = static_cast<Poly_F4*>(std::align(alignof(Poly_F4), kQuadBytes, quads, space));
    for (std::size_t i = 0; i < kQuadCount; ++i)
    {
        // Placement new starts the lifetime of each quad in the raw memory, so later code may use
        // them as Poly_F4 objects.
        new (&mPolys[i]) Poly_F4{};
    }

    mXPos = xpos;
    mYPos = ypos;
    const FP_Point camera = CameraPosition();
    mCameraX = static_cast<s16>(FP_GetExponent(camera.x));
    mCameraY = static_cast<s16>(FP_GetExponent(camera.y));
    // The centre is kept relative to the camera, while mXPos and mYPos stay in world coordinates
    // for the visibility test and the save record.
    mCentreX = static_cast<s16>(FP_GetExponent(xpos) - mCameraX);
    mCentreY = static_cast<s16>(FP_GetExponent(ypos) - mCameraY);

    const s32 w = gPsxDisplay_5C1130.mWidth;
    const s32 h = gPsxDisplay_5C1130.mHeight;
    // The distance to the farthest display corner becomes the limit for the inner radius. It is
    // worked out once and stays the same if a target later moves the centre.
    mMaxRadius = static_cast<s16>(std::max({Math_Distance_496EB0(mCentreX, mCentreY, 0, 0),
                                            Math_Distance_496EB0(mCentreX, mCentreY, w, 0),
                                            Math_Distance_496EB0(mCentreX, mCentreY, 0, h),
                                            Math_Distance_496EB0(mCentreX, mCentreY, w, h)}));

    const RingKind& row = KindOf(kind);
    mDrawnSegments = 0;
    mOuterRadius = FP_FromInteger(row.outer);
    mInnerRadius = FP_FromInteger(row.inner);
    mSpeed = FP_FromInteger(row.speed);
    mThickness = FP_FromInteger(row.thickness);
    mRed = row.r;
    mGreen = row.g;
    mBlue = row.b;
    if (row.followsHero && sActiveHero_5C1B68)
    {
        // An id is kept instead of a pointer, so each update looks the hero up again and finds out
        // if the object is gone.
        mTargetId = sActiveHero_5C1B68->mObjectId;
    }
    if (row.group == RingGroup::eAura || row.group == RingGroup::eAuraSetUp)
    {
        mMaxRadius = kAuraMaxRadius;
    }
    if (row.soundAtCreation)
    {
        SFX_Play_46FA90(static_cast<SoundEffect>(kRingSound), 0, FP_FromInteger(1));
    }

    mLevel = gMap_5C3030.currentLevel;
    mPath = gMap_5C3030.currentPath;
    mLayer = static_cast<Layer>(kLayer);
    mSemiTrans = 1;
    mBlendMode = static_cast<u8>(TPageAbr::eBlend_1);
    if (kind == RingTypes::ePortal_6 && scale.fpValue == kHalfRaw)
    {
        mLayer = static_cast<Layer>(kHalfScalePortalLayer);
    }

    mHorizontalStretch = FP_FromRaw(kHorizontalStretchRaw);
    mVerticalStretch = FP_FromInteger(1);
    // Thickness, speed and both radii shrink together, which keeps the ring's proportions: an
    // emitted ring at 0.5 starts with outer radius 3, speed 3 and thickness 4. mMaxRadius is left
    // unscaled.
    mThickness = FP_Multiply(mThickness, scale);
    mSpeed = FP_Multiply(mSpeed, scale);
    mInnerRadius = FP_Multiply(mInnerRadius, scale);
    mOuterRadius = FP_Multiply(mOuterRadius, scale);

    // Sets up the quads of both buffers once. Rendering then fills in only the corner positions,
    // and a fading aura rewrites the colours in vUpdate_49D160.
    for (s32 buffer = 0; buffer < 2; ++buffer)
    {
        for (s32 i = 0; i < kMaxSegments; ++i)
        {
            Poly_F4* quad = Quad(buffer, i);
            PolyF4_Init_4F8830(quad);
            Prim_SetRGB0(quad, static_cast<u8>(mRed), static_cast<u8>(mGreen), static_cast<u8>(mBlue));
            Poly_Set_SemiTrans_4F8A60(&quad->mBase, 1);
        }
        Init_SetTPage_4F5B60(&mTPages[buffer], 1, 0,
                             PSX_getTPage_4F60E0(TPageMode::e16Bit_2, static_cast<TPageAbr>(mBlendMode), 0, 0));
    }
    // No segment counts as drawn yet, so this value can't cause a collision before the first
    // render.
    mSegmentCount = kMaxSegments;
}

AbilityRing::~AbilityRing()
{
    if (mPolysResource)
    {
        ResourceManager::FreeResource_49C330(mPolysResource);
        mPolysResource = nullptr;
        mPolys = nullptr;
    }
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
}

// Passing null detaches the ring, which then stays at its last centre.
void AbilityRing::vSetTarget_49D140(BaseGameObject* pTarget)
{
    mTargetId = pTarget ? pTarget->mObjectId : -1;
}

void AbilityRing::vUpdate_49D160()
{
    // After a load mTargetId holds a record id, which must be turned into an object id before the
    // lookup below. Clearing the flag also lets rendering begin.
    if (mRestored)
    {
        mRestored = 0;
        mTargetId = Find_Flags_4DC170(mTargetId);
    }

    if (BaseGameObject* target = sObjectIds_5C1B70.Find_449CF0(mTargetId))
    {
        if (target->mFlags.Get(kDead))
        {
            // The ring outlives its target: it lets go and carries on from the last centre.
            mTargetId = -1;
        }
        else
        {
            const FP_Point camera = CameraPosition();
            mCameraX = static_cast<s16>(FP_GetExponent(camera.x));
            mCameraY = static_cast<s16>(FP_GetExponent(camera.y));
            if (target->mFlags.Get(kIsAnimatedObject))
            {
                PSX_RECT box{};
                static_cast<BaseAnimatedWithPhysicsGameObject*>(target)->vGetBoundingRect(&box, 1);
                // The box's w and h hold the right and bottom edges, not a size, so the midpoint
                // is half the sum. With x = 100, w = 140 and the camera at 80, the centre is 120 -
                // 80 = 40.
                mCentreX = static_cast<s16>((box.x + box.w) / 2 - mCameraX);
                mCentreY = static_cast<s16>((box.y + box.h) / 2 - mCameraY);
            }
        }
    }

    const RingKind& row = KindOf(mKind);
    // Comes before the radii change, so the test uses the band as it was last rendered. Mode 1
    // damages and mode 0 heals.
    if (mKind == RingTypes::eGrantedPower_1 || mKind == RingTypes::eGrantedHealing_12)
    {
        CollideWithObjects_49D5E0(mKind == RingTypes::eGrantedPower_1 ? 1 : 0);
    }

    if (row.group == RingGroup::eGive)
    {
        mOuterRadius = FP_Subtract(mOuterRadius, mSpeed);
        mInnerRadius = FP_Subtract(mOuterRadius, mThickness);
        // The ring ends once the outer radius is less than the thickness. At scale 1.0 the 57th
        // update gives 350 - 342 = 8 and an inner radius of exactly 0, which still lives; the 58th
        // gives 2 - 8 = -6 and ends it.
        if (FP_Less(mInnerRadius, FP_FromInteger(0)))
        {
            mFlags.Set(kDead);
            mInnerRadius = FP_FromInteger(0);
            // Given rings sound when they close, whereas emitted rings sound when they are
            // created.
            SFX_Play_46FA90(static_cast<SoundEffect>(kRingSound), 0, FP_FromInteger(1));
            if (mKind == RingTypes::ePowerGive_3 && sActiveHero_5C1B68)
            {
                if (auto* flicker = mivo_new<PossessionFlicker>())
                {
                    flicker->ctor_4319E0(sActiveHero_5C1B68, kGiveFlickerFrames, kGiveFlickerRed, kGiveFlickerGreen,
                                         kGiveFlickerBlue);
                }
            }
        }
        return;
    }

    // Emitted rings, auras and the destroyer's set-up all grow.
    mOuterRadius = FP_Add(mOuterRadius, mSpeed);
    // The inner radius is always derived from the outer one, which is why the save record holds
    // just the outer.
    mInnerRadius = FP_Subtract(mOuterRadius, mThickness);
    if (FP_Less(mInnerRadius, FP_FromInteger(0)))
    {
        mInnerRadius = FP_FromInteger(0);
    }
    // A full-scale aura has an inner radius of 4n - 1 after n updates: 47 at the 12th, then 51 at
    // the 13th, which passes the limit of 50.
    if (FP_GetExponent(mInnerRadius) > mMaxRadius)
    {
        mFlags.Set(kDead);
    }
    if (row.group != RingGroup::eAura || mFlags.Get(kDead))
    {
        return;
    }
    // Fading compounds with every update: a channel of 255 goes 190, 142, 106 and is down to 6 at
    // the 12th.
    mRed = Faded(mRed);
    mGreen = Faded(mGreen);
    mBlue = Faded(mBlue);
    if (!mPolys)
    {
        return;
    }
    // Both buffers need the new colour, because rendering alternates between them and doesn't set
    // colours itself.
    for (std::size_t i = 0; i < kQuadCount; ++i)
    {
        Prim_SetRGB0(&mPolys[i], static_cast<u8>(mRed), static_cast<u8>(mGreen), static_cast<u8>(mBlue));
    }
}

// Compares the segment boxes of the last render with the bounding box of each living object. The
// boxes are first copied into world coordinates, leaving the stored ones relative to the camera.
void AbilityRing::CollideWithObjects_49D5E0(s16 mode)
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }
    // The last render's boxes are relative to the camera; the objects' are in the world.
    SegmentRect world[kMaxSegments];
    // Keeps the count within the 64 entries of both rectangle arrays.
    const s32 count = std::clamp(mSegmentCount, 0, kMaxSegments);
    for (s32 i = 0; i < count; ++i)
    {
        world[i] = mSegmentRects[i];
        world[i].x1 = static_cast<s16>(world[i].x1 + mCameraX);
        world[i].x2 = static_cast<s16>(world[i].x2 + mCameraX);
        world[i].y1 = static_cast<s16>(world[i].y1 + mCameraY);
        world[i].y2 = static_cast<s16>(world[i].y2 + mCameraY);
    }

    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        BaseGameObject* item = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!item)
        {
            break;
        }
        BaseZaduzGameObject* obj = AsLiving(item);
        if (!obj)
        {
            continue;
        }
        PSX_RECT box{};
        obj->vGetBoundingRect(&box, 1);
        if (obj->mFlags.Get(kDead))
        {
            continue;
        }
        for (s32 s = 0; s < count; ++s)
        {
            // Segments that were off screen hold an empty rectangle at the camera's corner, which
            // could otherwise hit an object standing there.
            if (!SegmentDrawn(s))
            {
                continue;
            }
            const SegmentRect& seg = world[s];
            // An overlap test with inclusive edges, so boxes that merely touch count as a hit. As
            // in vUpdate_49D160, box.w and box.h are the right and bottom edges.
            if (box.w >= seg.x1 && seg.x2 >= box.x && seg.y2 >= box.y && box.h >= seg.y1)
            {
                if (mode == 1)
                {
                    // The loop goes on after a hit, so an object under three drawn segments gets
                    // three calls.
                    obj->vTakeDamage(this);
                }
                else if (IsSickWorker(obj))
                {
                    obj->vPossessed();
                }
            }
        }
    }
}

void AbilityRing::vRender_49D790(PrimHeader** ppOt)
{
    // A restored ring waits for its first update, since until then its inner radius is the
    // constructor's and doesn't match the saved outer radius.
    if (!mPolys || mRestored ||
        !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevel, mPath, mXPos, mYPos, 0))
    {
        return;
    }

    // Count times step must stay 256, a full turn in the byte angle: 16 x 16, 32 x 8 or 64 x 4.
    // Larger rings get more segments to stay round. The limits are strict, so a radius of exactly
    // 150 still uses 32.
    s32 step = 16;
    mSegmentCount = 16;
    if (FP_Greater(mOuterRadius, FP_FromInteger(150)))
    {
        mSegmentCount = 64;
        step = 4;
    }
    else if (FP_Greater(mOuterRadius, FP_FromInteger(50)))
    {
        mSegmentCount = 32;
        step = 8;
    }

    // The radius is stretched and the centre added in camera units; only the sum is converted to
    // screen pixels. Vertical positions need no conversion.
    const auto pointX = [this](FixedPoint r, u8 a) {
        const FixedPoint along = FP_Multiply(FP_Multiply(r, Math_Sine_496DD0(a)), mHorizontalStretch);
        return ToScreenX(FP_GetExponent(along) + mCentreX);
    };
    const auto pointY = [this](FixedPoint r, u8 a) {
        const FixedPoint along = FP_Multiply(FP_Multiply(r, Math_Cosine_496CD0(a)), mVerticalStretch);
        return FP_GetExponent(along) + mCentreY;
    };
    const auto startX = [this](FixedPoint r) {
        return ToScreenX(FP_GetExponent(FP_Add(FP_FromInteger(mCentreX), FP_Multiply(r, mHorizontalStretch))));
    };

    // Each display buffer has its own quads, because those linked into an ordering table are still
    // read after this method returns.
    const s32 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, static_cast<s16>(mLayer));
    s32 prevInnerX = startX(mInnerRadius);
    s32 prevInnerY = mCentreY;
    s32 prevOuterX = startX(mOuterRadius);
    s32 prevOuterY = mCentreY;
    mDrawnSegments = 0;
    for (s32 i = 0; i < mSegmentCount; ++i)
    {
        // The last segment's angle is 256, which the cast wraps to 0.
        const u8 angle = static_cast<u8>((i + 1) * step);
        const s32 innerX = pointX(mInnerRadius, angle);
        const s32 innerY = pointY(mInnerRadius, angle);
        const s32 outerX = pointX(mOuterRadius, angle);
        const s32 outerY = pointY(mOuterRadius, angle);
        const s32 left = std::min({innerX, outerX, prevInnerX, prevOuterX});
        const s32 right = std::max({innerX, outerX, prevInnerX, prevOuterX});
        const s32 top = std::min({innerY, outerY, prevInnerY, prevOuterY});
        const s32 bottom = std::max({innerY, outerY, prevInnerY, prevOuterY});

        SegmentRect& rect = mSegmentRects[i];
        // Drops a segment only when its whole box lies outside the screen; one that touches an
        // edge is still drawn.
        if (right < 0 || left > kScreenWidth || top > kScreenHeight || bottom < 0)
        {
            rect = SegmentRect{};
        }
        else
        {
            Poly_F4* quad = Quad(buffer, i);
            // Corners go in the zigzag order of a PSX quad, which is drawn as triangles 0-1-2 and
            // 1-2-3. Listing them around the outline would fold the band over itself.
            Prim_SetXY0(quad, static_cast<s16>(innerX), static_cast<s16>(innerY));
            Prim_SetXY1(quad, static_cast<s16>(outerX), static_cast<s16>(outerY));
            Prim_SetXY2(quad, static_cast<s16>(prevInnerX), static_cast<s16>(prevInnerY));
            Prim_SetXY3(quad, static_cast<s16>(prevOuterX), static_cast<s16>(prevOuterY));
            OrderingTable_Add_4F8AA0(ppSlot, &quad->mBase);
            if (pScreenManager_5BB5F4)
            {
                pScreenManager_5BB5F4->InvalidateRect_40EC90(left, top, right, bottom,
                                                             static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
            }
            // Stored in camera units so that the collision test only has to add the camera
            // position: a left edge at pixel 320 becomes 184.
            rect = SegmentRect{static_cast<s16>(ToCameraX(left)), static_cast<s16>(top),
                               static_cast<s16>(ToCameraX(right)), static_cast<s16>(bottom)};
            // The 64-bit one is needed because i goes up to 63, beyond the width of an int.
            mDrawnSegments |= u64{1} << i;
        }
        // Carried forward for skipped segments too; otherwise the next visible quad would stretch
        // back across the gap.
        prevInnerX = innerX;
        prevInnerY = innerY;
        prevOuterX = outerX;
        prevOuterY = outerY;
    }
    // Added after the quads because a later entry in the same ordering table slot is processed
    // first, so the blend mode is set before they are drawn.
    OrderingTable_Add_4F8AA0(ppSlot, &mTPages[buffer].mBase);
}

// A ring of any kind ends when the screen changes. The granted healing ring first heals every sick
// worker in the current camera, whether or not its band had reached them.
void AbilityRing::vScreenChanged_49DE70()
{
    if (mKind == RingTypes::eGrantedHealing_12 && gBaseZaduzGameObjects_5C1B7C)
    {
        for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
        {
            BaseGameObject* item = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
            if (!item)
            {
                break;
            }
            BaseZaduzGameObject* obj = AsLiving(item);
            if (obj && obj->Is_In_Current_Camera_424A70() == CameraPos::eCamCurrent_0 && IsSickWorker(obj))
            {
                obj->vPossessed();
            }
        }
    }
    mFlags.Set(kDead);
}

s32 AbilityRing::vGetSaveState_49E070(u8* pBuffer)
{
    // Clears the padding bytes as well, so equal states give equal records. The buffer must hold
    // at least kSaveStateSize bytes.
    std::memset(pBuffer, 0, kSaveStateSize);
    s32 targetRecordId = -1;
    if (mRestored)
    {
        // Not yet looked up: the id is the record id the load gave.
        targetRecordId = mTargetId;
    }
    else if (mTargetId != -1)
    {
        if (const BaseGameObject* target = sObjectIds_5C1B70.Find_449CF0(mTargetId))
        {
            // Object ids are not written; the target's mTlvInfo stands for it and is looked up
            // again after the load. A target that is already gone is saved as -1.
            targetRecordId = target->mTlvInfo;
        }
    }
    const s32 scale = static_cast<s16>(mLayer) == kLayer ? kOneRaw : kHalfRaw;
    Put<s16>(pBuffer, AbilityRingSave::kType, static_cast<s16>(MivoTypes::eAbilityRing_104));
    Put<s32>(pBuffer, AbilityRingSave::kX, mXPos.fpValue);
    Put<s32>(pBuffer, AbilityRingSave::kY, mYPos.fpValue);
    Put<s16>(pBuffer, AbilityRingSave::kKind, static_cast<s16>(mKind));
    Put<s32>(pBuffer, AbilityRingSave::kScale, scale);
    Put<s32>(pBuffer, AbilityRingSave::kTargetRecordId, targetRecordId);
    Put<s32>(pBuffer, AbilityRingSave::kOuterRadius, mOuterRadius.fpValue);
    Put<s32>(pBuffer, AbilityRingSave::kSegmentCount, mSegmentCount);
    Put<s16>(pBuffer, AbilityRingSave::kRed, mRed);
    Put<s16>(pBuffer, AbilityRingSave::kGreen, mGreen);
    Put<s16>(pBuffer, AbilityRingSave::kBlue, mBlue);
    return kSaveStateSize;
}

s32 AbilityRing::CreateFromSaveState_49DF90(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        // The limit is written out in the text, so it has to change along with kSaveStateSize; the
        // same goes for the kind range below and kRingTypesCount.
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 40");
    }
    in.Seek(AbilityRingSave::kX);
    const s32 x = in.S32();
    const s32 y = in.S32();
    const s16 kind = in.S16();
    // Skips the two padding bytes after the kind. From here to the blue value the fields lie next
    // to each other, so the reads must keep the record's order.
    in.Seek(AbilityRingSave::kScale);
    const s32 scale = in.S32();
    const s32 targetRecordId = in.S32();
    const s32 outerRadius = in.S32();
    const s32 segmentCount = in.S32();
    const s16 red = in.S16();
    const s16 green = in.S16();
    const s16 blue = in.S16();

    // The kind becomes an unchecked index into the 15 rows of kKinds, so it is tested before a
    // ring is made.
    if (kind < 0 || kind >= kRingTypesCount)
    {
        Quicksave_RecordFault(kRecordName, "kind", AbilityRingSave::kKind, std::to_string(kind), "not 0 to 14");
    }
    // The collision indexes its 64 rectangles with the count.
    if (segmentCount != 16 && segmentCount != 32 && segmentCount != 64)
    {
        Quicksave_RecordFault(kRecordName, "segment count", AbilityRingSave::kSegmentCount,
                              std::to_string(segmentCount), "not 16, 32 or 64");
    }
    if (scale != kOneRaw && scale != kHalfRaw)
    {
        Quicksave_RecordFault(kRecordName, "scale", AbilityRingSave::kScale, std::to_string(scale),
                              "not 65536 (1.0) or 32768 (0.5)");
    }

    AbilityRing* ring = mivo_new<AbilityRing>();
    if (!ring)
    {
        // Returns the full record size even though no ring was made, the same as on success.
        return kSaveStateSize;
    }
    ring->ctor_49C730(FP_FromRaw(x), FP_FromRaw(y), static_cast<RingTypes>(kind), FP_FromRaw(scale));
    // The saved values go in after the constructor, which would otherwise reset them to the
    // table's starting values.
    ring->mRed = red;
    ring->mGreen = green;
    ring->mBlue = blue;
    ring->mOuterRadius = FP_FromRaw(outerRadius);
    ring->mSegmentCount = segmentCount;
    // Replaces the hero's object id that the constructor may have set. mRestored marks the value
    // as a record id, which the first update and the save code both rely on.
    ring->mTargetId = targetRecordId;
    ring->mRestored = 1;
    return kSaveStateSize;
}
