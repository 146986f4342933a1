/*
 * Expands compact constant rows into the per-level tables of paths, collision data, sounds and
 * names, and serves them by level and path. BuildLevel runs for each level during static
 * initialisation and links the tables by pointers into static arrays, so what the accessors hand
 * out stays valid for the whole run. The accessors check the level, and the path where they index
 * by it, before they touch a table; an id out of range is logged and ends the program. Several
 * return writable pointers, and a change made through one is seen by later calls.
 */
#include "Map/HeskPathTables.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/CameraFileName.hpp"
#include "Map/HeskLevelNames.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace Hesk {

// Indexed by level, then path. It stands outside the unnamed namespace, so code elsewhere can
// reach it directly, without the checks of the accessors below.
WorkerCounts sWorkerCounts[kLevelRecordCount][kPathsPerLevel];

namespace {

// A level's own values: reverb depth, background music and the CD-table row of its archive.
struct LevelSettings
{
    // When false, BuildLevel stops early and the other three values are not used.
    bool mHasPaths;
    s16 mReverb;
    s16 mMusicId;
    s32 mArchiveTableIndex;
};

// The position in the list is the level id, four to a line, so the entries without paths are
// levels 7 and 11.
constexpr LevelSettings kLevelSettings[kLevelRecordCount] = {
    {true, 16, 9, 1},   {true, 16, 8, 4},   {true, 23, 7, 12},  {true, 16, 5, 16},
    {true, 23, 6, 19},  {true, 16, 2, 7},   {true, 23, 3, 37},  {false, 0, 0, 0},
    {true, 16, 0, 25},  {true, 23, 1, 31},  {true, 16, 9, 52},  {false, 0, 0, 0},
    {true, 16, 8, 50},  {true, 16, 8, 40},  {true, 23, 6, 23},  {true, 23, 1, 35},
};

// One built-in path: its slot, its overlay, its grid of cameras, the two unread values, its
// collision lines and where its records and index table lie in its "Path" block.
struct BuiltInPath
{
    // Level and path together pick the slot to fill. If two rows named the same pair, the later
    // one would overwrite the earlier.
    s16 mLevel;
    // Used directly as an array index, so it must stay below kPathsPerLevel.
    s16 mPath;
    u16 mOverlayId;
    s16 mCamerasAcross;
    s16 mCamerasDown;
    s16 mField10;
    s16 mField12;
    u32 mLines;
    s32 mObjectOffset;
    s32 mIndexTableOffset;
};

// The order of the rows does not matter, because BuildLevel searches the whole list for each
// level. A level may skip path numbers; the skipped slots stay empty.
constexpr BuiltInPath kBuiltInPaths[] = {
    {0, 1, 0, 4, 10, 1024, 480, 0, 320, 524},
    {1, 15, 3, 12, 3, 1024, 480, 77, 1828, 11748},
    {1, 16, 3, 10, 3, 1024, 480, 31, 860, 6100},
    {1, 18, 3, 9, 3, 1024, 480, 32, 856, 6468},
    {1, 19, 3, 3, 1, 1024, 480, 4, 104, 1032},
    {1, 20, 3, 3, 3, 1024, 480, 30, 672, 3592},
    {2, 1, 11, 12, 3, 1024, 480, 48, 1248, 4792},
    {2, 2, 11, 8, 3, 1024, 480, 38, 952, 3084},
    {2, 3, 13, 3, 2, 1024, 480, 3, 108, 580},
    {2, 5, 13, 3, 2, 1024, 480, 12, 288, 1236},
    {2, 6, 13, 7, 2, 1024, 480, 12, 352, 1948},
    {3, 1, 15, 4, 4, 360, 280, 9, 308, 1696},
    {3, 2, 15, 6, 3, 360, 280, 24, 624, 2800},
    {3, 5, 15, 9, 5, 360, 280, 30, 960, 4316},
    {3, 6, 15, 1, 4, 360, 280, 20, 432, 1472},
    {3, 7, 15, 1, 2, 360, 280, 15, 316, 1056},
    {3, 8, 15, 4, 3, 360, 280, 19, 476, 1968},
    {3, 9, 15, 2, 1, 360, 280, 5, 116, 1172},
    {4, 1, 18, 5, 4, 360, 280, 64, 1440, 3276},
    {4, 2, 20, 9, 5, 360, 280, 72, 1800, 5472},
    {4, 3, 18, 3, 2, 360, 280, 46, 968, 2316},
    {4, 4, 20, 5, 4, 360, 280, 33, 820, 2508},
    {4, 5, 20, 5, 3, 360, 280, 14, 400, 1476},
    {4, 6, 20, 2, 6, 360, 280, 29, 676, 2928},
    {4, 7, 18, 5, 1, 360, 280, 34, 720, 2364},
    {4, 8, 20, 5, 3, 1024, 480, 7, 260, 1712},
    {5, 1, 6, 6, 3, 360, 280, 64, 1424, 5212},
    {5, 2, 6, 6, 2, 1024, 480, 130, 2696, 6760},
    {5, 3, 6, 5, 2, 1024, 480, 136, 2800, 6576},
    {5, 4, 9, 7, 3, 1024, 480, 94, 2048, 5428},
    {5, 6, 8, 6, 3, 1024, 480, 78, 1704, 7092},
    {6, 2, 36, 3, 2, 1024, 480, 14, 328, 2028},
    {6, 3, 36, 5, 2, 1024, 480, 34, 760, 2420},
    {6, 4, 36, 5, 2, 1024, 480, 57, 1220, 3096},
    {8, 1, 24, 5, 4, 360, 280, 23, 620, 2704},
    {8, 2, 24, 3, 4, 360, 280, 40, 896, 2564},
    {8, 3, 24, 4, 1, 360, 280, 36, 752, 2200},
    {8, 4, 24, 8, 4, 360, 280, 39, 1036, 3000},
    {8, 6, 24, 7, 4, 360, 280, 79, 1804, 4628},
    {8, 7, 24, 9, 5, 360, 280, 107, 2500, 5328},
    {8, 8, 24, 6, 1, 360, 280, 27, 588, 2448},
    {8, 9, 26, 5, 3, 360, 280, 41, 940, 2696},
    {9, 1, 32, 9, 1, 360, 280, 106, 2192, 5620},
    {9, 2, 30, 3, 3, 360, 280, 43, 932, 2388},
    {9, 3, 27, 4, 3, 360, 280, 57, 1236, 3308},
    {9, 4, 30, 5, 3, 360, 280, 25, 620, 2648},
    {9, 5, 30, 7, 3, 360, 280, 69, 1548, 3296},
    {9, 6, 30, 8, 3, 360, 280, 66, 1512, 4224},
    {9, 7, 30, 5, 2, 360, 280, 20, 480, 1792},
    {9, 8, 30, 8, 2, 360, 280, 42, 968, 4000},
    {9, 9, 30, 2, 3, 360, 280, 30, 648, 2392},
    {9, 10, 30, 5, 3, 360, 280, 9, 300, 2104},
    {10, 1, 0, 10, 10, 1024, 480, 0, 800, 824},
    {12, 6, 49, 3, 6, 1024, 480, 41, 964, 6052},
    {13, 1, 42, 6, 2, 1024, 480, 20, 496, 2800},
    {13, 2, 43, 7, 2, 1024, 480, 57, 1252, 4524},
    {13, 3, 43, 4, 2, 1024, 480, 14, 344, 2480},
    {13, 4, 43, 7, 2, 1024, 480, 20, 512, 5292},
    {13, 5, 43, 3, 2, 1024, 480, 26, 568, 2580},
    {13, 7, 43, 6, 3, 1024, 480, 64, 1424, 6556},
    {13, 8, 45, 5, 3, 1024, 480, 16, 440, 3004},
    {13, 9, 41, 6, 2, 1024, 480, 13, 356, 3000},
    {13, 10, 41, 5, 3, 1024, 480, 18, 480, 2940},
    {13, 11, 46, 5, 1, 1024, 480, 16, 360, 3080},
    {13, 12, 43, 3, 1, 1024, 480, 13, 284, 2484},
    {13, 13, 42, 3, 4, 1024, 480, 26, 616, 3512},
    {13, 14, 42, 3, 2, 1024, 480, 19, 428, 2936},
    {13, 15, 39, 9, 3, 1024, 480, 77, 1756, 10644},
    {13, 16, 47, 10, 4, 1024, 480, 36, 1040, 7764},
    {13, 18, 44, 10, 4, 1024, 480, 36, 1040, 6440},
    {13, 19, 43, 3, 3, 1024, 480, 4, 152, 1200},
    {13, 20, 43, 3, 3, 1024, 480, 12, 312, 1436},
    {14, 9, 22, 5, 6, 1024, 480, 103, 2300, 7092},
    {15, 11, 34, 8, 5, 1024, 480, 90, 2120, 7216},
};

// Has to equal the size of PathLine, since the lines fill the space between the grid and the
// records.
constexpr u32 kCollisionLineSize = 20;

// The camera grid comes first in the block, then the lines, then the records, then the index table.
constexpr bool LaidOutInOrder(const BuiltInPath& row)
{
    // For level 1, path 15, the grid is 12 x 3 cells of 8 bytes and ends at 288.
    const s32 gridEnd = row.mCamerasAcross * row.mCamerasDown * static_cast<s32>(kCameraGridEntrySize);
    // In the same row 77 lines of 20 bytes add 1540, which gives exactly the object offset of
    // 1828. The index table may start at the object offset itself, which means a path with no
    // record bytes.
    return row.mObjectOffset == gridEnd + static_cast<s32>(row.mLines * kCollisionLineSize) &&
           row.mIndexTableOffset >= row.mObjectOffset;
}
// A mistyped grid size, line count or object offset stops the build here instead of sending the
// record walks to the wrong bytes.
static_assert(std::all_of(std::begin(kBuiltInPaths), std::end(kBuiltInPaths), LaidOutInOrder));
// Adding or removing a row means changing this number too.
static_assert(std::size(kBuiltInPaths) == 74);

// The path slots keep pointers to elements of this array and the next, so both need static
// storage.
PathData sPathDatas[kLevelRecordCount][kPathsPerLevel];
CollisionInfo sCollisionInfos[kLevelRecordCount][kPathsPerLevel];
// A slot that no row fills keeps a null name, which is how LevelPathRecordBlock recognises a path
// that does not exist.
PathBlyRec sPathSlots[kLevelRecordCount][kPathsPerLevel];
// Slot names: the prefix, "P", the path number without leading zeros and ".BLY".
char sPathSlotNames[kLevelRecordCount][kPathsPerLevel][12];
// One bank and the all-zero entry that ends the list.
SoundBlockInfo sSoundBlocks[kLevelRecordCount][2];
// Most accessors read only this table; the path, collision and worker arrays are also handed out
// directly.
LevelRecord sLevelRecords[kLevelRecordCount];
// What a path slot of an empty level reads as: absent.
const PathBlyRec kAbsentSlot{};

// Resets everything the level owns before filling it, so nothing from an earlier build remains.
// The level must already be in range, as it indexes the arrays unchecked.
void BuildLevel(s16 level)
{
    const LevelNames& names = kLevelNames[level];
    const LevelSettings& settings = kLevelSettings[level];
    LevelRecord& record = sLevelRecords[level];
    record = LevelRecord{};
    std::fill(std::begin(sPathDatas[level]), std::end(sPathDatas[level]), PathData{});
    std::fill(std::begin(sCollisionInfos[level]), std::end(sCollisionInfos[level]), CollisionInfo{});
    std::fill(std::begin(sPathSlots[level]), std::end(sPathSlots[level]), PathBlyRec{});
    // Done before the early return, so worker counts can be read for levels and paths that do not
    // exist as well.
    std::fill(std::begin(sWorkerCounts[level]), std::end(sWorkerCounts[level]), kBuiltInWorkerCounts);
    if (!settings.mHasPaths)
    {
        // The record keeps its default values here, and its null mBlyRecords later marks the level
        // as empty.
        return;
    }

    for (const BuiltInPath& row : kBuiltInPaths)
    {
        if (row.mLevel != level)
        {
            continue;
        }
        // The product is narrowed to s16, so a grid's full width, and its height below, must not
        // exceed 32767.
        const s16 right = static_cast<s16>(row.mCamerasAcross * kCameraWidth);
        const s16 bottom = static_cast<s16>(row.mCamerasDown * kCameraHeight);
        CollisionInfo& collision = sCollisionInfos[level][row.mPath];
        // The values are positional and must follow the order of the fields. The fifth is the byte
        // where the lines start, directly after the grid: 36 cells of 8 bytes give 288.
        collision = CollisionInfo{0,
                                  0,
                                  right,
                                  bottom,
                                  static_cast<u32>(row.mCamerasAcross * row.mCamerasDown) * kCameraGridEntrySize,
                                  row.mLines,
                                  kCameraWidth,
                                  kCameraHeight};
        PathData& data = sPathDatas[level][row.mPath];
        data.mLeft = 0;
        data.mTop = 0;
        data.mRight = right;
        data.mBottom = bottom;
        data.mCameraWidth = kCameraWidth;
        data.mCameraHeight = kCameraHeight;
        data.mField10 = row.mField10;
        data.mField12 = row.mField12;
        data.mObjectOffset = row.mObjectOffset;
        data.mIndexTableOffset = row.mIndexTableOffset;
        // Each path receives its own copy, so changing one path's factories leaves the others
        // alone. The copy checks no bounds: mObjectFuncs must have room for the whole factory
        // table.
        std::copy(std::begin(sFactoryTable), std::end(sFactoryTable), std::begin(data.mObjectFuncs));

        char* name = sPathSlotNames[level][row.mPath];
        // With a two-digit path, "P15.BLY" and the terminator take 8 of the 12 bytes, which leaves
        // 4 for the prefix; a longer name would be cut short.
        std::snprintf(name, sizeof(sPathSlotNames[level][row.mPath]), "%sP%d.BLY", names.mPrefix, row.mPath);
        // Setting the name is what makes the slot count as an existing path.
        sPathSlots[level][row.mPath] = PathBlyRec{name, &data, &collision, row.mOverlayId, 0};
    }

    sSoundBlocks[level][0] = SoundBlockInfo{names.mSoundHeaderName, names.mSoundBodyName, -1, 0, nullptr};
    sSoundBlocks[level][1] = SoundBlockInfo{};

    record.mBlyRecords = sPathSlots[level];
    record.mFmvRecords = level == static_cast<s16>(LevelIds::eMenu_0) ? kMenuMovies : &kLevelMovies[kLevelMovieListStart[level]];
    record.mSoundBlocks = sSoundBlocks[level];
    record.mSeqBundleName = names.mSequenceBundleName;
    record.mReverb = settings.mReverb;
    record.mMusicId = settings.mMusicId;
    record.mPrefix = names.mPrefix;
    record.mArchiveTableIndex = settings.mArchiveTableIndex;
    record.mArchiveName = names.mArchiveName;
    record.mPathFileName = names.mPathFileName;
}

// Nothing reads the tables before the game's entry; the factory table they copy is constant data.
const bool sTablesBuilt = [] {
    // This initialiser must stay below the tables it fills. Objects of one source file are
    // initialised in the order of their definitions, so a table initialised after it could lose
    // what was built.
    for (s16 level = 0; level < kLevelRecordCount; ++level)
    {
        BuildLevel(level);
    }
    // The value itself is not read; the constant exists so that its initialiser runs.
    return true;
}();

// Takes the accessor's name so that the message tells which call was given the bad id. It does not
// return, so the checks need no error result.
[[noreturn]] void TableFault(const char* accessor, const std::string& fault)
{
    const std::string text = std::string(accessor) + ": " + fault;
    LOG_ERROR(text);
    Sys_FatalError(text.c_str());
}

// Returns the id as a plain index, which lets the accessors check and index in one expression.
s16 CheckedLevel(const char* accessor, LevelIds level)
{
    const s16 id = static_cast<s16>(level);
    if (id < 0 || id >= kLevelRecordCount)
    {
        TableFault(accessor, "level " + std::to_string(id) + " is outside 0.." + std::to_string(kLevelRecordCount - 1));
    }
    return id;
}

// The path is taken as s32 so that both s16 and u16 callers keep their value: a u16 of 65535 is
// refused as too large and an s16 of -1 as negative.
void CheckPath(const char* accessor, s16 level, s32 path)
{
    if (path < 0 || path >= kPathsPerLevel)
    {
        TableFault(accessor, "path " + std::to_string(path) + " of level " + std::to_string(level) + " is outside 0.." +
                                 std::to_string(kPathsPerLevel - 1));
    }
}

// The level is checked first because it is used as an index and appears in the path's message.
const WorkerCounts& CheckedWorkerCounts(const char* accessor, LevelIds level, s16 path)
{
    const s16 id = CheckedLevel(accessor, level);
    CheckPath(accessor, id, path);
    return sWorkerCounts[id][path];
}

} // namespace

