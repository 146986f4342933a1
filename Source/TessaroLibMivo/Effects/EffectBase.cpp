/*
 * Keeps a full-screen tile and a blend page for each of the two display buffers and queues the
 * current pair when rendered. The pages are set up once in construction, while the tile is rebuilt
 * from the colour members at each render, so changing those members is enough to change the
 * effect. They start at black, which draws nothing.
 */
#include "Effects/EffectBase.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/DynamicArray.hpp"
#include "Game/GameMain.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"

namespace {
constexpr s16 kScreenWidth = 640;
constexpr s16 kScreenHeight = 240;
// Blend modes 1 and 3 set this bit of the page word; "-qwfast" does not redraw under them.
constexpr s32 kTPageBlendBit = 0x20;
} // namespace

EffectBase::~EffectBase()
{
    dtor_4AB8F0();
}

void EffectBase::ctor_4AB7A0(Layer layer, TPageAbr blendMode)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eEffectBase_115);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
    mFlags.Set(kDrawable);
    const s32 tpage = PSX_getTPage_4F60E0(TPageMode::e16Bit_2, blendMode, 0, 0);
    for (Prim_SetTPage& prim : mTPages)
    {
        Init_SetTPage_4F5B60(&prim, 1, 0, tpage);
    }
    mEffectLayer = layer;
    mRed = 0;
    mGreen = 0;
    mBlue = 0;
}

void EffectBase::dtor_4AB8F0()
{
    // The flag records that the object is listed, so a second call does nothing.
    if (mFlags.Get(kDrawable))
    {
        if (gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        mFlags.Clear(kDrawable);
    }
}

void EffectBase::vRender_4AB970(PrimHeader** ppOt)
{
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    Prim_Tile* pTile = &mTiles[buffer];
    Prim_SetTPage* pTPage = &mTPages[buffer];

    Tile_Init(pTile);
    Prim_SetRGB0(pTile, static_cast<u8>(mRed), static_cast<u8>(mGreen), static_cast<u8>(mBlue));
    Prim_SetXY0(pTile, 0, 0);
    // A display height of zero falls back to 240.
    const s16 height = gPsxDisplay_5C1130.mHeight ? static_cast<s16>(gPsxDisplay_5C1130.mHeight) : kScreenHeight;
    pTile->mW = kScreenWidth;
    pTile->mH = height;

    // The test uses the same low bytes as the tile, so 256 counts as 0 here.
    if (static_cast<u8>(mRed) == 0 && static_cast<u8>(mGreen) == 0 && static_cast<u8>(mBlue) == 0)
    {
        return;
    }

    Poly_Set_SemiTrans_4F8A60(&pTile->mBase, 1);
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, static_cast<s16>(mEffectLayer));
    OrderingTable_Add_4F8AA0(ppSlot, &pTile->mBase);
    // The tile carries no blend mode of its own; the page in the same slot supplies it.
    OrderingTable_Add_4F8AA0(ppSlot, &pTPage->mBase);

    const bool cheapBlend = dword_5CA4D4 && (pTPage->mTPage & kTPageBlendBit);
    if (!cheapBlend && pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC10(0, 0, kScreenWidth, height);
    }
}
