#pragma once

#include "Core/Types.hpp"

// The file operations the movie readers use, in the order of the games' table: close, wait, seek,
// open, read. Reads may complete later; wait tells whether the last one did.
struct MovieFileOps
{
    void (*mClose)(void* stream);
    // Non-zero when the last read completed.
    s32 (*mWait)(void* stream);
    s32 (*mSeek)(void* stream, s32 offset, s32 origin);
    // A stream or null.
    void* (*mOpen)(const char* name);
    // Non-zero on success.
    s32 (*mRead)(void* stream, void* buffer, u32 size);
};
