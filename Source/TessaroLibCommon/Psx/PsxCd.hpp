#pragma once

#include "Core/Types.hpp"

#include <cstddef>

// The console's CD drive, emulated over files: disc names are looked up under up to three
// directory prefixes (the working directory and a CD-ROM drive); positions are 2048-byte sectors.

// A disc position: minute, second, sector (plain numbers, not BCD), and a spare byte.
struct CdlLOC
{
    u8 mMinute;
    u8 mSecond;
    u8 mSector;
    u8 mSpare;
};
static_assert(sizeof(CdlLOC) == 4);

inline constexpr s32 kCdSectorSize = 2048;
// A stored prefix with its trailing backslash and terminator.
inline constexpr std::size_t kCdPathPrefixSize = 128;
// The longest disc name accepted, and the longest once the leading backslash and the version
// suffix are gone; longer names are refused (never cut, which could open another file).
inline constexpr std::size_t kCdMaxNameLength = 1023;
inline constexpr std::size_t kCdMaxNormalizedNameLength = 255;

// Null paths are left as they are. Each path is stored with a trailing backslash; a path that
// would not fit 128 bytes with it and the terminator is refused with -1, -2 or -3, the paths
// before it staying set. 0 otherwise.
s32 PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(const char* path1, const char* path2, const char* path3);
s32 PSX_CD_Add_EMU_Path_4FAC00(const char* path);
// The stored prefix 1, 2 or 3 (empty until set).
const char* PSX_CD_GetEmulationPath(s32 index);

// Copies name in lower case up to the first ';' (the version suffix) or its end. Gives false,
// with out empty, when that does not fit outSize bytes with the terminator.
bool PSX_CD_Normalize_FileName_4FAD90(char* out, const char* name, std::size_t outSize);

// Makes name the open disc file: 1 when a file is open for it afterwards, else 0. Reopening the
// open name, in any case, keeps the file and its read position. search 0 looks under prefix 1
// only and keeps the previous file when that fails; otherwise the previous file is closed and
// prefix 1, prefix 2, the bare name and prefix 3 on each CD-ROM drive are tried in that order.
s32 PSX_CD_OpenFile_4FAE80(const char* name, s32 search);
// Closes the open disc file, if any, and forgets its name.
void PSX_CD_CloseFile();

CdlLOC* PSX_Pos_To_CdLoc_4FADD0(s32 sector, CdlLOC* loc);
// Positions before minute 2 are read as minute 2.
s32 PSX_CdLoc_To_Pos_4FAE40(const CdlLOC* loc);

// Only command 2 (set location) does something: the read position becomes loc's sector, 1.
// Any other command gives 0.
s32 PSX_CD_File_Seek_4FB1E0(s8 command, const CdlLOC* loc);
// Reads sectors * 2048 bytes at the read position into buffer, which must hold them, and moves
// the position on by sectors. Gives 1 in any case; with no open file nothing is read. The part of
// the buffer that lies past the end of the file is zero-filled, so callers check sizes against
// PSX_CD_OpenFileSize rather than the result.
s32 PSX_CD_File_Read_4FB210(s32 sectors, void* buffer);
// Size in bytes of the open disc file, or -1 when none is open.
s64 PSX_CD_OpenFileSize();
// -1 with no open file; otherwise 0, since every read is complete when it returns.
s32 PSX_CD_FileIOWait_4FB260(s32 mode);
