#pragma once

#include "Core/EventHalves.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

class BaseGameObject;
class BaseAnimatedWithPhysicsGameObject;

// Per-frame events between objects: one source pointer per kind, no queue, no payload. An event
// broadcast during one frame is read throughout the next one and is gone after it.

enum Event : s32
{
    kEventNoise = 0,
    kEventSpeaking = 1,
    kEventShooting = 2,
    kEventHeroDying = 4,
    kEventDeathReset = 5,
    kEventDeathResetEnd = 6,
    kEventResetting = 7,
    kEventJexOhm = 8,
    kEventSuspiciousNoise = 9,
    kEventLoudNoise = 10,
    kEventTallekDied = 11,
    kEventTallekLaugh = 12,
    kEventTallekAbuse = 13,
    kEventTallekComfort = 14,
    kEventAlarm = 18,
    kEventPortalOpen = 19,
    // Raised by every bird portal but the first in the object list.
    kEventOtherPortalOpen = 20,
    kEventScreenShake = 21,
};

// Kinds 0 to 21, named or not.
constexpr s32 kEventKindCount = 22;

// Size of one screen cell in world units.
constexpr s32 kGridMapWidth = 375;
constexpr s32 kGridMapHeight = 260;

using Events = EventHalves<BaseGameObject, kEventKindCount>;
using EventHalf = Events::Half;
using EventTable = Events::Table;

extern EventTable sEventPtrs_5BC124;
// Index of the half read this frame.
extern s16 sEventsToUse_5BC1D4;
// When set, every broadcast except the noise kinds shows an on-screen debug message.
extern u8 sVerboseEvents;

// Kinds outside 0..21 are a caller's fault: they are logged and ignored (null for the reads).
void Event_Broadcast_422BC0(s32 eventType, BaseGameObject* pSource);
// Inline: every object asks for a few kinds each frame.
inline BaseGameObject* Event_Get_422C00(s16 eventType)
{
    return Events::Get(sEventPtrs_5BC124, sEventsToUse_5BC1D4, eventType, "Event_Get_422C00");
}
void Events_Reset_422D70();
void Events_Reset_Active_422DA0();
// The source of the kind when it is an animated drawable object of the given scale (-1: any)
// standing in the same screen cell as (x, y); else null.
BaseAnimatedWithPhysicsGameObject* Event_Is_Event_In_Range_422C30(s16 eventType, FixedPoint x, FixedPoint y, s16 scale);
void Event_Cancel_For_Obj_422DF0(BaseGameObject* pObj);
