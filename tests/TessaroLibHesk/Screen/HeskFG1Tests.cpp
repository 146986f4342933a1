/*
 * Builds foreground layers from generated resource bytes and checks the render blocks, the tiles
 * marked dirty and the quads put in the ordering table. Make turns a description into a heap
 * resource and constructs an FG1 from it; Render clears the table, lets the layer draw and walks
 * the result. The constructor reads the camera position, level and path and enters the layer in
 * the drawables list, so the fixture sets these up first. Layers stay in mMade until TearDown
 * destroys them ahead of the objects they use.
 */
#include "Screen/HeskFG1.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Map/HeskMap.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/ForegroundLayer.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/VramPicture.hpp"
#include "fixtures/Hesk/HeskCameraPicture.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace HeskFG1Tests {

namespace {

using Fixtures::Fg1BlockDesc;
using Fixtures::ForegroundLayerDesc;
using Hesk::FG1;
using Hesk::ResourceManager;
using Hesk::ScreenManager;

constexpr u32 kPBuf = 0x66754250;
constexpr s16 kOtLayers = 64;

// Neighbouring pixels get different values, so a shifted copy shows: seed 100 yields 100, 137, 174
// and so on, kept within 15 bits.
std::vector<u16> PixelsOf(u16 width, u16 height, u16 seed)
{
    std::vector<u16> pixels;
    for (u32 i = 0; i < u32{width} * height; ++i)
    {
        pixels.push_back(static_cast<u16>((seed + i * 37) & 0x7FFF));
    }
    return pixels;
}

class HeskFG1Test : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        Hesk::Vram_reset_450840();
        ResourceManager::Init_454DA0();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        std::vector<u8> picture = Fixtures::WriteHeskCameraPicture(&Fixtures::HeskBandPicturePixel);
        mPicture = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Bits, 111,
                                                              static_cast<u32>(picture.size()));
        std::memcpy(*mPicture, picture.data(), picture.size());
        mCameraPos = {FP_FromInteger(1280), FP_FromInteger(-480)};
        mScreen = Hesk::hesk_new<ScreenManager>();
        mScreen->ctor_406830(mPicture, &mCameraPos);
        Hesk::pScreenManager_4FF7C8 = mScreen;
        Hesk::gMap_507BA8.mCurrentLevel = 0;
        Hesk::gMap_507BA8.mCurrentPath = 1;
    }

    void TearDown() override
    {
        // The layers go first, because ending one takes it out of the drawables list and gives
        // back its video memory. A test that ends a layer itself has to empty mMade, or it would
        // be destroyed twice.
        for (FG1* fg1 : mMade)
        {
            fg1->Vdtor(1);
        }
        mScreen->Vdtor(1);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        IRenderer::FreeRenderer();
        Hesk::Vram_reset_450840();
        PsxVramTest::TearDown();
    }

    FG1* Make(const ForegroundLayerDesc& desc)
    {
        std::vector<u8> bytes = Fixtures::WriteForegroundLayer(desc);
        // Rounds the size up to a multiple of four with zero bytes: 41 becomes 44, and 44 stays as
        // it is.
        bytes.resize((bytes.size() + 3) & ~std::size_t{3}, 0);
        u8** resource = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_FG1, 1110,
                                                                   static_cast<u32>(bytes.size()));
        std::memcpy(*resource, bytes.data(), bytes.size());
        FG1* fg1 = Hesk::hesk_new<FG1>();
        fg1->ctor_4539C0(resource);
        mMade.push_back(fg1);
        return fg1;
    }

    // The quads the render adds, layer by layer.
    std::vector<std::pair<s32, const Poly_FT4*>> Render(FG1* fg1)
    {
        // After clearing, each entry leads on to the next one, so the walk below ends a layer at
        // the address of the following entry. The last entry has no such neighbour and is not
        // walked.
        PSX_ClearOTag_4F6290(mOt, kOtLayers);
        fg1->VRender_453D50(mOt);
        std::vector<std::pair<s32, const Poly_FT4*>> quads;
        for (s32 layer = 0; layer + 1 < kOtLayers; ++layer)
        {
            const PrimHeader* end = reinterpret_cast<const PrimHeader*>(&mOt[layer + 1]);
            for (const PrimHeader* prim = mOt[layer]; prim != end; prim = prim->mNext)
            {
                quads.emplace_back(layer, reinterpret_cast<const Poly_FT4*>(prim));
            }
        }
        return quads;
    }

    // Goes down each column before moving to the next, so expected lists have to be sorted by
    // column and then by row.
    static std::vector<std::pair<s32, s32>> Marked(const DirtyBits& bits)
    {
        std::vector<std::pair<s32, s32>> tiles;
        for (s32 column = 0; column < DirtyBits::kColumns; ++column)
        {
            for (s32 row = 0; row < DirtyBits::kRows; ++row)
            {
                if (bits.GetTile(column, row))
                {
                    tiles.emplace_back(column, row);
                }
            }
        }
        return tiles;
    }

    FP_Point mCameraPos = {};
    u8** mPicture = nullptr;
    ScreenManager* mScreen = nullptr;
    std::vector<FG1*> mMade;
    PrimHeader* mOt[kOtLayers] = {};
};

