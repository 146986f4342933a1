/*
 * Turns disc file names into paths under the stored prefixes and serves sector reads from the one
 * file that is open. Prefixes are set first, because opening builds its paths from them; a seek
 * then only records a sector number, and the next read turns it into a byte offset and moves it
 * on. Handle, remembered name and read position are shared by all these calls, so opening another
 * file affects every later read.
 */
#include "Psx/PsxCd.hpp"

#include "Psx/PsxSwitches.hpp"
#include "IO/FileIO.hpp"
#include "Logging/Logging.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <strings.h>

namespace {
// Marks a handle for asynchronous reads; the file layer keeps the bit and reads synchronously.
constexpr s32 kIoModeAsyncMark = 0x4;

// Indexed from 0 here, while callers of PSX_CD_GetEmulationPath count from 1.
char sCdPathPrefixes[3][kCdPathPrefixSize] = {};

IO_Handle* sCdOpenFile = nullptr;
// Empty when the open file was found under the bare name, which is not remembered.
char sCdOpenFileName[kCdMaxNameLength + 1] = {};
s32 sCdReadPositionSectors = 0;

void CloseOpenFile()
{
    if (sCdOpenFile)
    {
        IO_fclose_4F24E0(sCdOpenFile);
        sCdOpenFile = nullptr;
    }
    sCdOpenFileName[0] = '\0';
}

// Overwrites the handle without closing it, so CloseOpenFile has to run first or the previous
// handle is lost.
void KeepOpenFile(IO_Handle* handle, const char* name)
{
    sCdOpenFile = handle;
    if (name)
    {
        // The caller has checked the length.
        std::strcpy(sCdOpenFileName, name);
    }
    else
    {
        sCdOpenFileName[0] = '\0';
    }
}

// Stores path as prefix index with a trailing backslash; false when it would not fit.
bool SetPrefix(s32 index, const char* path)
{
    const std::size_t length = std::strlen(path);
    const bool endsWithBackslash = length > 0 && path[length - 1] == '\\';
    // Both forms must end within 128 bytes: 127 characters with a backslash fit, but without one
    // only 126 do, as the backslash is still to be added.
    if (length >= kCdPathPrefixSize || (!endsWithBackslash && length >= kCdPathPrefixSize - 1))
    {
        return false;
    }

    char* prefix = sCdPathPrefixes[index];
    std::memcpy(prefix, path, length + 1);
    PSX_CD_Add_EMU_Path_4FAC00(prefix);
    if (!endsWithBackslash)
    {
        prefix[length] = '\\';
        prefix[length + 1] = '\0';
    }
    return true;
}
} // namespace

s32 PSX_EMU_Set_Cd_Emulation_Paths_4FAA70(const char* path1, const char* path2, const char* path3)
{
    const char* paths[3] = {path1, path2, path3};
    for (s32 i = 0; i < 3; ++i)
    {
        // A refusal stops the loop, so a bad second path gives -2 and the third is not looked at.
        if (paths[i] && !SetPrefix(i, paths[i]))
        {
            return -(i + 1);
        }
    }
    return 0;
}

