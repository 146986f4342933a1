/*
 * Feeds hand-built foreground streams through the heap to the layer object or to a recording
 * reader, and checks the blocks, dirty tiles, primitives and pixels that come out. Partial chunks
 * become masked render blocks, while full chunks only mark tiles in a dirty layer. Rendering then
 * links a block where something was drawn beneath it. The fixture swaps in its own heap, video
 * memory, renderer, foreground list and screen manager, and layers must be deleted before those
 * are put back. Malformed streams run in child processes, since they abort.
 */
#include "Screen/FG1.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Map/Map.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/BaseFG1Reader.hpp"
#include "Screen/FG1Reader.hpp"
#include "Screen/ScreenManager.hpp"

#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/ForegroundLayer.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace FG1Tests {

namespace {

using RM = ResourceManager;
using namespace Fixtures;

constexpr u32 kFg1Type = 0x20314746; // "FG1 "
constexpr u32 kPBuf = 0x66754250;    // "PBuf"
constexpr u32 kLayerId = 1234;
// Slots are indexed by a block's ordering-table layer; the highest one expected in these tests is
// 37, so it fits.
constexpr s32 kOtSlots = 64;

// Gives each row a different, repeatable bit pattern, so a mask stored in the wrong row or block
// shows up in a comparison. The arithmetic is unsigned and wraps. Seed 1, row 0 gives 0x9E3779B1 ^
// 0 ^ 1 = 0x9E3779B0. Rows must stay below 32 for the shift.
std::vector<u32> Masks(s32 rows, u32 seed)
{
    std::vector<u32> masks;
    for (s32 row = 0; row < rows; ++row)
    {
        masks.push_back((seed * 0x9E3779B1u) ^ (static_cast<u32>(row) * 0x85EBCA6Bu) ^ (1u << row));
    }
    return masks;
}

// Values rise by 3 from the seed, wrapping at 16 bits: Pixels(4, 200) is 200, 203, 206, 209.
// Separate seeds keep the chunks of one stream apart in the recorded text.
std::vector<u16> Pixels(s32 count, u16 seed)
{
    std::vector<u16> pixels;
    for (s32 i = 0; i < count; ++i)
    {
        pixels.push_back(static_cast<u16>(seed + i * 3));
    }
    return pixels;
}

// A partial chunk, a full chunk beside it, the end.
ForegroundLayerDesc ExampleLayer(bool magic)
{
    ForegroundLayerDesc desc;
    desc.magic = magic;
    desc.blocks = {Fg1Partial(2, 64, 32, 32, 16, Masks(16, 1)), Fg1Full(1, 96, 32, 32, 16)};
    return desc;
}

// Returns a handle, a pointer to the heap's pointer, because the heap may move the bytes later.
// Callers must go through *handle again after an allocation rather than keep the inner pointer. A
// full heap throws instead of leaving a null handle to be written through.
u8** PutInHeap(const std::vector<u8>& bytes, u32 id = kLayerId)
{
    u8** handle = RM::Alloc_New_Resource_49BED0(kFg1Type, id, static_cast<u32>(bytes.size()));
    if (!handle)
    {
        throw std::runtime_error("no room in the resource heap");
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

// Records what the reader hands over, one line per call; buffers come from the heap.
class RecordingReader : public BaseFG1Reader
{
public:
    RecordingReader()
        : BaseFG1Reader(DataKind::eHesk)
    {
    }

    void OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload) override
    {
        std::ostringstream line;
        line << "partial " << Head(chunk) << " |";
        // Joins byte pairs into 16-bit values, low byte first: the bytes 200, 0 print as 200. The
        // i + 1 test leaves out an odd last byte and also copes with an empty payload, where size
        // - 1 would wrap.
        for (std::size_t i = 0; i + 1 < payload.size(); i += 2)
        {
            line << ' ' << (payload[i] | payload[i + 1] << 8);
        }
        mEvents.push_back(line.str());
    }
    void OnFullChunk(const Fg1Chunk& chunk) override { mEvents.push_back("full " + Head(chunk)); }
    // Recorded along with the chunks, so the event list also proves when the buffer is taken and
    // returned relative to the chunks read from it. The type and id used here let a test look the
    // buffer up afterwards and find it gone.
    u8** Allocate(u32 size) override
    {
        mEvents.push_back("allocate " + std::to_string(size));
        return RM::Allocate_New_Locked_Resource_49BF40(kPBuf, 0, size);
    }
    void Deallocate(u8** buffer) override
    {
        mEvents.push_back("deallocate");
        RM::FreeResource_49C330(buffer);
    }

    static std::string Head(const Fg1Chunk& chunk)
    {
        return std::to_string(chunk.mLayer) + " " + std::to_string(chunk.mX) + "," + std::to_string(chunk.mY) + " " +
               std::to_string(chunk.mWidth) + "x" + std::to_string(chunk.mHeight);
    }

    std::vector<std::string> mEvents;
};

// Builds the same text as OnPartialChunk, so the two formats have to change together; even a stray
// space fails the comparison.
std::string PartialLine(s16 layer, s16 x, s16 y, u16 w, u16 h, const std::vector<u16>& pixels)
{
    std::string line = "partial " + std::to_string(layer) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                       std::to_string(w) + "x" + std::to_string(h) + " |";
    for (const u16 pixel : pixels)
    {
        line += " " + std::to_string(pixel);
    }
    return line;
}

// A fresh heap, video memory and software renderer, object list, foreground list and screen
// manager (put back afterwards).
class FG1Test : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        // Heap, video memory and renderer are process-wide, so they are reset here and not trusted
        // to be as another test left them.
        sResources_Pending_Loading_AB49F4 = 0;
        RM::Init_49BCE0();
        Vram_init_495660();
        IRenderer::FreeRenderer();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        gPsxDisplay_5C1130.mBufferIndex = 0;
        mSavedLevel = gMap_5C3030.currentLevel;
        mSavedPath = gMap_5C3030.currentPath;
        // Distinct values other than zero, so a layer that failed to copy the current level and
        // path would not pass by accident.
        gMap_5C3030.currentLevel = 3;
        gMap_5C3030.currentPath = 7;

        // The layer's constructor adds itself to whatever list this global points at, so it has to
        // be redirected before the first Make.
        mSavedForeground = gFG1List_5D1E28;
        mForeground.ctor_40CA60(4);
        gFG1List_5D1E28 = &mForeground;

        mSavedScreen = pScreenManager_5BB5F4;
        // Handed to mObjects, which is why TearDown puts the global pointer back without deleting
        // the screen manager.
        mScreen = mObjects.Adopt(mivo_new<ScreenManager>());
        mScreen->ctor_40E3E0(nullptr, &mCameraPos);
        pScreenManager_5BB5F4 = mScreen;
    }

