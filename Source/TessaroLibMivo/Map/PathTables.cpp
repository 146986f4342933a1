#include "Map/PathTables.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/CameraFileName.hpp"
#include "Map/Collisions.hpp"
#include "Map/ObjectFactory.hpp"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// ---- The compiled level table ------------------------------------------------------------------

struct LevelTableRow
{
    const char* prefix;
    const char* lvlName;
    const char* pathBndName;
    const char* seqArchiveName;
    const char* soundHeaderName;
    const char* soundBodyName;
    s16 reverb;
    s16 backgroundMusicId;
    u16 discNumber;
    s16 arraysOfLevel; // the level whose path and movie arrays this level uses (itself when its own)
    u16 qelsInLevel;   // worker count of every path of the level
};

constexpr s16 kReverbLow = 16;
constexpr s16 kReverbMid = 24;
constexpr s16 kReverbHigh = 32;

// Five levels are second visits of earlier ones: they walk the same paths (arrays, prefix and
// archive) with their own sequences, banks and music.
constexpr LevelTableRow kLevelTable[kLevelCount] = {
    {"VA", "\\VA.LVL;1", "VAPATH.BND", "VASEQ.BSQ", "VASNDS.VH", "VASNDS.VB", kReverbLow, 33, 0, 0, 0},
    {"VB", "\\VB.LVL;1", "VBPATH.BND", "VBSEQ.BSQ", "VBSNDS.VH", "VBSNDS.VB", kReverbMid, 39, 1, 1, 75},
    {"VC", "\\VC.LVL;1", "VCPATH.BND", "VCSEQ.BSQ", "VCSNDS.VH", "VCSNDS.VB", kReverbMid, 45, 1, 2, 10},
    {"VD", "\\VD.LVL;1", "VDPATH.BND", "VDSEQ.BSQ", "VDSNDS.VH", "VDSNDS.VB", kReverbHigh, 51, 1, 3, 5},
    {"VE", "\\VE.LVL;1", "VEPATH.BND", "VESEQ.BSQ", "VESNDS.VH", "VESNDS.VB", kReverbMid, 57, 1, 4, 14},
    {"VF", "\\VF.LVL;1", "VFPATH.BND", "VFSEQ.BSQ", "VFSNDS.VH", "VFSNDS.VB", kReverbHigh, 63, 1, 5, 26},
    {"VG", "\\VG.LVL;1", "VGPATH.BND", "VGSEQ.BSQ", "VGSNDS.VH", "VGSNDS.VB", kReverbMid, 69, 1, 6, 49},
    {"VE", "\\VE.LVL;1", "VEPATH.BND", "VESEQ2.BSQ", "VESND2.VH", "VESND2.VB", kReverbMid, 75, 1, 4, 14},
    {"VH", "\\VH.LVL;1", "VHPATH.BND", "VHSEQ.BSQ", "VHSNDS.VH", "VHSNDS.VB", kReverbHigh, 81, 1, 8, 31},
    {"VJ", "\\VJ.LVL;1", "VJPATH.BND", "VJSEQ.BSQ", "VJSNDS.VH", "VJSNDS.VB", kReverbHigh, 87, 2, 9, 90},
    {"VK", "\\VK.LVL;1", "VKPATH.BND", "VKSEQ.BSQ", "VKSNDS.VH", "VKSNDS.VB", kReverbLow, 93, 2, 10, 90},
    {"VD", "\\VD.LVL;1", "VDPATH.BND", "VDSEQ2.BSQ", "VDSND2.VH", "VDSND2.VB", kReverbHigh, 99, 2, 3, 5},
    {"VF", "\\VF.LVL;1", "VFPATH.BND", "VFSEQ2.BSQ", "VFSND2.VH", "VFSND2.VB", kReverbHigh, 105, 2, 5, 26},
    {"VG", "\\VG.LVL;1", "VGPATH.BND", "VGSEQ2.BSQ", "VGSND2.VH", "VGSND2.VB", kReverbMid, 111, 2, 6, 49},
    {"VH", "\\VH.LVL;1", "VHPATH.BND", "VHSEQ2.BSQ", "VHSND2.VH", "VHSND2.VB", kReverbHigh, 117, 2, 8, 31},
    {"VL", "\\VL.LVL;1", "VLPATH.BND", "VLSEQ.BSQ", "VLSNDS.VH", "VLSNDS.VB", kReverbLow, 123, 2, 15, 0},
    {"VM", "\\VM.LVL;1", "VMPATH.BND", "VASEQ.BSQ", "VMSNDS.VH", "VMSNDS.VB", kReverbLow, 129, 0, 16, 0},
};

