/*
 * Checks how the screen manager brings a camera image into video memory and how it repaints parts
 * of the screen from it. An image is 40 strips of 16 x 240 pixels, each behind a length word;
 * LoadBits puts it in a heap block and DecompressCameraToVRam_40EF60 uploads it to rows 272 to
 * 511. Repainting follows layers of dirty bits, one bit per tile: 0 to 2 rotate as current,
 * previous and older, 3 is a one-shot, 4 to 7 are the foreground. VRender_40E6E0 turns them into
 * sprites in an ordering table and rotates the first three.
 */
#include "Screen/ScreenManager.hpp"

#include "Map/Map.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/CameraStrip.hpp"

#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/CameraFile.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace ScreenManagerTests {

namespace {

using RM = ResourceManager;
using Fixtures::CameraStripDesc;

// The id given to each test image; the log lines and fatal messages name the image by it.
constexpr u32 kCameraId = 125;
// The type under which the decoder's token block is looked up. Finding none after an upload shows
// that the block was given back.
constexpr u32 kVlc = 0x20434C56;
// Video memory starts with this pattern, so that a test sees what was written and what was not.
constexpr u16 Backdrop(s32 x, s32 y)
{
    // The sum stays far below 0x8000 within video memory, so the top bit of a backdrop pixel is
    // always set. The raw colours 0x1234, 0x0F0F and 0x7FFF have it clear and cannot be taken for
    // backdrop.
    return static_cast<u16>(0x8421 ^ (x * 3 + y * 5));
}

// A coded strip whose 2 + length bytes are a multiple of 4, so that a "Bits" block holds exactly
// the strips written (bytes after the end token are never read).
CameraStripDesc AlignedCodedStrip(const std::vector<u16>& tokens)
{
    CameraStripDesc strip = Fixtures::CodedStrip(tokens);
    // Adding 2 bytes is enough when the byte count is even: 100 bytes and the length word make
    // 102, which becomes 104. An odd count would not come out as a multiple of 4.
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

// Sets up the resource heap, the renderer and patterned video memory, then a manager without an
// image, so the camera area keeps the backdrop until a test shows something.
class ScreenManagerTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        RM::Init_49BCE0();
        // TearDown frees the renderer, so each test normally makes its own; the check avoids
        // creating a second one over a renderer that already exists.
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
                // Rows are mPitch bytes apart, so the row is found in bytes before the pointer is
                // turned into pixels.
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
        // The header's size counts the header as well. An exact match means there are no spare
        // bytes behind the payload, which the tests of strips that run past the end of the image
        // depend on.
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
                // A failed assertion leaves this helper at the first wrong pixel, so a bad strip
                // gives one message and not up to 3840. The calling test goes on.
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
    // The manager keeps the address of this point rather than a copy of it, as the construction
    // test checks.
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
    // Any level other than the current one will do. The old value goes back before the check, so
    // the global is not left changed for other tests.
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
    // The area spans columns 0 to 639 and rows 272 to 511. These points are the first column to
    // its right and its last pixel, which belongs to strip 639 / 16 = 39.
    EXPECT_EQ(Pixel(640, 272), Backdrop(640, 272));
    EXPECT_EQ(Pixel(639, 511), Fixtures::PixelOf(Fixtures::BandColour(39)));
    EXPECT_EQ(RM::GetLoadedResource_49C2A0(kVlc, 0, 0, 0), nullptr);
}

TEST_F(ScreenManagerTest, RawStripsAreUploadedAsTheyAreAndEmptyOnesAreSkipped)
{
    std::vector<u16> gradient(Fixtures::kStripPixels);
    for (std::size_t i = 0; i < gradient.size(); ++i)
    {
        // The highest value is 3839 * 17 + 3 = 65266, which still fits 16 bits, so no two pixels
        // of the strip are equal and a shifted or swapped pixel shows.
        gradient[i] = static_cast<u16>(i * 17 + 3);
    }
    std::vector<CameraStripDesc> strips = BandStrips();
    strips[0] = Fixtures::RawStrip(gradient);
    strips[1] = Fixtures::EmptyStrip();
    strips[39] = Fixtures::RawStrip(0x7FFF);
    // Coded strips on either side of a raw one are decoded as a pair across it.
    strips[20] = Fixtures::RawStrip(0x0F0F);

    Fixtures::LogCapture log;
    Show(strips);
    ExpectStrip(0, [&](s32 x, s32 y) { return gradient[y * 16 + x]; });
    ExpectUntouched(1);
    ExpectBand(2);
    ExpectBand(19);
    ExpectStrip(20, [](s32, s32) { return u16{0x0F0F}; });
    ExpectBand(21);
    ExpectBand(38);
    ExpectStrip(39, [](s32, s32) { return u16{0x7FFF}; });
    // That line is logged for an image made of raw strips throughout; here coded ones are mixed
    // in.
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

// A malformed image ends the program with a box naming the image (its id and size), the strip and
// the fault.
void ExpectFatalCameraFault(const Fixtures::ChildResult& child, std::size_t payloadBytes, const std::string& fault)
{
    // The signal number means something only if the child was ended by a signal, so this is
    // asserted first.
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    // The message gives the size of the heap block, so the payload is rounded up just as LoadBits
    // does it: 102 bytes are reported as 104.
    const std::string box = "Message box \"TESSARO Hook fatal error.\": Camera image 125 (" +
                            std::to_string((payloadBytes + 3) & ~std::size_t{3}) + " bytes), " + fault;
    EXPECT_GE(Fixtures::FindLine(child.Lines(), box), 0) << box << "\n" << child.output;
    // The child prints this text after the upload call. Its absence shows that the call did not
    // return.
    EXPECT_EQ(Fixtures::FindLine(child.Lines(), "shown anyway"), -1) << child.output;
}

// One way to spoil a coded strip: the name becomes the test's name, the bytes replace strip 7, and
// the fault is the text expected after the strip number.
struct BrokenStripCase
{
    const char* name;
    std::vector<u8> bytes;
    const char* fault;
};

class ScreenManagerBrokenStripTest : public ScreenManagerTest, public ::testing::WithParamInterface<BrokenStripCase>
{
};

TEST_P(ScreenManagerBrokenStripTest, IsAFatalErrorNamingTheImageAndTheStrip)
{
    const BrokenStripCase& c = GetParam();
    std::vector<CameraStripDesc> strips = BandStrips();
    strips[7] = Fixtures::CodedStripBytes(c.bytes);
    // Built before the child starts, because the parent needs the size for the expected message.
    const std::vector<u8> payload = Fixtures::WriteCameraBits(strips);

    const Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&] {
        mManager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(LoadBits(payload)));
        std::puts("shown anyway");
    });
    ExpectFatalCameraFault(child, payload.size(), std::string("strip 7: ") + c.fault);
}

