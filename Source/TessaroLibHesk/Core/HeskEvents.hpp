#pragma once

#include "Core/EventHalves.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

class BaseGameObject;
class BaseAnimatedWithPhysicsGameObject;

// The events objects raise for each other: an event raised during one frame is read throughout the
// next one and is gone after it. One raiser per event; a later raise in the same frame wins.
enum HeskEvents : s32
{
    kEventNoise = 0,
    kEventSpeaking = 1,
    kEventShooting = 2,
    kEventHeroDying = 3,
    kEventDeathReset = 4,
    kEventDeathResetEnd = 5,
    kEventResetting = 6,
    kEventPossessionEnded = 7,
    kEventJexOhm = 8,
    kEventSwarmCall = 9,
    kEventSuspiciousNoise = 10,
    kEventMountRunning = 11,
    kEventUnused12 = 12,
    kEventUnused13 = 13,
    kEventLoudNoise = 14,
    kEventWorkerCallsHero = 15,
    kEventHeroCommotion = 16,
    kEventAlarm = 17,
    kEventPortalOpen = 18,
    kEventScreenShake = 19,
};

constexpr s32 kEventKindCount = 20;

using Events = EventHalves<BaseGameObject, kEventKindCount>;

extern Events::Table sEventPtrs_4FF9A8;
// The half read this frame (0 or 1).
extern s16 sEventsToUse_4FFA48;

// An event outside 0..19 is a caller's fault: logged and ignored, or read as null.
void Event_Broadcast_417220(s32 event, BaseGameObject* object);
BaseGameObject* Event_Get_417250(s16 event);
// Once a frame: last frame's readings go, and this frame's raises become readable.
void Events_Reset_Active_417320();
// Run by every object's destruction, so that no event names a destroyed object.
void Event_Cancel_For_Obj_417350(BaseGameObject* object);
// The raiser when it is a drawn animated object of exactly this scale, less than a display width
// (640) from x and a display height (240) from y; else null.
BaseAnimatedWithPhysicsGameObject* Event_Is_Event_In_Range_417270(s16 event, FixedPoint x, FixedPoint y, FixedPoint scale);

} // namespace Hesk