constexpr s32 kTotalQelsStart = 300;
constexpr s32 kBadEndingQelsStart = 255;
constexpr s32 kGoodEndingQelsStart = 150;

// ---- The compiled paths ------------------------------------------------------------------------

struct CompiledPath
{
    s16 level;
    u16 path;
    const char* blyName;
    u16 overlayWord;
    s16 cellsAcross;
    s16 cellsDown;
    s16 gridWidth;
    s16 gridHeight;
    u32 collisionOffset;
    u32 lineCount;
    u32 objectOffset;
    u32 indexTableOffset;
    s16 jexStartX;
    s16 jexStartY;
};

constexpr s16 kGridWidth = 375;
constexpr s16 kGridHeight = 260;
constexpr u32 kCameraNameEntrySize = 8;
constexpr u32 kCollisionLineSize = 20;
// Room left for the records between the object block and the index table.
constexpr u32 kRecordSpace = 2048;
// The first level's path holds the sample's scene, whose records need more.
constexpr u32 kFirstLevelRecordSpace = 10752;

// The menu level's one path: the start-up loading screen shows its camera 25.
constexpr s16 kMenuCellsAcross = 5;
constexpr s16 kMenuCellsDown = 6;
constexpr u32 kMenuLineCount = 5;
constexpr u32 kMenuCollisionOffset = kMenuCellsAcross * kMenuCellsDown * kCameraNameEntrySize;
constexpr u32 kMenuObjectOffset = kMenuCollisionOffset + kMenuLineCount * kCollisionLineSize;
constexpr u32 kMenuIndexTableOffset = kMenuObjectOffset + kRecordSpace;

// Level 1's first path, where a new game starts on camera 4 with the hero at (837, 1300): the
// synthetic sample's scene, its start camera in the cell (2, 5) that holds that place, with a row
// of cells below it and the mechanisms wing in its left column, the wing's floor running into the
// scene's, a camera above the wing, the machine rooms up in its right-hand columns, the voice rooms in
// the row above the wing's upper camera, the brew rooms in the left-hand cells of the row above
// those, the blast rooms above the brew rooms, the throwing room in the middle of the top row and the
// bomb rooms in the right-hand cells of the top two rows; three more columns on the right hold
// rooms of their own, and so does a row below all the others. Its hero start puts the level
// select's first entry (2712, 1300) on that place.
constexpr s16 kFirstLevelCellsAcross = 8;
constexpr s16 kFirstLevelCellsDown = 8;
constexpr u32 kFirstLevelLineCount = 68;
constexpr u32 kFirstLevelCollisionOffset = kFirstLevelCellsAcross * kFirstLevelCellsDown * kCameraNameEntrySize;
constexpr u32 kFirstLevelObjectOffset = kFirstLevelCollisionOffset + kFirstLevelLineCount * kCollisionLineSize;
constexpr u32 kFirstLevelIndexTableOffset = kFirstLevelObjectOffset + kFirstLevelRecordSpace;
// The paths' overlay words: the menu's names no throwable; the first level's path is one of the
// rock paths, so that the hero's throw there makes a rock.
constexpr u16 kMenuOverlayWord = 1;
constexpr u16 kFirstLevelOverlayWord = 4;

// Synthetic rows of our own choosing: the games' own path files hold the real ones.
constexpr CompiledPath kCompiledPaths[] = {
    {0, 1, "VAP01.BLY", kMenuOverlayWord, kMenuCellsAcross, kMenuCellsDown, kGridWidth, kGridHeight,
     kMenuCollisionOffset, kMenuLineCount, kMenuObjectOffset, kMenuIndexTableOffset, 937, 400},
    {1, 1, "VBP01.BLY", kFirstLevelOverlayWord, kFirstLevelCellsAcross, kFirstLevelCellsDown, kGridWidth,
     kGridHeight, kFirstLevelCollisionOffset, kFirstLevelLineCount, kFirstLevelObjectOffset,
     kFirstLevelIndexTableOffset, 1875, 0},
};

// ---- The compiled movies -----------------------------------------------------------------------

