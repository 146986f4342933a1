/*
 * Simulates and draws a burst of drops held in one locked resource block. The constructor
 * allocates the block, prepares two sprites for each drop and gives each drop a random velocity;
 * updates move the drops and later reduce mDropCount, and rendering queues the first mDropCount of
 * them. The constructor can stop early with the object dead, in which case mDrops stays null and
 * rendering does nothing. Positions are relative to the camera offset read at construction, which
 * is why a screen change has to end the spray.
 */
#include "Effects/Blood.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

namespace {

constexpr s16 kFullScaleLayer = 36;
constexpr s16 kHalfScaleLayer = 17;
constexpr u8 kNeutralColour = 127;
// The spray starts this far up and left of the point it is given.
constexpr s32 kStartOffset = 12;
constexpr s32 kDirtyMargin = 12;

constexpr s32 kSpreadRaw = 0x14CCC; // 1.3
constexpr s32 kGravityRaw = 0x1CCCC; // 1.8
constexpr s32 kDampingRaw = 0xE666; // 0.9
constexpr s32 kRandomCentre = 8;
constexpr s32 kRandomDivisor = 16;

// The first update only counts, the next five move every drop; after those it thins out.
constexpr s32 kFullSprayUpdates = 5;
constexpr s16 kDropsLostPerUpdate = 10;

constexpr s32 kScreenUnits = 40;
constexpr s32 kCameraUnits = 23;

// The deviation a random byte gives: 1.3 × (b / 16 − 8).
FixedPoint Spread(u8 b)
{
    // Byte 0 gives 1.3 × −8 = −10.4, 128 gives 0 and 255 gives about 10.3, so the spread is nearly
    // even around the mean.
    const FixedPoint centred =
        FP_Subtract(FP_Divide(FP_FromInteger(b), FP_FromInteger(kRandomDivisor)), FP_FromInteger(kRandomCentre));
    return FP_Multiply(FP_FromRaw(kSpreadRaw), centred);
}

} // namespace

