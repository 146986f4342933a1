/*
 * Checks how a camera picture goes from a resource block to video memory and from there, tile by
 * tile, back to the screen. The fixture uploads one picture at y 272 through the manager's
 * constructor, and the tests then mark rectangles in dirty layers and look at which of the 300
 * tiles of 32 x 16 pixels a frame links into the ordering table. Layers 0 to 2 take turns as the
 * current, previous and older frame, layer 3 asks for a repaint at once, and layers 4 and 5 say
 * where the foreground is. Each render moves those turns on, so the number and order of renders in
 * a test is part of what it checks.
 */
#include "Screen/HeskScreenManager.hpp"

#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Hesk/HeskCameraPicture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace HeskScreenManagerTests {

namespace {

using Hesk::ResourceManager;
using Hesk::ScreenManager;

// The fatal-error test looks for this number in the message text, so the two must change together.
constexpr u32 kPictureId = 1510;
// Must stay above 37, the highest layer a tile is expected in, since Render() does not walk the
// last entry.
constexpr s16 kOtLayers = 64;

// Puts the bytes in a new resource block and returns its handle; the data is reached through one
// more dereference, as the copy does.
u8** LoadPicture(std::vector<u8> payload)
{
    // Rounds the size up to a multiple of four with zero bytes: 5 becomes 8, while 8 and 0 stay as
    // they are.
    payload.resize((payload.size() + 3) & ~std::size_t{3}, 0);
    u8** handle =
        ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Bits, kPictureId, static_cast<u32>(payload.size()));
    // ASSERT_NE cannot be used in a function that returns a value, so the check is followed by a
    // guard around the copy.
    EXPECT_NE(handle, nullptr);
    if (handle)
    {
        std::memcpy(*handle, payload.data(), payload.size());
    }
    return handle;
}

// A tile as the ordering table holds it: its column, row and layer.
struct TileAt
{
    s32 column;
    s32 row;
    s32 layer;
    // The tests compare whole vectors of tiles, which needs this.
    bool operator==(const TileAt&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of TileAt.
void PrintTo(const TileAt& tile, std::ostream* os)
{
    *os << "(" << tile.column << ", " << tile.row << ") at " << tile.layer;
}

class HeskScreenManagerTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        Hesk::Vram_reset_450840();
        ResourceManager::Init_454DA0();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        // Has to be read before the constructor below uploads the picture; later tests compare
        // untouched pixels with it.
        mBlank = Pixel(0, 0);
        mPicture = LoadPicture(Fixtures::WriteHeskCameraPicture(&Fixtures::HeskBandPicturePixel));
        mManager = Hesk::hesk_new<ScreenManager>();
        mManager->ctor_406830(mPicture, &mCameraPos);
        Hesk::pScreenManager_4FF7C8 = mManager;
        PSX_ClearOTag_4F6290(mOt, kOtLayers);
    }

    void TearDown() override
    {
        // Runs after every test, so a test that destroys mManager itself must leave a live one in
        // its place.
        mManager->Vdtor(1);
        IRenderer::FreeRenderer();
        Hesk::Vram_reset_450840();
        PsxVramTest::TearDown();
    }

    // Renders one frame into a fresh ordering table and says which tiles it added, layer by layer
    // and each layer's chain from its head; each tile must come as its page, then its sprite.
    std::vector<TileAt> Render()
    {
        // After the clear each entry points at the next one, so an empty layer's head equals its
        // end and the walk below skips it.
        PSX_ClearOTag_4F6290(mOt, kOtLayers);
        // Also advances the dirty layers, so every call counts as one frame even when the result
        // is not used.
        mManager->VRender_406A60(mOt);
        std::vector<TileAt> tiles;
        for (s32 layer = 0; layer + 1 < kOtLayers; ++layer)
        {
            const PrimHeader* end = reinterpret_cast<const PrimHeader*>(&mOt[layer + 1]);
            // One tile is two linked primitives, hence the double step.
            for (const PrimHeader* prim = mOt[layer]; prim != end; prim = prim->mNext->mNext)
            {
                const auto* tpage = reinterpret_cast<const Prim_SetTPage*>(prim);
                const auto* tile = reinterpret_cast<const SprtTPage*>(prim->mNext);
                EXPECT_EQ(&tile->mTPage, tpage) << "a tile's page comes first in its layer";
                // The tile's place in the global array gives its position: with 20 columns, index
                // 58 is column 18, row 2.
                const s32 index = static_cast<s32>(tile - Hesk::sHeskScreenTiles);
                tiles.push_back({index % DirtyBits::kColumns, index / DirtyBits::kColumns, layer});
            }
        }
        return tiles;
    }