std::vector<u8> Truncated(std::vector<u8> bytes, std::size_t cut)
{
    // The cut must not be larger than the byte count: the subtraction is unsigned and would wrap
    // to a huge size.
    bytes.resize(bytes.size() - cut);
    return bytes;
}

std::vector<u8> SolidBytes()
{
    // A strip that is valid by itself; the cases cut its last 4 bytes off and with them its end
    // token.
    return Fixtures::EncodeStripTokens(Fixtures::SolidStripTokens({1, 2, 3}));
}

// The cases fail at different stages. The first three run out of bits before an end token. The
// fourth has 16384 tokens, while a token block of 0x7E00 bytes holds at most 16128 of two bytes
// each. The last one ends properly but has too few tokens to fill the strip's blocks.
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
        // Test names may hold only letters, digits and underscores, so "cut short" becomes
        // cut_short.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Strips 6 and 8 are decoded side by side across the raw strip 7: the fault named is the first
// strip's, not the one found beside it.
TEST_F(ScreenManagerTest, OfTwoBrokenStripsDecodedTogetherTheFirstIsNamed)
{
    std::vector<CameraStripDesc> strips = BandStrips();
    strips[6] = Fixtures::CodedStripBytes(Fixtures::EncodeStripTokens({1, 2, 3}));
    strips[7] = Fixtures::RawStrip(0x1111);
    // This fault reads differently from that of strip 6, so the message shows which of the two was
    // reported, by number and by text.
    strips[8] = Fixtures::CodedStripBytes(Truncated(SolidBytes(), 4));
    const std::vector<u8> payload = Fixtures::WriteCameraBits(strips);

    const Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&] {
        mManager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(LoadBits(payload)));
        std::puts("shown anyway");
    });
    ExpectFatalCameraFault(child, payload.size(), "strip 6: tokens end before the last block");
}