void Blood::ctor_40F0B0(FixedPoint xpos, FixedPoint ypos, FixedPoint xOff, FixedPoint yOff, FixedPoint scale,
                        s16 count)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    mSpriteScale = scale;

    const FlatAnimRecord record = AnimRec_Mivo(kDropAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, record.mResourceId);
    Animation_Init_424E10(record.mFrameTableOffset, record.mMaxW, static_cast<u16>(record.mMaxH), ppRes, 1, 1);

    mAnimation.mAnimFlags |= AnimationBase::eBit25_FrameInVram;
    mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;
    mAnimation.mRed = kNeutralColour;
    mAnimation.mGreen = kNeutralColour;
    mAnimation.mBlue = kNeutralColour;

    // Any scale other than exactly 1 is drawn on the half-scale layer.
    mLayer = FP_Equal(scale, FP_FromInteger(1)) ? kFullScaleLayer : kHalfScaleLayer;

    mDropCount = count;
    mTotalCount = count;
    // A spray of no drops has nothing to show; a negative count must not size a block.
    if (count <= 0)
    {
        mDropCount = 0;
        mTotalCount = 0;
        mFlags.Set(kDead);
        return;
    }
    // Heap blocks are only 4-byte aligned.
    const std::size_t dropBytes = static_cast<std::size_t>(count) * sizeof(BloodDrop);
    // The extra alignment's worth of bytes lets std::align move the start forward and still fit
    // every drop, so it cannot return null here.
    const std::size_t blockBytes = dropBytes + alignof(BloodDrop);
    mDropsRes = ResourceManager::Allocate_New_Locked_Resource_49BF40(kDropsResourceType, 0,
                                                                    static_cast<u32>(blockBytes));
    if (!mDropsRes)
    {
        mFlags.Set(kDead);
        return;
    }
    // std::align changes both of its last two arguments, so it works on copies; mDropsRes keeps
    // the handle that is freed later.
    void* place = *mDropsRes;
    std::size_t space = blockBytes;
    mDrops = static_cast<BloodDrop*>(std::align(alignof(BloodDrop), dropBytes, place, space));
    for (s32 i = 0; i < count; ++i)
    {
        // The block is raw memory, so each drop is constructed in place before its fields are
        // used.
        new (&mDrops[i]) BloodDrop{};
    }

    mUpdateCounter = 0;
    const FixedPoint offset = FP_FromInteger(kStartOffset);
    mPosX = FP_Subtract(xpos, offset);
    mPosY = FP_Subtract(ypos, offset);
    const FixedPoint cameraX = pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset
                                   ? pScreenManager_5BB5F4->mCameraOffset->x
                                   : FixedPoint{};
    const FixedPoint cameraY = pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset
                                   ? pScreenManager_5BB5F4->mCameraOffset->y
                                   : FixedPoint{};
    // Only the whole part is kept, and every drop starts from this same point; they separate
    // through their velocities alone.
    mOriginX = static_cast<s16>(FP_GetExponent(FP_Subtract(mPosX, cameraX)));
    mOriginY = static_cast<s16>(FP_GetExponent(FP_Subtract(mPosY, cameraY)));

    if (mAnimation.mAnimFlags & AnimationBase::eBit13_Is8Bit)
    {
        mTextureMode = TPageMode::e8Bit_1;
    }
    else if (mAnimation.mAnimFlags & AnimationBase::eBit14_Is16Bit)
    {
        mTextureMode = TPageMode::e16Bit_2;
    }
    else
    {
        mTextureMode = TPageMode::e4Bit_0;
    }

    mAnimation.mAnimFlags |= AnimationBase::eBit16_Blending;

    const u16 clut = static_cast<u16>(PSX_getClut_4F6350(mAnimation.mPalX, mAnimation.mPalY));
    for (s32 i = 0; i < count; ++i)
    {
        // Both buffers' sprites are prepared now, because rendering alternates between them and
        // fills in only the frame, the position and sometimes the colour.
        for (Prim_Sprt& sprt : mDrops[i].mSprts)
        {
            Sprt_Init_4F8910(&sprt);
            Poly_Set_SemiTrans_4F8A60(&sprt.mBase, 1);
            Poly_Set_Blending_4F8A20(&sprt.mBase, (mAnimation.mAnimFlags & AnimationBase::eBit16_Blending) ? 1 : 0);
            sprt.mClut = clut;
            SetSpriteFrame(sprt);
        }
    }

    // The index is a byte, so it wraps from 255 to 0 by itself. Two sprays made in the same frame
    // read the same random bytes.
    mRandomIndex = static_cast<u8>(sGnFrame_5C1B84 & 0xFF);
    for (s32 i = 0; i < count; ++i)
    {
        BloodDrop& drop = mDrops[i];
        drop.mX = FP_FromInteger(mOriginX);
        drop.mY = FP_FromInteger(mOriginY);
        const u8 b1 = sRandomBytes_546744[mRandomIndex++];
        const u8 b2 = sRandomBytes_546744[mRandomIndex++];
        // The scale applies to the mean and the deviation together: with scale 0.5, xOff 4 and a
        // byte of 192, the speed is 0.5 × (4 + 5.2) = 4.6.
        drop.mVelX = FP_Multiply(scale, FP_Add(xOff, Spread(b1)));
        drop.mVelY = FP_Multiply(scale, FP_Add(yOff, Spread(b2)));
    }
}

void Blood::dtor_40F5D0()
{
    // The handle is null if the constructor stopped early. It is cleared after the free, so a
    // second call does nothing.
    if (mDropsRes)
    {
        ResourceManager::FreeResource_49C330(mDropsRes);
        mDropsRes = nullptr;
        mDrops = nullptr;
    }
}

void Blood::SetSpriteFrame(Prim_Sprt& sprt) const
{
    // Video memory is addressed in 16-bit units; a texel row of a 4- or 8-bit frame packs 4 or 2
    // texels into each.
    s32 u = mAnimation.mVramRect.x & 0x3F;
    // The masked x counts 16-bit units within a 64-unit texture page. For x = 70 the remainder is
    // 6, giving 24 texels at 4 bits, 12 at 8 bits and 6 at 16 bits; the largest result, 63 × 4 =
    // 252, still fits the byte.
    if (mTextureMode == TPageMode::e4Bit_0)
    {
        u *= 4;
    }
    else if (mTextureMode == TPageMode::e8Bit_1)
    {
        u *= 2;
    }
    sprt.mU = static_cast<u8>(u);
    sprt.mV = static_cast<u8>(mAnimation.mVramRect.y);
    s32 w = 0;
    s32 h = 0;
    if (const FrameInfoHeader* info = mAnimation.Get_FrameHeader_40B730(-1))
    {
        const FrameHeader* header = mAnimation.FrameHeaderOf(info);
        w = header->mWidth;
        h = header->mHeight;
    }
    sprt.mW = static_cast<s16>(w - 1);
    sprt.mH = static_cast<s16>(h - 1);
}