// The movies are the games' data; the rows here are synthetic, with names and ids of our own that
// match the sample folder. The menu level's: movies 2 and 5 the ones that play before the main
// menu's front page, movie 3 the intro logo, movie 4 the back story, movie 1 one more for the movie
// list. Level 1's: movies 1, 24 and 2, which play as a new game starts; movie 1 is also the
// camera-to-camera movie that the sample's path transition plays.
struct CompiledMovie
{
    s16 level;
    u16 id;
    FmvInfo info;
};

constexpr CompiledMovie kCompiledMovies[] = {
    {0, 1, FmvInfo{"VACAM.STR", 45, 0, 1, 127}},
    {0, 2, FmvInfo{"VAOPEN.STR", 46, 0, 1, 127}},
    {0, 3, FmvInfo{"VALOGO.STR", 47, 0, 1, 127}},
    {0, 4, FmvInfo{"VASTORY.STR", 48, 0, 1, 127}},
    {0, 5, FmvInfo{"VAINTRO.STR", 49, 0, 1, 127}},
    {1, 1, FmvInfo{"VBCAM.STR", 50, 0, 1, 127}},
    {1, 2, FmvInfo{"VBLAND.STR", 51, 0, 1, 127}},
    {1, 24, FmvInfo{"VBFALL.STR", 52, 0, 1, 127}},
};

constexpr bool CompiledMoviesAreConsistent()
{
    for (const CompiledMovie& m : kCompiledMovies)
    {
        if (m.level < 0 || m.level >= kLevelCount || kLevelTable[m.level].arraysOfLevel != m.level || m.id == 0 ||
            m.id >= kMovieRecordsPerLevel)
        {
            return false;
        }
    }
    return true;
}
static_assert(CompiledMoviesAreConsistent());

// ---- Storage -----------------------------------------------------------------------------------

constexpr s32 ArraySetCount()
{
    s32 count = 0;
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        count += kLevelTable[level].arraysOfLevel == level ? 1 : 0;
    }
    return count;
}

constexpr s32 kArraySetCount = ArraySetCount();

// The array set of a level, numbered in level order of the levels that own one.
constexpr s32 ArraySetOf(s16 level)
{
    const s16 owner = kLevelTable[level].arraysOfLevel;
    s32 set = 0;
    for (s16 i = 0; i < owner; ++i)
    {
        set += kLevelTable[i].arraysOfLevel == i ? 1 : 0;
    }
    return set;
}

// Every level names an owner that owns its arrays.
constexpr bool SharingIsConsistent()
{
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        const s16 owner = kLevelTable[level].arraysOfLevel;
        if (owner < 0 || owner >= kLevelCount || kLevelTable[owner].arraysOfLevel != owner)
        {
            return false;
        }
    }
    return true;
}
static_assert(SharingIsConsistent());

constexpr bool CompiledPathsAreConsistent()
{
    for (const CompiledPath& p : kCompiledPaths)
    {
        if (p.level < 0 || p.level >= kLevelCount || kLevelTable[p.level].arraysOfLevel != p.level || p.path == 0 ||
            p.path >= kPathsPerLevel)
        {
            return false;
        }
    }
    return true;
}
static_assert(CompiledPathsAreConsistent());

PathBlyRec sBlyRecords[kArraySetCount][kPathsPerLevel];
PathData sPathData[kArraySetCount][kPathsPerLevel];
CollisionInfo sCollisionInfo[kArraySetCount][kPathsPerLevel];
FmvInfo sFmvRecords[kArraySetCount][kMovieRecordsPerLevel];
SoundBlockInfo sSoundBlocks[kLevelCount][2];

// The highest compiled path number of a level's arrays.
constexpr u16 CompiledPathCount(s16 level)
{
    u16 count = 0;
    for (const CompiledPath& p : kCompiledPaths)
    {
        if (p.level == kLevelTable[level].arraysOfLevel && p.path > count)
        {
            count = p.path;
        }
    }
    return count;
}

constexpr std::array<LevelRecord, kLevelCount> MakeLevelRecordsTemplate()
{
    std::array<LevelRecord, kLevelCount> rows{};
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        const LevelTableRow& row = kLevelTable[level];
        const s32 set = ArraySetOf(level);
        LevelRecord& out = rows[level];
        out.blyRecords = sBlyRecords[set];
        out.fmvRecords = sFmvRecords[set];
        out.soundBlocks = sSoundBlocks[level];
        out.seqArchiveName = row.seqArchiveName;
        out.reverb = row.reverb;
        out.backgroundMusicId = row.backgroundMusicId;
        out.prefix = row.prefix;
        out.pathCount = CompiledPathCount(level);
        out.discNumber = row.discNumber;
        out.lvlName = row.lvlName;
        out.pathBndName = row.pathBndName;
    }
    return rows;
}

