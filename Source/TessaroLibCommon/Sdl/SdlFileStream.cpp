#include "Sdl/SdlFileStream.hpp"

#include <SDL.h>

namespace Sdl {

FileStream* OpenFile(const char* name, const char* mode)
{
    if (!name || !mode)
    {
        return nullptr;
    }
    return SDL_RWFromFile(name, mode);
}

std::size_t ReadFile(FileStream* stream, void* buffer, std::size_t bytes)
{
    if (!stream || !buffer || bytes == 0)
    {
        return 0;
    }
    return SDL_RWread(stream, buffer, 1, bytes);
}

std::size_t WriteFile(FileStream* stream, const void* buffer, std::size_t bytes)
{
    if (!stream || !buffer || bytes == 0)
    {
        return 0;
    }
    return SDL_RWwrite(stream, buffer, 1, bytes);
}

s64 SeekFile(FileStream* stream, s64 offset, s32 origin)
{
    if (!stream)
    {
        return -1;
    }
    int whence = RW_SEEK_SET;
    switch (origin)
    {
        case 0:
            whence = RW_SEEK_SET;
            break;
        case 1:
            whence = RW_SEEK_CUR;
            break;
        case 2:
            whence = RW_SEEK_END;
            break;
        default:
            return -1;
    }
    const Sint64 position = SDL_RWseek(stream, offset, whence);
    return position < 0 ? -1 : position;
}

s32 CloseFile(FileStream* stream)
{
    if (!stream)
    {
        return -1;
    }
    return SDL_RWclose(stream) == 0 ? 0 : -1;
}

} // namespace Sdl
