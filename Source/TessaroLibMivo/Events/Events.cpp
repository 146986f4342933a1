/*
 * Wraps the two-half event table in plain functions that supply the shared table and, where
 * needed, the index of the half being read. Objects broadcast and query during their updates,
 * while the frame loop resets the active half once before those updates begin. The range query
 * adds conditions on the source object to a plain read. A static initialiser also hands the
 * gamepad code a way to ask whether the screen is shaking.
 */
#include "Events/Events.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/BaseGameObject.hpp"
#include "Input/InputJoystick.hpp"
#include "Logging/Logging.hpp"
#include "Menus/DebugMsg.hpp"

#include <string>

EventTable sEventPtrs_5BC124 = {};
s16 sEventsToUse_5BC1D4 = 0;
u8 sVerboseEvents = 0;

namespace {

// The gamepad rumbles while the screen shakes. Installed before main.
bool ScreenShakeEventSet()
{
    return Event_Get_422C00(kEventScreenShake) != nullptr;
}
[[maybe_unused]] const bool sShakeSourceInstalled = (Input_SetShakeEventSource(&ScreenShakeEventSet), true);

// Shown only by the verbose log; unnamed kinds have no text.
const char* const kEventNames[kEventKindCount] = {
    "Noise",
    "Speaking",
    "Shooting",
    "",
    "HeroDying",
    "DeathReset",
    "DeathResetEnd",
    "Resetting",
    "JexOhm",
    "SuspiciousNoise",
    "LoudNoise",
    "TallekDied",
    "TallekLaugh",
    "TallekAbuse",
    "TallekComfort",
    "",
    "",
    "",
    "Alarm",
    "PortalOpen",
    "",
    "ScreenShake",
};

// Whole units, truncated toward zero and kept to 16 bits.
s16 WholeUnits(FixedPoint value)
{
    return static_cast<s16>(FP_GetExponent(value));
}

} // namespace

void Event_Broadcast_422BC0(s32 eventType, BaseGameObject* pSource)
{
    // Returning here also protects the name lookup below, since a rejected kind would index
    // outside kEventNames.
    if (!Events::Broadcast(sEventPtrs_5BC124, sEventsToUse_5BC1D4, eventType, pSource, "Event_Broadcast_422BC0"))
    {
        return;
    }

    if (sVerboseEvents && eventType != kEventNoise && eventType != kEventSuspiciousNoise)
    {
        DebugMsg_Push(std::string("Event: ") + kEventNames[eventType], 5.0f, 0, 0, 127);
    }
}

void Events_Reset_422D70()
{
    Events::ResetAll(sEventPtrs_5BC124, sEventsToUse_5BC1D4);
}

void Events_Reset_Active_422DA0()
{
    Events::ResetActive(sEventPtrs_5BC124, sEventsToUse_5BC1D4);
}

BaseAnimatedWithPhysicsGameObject* Event_Is_Event_In_Range_422C30(s16 eventType, FixedPoint x, FixedPoint y, s16 scale)
{
    BaseGameObject* pSource = Event_Get_422C00(eventType);
    if (!pSource)
    {
        return nullptr;
    }

    // The animated flag has to be tested before the downcast below, which does no check of its
    // own.
    if (!pSource->mFlags.Get(BaseGameObject::kIsAnimatedObject) || !pSource->mFlags.Get(BaseGameObject::kDrawable))
    {
        return nullptr;
    }

    auto* pAnimated = static_cast<BaseAnimatedWithPhysicsGameObject*>(pSource);
    if (scale != -1 && pAnimated->mScale != scale)
    {
        return nullptr;
    }

    // Same screen cell; the division truncates toward zero, so cell 0 spans -374 to 374.
    if (WholeUnits(x) / kGridMapWidth == WholeUnits(pAnimated->mPosX) / kGridMapWidth
        && WholeUnits(y) / kGridMapHeight == WholeUnits(pAnimated->mPosY) / kGridMapHeight)
    {
        // Cells decide, not distance: x 380 and x 700 both divide to column 1 and match, while 740
        // and 760 fall in columns 1 and 2 and do not.
        return pAnimated;
    }
    return nullptr;
}

void Event_Cancel_For_Obj_422DF0(BaseGameObject* pObj)
{
    // No half index is passed, because the object may be the source in either half. The table
    // holds plain pointers, so an entry must not outlive its object.
    Events::Cancel(sEventPtrs_5BC124, pObj);
}
