// The first game's foreground layers over either layout (a leading "FG1 " picks the second game's):
// the input is the resource's data, put at the top of the first game's heap, so that a read past its
// end leaves the arena. A layer that is built is drawn once; every quad it adds must be one of its
// render blocks at that block's layer. The heap's blocks must still tile the arena afterwards (a
// write past the render blocks would break the header of the block above them), and the layer's
// end must give back its blocks and every expansion buffer.

#include "FuzzSupport.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskFG1.hpp"
#include "Screen/HeskScreenManager.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace hesk_fg1_stream_fuzzer {

namespace {

using RM = Hesk::ResourceManager;

constexpr s32 kOtSlots = 64;
constexpr u32 kPBuf = 0x66754250;

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "hesk_fg1_stream: %s\n", what);
    std::abort();
}

void ExpectTiledHeap()
{
    u32 next = 0;
    for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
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

void CheckDrawn(const Hesk::FG1& layer, PrimHeader** ot)
{
    for (s32 slot = 0; slot < kOtSlots; ++slot)
    {
        for (const PrimHeader* prim = ot[slot]; prim != kOrderingTableEnd; prim = prim->mNext)
        {
            const auto it = std::find_if(layer.mRenderBlocks, layer.mRenderBlocks + layer.mRenderBlockCount,
                                         [&](const Hesk::Fg1Block& block) { return prim == &block.mPolys[0].mBase; });
            if (it == layer.mRenderBlocks + layer.mRenderBlockCount || it->mOtLayer != slot)
            {
                Broken("the ordering table holds something that is no render block at its layer");
            }
        }
    }
}

Hesk::ScreenManager* sScreen = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    // The dirty layers are all the foreground needs of the screen manager.
    sScreen = Hesk::hesk_new<Hesk::ScreenManager>();
    sScreen->mCurrentLayer = 2;
    sScreen->mPreviousLayer = 1;
    Hesk::pScreenManager_4FF7C8 = sScreen;
    Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(4);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > RM::kHeapSize / 2)
    {
        return 0;
    }
    Hesk::sResources_Pending_Loading_9F0E38 = 0;
    RM::Init_454DA0();
    Hesk::Vram_reset_450840();
    u8** handle = RM::Allocate_New_Block_454FE0(static_cast<s32>(size + sizeof(RM::Header)), RM::eHighestFit);
    if (!handle)
    {
        Broken("no room for the input");
    }
    RM::Header* header = RM::Get_Header_455620(handle);
    header->mResourceType = RM::Resource_FG1;
    header->mResourceId = 1;
    std::memset(*handle, 0, (size + 3) & ~std::size_t{3});
    std::memcpy(*handle, data, size);
    for (DirtyBits& layer : sScreen->mDirtyBits)
    {
        layer = DirtyBits{};
    }

    Hesk::FG1* layer = Hesk::hesk_new<Hesk::FG1>();
    bool built = false;
    try
    {
        layer->ctor_4539C0(handle);
        built = true;
    }
    catch (const Fuzz::RejectedInput&)
    {
    }
    if (built)
    {
        sScreen->InvalidateRect_406CC0(0, 0, 639, 239);
        PrimHeader* ot[kOtSlots];
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        layer->VRender_453D50(ot);
        CheckDrawn(*layer, ot);
    }
    ExpectTiledHeap();
    layer->Vdtor(1);
    if (!Hesk::gObjList_drawables_504618->IsEmpty())
    {
        Broken("a foreground layer stayed on the list after its end");
    }
    if (RM::GetLoadedResource_4554F0(Hesk::FG1::kResourceChnk, 0, 0, 0) || (built && RM::GetLoadedResource_4554F0(kPBuf, 0, 0, 0)))
    {
        Broken("the render blocks or an expansion buffer outlived the layer");
    }
    return 0;
}

} // namespace hesk_fg1_stream_fuzzer
