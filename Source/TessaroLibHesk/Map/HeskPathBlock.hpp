#pragma once

#include "Core/Types.hpp"
#include "Map/HeskLevelIds.hpp"
#include "Map/HeskPathTables.hpp"
#include "Map/HeskPathTlv.hpp"

#include <string>

// A path's "Path" block: the camera grid (one 8-byte entry a cell, cell x + y * across), the
// collision lines, the path records chained per cell, and the index table (one s32 a cell: the
// offset of the cell's first record from the object offset). Where each part lies comes from the
// path's PathData and CollisionInfo, not from the block.

namespace Hesk {

inline constexpr u32 kCollisionLineSize = 20;
inline constexpr u32 kIndexEntrySize = 4;
// Index entries meaning "no records": -1, and every entry from 0x100000 on.
inline constexpr s32 kNoRecords = -1;
inline constexpr s32 kFirstNoRecordsEntry = 0x100000;
// References keep a record's offset as a signed 16-bit value.
inline constexpr u32 kMaxRecordOffset = 0x7FFF;

inline bool IndexEntryHasRecords(s32 entry)
{
    return entry != kNoRecords && entry < kFirstNoRecordsEntry;
}

// A grid entry whose first byte is 0 is a cell without a camera.
inline bool CameraGridEntryHasCamera(const u8* entry)
{
    return entry[0] != 0;
}

// The camera's resource id: the path digits at positions 3 and 4 and the camera digits at 6 and 7
// (the path x 100 + the camera).
inline u32 CameraGridEntryResourceId(const u8* entry)
{
    const auto digit = [entry](int at) { return static_cast<u32>(entry[at] - '0'); };
    return digit(3) * 1000 + digit(4) * 100 + digit(6) * 10 + digit(7);
}

// The camera's file name: the entry followed by ".CAM".
std::string CameraGridEntryFileName(const u8* entry);

// Checks a path's block once, before anything walks it: the grid, the lines, the record area (the
// bytes from the object offset up to the index table) and the index table must lie inside the
// block, the record area clear of the grid and the lines, each index entry must mean no records or
// name a record inside the record area, and no record reached may share bytes with another. Any
// other fault ends the program with the error box naming the path file and the fault. Each chain is then walked
// once with the length rule, which marks a record of a bad length as the last of its chain; a record
// whose next record would leave the record area, or could not be read in place, is marked the last
// too, with a warning. A valid block is left as it is.
void CheckPathBlock(u8* block, u32 blockSize, const PathData& data, const CollisionInfo& collision, LevelIds level,
                    s16 path);

} // namespace Hesk