TEST_F(ScreenManagerTest, StripLengthsThatLeaveTheImageAreFatalErrors)
{
    std::vector<CameraStripDesc> strips = BandStrips();
    strips.resize(3);
    std::vector<u8> pastTheEnd = Fixtures::WriteCameraBits(strips);
    // Strip 3 claims 100 bytes; 2 follow.
    pastTheEnd.insert(pastTheEnd.end(), {100, 0, 0xAA, 0xBB});
    strips = BandStrips();
    strips.resize(5);
    // The five strips fill the payload to a whole word, so LoadBits adds no zeros. The length word
    // of strip 5 would start exactly at the end of the image, where padding would otherwise be
    // read as a length.
    const std::vector<u8> fewerStrips = Fixtures::WriteCameraBits(strips);

    const struct
    {
        std::vector<u8> payload;
        std::string fault;
    } cases[] = {
        {pastTheEnd, "strip 3: 100 bytes run past the end of the image"},
        {fewerStrips, "strip 5: length word past the end of the image"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fault);
        const Fixtures::TempDir dir;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&] {
            mManager->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(LoadBits(c.payload)));
            std::puts("shown anyway");
        });
        ExpectFatalCameraFault(child, c.payload.size(), c.fault);
    }
}

TEST_F(ScreenManagerTest, NoRoomForTheTokensLeavesTheOldPicture)
{
    u8** bits = LoadBits(Fixtures::WriteCameraBits(BandStrips()));
    // Take all but 1000 bytes of the free space, so that the 0x7E00-byte token block cannot be had.
    const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
    // The image was loaded first, so the last block is the free space that remains after it; its
    // size decides how much is taken away below.
    ASSERT_EQ(blocks.back().mType, RM::Resource_Free);
    ASSERT_NE(RM::Alloc_New_Resource_49BED0(RM::Resource_Pxtd, 1, blocks.back().mSize - 16 - 1000), nullptr);
    // Marks the one-shot layer so that the last check can show that the layer is cleared even
    // though no picture was uploaded.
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
    // The other form of a missing image: a handle that is there but points to no data.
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
        // Tile (19, 14) is the last one, at the bottom right, so it shows that the rectangle
        // reached the whole layer. Layers 0 to 3 must be clear after the upload, while those from
        // 4 up stay marked.
        EXPECT_EQ(mManager->field_64_20x16_dirty_bits[layer].GetTile(19, 14), layer >= 4) << layer;
    }
}

TEST_F(ScreenManagerTest, MoveImageCopiesTheCameraAreaToTheDisplayArea)
{
    Show(BandStrips());
    // Copies rows 272 to 511 to rows 0 to 239. Below, two opposite corners of each strip are
    // checked, then the first column to the right of the copy and the first row beneath it.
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
    // A second manager, this time with an image: its constructor does the upload, with no further
    // call.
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
    // Goes through the columns and, within each, the rows, the order in which the expected lists
    // are written, because the two lists are compared entry by entry.
    for (s32 column = 0; column < DirtyBits::kColumns; ++column)
    {
        for (s32 row = 0; row < DirtyBits::kRows; ++row)
        {
            if (mManager->field_64_20x16_dirty_bits[2].GetTile(column, row))
            {
                marked.emplace_back(column, row);
            }
            // Layer 2 is the current one after construction; a mark on layer 0 would mean that the
            // wrong layer was taken.
            EXPECT_FALSE(mManager->field_64_20x16_dirty_bits[0].GetTile(column, row));
        }
    }
    EXPECT_EQ(marked, c.marked);
}

// Tiles of one column from firstRow to lastRow, both included.
std::vector<std::pair<s32, s32>> Column(s32 column, s32 firstRow, s32 lastRow)
{
    std::vector<std::pair<s32, s32>> tiles;
    for (s32 row = firstRow; row <= lastRow; ++row)
    {
        tiles.emplace_back(column, row);
    }
    return tiles;
}

// Both corners are part of the rectangle, so x 32 and y 16 already touch the second column and
// row. Division truncates towards zero: a right edge of -1 gives -1 / 32 = 0 and still marks
// column 0, while -33 / 32 = -1 marks nothing. On the other side 640 / 32 = 20 lies past the last
// column, 19.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ScreenManagerMarkTest,
    ::testing::Values(MarkCase{0, 0, 32, 16, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                      MarkCase{-20, -5, -1, 300, Column(0, 0, 14)}, MarkCase{31, 15, 31, 15, {{0, 0}}},
                      MarkCase{630, 230, 900, 900, {{19, 14}}}, MarkCase{640, 0, 700, 10, {}},
                      MarkCase{0, 240, 10, 260, {}}, MarkCase{-40, 0, -33, 10, {}}));