    void TearDown() override
    {
        // Deleting a layer removes it from the foreground list and frees its blocks in the heap.
        // This therefore has to come before the list is destroyed and the heap is reset. Each
        // layer leaves the object list first, so no dangling pointer stays there.
        for (FG1* layer : mLayers)
        {
            mObjects.list()->Remove_Item_40CB60(layer);
            delete layer;
        }
        mForeground.dtor_40CAD0();
        gFG1List_5D1E28 = mSavedForeground;
        pScreenManager_5BB5F4 = mSavedScreen;
        gMap_5C3030.currentLevel = mSavedLevel;
        gMap_5C3030.currentPath = mSavedPath;
        IRenderer::FreeRenderer();
        RM::Init_49BCE0();
        Vram_init_495660();
        PsxVramTest::TearDown();
    }

    // mLayers owns what is made here and TearDown deletes it. A test that deletes a layer itself
    // must clear mLayers first, or it would be deleted twice.
    FG1* Make(u8** handle)
    {
        FG1* layer = mivo_new<FG1>();
        mLayers.push_back(layer);
        layer->ctor_499FC0(handle);
        return layer;
    }

    FG1* Make(const ForegroundLayerDesc& desc) { return Make(PutInHeap(WriteForegroundLayer(desc))); }

    const DirtyBits& Dirty(s32 layer) const { return mScreen->field_64_20x16_dirty_bits[layer]; }

    // The set tiles of a dirty layer as "column,row" in column order.
    std::vector<std::string> Tiles(s32 layer) const
    {
        std::vector<std::string> tiles;
        for (s32 column = 0; column < DirtyBits::kColumns; ++column)
        {
            for (s32 row = 0; row < DirtyBits::kRows; ++row)
            {
                if (Dirty(layer).GetTile(column, row))
                {
                    tiles.push_back(std::to_string(column) + "," + std::to_string(row));
                }
            }
        }
        return tiles;
    }

    // The primitives of each slot, in drawing order.
    static std::vector<std::pair<s32, const PrimHeader*>> Added(PrimHeader** ot, s32 slots)
    {
        std::vector<std::pair<s32, const PrimHeader*>> added;
        for (s32 slot = 0; slot < slots; ++slot)
        {
            // Each slot's chain ends where it links to the next slot (or at the end marker).
            const auto inTable = [&](const PrimHeader* prim) {
                const auto* at = reinterpret_cast<const u8*>(prim);
                return at >= reinterpret_cast<const u8*>(ot) && at < reinterpret_cast<const u8*>(ot + slots);
            };
            for (const PrimHeader* prim = ot[slot]; prim && prim != kOrderingTableEnd && !inTable(prim);
                 prim = prim->mNext)
            {
                added.emplace_back(slot, prim);
            }
        }
        return added;
    }

    Fixtures::ScopedObjectList mObjects{20};
    DynamicArrayT<BaseGameObject> mForeground;
    DynamicArrayT<BaseGameObject>* mSavedForeground = nullptr;
    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
    FP_Point mCameraPos = {};
    std::vector<FG1*> mLayers;
    s16 mSavedLevel = 0;
    s16 mSavedPath = 0;
};

