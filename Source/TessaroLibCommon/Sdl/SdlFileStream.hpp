#pragma once

// Binary file streams.

#include "Core/Types.hpp"

#include <cstddef>

struct SDL_RWops;

namespace Sdl {

using FileStream = SDL_RWops;

// The mode is a C file mode ("rb", "wb", "r+b"...). Returns null when the file cannot be opened.
FileStream* OpenFile(const char* name, const char* mode);
// Byte counts in and out; a null stream moves nothing.
std::size_t ReadFile(FileStream* stream, void* buffer, std::size_t bytes);
std::size_t WriteFile(FileStream* stream, const void* buffer, std::size_t bytes);
// Origin 0 from the start, 1 from the current position, 2 from the end. Returns the resulting
// position, or -1 on failure (null stream, unknown origin, position before the start).
s64 SeekFile(FileStream* stream, s64 offset, s32 origin);
// Closes and releases the stream: 0 on success, -1 on failure (a null stream is a failure).
s32 CloseFile(FileStream* stream);

} // namespace Sdl
