/*
 * Runs a countdown that picks one displacement per frame from a fixed table. Updates lower the
 * counter and, for a full-strength shake with events enabled, broadcast the shake again; renders
 * read the counter, add the offset record and clear the uncovered strips. The render that draws
 * entry 0 also marks the object dead, so the shake ends itself.
 */
#include "Effects/ScreenShake.hpp"

#include "Animation/Animation.hpp"
#include "Core/GameLists.hpp"
#include "Events/Events.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Renderer/Tiles.hpp"
#include "Screen/ScreenManager.hpp"

namespace {

constexpr s16 kDisplayWidth = 640;
constexpr s16 kDisplayHeight = 240;
constexpr s16 kOffsetLayer = 0;

} // namespace

void ScreenShake::ctor_4ACF70(s16 enableShakeEvent, s16 softerShakes)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eScreenShake_118);
    mEnableShakeEvent = enableShakeEvent;
    mSofterShakes = softerShakes;
    mFlags.Set(kDrawable);
    mShakeNumber = kStartCount;
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
    if (mEnableShakeEvent && !mSofterShakes)
    {
        Event_Broadcast_422BC0(kEventScreenShake, this);
    }
}

ScreenShake::~ScreenShake()
{
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
}

void ScreenShake::vUpdate_4AD0E0()
{
    if (mEnableShakeEvent && !mSofterShakes)
    {
        Event_Broadcast_422BC0(kEventScreenShake, this);
    }
    // Stopping at 0 keeps the table index in vRender_4AD120 from going negative if another update
    // comes before the object is removed.
    if (mShakeNumber > 0)
    {
        --mShakeNumber;
    }
}

void ScreenShake::vRender_4AD120(PrimHeader** ppOt)
{
    if (mShakeNumber < kFirstDrawnCount)
    {
        PSX_Pos16 offset = kOffsets[static_cast<std::size_t>(mShakeNumber)];
        if (mSofterShakes)
        {
            // Integer division rounds towards zero: the +-1 entries vanish.
            offset.x = static_cast<s16>(offset.x / 2);
            offset.y = static_cast<s16>(offset.y / 2);
        }
        // The table's x is in 368-wide units but the strips below are measured against a 640-wide
        // display, so x is scaled before they are worked out. Halving has already happened, so a
        // softened 1 stays 0.
        offset.x = ScaleX_PsxToPc16(offset.x, 0);

        Prim_ScreenOffset* pPrim = &mScreenOffset[gPsxDisplay_5C1130.mBufferIndex & 1];
        InitType_ScreenOffset_4F5BB0(pPrim, &offset);
        OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, kOffsetLayer), &pPrim->mBase);

        // What the displacement uncovers would otherwise show last frame's pixels.
        if (offset.y < 0)
        {
            const PSX_RECT strip{0, static_cast<s16>(kDisplayHeight + offset.y), kDisplayWidth,
                                 static_cast<s16>(-offset.y)};
            PSX_ClearImage_4F5BD0(&strip, 0, 0, 0);
        }
        else if (offset.y > 0)
        {
            const PSX_RECT strip{0, 0, kDisplayWidth, offset.y};
            PSX_ClearImage_4F5BD0(&strip, 0, 0, 0);
        }
        if (offset.x < 0)
        {
            const PSX_RECT strip{static_cast<s16>(kDisplayWidth + offset.x), 0, static_cast<s16>(-offset.x),
                                 kDisplayHeight};
            PSX_ClearImage_4F5BD0(&strip, 0, 0, 0);
        }
        else if (offset.x > 0)
        {
            const PSX_RECT strip{0, 0, offset.x, kDisplayHeight};
            PSX_ClearImage_4F5BD0(&strip, 0, 0, 0);
        }

        // Death is set here and not in the update, so that the last table entry still gets drawn.
        if (mShakeNumber == 0)
        {
            mFlags.Set(kDead);
        }
    }

    // Outside the counter test, so the whole screen is marked dirty on the renders that add no
    // offset too.
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC10(0, 0, kDisplayWidth, kDisplayHeight);
    }
}