TEST_F(FG1Test, PartialChunkBecomesARenderBlockAndFullChunkMarksItsForegroundLayer)
{
    // The magic at the front of the resource is optional, and both forms must give identical
    // results.
    for (const bool magic : {true, false})
    {
        SCOPED_TRACE(magic ? "with the magic" : "without the magic");
        // The previous pass marked the same tile, so without this the second pass could succeed on
        // old bits.
        mScreen->UnsetDirtyBits_FG1_40ED70();
        FG1* layer = Make(ExampleLayer(magic));

        EXPECT_EQ(layer->mTypeId, 101);
        EXPECT_TRUE(layer->mFlags.Get(BaseGameObject::kDrawable));
        EXPECT_TRUE(layer->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
        EXPECT_TRUE(layer->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
        EXPECT_EQ(layer->mLevelId, 3);
        EXPECT_EQ(layer->mPathId, 7);
        EXPECT_EQ(mForeground.ItemAt(mForeground.Size() - 1), layer);

        ASSERT_EQ(layer->mRenderBlockCount, 1);
        ASSERT_NE(layer->mRenderBlocks, nullptr);
        // Heap blocks carry no such alignment by themselves: the allocation is one alignof larger
        // than the blocks need, which leaves room to move the start up. The pointer may therefore
        // differ from the start of the handle's data.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(layer->mRenderBlocks) % alignof(Fg1Block), 0u);
        const RM::Header* chnk = RM::Get_Header_49C410(layer->mRenderBlocksHandle);
        EXPECT_EQ(chnk->mResourceType, FG1::kResourceChnk);
        EXPECT_EQ(chnk->mResourceId, 0u);
        EXPECT_TRUE(chnk->mFlags & RM::kHeaderLocked);

        const Fg1Block& block = layer->mRenderBlocks[0];
        EXPECT_EQ(block.mOtLayer, 23);
        const std::vector<u32> masks = Masks(16, 1);
        EXPECT_EQ(std::vector<u32>(block.mMasks, block.mMasks + 16), masks);
        const u16 tpage = static_cast<u16>(PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, 0, 0));
        // A block has two copies of its quad, one for each display buffer, and both must describe
        // the same rectangle.
        for (s32 i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            const Poly_FT4& quad = block.mPolys[i];
            EXPECT_EQ(quad.mBase.mCode, ePolyFT4 | 0x01) << "raw texture, opaque";
            EXPECT_EQ(quad.mVerts[0].mWord, tpage);
            EXPECT_EQ(Prim_GetX0(&quad), 64);
            EXPECT_EQ(Prim_GetY0(&quad), 32);
            EXPECT_EQ(Prim_GetX1(&quad), 96);
            EXPECT_EQ(Prim_GetY1(&quad), 32);
            EXPECT_EQ(Prim_GetX2(&quad), 64);
            EXPECT_EQ(Prim_GetY2(&quad), 48);
            EXPECT_EQ(Prim_GetX3(&quad), 96);
            EXPECT_EQ(Prim_GetY3(&quad), 48);
            // The quad reaches its mask through this extra pointer into the same block. Blocks
            // must therefore stay at a fixed address once built, which is why their resource is
            // checked to be locked above.
            ASSERT_EQ(GetPrimExtraPointer(&quad.mBase), &block.mMaskData[i]);
            EXPECT_EQ(block.mMaskData[i].mData, block.mMasks);
            // One 32-bit mask for each of 16 rows: 16 * 4 = 64 bytes.
            EXPECT_EQ(block.mMaskData[i].mSize, 64u);
        }

        // Foreground layer n marks dirty layer 4 + n, so the full chunk on layer 1 lands in 5.
        // Tiles are 32 by 16 pixels: x 96 / 32 = 3 and y 32 / 16 = 2.
        EXPECT_EQ(Tiles(5), std::vector<std::string>{"3,2"});
        for (const s32 other : {0, 1, 2, 3, 4, 6, 7})
        {
            EXPECT_TRUE(Tiles(other).empty()) << "layer " << other;
        }
    }
}

// Blocks are written in stream order; each layer has its ordering-table layer; short chunks keep
// only their rows.
TEST_F(FG1Test, RenderBlocksFollowTheStreamAtTheirLayers)
{
    ForegroundLayerDesc desc;
    // Full chunks are mixed in to show that they take no slot in the block array: the four partial
    // chunks are blocks 0 to 3 although they stand at positions 0, 2, 3 and 4 of the stream.
    desc.blocks = {Fg1Partial(0, 0, 0, 32, 16, Masks(16, 2)), Fg1Full(3, 600, 200, 64, 40),
                   Fg1Partial(1, 40, 8, 5, 3, Masks(3, 3)),   Fg1Partial(3, -10, 230, 32, 16, Masks(16, 4)),
                   Fg1Partial(2, 300, 100, 1, 1, Masks(1, 5)), Fg1Full(0, -40, -20, 50, 30)};
    FG1* layer = Make(desc);
    ASSERT_EQ(layer->mRenderBlockCount, 4);
    // Foreground layers 0, 1, 2 and 3 go to ordering-table layers 4, 18, 23 and 37. Right and
    // bottom are position plus size, without clamping: x -10 with width 32 ends at 22, and y 230
    // with height 16 ends at 246, below the screen.
    const struct
    {
        s16 otLayer;
        s16 x, y, right, bottom;
        u32 rows;
        u32 seed;
    } expected[] = {
        {4, 0, 0, 32, 16, 16, 2},
        {18, 40, 8, 45, 11, 3, 3},
        {37, -10, 230, 22, 246, 16, 4},
        {23, 300, 100, 301, 101, 1, 5},
    };
    for (s32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const Fg1Block& block = layer->mRenderBlocks[i];
        EXPECT_EQ(block.mOtLayer, expected[i].otLayer);
        EXPECT_EQ(Prim_GetX0(&block.mPolys[1]), expected[i].x);
        EXPECT_EQ(Prim_GetY0(&block.mPolys[1]), expected[i].y);
        EXPECT_EQ(Prim_GetX3(&block.mPolys[1]), expected[i].right);
        EXPECT_EQ(Prim_GetY3(&block.mPolys[1]), expected[i].bottom);
        EXPECT_EQ(block.mMaskData[1].mSize, expected[i].rows * 4);
        std::vector<u32> masks = Masks(static_cast<s32>(expected[i].rows), expected[i].seed);
        // Rows the chunk does not have must read as zero, so a 3-row chunk leaves 13 empty masks
        // and not whatever the heap held before.
        masks.resize(16, 0);
        EXPECT_EQ(std::vector<u32>(block.mMasks, block.mMasks + 16), masks);
    }
    // Full chunks clamp to the screen like any marked rectangle.
    EXPECT_EQ(Tiles(7), (std::vector<std::string>{"18,12", "18,13", "18,14", "19,12", "19,13", "19,14"}));
    // The chunk from (-40, -20), 50 by 30, ends at (10, 10), so just the top left tile remains
    // after clamping.
    EXPECT_EQ(Tiles(4), (std::vector<std::string>{"0,0"}));
}

TEST_F(FG1Test, LayerWithoutPartialChunksHasNoBlocksAndDrawsNothing)
{
    ForegroundLayerDesc desc;
    desc.blocks = {Fg1Full(2, 0, 0, 32, 16)};
    FG1* layer = Make(desc);
    EXPECT_EQ(layer->mRenderBlockCount, 0);
    EXPECT_EQ(layer->mRenderBlocksHandle, nullptr);
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(FG1::kResourceChnk, 0, 0, 0), nullptr);
    EXPECT_EQ(Tiles(6), std::vector<std::string>{"0,0"});

    // The whole screen is made dirty, so an empty table can only come from the lack of blocks and
    // not from clean tiles.
    mScreen->InvalidateRect_40EC10(0, 0, 639, 239);
    PrimHeader* ot[kOtSlots];
    PSX_ClearOTag_4F6290(ot, kOtSlots);
    layer->vRender_49A3C0(ot);
    EXPECT_TRUE(Added(ot, kOtSlots).empty());
}

