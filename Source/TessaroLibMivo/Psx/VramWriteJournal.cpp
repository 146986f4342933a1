/*
 * Numbers every noted write to video memory and keeps the latest ones in a ring, so that a caller
 * can take a mark with Now and later ask UnwrittenSince whether a rectangle is untouched. A false
 * answer can also mean that the journal no longer knows.
 */
#include "Psx/VramWriteJournal.hpp"

namespace VramWriteJournal {

namespace {

struct Entry
{
    PSX_RECT rect;
    bool all;
};

Mark sNow = 0;
// The last write that stood for all of video memory.
Mark sLastAll = 0;
// Write n is at n % kRingEntries while n > sNow - kRingEntries.
Entry sRing[kRingEntries] = {};
s32 sScopes = 0;

bool Overlap(const PSX_RECT& a, const PSX_RECT& b)
{
    return a.x < b.x + b.w && a.y < b.y + b.h && b.x < a.x + a.w && b.y < a.y + a.h;
}

} // namespace

Mark Now()
{
    return sNow;
}

void NoteRect(const PSX_RECT& rect)
{
    ++sNow;
    sRing[sNow % kRingEntries] = Entry{rect, false};
}

void NoteAll()
{
    ++sNow;
    sLastAll = sNow;
    sRing[sNow % kRingEntries] = Entry{PSX_RECT{}, true};
}

bool UnwrittenSince(Mark mark, const PSX_RECT& rect)
{
    if (mark > sNow || sLastAll > mark || sNow - mark >= kRingEntries)
    {
        return false;
    }
    // With mark 5 and sNow 8, writes 6, 7 and 8 are tested; the write at the mark itself is not.
    for (Mark n = mark + 1; n <= sNow; ++n)
    {
        const Entry& entry = sRing[n % kRingEntries];
        if (entry.all || Overlap(entry.rect, rect))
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
