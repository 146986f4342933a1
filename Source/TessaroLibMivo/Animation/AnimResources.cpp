#include "Animation/AnimResources.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

namespace {

constexpr AnimRecordEntry kNoEntry = {nullptr, 0, 0, 0, 0, 0};

constexpr s32 kAnimJexWalk = 375;
constexpr s32 kAnimDovePecking = 753;

// Lookups scan from the first row, so the order is part of the table.
constexpr AnimRecord kAnimRecords[] = {
    {static_cast<s32>(AnimId::None), kNoEntry, kNoEntry},
    {static_cast<s32>(AnimId::Jex_Blow_1), {"JEXBLOW.BAN", 7732, 50, 25, 25, 0}, {"JEXBLOW.BAN", 7208, 50, 25, 25, 0}},
    {static_cast<s32>(AnimId::Jex_Blow_Pal_4), {"JEXBLOW.BAN", 7732, 50, 25, 25, 1}, kNoEntry},
    // The hero's walk (whose frame table the hero start passes) and the dove flock pecking on the
    // ground. The frame-table offsets are of our own choosing; files, sizes and resource ids are the
    // ones the hero's and the doves' data name.
    {kAnimJexWalk, {"JEXBSIC.BAN", 43760, 135, 80, 10, 0}, kNoEntry},
    {static_cast<s32>(AnimId::Dust_Particle_692), {"DUST.BAN", 4488, 61, 44, 303, 0}, kNoEntry},
    {static_cast<s32>(AnimId::Loading_Icon_694), {"LOADING.BAN", 900, 50, 38, 8010, 0}, {"LOADING.BAN", 652, 50, 38, 8010, 0}},
    {static_cast<s32>(AnimId::Vapor_695), {"VAPOR.BAN", 5264, 61, 44, 305, 0}, kNoEntry},
    {kAnimDovePecking, {"DOVBASIC.BAN", 5580, 41, 20, 60, 0}, kNoEntry},
    {static_cast<s32>(AnimId::Small_Explosion_758), {"SMEXP.BAN", 14108, 99, 46, 372, 0}, kNoEntry},
};

// The second game's size check stops at this row whatever it holds.
constexpr s32 kMivoSizeCheckEndId = static_cast<s32>(AnimId::Small_Explosion_758);

const AnimRecordEntry& EntryOf(const AnimRecord& record, bool isMivo)
{
    return isMivo ? record.mMivo : record.mHesk;
}

} // namespace

FlatAnimRecord AnimRec(bool isMivo, s32 id)
{
    for (const AnimRecord& record : kAnimRecords)
    {
        if (record.mId == id)
        {
            const AnimRecordEntry& entry = EntryOf(record, isMivo);
            return FlatAnimRecord{record.mId,    entry.mBanName,    entry.mFrameTableOffset, entry.mMaxW,
                                  entry.mMaxH,   entry.mResourceId, entry.mPaletteId};
        }
    }
    Sys_FatalError("Missing animation entry");
}

FlatAnimRecord AnimRec_Mivo(s32 id)
{
    return AnimRec(true, id);
}

FlatAnimRecord AnimRec_Hesk(s32 id)
{
    return AnimRec(false, id);
}

void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo, s32 maxW, s32 maxH)
{
    // The background animations' table comes first; it has no rows yet.
    for (const AnimRecord& record : kAnimRecords)
    {
        if (isMivo && record.mId == kMivoSizeCheckEndId)
        {
            return;
        }
        const AnimRecordEntry& entry = EntryOf(record, isMivo);
        if (entry.mFrameTableOffset == frameTableOffset && entry.mMaxW == maxW && entry.mMaxH == maxH)
        {
            return;
        }
    }
    LOG_INFO("couldn't find AnimId for framtableoffset: " << frameTableOffset << " maxW " << maxW << " maxH " << maxH);
}

void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo)
{
    for (const AnimRecord& record : kAnimRecords)
    {
        if (EntryOf(record, isMivo).mFrameTableOffset == frameTableOffset)
        {
            return;
        }
    }
    LOG_INFO("couldn't find AnimId for framtableoffset: " << frameTableOffset);
}