TEST_F(FG1Test, FewerPartialChunksThanTheCountDrawOnlyThoseThereAre)
{
    ForegroundLayerDesc desc;
    // The count sizes the allocation and is an upper limit, not a promise. Three 12-byte heads
    // would still fit in this stream, whereas the fault cases include a count of 10, which could
    // not.
    desc.count = 3;
    desc.blocks = {Fg1Partial(1, 64, 32, 32, 16, Masks(16, 1))};
    FG1* layer = Make(desc);
    EXPECT_EQ(layer->mRenderBlockCount, 1);

    mScreen->InvalidateRect_40EC10(0, 0, 639, 239);
    PrimHeader* ot[kOtSlots];
    PSX_ClearOTag_4F6290(ot, kOtSlots);
    layer->vRender_49A3C0(ot);
    EXPECT_EQ(Added(ot, kOtSlots).size(), 1u);
}

// The decision hangs on the one tile under a block's top left corner, (64 / 32, 32 / 16) = (2, 2),
// looked up in the current and the one-shot dirty layers. Marks in a neighbouring tile, in last
// frame's layer or in the block's own foreground layer do not count.
TEST_F(FG1Test, BlocksAreDrawnOnlyWhereSomethingWasDrawnUnderThem)
{
    ForegroundLayerDesc desc;
    // The second block starts at x = -8, outside the tile grid, so it must stay undrawn even when
    // the whole of the visible part would need it.
    desc.blocks = {Fg1Partial(2, 64, 32, 32, 16, Masks(16, 1)), Fg1Partial(0, -8, 100, 32, 16, Masks(16, 2))};
    const struct
    {
        const char* name;
        std::function<void(ScreenManager&)> mark;
        u16 buffer;
        bool drawn;
    } cases[] = {
        {"nothing dirty", [](ScreenManager&) {}, 0, false},
        {"a neighbouring tile", [](ScreenManager& s) { s.InvalidateRect_40EC10(96, 32, 96, 32); }, 0, false},
        {"dirty last frame only",
         [](ScreenManager& s) { s.InvalidateRect_40EC90(64, 32, 64, 32, static_cast<s16>(s.mPreviousLayer)); }, 0,
         false},
        {"the block's own foreground layer", [](ScreenManager& s) { s.InvalidateRect_40EC50(64, 32, 64, 32, 2); }, 0,
         false},
        {"corner 0's tile in the current layer", [](ScreenManager& s) { s.InvalidateRect_40EC10(70, 40, 70, 40); }, 0,
         true},
        {"corner 0's tile in the one-shot layer",
         [](ScreenManager& s) { s.InvalidateRect_Layer3_40EDB0(64, 32, 64, 32); }, 0, true},
        {"second display buffer", [](ScreenManager& s) { s.InvalidateRect_40EC10(64, 32, 64, 32); }, 1, true},
    };
    FG1* layer = Make(desc);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A drawn block marks tiles itself, so every dirty layer is cleared before each case;
        // otherwise a drawn case would make the next one draw as well.
        for (s16 dirty = 0; dirty < ScreenManager::kDirtyLayerCount; ++dirty)
        {
            mScreen->UnsetDirtyBits_40EDE0(dirty);
        }
        c.mark(*mScreen);
        // Taken after the case's own marks, so the later comparison shows what rendering added.
        const std::vector<std::string> before = Tiles(mScreen->mCurrentLayer);
        gPsxDisplay_5C1130.mBufferIndex = c.buffer;
        PrimHeader* ot[kOtSlots];
        PSX_ClearOTag_4F6290(ot, kOtSlots);
        layer->vRender_49A3C0(ot);
        gPsxDisplay_5C1130.mBufferIndex = 0;

        const auto added = Added(ot, kOtSlots);
        if (!c.drawn)
        {
            EXPECT_TRUE(added.empty());
            EXPECT_EQ(Tiles(mScreen->mCurrentLayer), before);
            continue;
        }
        // The block off the left edge has no tile under its corner 0 and is never drawn.
        ASSERT_EQ(added.size(), 1u);
        // The chunk is on foreground layer 2, hence slot 23. The quad linked is the copy for the
        // current display buffer, so the one still in use by the other buffer is left alone.
        EXPECT_EQ(added[0].first, 23);
        EXPECT_EQ(added[0].second, &layer->mRenderBlocks[0].mPolys[c.buffer].mBase);
        // Corner 3 is inclusive: the tiles right of and below the block are marked too.
        EXPECT_EQ(Tiles(mScreen->mCurrentLayer), (std::vector<std::string>{"2,2", "2,3", "3,2", "3,3"}));
    }

    // Without a screen manager nothing is drawn or marked.
    pScreenManager_5BB5F4 = nullptr;
    // Marked through mScreen, which still exists; with every tile dirty, the null global is the
    // one thing that can stop the drawing.
    mScreen->InvalidateRect_40EC10(0, 0, 639, 239);
    PrimHeader* ot[kOtSlots];
    PSX_ClearOTag_4F6290(ot, kOtSlots);
    layer->vRender_49A3C0(ot);
    EXPECT_TRUE(Added(ot, kOtSlots).empty());
}

