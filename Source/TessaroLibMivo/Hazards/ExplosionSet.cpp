/*
 * Shakes the screen while a global flag is on and, once a path record has set it up, drops falling
 * items one after another across the record's area. One set is registered at a time, through a
 * global pointer. The enable flag can be raised by the record, by its switch or by Start, and
 * stays up when the switch goes off again. The update moves the shake index and the drop
 * countdown, and the render turns that index into a screen offset. A camera change within the path
 * stops the drops until Init runs again.
 */
#include "Hazards/ExplosionSet.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Explosion.hpp"
#include "Events/Events.hpp"
#include "Hazards/FallingItem.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"

#include <cstddef>

ExplosionSet* pExplosionSet_5BBF68 = nullptr;
// Kept outside the object, so it can outlive a set; the constructor clears it to make each newly
// registered set start quiet.
s16 bEnabled_5C1BB6 = 0;

namespace {

constexpr s16 kOffsetLayer = 0;
// The second display buffer's frame lies 256 lines down.
constexpr s16 kSecondBufferY = 256;
constexpr s16 kHighestShakeIndexBeforeTurn = 6;

constexpr FixedPoint kFullScale = FP_FromInteger(1);
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);

// The first level's bombardment blows up here and there between the drops.
constexpr s16 kBlastsLevel = 1;
constexpr s16 kBlastChanceMin = 1;
constexpr s16 kBlastChanceMax = 5;
constexpr s16 kBlastChanceAbove = 3;
constexpr s16 kBlastBelowTopMin = 20;
constexpr s16 kBlastBelowTopMax = 230;

// The grid size depends on the scale, so the same block count gives different distances on the two
// planes. The fraction is dropped.
s16 GridBlocksToPixels(s16 blocks, FixedPoint scale)
{
    return static_cast<s16>(FP_GetExponent(FP_Multiply(FP_FromInteger(blocks), ScaleToGridSize_4498B0(scale))));
}

} // namespace

void ExplosionSet::ctor_414CA0()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eExplosionSet_18);
    // A second set leaves before it touches the draw list or the enable flag, so the running one
    // goes on undisturbed.
    if (pExplosionSet_5BBF68)
    {
        mFlags.Set(kDead);
        return;
    }
    pExplosionSet_5BBF68 = this;
    mFlags.Set(kDrawable);
    mSpriteScale = kFullScale;
    mShakeIndex = 0;
    mShakeStep = 1;
    mCountdown = 0;
    mDropIndex = 0;
    bEnabled_5C1BB6 = 0;
    mSetFlags &= static_cast<u16>(~kSetUpByRecord);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
}

void ExplosionSet::dtor_414DB0()
{
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
    // A second set, dead from the start, must not unregister the one set.
    if (pExplosionSet_5BBF68 == this)
    {
        pExplosionSet_5BBF68 = nullptr;
    }
}

void ExplosionSet::Init_4151D0(Path_TLV* pTlv)
{
    const u16 startEnabled = ReadRecordField<u16>(pTlv, ExplosionSetRecord::kStartEnabled);
    const s16 switchId = ReadRecordField<s16>(pTlv, ExplosionSetRecord::kSwitchId);
    const u16 dropItems = ReadRecordField<u16>(pTlv, ExplosionSetRecord::kDropItems);
    const s16 startDelay = ReadRecordField<s16>(pTlv, ExplosionSetRecord::kStartDelay);
    const u16 fromTheRight = ReadRecordField<u16>(pTlv, ExplosionSetRecord::kFromTheRight);
    const s16 dropInterval = ReadRecordField<s16>(pTlv, ExplosionSetRecord::kDropInterval);
    const s16 edgeGap = ReadRecordField<s16>(pTlv, ExplosionSetRecord::kEdgeGap);
    const s16 dropSpacing = ReadRecordField<s16>(pTlv, ExplosionSetRecord::kDropSpacing);
    const u16 background = ReadRecordField<u16>(pTlv, ExplosionSetRecord::kBackground);

    mAreaLeft = pTlv->mTopLeft.x;
    mAreaTop = pTlv->mTopLeft.y;
    mAreaWidth = static_cast<s16>(pTlv->mBottomRight.x - pTlv->mTopLeft.x);
    if (background)
    {
        mSpriteScale = kHalfScale;
    }
    // The delay counts updates: with 3, three updates bring it to zero and the fourth drops the
    // first item.
    mCountdown = startDelay;
    // Exactly 1 sets either of these two flags and any other value clears it, so a new record
    // replaces the choices of the one before.
    mSetFlags = static_cast<u16>(dropItems == 1 ? mSetFlags | kDropsItems : mSetFlags & ~kDropsItems);
    mSetFlags = static_cast<u16>(fromTheRight == 1 ? mSetFlags | kFromTheRightEdge : mSetFlags & ~kFromTheRightEdge);
    mDropInterval = dropInterval;
    // Must follow the choice of scale above, since the conversion to pixels reads it.
    mEdgeGap = GridBlocksToPixels(edgeGap, mSpriteScale);
    mDropSpacing = GridBlocksToPixels(dropSpacing, mSpriteScale);
    mSwitchId = switchId;
    // A record never disables a running bombardment.
    if (!bEnabled_5C1BB6)
    {
        bEnabled_5C1BB6 = static_cast<s16>(startEnabled);
    }
    // Opens the way for the drops and the switch test in the update, which need the fields filled
    // in above.
    mSetFlags |= kSetUpByRecord;
    mDropIndex = 0;
}