TEST_F(HeskFG1Test, AFirstLayoutStreamWithACompressedSectionBecomesItsBlocksInOrder)
{
    const std::vector<u16> a = PixelsOf(4, 2, 100);
    const std::vector<u16> b = PixelsOf(2, 3, 200);
    const std::vector<u16> c = PixelsOf(6, 1, 300);
    ForegroundLayerDesc desc;
    // Without the magic the stream is read as the first layout, where layer 0 draws at
    // ordering-table layer 37 and layer 1 at 18.
    desc.magic = false;
    desc.blocks = {Fixtures::Fg1PartialPixels(0, 10, 20, 4, 2, a),
                   Fixtures::Fg1CompressedStretch({Fixtures::Fg1PartialPixels(1, 40, 8, 2, 3, b),
                                                   Fixtures::Fg1Full(1, 32, 16, 64, 32)}),
                   Fixtures::Fg1PartialPixels(0, 100, 50, 6, 1, c)};
    FG1* fg1 = Make(desc);

    EXPECT_EQ(fg1->mTypeId, Hesk::Types::eFG1_67);
    EXPECT_TRUE(fg1->mFlags.Get(Hesk::BaseGameObject::kDrawable));
    EXPECT_TRUE(fg1->mFlags.Get(Hesk::BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(fg1->mFlags.Get(Hesk::BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ((std::vector<s16>{fg1->mCamX, fg1->mCamY, fg1->mLevel, fg1->mPath}), (std::vector<s16>{1280, -480, 0, 1}));
    EXPECT_EQ(Hesk::gObjList_drawables_504618->ItemAt(0), fg1);
    EXPECT_EQ(ResourceManager::GetLoadedResource_4554F0(kPBuf, 0, 0, 0), nullptr) << "the section's buffer is freed";

    // The full chunk covers columns 1 and 2, rows 1 and 2, of foreground layer 1 only.
    EXPECT_EQ(Marked(mScreen->mDirtyBits[5]), (std::vector<std::pair<s32, s32>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    // Dirty set 4 belongs to foreground layer 0 and set 5 to layer 1. Tiles are 32 by 16 pixels,
    // so the chunk's x 32 to 95 gives columns 1 and 2, and its y 16 to 47 gives rows 1 and 2.
    EXPECT_TRUE(Marked(mScreen->mDirtyBits[4]).empty());

    struct Expected
    {
        s16 x, y;
        u16 width, height;
        s16 otLayer;
        const std::vector<u16>* pixels;
    };
    // The full chunk marks tiles and gets no render block, so four chunks leave three. The
    // assertion stops the test before the loop reads blocks that are not there.
    ASSERT_EQ(fg1->mRenderBlockCount, 3);
    const std::vector<Expected> expected = {{10, 20, 4, 2, 37, &a}, {40, 8, 2, 3, 18, &b}, {100, 50, 6, 1, 37, &c}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        const Hesk::Fg1Block& block = fg1->mRenderBlocks[i];
        EXPECT_EQ(block.mOtLayer, e.otLayer);
        const PSX_RECT& area = block.mVramRect;
        ASSERT_EQ((std::vector<s16>{area.w, area.h}), (std::vector<s16>{static_cast<s16>(e.width), static_cast<s16>(e.height)}));
        EXPECT_TRUE(area.x >= 640 || area.y + area.h <= 272) << "not in the camera picture";
        EXPECT_EQ(Fixtures::ConsoleColours(area.x, area.y, e.width, e.height), *e.pixels);
        // Texture coordinates count from the start of the texture page, which is 64 words wide and
        // 256 lines high: x 700 gives u 700 - 640 = 60.
        const u8 u = static_cast<u8>(area.x & 63);
        const u8 v = static_cast<u8>(area.y & 0xFF);
        for (const Poly_FT4& poly : block.mPolys)
        {
            // The far screen corner is x plus width, while the far texture corner stops on the
            // last pixel: block a ends at x 10 + 4 = 14 but at u + 3.
            EXPECT_EQ((std::vector<s32>{poly.mX0, poly.mY0, Prim_GetX3(&poly), Prim_GetY3(&poly), poly.mU0, poly.mV0,
                                        poly.mVerts[2].mU, poly.mVerts[2].mV, poly.mBase.mR0}),
                      (std::vector<s32>{e.x, e.y, e.x + e.width, e.y + e.height, u, v, u + e.width - 1,
                                        v + e.height - 1, 128}));
            EXPECT_EQ(poly.mVerts[0].mWord & 0xFFFF,
                      PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, area.x, area.y));
            EXPECT_EQ(poly.mBase.mExtra, nullptr);
        }
    }

    // Each frame every block is drawn at its layer and the background under it is repainted.
    mScreen->mDirtyBits[mScreen->mCurrentLayer] = {};
    const auto quads = Render(fg1);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0], std::make_pair(18, static_cast<const Poly_FT4*>(&fg1->mRenderBlocks[1].mPolys[0])));
    EXPECT_EQ(quads[1], std::make_pair(37, static_cast<const Poly_FT4*>(&fg1->mRenderBlocks[2].mPolys[0])));
    // Blocks 0 and 2 share layer 37. A quad is linked at the head of its layer, so the walk meets
    // the later block 2 before block 0.
    EXPECT_EQ(quads[2], std::make_pair(37, static_cast<const Poly_FT4*>(&fg1->mRenderBlocks[0].mPolys[0])));
    // Block a at (10, 20) falls in column 10 / 32 = 0, row 20 / 16 = 1; b at (40, 8) in column 1,
    // row 0; c at (100, 50) in column 3, row 3.
    EXPECT_EQ(Marked(mScreen->mDirtyBits[mScreen->mCurrentLayer]),
              (std::vector<std::pair<s32, s32>>{{0, 1}, {1, 0}, {3, 3}}));
}

TEST_F(HeskFG1Test, TheSecondLayoutDrawsThroughItsMasksAtItsFourLayers)
{
    ForegroundLayerDesc desc;
    desc.blocks = {Fixtures::Fg1Partial(0, 0, 0, 8, 2, {0xF0, 0x0F}), Fixtures::Fg1Partial(1, 32, 0, 8, 1, {1}),
                   Fixtures::Fg1Partial(2, 64, 0, 8, 1, {2}), Fixtures::Fg1Partial(3, 96, 0, 8, 1, {3}),
                   Fixtures::Fg1Full(0, 0, 224, 32, 16)};
    FG1* fg1 = Make(desc);
    ASSERT_EQ(fg1->mRenderBlockCount, 4);
    // The same layer number means another depth here: layer 0 is ordering-table layer 4, against
    // 37 in the first layout, while layer 1 stays at 18.
    const s16 layers[] = {4, 18, 23, 37};
    for (s32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(fg1->mRenderBlocks[i].mOtLayer, layers[i]);
        EXPECT_EQ(fg1->mRenderBlocks[i].mVramRect.w, 0) << "no area of its own";
        EXPECT_EQ(fg1->mRenderBlocks[i].mPolys[0].mBase.mExtra, &fg1->mRenderBlocks[i].mMaskData[0]);
    }
    EXPECT_EQ((std::vector<u32>{fg1->mRenderBlocks[0].mMasks[0], fg1->mRenderBlocks[0].mMasks[1]}),
              (std::vector<u32>{0xF0, 0x0F}));
    // The full chunk at y 224 lands in row 224 / 16 = 14, and it adds no quad to the four counted
    // below.
    EXPECT_EQ(Marked(mScreen->mDirtyBits[4]), (std::vector<std::pair<s32, s32>>{{0, 14}}));
    EXPECT_EQ(Render(fg1).size(), 4u);
}

TEST_F(HeskFG1Test, ChunksPastTheCountOddWidthsAndMissingChunksAreNotDrawn)
{
    struct Case
    {
        const char* what;
        u32 count;
        std::vector<Fg1BlockDesc> blocks;
        std::size_t drawn;
        const char* logged;
    };
    // A dropped chunk must not stop the ones after it: behind the 3-pixel-wide chunk the
    // 2-pixel-wide one is still drawn. A count larger than the number of chunks yields those
    // present, and a null as the logged text leaves the log unchecked.
    const std::vector<Case> cases = {
        {"two chunks, a count of one", 1,
         {Fixtures::Fg1PartialPixels(0, 0, 0, 2, 1, PixelsOf(2, 1, 1)),
          Fixtures::Fg1PartialPixels(0, 0, 0, 2, 1, PixelsOf(2, 1, 2))},
         1, "past its count of 1"},
        {"an odd width", 2,
         {Fixtures::Fg1PartialPixels(0, 0, 0, 3, 2, PixelsOf(3, 2, 1)),
          Fixtures::Fg1PartialPixels(1, 0, 0, 2, 2, PixelsOf(2, 2, 1))},
         1, "3 pixels wide is not drawn"},
        {"one chunk, a count of three", 3, {Fixtures::Fg1PartialPixels(0, 0, 0, 2, 1, PixelsOf(2, 1, 1))}, 1, nullptr},
        {"a layer the first layout lacks", 1, {Fixtures::Fg1PartialPixels(2, 0, 0, 2, 1, PixelsOf(2, 1, 1))}, 0,
         "layer 2 is not drawn"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::LogCapture log;
        ForegroundLayerDesc desc;
        desc.magic = false;
        desc.count = c.count;
        desc.blocks = c.blocks;
        FG1* fg1 = Make(desc);
        // Only this layer is rendered, so layers from earlier cases, alive until TearDown, do not
        // add to the number.
        EXPECT_EQ(Render(fg1).size(), c.drawn);
        if (c.logged)
        {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(HeskFG1Test, TheSampleCameraWithAForegroundLayerBuildsItsBlockAndItsTiles)
{
    std::vector<u8> bytes = Fixtures::HeskSampleForegroundLayer();
    bytes.resize((bytes.size() + 3) & ~std::size_t{3}, 0);
    u8** resource =
        ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_FG1, 1110, static_cast<u32>(bytes.size()));
    std::memcpy(*resource, bytes.data(), bytes.size());
    FG1* fg1 = Hesk::hesk_new<FG1>();
    fg1->ctor_4539C0(resource);
    mMade.push_back(fg1);

    ASSERT_EQ(fg1->mRenderBlockCount, 1);
    const Hesk::Fg1Block& block = fg1->mRenderBlocks[0];
    EXPECT_EQ(block.mOtLayer, 37);
    EXPECT_EQ((std::vector<s16>{block.mPolys[0].mX0, block.mPolys[0].mY0}), (std::vector<s16>{288, 96}));
    EXPECT_EQ(Fixtures::ConsoleColours(block.mVramRect.x, block.mVramRect.y, 64, 48), Fixtures::HeskSampleForegroundPixels());
    // The tiles come from a different place than the block: columns 12 and 13 start at x 384,
    // while the block at x 288 would cover columns 9 and 10.
    std::vector<std::pair<s32, s32>> tiles;
    for (s32 column : {12, 13})
    {
        for (s32 row : {6, 7, 8})
        {
            tiles.emplace_back(column, row);
        }
    }
    EXPECT_EQ(Marked(mScreen->mDirtyBits[5]), tiles);
    EXPECT_TRUE(Marked(mScreen->mDirtyBits[4]).empty());
}

TEST_F(HeskFG1Test, AScreenChangeEndsItAndItsEndGivesBackWhatItHeld)
{
    ForegroundLayerDesc desc;
    desc.magic = false;
    desc.blocks = {Fixtures::Fg1PartialPixels(0, 0, 0, 64, 16, PixelsOf(64, 16, 1))};
    FG1* fg1 = Make(desc);
    // Copied now, because the blocks go away with the layer.
    const PSX_RECT area = fg1->mRenderBlocks[0].mVramRect;
    fg1->VScreenChanged();
    EXPECT_TRUE(fg1->IsDead());

    // This test destroys the layer itself, so TearDown must not find it in the list.
    mMade.clear();
    fg1->Vdtor(1);
    EXPECT_TRUE(Hesk::gObjList_drawables_504618->IsEmpty());
    EXPECT_EQ(ResourceManager::GetLoadedResource_4554F0(FG1::kResourceChnk, 0, 0, 0), nullptr);
    PSX_RECT again = {};
    // Asking for the same 64 by 16 size finds the old position again if the area was freed; had it
    // leaked, the allocation would land elsewhere.
    ASSERT_TRUE(Hesk::vram_alloc_450860(64, 16, again));
    EXPECT_EQ((std::vector<s16>{again.x, again.y}), (std::vector<s16>{area.x, area.y})) << "its area is free again";
}

} // namespace

} // namespace HeskFG1Tests
