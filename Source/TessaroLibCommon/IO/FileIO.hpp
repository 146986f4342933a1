#pragma once

#include "Core/Types.hpp"
#include "Sdl/SdlFileStream.hpp"

#include <functional>
#include <string>
#include <vector>

// The games' file layer. Everything is synchronous on the main thread: the wait steps return at
// once and there is no IO thread. Names are relative to the working directory and may use
// backslashes and any case.

enum IO_ModeFlags : u32
{
    kIoModeRead = 0x1,
    kIoModeWrite = 0x2,
};

// Allocated zero-filled with the game's allocator; released by IO_fclose_4F24E0.
struct IO_Handle
{
    // IO_ModeFlags; higher bits are kept and mean nothing.
    u32 mFlags;
    Sdl::FileStream* mStream;
    // 0 when the last read got every byte asked for, -1 when it got fewer.
    s32 mReadResult;
};

IO_Handle* IO_Open_4F2320(const char* name, s32 flags);
s32 IO_Read_4F23A0(IO_Handle* handle, void* buffer, u32 size);
// Origin 1 from the current position, 2 from the end, anything else from the start.
s32 IO_Seek_4F2490(IO_Handle* handle, s32 offset, s32 origin);
void IO_WaitForComplete_4F2510(IO_Handle* handle);
void IO_fclose_4F24E0(IO_Handle* handle);

// Stream helpers, also used directly by the save files and the sound banks.
Sdl::FileStream* IO_OpenSdlFile(const char* name, const char* mode);
// Returns the number of bytes read of the size * count asked for.
std::size_t IO_ReadSdlFile(Sdl::FileStream* stream, void* buffer, std::size_t size, std::size_t count);
s64 IO_SeekSdlFile(Sdl::FileStream* stream, s64 offset, s32 origin);
s32 IO_CloseSdlFile(Sdl::FileStream* stream);

// The operations the movie code reads its files through. A stream is whatever the open slot
// returned: an IO_Handle* for the handle-based set, an Sdl::FileStream* for the synchronous set.
struct IO_FunctionTable
{
    void (*mClose)(void* stream);
    s32 (*mWait)(void* stream);
    s32 (*mSeek)(void* stream, s32 offset, s32 origin);
    void* (*mOpen)(const char* name);
    // Non-zero on success.
    s32 (*mRead)(void* stream, void* buffer, u32 size);
};

IO_FunctionTable& Get_Movie_IO();

// Fills the table; the synchronous set is the one left in use.
void IO_Init_494230();
void IO_Init_SyncOrASync_4EAC80(s32 sync);

// The synchronous set.
void* IO_Open_Sync_4EAEB0(const char* name);
void IO_Close_Sync_4EAD90(void* stream);
s32 IO_Read_Sync_4EAF50(void* stream, void* buffer, u32 size);
s32 IO_Wait_Sync_4EAD30(void* stream);
// 1 when the low 32 bits of the resulting position are non-zero: a seek to position 0 gives 0.
s32 IO_Seek_Sync_4EAFC0(void* stream, s32 offset, s32 origin);

// The handle-based set (it has no seek).
void* IO_fopen_494280(const char* name);
void IO_fclose_4942A0(void* stream);
s32 IO_request_fread_4942C0(void* stream, void* buffer, u32 size);
s32 IO_fwait_4942F0(void* stream);

bool IO_StartUp();
void IO_Stop_ASync_IO_Thread_4F26B0();

// Called for every file (not folder) that matches, with its name and the low 32 bits of its
// last-write time in seconds since 1970.
using IO_EnumerateDirectoryCallback = std::function<void(const char* fileName, u32 lastWriteTime)>;

// The pattern may start with a folder ("saves\\*.sav"); without one the working directory is listed.
void IO_EnumerateDirectory(const char* pattern, const IO_EnumerateDirectoryCallback& callback);
// True when a file or a folder matches.
bool IO_FileMatchExists(const char* pattern);

// The whole file, or an empty array when it cannot be opened or read.
std::vector<u8> IO_ReadWholeFile(const std::string& name);
