/*
 * Keeps the table of a worker's brain functions and decides when workers reply, which bird portal
 * one runs to and whether it may man a work wheel. The counts of alerted and portal-bound workers
 * are shared by the whole group, while flags on the worker record its own part in them. A wheel is
 * judged by two things together: the map record holding its switch id and the wheel object above
 * that record. Timers hold frame numbers, compared with the current frame.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Psx/Primitives.hpp"

#include <algorithm>

namespace {

constexpr u16 kStableDelays[6] = {0, 6, 12, 18, 24, 30};
constexpr s32 kPortalReachX = 368;
constexpr s32 kPortalFloorReach = 10;
constexpr s32 kPortalWallHeight = 50;
constexpr s32 kWheelHeight = 50;
constexpr s32 kWheelSwitchDelay = 20;
constexpr s32 kAfterWheelSwitchDelay = 45;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The work-wheel record at the point, or null.
Path_TLV* WheelRecordAt(FixedPoint x, FixedPoint y)
{
    if (!sPath_dword_BB47C0)
    {
        return nullptr;
    }
    const s16 ix = static_cast<s16>(FP_GetExponent(x));
    const s16 iy = static_cast<s16>(FP_GetExponent(y));
    return sPath_dword_BB47C0->TLV_Get_At_4DB4B0(ix, iy, ix, iy, TlvTypes::WorkWheel_79);
}

// A wheel record is refused, naming it, when it is too short to hold its switch id.
bool WheelSwitchOn(Path_TLV* pTlv)
{
    return SwitchStates_Get_466020(ReadRecordField<u16>(pTlv, WorkWheelRecord::kSwitchId)) != 0;
}

} // namespace

// Positions must match the numbers in the brain names, because the damage code writes such numbers
// into mBrainIndex, for example 5 for the shrivel death and 7 for the fall.
const Tallek::TTallekBrainFn sTallek_brain_table[Tallek::kBrainCount] = {
    &Tallek::Brain_0_GiveRings_470C10,
    &Tallek::Brain_1_Chisel_47C5F0,
    &Tallek::Brain_2_Scrub_47D270,
    &Tallek::Brain_3_TurnWheel_47E0D0,
    &Tallek::Brain_4_ListeningToJex_477B40,
    &Tallek::Brain_5_ShrivelDeath_4714A0,
    &Tallek::Brain_6_Escape_47A560,
    &Tallek::Brain_7_FallAndSmackDeath_471600,
    &Tallek::Brain_8_AngryWorker_47E910,
    &Tallek::Brain_9_Sick_47A910,
};

u16 Tallek::StableDelay_477570()
{
    // The index wraps at the number of alerted workers, six at most because the table has six
    // entries. With three alerted, successive calls give 0, 6, 12 and then 0 again.
    if (sDelayIdx_5C3014 >= std::min<s16>(sAlertedQelCount_5C3010, 6))
    {
        sDelayIdx_5C3014 = 0;
    }
    // A count gone negative still reads the table's first entry.
    if (sDelayIdx_5C3014 < 0)
    {
        sDelayIdx_5C3014 = 0;
    }
    return kStableDelays[sDelayIdx_5C3014++];
}

void Tallek::AddAlerted()
{
    // The flag makes a worker count once however often it is alerted, and RemoveAlerted needs the
    // same flag before it lowers the count.
    if (mBrainFlags & kAlerted)
    {
        return;
    }
    mBrainFlags |= kAlerted;
    sAlertedQelCount_5C3010++;
    LOG_INFO("Alert added " << sAlertedQelCount_5C3010);
}

void Tallek::RemoveAlerted()
{
    if (!(mBrainFlags & kAlerted))
    {
        return;
    }
    sAlertedQelCount_5C3010--;
    mBrainFlags &= static_cast<u16>(~kAlerted);
    LOG_INFO("Alert removed " << sAlertedQelCount_5C3010);
}

bool Tallek::CheckForPortal_4775E0()
{
    // A portal already chosen is kept while its object exists; once the id finds nothing, the
    // search runs again.
    if (mBirdPortalId != -1 && sObjectIds_5C1B70.Find_449CF0(mBirdPortalId))
    {
        return false;
    }
    for (s16 event : {static_cast<s16>(kEventPortalOpen), static_cast<s16>(kEventOtherPortalOpen)})
    {
        BaseGameObject* pObj = Event_Get_422C00(event);
        if (!pObj || pObj->Type() != MivoTypes::eBirdPortal_99)
        {
            continue;
        }
        auto* pPortal = static_cast<BirdPortal*>(pObj);
        const FixedPoint dx = pPortal->mXPos - mPosX;
        // Both limits are exclusive and compare whole units: a portal 367 across and 9 up or down
        // passes, 368 or 10 does not.
        if (FP_GetExponent(FP_Abs(dx)) >= kPortalReachX ||
            FP_GetExponent(FP_Abs(pPortal->mHitY - mPosY)) >= kPortalFloorReach)
        {
            continue;
        }
        // dx keeps its sign, so the wall probe runs towards the portal on either side.
        if (WallHit_408750(FP_Multiply(FP_FromInteger(kPortalWallHeight), mSpriteScale), dx))
        {
            continue;
        }
        if (pPortal->mPortalType != PortalType::Qel_1 && pPortal->mPortalType != PortalType::Vortaal_2)
        {
            continue;
        }
        if (sActiveHero_5C1B68)
        {
            sActiveHero_5C1B68->ChangeChantState_45BB90(1);
        }
        mBirdPortalId = pPortal->mObjectId;
        sGoingToBirdPortalQelCount_5C3012++;
        mBrainFlags2 |= kGoingToPortal;
        return true;
    }
    return false;
}

// True only for a wheel still to be turned: the record's switch must be off and a wheel object
// must stand above the point, at a height that shrinks with the sprite scale.
bool Tallek::FindWheel_4777B0(FixedPoint x, FixedPoint y)
{
    Path_TLV* pTlv = WheelRecordAt(x, y);
    if (!pTlv || WheelSwitchOn(pTlv))
    {
        return false;
    }
    const FixedPoint wheelY = y - FP_Multiply(FP_FromInteger(kWheelHeight), mSpriteScale);
    return FindObjectOfType_425180(MivoTypes::eWorkWheel_148, x, wheelY) != nullptr;
}

bool Tallek::StopAtWheel_477880()
{
    // If the grid step is 25 and the worker faces left, block is -25: the wheel is sought about 10
    // units to the left, and the box checked for other workers reaches about 20.
    FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
    if (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX)
    {
        block = -block;
    }
    if (!FindWheel_4777B0(mPosX + FP_Multiply(block, FP_FromDouble(0.4)), mPosY))
    {
        return false;
    }
    const FixedPoint farX = mPosX + FP_Multiply(block, FP_FromDouble(0.8));
    // The last two fields hold the right and bottom edges, not sizes; min and max keep the left
    // edge first when block is negative.
    const PSX_RECT ahead{static_cast<s16>(FP_GetExponent(std::min(mPosX, farX))),
                         static_cast<s16>(FP_GetExponent(mPosY - FP_FromInteger(5))),
                         static_cast<s16>(FP_GetExponent(std::max(mPosX, farX))),
                         static_cast<s16>(FP_GetExponent(mPosY))};
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return true;
    }
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
    {
        BaseGameObject* pObj = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!pObj)
        {
            break;
        }
        // Only a worker has the flags read below, whatever its type says.
        Tallek* pOther = pObj->Type() == MivoTypes::eTallek_110 ? AsWorker(pObj) : nullptr;
        if (pObj == this || !pOther)
        {
            continue;
        }
        PSX_RECT otherRect{};
        pOther->vGetBoundingRect(&otherRect, 1);
        if (!BoundingRectsOverlap(ahead, otherRect))
        {
            continue;
        }
        // A wheel is taken if the other worker is flagged as at it or stands still on a wheel
        // record; one walking through the box does not block it.
        if ((pOther->mBrainFlags & kAtWheel) ||
            (pOther->mVelocityX == FixedPoint{} && WheelRecordAt(pOther->mPosX, pOther->mPosY)))
        {
            return false;
        }
    }
    return true;
}

// Gives the sub state to go on with: the current one while waiting, 1 once the worker is to leave
// the wheel.
u16 Tallek::WheelSwitchWatch()
{
    if (!(mBrainFlags & kStopAfterWheelSwitch))
    {
        return mBrainSubState;
    }
    // No wheel record where the worker stands: nothing to watch.
    Path_TLV* pTlv = WheelRecordAt(mPosX, mPosY);
    if (!pTlv)
    {
        return mBrainSubState;
    }
    const bool on = WheelSwitchOn(pTlv);
    // Zero means no wait is running, so the deadline is set once. A switch first seen on at frame
    // 100 gives 120; a call at frame 120 lets go of the wheel and sets mBrainTimer to 165.
    if (on && mWheelSwitchTimer == 0)
    {
        mWheelSwitchTimer = Now() + kWheelSwitchDelay;
    }
    if (!on || Now() < mWheelSwitchTimer)
    {
        return mBrainSubState;
    }
    mWheelSwitchTimer = 0;
    mBrainFlags &= static_cast<u16>(~kAtWheel);
    mBrainTimer = Now() + kAfterWheelSwitchDelay;
    return 1;
}