constexpr std::array<LevelRecord, kLevelCount> kLevelRecordsTemplate = MakeLevelRecordsTemplate();

bool LevelInRange(LevelIds level)
{
    const s16 value = static_cast<s16>(level);
    return value >= 0 && value < kLevelCount;
}

} // namespace

// Out-of-range values come from data (path-transition records); both log under the accessor's name.
#define RETURN_IF_LEVEL_OUT_OF_RANGE(level, result)                                                        \
    if (!LevelInRange(level))                                                                              \
    {                                                                                                      \
        LOG_ERROR("level " << static_cast<s16>(level) << " is outside the level table");                  \
        return result;                                                                                     \
    }

#define RETURN_IF_PATH_OUT_OF_RANGE(level, path, result)                                                   \
    if (!LevelInRange(level) || (path) >= kPathsPerLevel)                                                  \
    {                                                                                                      \
        LOG_ERROR("level " << static_cast<s16>(level) << " path " << (path) << " is outside the tables");  \
        return result;                                                                                     \
    }

LevelRecord sLevelRecords[kLevelCount];
u16 sQelsInLevel[kLevelCount][kPathsPerLevel];
QelsThresholds sQelsThresholds[kLevelCount][kPathsPerLevel];

void Path_Init_Tables()
{
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        sLevelRecords[level] = kLevelRecordsTemplate[level];
    }

    std::memset(sBlyRecords, 0, sizeof(sBlyRecords));
    std::memset(sPathData, 0, sizeof(sPathData));
    std::memset(sCollisionInfo, 0, sizeof(sCollisionInfo));
    std::memset(sFmvRecords, 0, sizeof(sFmvRecords));

    for (const CompiledPath& p : kCompiledPaths)
    {
        const s32 set = ArraySetOf(p.level);
        PathData& data = sPathData[set][p.path];
        data.left = 0;
        data.top = 0;
        data.right = static_cast<s16>(p.cellsAcross * p.gridWidth);
        data.bottom = static_cast<s16>(p.cellsDown * p.gridHeight);
        data.gridWidth = p.gridWidth;
        data.gridHeight = p.gridHeight;
        data.width = p.gridWidth;
        data.height = p.gridHeight;
        data.objectOffset = p.objectOffset;
        data.indexTableOffset = p.indexTableOffset;
        data.jexStartX = p.jexStartX;
        data.jexStartY = p.jexStartY;
        std::memcpy(data.factoryTable, kObjectFactoryTable, sizeof(data.factoryTable));

        CollisionInfo& collision = sCollisionInfo[set][p.path];
        collision.collisionFactory = &Collisions::Factory_4188A0;
        collision.left = 0;
        collision.top = 0;
        collision.right = data.right;
        collision.bottom = data.bottom;
        collision.collisionOffset = p.collisionOffset;
        collision.lineCount = p.lineCount;
        collision.gridWidth = static_cast<u32>(p.gridWidth);
        collision.gridHeight = static_cast<u32>(p.gridHeight);

        sBlyRecords[set][p.path] = PathBlyRec{p.blyName, &data, &collision, p.overlayWord};
    }
    for (const CompiledMovie& m : kCompiledMovies)
    {
        sFmvRecords[ArraySetOf(m.level)][m.id] = m.info;
    }

    for (s16 level = 0; level < kLevelCount; ++level)
    {
        const LevelTableRow& row = kLevelTable[level];
        sSoundBlocks[level][0] = SoundBlockInfo{row.soundHeaderName, row.soundBodyName, -1, 0, nullptr};
        sSoundBlocks[level][1] = SoundBlockInfo{};

        for (s16 path = 0; path < kPathsPerLevel; ++path)
        {
            sQelsInLevel[level][path] = row.qelsInLevel;
            sQelsThresholds[level][path] = QelsThresholds{kTotalQelsStart, kBadEndingQelsStart, kGoodEndingQelsStart};
        }
    }
}

const PathBlyRec* Path_Get_Bly_Record_460F30(LevelIds level, u16 path)
{
    if (LevelInRange(level) && path < kPathsPerLevel)
    {
        const PathBlyRec* records = sLevelRecords[static_cast<s16>(level)].blyRecords;
        if (records)
        {
            return &records[path];
        }
    }
    LOG_ERROR("path record not found for lvl " << static_cast<s16>(level) << " pathId " << path);
    Sys_FatalError("Path record not found");
}

