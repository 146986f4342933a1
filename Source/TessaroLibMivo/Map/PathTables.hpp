#pragma once

#include "Core/Types.hpp"
#include "Map/LoadMode.hpp"
#include "Map/Map.hpp"
#include "Sound/SoundBlockInfo.hpp"

#include <cstddef>

struct Path_TLV;
class Path;
struct TlvItemInfoUnion;
struct CollisionInfo;

// The factory of one path record kind: builds the record's object, or loads its resources.
using TPathFunctionFn = void (*)(Path_TLV* tlv, Path* path, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// Builds the collision lines of a path from its collision information and "Path" resource data
// (Collisions::Factory_4188A0).
using CollisionFactoryFn = void (*)(const CollisionInfo* info, const u8* pathResourceData, u32 pathResourceSize);

inline constexpr s16 kLevelCount = 17;
inline constexpr s16 kPathsPerLevel = 99;
inline constexpr s32 kFactoryTableSize = 256;
// Entries of every level's movie array; id 0 is always the empty record.
inline constexpr s32 kMovieRecordsPerLevel = 32;

// The bounds, grid and record offsets of one path.
struct PathData
{
    s16 left;
    s16 top;
    s16 right;  // cells across x grid width
    s16 bottom; // cells down x grid height
    s16 gridWidth;
    s16 gridHeight;
    s16 width;
    s16 height;
    u32 objectOffset;     // start of the records in the "Path" resource
    u32 indexTableOffset; // start of the per-cell index table in the "Path" resource
    s16 jexStartX;
    s16 jexStartY;
    TPathFunctionFn factoryTable[kFactoryTableSize]; // entry k builds records of kind k; null builds nothing
};

struct CollisionInfo
{
    CollisionFactoryFn collisionFactory;
    s16 left;
    s16 top;
    s16 right;
    s16 bottom;
    u32 collisionOffset; // start of the 20-byte lines in the "Path" resource
    u32 lineCount;
    u32 gridWidth;
    u32 gridHeight;
};

// One path of a level; all null and zero when the path does not exist.
struct PathBlyRec
{
    const char* blyName;
    PathData* pathData;
    CollisionInfo* collisionInfo;
    u16 overlayWord; // low byte: the path's overlay id
};

// One movie; id 0 of every level is empty (null name).
struct FmvInfo
{
    const char* fmvFileName;
    u16 fmvParam1;
    u16 fmvFlags;
    s16 fmvParam2;
    s16 fmvParam3;
};

// One level's root row.
struct LevelRecord
{
    PathBlyRec* blyRecords; // kPathsPerLevel entries, index = path
    FmvInfo* fmvRecords;    // kMovieRecordsPerLevel entries, index = movie id
    SoundBlockInfo* soundBlocks;
    const char* seqArchiveName;
    s16 reverb;
    s16 backgroundMusicId;
    const char* prefix;
    u16 pathCount;
    u16 discNumber;
    const char* lvlName;
    const char* pathBndName;
};

// Worker thresholds of one path, read by the end of the game and the pause menu.
struct QelsThresholds
{
    s32 sTotalQels;
    s32 sBadEndingQels;
    s32 sGoodEndingQels;
};

// Writable tables; the archives' path extensions write into them at start-up.
extern LevelRecord sLevelRecords[kLevelCount];
extern u16 sQelsInLevel[kLevelCount][kPathsPerLevel];
extern QelsThresholds sQelsThresholds[kLevelCount][kPathsPerLevel];

// Builds every table from the compiled values. Runs by static initialisation before the game
// starts; running it again puts back every value the overrides changed.
void Path_Init_Tables();

// Fatal ("Path record not found") for a level without a path array or a path outside the array.
const PathBlyRec* Path_Get_Bly_Record_460F30(LevelIds level, u16 path);
// Null (logged) for a level or movie id outside the tables.
FmvInfo* Path_Get_FMV_Record_460F70(LevelIds level, u16 fmvId);
// "<prefix>P<path>C<camera>.CAM" with two-digit numbers, into a buffer of at least 13 bytes.
inline constexpr std::size_t kCameraNameBufferSize = 13;
void Path_Format_CameraName_460FB0(char* out, LevelIds level, s16 path, s16 camera);

// The accessors below log an error for a level outside the tables and return a null or zero result
// (the music id -1: no music).
const char* Path_Get_Lvl_Name(LevelIds level);
const char* Path_Get_Lvl_Prefix(LevelIds level);
s16 Path_Get_Paths_Count(LevelIds level);
s16 Path_Get_Levels_Count();
u16 Path_Get_Disc_Number(LevelIds level);
const char* Path_Get_PathBnd_Name(LevelIds level);
SoundBlockInfo* Path_Get_SoundBlockInfo(LevelIds level);
s16 Path_Get_Reverb(LevelIds level);
const char* Path_Get_Seq_Name(LevelIds level);
s16 Path_Get_BackgroundMusicId(LevelIds level);
LevelRecord* Path_Get_Level_Record(LevelIds level);
// Whether the level's table has the path slot with its data and lines: what a teleport may ask the
// map for without reaching its fatal error for a path it lacks.
bool LevelHasPath(s32 level, s32 path);
// The level's writable arrays of kPathsPerLevel records; levels that share arrays get the same one.
CollisionInfo* Path_Get_CollisionInfo_Array(LevelIds level);
PathData* Path_Get_PathData_Array(LevelIds level);

// Worker counts and thresholds; a level or path outside the tables reads 0 and writes nothing.
u16 Path_Get_Qels_In_Level(LevelIds level, u16 path);
void Path_Set_Qels_In_Level(LevelIds level, u16 path, u16 value);
s32 Path_Get_TotalQels(LevelIds level, u16 path);
s32 Path_Get_BadEndingQels(LevelIds level, u16 path);
s32 Path_Get_GoodEndingQels(LevelIds level, u16 path);
