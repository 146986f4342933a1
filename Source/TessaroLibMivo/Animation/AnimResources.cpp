/*
 * Turns animation, background and palette ids into flat records holding one game's data, and
 * checks that frame table offsets are known. Lookups walk a table shared by both games and end the
 * program when the id has no row; a row whose entry for the chosen game is empty still counts as
 * found. The frame table checks only log, and they keep their successful answers in one set for
 * the whole run, so repeated set-ups skip the table walk.
 */
#include "Animation/AnimResources.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

#include <set>
#include <tuple>

namespace {

// The second game's sized check stops at this row whatever it holds.
constexpr s32 kMivoSizeCheckEndId = static_cast<s32>(AnimId::Small_Explosion_758);

// Returns a reference into the row itself, so no entry is copied. An entry without a file name is
// passed on as it is, and callers have to test the name themselves.
template <typename Record>
const auto& EntryOf(const Record& record, bool isMivo)
{
    return isMivo ? record.mMivo : record.mHesk;
}

// Lookups scan from the first row: the first row with the id, or null.
template <typename Record>
const Record* FindRow(std::span<const Record> table, s32 id)
{
    for (const Record& record : table)
    {
        if (record.mId == id)
        {
            return &record;
        }
    }
    return nullptr;
}

} // namespace

FlatAnimRecord AnimRec(bool isMivo, s32 id)
{
    const AnimRecord* record = FindRow(AnimRecordTable(), id);
    if (!record)
    {
        Sys_FatalError("Missing animation entry");
    }
    const AnimRecordEntry& entry = EntryOf(*record, isMivo);
    return FlatAnimRecord{record->mId,  entry.mBanName,    entry.mFrameTableOffset, entry.mMaxW,
                          entry.mMaxH,  entry.mResourceId, entry.mPaletteId};
}

FlatAnimRecord AnimRec_Mivo(s32 id)
{
    return AnimRec(true, id);
}

FlatAnimRecord AnimRec_Hesk(s32 id)
{
    return AnimRec(false, id);
}

FlatBgAnimRecord BgAnimRec(bool isMivo, s32 id)
{
    const BgAnimRecord* record = FindRow(BgAnimRecordTable(), id);
    if (!record)
    {
        // The id goes to the log because the fatal message has fixed text and would not tell which
        // row is absent.
        LOG_ERROR("couldn't find bg anim id " << id);
        Sys_FatalError("missing background animation entry for anim id");
    }
    const BgAnimRecordEntry& entry = EntryOf(*record, isMivo);
    return FlatBgAnimRecord{record->mId, entry.mFileName, entry.mFrameTableOffset, entry.mMaxW, entry.mMaxH};
}

FlatBgAnimRecord BgAnimRec_Mivo(s32 id)
{
    return BgAnimRec(true, id);
}

FlatBgAnimRecord BgAnimRec_Hesk(s32 id)
{
    return BgAnimRec(false, id);
}

FlatPalRecord PalRec(bool isMivo, s32 id)
{
    const PalRecord* record = FindRow(PalRecordTable(), id);
    if (!record)
    {
        Sys_FatalError("Missing pal entry");
    }
    const PalRecordEntry& entry = EntryOf(*record, isMivo);
    return FlatPalRecord{record->mId, entry.mFileName, entry.mResourceId};
}

FlatPalRecord PalRec_Mivo(s32 id)
{
    return PalRec(true, id);
}

FlatPalRecord PalRec_Hesk(s32 id)
{
    return PalRec(false, id);
}

// Background rows are tried first, then animation rows, and offset, width and height must all
// match in the same entry. An offset that exists with other sizes does not count.
bool FrameTableWithSizesKnown(std::span<const BgAnimRecord> bgRecords, std::span<const AnimRecord> animRecords,
                              s32 frameTableOffset, bool isMivo, s32 maxW, s32 maxH)
{
    for (const BgAnimRecord& record : bgRecords)
    {
        const BgAnimRecordEntry& entry = EntryOf(record, isMivo);
        if (entry.mFrameTableOffset == frameTableOffset && entry.mMaxW == maxW && entry.mMaxH == maxH)
        {
            return true;
        }
    }
    for (const AnimRecord& record : animRecords)
    {
        // This test comes before the comparison, so for the second game the row with id 758
        // answers true even if its own sizes differ, and rows after it are not reached. The first
        // game's check walks the whole table.
        if (isMivo && record.mId == kMivoSizeCheckEndId)
        {
            return true;
        }
        const AnimRecordEntry& entry = EntryOf(record, isMivo);
        if (entry.mFrameTableOffset == frameTableOffset && entry.mMaxW == maxW && entry.mMaxH == maxH)
        {
            return true;
        }
    }
    return false;
}

namespace {

// The checks' answers that found a row, remembered: the tables never change, and every set-up of an
// animation asks again. An offset without a row is looked for, and logged, every time.
// Game, sized check, offset, sizes.
using KnownFrameTable = std::tuple<bool, bool, s32, s32, s32>;

std::set<KnownFrameTable>& KnownFrameTables()
{
    static std::set<KnownFrameTable> known;
    return known;
}

} // namespace

void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo, s32 maxW, s32 maxH)
{
    const KnownFrameTable key{isMivo, true, frameTableOffset, maxW, maxH};
    if (KnownFrameTables().count(key))
    {
        return;
    }
    if (!FrameTableWithSizesKnown(BgAnimRecordTable(), AnimRecordTable(), frameTableOffset, isMivo, maxW, maxH))
    {
        LOG_INFO("couldn't find AnimId for framtableoffset: " << frameTableOffset << " maxW " << maxW << " maxH "
                                                              << maxH);
        return;
    }
    KnownFrameTables().insert(key);
}

// Looks at animation rows only, not at background rows. The false in the key keeps these answers
// apart from the sized ones: without it, offset 500 found here would also pass as offset 500 with
// sizes 0 by 0.
void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo)
{
    const KnownFrameTable key{isMivo, false, frameTableOffset, 0, 0};
    if (KnownFrameTables().count(key))
    {
        return;
    }
    for (const AnimRecord& record : AnimRecordTable())
    {
        if (EntryOf(record, isMivo).mFrameTableOffset == frameTableOffset)
        {
            KnownFrameTables().insert(key);
            return;
        }
    }
    LOG_INFO("couldn't find AnimId for framtableoffset: " << frameTableOffset);
}