// The marking of whole columns at once sets what marking tile by tile over the clipped rectangle
// does, over tiles already marked, for rectangles inside, across, outside and turned inside out.
TEST_F(ScreenManagerTest, MarkingMatchesTheTileByTileMarkingOnRandomRectangles)
{
    // With a fixed seed the same rectangles come back on each run with the same standard library,
    // so a failing round can be repeated.
    std::mt19937 random(20261219);
    const auto pick = [&](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(random); };
    // About one coordinate in six is far away, beyond what 16 bits hold; the others lie on the
    // screen or within 40 pixels of it.
    const auto coordinate = [&](s32 size) { return pick(0, 5) == 0 ? pick(-70000, 70000) : pick(-40, size + 40); };
    for (s32 round = 0; round < 3000; ++round)
    {
        const s16 layer = static_cast<s16>(pick(0, ScreenManager::kDirtyLayerCount - 1));
        DirtyBits& bits = mManager->field_64_20x16_dirty_bits[layer];
        for (u16& column : bits.mData)
        {
            // About a quarter of the columns start with random marks, so a marking that overwrites
            // the old bits instead of adding to them is found. 0x7FFF covers the 15 rows.
            column = static_cast<u16>(pick(0, 3) == 0 ? pick(0, 0x7FFF) : 0);
        }
        const s32 x1 = coordinate(640);
        const s32 y1 = coordinate(240);
        // Half the time the right edge follows from the left one; otherwise it is drawn
        // independently and may lie left of it, which gives the rectangles turned inside out.
        const s32 x2 = pick(0, 1) ? x1 + pick(0, 100) : coordinate(640);
        const s32 y2 = pick(0, 1) ? y1 + pick(0, 60) : coordinate(240);

        DirtyBits expected = bits;
        const s32 left = std::max(x1, 0);
        const s32 top = std::max(y1, 0);
        const s32 right = std::min(x2, 639);
        const s32 bottom = std::min(y2, 239);
        // An inside-out rectangle marks nothing only when its edges fall in different tiles. From
        // x1 = 20 to x2 = 5 both edges give column 0, so the loop still runs once.
        for (s32 column = left / 32; column <= right / 32; ++column)
        {
            for (s32 row = top / 16; row <= bottom / 16; ++row)
            {
                expected.SetTile(column, row, true);
            }
        }
        mManager->InvalidateRect_40EC90(x1, y1, x2, y2, layer);
        for (s32 column = 0; column < DirtyBits::kColumns; ++column)
        {
            ASSERT_EQ(bits.mData[column], expected.mData[column])
                << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ") column " << column;
        }
    }
}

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
    // A layer is one word per column, with the row as the bit number: row 8 of column 2 is 1 << 8
    // = 256.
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
        // The counterpart of the upload, which clears layers 0 to 3: here those stay marked and
        // the ones from 4 up are cleared.
        EXPECT_EQ(mManager->field_64_20x16_dirty_bits[layer].GetTile(3, 3), layer < 4) << layer;
    }
}

TEST_F(ScreenManagerTest, ASkippedFrameCarriesTheOlderLayerIntoThePreviousOne)
{
    mManager->InvalidateRect_40EC90(0, 0, 0, 0, 0);    // older
    mManager->InvalidateRect_40EC90(64, 0, 64, 0, 1);  // previous
    mManager->InvalidateRect_40EC90(128, 0, 128, 0, 2); // current
    // Adds the older layer's marks to the previous one and leaves the older layer as it was. The x
    // values 0, 64 and 128 are columns 0, 2 and 4; column 4 belongs to the current layer and must
    // not be carried over.
    mManager->sub_40EE10();
    const DirtyBits& previous = mManager->field_64_20x16_dirty_bits[1];
    EXPECT_TRUE(previous.GetTile(0, 0));
    EXPECT_TRUE(previous.GetTile(2, 0));
    EXPECT_FALSE(previous.GetTile(4, 0));
    EXPECT_TRUE(mManager->field_64_20x16_dirty_bits[0].GetTile(0, 0));
    EXPECT_FALSE(mManager->field_64_20x16_dirty_bits[2].GetTile(0, 0));
}

// ---- Repainting dirty tiles ---------------------------------------------------------------------

// What one slot of the ordering table holds, in the order the table is walked.
struct SlotEntry
{
    u8 code;
    s16 x = 0;
    s16 y = 0;
    s16 w = 0;
    u8 u = 0;
    u8 v = 0;
    s32 tpage = 0;

    bool operator==(const SlotEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SlotEntry& e)
{
    // The one-byte fields are turned into int, as a stream would print them as characters.
    return out << "{code " << int(e.code) << " at " << e.x << "," << e.y << " w " << e.w << " uv " << int(e.u) << ","
               << int(e.v) << " tpage " << std::hex << e.tpage << std::dec << "}";
}

class ScreenRepaintTest : public ScreenManagerTest
{
protected:
    static constexpr s32 kLayers = 43;