// Does not return null. A path number in range that has no path gives a slot with a null name, so
// callers must test mBlyName before they use the rest.
const PathBlyRec* Path_Get_Bly_Record_434650(LevelIds level, u16 path)
{
    const s16 id = CheckedLevel("Path_Get_Bly_Record_434650", level);
    CheckPath("Path_Get_Bly_Record_434650", id, path);
    const PathBlyRec* slots = sLevelRecords[id].mBlyRecords;
    // An empty level has no slot array to index, so one shared empty slot answers for all its
    // paths.
    return slots ? &slots[path] : &kAbsentSlot;
}

const FmvInfo* Path_Get_FMV_Record_434680(LevelIds level, u16 fmvId)
{
    const s16 id = CheckedLevel("Path_Get_FMV_Record_434680", level);
    // A list runs into the lists after it, up to the end of its table.
    s32 known = 0;
    // The menu has a movie table of its own, while the other levels share one. A negative list
    // start leaves the count at 0, so every id is refused.
    if (level == LevelIds::eMenu_0)
    {
        known = kMenuMovieCount;
    }
    else if (kLevelMovieListStart[id] >= 0)
    {
        // A list starting at 5 in a table of 20 would accept ids 0 to 14, including those that
        // belong to later lists.
        known = kLevelMovieTableSize - kLevelMovieListStart[id];
    }
    if (fmvId >= known)
    {
        TableFault("Path_Get_FMV_Record_434680", "level " + std::to_string(id) + " has no movie " + std::to_string(fmvId));
    }
    return &sLevelRecords[id].mFmvRecords[fmvId];
}

