// A camera's "Bits" resource as it lies in the camera file: the 40 strips, each a u16 byte length
// and its bytes. The screen manager walks and decodes them into the camera area of video memory,
// as it does at every camera change.
//
// The resource is given its own allocation, laid out as the resource heap lays out a block (its
// header, then the data padded to whole words), so that a read past its end is seen. The token
// block comes from the resource heap, which is made empty again before every input; the heap has
// no guard around its blocks, so after every input its blocks must still tile it exactly, or the
// token pass wrote past its block.

#include "Core/DynamicArray.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include "FuzzSupport.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace camera_strip_fuzzer {

namespace {

using RM = ResourceManager;

constexpr u32 kCameraId = 101;
constexpr std::size_t kHeaderBytes = sizeof(RM::Header);

ScreenManager* sManager = nullptr;
FP_Point sCameraPos = {};

void RequireIntactHeap()
{
    u64 expected = 0;
    for (const ResourceHeapBlock& block : ResourceHeapBlocks())
    {
        if (block.mOffset != expected)
        {
            std::fprintf(stderr, "resource heap block at %u, expected at %llu\n", block.mOffset,
                         static_cast<unsigned long long>(expected));
            std::abort();
        }
        expected += block.mSize;
    }
    if (expected != RM::kHeapSize)
    {
        std::fprintf(stderr, "resource heap blocks end at %llu\n", static_cast<unsigned long long>(expected));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    RM::Init_49BCE0();

    static_ObjectIds_init_43EC30();
    gBaseGameObject_list_BB47C4 = mivo_new<DynamicArrayT<BaseGameObject>>();
    gBaseGameObject_list_BB47C4->ctor_40CA60(4);
    sManager = mivo_new<ScreenManager>();
    sManager->ctor_40E3E0(nullptr, &sCameraPos);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Only the token block lives in the heap; a fresh heap keeps inputs apart.
    RM::Init_49BCE0();

    const std::size_t padded = (size + 3) & ~std::size_t{3};
    std::vector<u8> block(kHeaderBytes + padded, 0);
    RM::Header header{};
    header.mSize = static_cast<u32>(block.size());
    header.mRefCount = 1;
    header.mResourceType = RM::Resource_Bits;
    header.mResourceId = kCameraId;
    std::memcpy(block.data(), &header, sizeof(header));
    if (size > 0)
    {
        std::memcpy(block.data() + kHeaderBytes, data, size);
    }
    u8* image = block.data() + kHeaderBytes;
    u8** handle = &image;

    const int result =
        Fuzz::RunOneInput([&] { sManager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(handle)); });
    RequireIntactHeap();
    return result;
}

} // namespace camera_strip_fuzzer
