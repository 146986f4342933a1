#include "Events/Events.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/BaseGameObject.hpp"
#include "Input/InputJoystick.hpp"
#include "Logging/Logging.hpp"
#include "Menus/DebugMsg.hpp"
#include "Renderer/PixelGroups.hpp"

#include <immintrin.h>

#include <cstdint>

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

bool IsValidKind(s32 eventType)
{
    return eventType >= 0 && eventType < kEventKindCount;
}

EventHalf& ReadHalf()
{
    return sEventPtrs_5BC124.field_0_events[sEventsToUse_5BC1D4];
}

EventHalf& WriteHalf()
{
    return sEventPtrs_5BC124.field_0_events[1 - sEventsToUse_5BC1D4];
}

// Whole units, truncated toward zero and kept to 16 bits.
s16 WholeUnits(FixedPoint value)
{
    return static_cast<s16>(FP_GetExponent(value));
}

} // namespace

void Event_Broadcast_422BC0(s32 eventType, BaseGameObject* pSource)
{
    if (!IsValidKind(eventType))
    {
        LOG_ERROR("event kind " << eventType << " is outside 0.." << (kEventKindCount - 1) << ", ignored");
        return;
    }

    // A later broadcast of the same kind in this frame replaces the earlier source.
    WriteHalf().field_0_event_ptrs[eventType] = pSource;

    if (sVerboseEvents && eventType != kEventNoise && eventType != kEventSuspiciousNoise)
    {
        DebugMsg_Push(std::string("Event: ") + kEventNames[eventType], 5.0f, 0, 0, 127);
    }
}

BaseGameObject* Event_Get_Invalid(s16 eventType)
{
    // Named after the read the caller made.
    if (::Logging::Enabled(::Logging::Level::Error))
    {
        ::Logging::Line(::Logging::Level::Error, "Event_Get_422C00", " [E] ").Stream()
            << "event kind " << eventType << " is outside 0.." << (kEventKindCount - 1);
    }
    return nullptr;
}

void Events_Reset_422D70()
{
    for (EventHalf& half : sEventPtrs_5BC124.field_0_events)
    {
        for (BaseGameObject*& pSlot : half.field_0_event_ptrs)
        {
            pSlot = nullptr;
        }
    }
    sEventsToUse_5BC1D4 = 0;
}

void Events_Reset_Active_422DA0()
{
    // Last frame's readings go; this frame's broadcasts become readable for the next frame.
    for (BaseGameObject*& pSlot : ReadHalf().field_0_event_ptrs)
    {
        pSlot = nullptr;
    }
    sEventsToUse_5BC1D4 = sEventsToUse_5BC1D4 ? 0 : 1;
}

BaseAnimatedWithPhysicsGameObject* Event_Is_Event_In_Range_422C30(s16 eventType, FixedPoint x, FixedPoint y, s16 scale)
{
    BaseGameObject* pSource = Event_Get_422C00(eventType);
    if (!pSource)
    {
        return nullptr;
    }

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
        return pAnimated;
    }
    return nullptr;
}

namespace {

// Both halves' slots, one after the other: the check below reads them as one run.
constexpr s32 kSlotsInTable = 2 * kEventKindCount;
static_assert(sizeof(EventTable) == kSlotsInTable * sizeof(BaseGameObject*));
static_assert(kSlotsInTable % 4 == 0);

// Whether any slot of either half holds the object, four slots a compare: most objects destroyed
// were never an event's source, and every object's destruction comes here.
[[gnu::target("avx2")]] bool TableHoldsWide(const BaseGameObject* pObj)
{
    const auto* slots = &sEventPtrs_5BC124.field_0_events[0].field_0_event_ptrs[0];
    const __m256i wanted = _mm256_set1_epi64x(static_cast<long long>(reinterpret_cast<std::uintptr_t>(pObj)));
    __m256i hits = _mm256_setzero_si256();
    for (s32 i = 0; i < kSlotsInTable; i += 4)
    {
        const __m256i held = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&slots[i]));
        hits = _mm256_or_si256(hits, _mm256_cmpeq_epi64(held, wanted));
    }
    return !_mm256_testz_si256(hits, hits);
}

} // namespace

void Event_Cancel_For_Obj_422DF0(BaseGameObject* pObj)
{
    if (PixelGroups::ProcessorHasAvx2() && !TableHoldsWide(pObj))
    {
        return;
    }
    for (EventHalf& half : sEventPtrs_5BC124.field_0_events)
    {
        for (BaseGameObject*& pSlot : half.field_0_event_ptrs)
        {
            if (pSlot == pObj)
            {
                pSlot = nullptr;
            }
        }
    }
}