    void SetUp() override
    {
        ScreenManagerTest::SetUp();
        ClearOt();
    }

    // Slots end in the marker kOrderingTableEnd, not in null, so Slot and UsedLayers compare
    // against that.
    void ClearOt() { std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd); }

    std::vector<SlotEntry> Slot(s32 layer) const
    {
        std::vector<SlotEntry> entries;
        for (PrimHeader* p = mOt[layer]; p != kOrderingTableEnd; p = p->mNext)
        {
            SlotEntry e{p->mCode};
            if (p->mCode == eSetTPage)
            {
                e.tpage = reinterpret_cast<Prim_SetTPage*>(p)->mTPage;
            }
            else
            {
                // Anything that is not a texture page entry is read as a sprite, so this holds
                // only while those two kinds are in the table.
                const auto* sprt = reinterpret_cast<Prim_Sprt*>(p);
                e.x = sprt->mX;
                e.y = sprt->mY;
                e.w = sprt->mW;
                e.u = sprt->mU;
                e.v = sprt->mV;
            }
            entries.push_back(e);
        }
        return entries;
    }

    // The layers that hold anything.
    std::vector<s32> UsedLayers() const
    {
        std::vector<s32> used;
        for (s32 layer = 0; layer < kLayers; ++layer)
        {
            if (mOt[layer] != kOrderingTableEnd)
            {
                used.push_back(layer);
            }
        }
        return used;
    }

    // The page word of the camera area's tiles, and a run of tiles as the table walks it: the
    // texture page first, then the sprite.
    static s32 TilePage(s32 screenX)
    {
        // Texture pages start at multiples of 64 pixels: for x 608 the page starts at 576, and the
        // remaining 32 is the sprite's u.
        return PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, screenX & ~63, 256) | 0x8000;
    }
    static std::vector<SlotEntry> Run(s32 column, s32 row, s32 tiles)
    {
        const s16 x = static_cast<s16>(column * 32);
        const s16 y = static_cast<s16>(row * 16);
        // The page starts at row 256 and the camera area at 272, so v is y + 16, at most 224 + 16
        // = 240, which fits one byte. A run is one wide sprite with the page of its first tile: 20
        // tiles make a width of 640.
        return {SlotEntry{eSetTPage, 0, 0, 0, 0, 0, TilePage(x)},
                SlotEntry{eSprt, x, y, static_cast<s16>(32 * tiles), static_cast<u8>(x & 63),
                          static_cast<u8>(272 + y - 256)}};
    }
    // Runs in the order the table holds them: the run added last comes first.
    static std::vector<SlotEntry> Runs(std::vector<std::vector<SlotEntry>> runs)
    {
        std::vector<SlotEntry> all;
        // A slot is linked with the newest entry in front, hence the reverse order. Inside a run
        // the page stays ahead of its sprite.
        for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        {
            all.insert(all.end(), it->begin(), it->end());
        }
        return all;
    }

    void Render()
    {
        ClearOt();
        // Besides filling the table, this call rotates the layers, so each Render counts as one
        // frame in the tests below.
        mManager->VRender_40E6E0(mOt);
    }

    PrimHeader* mOt[kLayers] = {};
};

TEST_F(ScreenRepaintTest, DirtyTilesAreAskedOfTheTileUnderThePoint)
{
    mManager->UnsetDirtyBits_40EDE0(0);
    EXPECT_EQ(mManager->IsDirty_40EBC0(0, 1, 1), 0);
    mManager->InvalidateRect_40EC10(0, 0, 32, 16);
    EXPECT_EQ(mManager->IsDirty_40EBC0(0, 0, 0), 0);
    EXPECT_EQ(mManager->IsDirty_40EBC0(2, 0, 0), 1);
    // The rectangle up to x 32 and y 16 marked columns 0 and 1 and rows 0 and 1, so the marked
    // tiles reach to pixel (63, 31); x 64 is in column 2.
    EXPECT_EQ(mManager->IsDirty_40EBC0(2, 63, 31), 1);
    EXPECT_EQ(mManager->IsDirty_40EBC0(2, 64, 31), 0);

    // Points off the screen have no tile, even on a layer dirty everywhere.
    mManager->InvalidateRect_40EC90(0, 0, 639, 239, 0);
    // Plain division would turn -1 into column or row 0, which is marked here, so the answer 0
    // shows that such points are turned away and not rounded onto the screen.
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{640, 0}, std::pair{0, 240},
                               std::pair{-32000, 32000}, std::pair{100000, 5}})
    {
        EXPECT_EQ(mManager->IsDirty_40EBC0(0, x, y), 0) << x << ", " << y;
    }
}