// The buffer must hold at least kCameraNameBufferSize bytes, because that size is passed on
// whatever the caller supplied.
s32 Path_Format_CameraName_4346B0(char* buffer, LevelIds level, s16 path, s16 camera)
{
    return FormatCameraFileName(buffer, kCameraNameBufferSize, Path_Get_Lvl_Prefix(level), path, camera);
}

const char* Path_Get_Lvl_Name(LevelIds level)
{
    return sLevelRecords[CheckedLevel("Path_Get_Lvl_Name", level)].mArchiveName;
}

const char* Path_Get_Lvl_Prefix(LevelIds level)
{
    return sLevelRecords[CheckedLevel("Path_Get_Lvl_Prefix", level)].mPrefix;
}

// Gives null for a level without paths; BlockContext::Name tests for that and prints the level
// number instead.
const char* Path_Get_BndName(LevelIds level)
{
    return sLevelRecords[CheckedLevel("Path_Get_BndName", level)].mPathFileName;
}

const char* Path_Get_BsqName(LevelIds level)
{
    return sLevelRecords[CheckedLevel("Path_Get_BsqName", level)].mSeqBundleName;
}

// Points to the level's two-entry list, which a reader walks until the all-zero entry. The entries
// are writable and shared by all callers.
SoundBlockInfo* Path_Get_SoundBlockInfo(LevelIds level)
{
    return sLevelRecords[CheckedLevel("Path_Get_SoundBlockInfo", level)].mSoundBlocks;
}

