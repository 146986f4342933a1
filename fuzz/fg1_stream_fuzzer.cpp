// Foreground layer streams of both games. The first byte chooses the kind; the rest is the
// resource's data, put at the top of the resource heap, so that a read past its end leaves the
// arena.
// - Odd: the second game's kind. An FG1 is built over the resource (magic, count, block stream),
//   then drawn once with every tile dirty; each quad it adds must be one of its render blocks,
//   carrying that block's masks.
// - Even: the first game's kind, block stream only, read by a reader whose expansion buffers are
//   allocations of exactly the size asked for; every payload byte handed over is read.
// The heap's blocks must still tile the arena afterwards (a write past the render blocks would
// break the header of the resource above them).

#include "FuzzSupport.hpp"

#include "Core/DynamicArray.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/BaseFG1Reader.hpp"
#include "Screen/FG1.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace fg1_stream_fuzzer {

namespace {

using RM = ResourceManager;

constexpr u32 kFg1Type = 0x20314746; // "FG1 "
constexpr s32 kOtSlots = 64;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "fg1_stream: %s\n", what);
    std::abort();
}

void ExpectTiledHeap()
{
    u32 next = 0;
    for (const ResourceHeapBlock& block : ResourceHeapBlocks())
    {
        if (block.mOffset != next || block.mSize < sizeof(RM::Header) || block.mSize > RM::kHeapSize - next)
        {
            Broken("the resource heap's blocks do not tile the arena");
        }
        next += block.mSize;
    }
    if (next != RM::kHeapSize)
    {
        Broken("the resource heap's blocks do not reach the end of the arena");
    }
}

class FuzzReader : public BaseFG1Reader
{
public:
    FuzzReader()
        : BaseFG1Reader(DataKind::eHesk)
    {
    }

    void OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload) override
    {
        if (payload.size() != std::size_t{chunk.mWidth} * chunk.mHeight * 2 || chunk.mLayer < 0 ||
            chunk.mLayer >= kForegroundLayers)
        {
            Broken("a partial chunk was handed over with the wrong payload or layer");
        }
        for (const u8 byte : payload)
        {
            mSum += byte;
        }
    }

    void OnFullChunk(const Fg1Chunk& chunk) override
    {
        if (chunk.mLayer < 0 || chunk.mLayer >= kForegroundLayers)
        {
            Broken("a full chunk was handed over with a bad layer");
        }
    }

    u8** Allocate(u32 size) override
    {
        if (!mBuffers.empty())
        {
            Broken("a second expansion buffer while one is held");
        }
        auto buffer = std::make_unique<Buffer>();
        buffer->bytes.reset(new u8[size]);
        buffer->data = buffer->bytes.get();
        mBuffers.push_back(std::move(buffer));
        return &mBuffers.back()->data;
    }

    void Deallocate(u8** handle) override
    {
        const auto it =
            std::find_if(mBuffers.begin(), mBuffers.end(), [&](const auto& b) { return &b->data == handle; });
        if (it == mBuffers.end())
        {
            Broken("a buffer given back that is not held");
        }
        mBuffers.erase(it);
    }

    bool Holds() const { return !mBuffers.empty(); }

private:
    struct Buffer
    {
        std::unique_ptr<u8[]> bytes;
        u8* data = nullptr;
    };
    std::vector<std::unique_ptr<Buffer>> mBuffers;
    u32 mSum = 0;
};

ScreenManager* sScreen = nullptr;
DynamicArrayT<BaseGameObject>* sForeground = nullptr;

void CheckDrawn(const FG1& layer, PrimHeader** ot)
{
    for (s32 slot = 0; slot < kOtSlots; ++slot)
    {
        for (const PrimHeader* prim = ot[slot]; prim != kOrderingTableEnd; prim = prim->mNext)
        {
            bool found = false;
            for (s32 i = 0; i < layer.mRenderBlockCount && !found; ++i)
            {
                const Fg1Block& block = layer.mRenderBlocks[i];
                if (prim == &block.mPolys[0].mBase)
                {
                    const auto* data = static_cast<const DirectQuadData*>(prim->mExtra);
                    if (slot != block.mOtLayer || data != &block.mMaskData[0] || data->mData != block.mMasks ||
                        data->mSize > sizeof(block.mMasks))
                    {
                        Broken("a drawn quad does not carry its block's masks at its layer");
                    }
                    found = true;
                }
            }
            if (!found)
            {
                Broken("the ordering table holds something that is no render block");
            }
        }
    }
}

void ReadMivo(u8** handle)
{
    FG1* layer = mivo_new<FG1>();
    bool built = false;
    try
    {
        layer->ctor_499FC0(handle);
        built = true;
    }
    catch (const Fuzz::RejectedInput&)
    {
    }
    if (built)
    {
        if (layer->mRenderBlockCount < 0 || (layer->mRenderBlockCount > 0 && !layer->mRenderBlocks))
        {
            Broken("render blocks counted but not there");
        }
        sScreen->InvalidateRect_40EC10(0, 0, 639, 239);
        PrimHeader* ot[kOtSlots];
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        layer->vRender_49A3C0(ot);
        CheckDrawn(*layer, ot);
    }
    delete layer;
    if (sForeground->Size() != 0)
    {
        Broken("a foreground layer stayed on the list after its destruction");
    }
    if (RM::GetLoadedResource_49C2A0(FG1::kResourceChnk, 0, 0, 0))
    {
        Broken("the render blocks outlived their layer");
    }
}

void ReadHesk(u8** handle)
{
    FuzzReader reader;
    bool read = false;
    try
    {
        reader.Iterate(handle, 0);
        read = true;
    }
    catch (const Fuzz::RejectedInput&)
    {
    }
    if (read && reader.Holds())
    {
        Broken("an expansion buffer was kept after the stream ended");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    static_ObjectIds_init_43EC30();
    // The dirty layers are all the drawing needs of the screen manager.
    sScreen = mivo_new<ScreenManager>();
    sScreen->mCurrentLayer = 2;
    sScreen->mPreviousLayer = 1;
    pScreenManager_5BB5F4 = sScreen;
    sForeground = mivo_new<DynamicArrayT<BaseGameObject>>();
    sForeground->ctor_40CA60(4);
    gFG1List_5D1E28 = sForeground;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > RM::kHeapSize / 2)
    {
        return 0;
    }
    const bool mivo = data[0] & 1;
    const std::size_t bytes = size - 1;

    sResources_Pending_Loading_AB49F4 = 0;
    RM::Init_49BCE0();
    u8** handle = RM::Allocate_New_Locked_Resource_49BF40(kFg1Type, 1, static_cast<u32>(bytes));
    if (!handle)
    {
        Broken("no room for the input");
    }
    std::memset(*handle, 0, (bytes + 3) & ~std::size_t{3});
    std::memcpy(*handle, data + 1, bytes);
    for (DirtyBits& layer : sScreen->field_64_20x16_dirty_bits)
    {
        layer = DirtyBits{};
    }

    if (mivo)
    {
        ReadMivo(handle);
    }
    else
    {
        ReadHesk(handle);
    }
    ExpectTiledHeap();
    return 0;
}

} // namespace fg1_stream_fuzzer
