// A first-game resource file split the way a finished load splits it: the input lies in one heap
// block, between two blocks in use, as a read leaves it, and is split in place into a resource list.
// The blocks must still tile the heap, the neighbours must be untouched, and every resource pushed
// must lie inside the file's block; then the level change's release and a full compaction.

#include "FuzzSupport.hpp"

#include "Core/HeskDynamicArray.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace hesk_resource_chain_fuzzer {

namespace {

using Hesk::ResourceManager;

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr u32 kNeighbourType = 0x6B636F4C; // "Lock"

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "hesk_resource_chain: %s\n", what);
    std::abort();
}

u8** Neighbour(u32 id)
{
    u8** handle = ResourceManager::Alloc_New_Resource_454F20(kNeighbourType, id, 64);
    std::memset(*handle, static_cast<int>(id), 64);
    return handle;
}

void CheckTiling()
{
    u32 offset = 0;
    for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
    {
        if (block.mOffset != offset || block.mSize < 16)
        {
            Broken("the blocks no longer tile the heap");
        }
        offset += block.mSize;
    }
    if (offset != ResourceManager::kHeapSize)
    {
        Broken("the blocks do not reach the end of the heap");
    }
}

void CheckNeighbour(u8** handle, u32 id)
{
    const ResourceManager::Header* header = ResourceManager::Get_Header_455620(handle);
    if (header->mResourceType != kNeighbourType || header->mResourceId != id)
    {
        Broken("a neighbour's header was overwritten");
    }
    for (u32 i = 0; i < 64; ++i)
    {
        if ((*handle)[i] != static_cast<u8>(id))
        {
            Broken("a neighbour's data was overwritten");
        }
    }
}

} // namespace


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 16 || size > kMaxInput)
    {
        return 0;
    }
    ResourceManager::Init_454DA0();
    u8** below = Neighbour(1);
    // A new block stays marked free until the file is read over its header, as the load does at once;
    // the neighbour above is allocated only after that.
    u8** file = ResourceManager::Allocate_New_Block_454FE0(static_cast<s32>(size), ResourceManager::eFirstFit);
    std::memcpy(ResourceManager::Get_Header_455620(file), data, size);
    u8** above = Neighbour(2);
    const u8* fileStart = reinterpret_cast<const u8*>(ResourceManager::Get_Header_455620(file));
    const u8* fileEnd = reinterpret_cast<const u8*>(ResourceManager::Get_Header_455620(above));

    Hesk::DynamicArrayT<u8*> list;
    list.ctor_4043E0(10);
    Fuzz::RunOneInput([&] {
        ResourceManager::Move_Resources_To_DArray_455430(file, &list, "FUZZ.BAN");
        CheckTiling();
        CheckNeighbour(below, 1);
        CheckNeighbour(above, 2);
        for (s32 i = 0; i < list.Size(); ++i)
        {
            const ResourceManager::Header* header = ResourceManager::Get_Header_455620(list.ItemAt(i));
            const u8* start = reinterpret_cast<const u8*>(header);
            if (start < fileStart || start + header->mSize > fileEnd)
            {
                Broken("a resource lies outside the file's block");
            }
        }
        ResourceManager::Free_Resource_Of_Type_455810(ResourceManager::Resource_Anim);
        ResourceManager::FreeResource_455550(below);
        ResourceManager::Reclaim_Memory_455660(0);
        CheckTiling();
        CheckNeighbour(above, 2);
    });
    list.dtor_404440();
    return 0;
}

} // namespace hesk_resource_chain_fuzzer