    const DirtyBits& Layer(s32 layer) const { return mManager->mDirtyBits[layer]; }

    // Lists the set bits column by column, then by row, so expected lists must be in that order.
    static std::vector<std::pair<s32, s32>> Marked(const DirtyBits& bits)
    {
        std::vector<std::pair<s32, s32>> tiles;
        for (s32 column = 0; column < DirtyBits::kColumns; ++column)
        {
            // The screen has 15 rows (240 / 16); looking at a sixteenth shows a bit set below it.
            for (s32 row = 0; row < 16; ++row)
            {
                if ((bits.mData[column] >> row) & 1)
                {
                    tiles.emplace_back(column, row);
                }
            }
        }
        return tiles;
    }

    // The manager keeps this address rather than a copy, so the point has to live as long as the
    // manager does.
    FP_Point mCameraPos = {};
    // Video memory before anything is uploaded.
    u16 mBlank = 0;
    u8** mPicture = nullptr;
    ScreenManager* mManager = nullptr;
    PrimHeader* mOt[kOtLayers] = {};
};

TEST_F(HeskScreenManagerTest, SetUpUploadsThePictureAndBuildsItsTiles)
{
    EXPECT_EQ(mManager->mTypeId, Hesk::Types::eScreenManager_4);
    EXPECT_TRUE(mManager->mFlags.Get(Hesk::BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(mManager->mFlags.Get(Hesk::BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(mManager->mRenderFlags & ScreenManager::kRenderEnabled, ScreenManager::kRenderEnabled);
    EXPECT_EQ(mManager->mCamPos, &mCameraPos);
    EXPECT_EQ(mManager->mCamXOff, 184);
    EXPECT_EQ(mManager->mCamYOff, 120);
    const PSX_RECT& rect = mManager->mCameraVramRect;
    EXPECT_EQ((std::vector<s16>{rect.x, rect.y, rect.w, rect.h}), (std::vector<s16>{0, 272, 640, 240}));
    // The starting turns of the three rotating layers; tests that mark a layer by number before
    // any render rely on them.
    EXPECT_EQ((std::vector<s16>{mManager->mCurrentLayer, mManager->mPreviousLayer, mManager->mOlderLayer}),
              (std::vector<s16>{2, 1, 0}));

    // Strips are 16 pixels wide, so x 15 and x 16 are the two sides of the first seam.
    for (const auto& [x, y] : std::vector<std::pair<s32, s32>>{{0, 0}, {15, 0}, {16, 0}, {17, 100}, {639, 239}, {320, 120}})
    {
        EXPECT_EQ(Pixel(x, 272 + y), Fixtures::HeskBandPicturePixel(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(Pixel(0, 271), mBlank) << "nothing above the picture";

    // Each tile reads its own part of the picture: u and v inside the 64 x 256 page holding it.
    struct Tile
    {
        s32 index;
        s16 x, y;
        u8 u, v;
        s32 pageX, pageY;
    };
    // Tile 58 is at (576, 32), so its pixels are at y 272 + 32 = 304 in video memory: page (576,
    // 256) with u 0 and v 48. Tile 299 starts at x 608, half-way into the same page, so its u is
    // 32.
    for (const Tile& t : std::vector<Tile>{{0, 0, 0, 0, 16, 0, 256},
                                           {21, 32, 16, 32, 32, 0, 256},
                                           {58, 576, 32, 0, 48, 576, 256},
                                           {299, 608, 224, 32, 240, 576, 256}})
    {
        const SprtTPage& tile = Hesk::sHeskScreenTiles[t.index];
        EXPECT_EQ(mManager->mScreenTiles, Hesk::sHeskScreenTiles);
        // A colour of 128 in each channel leaves a texture's brightness unchanged.
        EXPECT_EQ((std::vector<s32>{tile.mSprt.mX, tile.mSprt.mY, tile.mSprt.mU, tile.mSprt.mV, tile.mSprt.mW,
                                    tile.mSprt.mH, tile.mSprt.mBase.mR0, tile.mSprt.mBase.mG0, tile.mSprt.mBase.mB0}),
                  (std::vector<s32>{t.x, t.y, t.u, t.v, 32, 16, 128, 128, 128}))
            << "tile " << t.index;
        const s32 page = PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, t.pageX, static_cast<s16>(t.pageY));
        EXPECT_EQ(tile.mTPage.mTPage & 0xFFFF, page | 0x8000) << "tile " << t.index;
    }
}

TEST_F(HeskScreenManagerTest, ThePictureAreaIsKeptFromOtherUsers)
{
    // Every 64 x 16 area video memory still gives lies outside the picture.
    PSX_RECT area = {};
    s32 given = 0;
    // The limit ends the loop if the allocator never refuses.
    while (Hesk::vram_alloc_450860(64, 16, area) && given < 1000)
    {
        ++given;
        EXPECT_TRUE(area.x >= 640 || area.y + area.h <= 272) << area.x << ", " << area.y;
    }
    // Without this the test would pass if no area had been given at all.
    EXPECT_GT(given, 0);
}

TEST_F(HeskScreenManagerTest, StripsAreFoundByTheirLengthRoundedDownToEven)
{
    // Lengths of 7681 (odd: the next strip follows the pixels at once), 7690 (10 bytes after the
    // pixels) and 7680 again.
    std::vector<u16> extra(Fixtures::kCameraStrips, 0);
    extra[0] = 1;
    extra[1] = 10;
    extra[39] = 3;
    // Flips all 15 colour bits, so no pixel left over from the picture uploaded in SetUp can
    // match.
    const auto inverted = [](s32 x, s32 y) { return static_cast<u16>(~Fixtures::HeskBandPicturePixel(x, y) & 0x7FFF); };
    mManager->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(LoadPicture(Fixtures::WriteHeskCameraPicture(inverted, extra))));
    // (15, 239) ends strip 0 and (16, 0) starts strip 1, right after the odd length; x 32 starts
    // strip 2, which lies behind the 10 extra bytes.
    for (const auto& [x, y] : std::vector<std::pair<s32, s32>>{{0, 0}, {15, 239}, {16, 0}, {32, 5}, {47, 239}, {639, 239}})
    {
        EXPECT_EQ(Pixel(x, 272 + y), inverted(x, y)) << x << ", " << y;
    }
}

TEST_F(HeskScreenManagerTest, AnUploadClearsTheRepaintLayersButNotTheForegroundOnes)
{
    for (s16 layer = 0; layer < ScreenManager::kDirtyLayerCount; ++layer)
    {
        mManager->InvalidateRect_406E40(0, 0, 639, 239, layer);
    }
    mManager->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(mPicture));
    for (s32 layer = 0; layer < ScreenManager::kDirtyLayerCount; ++layer)
    {
        // 300 is the full screen, 20 columns by 15 rows. Layers 0 to 3 describe what to repaint
        // and are emptied; the foreground layers from 4 up survive.
        EXPECT_EQ(Marked(Layer(layer)).size(), layer < 4 ? 0u : 300u) << "layer " << layer;
    }
    EXPECT_EQ(ResourceManager::GetLoadedResource_4554F0(0x20434C56, 0, 0, 0), nullptr) << "the work block is freed";
}

TEST_F(HeskScreenManagerTest, WithoutRoomForTheWorkBlockNothingIsUploaded)
{
    // Fill the heap with locked blocks until not even the work block fits.
    for (u32 size : {0x40000u, 0x4000u, 0x400u, 0x40u})
    {
        // Each size is taken until it fails, then a smaller one fills the gaps that are left.
        while (ResourceManager::Allocate_New_Locked_Resource_454F80(ResourceManager::Resource_Palt, 7, size))
        {
        }
    }
    // A successful upload would clear this mark, so its survival shows that the upload stopped
    // early.
    mManager->InvalidateRect_406CC0(0, 0, 31, 15);
    const auto black = [](s32, s32) { return u16{0}; };
    std::vector<u8> picture = Fixtures::WriteHeskCameraPicture(black);
    // Written into the existing block: there is no room for another.
    ASSERT_GE(ResourceManager::Get_Header_455620(mPicture)->mSize, picture.size());
    std::memcpy(*mPicture, picture.data(), picture.size());
    mManager->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(mPicture));
    EXPECT_EQ(Pixel(5, 272 + 5), Fixtures::HeskBandPicturePixel(5, 5)) << "the old picture stays";
    EXPECT_TRUE(Layer(mManager->mCurrentLayer).GetTile(0, 0)) << "the dirty layers stay";
}

TEST_F(HeskScreenManagerTest, APictureWhoseStripsRunPastItsBlockIsFatal)
{
    std::vector<u8> picture = Fixtures::WriteHeskCameraPicture(&Fixtures::HeskBandPicturePixel);
    struct Case
    {
        const char* what;
        std::vector<u8> bytes;
        const char* says;
    };
    // LoadPicture pads up to four bytes, so a cut of fewer could be filled in again.
    std::vector<u8> shortLast(picture.begin(), picture.end() - 4);
    std::vector<u8> longStrip = picture;
    // A length word of 65535 sends the walk past 57852 bytes of strips, reading pixels as lengths.
    longStrip[0] = 0xFF;
    longStrip[1] = 0xFF;
    for (const Case& c : std::vector<Case>{{"the last strip 4 bytes short", shortLast, "strip 39"},
                                           {"a length word leaping ahead", longStrip, "strip "},
                                           {"no strips", {}, "strip 0"}})
    {
        SCOPED_TRACE(c.what);
        // An empty vector would ask for a block of zero bytes; four bytes still cannot hold a
        // strip.
        u8** handle = c.bytes.empty() ? ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Bits, kPictureId, 4)
                                      : LoadPicture(c.bytes);
        const std::string fatal = Fixtures::FatalOf([&] { mManager->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(handle)); });
        EXPECT_NE(fatal.find("Camera image 1510"), std::string::npos) << fatal;
        EXPECT_NE(fatal.find(c.says), std::string::npos) << fatal;
        EXPECT_NE(fatal.find("past the end"), std::string::npos) << fatal;
        // Keeps the large blocks of earlier cases from using up the heap.
        ResourceManager::FreeResource_455550(handle);
    }
}

TEST_F(HeskScreenManagerTest, InvalidationClampsToTheScreen)
{
    using Tiles = std::vector<std::pair<s32, s32>>;
    struct Case
    {
        s32 x1, y1, x2, y2;
        Tiles marked;
    };
    // The edges differ: a rectangle wholly left of the screen is pulled onto column 0, but one
    // wholly above, right of or below it marks nothing. In the fifth case 600 / 32 is column 18
    // and 230 / 16 is row 14, and the far corner is held to column 19, row 14.
    for (const Case& c : std::vector<Case>{{-100, 10, -5, 20, {{0, 0}, {0, 1}}},
                                           {700, 10, 800, 20, {}},
                                           {10, 300, 20, 400, {}},
                                           {31, 15, 32, 16, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                                           {600, 230, 5000, 5000, {{18, 14}, {19, 14}}},
                                           {-50, -50, -40, -40, {}}})
    {
        mManager->InvalidateRect_406E40(c.x1, c.y1, c.x2, c.y2, 3);
        EXPECT_EQ(Marked(Layer(3)), c.marked) << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
        // Marks add up, so the layer is emptied before the next case.
        mManager->mDirtyBits[3] = {};
    }

    // Each entry marks its own layer.
    mManager->InvalidateRect_406CC0(0, 0, 0, 0);
    mManager->InvalidateRect_Layer3_406F20(32, 0, 32, 0);
    mManager->InvalidateRect_406D80(64, 0, 64, 0, 0);
    mManager->InvalidateRect_406D80(96, 0, 96, 0, 1);
    // The first call marks the current layer, which is 2 only because nothing has been rendered
    // yet.
    EXPECT_EQ(Marked(Layer(2)), (Tiles{{0, 0}}));
    EXPECT_EQ(Marked(Layer(3)), (Tiles{{1, 0}}));
    EXPECT_EQ(Marked(Layer(4)), (Tiles{{2, 0}}));
    EXPECT_EQ(Marked(Layer(5)), (Tiles{{3, 0}}));
    // Empties both foreground layers, not just one of them.
    mManager->UnsetDirtyBits_FG1_406EF0();
    EXPECT_TRUE(Marked(Layer(4)).empty());
    EXPECT_TRUE(Marked(Layer(5)).empty());
    EXPECT_EQ(Marked(Layer(2)), (Tiles{{0, 0}}));
}

TEST_F(HeskScreenManagerTest, WhatIsDrawnIsRepaintedTwoAndThreeFramesLater)
{
    // Drawn before frame 1's render: erased by frames 2 and 3 as the previous and the older layer.
    mManager->InvalidateRect_406CC0(64, 32, 95, 47);
    EXPECT_TRUE(Render().empty()) << "frame 1: still on screen";
    EXPECT_EQ(Render(), (std::vector<TileAt>{{2, 2, 1}})) << "frame 2";
    EXPECT_EQ(Render(), (std::vector<TileAt>{{2, 2, 1}})) << "frame 3";
    EXPECT_TRUE(Render().empty()) << "frame 4";

    // The same place drawn frame after frame stays dirty.
    for (s32 frame = 0; frame < 3; ++frame)
    {
        mManager->InvalidateRect_406CC0(0, 0, 31, 15);
        // In the last round the tile is marked in both the previous and the older layer, yet it
        // must be added only once.
        const std::vector<TileAt> expected = frame == 0 ? std::vector<TileAt>{} : std::vector<TileAt>{{0, 0, 1}};
        EXPECT_EQ(Render(), expected) << "frame " << frame;
    }
}

TEST_F(HeskScreenManagerTest, Layer3IsRepaintedInItsFrameAndTheNext)
{
    mManager->InvalidateRect_Layer3_406F20(320, 128, 351, 143);
    EXPECT_EQ(Render(), (std::vector<TileAt>{{10, 8, 1}}));
    // Layer 3 is already empty here, so the repaint in the next frame does not come from it.
    EXPECT_TRUE(Marked(Layer(3)).empty());
    EXPECT_EQ(Render(), (std::vector<TileAt>{{10, 8, 1}}));
    EXPECT_TRUE(Render().empty());
}

TEST_F(HeskScreenManagerTest, ForegroundTilesAreRepaintedInFrontWhereAnythingWasDrawn)
{
    // Foreground layer 0 over column 4, layer 1 over columns 4 and 5 (layer 0 wins), row 1.
    mManager->InvalidateRect_406D80(128, 16, 159, 31, 0);
    mManager->InvalidateRect_406D80(128, 16, 191, 31, 1);
    EXPECT_TRUE(Render().empty()) << "nothing drawn over them";

    // Drawn this frame: in front at once, where a background tile would wait a frame.
    mManager->InvalidateRect_406CC0(96, 16, 191, 31);
    // Foreground layer 1 goes to ordering table layer 18 and layer 0 to 37; higher layers are
    // drawn later and so end up in front. Column 4 is in both and appears only at 37. Column 3 has
    // no foreground, so it waits a frame and then comes at layer 1, behind the others.
    EXPECT_EQ(Render(), (std::vector<TileAt>{{5, 1, 18}, {4, 1, 37}}));
    EXPECT_EQ(Render(), (std::vector<TileAt>{{3, 1, 1}, {5, 1, 18}, {4, 1, 37}}));
    EXPECT_EQ(Render(), (std::vector<TileAt>{{3, 1, 1}, {5, 1, 18}, {4, 1, 37}}));
    EXPECT_TRUE(Render().empty());

    // A single pixel is enough to repaint the whole tile, and the foreground marks are still there
    // after the earlier frames.
    mManager->InvalidateRect_Layer3_406F20(128, 16, 128, 16);
    EXPECT_EQ(Render(), (std::vector<TileAt>{{4, 1, 37}}));
}

TEST_F(HeskScreenManagerTest, RepaintedTilesCopyThePictureToTheScreenUntilRenderingIsOff)
{
    PSX_DRAWENV env{};
    // Sends the drawing to the top-left 640 x 240, away from the picture stored at y 272.
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);
    // Marking the previous layer directly gets the tiles into the very next render, without the
    // usual frame of delay.
    mManager->InvalidateRect_406E40(32, 0, 63, 15, mManager->mPreviousLayer);
    mManager->InvalidateRect_406E40(608, 224, 639, 239, mManager->mPreviousLayer);
    Render();
    PSX_DrawOTag_4F6540(mOt);
    for (s32 y = 0; y < 240; ++y)
    {
        for (s32 x = 0; x < 640; ++x)
        {
            const bool repainted = (y < 16 && x >= 32 && x < 64) || (y >= 224 && x >= 608);
            // ASSERT stops at the first wrong pixel instead of reporting up to 153600 of them.
            ASSERT_EQ(Pixel(x, y), repainted ? Fixtures::HeskBandPicturePixel(x, y) : mBlank) << x << ", " << y;
        }
    }

    mManager->mRenderFlags = 0;
    // With rendering on, this layer would be repainted and emptied in the same frame, so its 300
    // marks show that the render did nothing.
    mManager->InvalidateRect_Layer3_406F20(0, 0, 639, 239);
    EXPECT_TRUE(Render().empty());
    EXPECT_EQ(Marked(Layer(3)).size(), 300u) << "nothing rotates while rendering is off";
}

TEST_F(HeskScreenManagerTest, MoveImageCopiesThePictureToTheDisplay)
{
    mManager->MoveImage_406C40();
    for (const auto& [x, y] : std::vector<std::pair<s32, s32>>{{0, 0}, {333, 111}, {639, 239}})
    {
        // The copy needs no ordering table: (333, 111) comes straight from (333, 383) in video
        // memory.
        EXPECT_EQ(Pixel(x, y), Fixtures::HeskBandPicturePixel(x, y)) << x << ", " << y;
    }
}

TEST_F(HeskScreenManagerTest, TheGlobalIsClearedWhenTheManagerGoes)
{
    // This manager is never stored in the global, so its end must not clear the pointer to the
    // other one.
    ScreenManager* other = Hesk::hesk_new<ScreenManager>();
    other->ctor_406830(mPicture, &mCameraPos);
    other->Vdtor(1);
    EXPECT_EQ(Hesk::pScreenManager_4FF7C8, mManager) << "another manager's end leaves it";
    mManager->Vdtor(1);
    EXPECT_EQ(Hesk::pScreenManager_4FF7C8, nullptr);
    // TearDown destroys mManager, so the one destroyed above is replaced.
    mManager = Hesk::hesk_new<ScreenManager>();
    mManager->ctor_406830(mPicture, &mCameraPos);
}

} // namespace

} // namespace HeskScreenManagerTests