// Without a record set up, this brings only the shaking; items wait for Init.
void ExplosionSet::Start_415300()
{
    bEnabled_5C1BB6 = 1;
}

void ExplosionSet::vUpdate_414E30()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    if (bEnabled_5C1BB6)
    {
        mShakeIndex = static_cast<s16>(mShakeIndex + mShakeStep);
        // The index climbs from 0 to 7, turns, falls back to 0 and turns again, so one full swing
        // takes 14 updates.
        if (mShakeIndex > kHighestShakeIndexBeforeTurn || mShakeIndex <= 0)
        {
            mShakeStep = static_cast<s16>(-mShakeStep);
        }

        if ((mSetFlags & kSetUpByRecord) && (mSetFlags & kDropsItems))
        {
            // The drop happens on an update of its own, after the countdown has reached zero. An
            // interval of 10 therefore puts drops 11 updates apart.
            if (mCountdown <= 0)
            {
                DropItem();
            }
            else
            {
                --mCountdown;
            }
        }
    }

    // Tested after the shaking, so a set enabled here first shakes on the next update. A switch id
    // of zero or less means that no switch is watched.
    if (!bEnabled_5C1BB6 && (mSetFlags & kSetUpByRecord) && mSwitchId > 0 &&
        SwitchStates_Get_466020(static_cast<u16>(mSwitchId)))
    {
        bEnabled_5C1BB6 = 1;
    }
}

void ExplosionSet::DropItem()
{
    const s32 left = mAreaLeft;
    const s32 right = left + mAreaWidth;
    s32 x = 0;
    if (mSetFlags & kFromTheRightEdge)
    {
        // With an area from 100 to 500, a gap of 25 and a spacing of 50, the drops fall at 475,
        // 425 and so on down to 125. The ninth would land at 75, past the left edge, so the row
        // starts over at 475.
        x = right - mDropIndex * mDropSpacing - mEdgeGap;
        if (left >= x)
        {
            x = right - mEdgeGap;
            mDropIndex = 0;
        }
    }
    else
    {
        // The mirror case: the same numbers give 125 up to 475, and then 525 wraps back to 125.
        x = left + mEdgeGap + mDropIndex * mDropSpacing;
        if (x >= right)
        {
            x = left + mEdgeGap;
            mDropIndex = 0;
        }
    }

    if (auto* item = mivo_new<FallingItem>())
    {
        item->ctor_427560(static_cast<s16>(x), mAreaTop, FP_Less(mSpriteScale, kFullScale) ? 1 : 0, 0, 0, 1, 0);
    }
    // Counted after a wrap as well, so the drop that follows lands one spacing further on instead
    // of on the same spot.
    ++mDropIndex;
    mCountdown = mDropInterval;

    if (gMap_5C3030.currentLevel == kBlastsLevel)
    {
        const s16 chance = Math_RandomRange_496AB0(kBlastChanceMin, kBlastChanceMax);
        // Of the values 1 to 5, only 4 and 5 set off a blast.
        if (chance > kBlastChanceAbove)
        {
            const s16 blastY = Math_RandomRange_496AB0(static_cast<s16>(mAreaTop + kBlastBelowTopMin),
                                                       static_cast<s16>(mAreaTop + kBlastBelowTopMax));
            // The blast lies between the area's left edge and the item just dropped, whichever way
            // the row moves.
            const s16 blastX = Math_RandomRange_496AB0(mAreaLeft, static_cast<s16>(x));
            if (auto* blast = mivo_new<Explosion>())
            {
                blast->ctor_4A1200(FP_FromInteger(blastX), FP_FromInteger(blastY), mSpriteScale, 0);
            }
        }
    }
}

void ExplosionSet::vRender_4150D0(PrimHeader** ppOt)
{
    if (!bEnabled_5C1BB6)
    {
        return;
    }
    const s32 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    // The mask keeps the lookup within 0 to 7, the range the index swings through.
    PSX_Pos16 offset = kShakeOffsets[static_cast<std::size_t>(mShakeIndex & 7)];
    if (buffer == 1)
    {
        offset.y = static_cast<s16>(offset.y + kSecondBufferY);
    }
    // Each display buffer has its own primitive, held in the object because the ordering table
    // links to it and is read after this call has returned.
    Prim_ScreenOffset* pPrim = &mScreenOffset[buffer];
    InitType_ScreenOffset_4F5BB0(pPrim, &offset);
    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, kOffsetLayer), &pPrim->mBase);
}

void ExplosionSet::vScreenChanged_415190()
{
    // The enable flag is left alone here, so a running set goes on shaking across the camera
    // change while its drops and switch test pause.
    if (gMap_5C3030.nextLevel == gMap_5C3030.currentLevel && gMap_5C3030.nextPath == gMap_5C3030.currentPath)
    {
        // Within the path the set waits for a record of the new camera to set it up again.
        mSetFlags &= static_cast<u16>(~kSetUpByRecord);
        return;
    }
    mFlags.Set(kDead);
}
