#pragma once

#include "Core/Types.hpp"

// Per-frame events between objects: one source pointer per kind, no queue, no payload. A broadcast
// goes into the half that is not read this frame, so it is read throughout the next frame and is
// gone after it. Each game instantiates this over its own object root and number of kinds.

template <class Object, s32 Kinds>
struct EventHalfOf
{
    Object* field_0_event_ptrs[Kinds];
};

template <class Object, s32 Kinds>
struct EventTableOf
{
    // One half is read this frame, the other collects this frame's broadcasts.
    EventHalfOf<Object, Kinds> field_0_events[2];
};

namespace EventHalvesDetail {

// "event kind N is outside 0..last", under the game's own operation name.
[[gnu::cold]] void LogKindOutside(const char* function, s32 kind, s32 kinds, bool ignored);
// Whether any of the count pointer slots (a multiple of 4) may hold the object; false only when it
// surely does not.
bool SlotsMayHold(const void* slots, s32 count, const void* object);

} // namespace EventHalvesDetail

template <class Object, s32 Kinds>
struct EventHalves
{
    using Table = EventTableOf<Object, Kinds>;
    using Half = EventHalfOf<Object, Kinds>;

    static constexpr bool IsValidKind(s32 kind) { return kind >= 0 && kind < Kinds; }

    // Kinds outside the table are a caller's fault: logged under logAs and ignored (false).
    static bool Broadcast(Table& table, s16 readHalf, s32 kind, Object* source, const char* logAs)
    {
        if (!IsValidKind(kind))
        {
            EventHalvesDetail::LogKindOutside(logAs, kind, Kinds, true);
            return false;
        }
        // A later broadcast of the same kind in this frame replaces the earlier source.
        table.field_0_events[1 - readHalf].field_0_event_ptrs[kind] = source;
        return true;
    }

    // Inline: every object asks for a few kinds each frame. A kind outside the table logs and
    // reads null.
    static Object* Get(const Table& table, s16 readHalf, s32 kind, const char* logAs)
    {
        if (!IsValidKind(kind))
        {
            EventHalvesDetail::LogKindOutside(logAs, kind, Kinds, false);
            return nullptr;
        }
        return table.field_0_events[readHalf].field_0_event_ptrs[kind];
    }

    static void ResetAll(Table& table, s16& readHalf)
    {
        table = {};
        readHalf = 0;
    }

    // Last frame's readings go; this frame's broadcasts become readable for the next frame.
    static void ResetActive(Table& table, s16& readHalf)
    {
        table.field_0_events[readHalf] = {};
        readHalf = readHalf ? 0 : 1;
    }

    // Every object's destruction comes here, and most were never a source: a quick look at the
    // whole table first.
    static void Cancel(Table& table, const Object* object)
    {
        static_assert(sizeof(Table) == 2 * Kinds * sizeof(Object*));
        static_assert((2 * Kinds) % 4 == 0);
        if (!EventHalvesDetail::SlotsMayHold(&table, 2 * Kinds, object))
        {
            return;
        }
        for (Half& half : table.field_0_events)
        {
            for (Object*& slot : half.field_0_event_ptrs)
            {
                if (slot == object)
                {
                    slot = nullptr;
                }
            }
        }
    }
};