FmvInfo* Path_Get_FMV_Record_460F70(LevelIds level, u16 fmvId)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    if (fmvId >= kMovieRecordsPerLevel)
    {
        LOG_ERROR("movie " << fmvId << " is outside the movie records of level " << static_cast<s16>(level));
        return nullptr;
    }
    return &sLevelRecords[static_cast<s16>(level)].fmvRecords[fmvId];
}

void Path_Format_CameraName_460FB0(char* out, LevelIds level, s16 path, s16 camera)
{
    // Numbers above two digits would not fit the caller's 13 bytes; such names are cut there.
    FormatCameraFileName(out, kCameraNameBufferSize, Path_Get_Lvl_Prefix(level), path, camera);
}

const char* Path_Get_Lvl_Name(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    return sLevelRecords[static_cast<s16>(level)].lvlName;
}

const char* Path_Get_Lvl_Prefix(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    return sLevelRecords[static_cast<s16>(level)].prefix;
}

s16 Path_Get_Paths_Count(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, 0)
    return kPathsPerLevel;
}

s16 Path_Get_Levels_Count()
{
    return kLevelCount;
}

u16 Path_Get_Disc_Number(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, 0)
    return sLevelRecords[static_cast<s16>(level)].discNumber;
}

const char* Path_Get_PathBnd_Name(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    return sLevelRecords[static_cast<s16>(level)].pathBndName;
}

SoundBlockInfo* Path_Get_SoundBlockInfo(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    return sLevelRecords[static_cast<s16>(level)].soundBlocks;
}

s16 Path_Get_Reverb(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, 0)
    return sLevelRecords[static_cast<s16>(level)].reverb;
}

const char* Path_Get_Seq_Name(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    return sLevelRecords[static_cast<s16>(level)].seqArchiveName;
}

s16 Path_Get_BackgroundMusicId(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, -1)
    return sLevelRecords[static_cast<s16>(level)].backgroundMusicId;
}

LevelRecord* Path_Get_Level_Record(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    return &sLevelRecords[static_cast<s16>(level)];
}

bool LevelHasPath(s32 level, s32 path)
{
    if (level < 0 || level >= kLevelCount || path < 0 || path >= kPathsPerLevel)
    {
        return false;
    }
    const PathBlyRec* records = sLevelRecords[level].blyRecords;
    return records && records[path].pathData && records[path].collisionInfo;
}

CollisionInfo* Path_Get_CollisionInfo_Array(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    return sCollisionInfo[ArraySetOf(static_cast<s16>(level))];
}

PathData* Path_Get_PathData_Array(LevelIds level)
{
    RETURN_IF_LEVEL_OUT_OF_RANGE(level, nullptr)
    return sPathData[ArraySetOf(static_cast<s16>(level))];
}

u16 Path_Get_Qels_In_Level(LevelIds level, u16 path)
{
    RETURN_IF_PATH_OUT_OF_RANGE(level, path, 0)
    return sQelsInLevel[static_cast<s16>(level)][path];
}

void Path_Set_Qels_In_Level(LevelIds level, u16 path, u16 value)
{
    RETURN_IF_PATH_OUT_OF_RANGE(level, path, )
    sQelsInLevel[static_cast<s16>(level)][path] = value;
}

s32 Path_Get_TotalQels(LevelIds level, u16 path)
{
    RETURN_IF_PATH_OUT_OF_RANGE(level, path, 0)
    return sQelsThresholds[static_cast<s16>(level)][path].sTotalQels;
}

s32 Path_Get_BadEndingQels(LevelIds level, u16 path)
{
    RETURN_IF_PATH_OUT_OF_RANGE(level, path, 0)
    return sQelsThresholds[static_cast<s16>(level)][path].sBadEndingQels;
}

s32 Path_Get_GoodEndingQels(LevelIds level, u16 path)
{
    RETURN_IF_PATH_OUT_OF_RANGE(level, path, 0)
    return sQelsThresholds[static_cast<s16>(level)][path].sGoodEndingQels;
}

namespace {
// The tables exist before any code of the game runs.
struct TablesBuilder
{
    TablesBuilder() { Path_Init_Tables(); }
};
TablesBuilder sTablesBuilder;
} // namespace
