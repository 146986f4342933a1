#include "Core/MivoMemory.hpp"

#include "Errors/Errors.hpp"

#include <cstdlib>

void* mivo_new_malloc_4954D0(std::size_t size)
{
    return mivo_internal_malloc_5212C0(size);
}

void mivo_delete_free_495540(void* ptr)
{
    mivo_internal_free_521334(ptr);
}

void* mivo_malloc_4F4E60(std::size_t size)
{
    if (size == 0)
    {
        Sys_FatalError("0 bytes allocated");
    }
    return mivo_internal_malloc_5212C0(size);
}

void mivo_free_4F4EA0(void* ptr)
{
    if (!ptr)
    {
        Error_NullPrint_4F28D0("mem_free: invalid pointer ( 0 )\n");
        return;
    }
    mivo_internal_free_521334(ptr);
}

void* mivo_malloc_non_zero_4954F0(std::size_t size)
{
    return mivo_internal_malloc_5212C0(size == 0 ? 1 : size);
}

void mivo_non_zero_free_495560(void* ptr)
{
    mivo_internal_free_521334(ptr);
}

void* mivo_internal_malloc_5212C0(std::size_t size)
{
    return std::malloc(size);
}

void mivo_internal_free_521334(void* ptr)
{
    std::free(ptr);
}

void* mivo_realloc_522335(void* ptr, std::size_t size)
{
    return std::realloc(ptr, size);
}

void* realloc_4F4E80(void* ptr, std::size_t size)
{
    return mivo_realloc_522335(ptr, size);
}

std::FILE* mivo_fopen_520C64(const char* path, const char* mode)
{
    return std::fopen(path, mode);
}

std::size_t mivo_fread_520B5C(void* buffer, std::size_t size, std::size_t count, std::FILE* file)
{
    return std::fread(buffer, size, count, file);
}

int mivo_fseek_521955(std::FILE* file, s32 offset, s32 origin)
{
    return std::fseek(file, offset, origin);
}

int mivo_fclose_520CBE(std::FILE* file)
{
    return std::fclose(file);
}

int mivo_remove_520B27(const char* path)
{
    return std::remove(path);
}
