#pragma once

#include "Core/Types.hpp"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

// One allocation path for the second game.

void* mivo_new_malloc_4954D0(std::size_t size);
void mivo_delete_free_495540(void* ptr);

// Objects made and gone many times a frame (particles, bullets, spent cases and their ids): a block
// given back with its size is kept, a few of each of a few sizes, for the next allocation of that
// size, and the rest go back with mivo_delete_free_495540. Every kept block came from
// mivo_new_malloc_4954D0, so one taken from here may be given back either way. Objects are made
// and destroyed on one thread at a time.
void* mivo_new_recycled(std::size_t size);
void mivo_delete_recycled(void* ptr, std::size_t size);
// How many blocks of the size are kept now (for tests).
s32 mivo_recycled_count(std::size_t size);
// False in a build with the address checker, which frees every block at once.
bool mivo_recycles_blocks();

// A size of 0 is fatal ("0 bytes allocated").
void* mivo_malloc_4F4E60(std::size_t size);
// A null pointer is logged as an error and not freed.
void mivo_free_4F4EA0(void* ptr);

// A size of 0 is taken as 1.
void* mivo_malloc_non_zero_4954F0(std::size_t size);
void mivo_non_zero_free_495560(void* ptr);

void* mivo_internal_malloc_5212C0(std::size_t size);
void mivo_internal_free_521334(void* ptr);
void* mivo_realloc_522335(void* ptr, std::size_t size);
void* realloc_4F4E80(void* ptr, std::size_t size);

std::FILE* mivo_fopen_520C64(const char* path, const char* mode);
std::size_t mivo_fread_520B5C(void* buffer, std::size_t size, std::size_t count, std::FILE* file);
int mivo_fseek_521955(std::FILE* file, s32 offset, s32 origin);
int mivo_fclose_520CBE(std::FILE* file);
int mivo_remove_520B27(const char* path);

// Classes whose default constructor does real work are built on memory that is not zero-filled.
template <class T>
struct MivoNewZeroFills : std::true_type
{
};

// Allocates and default-constructs T; the caller then runs T's own ctor_ function with the real arguments.
template <class T>
T* mivo_new()
{
    void* memory = mivo_new_recycled(sizeof(T));
    if (!memory)
    {
        return nullptr;
    }
    if constexpr (MivoNewZeroFills<T>::value)
    {
        std::memset(memory, 0, sizeof(T));
    }
    // Global placement form: game classes declare their own allocation operators.
    // Default-initialised, not value-initialised: memory that is not zero-filled stays as it was.
    return ::new (memory) T;
}
