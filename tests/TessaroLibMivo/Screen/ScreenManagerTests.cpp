#include "Screen/ScreenManager.hpp"

#include "Map/Map.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/CameraStrip.hpp"

#include "TessaroLibMivo/Psx/PsxVramFixture.hpp"
#include "fixtures/CameraFile.hpp"
#include "fixtures/LogCapture.hpp"
#include "fixtures/ObjectList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using RM = ResourceManager;
using Fixtures::CameraStripDesc;

constexpr u32 kCameraId = 125;
constexpr u32 kVlc = 0x20434C56;
// Video memory starts with this pattern, so that a test sees what was written and what was not.
constexpr u16 Backdrop(s32 x, s32 y)
{
    return static_cast<u16>(0x8421 ^ (x * 3 + y * 5));
}

// A coded strip whose 2 + length bytes are a multiple of 4, so that a "Bits" block holds exactly
// the strips written (bytes after the end token are never read).
CameraStripDesc AlignedCodedStrip(const std::vector<u16>& tokens)
{
    CameraStripDesc strip = Fixtures::CodedStrip(tokens);
    if ((2 + strip.bytes.size()) % 4 != 0)
    {
        strip.bytes.resize(strip.bytes.size() + 2, 0);
    }
    return strip;
}

CameraStripDesc BandStrip(std::size_t i)
{
    return AlignedCodedStrip(Fixtures::SolidStripTokens(Fixtures::BandColour(i)));
}

std::vector<CameraStripDesc> BandStrips()
{
    std::vector<CameraStripDesc> strips;
    for (std::size_t i = 0; i < Fixtures::kCameraStrips; ++i)
    {
        strips.push_back(BandStrip(i));
    }
    return strips;
}

class ScreenManagerTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        RM::Init_49BCE0();
        if (!IRenderer::GetRenderer())
        {
            IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        }
        Bitmap* vram = GetPsxVram();
        u8* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(vram));
        ASSERT_NE(pixels, nullptr);
        for (s32 y = 0; y < kPsxVramHeight; ++y)
        {
            for (s32 x = 0; x < kPsxVramWidth; ++x)
            {
                reinterpret_cast<u16*>(pixels + y * vram->mPitch)[x] = Backdrop(x, y);
            }
        }
        BMP_unlock_4F2100(vram);
        mManager = mObjects.Adopt(mivo_new<ScreenManager>());
        mManager->ctor_40E3E0(nullptr, &mCameraPos);
    }

    void TearDown() override
    {
        IRenderer::FreeRenderer();
        PsxVramTest::TearDown();
    }

    // The payload as a "Bits" resource of exactly its size (padded to whole words of 4 bytes).
    static u8** LoadBits(std::vector<u8> payload)
    {
        payload.resize((payload.size() + 3) & ~std::size_t{3}, 0);
        u8** handle = RM::Alloc_New_Resource_49BED0(RM::Resource_Bits, kCameraId, static_cast<u32>(payload.size()));
        EXPECT_NE(handle, nullptr);
        EXPECT_EQ(RM::Get_Header_49C410(handle)->mSize, payload.size() + sizeof(RM::Header));
        std::memcpy(*handle, payload.data(), payload.size());
        return handle;
    }

    void Show(const std::vector<CameraStripDesc>& strips)
    {
        mManager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(LoadBits(Fixtures::WriteCameraBits(strips))));
    }

    static u16 CameraPixel(s32 x, s32 y) { return Pixel(x, ScreenManager::kCameraVramY + y); }

    // Every pixel of strip i in the camera area, compared with expected(x, y).
    template <class Expected>
    static void ExpectStrip(s32 strip, Expected expected)
    {
        for (s32 y = 0; y < kCameraStripHeight; ++y)
        {
            for (s32 x = 0; x < kCameraStripWidth; ++x)
            {
                ASSERT_EQ(CameraPixel(strip * 16 + x, y), expected(x, y))
                    << "strip " << strip << " at " << x << ", " << y;
            }
        }
    }

    static void ExpectBand(s32 strip)
    {
        const u16 pixel = Fixtures::PixelOf(Fixtures::BandColour(static_cast<std::size_t>(strip)));
        ExpectStrip(strip, [pixel](s32, s32) { return pixel; });
    }

    // The strip's pixels as they were before the upload.
    static void ExpectUntouched(s32 strip)
    {
        ExpectStrip(strip, [strip](s32 x, s32 y) { return Backdrop(strip * 16 + x, ScreenManager::kCameraVramY + y); });
    }

    Fixtures::ScopedObjectList mObjects;
    FP_Point mCameraPos = {};
    ScreenManager* mManager = nullptr;
};

