/*
 * Ramps a grey level between 0 and 255, one step per update, and subtracts it from the picture on
 * each render. ctor_4CE100 picks the starting level, then vFadeIn_4CE300 sets the direction and
 * raises the shared sNum_CamSwappers_5C1B66. A render that finds the level at its end marks the
 * fade done and lowers the counter, so the final level still gets its render. The destructor gives
 * the count back for a fade that never got that far.
 */
#include "Effects/CircularFade.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Game/GameLoop.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

namespace {
constexpr s16 kFadeStep = 12;
constexpr s32 kSpotlightAnim = 517;
constexpr s16 kFadeLayer = 40;
constexpr s16 kScreenWidth = 640;
constexpr s16 kScreenHeight = 240;
// The spotlight is 60 % of the darkness of the bands around it.
constexpr s32 kSpotlightPercent = 60;
} // namespace

CircularFade::~CircularFade()
{
    // An unfinished fade releases the world.
    if (!(mFadeFlags & kFadeDone))
    {
        // A finished fade gave its count back in vRender_4CE3F0; taking it off again here would
        // leave the counter one too low.
        --sNum_CamSwappers_5C1B66;
    }
}

void CircularFade::ctor_4CE100(FixedPoint x, FixedPoint y, FixedPoint scale, s16 direction, s8 destroyWhenDone)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    // The fade raises the camera-swap counter itself, so without this flag it would hold up its
    // own updates.
    mFlags.Set(kUpdateDuringCameraSwap);
    // Start at the end opposite to the target; vFadeIn_4CE300 sets the step but leaves the level
    // alone.
    mFadeLevel = direction ? 0 : 255;
    vFadeIn_4CE300(direction, destroyWhenDone);

    const FlatAnimRecord rec = AnimRec_Mivo(kSpotlightAnim);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit16_Blending;

    mSpriteScale = scale + scale;
    mAnimation.mSpriteScale = mSpriteScale;
    mPosX = x;
    mPosY = y;
    mAnimation.mBlendMode = static_cast<u8>(TPageAbr::eBlend_2);
    mAnimation.mRenderLayer = kFadeLayer;
    SetRGB(mFadeLevel, mFadeLevel, mFadeLevel);

    const s32 tpage = PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_2, 0, 0);
    for (Prim_SetTPage& prim : mTPages)
    {
        Init_SetTPage_4F5B60(&prim, 1, 0, tpage);
    }
}

// Can also send a finished fade back from the level it stands at. Each call raises the counter but
// a run lowers it once, so the previous run must be done first.
void CircularFade::vFadeIn_4CE300(s16 direction, s8 destroyWhenDone)
{
    ++sNum_CamSwappers_5C1B66;
    mFadeFlags = static_cast<u16>(mFadeFlags & ~(kFadeClosing | kFadeDone | kFadeDestroyWhenDone));
    if (direction)
    {
        mFadeFlags |= kFadeClosing;
    }
    if (destroyWhenDone)
    {
        mFadeFlags |= kFadeDestroyWhenDone;
    }
    mStep = direction ? kFadeStep : static_cast<s16>(-kFadeStep);
}

s32 CircularFade::vDone_4CE0B0()
{
    return (mFadeFlags & kFadeDone) ? 1 : 0;
}

void CircularFade::vUpdate_4CE380()
{
    if (mFadeFlags & kFadeDone)
    {
        return;
    }
    // Closing from 0 reaches 252 after 21 updates; the 22nd gives 264, held at 255. Opening ends
    // with 3 - 12 = -9, held at 0. The render tests for exactly 255 or 0, so an unclamped level
    // would miss its end.
    s32 level = mFadeLevel + mStep;
    if (mFadeFlags & kFadeClosing)
    {
        level = level >= 256 ? 255 : level;
    }
    else
    {
        level = level < 0 ? 0 : level;
    }
    mFadeLevel = static_cast<s16>(level);
}