s32 PSX_CD_Add_EMU_Path_4FAC00(const char* /*path*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

const char* PSX_CD_GetEmulationPath(s32 index)
{
    return (index >= 1 && index <= 3) ? sCdPathPrefixes[index - 1] : "";
}

bool PSX_CD_Normalize_FileName_4FAD90(char* out, const char* name, std::size_t outSize)
{
    if (outSize == 0)
    {
        return false;
    }
    std::size_t i = 0;
    for (; name[i] != '\0' && name[i] != ';'; ++i)
    {
        // Keeps one byte for the terminator: with outSize 4, "abc" fits and "abcd" is refused at i
        // = 3.
        if (i + 1 >= outSize)
        {
            out[0] = '\0';
            return false;
        }
        // The cast matters for characters above 127: a negative char is undefined input for
        // tolower.
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    out[i] = '\0';
    return true;
}

s32 PSX_CD_OpenFile_4FAE80(const char* name, s32 search)
{
    if (!name)
    {
        return 0;
    }
    // Compares the names as passed in, not normalized ones, so "a.dat" and "A.DAT;1" count as
    // different and the second is opened afresh.
    if (sCdOpenFile && sCdOpenFileName[0] != '\0' && strcasecmp(name, sCdOpenFileName) == 0)
    {
        return 1;
    }

    // Names beyond the limits are refused before anything changes: cutting them could open a
    // different file.
    if (std::strlen(name) > kCdMaxNameLength)
    {
        LOG_ERROR("Disc file name too long: " << std::strlen(name) << " characters");
        return 0;
    }
    char normalized[kCdMaxNormalizedNameLength + 1];
    if (!PSX_CD_Normalize_FileName_4FAD90(normalized, name[0] == '\\' ? name + 1 : name, sizeof(normalized)))
    {
        LOG_ERROR("Disc file name too long: " << name);
        return 0;
    }

    // Reset before the open is tried: a failed search 0 keeps the previous file but puts its
    // position back to sector 0.
    sCdReadPositionSectors = 0;
    const s32 openMode = sIOSyncReads_BD2A5C ? kIoModeRead : (kIoModeRead | kIoModeAsyncMark);

    const std::string underPrefix1 = std::string(sCdPathPrefixes[0]) + normalized;
    if (search == 0)
    {
        // The new file is opened before the old one is closed, which is what lets a failure leave
        // the old one in place.
        IO_Handle* handle = IO_Open_4F2320(underPrefix1.c_str(), openMode);
        if (!handle)
        {
            return 0;
        }
        CloseOpenFile();
        KeepOpenFile(handle, name);
        return 1;
    }

    // From here on a failed search leaves no file open.
    CloseOpenFile();
    for (const char* prefix : {sCdPathPrefixes[0], sCdPathPrefixes[1]})
    {
        const std::string path = std::string(prefix) + normalized;
        if (IO_Handle* handle = IO_Open_4F2320(path.c_str(), openMode))
        {
            KeepOpenFile(handle, name);
            return 1;
        }
    }

    if (IO_Handle* handle = IO_Open_4F2320(normalized, openMode))
    {
        // Without a remembered name, the next request for this file runs the whole search again
        // and can then find it under a prefix.
        KeepOpenFile(handle, nullptr);
        return 1;
    }

    std::string onDrive = std::string(sCdPathPrefixes[2]) + normalized;
    // The loop below overwrites the first character, so there must be one.
    if (onDrive.empty())
    {
        return 0;
    }
    // The list ends at a zero byte or at the array's end, so a completely filled array needs no
    // terminator.
    for (const char* drive = sCdRomDrives_5CA488;
         drive < sCdRomDrives_5CA488 + sizeof(sCdRomDrives_5CA488) && *drive != '\0'; ++drive)
    {
        if (*drive == sCdPathPrefixes[1][0])
        {
            continue;
        }
        // Only the first character changes: prefix "x:\data\" with drive 'd' is tried as
        // "d:\data\".
        onDrive[0] = *drive;
        if (IO_Handle* handle = IO_Open_4F2320(onDrive.c_str(), openMode))
        {
            // Later searches reach this drive through prefix 2, before the drive loop.
            sCdPathPrefixes[1][0] = *drive;
            KeepOpenFile(handle, name);
            return 1;
        }
    }
    return 0;
}

void PSX_CD_CloseFile()
{
    CloseOpenFile();
}

CdlLOC* PSX_Pos_To_CdLoc_4FADD0(s32 sector, CdlLOC* loc)
{
    // Minutes start at 2, at 75 sectors a second: sector 5000 becomes minute 3, second 6, sector
    // 50. The minute fits its byte up to sector 1142999.
    loc->mMinute = static_cast<u8>(sector / 4500 + 2);
    loc->mSecond = static_cast<u8>((sector / 75) % 60);
    loc->mSector = static_cast<u8>(sector % 75);
    loc->mSpare = 0;
    return loc;
}

s32 PSX_CdLoc_To_Pos_4FAE40(const CdlLOC* loc)
{
    // Inverse of PSX_Pos_To_CdLoc_4FADD0: 3, 6, 50 gives 4500 + 450 + 50 = 5000. Raising the
    // minute to 2 keeps the result from going negative.
    return (std::max<s32>(loc->mMinute, 2) - 2) * 4500 + loc->mSecond * 75 + loc->mSector;
}

s32 PSX_CD_File_Seek_4FB1E0(s8 command, const CdlLOC* loc)
{
    if (command != 2 || !loc)
    {
        return 0;
    }
    sCdReadPositionSectors = PSX_CdLoc_To_Pos_4FAE40(loc);
    return 1;
}

s32 PSX_CD_File_Read_4FB210(s32 sectors, void* buffer)
{
    // Widened first, since sector 1048576 is already 2^31 bytes and would overflow 32 bits.
    const s64 offset = static_cast<s64>(sCdReadPositionSectors) * kCdSectorSize;
    const s64 bytes = static_cast<s64>(sectors) * kCdSectorSize;
    // The file layer seeks with 32-bit offsets: a position beyond them is past any disc file.
    if (sCdOpenFile && sectors > 0 && offset >= 0 && offset <= std::numeric_limits<s32>::max() &&
        bytes <= std::numeric_limits<u32>::max())
    {
        // The handle's own position is not relied on, because PSX_CD_OpenFileSize moves it to the
        // end.
        IO_Seek_4F2490(sCdOpenFile, static_cast<s32>(offset), 0);
        if (IO_Read_4F23A0(sCdOpenFile, buffer, static_cast<u32>(bytes)) != 0)
        {
            // Past the end of the file the buffer holds zeros, never what was there before.
            const s64 held = std::clamp<s64>(PSX_CD_OpenFileSize() - offset, 0, bytes);
            // For a 5000-byte file read for one sector at sector 2, the offset is 4096, 904 bytes
            // are held and the last 1144 are cleared. An unknown size of -1 clamps to 0 and clears
            // everything.
            std::memset(static_cast<u8*>(buffer) + held, 0, static_cast<std::size_t>(bytes - held));
        }
    }
    // Moves on even when nothing was read, so a caller's sector count stays in step.
    sCdReadPositionSectors = static_cast<s32>(static_cast<s64>(sCdReadPositionSectors) + sectors);
    return 1;
}

s64 PSX_CD_OpenFileSize()
{
    if (!sCdOpenFile || !sCdOpenFile->mStream)
    {
        return -1;
    }
    // Every read seeks first, so moving the position here disturbs nothing.
    return IO_SeekSdlFile(sCdOpenFile->mStream, 0, 2);
}

s32 PSX_CD_FileIOWait_4FB260(s32 mode)
{
    if (!sCdOpenFile)
    {
        return -1;
    }
    if (mode == 0)
    {
        IO_WaitForComplete_4F2510(sCdOpenFile);
    }
    // Reads are synchronous: no transfer is ever still busy.
    return 0;
}