TEST_F(ScreenRepaintTest, TileRecordsPointAtTheCameraArea)
{
    const SprtTPage& last = sSpriteTPageBuffer_5B86C8[kScreenTileCount - 1];
    // The last of 300 tiles is column 19, row 14: x 19 * 32 = 608 and y 14 * 16 = 224.
    EXPECT_EQ(last.mSprt.mX, 608);
    EXPECT_EQ(last.mSprt.mY, 224);
    EXPECT_EQ(last.mSprt.mU, 32);
    EXPECT_EQ(last.mSprt.mV, 240);
    EXPECT_EQ(last.mSprt.mBase.mR0, 128);
    EXPECT_EQ(last.mTPage.mTPage, TilePage(608));

    s32 x = 700;
    s32 y = 300;
    EXPECT_EQ(ScreenManager::GetTPage_40F040(TPageMode::e16Bit_2, TPageAbr::eBlend_0, &x, &y),
              PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_0, 640, 256));
    // The coordinates come back as offsets into the page: 700 - 640 = 60 and 300 - 256 = 44.
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 44);
}

TEST_F(ScreenRepaintTest, AWholeDirtyPreviousLayerIsFifteenRowSprites)
{
    mManager->InvalidateRect_40EC90(0, 0, 639, 239, static_cast<s16>(mManager->mPreviousLayer));
    Render();
    EXPECT_EQ(UsedLayers(), std::vector<s32>{1});
    std::vector<std::vector<SlotEntry>> rows;
    for (s32 row = 0; row < 15; ++row)
    {
        // A run ends with its row, even when the next row starts dirty as well, so 300 tiles make
        // 15 sprites of 640 pixels.
        rows.push_back(Run(0, row, 20));
    }
    EXPECT_EQ(Slot(1), Runs(rows));
}

TEST_F(ScreenRepaintTest, ForegroundTilesAreRepaintedOnlyOverWhatWasDrawnOnThem)
{
    // Foreground layer 1 (dirty layer 5) over columns 3 and 4 of row 2, layer 3 (dirty layer 7)
    // over column 6.
    mManager->InvalidateRect_40EC50(96, 32, 159, 47, 1);
    mManager->InvalidateRect_40EC50(192, 32, 223, 47, 3);

    Render();
    EXPECT_TRUE(UsedLayers().empty()) << "nothing was drawn over the foreground";

    // Drawn this frame over columns 2 to 6: the background is not repainted yet, the foreground is.
    mManager->InvalidateRect_40EC10(64, 32, 223, 47);
    Render();
    EXPECT_EQ(UsedLayers(), (std::vector<s32>{18, 37}));
    EXPECT_EQ(Slot(18), Run(3, 2, 2));
    EXPECT_EQ(Slot(37), Run(6, 2, 1));

    // Next frame those tiles are the previous layer's: column 2 and 5 are background, and each run
    // ends where the layer changes.
    Render();
    EXPECT_EQ(UsedLayers(), (std::vector<s32>{1, 18, 37}));
    EXPECT_EQ(Slot(1), Runs({Run(2, 2, 1), Run(5, 2, 1)}));
    EXPECT_EQ(Slot(18), Run(3, 2, 2));
    EXPECT_EQ(Slot(37), Run(6, 2, 1));

    // The foreground layers are still marked, but the drawn tiles are now two frames old and in
    // neither the current nor the previous layer, so nothing needs repainting.
    Render();
    EXPECT_TRUE(UsedLayers().empty());
}

TEST_F(ScreenRepaintTest, LayersRotateAndTheOneShotLayerIsRepaintedTwice)
{
    ASSERT_EQ(mManager->mCurrentLayer, 2);
    mManager->InvalidateRect_40EC10(0, 0, 31, 15);               // tile (0, 0), this frame
    mManager->InvalidateRect_Layer3_40EDB0(320, 128, 351, 143); // tile (10, 8), one shot

    Render();
    // The oldest layer becomes the current one, the current becomes the previous, and the previous
    // becomes the older: 2, 1, 0 turns into 0, 2, 1.
    EXPECT_EQ(mManager->mCurrentLayer, 0);
    EXPECT_EQ(mManager->mPreviousLayer, 2);
    EXPECT_EQ(mManager->mOlderLayer, 1);
    EXPECT_EQ(Slot(1), Run(10, 8, 1));
    EXPECT_EQ(mManager->IsDirty_40EBC0(3, 320, 128), 0) << "the one-shot layer is cleared";
    EXPECT_EQ(mManager->IsDirty_40EBC0(2, 320, 128), 1) << "and carried into the previous layer";

    Render();
    EXPECT_EQ(mManager->mCurrentLayer, 1);
    // Tile (0, 0) was drawn in the first frame and is repainted now that its layer is the previous
    // one. Tile (10, 8) comes a second time because the one-shot marks were carried into that
    // layer.
    EXPECT_EQ(Slot(1), Runs({Run(0, 0, 1), Run(10, 8, 1)}));

    Render();
    EXPECT_TRUE(UsedLayers().empty());
    // Three frames bring the rotation back to where it started.
    EXPECT_EQ(mManager->mCurrentLayer, 2);
    EXPECT_EQ(mManager->mOlderLayer, 0);
}

