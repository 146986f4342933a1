#include "IO/FileIO.hpp"

#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Platform/DirectoryListing.hpp"
#include "Platform/FileSystem.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

IO_FunctionTable sMovieIo = {};

bool PathExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The name as it is on disk. A file that does not exist yet (a write) still gets its folder
// found ignoring case, so it lands next to the files the game already has there.
std::string ResolveForOpen(const std::string& name)
{
    const std::string resolved = ResolvePath(name);
    if (resolved.empty() || PathExists(resolved))
    {
        return resolved;
    }
    const fs::path path(resolved);
    if (!path.has_parent_path() || !path.has_filename())
    {
        return resolved;
    }
    return (fs::path(ResolvePath(path.parent_path().string())) / path.filename()).string();
}

} // namespace

// ---- handles ----

IO_Handle* IO_Open_4F2320(const char* name, s32 flags)
{
    const u32 modeBits = static_cast<u32>(flags) & (kIoModeRead | kIoModeWrite);
    const char* mode = nullptr;
    if (modeBits == (kIoModeRead | kIoModeWrite))
    {
        // Read and write on an existing file, which is what both bits ask for.
        mode = "r+b";
    }
    else if (modeBits & kIoModeRead)
    {
        mode = "rb";
    }
    else if (modeBits & kIoModeWrite)
    {
        mode = "wb";
    }
    else
    {
        LOG_ERROR("Unknown mode flag " << flags);
        Sys_FatalError("Unknown mode flag");
    }

    auto* handle = static_cast<IO_Handle*>(std::malloc(sizeof(IO_Handle)));
    if (!handle)
    {
        return nullptr;
    }
    std::memset(handle, 0, sizeof(IO_Handle));

    handle->mStream = IO_OpenSdlFile(name, mode);
    if (!handle->mStream)
    {
        std::free(handle);
        return nullptr;
    }
    handle->mFlags = static_cast<u32>(flags);
    return handle;
}

s32 IO_Read_4F23A0(IO_Handle* handle, void* buffer, u32 size)
{
    if (!handle || !handle->mStream)
    {
        return -1;
    }
    handle->mReadResult = IO_ReadSdlFile(handle->mStream, buffer, 1, size) == size ? 0 : -1;
    return handle->mReadResult;
}

s32 IO_Seek_4F2490(IO_Handle* handle, s32 offset, s32 origin)
{
    if (!handle)
    {
        return 0;
    }
    if (origin != 1 && origin != 2)
    {
        origin = 0;
    }
    return static_cast<s32>(IO_SeekSdlFile(handle->mStream, offset, origin));
}

void IO_WaitForComplete_4F2510(IO_Handle* /*handle*/)
{
    // Reads complete before they return.
}

void IO_fclose_4F24E0(IO_Handle* handle)
{
    if (!handle)
    {
        return;
    }
    IO_WaitForComplete_4F2510(handle);
    IO_CloseSdlFile(handle->mStream);
    std::free(handle);
}

// ---- streams ----

Sdl::FileStream* IO_OpenSdlFile(const char* name, const char* mode)
{
    if (!name || !mode)
    {
        return nullptr;
    }
    if (std::strlen(name) > 2 && name[0] == '.' && (name[1] == '/' || name[1] == '\\'))
    {
        name += 2;
    }

    const std::string path = ResolveForOpen(name);
    // A folder opens as a file here (reads then fail); on the games' own platform it does not
    // open at all, and callers take a stream to mean the file is there.
    std::error_code ec;
    if (fs::is_directory(path, ec))
    {
        return nullptr;
    }
    return Sdl::OpenFile(path.c_str(), mode);
}

std::size_t IO_ReadSdlFile(Sdl::FileStream* stream, void* buffer, std::size_t size, std::size_t count)
{
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size)
    {
        return 0;
    }
    return Sdl::ReadFile(stream, buffer, size * count);
}

s64 IO_SeekSdlFile(Sdl::FileStream* stream, s64 offset, s32 origin)
{
    return Sdl::SeekFile(stream, offset, origin);
}

s32 IO_CloseSdlFile(Sdl::FileStream* stream)
{
    return Sdl::CloseFile(stream);
}

// ---- movie IO table ----

IO_FunctionTable& Get_Movie_IO()
{
    return sMovieIo;
}

void IO_Init_494230()
{
    sMovieIo.mOpen = IO_fopen_494280;
    sMovieIo.mClose = IO_fclose_4942A0;
    sMovieIo.mRead = IO_request_fread_4942C0;
    sMovieIo.mWait = IO_fwait_4942F0;
    IO_Init_SyncOrASync_4EAC80(1);
}

