#pragma once

#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

// What was written to video memory since a point in time, for a writer that wants to know whether
// what it put there is still in place. The image loads note their rectangle, kept in a ring of the
// last kRingEntries; every other way into video memory (a lock of its bitmap, a blit or fill onto
// its surface, a new surface) stands for all of it. An answer is "unwritten" only where the record
// covers every write since the mark.
namespace VramWriteJournal {

using Mark = u64;

inline constexpr u32 kRingEntries = 64;

// The mark of the last write: UnwrittenSince(Now(), r) holds until the next write that may meet r.
Mark Now();
void NoteRect(const PSX_RECT& rect);
void NoteAll();
// True when no write since the mark can have met the rectangle.
bool UnwrittenSince(Mark mark, const PSX_RECT& rect);

// While one lives, locks of video memory's bitmap are not noted: the writer notes its rectangle.
class RectWriteScope
{
public:
    explicit RectWriteScope(const PSX_RECT& rect);
    ~RectWriteScope();

    RectWriteScope(const RectWriteScope&) = delete;
    RectWriteScope& operator=(const RectWriteScope&) = delete;
};

// Whether a lock of video memory's bitmap is noted now.
bool LocksAreNoted();

} // namespace VramWriteJournal