s16 Path_Get_Reverb(LevelIds level)
{
    return sLevelRecords[CheckedLevel("Path_Get_Reverb", level)].mReverb;
}

s16 Path_Get_MusicId(LevelIds level)
{
    return sLevelRecords[CheckedLevel("Path_Get_MusicId", level)].mMusicId;
}

s32 Path_Get_ArchiveTableIndex(LevelIds level)
{
    return sLevelRecords[CheckedLevel("Path_Get_ArchiveTableIndex", level)].mArchiveTableIndex;
}

// Gives the live record, not a copy: replacing a field changes what the name, sound and path
// accessors return afterwards.
LevelRecord* Path_Get_LevelRecord(LevelIds level)
{
    return &sLevelRecords[CheckedLevel("Path_Get_LevelRecord", level)];
}

// Points to the level's first entry, to be indexed by path number below kPathsPerLevel. That index
// is the caller's to check.
PathData* Path_Get_PathDatas(LevelIds level)
{
    return sPathDatas[CheckedLevel("Path_Get_PathDatas", level)];
}

CollisionInfo* Path_Get_CollisionInfos(LevelIds level)
{
    return sCollisionInfos[CheckedLevel("Path_Get_CollisionInfos", level)];
}

// Counts slots, not existing paths, and is the same for every level; a loop over it must skip
// slots without a name. The level is checked only to refuse a bad id.
s16 Path_Get_Paths_Count(LevelIds level)
{
    CheckedLevel("Path_Get_Paths_Count", level);
    return kPathsPerLevel;
}

// Includes the levels without paths.
s16 Path_Get_Levels_Count()
{
    return kLevelRecordCount;
}

// This and the two calls below check only the ranges, so a path that does not exist still gives a
// count.
s32 Path_GetTotalQels(LevelIds level, s16 path)
{
    return CheckedWorkerCounts("Path_GetTotalQels", level, path).sTotalQels;
}

s32 Path_GetBadEndingQels(LevelIds level, s16 path)
{
    return CheckedWorkerCounts("Path_GetBadEndingQels", level, path).sBadEndingQels;
}

s32 Path_GetGoodEndingQels(LevelIds level, s16 path)
{
    return CheckedWorkerCounts("Path_GetGoodEndingQels", level, path).sGoodEndingQels;
}

} // namespace Hesk
