#include "Animation/AnimResources.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The second game's sized check stops at this row whatever it holds.
constexpr s32 kMivoSizeCheckEndId = static_cast<s32>(AnimId::Small_Explosion_758);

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

// The first row with the id, as FindRow finds it, through an index built once: objects made on
// the frame path (flashes, cases, sparks) look their rows up every time.
const AnimRecord* FindAnimRow(s32 id)
{
    static const std::vector<s32> sFirstRow = [] {
        const std::span<const AnimRecord> table = AnimRecordTable();
        s32 largest = -1;
        for (const AnimRecord& record : table)
        {
            largest = std::max(largest, record.mId);
        }
        std::vector<s32> first(static_cast<std::size_t>(largest + 1), -1);
        for (std::size_t i = table.size(); i-- > 0;)
        {
            if (table[i].mId >= 0)
            {
                first[static_cast<std::size_t>(table[i].mId)] = static_cast<s32>(i);
            }
        }
        return first;
    }();
    if (id < 0)
    {
        return FindRow(AnimRecordTable(), id);
    }
    if (static_cast<std::size_t>(id) >= sFirstRow.size() || sFirstRow[static_cast<std::size_t>(id)] < 0)
    {
        return nullptr;
    }
    return &AnimRecordTable()[static_cast<std::size_t>(sFirstRow[static_cast<std::size_t>(id)])];
}

} // namespace

FlatAnimRecord AnimRec(bool isMivo, s32 id)
{
    const AnimRecord* record = FindAnimRow(id);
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

// The last answer that found a row, in front of the set: an effect's set-up asks twice in a row
// for the same table, and the set only grows, so a key once known stays known.
struct LastKnownFrameTable
{
    KnownFrameTable key{};
    bool valid = false;
};

LastKnownFrameTable& LastKnown()
{
    static LastKnownFrameTable last;
    return last;
}

bool IsKnown(const KnownFrameTable& key)
{
    LastKnownFrameTable& last = LastKnown();
    if (last.valid && last.key == key)
    {
        return true;
    }
    if (!KnownFrameTables().count(key))
    {
        return false;
    }
    last = {key, true};
    return true;
}

void RememberKnown(const KnownFrameTable& key)
{
    KnownFrameTables().insert(key);
    LastKnown() = {key, true};
}

} // namespace

void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo, s32 maxW, s32 maxH)
{
    const KnownFrameTable key{isMivo, true, frameTableOffset, maxW, maxH};
    if (IsKnown(key))
    {
        return;
    }
    if (!FrameTableWithSizesKnown(BgAnimRecordTable(), AnimRecordTable(), frameTableOffset, isMivo, maxW, maxH))
    {
        LOG_INFO("couldn't find AnimId for framtableoffset: " << frameTableOffset << " maxW " << maxW << " maxH "
                                                              << maxH);
        return;
    }
    RememberKnown(key);
}

void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo)
{
    const KnownFrameTable key{isMivo, false, frameTableOffset, 0, 0};
    if (IsKnown(key))
    {
        return;
    }
    for (const AnimRecord& record : AnimRecordTable())
    {
        if (EntryOf(record, isMivo).mFrameTableOffset == frameTableOffset)
        {
            RememberKnown(key);
            return;
        }
    }
    LOG_INFO("couldn't find AnimId for framtableoffset: " << frameTableOffset);
}
