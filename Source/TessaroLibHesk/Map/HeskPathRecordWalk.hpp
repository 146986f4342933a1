#pragma once

#include "Core/Types.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathBlock.hpp"
#include "Map/HeskPathTables.hpp"
#include "Map/HeskPathTlv.hpp"

#include <cstring>
#include <optional>

// The map's walks over the records of a path of the current level. They walk in place: every block
// they reach was checked once when the map looked it up (CheckPathBlock), so its index entries name
// records inside its record area and every chain ends inside it.

namespace Hesk {

// A loaded path's "Path" block with the path data that says where its parts lie. The grid's size is
// the data's, which the block was checked against (the map's width and height are made from it).
struct PathRecordBlock
{
    PathRecordBlock(u8* block_, const PathData* data_)
        : block(block_)
        , data(data_)
        , across(CamerasAcross(*data_))
        , down(CamerasDown(*data_))
    {
    }

    u8* block;
    const PathData* data;
    s32 across;
    s32 down;

    u8* RecordArea() const { return block + data->mObjectOffset; }
    Path_TLV* RecordAt(u32 offset) const { return reinterpret_cast<Path_TLV*>(RecordArea() + offset); }
    u32 Cells() const { return static_cast<u32>(across) * static_cast<u32>(down); }

    // The cell's number, or nothing for a cell outside the grid.
    std::optional<u32> CellAt(s32 column, s32 row) const
    {
        if (column < 0 || row < 0 || column >= across || row >= down)
        {
            return std::nullopt;
        }
        return static_cast<u32>(column + row * across);
    }

    s32 IndexEntry(u32 cell) const
    {
        s32 entry = 0;
        std::memcpy(&entry, block + data->mIndexTableOffset + cell * kIndexEntrySize, sizeof(entry));
        return entry;
    }

    // The cell's first record, or null for a cell without records.
    Path_TLV* FirstRecord(u32 cell) const
    {
        const s32 entry = IndexEntry(cell);
        return IndexEntryHasRecords(entry) ? RecordAt(static_cast<u32>(entry)) : nullptr;
    }
};

// The check refuses a block of a path without camera cells; this keeps the walks from dividing by
// a camera size of 0 where no checked block stands behind the data.
inline bool HasCameraGrid(const PathData& data)
{
    return data.mCameraWidth > 0 && data.mCameraHeight > 0;
}

// The block of the map's current path, or nothing when the map has no path loaded.
inline std::optional<PathRecordBlock> CurrentPathRecordBlock(const Map& map)
{
    u8** handle = map.GetPathResource(map.mCurrentPath);
    if (!handle || !*handle || !map.mPathData || !HasCameraGrid(*map.mPathData))
    {
        return std::nullopt;
    }
    return PathRecordBlock(*handle, map.mPathData);
}

// The block of a path of the map's current level whose level-table row has a name and whose "Path"
// resource is loaded, or nothing.
inline std::optional<PathRecordBlock> LevelPathRecordBlock(const Map& map, s32 path)
{
    u8** handle = map.GetPathResource(path);
    if (!handle || !*handle || map.mCurrentLevel < 0 || map.mCurrentLevel >= kLevelRecordCount)
    {
        return std::nullopt;
    }
    const PathBlyRec* row = Path_Get_Bly_Record_434650(static_cast<LevelIds>(map.mCurrentLevel), static_cast<u16>(path));
    if (!row->mBlyName || !row->mPathData || !HasCameraGrid(*row->mPathData))
    {
        return std::nullopt;
    }
    return PathRecordBlock(*handle, row->mPathData);
}

// One chain from the record at the offset: the length rule is applied to each record before
// visit(record, offset) sees it, and the chain ends after the record flagged the last. A visit that
// returns false ends the walk, which then gives false.
template <class Visit>
bool WalkPathChain(const PathRecordBlock& path, u32 offset, Visit&& visit)
{
    for (;;)
    {
        Path_TLV* tlv = path.RecordAt(offset);
        Path_TLV::CheckLength(tlv);
        if (!visit(tlv, offset))
        {
            return false;
        }
        if (BitField8_TlvFlags::Get(tlv->mFlags, Path_TLV::kFlagLastInCell))
        {
            return true;
        }
        offset += tlv->mLength;
    }
}

// Every chain of the path, cells in row-major order; the cells without records are skipped.
template <class Visit>
bool WalkPathRecords(const PathRecordBlock& path, Visit&& visit)
{
    for (u32 cell = 0; cell < path.Cells(); ++cell)
    {
        const s32 entry = path.IndexEntry(cell);
        if (IndexEntryHasRecords(entry) && !WalkPathChain(path, static_cast<u32>(entry), visit))
        {
            return false;
        }
    }
    return true;
}

} // namespace Hesk
