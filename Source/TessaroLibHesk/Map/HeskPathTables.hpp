#pragma once

#include "Core/Types.hpp"
#include "Map/HeskLevelIds.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Sound/HeskSoundBlockInfo.hpp"

#include <cstddef>

// The first game's database of levels and paths, compiled in: per level its files, sound settings,
// movies and 99 path slots; per path its geometry and collision description. Built by static
// initialisation; the path extensions of the level archives change entries at game start, and
// everything reads them afterwards. A level outside 0..15, a path outside 0..98 or a movie a level
// does not have ends the program with an error naming the accessor.

namespace Hesk {

inline constexpr s16 kPathsPerLevel = 99;
inline constexpr s16 kLevelRecordCount = 16;
inline constexpr s32 kCameraWidth = 1024;
inline constexpr s32 kCameraHeight = 480;
// The entry that names a camera in its path's camera grid: the first characters of its file name.
inline constexpr u32 kCameraGridEntrySize = 8;
// Callers' buffers for a camera's file name.
inline constexpr std::size_t kCameraNameBufferSize = 20;

// A path's bounds, camera cells and where its records and index table lie in its "Path" block.
struct PathData
{
    s16 mLeft;
    s16 mTop;
    s16 mRight;  // cameras across x camera width
    s16 mBottom; // cameras down x camera height
    s16 mCameraWidth;
    s16 mCameraHeight;
    s16 mField10; // carried, read by nothing
    s16 mField12; // carried, read by nothing
    s32 mObjectOffset;
    s32 mIndexTableOffset;
    TFactoryFn mObjectFuncs[kFactoryTableSize];
};

struct CollisionInfo
{
    s16 mLeft;
    s16 mTop;
    s16 mRight;
    s16 mBottom;
    u32 mCollisionOffset; // the 20-byte lines in the "Path" block
    u32 mNumCollisionItems;
    u32 mGridWidth;
    u32 mGridHeight;
};

// One path slot; all null and zero when the path does not exist.
struct PathBlyRec
{
    const char* mBlyName;
    PathData* mPathData;
    CollisionInfo* mCollisionInfo;
    u16 mOverlayId; // row of sOverlayTable_4C5AA8
    u16 mReserved;
};

// One movie; entry 0 of every list and empty entries have the empty name.
struct FmvInfo
{
    const char* mName;
    u16 mLengthValue;
    s16 mFlag;      // its low byte is handed to the movie
    s16 mStopMusic; // non-zero: the music stops before the movie starts
    s16 mMode;      // 1 or 2
    s16 mVolume;
    s16 mReserved;
};

struct LevelRecord
{
    PathBlyRec* mBlyRecords; // kPathsPerLevel slots, null for the empty levels
    const FmvInfo* mFmvRecords;
    SoundBlockInfo* mSoundBlocks;
    const char* mSeqBundleName;
    s16 mReverb;
    s16 mMusicId;
    const char* mPrefix;
    s32 mArchiveTableIndex; // row of sOverlayTable_4C5AA8
    const char* mArchiveName;
    const char* mPathFileName;
};

// The thresholds the end of the game compares the rescued and killed workers with.
struct WorkerCounts
{
    s32 sTotalQels;
    s32 sBadEndingQels;
    s32 sGoodEndingQels;
};
inline constexpr WorkerCounts kBuiltInWorkerCounts{99, 75, 50};
// Writable: the path extensions change entries.
extern WorkerCounts sWorkerCounts[kLevelRecordCount][kPathsPerLevel];

// The CD file table: the overlay files, archive and movie bundle of each level, grouped by level.
struct OverlayRecord
{
    const char* mFileName = nullptr;
    u32 mSector = 0;
};
inline constexpr s32 kOverlayTableRows = 54;
extern OverlayRecord sOverlayTable_4C5AA8[kOverlayTableRows];

const PathBlyRec* Path_Get_Bly_Record_434650(LevelIds level, u16 path);
const FmvInfo* Path_Get_FMV_Record_434680(LevelIds level, u16 fmvId);
// Gives the number of characters written; the name is cut to the 20 bytes callers pass.
s32 Path_Format_CameraName_4346B0(char* buffer, LevelIds level, s16 path, s16 camera);

const char* Path_Get_Lvl_Name(LevelIds level);
const char* Path_Get_Lvl_Prefix(LevelIds level);
const char* Path_Get_BndName(LevelIds level);
const char* Path_Get_BsqName(LevelIds level);
SoundBlockInfo* Path_Get_SoundBlockInfo(LevelIds level);
s16 Path_Get_Reverb(LevelIds level);
s16 Path_Get_MusicId(LevelIds level);
s32 Path_Get_ArchiveTableIndex(LevelIds level);
LevelRecord* Path_Get_LevelRecord(LevelIds level);
PathData* Path_Get_PathDatas(LevelIds level);
CollisionInfo* Path_Get_CollisionInfos(LevelIds level);
s16 Path_Get_Paths_Count(LevelIds level);
s16 Path_Get_Levels_Count();

s32 Path_GetTotalQels(LevelIds level, s16 path);
s32 Path_GetBadEndingQels(LevelIds level, s16 path);
s32 Path_GetGoodEndingQels(LevelIds level, s16 path);

// Cameras across and down of a path's geometry.
inline s32 CamerasAcross(const PathData& data)
{
    return data.mCameraWidth > 0 ? (data.mRight - data.mLeft) / data.mCameraWidth : 0;
}
inline s32 CamerasDown(const PathData& data)
{
    return data.mCameraHeight > 0 ? (data.mBottom - data.mTop) / data.mCameraHeight : 0;
}

// ---- Left to the game's files (HeskPathTablesSynthetic.cpp) ----
// The movie lists and the CD file table's names and positions name the game's data files; ours are
// of our own making. Level 0's list is five entries; the lists of the other levels lie back to
// back, each running into the entries after it.
inline constexpr s32 kMenuMovieCount = 5;
extern const FmvInfo kMenuMovies[kMenuMovieCount];
inline constexpr s32 kLevelMovieTableSize = 40;
extern const FmvInfo kLevelMovies[kLevelMovieTableSize];
// Where each level's list begins in kLevelMovies; -1 for level 0 and the empty levels.
extern const s32 kLevelMovieListStart[kLevelRecordCount];

} // namespace Hesk
