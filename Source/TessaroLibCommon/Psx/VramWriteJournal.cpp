#include "Psx/VramWriteJournal.hpp"

#include <cstdint>

namespace VramWriteJournal {

namespace {

// Corners from the top-left in, to the bottom-right out; a write to all of video memory covers
// every rectangle.
struct Entry
{
    s32 left;
    s32 top;
    s32 right;
    s32 bottom;
};

constexpr Entry kAll{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

Mark sNow = 0;
// The last write that stood for all of video memory.
Mark sLastAll = 0;
// Write n is at n % kRingEntries while n > sNow - kRingEntries.
Entry sRing[kRingEntries] = {};
s32 sScopes = 0;

} // namespace

Mark Now()
{
    return sNow;
}

void NoteRect(const PSX_RECT& rect)
{
    ++sNow;
    sRing[sNow % kRingEntries] = Entry{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

void NoteAll()
{
    ++sNow;
    sLastAll = sNow;
    sRing[sNow % kRingEntries] = kAll;
}

bool UnwrittenSince(Mark mark, const PSX_RECT& rect)
{
    if (mark > sNow || sLastAll > mark || sNow - mark >= kRingEntries)
    {
        return false;
    }
    const s32 left = rect.x;
    const s32 top = rect.y;
    const s32 right = rect.x + rect.w;
    const s32 bottom = rect.y + rect.h;
    for (Mark n = mark + 1; n <= sNow; ++n)
    {
        const Entry& entry = sRing[n % kRingEntries];
        if (entry.left < right && entry.top < bottom && left < entry.right && top < entry.bottom)
        {
            return false;
        }
    }
    return true;
}

RectWriteScope::RectWriteScope(const PSX_RECT& rect)
{
    ++sScopes;
    NoteRect(rect);
}

RectWriteScope::~RectWriteScope()
{
    --sScopes;
}

bool LocksAreNoted()
{
    return sScopes == 0;
}

} // namespace VramWriteJournal