void IO_Init_SyncOrASync_4EAC80(s32 /*sync*/)
{
    // There is no IO thread, so either choice is served by the synchronous set.
    sMovieIo.mClose = IO_Close_Sync_4EAD90;
    sMovieIo.mWait = IO_Wait_Sync_4EAD30;
    sMovieIo.mSeek = IO_Seek_Sync_4EAFC0;
    sMovieIo.mOpen = IO_Open_Sync_4EAEB0;
    sMovieIo.mRead = IO_Read_Sync_4EAF50;
}

void* IO_Open_Sync_4EAEB0(const char* name)
{
    return IO_OpenSdlFile(name, "rb");
}

void IO_Close_Sync_4EAD90(void* stream)
{
    if (stream)
    {
        IO_CloseSdlFile(static_cast<Sdl::FileStream*>(stream));
    }
}

s32 IO_Read_Sync_4EAF50(void* stream, void* buffer, u32 size)
{
    return IO_ReadSdlFile(static_cast<Sdl::FileStream*>(stream), buffer, 1, size) == size ? 1 : 0;
}

s32 IO_Wait_Sync_4EAD30(void* /*stream*/)
{
    return 1;
}

s32 IO_Seek_Sync_4EAFC0(void* stream, s32 offset, s32 origin)
{
    const s64 position = IO_SeekSdlFile(static_cast<Sdl::FileStream*>(stream), offset, origin);
    // A failed seek (-1) would pass the low-bits test; it is a failure.
    if (position < 0)
    {
        return 0;
    }
    return static_cast<u32>(position) != 0 ? 1 : 0;
}

void* IO_fopen_494280(const char* name)
{
    return IO_Open_4F2320(name, 5);
}

void IO_fclose_4942A0(void* stream)
{
    if (stream)
    {
        IO_fclose_4F24E0(static_cast<IO_Handle*>(stream));
    }
}

s32 IO_request_fread_4942C0(void* stream, void* buffer, u32 size)
{
    return IO_Read_4F23A0(static_cast<IO_Handle*>(stream), buffer, size) == 0 ? 1 : 0;
}

s32 IO_fwait_4942F0(void* stream)
{
    auto* handle = static_cast<IO_Handle*>(stream);
    IO_WaitForComplete_4F2510(handle);
    return handle && handle->mReadResult == 0 ? 1 : 0;
}

// ---- start-up and shutdown ----

bool IO_StartUp()
{
    return true;
}

void IO_Stop_ASync_IO_Thread_4F26B0()
{
    // Nothing to stop: there is no IO thread.
}

// ---- directories ----

namespace {

struct SplitPattern
{
    std::string folder;
    std::string pattern;
};

SplitPattern SplitFolder(const char* pattern)
{
    const std::string text = ToForwardSlashes(pattern);
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos)
    {
        return {".", text};
    }
    const std::string folder = slash == 0 ? "/" : ResolvePath(text.substr(0, slash));
    return {folder, text.substr(slash + 1)};
}

} // namespace

void IO_EnumerateDirectory(const char* pattern, const IO_EnumerateDirectoryCallback& callback)
{
    if (!pattern || !callback)
    {
        return;
    }
    const SplitPattern split = SplitFolder(pattern);
    for (const DirectoryEntry& entry : ListDirectory(split.folder, split.pattern.c_str()))
    {
        if (!entry.isDirectory)
        {
            callback(entry.name.c_str(), entry.lastWriteTime);
        }
    }
}

bool IO_FileMatchExists(const char* pattern)
{
    if (!pattern)
    {
        return false;
    }
    const SplitPattern split = SplitFolder(pattern);
    return !ListDirectory(split.folder, split.pattern.c_str()).empty();
}

// ---- whole files ----

std::vector<u8> IO_ReadWholeFile(const std::string& name)
{
    std::vector<u8> content;
    Sdl::FileStream* stream = IO_OpenSdlFile(name.c_str(), "rb");
    if (!stream)
    {
        return content;
    }

    // Read until the stream runs dry rather than trusting a size taken up front.
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;)
    {
        const std::size_t used = content.size();
        content.resize(used + kChunk);
        const std::size_t got = IO_ReadSdlFile(stream, content.data() + used, 1, kChunk);
        content.resize(used + got);
        if (got < kChunk)
        {
            break;
        }
    }
    IO_CloseSdlFile(stream);
    return content;
}