TEST_F(FG1Test, DiesAtTheCameraChangeAndGivesItsBlocksBack)
{
    FG1* layer = Make(ExampleLayer(true));
    // The camera change only flags the layer as dead. It stays in the foreground list, and keeps
    // its blocks, until it is deleted.
    layer->vScreenChanged();
    EXPECT_TRUE(layer->mFlags.Get(BaseGameObject::kDead));
    ASSERT_EQ(mForeground.Size(), 1);

    mLayers.clear();
    mObjects.list()->Remove_Item_40CB60(layer);
    delete layer;
    EXPECT_EQ(mForeground.Size(), 0);
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(FG1::kResourceChnk, 0, 0, 0), nullptr);

    // The reader's expansion buffer, which only the first game's kind asks for.
    FG1Reader reader(nullptr);
    u8** buffer = reader.Allocate(100);
    ASSERT_NE(buffer, nullptr);
    const RM::Header* header = RM::Get_Header_49C410(buffer);
    EXPECT_EQ(header->mResourceType, kPBuf);
    EXPECT_EQ(header->mResourceId, 0u);
    // The recorded size includes the 16-byte resource header, so a request for 100 bytes needs at
    // least 116.
    EXPECT_GE(header->mSize, 116u);
    EXPECT_TRUE(header->mFlags & RM::kHeaderLocked);
    reader.Deallocate(buffer);
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(kPBuf, 0, 0, 0), nullptr);
}

// Chunks from inside a compressed stretch must arrive in stream order between their neighbours, as
// if they had never been compressed. The buffer has to be taken before the first of them and
// returned before reading goes on behind the stretch.
TEST_F(FG1Test, FirstGameKindExpandsCompressedStretchesInPlace)
{
    const std::vector<u16> before = Pixels(6, 100);
    const std::vector<u16> inside = Pixels(4, 200);
    const std::vector<u16> after = Pixels(2, 300);
    const std::vector<u8> stream = WriteFg1Blocks({
        Fg1PartialPixels(0, 10, 20, 3, 2, before),
        Fg1CompressedStretch({Fg1Full(1, 32, 16, 64, 32), Fg1PartialPixels(2, -5, 7, 2, 2, inside)}),
        Fg1PartialPixels(3, 600, 230, 1, 2, after),
        Fg1Full(0, 0, 0, 16, 16),
        Fg1End(),
    });
    // 12-byte heads: the stretch expands to two blocks and its end marker.
    const u32 expanded = 12 + 12 + 8 + 12;

    RecordingReader reader;
    reader.Iterate(PutInHeap(stream), 0);
    EXPECT_EQ(reader.mEvents, (std::vector<std::string>{
                                  PartialLine(0, 10, 20, 3, 2, before),
                                  "allocate " + std::to_string(expanded),
                                  "full 1 32,16 64x32",
                                  PartialLine(2, -5, 7, 2, 2, inside),
                                  "deallocate",
                                  PartialLine(3, 600, 230, 1, 2, after),
                                  "full 0 0,0 16x16",
                              }));
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(kPBuf, 0, 0, 0), nullptr);

    // An end block inside a stretch ends the stream and gives the buffer back.
    RecordingReader early;
    // The outer stream has no end block of its own, so reading on after the inner one would run
    // past the data. The 24 bytes are the two heads, the full chunk's and the end block's.
    early.Iterate(PutInHeap(WriteFg1Blocks({Fg1CompressedStretch({Fg1Full(1, 0, 0, 8, 8), Fg1End()}, false)}), 99),
                  0);
    EXPECT_EQ(early.mEvents, (std::vector<std::string>{"allocate 24", "full 1 0,0 8x8", "deallocate"}));
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(kPBuf, 0, 0, 0), nullptr);
}

