/*
 * Sweeps a band of one colour through a palette from entry 1 upwards. The update moves the band by
 * one run length at a time and the render uploads it straight to the renderer, without using the
 * ordering table.
 */
#include "Effects/PalleteOverwriter.hpp"

#include "Core/GameLists.hpp"
#include "Renderer/IRenderer.hpp"

#include <algorithm>

namespace {

// The smallest palette there is; anything smaller has no entries of its own past entry 0 to sweep.
constexpr s16 kSmallestPalette = 16;

} // namespace

void PalleteOverwriter::ctor_4228D0(PSX_Point palXY, s16 palDepth, s16 colour)
{
    BaseGameObject_ctor_4DBFA0(0, 0);
    SetType(MivoTypes::ePalOverwriter_44);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
    mFlags.Set(kDrawable);
    mPalXY = palXY;
    mPalDepth = palDepth;
    std::fill(std::begin(mPalColours), std::end(mPalColours), static_cast<u16>(colour));
    mFirstBadPalIdx = 1;
    // Despite its name this is the number of entries in the band, not an index.
    mOtherBadPalIdx = kRunLength;
    mFirstUpdate = 1;
    mDone = 0;
}

PalleteOverwriter::~PalleteOverwriter()
{
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
}

void PalleteOverwriter::vUpdate_422A70()
{
    // The first update leaves the band at entry 1, so it does not move before the second.
    if (mFirstUpdate || mDone)
    {
        mFirstUpdate = 0;
        return;
    }
    const s16 last = static_cast<s16>(mPalDepth - 1);
    if (mFirstBadPalIdx == last)
    {
        mDone = 1;
        return;
    }
    // The start stops at the last entry and the length is cut to fit: in a 16-entry palette a
    // start of 15 leaves 16 - 15 = 1 entry. The following update then sees the last index and ends
    // the sweep.
    mFirstBadPalIdx = static_cast<s16>(std::min<s32>(mFirstBadPalIdx + kRunLength, last));
    if (mFirstBadPalIdx + mOtherBadPalIdx >= last)
    {
        mOtherBadPalIdx = static_cast<s16>(mPalDepth - mFirstBadPalIdx);
    }
}

void PalleteOverwriter::vRender_422B30(PrimHeader** /*ppOt*/)
{
    if (mDone || mPalDepth < kSmallestPalette)
    {
        return;
    }
    // Only entries 1 to the palette's last: the band never reaches outside its palette.
    const s32 first = std::max<s32>(mFirstBadPalIdx, 1);
    const s32 count = std::min<s32>({mOtherBadPalIdx, kRunLength, mPalDepth - first});
    if (count <= 0)
    {
        return;
    }
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        renderer->PalSetData(PalAllocRecord{static_cast<s16>(mPalXY.x + first), mPalXY.y, static_cast<s16>(count)},
                             reinterpret_cast<const u8*>(mPalColours));
    }
}
