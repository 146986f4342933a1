#include "Core/HeskSwitchStates.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathRecordWalk.hpp"

#include <cstring>
#include <sstream>
#include <string>

// The saved block: the 256 switch states, then a flags byte and a state byte for every record of the
// current level, path by path (1 to 98, those with a name and a loaded "Path" resource), cell by cell
// in row-major order, each chain up to and including its last record. Nothing in the block says
// where a path or a chain ends: reading it back needs the same level data.

namespace Hesk {

namespace {

constexpr s32 kFirstPath = 1;
constexpr s32 kLastPath = 98;
constexpr u32 kSavedRecordSize = 2; // flags, state

static_assert(sizeof(SwitchStates::mData) == Map::kSavedSwitchStatesSize);

// Every record of the level in the block's order: visit(record, path, offset).
template <class Visit>
void WalkLevelRecords(const Map& map, Visit&& visit)
{
    for (s32 path = kFirstPath; path <= kLastPath; ++path)
    {
        const auto block = LevelPathRecordBlock(map, path);
        if (block)
        {
            WalkPathRecords(*block, [&](Path_TLV* tlv, u32 offset) {
                visit(tlv, path, offset);
                return true;
            });
        }
    }
}

// Objects that exist when the game is saved are made again from their records after loading.
u8 SavedFlags(u8 flags)
{
    if (BitField8_TlvFlags::Get(flags, Path_TLV::kFlagCreated))
    {
        BitField8_TlvFlags::Clear(flags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
    }
    return flags;
}

[[noreturn]] void DamagedSave(const Map& map, s32 path, u32 offset, const std::string& fault)
{
    std::ostringstream text;
    text << "Saved path-record block: the record at " << offset << " of \"Path\" " << path << " of "
         << Path_Get_BndName(static_cast<LevelIds>(map.mCurrentLevel)) << ": " << fault;
    LOG_ERROR(text.str());
    Sys_FatalError(text.str().c_str());
}

} // namespace

bool Map::SaveBlyData_446900(u8* destination)
{
    u32 records = 0;
    WalkLevelRecords(*this, [&](Path_TLV*, s32, u32) { ++records; });
    if (records > (kSavedStateSize - kSavedSwitchStatesSize) / kSavedRecordSize)
    {
        return false;
    }

    std::memcpy(destination, sSwitchStates_505568.mData, kSavedSwitchStatesSize);
    u8* out = destination + kSavedSwitchStatesSize;
    WalkLevelRecords(*this, [&](Path_TLV* tlv, s32, u32) {
        *out++ = SavedFlags(tlv->mFlags);
        *out++ = tlv->mTlvState;
    });
    return true;
}

void Map::RestoreBlyData_446A90(const u8* source)
{
    // The block is checked whole against the level before anything is written, so that a damaged
    // one changes nothing. Its chains must end where the level's do: the walks afterwards rely on
    // the last-record flags that the check of the "Path" blocks set.
    u32 at = kSavedSwitchStatesSize;
    WalkLevelRecords(*this, [&](Path_TLV* tlv, s32 path, u32 offset) {
        if (at + kSavedRecordSize > kSavedStateSize)
        {
            DamagedSave(*this, path, offset,
                        "the level has more records than the block's " + std::to_string(kSavedStateSize) +
                            " bytes hold");
        }
        const bool savedLast = BitField8_TlvFlags::Get(source[at], Path_TLV::kFlagLastInCell);
        if (savedLast != BitField8_TlvFlags::Get(tlv->mFlags, Path_TLV::kFlagLastInCell))
        {
            DamagedSave(*this, path, offset,
                        savedLast ? "the save ends its chain there, the level does not"
                                  : "the level ends its chain there, the save does not");
        }
        at += kSavedRecordSize;
    });

    std::memcpy(sSwitchStates_505568.mData, source, kSavedSwitchStatesSize);
    const u8* in = source + kSavedSwitchStatesSize;
    WalkLevelRecords(*this, [&](Path_TLV* tlv, s32, u32) {
        tlv->mFlags = *in++;
        tlv->mTlvState = *in++;
    });
}

} // namespace Hesk