// The resource is not locked: when its blocks or buffer do not fit at once, the heap is compacted
// and the resource slides down. What is read afterwards comes from where it is now.
TEST_F(FG1Test, ReadingFollowsTheResourceWhenAnAllocationMovesIt)
{
    const std::vector<u16> pixels = Pixels(4, 500);
    // One case for each allocation made while a stream is being read: the layer's render blocks
    // and the reader's expansion buffer. Each one's size decides how the heap is laid out below.
    const struct
    {
        const char* name;
        bool mivo;
        std::vector<u8> bytes;
        u32 allocation;
    } cases[] = {
        {"render blocks", true, WriteForegroundLayer(ExampleLayer(true)),
         static_cast<u32>(sizeof(Fg1Block) + alignof(Fg1Block))},
        {"expansion buffer", false,
         WriteFg1Blocks({Fg1CompressedStretch({Fg1Full(1, 0, 0, 8, 8)}), Fg1PartialPixels(2, 1, 2, 2, 2, pixels),
                         Fg1End()}),
         24},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RM::Init_49BCE0();
        // Below the resource and above it a free gap each too small for the allocation, together
        // large enough; the rest of the heap taken.
        const u32 gap = ((c.allocation + 16) / 2 + 3) & ~3u;
        u8** below = RM::Alloc_New_Resource_49BED0(ResourceType("Anim"), 1, gap);
        u8** handle = PutInHeap(c.bytes);
        u8** above = RM::Alloc_New_Resource_49BED0(ResourceType("Anim"), 2, gap);
        const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
        ASSERT_EQ(blocks.back().mType, RM::Resource_Free);
        // Takes the rest of the heap, less 16 bytes for this block's own header. With free space
        // left at the end, the allocation would fit there and nothing would move.
        ASSERT_NE(RM::Alloc_New_Resource_49BED0(ResourceType("Anim"), 3, blocks.back().mSize - 16), nullptr);
        // Freed only now that the tail is taken, so the two gaps on either side of the resource
        // are the one space left.
        RM::FreeResource_49C330(below);
        RM::FreeResource_49C330(above);
        const u8* was = *handle;

        if (c.mivo)
        {
            FG1* layer = Make(handle);
            ASSERT_EQ(layer->mRenderBlockCount, 1);
            EXPECT_EQ(Prim_GetX0(&layer->mRenderBlocks[0].mPolys[0]), 64);
            EXPECT_EQ(std::vector<u32>(layer->mRenderBlocks[0].mMasks, layer->mRenderBlocks[0].mMasks + 16),
                      Masks(16, 1));
            EXPECT_EQ(Tiles(5), std::vector<std::string>{"3,2"});
        }
        else
        {
            RecordingReader reader;
            reader.Iterate(handle, 0);
            EXPECT_EQ(reader.mEvents, (std::vector<std::string>{"allocate 24", "full 1 0,0 8x8", "deallocate",
                                                                 PartialLine(2, 1, 2, 2, 2, pixels)}));
        }
        // Guards the test itself: had the resource stayed in place, the checks above would pass
        // even for a reader that kept a stale pointer.
        EXPECT_NE(*handle, was) << "the allocation was expected to move the resource";
    }
}

// The resource's id and size, then the fault; the fixed texts of impossible block types stand alone.
struct FaultCase
{
    const char* what;
    bool mivo;
    std::vector<u8> bytes;
    const char* fault;
    // Chooses how the message is matched. When true, the line must start with the resource's name
    // and contain the fault somewhere after it; when false, the fault has to follow the message
    // box title directly.
    bool named = true;
};