TEST_F(ScreenRepaintTest, RepaintedTilesCopyTheCameraAreaIntoTheDisplayArea)
{
    // Tiles (1, 0) and (2, 0) and the whole of row 14.
    mManager->InvalidateRect_40EC90(32, 0, 95, 15, static_cast<s16>(mManager->mPreviousLayer));
    mManager->InvalidateRect_40EC90(0, 224, 639, 239, static_cast<s16>(mManager->mPreviousLayer));
    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);
    // Links the slots to each other so that the draw call can walk the whole table. VRender_40E6E0
    // is therefore called directly: Render would first reset the slots with ClearOt and break the
    // links.
    PSX_ClearOTag_4F6290(mOt, kLayers);
    mManager->VRender_40E6E0(mOt);
    PSX_DrawOTag_4F6540(mOt);
    for (s32 y = 0; y < 240; ++y)
    {
        for (s32 x = 0; x < 640; ++x)
        {
            const bool repainted = (y < 16 && x >= 32 && x < 96) || y >= 224;
            // Source and target are 272 rows apart, which changes the backdrop's sum by 272 * 5 =
            // 1360, so a copied pixel never equals the one it replaced.
            ASSERT_EQ(Pixel(x, y), repainted ? Backdrop(x, y + 272) : Backdrop(x, y)) << x << ", " << y;
        }
    }
}

// The scan as the tiles are defined one at a time: the background when the previous or one-shot
// layer is dirty, else the highest dirty foreground layer over what was drawn this frame or the
// last, each tile through the run helpers in screen order.
void ScanTileByTile(ScreenManager& manager, PrimHeader** ot)
{
    // The ordering table slots of the four foreground layers, in the order of dirty layers 4 to 7.
    // Background tiles go into slot 1.
    static constexpr s16 kForegroundOtLayers[] = {4, 18, 23, 37};
    const auto dirty = [&](s32 layer, s32 column, s32 row) {
        return manager.field_64_20x16_dirty_bits[layer].GetTile(column, row);
    };
    // No run is open and no row has been started, so the first dirty tile begins a new run.
    pCurrent_SprtTPage_5BB5DC = nullptr;
    sCurrentYPos_5BB5F0 = -1;
    for (s32 i = 0; i < kScreenTileCount; ++i)
    {
        const s32 column = i % 20;
        const s32 row = i / 20;
        const bool repaint = dirty(manager.mPreviousLayer, column, row) || dirty(3, column, row);
        const bool drawnOn = repaint || dirty(manager.mCurrentLayer, column, row);
        s32 foreground = -1;
        // Searches from the top layer down and stops at the first mark, so a tile in several
        // foreground layers goes to the highest one.
        for (s32 layer = 7; layer >= 4 && foreground < 0; --layer)
        {
            foreground = dirty(layer, column, row) ? layer - 4 : -1;
        }
        // A foreground tile is repainted as soon as something was drawn on it this frame, while a
        // background tile waits until the drawing is in the previous or one-shot layer.
        if (foreground >= 0 ? drawnOn : repaint)
        {
            manager.Render_Helper_40E9F0(column * 32, row * 16, foreground >= 0 ? kForegroundOtLayers[foreground] : 1,
                                         i, ot);
        }
        else
        {
            // A tile with nothing to repaint ends the open run, so no sprite stretches across it.
            ScreenManager::FlushSpriteRun(ot);
        }
    }
    // The last run has no tile after it that would end it.
    ScreenManager::FlushSpriteRun(ot);
}

