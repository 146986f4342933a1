#pragma once

// The level the hesk_saved_path_state target restores saved path-record blocks over, shared with its
// seed writer so that the seeds match its records: the first game's level 2 with its paths 3 and 5
// loaded (paths 1, 2 and 6 are named but not loaded). Path 3 has a chain of three records in cell 0
// that cell 5 shares, a record of length 500 that the block check makes the last of its chain in
// cell 2 with a record behind it, and a cell whose entry is 0x100000; path 5 has one record.

#include "Map/HeskMap.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <cstring>
#include <vector>

namespace Fuzz::HeskSavedPathStateWorld {

inline constexpr s16 kLevel = 2;
inline constexpr s16 kPaths[] = {3, 5};

struct LoadedPath
{
    s16 path;
    u8** handle;
    u32 size;
};

inline Fixtures::HeskPathRecord Record(s16 type, u8 state, std::size_t fieldBytes = 0)
{
    Fixtures::HeskPathRecord record;
    record.type = type;
    record.state = state;
    record.x1 = 100;
    record.y1 = 100;
    record.x2 = 200;
    record.y2 = 200;
    record.fields.assign(fieldBytes, 0);
    return record;
}

inline void PutEntry(const LoadedPath& loaded, u32 cell, s32 entry)
{
    const Hesk::PathData* data =
        Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(kLevel), static_cast<u16>(loaded.path))->mPathData;
    std::memcpy(*loaded.handle + data->mIndexTableOffset + cell * 4, &entry, 4);
}

// A fresh heap with the level's two blocks, the map on path 3's first cell.
inline std::vector<LoadedPath> Load()
{
    Hesk::ResourceManager::Init_454DA0();
    Hesk::gMap_507BA8 = Hesk::Map{};
    std::vector<LoadedPath> loaded;
    for (const s16 path : kPaths)
    {
        Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, path);
        if (path == 3)
        {
            Fixtures::HeskPathRecord refused = Record(4, 4);
            refused.length = 500;
            desc.chains = {{Record(1, 1, 8), Record(2, 2), Record(3, 3)}, {}, {refused, Record(5, 5)}, {}, {Record(6, 6)}};
        }
        else
        {
            desc.chains = {{}, {}, {}, {Record(9, 9)}};
        }
        u8** handle = Fixtures::LoadHeskPathBlock(kLevel, path, desc);
        loaded.push_back({path, handle, static_cast<u32>(Fixtures::WriteHeskPathBlock(desc).size())});
    }
    PutEntry(loaded[0], 4, 0x100000);
    PutEntry(loaded[0], 5, 0);
    Fixtures::PutHeskMapOnCell(kLevel, kPaths[0], 0, 0);
    return loaded;
}

} // namespace Fuzz::HeskSavedPathStateWorld