void ExpectFatal(const FaultCase& c)
{
    SCOPED_TRACE(c.what);
    TempDir dir;
    // A fatal error ends the process, so the stream is read in a child that sets up its own heap
    // and object list. If the fault goes unnoticed the child exits normally, and the signal check
    // fails.
    const ChildResult child = RunInChild(dir.path(), [&c] {
        sResources_Pending_Loading_AB49F4 = 0;
        RM::Init_49BCE0();
        ScopedObjectList objects;
        u8** handle = PutInHeap(c.bytes);
        if (c.mivo)
        {
            FG1* layer = mivo_new<FG1>();
            layer->ctor_499FC0(handle);
        }
        else
        {
            RecordingReader reader;
            reader.Iterate(handle, 0);
        }
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    const std::string box = "Message box \"TESSARO Hook fatal error.\": ";
    const std::vector<std::string> lines = child.Lines();
    const int line = FindLine(lines, c.named ? box + "Foreground resource \"FG1 \" 1234 (" : box + c.fault);
    ASSERT_GE(line, 0) << child.output;
    EXPECT_NE(lines[line].find(c.fault), std::string::npos) << lines[line];
}

// Writes a second-game layer. A given count replaces the true number of partial chunks, and end =
// false leaves out the end block, so a single fault can be planted in an otherwise good stream.
std::vector<u8> Layer(std::vector<Fg1BlockDesc> blocks, std::optional<u32> count = {}, bool end = true)
{
    ForegroundLayerDesc desc;
    desc.blocks = std::move(blocks);
    desc.count = count;
    desc.end = end;
    return WriteForegroundLayer(desc);
}

std::vector<u8> Stream(const std::vector<Fg1BlockDesc>& blocks)
{
    return WriteFg1Blocks(blocks);
}

// A stretch whose head says other sizes than the bytes it holds.
Fg1BlockDesc StretchWith(std::optional<u16> expandedSize, std::optional<s16> compressedLength,
                         std::vector<u8> payload = {})
{
    // Expands to a full chunk's head and an end marker, 12 + 12 = 24 bytes, which is the size the
    // expansion messages below name.
    Fg1BlockDesc stretch = Fg1CompressedStretch({Fg1Full(0, 0, 0, 8, 8)});
    if (!payload.empty())
    {
        stretch.payload = std::move(payload);
        stretch.x = static_cast<s16>(stretch.payload.size());
    }
    // A stretch reuses the block head's fields: layer carries the expanded size and x the
    // compressed length. The overrides come after the payload is replaced, so a length given
    // explicitly wins over the payload's real size.
    stretch.layer = expandedSize.value_or(stretch.layer);
    stretch.x = compressedLength.value_or(stretch.x);
    return stretch;
}

TEST(FG1FaultTest, MalformedStreamsAreFatalNamingTheResource)
{
    const Fg1BlockDesc mask = Fg1Partial(0, 0, 0, 32, 16, Masks(16, 1));
    Fg1BlockDesc shortMasks = mask;
    // The head still promises 16 rows, 64 bytes, but 8 are there. Its case also leaves out the end
    // block, so no later bytes can fill the gap.
    shortMasks.payload.resize(8);
    std::vector<u8> trailingBytes = Layer({Fg1Full(0, 0, 0, 8, 8)}, {}, false);
    // Eight bytes are fewer than a 12-byte head, so the reader must stop before it looks at the
    // block's type.
    trailingBytes.insert(trailingBytes.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<u8> onlyMagic = {'F', 'G', '1', ' '};

    // The first flag picks the constructor of the layer or the bare reader, as some faults exist
    // in just one game's format. Byte positions follow from the sizes: a mask right after magic
    // and count is at byte 8, and a block behind one full chunk is at byte 12. The count 0x10001
    // is 65537, which cut to 16 bits would pass for 1.
    const FaultCase cases[] = {
        {"second-game compressed stretch", true, Layer({Fg1Head(-3, 8, 4)}),
         "eStartCompressedData is not in any Mivo data, impossible!", false},
        {"second-game end of a stretch", true, Layer({Fg1Head(-4)}),
         "eEndCompressedData is not in any Mivo data, impossible!", false},
        {"block type 5", true, Layer({Fg1Head(5)}), "Unknown FG1 block type", false},
        {"block type 5, first game", false, Stream({Fg1Head(5)}), "Unknown FG1 block type", false},
        {"no end block", true, Layer({Fg1Full(0, 0, 0, 8, 8)}, {}, false), "without its end block"},
        {"block head past the end", true, trailingBytes, "runs past the end of the stream (8 bytes left)"},
        {"masks past the end", true, Layer({shortMasks}, 1, false), "64 bytes of the partial chunk at byte 8"},
        {"partial chunk 33 wide", true, Layer({Fg1Partial(0, 0, 0, 33, 1, Masks(1, 1))}), "33 x 1, more than 32 x 16"},
        {"partial chunk 17 high", true, Layer({Fg1Partial(0, 0, 0, 8, 17, Masks(17, 1))}), "8 x 17, more than 32 x 16"},
        {"more partial chunks than the count", true, Layer({mask, mask}, 1), "more partial chunks than its count of 1"},
        {"partial chunk on layer 4", true, Layer({Fg1Partial(4, 0, 0, 8, 1, Masks(1, 1))}), "names foreground layer 4"},
        {"full chunk on layer -1", true, Layer({Fg1Head(-2, 0xFFFF, 0, 0, 8, 8)}), "names foreground layer -1"},
        {"a count the stream cannot hold", true, Layer({mask}, 10),
         "its count of 10 partial chunks cannot be in its 88-byte"},
        {"a count beyond 32767", true, Layer({}, 0x10001), "its count of 65537 partial chunks"},
        {"no count", true, onlyMagic, "shorter than its count of partial chunks"},
        {"first-game pixels past the end", false, Stream({Fg1Head(0, 0, 0, 0, 4, 4)}),
         "32 bytes of the partial chunk at byte 0 run past the end"},
        {"compressed length past the end", false, Stream({StretchWith({}, 2000), Fg1End()}),
         "2000 bytes of the compressed stretch at byte 0 run past the end"},
        {"negative compressed length", false, Stream({StretchWith({}, -2), Fg1End()}), "negative length (-2)"},
        {"expanded size too small", false, Stream({StretchWith(20, {}), Fg1End()}),
         "does not expand into its 20 bytes"},
        {"LZ match before the first byte", false, Stream({StretchWith({}, {}, {24, 0, 0, 0, 0x80, 5}), Fg1End()}),
         "does not expand into its 24 bytes"},
        {"LZ stream shorter than its length word", false, Stream({StretchWith({}, {}, {24, 0}), Fg1End()}),
         "does not expand into its 24 bytes"},
        {"nested stretch", false,
         Stream({Fg1CompressedStretch({Fg1CompressedStretch({Fg1Full(0, 0, 0, 8, 8)})}), Fg1End()}),
         "starts at byte 0 of the compressed stretch at byte 0, inside another one"},
        {"stray end of a stretch", false, Stream({Fg1Full(0, 0, 0, 8, 8), Fg1Head(-4), Fg1End()}),
         "an end-of-stretch marker at byte 12 is outside any compressed stretch"},
        {"stretch without its end marker", false,
         Stream({Fg1CompressedStretch({Fg1Full(0, 0, 0, 8, 8)}, false), Fg1End()}),
         "the compressed stretch at byte 0 ends after 12 bytes without its end marker"},
        {"layer out of range inside a stretch", false,
         Stream({Fg1CompressedStretch({Fg1Full(0, 0, 0, 8, 8), Fg1Full(9, 0, 0, 8, 8)}), Fg1End()}),
         "the full chunk at byte 12 of the compressed stretch at byte 0 names foreground layer 9"},
    };
    for (const FaultCase& c : cases)
    {
        ExpectFatal(c);
    }
}

// The real software renderer copies the masked pixels of the camera picture, 272 rows below,
// into the display area, and leaves every other pixel alone.
class FG1PixelTest : public FG1Test
{
protected:
    // Background values stay within 0x1000 to 0x1FFF and camera values have the top bit set, so
    // the two can never be equal and a wrong pixel cannot go unnoticed. Both vary with x and y,
    // which also exposes a copy from a shifted position.
    static u16 Background(s32 x, s32 y) { return static_cast<u16>(0x1000 | ((x * 7 + y * 13) & 0x0FFF)); }
    static u16 CameraPixel(s32 x, s32 y) { return static_cast<u16>(0x8000 | ((x * 5 + y * 11) & 0x7FFF)); }
};

TEST_F(FG1PixelTest, MaskedCameraPixelsAreCopiedAndNothingElse)
{
    Bitmap* vram = GetPsxVram();
    u8* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(vram));
    ASSERT_NE(pixels, nullptr);
    for (s32 y = 0; y < 240; ++y)
    {
        for (s32 x = 0; x < 640; ++x)
        {
            // The pitch is in bytes, so the row is found on the byte pointer before the cast to
            // 16-bit pixels.
            reinterpret_cast<u16*>(pixels + y * vram->mPitch)[x] = Background(x, y);
            reinterpret_cast<u16*>(pixels + (y + 272) * vram->mPitch)[x] = CameraPixel(x, y);
        }
    }
    // Unlocked before anything is rendered, because the renderer works on the same bitmap.
    BMP_unlock_4F2100(vram);

    const std::vector<u32> masks = Masks(16, 7);
    ForegroundLayerDesc desc;
    // The second block lies away from the marked tile, so its pixels must all keep the background
    // although its masks are set.
    desc.blocks = {Fg1Partial(2, 64, 32, 32, 16, masks), Fg1Partial(1, 200, 100, 20, 5, Masks(5, 8))};
    FG1* layer = Make(desc);
    // Something was drawn under the first block only.
    mScreen->InvalidateRect_40EC10(70, 40, 70, 40);

    PSX_DRAWENV env{};
    // The drawing area is the whole 640 x 240 display, so clipping cannot hide a pixel written
    // outside the block.
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);
    PrimHeader* ot[kOtSlots];
    PSX_ClearOTag_4F6290(ot, kOtSlots);
    layer->vRender_49A3C0(ot);
    PSX_DrawOTag_4F6540(ot);

    s32 copied = 0;
    for (s32 y = 0; y < 240; ++y)
    {
        for (s32 x = 0; x < 640; ++x)
        {
            const bool inBlock = x >= 64 && x < 96 && y >= 32 && y < 48;
            // The lowest mask bit is the leftmost pixel: bit 0 of masks[0] decides (64, 32), and
            // bit 31 decides (95, 32).
            const bool masked = inBlock && ((masks[y - 32] >> (x - 64)) & 1);
            copied += masked;
            // Stops at the first wrong pixel, where a plain expectation could print up to 640 *
            // 240 = 153600 failures.
            ASSERT_EQ(Pixel(x, y), masked ? CameraPixel(x, y) : Background(x, y)) << x << ", " << y;
        }
    }
    // The masks must have a fair share of both set and clear bits among the 512 pixels; with
    // nearly all or nearly none set, the comparison would prove little.
    EXPECT_GT(copied, 100);
    EXPECT_LT(copied, 32 * 16 - 100);
}

} // namespace

} // namespace FG1Tests