void CircularFade::vRender_4CE3F0(PrimHeader** ppOt)
{
    // At level 255 the sprite gets 255 * 60 / 100 = 153 while the bands get the full 255.
    const u8 c = static_cast<u8>(mFadeLevel * kSpotlightPercent / 100);
    SetRGB(c, c, c);
    mAnimation.mRed = c;
    mAnimation.mGreen = c;
    mAnimation.mBlue = c;

    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        DrawSpotlightAndBands(ppOt);
    }

    const bool atEnd = (mFadeLevel == 255 && (mFadeFlags & kFadeClosing)) || (mFadeLevel == 0 && !(mFadeFlags & kFadeClosing));
    if (!atEnd)
    {
        return;
    }
    // A fade that is kept comes through here on later renders too; the done flag lets the counter
    // drop just once.
    if (!(mFadeFlags & kFadeDone))
    {
        mFadeFlags |= kFadeDone;
        --sNum_CamSwappers_5C1B66;
    }
    if (mFadeFlags & kFadeDestroyWhenDone)
    {
        mFlags.Set(kDead);
    }
}

void CircularFade::DrawSpotlightAndBands(PrimHeader** ppOt)
{
    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    mAnimation.vRender_40B820(FP_GetExponent(mPosX - camera.x), FP_GetExponent(mPosY - camera.y), ppOt, 0, 0);

    // Corners: x left, y top, w right, h bottom.
    PSX_RECT frame{};
    mAnimation.Get_Frame_Rect_409E10(&frame);
    const s16 currentLayer = static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(frame.x, frame.y, frame.w, frame.h, currentLayer);

    const s16 left = frame.x < 0 ? s16{0} : frame.x;
    const s16 top = frame.y < 0 ? s16{0} : frame.y;
    s16 right = static_cast<s16>(frame.w - 1);
    s16 bottom = static_cast<s16>(frame.h - 1);
    right = right > kScreenWidth - 1 ? static_cast<s16>(kScreenWidth - 1) : right;
    // 240 rather than 239, so a spotlight reaching past the bottom edge leaves the lower band a
    // height of 0.
    bottom = bottom > kScreenHeight - 1 ? kScreenHeight : bottom;

    const bool flipped = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    const u8 level = static_cast<u8>(mFadeLevel);
    const s16 middle = static_cast<s16>(bottom - top);
    // For a frame with corners (200, 50) and (441, 191), right is 440, bottom 190 and middle 140:
    // the bands are 640x50 above, 200x140 on each side and 640x50 below.
    const struct
    {
        s16 x, y, w, h;
    } bands[kBandCount] = {
        {0, 0, kScreenWidth, top},
        {0, top, static_cast<s16>(flipped ? left + 1 : left), middle},
        {right, top, static_cast<s16>(kScreenWidth - right), middle},
        {0, bottom, kScreenWidth, static_cast<s16>(kScreenHeight - bottom)},
    };
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, mAnimation.mRenderLayer);
    for (s32 i = 0; i < kBandCount; ++i)
    {
        Prim_Tile* pTile = &mBands[i][buffer];
        Tile_Init(pTile);
        Prim_SetRGB0(pTile, level, level, level);
        Poly_Set_SemiTrans_4F8A60(&pTile->mBase, 1);
        Prim_SetXY0(pTile, bands[i].x, bands[i].y);
        pTile->mW = bands[i].w;
        pTile->mH = bands[i].h;
        OrderingTable_Add_4F8AA0(ppSlot, &pTile->mBase);
    }
    // A PSX ordering table draws the latest entry of a slot first, so adding the page setting last
    // puts its subtractive blend in force before the bands.
    OrderingTable_Add_4F8AA0(ppSlot, &mTPages[buffer].mBase);

    if (mFadeLevel < 255)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, kScreenWidth, kScreenHeight, currentLayer);
    }
}

CircularFade* Make_Circular_Fade_4CE8C0(FixedPoint x, FixedPoint y, FixedPoint scale, s16 direction, s8 destroyWhenDone,
                                        s8 survivesListClear)
{
    CircularFade* pFade = mivo_new<CircularFade>();
    if (!pFade)
    {
        return nullptr;
    }
    pFade->ctor_4CE100(x, y, scale, direction, destroyWhenDone);
    if (survivesListClear)
    {
        pFade->mFlags.Set(BaseGameObject::kKeepOnDestroyAll);
    }
    else
    {
        pFade->mFlags.Clear(BaseGameObject::kKeepOnDestroyAll);
    }
    return pFade;
}