TEST_F(ScreenManagerTest, ConstructionReservesTheCameraAreaAndStartsTheLayers)
{
    EXPECT_EQ(mManager->mCameraOffset, &mCameraPos);
    EXPECT_TRUE(mManager->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(mManager->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(mManager->mScreenFlags & ScreenManager::kRenderEnabled, ScreenManager::kRenderEnabled);
    EXPECT_EQ(mManager->mCameraVramRect.x, 0);
    EXPECT_EQ(mManager->mCameraVramRect.y, 272);
    EXPECT_EQ(mManager->mCameraVramRect.w, 640);
    EXPECT_EQ(mManager->mCameraVramRect.h, 240);
    EXPECT_EQ(mManager->mCurrentLayer, 2);
    EXPECT_EQ(mManager->mPreviousLayer, 1);
    EXPECT_EQ(mManager->mOlderLayer, 0);
    EXPECT_EQ(mManager->Type(), MivoTypes::eScreenManager_6);
    EXPECT_EQ(mObjects.list()->Size(), 1);
}

TEST_F(ScreenManagerTest, SurvivesAChangeOfLevel)
{
    const auto savedNext = gMap_5C3030.nextLevel;
    gMap_5C3030.nextLevel =
        static_cast<decltype(gMap_5C3030.nextLevel)>(static_cast<s32>(gMap_5C3030.currentLevel) + 1);
    mManager->vScreenChanged();
    gMap_5C3030.nextLevel = savedNext;
    EXPECT_FALSE(mManager->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(ScreenManagerTest, EachCodedStripLandsAtItsColumnOfTheCameraArea)
{
    Show(BandStrips());
    for (s32 strip = 0; strip < kCameraStripCount; ++strip)
    {
        ExpectBand(strip);
    }
    // Nothing around the camera area, nor the token block, is left behind.
    EXPECT_EQ(Pixel(0, 271), Backdrop(0, 271));
    EXPECT_EQ(Pixel(640, 272), Backdrop(640, 272));
    EXPECT_EQ(Pixel(639, 511), Fixtures::PixelOf(Fixtures::BandColour(39)));
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(kVlc, 0, 0, 0), nullptr);
}

TEST_F(ScreenManagerTest, RawStripsAreUploadedAsTheyAreAndEmptyOnesAreSkipped)
{
    std::vector<u16> gradient(Fixtures::kStripPixels);
    for (std::size_t i = 0; i < gradient.size(); ++i)
    {
        gradient[i] = static_cast<u16>(i * 17 + 3);
    }
    std::vector<CameraStripDesc> strips = BandStrips();
    strips[0] = Fixtures::RawStrip(gradient);
    strips[1] = Fixtures::EmptyStrip();
    strips[39] = Fixtures::RawStrip(0x7FFF);

    Fixtures::LogCapture log;
    Show(strips);
    ExpectStrip(0, [&](s32 x, s32 y) { return gradient[y * 16 + x]; });
    ExpectUntouched(1);
    ExpectBand(2);
    ExpectStrip(39, [](s32, s32) { return u16{0x7FFF}; });
    EXPECT_FALSE(log.Contains("Applying Hesk camera"));
}

TEST_F(ScreenManagerTest, AnAllRawImageSaysSo)
{
    Fixtures::LogCapture log;
    Show(std::vector<CameraStripDesc>(Fixtures::kCameraStrips, Fixtures::RawStrip(0x1234)));
    EXPECT_TRUE(log.Contains("Applying Hesk camera"));
    ExpectStrip(25, [](s32, s32) { return u16{0x1234}; });
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(kVlc, 0, 0, 0), nullptr);
}

struct BrokenStripCase
{
    const char* name;
    std::vector<u8> bytes;
    const char* fault;
};

class ScreenManagerBrokenStripTest : public ScreenManagerTest, public ::testing::WithParamInterface<BrokenStripCase>
{
};

TEST_P(ScreenManagerBrokenStripTest, IsReportedAndLeftAsItWasWhileTheOthersAreShown)
{
    const BrokenStripCase& c = GetParam();
    std::vector<CameraStripDesc> strips = BandStrips();
    strips[7] = Fixtures::CodedStripBytes(c.bytes);

    Fixtures::LogCapture log;
    Show(strips);
    EXPECT_TRUE(log.Contains(std::string("Camera image 125 strip 7: ") + c.fault)) << c.name;
    ExpectUntouched(7);
    ExpectBand(6);
    ExpectBand(8);
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(kVlc, 0, 0, 0), nullptr);
}

std::vector<u8> Truncated(std::vector<u8> bytes, std::size_t cut)
{
    bytes.resize(bytes.size() - cut);
    return bytes;
}

std::vector<u8> SolidBytes()
{
    return Fixtures::EncodeStripTokens(Fixtures::SolidStripTokens({1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScreenManagerBrokenStripTest,
    ::testing::Values(
        BrokenStripCase{"cut short", Truncated(SolidBytes(), 4), "bit stream ends before its end token"},
        // Codes 111 only, and no escape.
        BrokenStripCase{"no end token", std::vector<u8>(64, 0xFF), "bit stream ends before its end token"},
        BrokenStripCase{"one byte", {0x11}, "bit stream ends before its end token"},
        // More tokens than the work block holds, before the end token.
        BrokenStripCase{"too many tokens", Fixtures::EncodeStripTokens(std::vector<u16>(16384, 1)),
                        "tokens overrun the token buffer"},
        BrokenStripCase{"too few values", Fixtures::EncodeStripTokens({1, 2, 3}), "tokens end before the last block"}),
    [](const ::testing::TestParamInfo<BrokenStripCase>& info)
    {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ScreenManagerTest, ALengthPastTheImageEndsTheWalkThere)
{
    std::vector<CameraStripDesc> strips = BandStrips();
    strips.resize(3);
    std::vector<u8> payload = Fixtures::WriteCameraBits(strips);
    // Strip 3 claims 100 bytes; 2 follow.
    payload.insert(payload.end(), {100, 0, 0xAA, 0xBB});

    Fixtures::LogCapture log;
    mManager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(LoadBits(payload)));
    EXPECT_TRUE(log.Contains("Camera image 125 strip 3: 100 bytes run past the end of the"));
    ExpectBand(0);
    ExpectBand(2);
    ExpectUntouched(3);
    ExpectUntouched(4);
}

TEST_F(ScreenManagerTest, AnImageOfFewerStripsEndsAtItsLastOne)
{
    std::vector<CameraStripDesc> strips = BandStrips();
    strips.resize(5);

    Fixtures::LogCapture log;
    Show(strips);
    EXPECT_TRUE(log.Contains("Camera image 125 strip 5: length word past the end of the"));
    ExpectBand(4);
    ExpectUntouched(5);
}

TEST_F(ScreenManagerTest, NoRoomForTheTokensLeavesTheOldPicture)
{
    u8** bits = LoadBits(Fixtures::WriteCameraBits(BandStrips()));
    // Take all but 1000 bytes of the free space, so that the 0x7E00-byte token block cannot be had.
    const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
    ASSERT_EQ(blocks.back().mType, RM::Resource_Free);
    ASSERT_NE(RM::Alloc_New_Resource_49BED0(RM::Resource_Pxtd, 1, blocks.back().mSize - 16 - 1000), nullptr);
    mManager->InvalidateRect_40EC90(0, 0, 639, 239, 3);

    Fixtures::LogCapture log;
    mManager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(bits));
    EXPECT_TRUE(log.Contains("Camera image 125: no room for the strip decoder's tokens, image not shown"));
    ExpectUntouched(0);
    ExpectUntouched(39);
    EXPECT_FALSE(mManager->field_64_20x16_dirty_bits[3].GetTile(5, 5));
}

TEST_F(ScreenManagerTest, NoImageIsReported)
{
    Fixtures::LogCapture log;
    mManager->DecompressCameraToVRam_40EF60(nullptr);
    EXPECT_TRUE(log.Contains("No camera image to show"));
    u8* empty = nullptr;
    mManager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(&empty));
    ExpectUntouched(0);
}

TEST_F(ScreenManagerTest, UploadingClearsTheFourScreenLayersAndKeepsTheForegroundOnes)
{
    for (s16 layer = 0; layer < ScreenManager::kDirtyLayerCount; ++layer)
    {
        mManager->InvalidateRect_40EC90(0, 0, 639, 239, layer);
    }
    Show(BandStrips());
    for (s16 layer = 0; layer < ScreenManager::kDirtyLayerCount; ++layer)
    {
        EXPECT_EQ(mManager->field_64_20x16_dirty_bits[layer].GetTile(19, 14), layer >= 4) << layer;
    }
}

TEST_F(ScreenManagerTest, MoveImageCopiesTheCameraAreaToTheDisplayArea)
{
    Show(BandStrips());
    mManager->MoveImage_40EB70();
    for (s32 strip = 0; strip < kCameraStripCount; ++strip)
    {
        const u16 pixel = Fixtures::PixelOf(Fixtures::BandColour(static_cast<std::size_t>(strip)));
        EXPECT_EQ(Pixel(strip * 16, 0), pixel) << strip;
        EXPECT_EQ(Pixel(strip * 16 + 15, 239), pixel) << strip;
    }
    EXPECT_EQ(Pixel(640, 0), Backdrop(640, 0));
    EXPECT_EQ(Pixel(0, 240), Backdrop(0, 240));
}

TEST_F(ScreenManagerTest, ConstructionShowsTheGivenImage)
{
    ScreenManager* other = mObjects.Adopt(mivo_new<ScreenManager>());
    other->ctor_40E3E0(LoadBits(Fixtures::WriteCameraBits(BandStrips())), &mCameraPos);
    ExpectBand(0);
    ExpectBand(39);
}

// Screen tiles are 32 x 16; 20 columns, 15 rows.
struct MarkCase
{
    s32 x1;
    s32 y1;
    s32 x2;
    s32 y2;
    std::vector<std::pair<s32, s32>> marked;
};

class ScreenManagerMarkTest : public ScreenManagerTest, public ::testing::WithParamInterface<MarkCase>
{
};

TEST_P(ScreenManagerMarkTest, MarksTheTilesOfTheInclusiveRectangleOnTheCurrentLayer)
{
    const MarkCase& c = GetParam();
    mManager->InvalidateRect_40EC10(c.x1, c.y1, c.x2, c.y2);
    std::vector<std::pair<s32, s32>> marked;
    for (s32 column = 0; column < DirtyBits::kColumns; ++column)
    {
        for (s32 row = 0; row < DirtyBits::kRows; ++row)
        {
            if (mManager->field_64_20x16_dirty_bits[2].GetTile(column, row))
            {
                marked.emplace_back(column, row);
            }
            EXPECT_FALSE(mManager->field_64_20x16_dirty_bits[0].GetTile(column, row));
        }
    }
    EXPECT_EQ(marked, c.marked);
}

std::vector<std::pair<s32, s32>> Column(s32 column, s32 firstRow, s32 lastRow)
{
    std::vector<std::pair<s32, s32>> tiles;
    for (s32 row = firstRow; row <= lastRow; ++row)
    {
        tiles.emplace_back(column, row);
    }
    return tiles;
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, ScreenManagerMarkTest,
    ::testing::Values(MarkCase{0, 0, 32, 16, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                      MarkCase{-20, -5, -1, 300, Column(0, 0, 14)}, MarkCase{31, 15, 31, 15, {{0, 0}}},
                      MarkCase{630, 230, 900, 900, {{19, 14}}}, MarkCase{640, 0, 700, 10, {}},
                      MarkCase{0, 240, 10, 260, {}}, MarkCase{-40, 0, -33, 10, {}}));

TEST_F(ScreenManagerTest, TilesSetAndClearOneBitEach)
{
    DirtyBits& layer = mManager->field_64_20x16_dirty_bits[0];
    mManager->UnsetDirtyBits_40EDE0(0);
    layer.SetTile(2, 8, true);
    layer.SetTile(1, 4, true);
    layer.SetTile(1, 4, false);
    EXPECT_TRUE(layer.GetTile(2, 8));
    EXPECT_FALSE(layer.GetTile(1, 4));
    EXPECT_FALSE(layer.GetTile(2, 7));
    EXPECT_EQ(layer.mData[2], 1u << 8);
}

TEST_F(ScreenManagerTest, ForegroundLayersAreClearedTogether)
{
    for (s16 layer = 0; layer < ScreenManager::kDirtyLayerCount; ++layer)
    {
        mManager->InvalidateRect_40EC90(0, 0, 639, 239, layer);
    }
    mManager->UnsetDirtyBits_FG1_40ED70();
    for (s16 layer = 0; layer < ScreenManager::kDirtyLayerCount; ++layer)
    {
        EXPECT_EQ(mManager->field_64_20x16_dirty_bits[layer].GetTile(3, 3), layer < 4) << layer;
    }
}

TEST_F(ScreenManagerTest, ASkippedFrameCarriesTheOlderLayerIntoThePreviousOne)
{
    mManager->InvalidateRect_40EC90(0, 0, 0, 0, 0);    // older
    mManager->InvalidateRect_40EC90(64, 0, 64, 0, 1);  // previous
    mManager->InvalidateRect_40EC90(128, 0, 128, 0, 2); // current
    mManager->sub_40EE10();
    const DirtyBits& previous = mManager->field_64_20x16_dirty_bits[1];
    EXPECT_TRUE(previous.GetTile(0, 0));
    EXPECT_TRUE(previous.GetTile(2, 0));
    EXPECT_FALSE(previous.GetTile(4, 0));
    EXPECT_TRUE(mManager->field_64_20x16_dirty_bits[0].GetTile(0, 0));
    EXPECT_FALSE(mManager->field_64_20x16_dirty_bits[2].GetTile(0, 0));
}

} // namespace