void Blood::vUpdate_40F650()
{
    // With 25 drops, the first update moves nothing, updates two to six move all 25, the seventh
    // moves 15 and the eighth 5; the ninth would reach −5, so it ends the spray.
    if (mUpdateCounter > 0)
    {
        if (mUpdateCounter > kFullSprayUpdates)
        {
            mDropCount = static_cast<s16>(mDropCount - kDropsLostPerUpdate);
        }
        if (mDropCount <= 0)
        {
            mFlags.Set(kDead);
            mDropCount = 0;
            return;
        }
        for (s32 i = 0; i < mDropCount; ++i)
        {
            BloodDrop& drop = mDrops[i];
            // Gravity is added before damping, so the fall speed becomes (v + 1.8) × 0.9 and
            // levels off near 16.2, while the sideways speed only shrinks.
            FP_AddAssign(drop.mVelY, FP_FromRaw(kGravityRaw));
            drop.mVelX = FP_Multiply(drop.mVelX, FP_FromRaw(kDampingRaw));
            drop.mVelY = FP_Multiply(drop.mVelY, FP_FromRaw(kDampingRaw));
            FP_AddAssign(drop.mX, drop.mVelX);
            FP_AddAssign(drop.mY, drop.mVelY);
        }
    }
    ++mUpdateCounter;
}

void Blood::vRender_40F780(PrimHeader** ppOt)
{
    // mPosX and mPosY are not moved by the updates, so this tests the place where the spray began
    // and not where its drops are now.
    if (!mDrops || !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }

    // The bounds start inside out so that the first drop sets all four.
    s32 left = 32767;
    s32 top = 32767;
    s32 right = -32767;
    s32 bottom = -32767;
    // Each display buffer has its own sprites and page primitive, so filling one set leaves the
    // other buffer's queued primitives untouched.
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, mLayer);
    for (s32 i = 0; i < mDropCount; ++i)
    {
        BloodDrop& drop = mDrops[i];
        Prim_Sprt& sprt = drop.mSprts[buffer];
        SetSpriteFrame(sprt);
        // Multiplying first keeps the precision: 46 camera units become 46 × 40 / 23 = 80 screen
        // units, and a width of 368 becomes 640. Only x is stretched.
        const s32 x = FP_GetExponent(drop.mX) * kScreenUnits / kCameraUnits;
        const s32 y = FP_GetExponent(drop.mY);
        sprt.mX = static_cast<s16>(x);
        sprt.mY = static_cast<s16>(y);
        // With blending on, the sprite's own colour is not written. The constructor sets that bit,
        // so this runs only if something clears it later.
        if (!(mAnimation.mAnimFlags & AnimationBase::eBit16_Blending))
        {
            Prim_SetRGB0(&sprt, mAnimation.mRed, mAnimation.mGreen, mAnimation.mBlue);
        }
        OrderingTable_Add_4F8AA0(ppSlot, &sprt.mBase);
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }

    Prim_SetTPage* pTPage = &mTPages[buffer];
    Init_SetTPage_4F5B60(pTPage, 0, 0,
                         PSX_getTPage_4F60E0(mTextureMode, TPageAbr::eBlend_0, mAnimation.mVramRect.x,
                                             mAnimation.mVramRect.y));
    // An ordering table slot draws its latest addition first, so adding the page after the sprites
    // makes it take effect before them.
    OrderingTable_Add_4F8AA0(ppSlot, &pTPage->mBase);

    if (pScreenManager_5BB5F4)
    {
        // The area covers the drops' top-left corners, widened on each side to take in their
        // pictures.
        pScreenManager_5BB5F4->InvalidateRect_40EC90(left - kDirtyMargin, top - kDirtyMargin, right + kDirtyMargin,
                                                     bottom + kDirtyMargin,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}

void Blood::vScreenChanged_40FAD0()
{
    mFlags.Set(kDead);
}