// Random dirty layers (empty, full, whole rows, scattered tiles, rectangles) give the table, the run
// widths and the run state of the tile-by-tile scan.
TEST_F(ScreenRepaintTest, TheScanAddsWhatTheTileByTileScanAdds)
{
    std::mt19937 random(7331);
    const auto pick = [&](s32 n) { return static_cast<s32>(random() % static_cast<u32>(n)); };
    const auto randomLayer = [&](DirtyBits& bits) {
        bits = DirtyBits{};
        switch (pick(6))
        {
            case 0:
                break;
            case 1:
                std::fill(std::begin(bits.mData), std::end(bits.mData), u16{0x7FFF});
                break;
            case 2:
            {
                // Whole rows, now and then with a tile missing.
                const u16 rows = static_cast<u16>(random());
                // All 16 bits are random, so bit 15 may be set too. No row belongs to it, and the
                // scan must not draw anything for it.
                std::fill(std::begin(bits.mData), std::end(bits.mData), rows);
                if (pick(2))
                {
                    bits.SetTile(pick(20), pick(15), false);
                }
                break;
            }
            case 3:
            case 4:
                // Scattered tiles, a few or many.
                for (s32 n = pick(pick(2) ? 10 : 300); n > 0; --n)
                {
                    bits.SetTile(pick(20), pick(15), true);
                }
                break;
            default:
                for (s32 n = 1 + pick(3); n > 0; --n)
                {
                    const s32 column = pick(20);
                    const s32 row = pick(15);
                    // Rectangles are up to 8 tiles wide and 5 high, cut off at column 19 and row
                    // 14.
                    const s32 right = std::min(19, column + pick(8));
                    const s32 bottom = std::min(14, row + pick(5));
                    for (s32 c = column; c <= right; ++c)
                    {
                        for (s32 r = row; r <= bottom; ++r)
                        {
                            bits.SetTile(c, r, true);
                        }
                    }
                }
                break;
        }
    };
    for (s32 trial = 0; trial < 600; ++trial)
    {
        for (DirtyBits& bits : mManager->field_64_20x16_dirty_bits)
        {
            randomLayer(bits);
        }
        // Every rotation of the current and previous layers.
        mManager->mCurrentLayer = static_cast<u16>(trial % 3);
        // The previous layer is one below the current one, counted round from 0 to 2, just as the
        // rotation leaves them: 0 goes with 2, 1 with 0 and 2 with 1.
        mManager->mPreviousLayer = static_cast<u16>((trial + 2) % 3);
        // Widths left from earlier frames stay on the tiles that start no run.
        std::vector<s16> widths(kScreenTileCount);
        for (s16& w : widths)
        {
            w = static_cast<s16>(pick(700));
        }
        const s32 staleLayer = pick(40);

        // Starts a scan from the same widths, slot index and empty table, and returns what it left
        // behind. The slots are copied as plain values, because both scans write to the same tile
        // records and the second would change what the first had linked.
        const auto run = [&](auto scan) {
            for (s32 i = 0; i < kScreenTileCount; ++i)
            {
                sSpriteTPageBuffer_5B86C8[i].mSprt.mW = widths[i];
            }
            sIdx_5BB5D8 = staleLayer;
            ClearOt();
            scan();
            std::vector<std::vector<SlotEntry>> slots;
            for (s32 layer = 0; layer < kLayers; ++layer)
            {
                slots.push_back(Slot(layer));
            }
            std::vector<s16> after;
            for (const SprtTPage& tile : sSpriteTPageBuffer_5B86C8)
            {
                after.push_back(tile.mSprt.mW);
            }
            return std::tuple{slots, after, sIdx_5BB5D8, pCurrent_SprtTPage_5BB5DC, sCurrentYPos_5BB5F0};
        };
        // The order matters: the tile-by-tile scan only reads the dirty bits and the layer
        // numbers, while VRender_40E6E0 clears and rotates them. Run the other way round, the
        // reference would see different layers.
        const auto expected = run([&] { ScanTileByTile(*mManager, mOt); });
        const auto actual = run([&] { mManager->VRender_40E6E0(mOt); });
        ASSERT_EQ(actual, expected) << "trial " << trial;
    }
}

TEST_F(ScreenRepaintTest, NothingIsRepaintedWhileRenderingIsOff)
{
    mManager->InvalidateRect_40EC90(0, 0, 639, 239, static_cast<s16>(mManager->mPreviousLayer));
    // Clears this one flag and keeps the others. With it off the previous layer stays marked and
    // is not painted, and the current layer is still 2 afterwards.
    mManager->mScreenFlags &= ~ScreenManager::kRenderEnabled;
    Render();
    EXPECT_TRUE(UsedLayers().empty());
    EXPECT_EQ(mManager->mCurrentLayer, 2) << "the layers stand still";
}

} // namespace

} // namespace ScreenManagerTests
