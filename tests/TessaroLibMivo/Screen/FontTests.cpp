/*
 * Exercises font loading, drawing and measuring against emulated video memory. A font image goes
 * into the resource heap or a file, a Font_Context uploads it and selects an atlas, and a
 * Tessaro::Font built on that context turns text into textured quads linked into an ordering
 * table, or into widths. Most checks read the quads, video memory or log back and compare them
 * with numbers worked out from the atlas cells. The context has to be loaded before a font can
 * draw from it, and a quad slot may be linked only once per table, or the chain becomes a loop.
 */
#include "Screen/Font.hpp"

#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Screen/FontAtlas.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include "FontFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace FontTests {

namespace {

namespace fs = std::filesystem;

// The scales are 16.16 fixed point, so raw 0x8000 is one half.
constexpr FixedPoint kOne = FP_FromInteger(1);
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
// Layer 42 is the last index of a table of kLayers (43) entries; a higher value would index past
// mOt.
constexpr Layer kLayer = static_cast<Layer>(42);

// Reads a low-byte-first 16-bit value, as the image header, colours and packed pixels are stored.
// There is no bounds check: at + 1 must lie inside the vector.
u16 Le16(const std::vector<u8>& bytes, std::size_t at)
{
    return static_cast<u16>(bytes[at] | bytes[at + 1] << 8);
}

// ---- Loading -------------------------------------------------------------------------------

class BuiltInFontTest : public FontTest, public ::testing::WithParamInterface<s16>
{
};

// The heap block, the uploaded pixels and the context's fields are checked together, because a
// load touches all three.
TEST_P(BuiltInFontTest, UploadsTheImageSetsTheAtlasAndReleasesTheResource)
{
    const s16 id = GetParam();
    const std::vector<u8> image = Fixtures::BuiltInFontImage(id);
    u8** handle = PutFontInHeap(image, id);
    Font_Context context;
    context.LoadFontType_433400(id);

    EXPECT_EQ(context.mResourceId, id);
    EXPECT_EQ(context.mAtlas, id == 1 ? sFont1Atlas_551D34.data() : sFont2Atlas_551FD8.data());
    EXPECT_EQ(context.mAtlasEntryCount, kFontAtlasEntryCount);
    // An x of 0 is how an empty context looks, so the checks below mean nothing unless a rectangle
    // was really allocated.
    ASSERT_NE(context.mVramRect.x, 0);
    const s16 width = static_cast<s16>(Le16(image, 0));
    const s16 height = static_cast<s16>(Le16(image, 2));
    // The header counts pixels but the rectangle counts 16-bit words, hence the division by four.
    // The height needs no conversion.
    EXPECT_EQ(context.mVramRect.w, width / 4);
    EXPECT_EQ(context.mVramRect.h, height);
    // Four 4-bit pixels per word, row by row.
    for (s32 y = 0; y < height; y += 7)
    {
        // Every seventh row is sampled across its full width, which still exposes a wrong row
        // stride.
        for (s32 x = 0; x < width / 4; ++x)
        {
            // Pixels follow a 40-byte header, with width / 2 bytes per row and two bytes per word.
            // For a width of 32, word 3 of row 7 is at 40 + 7 * 16 + 6 = 158.
            const std::size_t at = 40 + static_cast<std::size_t>(y) * (width / 2) + 2 * static_cast<std::size_t>(x);
            ASSERT_EQ(Pixel(context.mVramRect.x + x, context.mVramRect.y + y), Le16(image, at)) << x << ", " << y;
        }
    }
    // Only the reference the loader took is gone: the level's own stays.
    EXPECT_EQ(ResourceManager::Get_Header_49C410(handle)->mRefCount, 1);
    context.dtor_433510();
}

// A second load must release the first rectangle before allocating, otherwise the image would land
// somewhere else. One heap resource serves both loads because the loader gives back only its own
// reference.
TEST_P(BuiltInFontTest, LoadingAgainGivesTheOldVideoMemoryBack)
{
    const s16 id = GetParam();
    PutFontInHeap(Fixtures::BuiltInFontImage(id), id);
    Font_Context context;
    context.LoadFontType_433400(id);
    const PSX_RECT first = context.mVramRect;
    context.LoadFontType_433400(id);
    EXPECT_EQ(context.mVramRect.x, first.x);
    EXPECT_EQ(context.mVramRect.y, first.y);

    context.dtor_433510();
    EXPECT_EQ(context.mVramRect.x, 0);
    EXPECT_FALSE(context.IsLoaded());
    // The rectangle is free again: the same size fits there once more.
    PSX_RECT again = {};
    // The allocator takes its width in pixels at the given depth, so the word width is multiplied
    // by four for 4-bit pixels.
    ASSERT_TRUE(Vram_alloc_4956C0(static_cast<u16>(first.w * 4), first.h, 4, again));
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
}

INSTANTIATE_TEST_SUITE_P(Fonts, BuiltInFontTest, ::testing::Values(s16{1}, s16{2}));

TEST_F(FontTest, AnUnknownBuiltInIdIsFatal)
{
    // A valid image is stored under id 3, so the failure comes from the id itself and not from an
    // absent or damaged resource.
    PutFontInHeap(Fixtures::BuiltInFontImage(1), 3);
    EXPECT_EQ(FatalOf([&] { mFont1.LoadFontType_433400(3); }), "Unknown font resource ID !!!");
}

// Nothing is put in the heap here. Unlike a damaged resource, an absent one is logged and not
// fatal, and a font built on the empty context must still accept every call.
TEST_F(FontTest, AFontThatIsNotLoadedLeavesTheContextEmptyAndItsFontsDrawNothing)
{
    Fixtures::LogCapture log;
    mFont2.LoadFontType_433400(2);
    EXPECT_FALSE(mFont2.IsLoaded());
    EXPECT_EQ(mFont2.mVramRect.x, 0);
    EXPECT_TRUE(log.Contains("Font resource 2 is not loaded"));

    Tessaro::Font font;
    font.ctor_433590(10, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &mFont2);
    // The return value is the next unused slot. Starting at slot 4 and getting 4 back shows that
    // no slot was consumed.
    EXPECT_EQ(font.DrawString_4337D0(mOt, "AB", 10, 10, TPageAbr::eBlend_0, 0, 0, kLayer, 128, 128, 128, 4, kOne, 640, 0), 4);
    EXPECT_EQ(mOt[42], kOrderingTableEnd);
    EXPECT_EQ(font.MeasureWidth_433700("AB"), 0);
    EXPECT_EQ(font.MeasureWidth_433630('A'), 0);
    const char* text = "AB";
    EXPECT_EQ(font.SliceText_433BD0(text, 0, kOne, 0), text);
}

// One way to damage a well-formed image: patch edits the bytes in place and fault is the fragment
// expected in the fatal message.
struct BrokenImageCase
{
    const char* name;
    std::function<void(std::vector<u8>&)> patch;
    const char* fault;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const BrokenImageCase& c, std::ostream* os)
{
    *os << c.name;
}

// The value goes through u16 before the shift, so negative numbers keep their two's complement
// bytes: -4 is 0xFFFC and is stored as FC FF.
void PutS16(std::vector<u8>& bytes, std::size_t at, s16 value)
{
    bytes[at] = static_cast<u8>(value);
    bytes[at + 1] = static_cast<u8>(static_cast<u16>(value) >> 8);
}

// The patched header offsets are 0 for width, 2 for height and 6 for the colour count. The cut to
// 36 bytes is already a multiple of four, so the later rounding to whole words leaves it alone.
// Rounding goes downwards, so it cannot restore the two bytes removed by PixelsPastTheEnd.
const BrokenImageCase kBrokenImages[] = {
    {"ShorterThanTheHeader", [](std::vector<u8>& b) { b.resize(36); }, "shorter than its 40-byte header"},
    {"SeventeenColours", [](std::vector<u8>& b) { PutS16(b, 6, 17); }, "more than 16 palette colours"},
    {"NegativeColourCount", [](std::vector<u8>& b) { PutS16(b, 6, -1); }, "more than 16 palette colours"},
    {"PixelsPastTheEnd", [](std::vector<u8>& b) { b.resize(b.size() - 2); }, "pixels run past the end"},
    {"TallerThanItsPixels", [](std::vector<u8>& b) { PutS16(b, 2, 300); }, "pixels run past the end"},
    {"ZeroWidth", [](std::vector<u8>& b) { PutS16(b, 0, 0); }, "width or height not positive"},
    {"NegativeHeight", [](std::vector<u8>& b) { PutS16(b, 2, -4); }, "width or height not positive"},
};

class BrokenBuiltInFontTest : public FontTest, public ::testing::WithParamInterface<BrokenImageCase>
{
};

TEST_P(BrokenBuiltInFontTest, IsAFatalErrorNamingTheResource)
{
    std::vector<u8> image = Fixtures::BuiltInFontImage(2);
    GetParam().patch(image);
    // A resource block is padded to whole words: the size checked is the block's.
    image.resize(image.size() & ~std::size_t{3});
    PutFontInHeap(image, 2);
    // The message has to name both the resource and the particular fault; matching only one would
    // let a different check satisfy the case.
    const std::string fatal = FatalOf([&] { mFont2.LoadFontType_433400(2); });
    EXPECT_NE(fatal.find("Font resource 2"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find(GetParam().fault), std::string::npos) << fatal;
    // A fatal error raised partway must not leave a context that claims to hold a font.
    EXPECT_FALSE(mFont2.IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenBuiltInFontTest, ::testing::ValuesIn(kBrokenImages),
                         [](const auto& info) { return std::string(info.param.name); });

// The custom loaders take paths, not heap resources, so these tests write their fonts into a
// temporary directory first.
class CustomFontTest : public FontTest
{
protected:
    // Returns the path as an owned string. Callers must keep it in a variable while they pass its
    // c_str() to a loader.
    std::string Write(const char* name, const std::vector<u8>& bytes)
    {
        const fs::path path = mDir.path() / name;
        Fixtures::WriteFile(path, bytes);
        return path.string();
    }

    Fixtures::TempDir mDir;
};

// The same image and atlas are stored once as a single file and once as two, and both must give an
// identical context.
TEST_F(CustomFontTest, BothLayoutsUploadTheImageCopyThePaletteAndUseTheirAtlas)
{
    const Fixtures::CustomFont custom = Fixtures::SmallCustomFont();
    const std::string single = Write("single.fnt", Fixtures::WriteSingleFileFont(custom.image, custom.atlas));
    const std::string image = Write("two.fnt", custom.image);
    const std::string atlas = Write("two.atl", Fixtures::WriteAtlasFile(custom.atlas));

    for (const bool singleFile : {true, false})
    {
        SCOPED_TRACE(singleFile ? "single file" : "two files");
        Font_Context context;
        // Two bytes longer than the 32-byte palette and filled with 0x55, so a copy that runs too
        // far changes palette[32].
        std::array<s8, 34> palette;
        palette.fill(0x55);
        const bool loaded = singleFile ? context.LoadFontTypeFromFarrFont(single.c_str(), palette.data())
                                       : context.LoadFontTypeFromFile(image.c_str(), atlas.c_str(), palette.data());
        ASSERT_TRUE(loaded);
        // Custom fonts have no built-in id and are marked with 255.
        EXPECT_EQ(context.mResourceId, 255);
        EXPECT_EQ(context.mAtlasEntryCount, static_cast<s32>(custom.atlas.size()));
        ASSERT_NE(context.mAtlas, nullptr);
        EXPECT_EQ(context.mAtlas[35].x, 8);
        EXPECT_NE(context.mVramRect.x, 0);
        EXPECT_EQ(Pixel(context.mVramRect.x, context.mVramRect.y), Le16(custom.image, 40));
        // 16 colours of 2 bytes; nothing after them.
        EXPECT_EQ(std::memcmp(palette.data(), custom.image.data() + 8, 32), 0);
        EXPECT_EQ(palette[32], 0x55);
        context.dtor_433510();
    }
}

struct BrokenCustomCase
{
    const char* name;
    bool singleFile;
    // Patches the single file, or the image of the two-file form.
    std::function<void(std::vector<u8>& file, std::vector<u8>& atlas)> patch;
};

void PrintTo(const BrokenCustomCase& c, std::ostream* os)
{
    *os << c.name;
}

// SmallCustomFont is 32 by 16 pixels at 4 bits, so its pixels take 256 bytes and the atlas count
// of the single-file form starts at 40 + 256 = 296. SingleNoCount keeps only two bytes of that
// count. SingleCountPastTheEnd asks for 37 entries where the file holds 36.
const BrokenCustomCase kBrokenCustom[] = {
    {"SingleEmpty", true, [](std::vector<u8>& f, std::vector<u8>&) { f.clear(); }},
    {"SingleColourCount", true, [](std::vector<u8>& f, std::vector<u8>&) { PutS16(f, 6, 40); }},
    {"SingleWiderThanTheFile", true, [](std::vector<u8>& f, std::vector<u8>&) { PutS16(f, 0, 2000); }},
    {"SingleNoCount", true, [](std::vector<u8>& f, std::vector<u8>&) { f.resize(40 + 32 * 16 / 2 + 2); }},
    {"SingleCountPastTheEnd", true, [](std::vector<u8>& f, std::vector<u8>&) { PutS16(f, 40 + 32 * 16 / 2, 37); }},
    {"SingleCountNegative", true,
     [](std::vector<u8>& f, std::vector<u8>&) {
         // The two halves combine to 0x80000001, which is -2147483647 as a signed 32-bit count.
         // Its low half alone would pass for a count of 1.
         PutS16(f, 40 + 32 * 16 / 2, 1);
         PutS16(f, 40 + 32 * 16 / 2 + 2, -32768);
     }},
    {"SingleCountZero", true, [](std::vector<u8>& f, std::vector<u8>&) { PutS16(f, 40 + 32 * 16 / 2, 0); }},
    {"TwoImageEmpty", false, [](std::vector<u8>& f, std::vector<u8>&) { f.clear(); }},
    {"TwoAtlasEmpty", false, [](std::vector<u8>&, std::vector<u8>& a) { a.clear(); }},
    {"TwoAtlasOfThreeBytes", false, [](std::vector<u8>&, std::vector<u8>& a) { a.resize(3); }},
    {"TwoPixelsPastTheEnd", false, [](std::vector<u8>& f, std::vector<u8>&) { f.resize(f.size() - 1); }},
};

class BrokenCustomFontTest : public CustomFontTest, public ::testing::WithParamInterface<BrokenCustomCase>
{
};

// Comparing id, atlas and rectangle with their earlier values catches a loader that releases or
// replaces any of them before it has finished checking the file.
TEST_P(BrokenCustomFontTest, IsRefusedAndLeavesTheContextAsItWas)
{
    // The context holds font 2; a refused custom font must not disturb it.
    Font_Context& context = LoadBuiltIn(2);
    const PSX_RECT before = context.mVramRect;

    const Fixtures::CustomFont custom = Fixtures::SmallCustomFont();
    std::vector<u8> file = GetParam().singleFile ? Fixtures::WriteSingleFileFont(custom.image, custom.atlas) : custom.image;
    std::vector<u8> atlas = Fixtures::WriteAtlasFile(custom.atlas);
    // Both buffers are passed to every patch, though each case alters only one. For a single-file
    // case the separate atlas file is written but not read.
    GetParam().patch(file, atlas);
    const std::string filePath = Write("font.fnt", file);
    const std::string atlasPath = Write("font.atl", atlas);

    Fixtures::LogCapture log;
    s8 palette[32] = {};
    const bool loaded = GetParam().singleFile
                            ? context.LoadFontTypeFromFarrFont(filePath.c_str(), palette)
                            : context.LoadFontTypeFromFile(filePath.c_str(), atlasPath.c_str(), palette);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Contains("Could not load custom font!"));
    EXPECT_EQ(context.mResourceId, 2);
    EXPECT_EQ(context.mAtlas, sFont2Atlas_551FD8.data());
    EXPECT_EQ(context.mVramRect.x, before.x);
    EXPECT_EQ(context.mVramRect.y, before.y);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenCustomFontTest, ::testing::ValuesIn(kBrokenCustom),
                         [](const auto& info) { return std::string(info.param.name); });

// No palette buffer is supplied, so the refusal has to come before any colours would be copied.
TEST_F(CustomFontTest, AMissingFileIsRefused)
{
    Fixtures::LogCapture log;
    Font_Context context;
    EXPECT_FALSE(context.LoadFontTypeFromFarrFont((mDir.path() / "none.fnt").c_str(), nullptr));
    EXPECT_FALSE(context.LoadFontTypeFromFile((mDir.path() / "none.fnt").c_str(), (mDir.path() / "none.atl").c_str(), nullptr));
    EXPECT_TRUE(log.Contains("Could not load custom font!"));
    EXPECT_FALSE(context.IsLoaded());
}

// ---- Drawing and measuring -------------------------------------------------------------------

class FontDrawTest : public FontTest
{
protected:
    // The base set-up has to run first because it resets video memory and the heap. The font comes
    // last, since it is built on the loaded mFont1.
    void SetUp() override
    {
        FontTest::SetUp();
        LoadBuiltIn(1);
        mFont.ctor_433590(8, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &mFont1);
    }

    // The font is released before the base tear-down, which releases its context and then
    // reinitialises the heap that holds its quad block.
    void TearDown() override
    {
        mFont.dtor_433540();
        FontTest::TearDown();
    }

    // Fixes the arguments most tests share: semi-transparent, modulated texture and the colour
    // 100, 150, 200. Returns the slot after the last one used.
    s32 Draw(const char* text, s32 x, s16 y, s32 slot = 0, FixedPoint scale = kOne, s32 maxWidth = 640,
             s16 flicker = 0)
    {
        return mFont.DrawString_4337D0(mOt, text, x, y, TPageAbr::eBlend_0, 1, 0, kLayer, 100, 150, 200, slot, scale,
                                       maxWidth, flicker);
    }

    std::vector<Poly_FT4*> Quads() { return QuadsAt(mOt, 42); }

    Tessaro::Font mFont;
};

TEST_F(FontDrawTest, ConstructionTakesAPaletteSlotAndALockedBlockOfTwoQuadsPerCharacter)
{
    EXPECT_EQ(mFont.mMaxChars, 8);
    EXPECT_EQ(mFont.mPalRect.w, 16);
    EXPECT_EQ(mFont.mPalRect.h, 1);
    ASSERT_NE(mFont.mFntpResource, nullptr);
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(mFont.mFntpResource);
    EXPECT_EQ(header->mResourceType, 0x50746E46u); // "FntP"
    EXPECT_EQ(header->mResourceId, 1u);
    EXPECT_NE(header->mFlags & ResourceManager::kHeaderLocked, 0);
    // Eight characters with one quad for each of two display buffers need 16 quads, plus the
    // block's own header.
    EXPECT_GE(header->mSize, sizeof(ResourceManager::Header) + 8 * 2 * sizeof(Poly_FT4));
    // The colours went into the slot.
    std::vector<u16> colours(16);
    // Reads the 16 by 1 palette rectangle back from video memory, so this checks the upload and
    // not just the pointer passed in.
    PSX_StoreImage_4F5E90(&mFont.mPalRect, colours.data());
    EXPECT_EQ(colours, Fixtures::FontPalette());

    // The slot is free again afterwards: the next font gets it.
    const PSX_RECT palette = mFont.mPalRect;
    // TearDown runs this on mFont a second time, so releasing an already released font must be
    // harmless.
    mFont.dtor_433540();
    EXPECT_EQ(mFont.mFntpResource, nullptr);
    Tessaro::Font next;
    next.ctor_433590(1, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &mFont1);
    EXPECT_EQ(next.mPalRect.x, palette.x);
    EXPECT_EQ(next.mPalRect.y, palette.y);
}

TEST_F(FontDrawTest, GlyphsAreQuadsOfTheirAtlasCellWithTheGapBetween)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    EXPECT_EQ(Draw("Aa", 20, 30, 2), 4);
    const std::vector<Poly_FT4*> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // Slot 2 of display buffer 0 is quad 4.
    EXPECT_EQ(quads[0], &mFont.mPolys[4]);
    EXPECT_EQ(quads[1], &mFont.mPolys[6]);

    const Poly_FT4& a = *quads[0];
    EXPECT_EQ(Prim_GetX0(&a), 20);
    EXPECT_EQ(Prim_GetY0(&a), 30);
    // The cell of "A" is 17 by 23 pixels: 20 + 17 = 37 and 30 + 23 = 53. The u range 9 to 26 spans
    // the same 17.
    EXPECT_EQ(Prim_GetX3(&a), 37);
    EXPECT_EQ(Prim_GetY3(&a), 53);
    // The font image starts a texture page: u and v are the cell's own.
    EXPECT_EQ(Prim_GetU0(&a), 9);
    // A texture page is 256 rows high, so v counts from the page's top and not from the top of
    // video memory.
    EXPECT_EQ(Prim_GetV0(&a), static_cast<u8>(mFont1.mVramRect.y & 255));
    EXPECT_EQ(Prim_GetU3(&a), 26);
    EXPECT_EQ(Prim_GetV3(&a), static_cast<u8>((mFont1.mVramRect.y & 255) + 23));
    EXPECT_EQ(a.mBase.mR0, 100);
    EXPECT_EQ(a.mBase.mG0, 150);
    EXPECT_EQ(a.mBase.mB0, 200);
    EXPECT_EQ(a.mBase.mCode, ePolyFT4 | 2); // semi-transparent, modulated
    EXPECT_EQ(a.mBase.mExtra, nullptr);

    // "a" starts after "A" and the gap of 2.
    const Poly_FT4& lower = *quads[1];
    // 20 + 17 + 2 = 39. "a" is 16 wide and 24 high, which gives 55 and 54.
    EXPECT_EQ(Prim_GetX0(&lower), 39);
    EXPECT_EQ(Prim_GetX3(&lower), 55);
    EXPECT_EQ(Prim_GetY3(&lower), 54);
    EXPECT_EQ(Prim_GetU0(&lower), 0);
    EXPECT_EQ(Prim_GetV0(&lower), static_cast<u8>((mFont1.mVramRect.y & 255) + 108));
}

TEST_F(FontDrawTest, TheOtherDisplayBufferUsesTheOtherQuadOfTheSlot)
{
    gPsxDisplay_5C1130.mBufferIndex = 1;
    Draw("A", 0, 0, 3);
    gPsxDisplay_5C1130.mBufferIndex = 0;
    const std::vector<Poly_FT4*> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The quad index is slot * 2 + buffer, here 3 * 2 + 1 = 7. Separate quads mean that building
    // one frame does not overwrite the other buffer's.
    EXPECT_EQ(quads[0], &mFont.mPolys[7]);
}

TEST_F(FontDrawTest, XIsConvertedFrom368UnitsUnlessInScreenSpace)
{
    Draw("A", 23, 0);
    sFontDrawScreenSpace_5CA4B4 = true;
    // Slot 1 keeps this quad apart from the first draw. Reusing slot 0 would overwrite its x and
    // link one quad twice.
    Draw("A", 23, 0, 1);
    const std::vector<Poly_FT4*> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(Prim_GetX0(quads[0]), 40); // 23 / 0.575
    EXPECT_EQ(Prim_GetX0(quads[1]), 23);
}

// Scaled sizes are truncated: 17 * 0.5 = 8.5 becomes 8 and 23 * 0.5 = 11.5 becomes 11. The pen
// moves by the truncated 8, so the second glyph touches the first.
TEST_F(FontDrawTest, HalfScaleDrawsHalfSizeGlyphsWithoutGaps)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    EXPECT_EQ(Draw("AA", 0, 0, 0, kHalfScale), 2);
    const std::vector<Poly_FT4*> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(Prim_GetX3(quads[0]), 8); // 17 x 0.5
    EXPECT_EQ(Prim_GetY3(quads[0]), 11);
    EXPECT_EQ(Prim_GetX0(quads[1]), 8);
    EXPECT_EQ(Prim_GetX3(quads[1]), 16);
    // The texture is the whole cell.
    EXPECT_EQ(Prim_GetU3(quads[0]), 26);
}

TEST_F(FontDrawTest, CharactersWithoutGlyphAdvanceByTheSpaceAndCountTowardTheLimitOnly)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    // Code 32 and code 200 have no glyph.
    EXPECT_EQ(Draw("A \xC8" "A", 0, 0), 2);
    const std::vector<Poly_FT4*> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // The first "A" advances 17 plus a gap of 2, then both glyphless codes advance 9 without a
    // gap. They use no slot, hence a return value of 2.
    EXPECT_EQ(Prim_GetX0(quads[1]), 19 + 9 + 9);
}

TEST_F(FontDrawTest, DrawingStopsAtTheFirstCharacterWhosePenReachedTheLimit)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    // The limit is converted even in screen space: 23 / 0.575 = 40. Pens: 0, 19, 38, then 57.
    EXPECT_EQ(Draw("AAAA", 0, 0, 0, kOne, 23), 3);
    // Spaces reach the limit too: pens 0, 9, 18, 27, 36, then 45 for the "A".
    std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
    EXPECT_EQ(Draw("     A", 0, 0, 0, kOne, 23), 0);
    // The table was emptied after the first draw, so its three quads cannot be counted here.
    EXPECT_EQ(Quads().size(), 0u);
}

TEST_F(FontDrawTest, CodesUpTo175AndFrom7To31AreGlyphs)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    // The casts are needed because char may be signed. Code 128 is then negative, and the font has
    // to read it as unsigned to find its glyph.
    const char text[] = {static_cast<char>(128), static_cast<char>(175), 7, 8, 31, 0};
    EXPECT_EQ(Draw(text, 0, 0), 5);
    const std::vector<Poly_FT4*> quads = Quads();
    ASSERT_EQ(quads.size(), 5u);
    // Code 8 is the fourth character of the text and maps to entry 145, which is the code plus
    // 137.
    const Font_AtlasEntry& picture = sFont1Atlas_551D34[145];
    EXPECT_EQ(Prim_GetU0(quads[3]), picture.x);
    EXPECT_EQ(Prim_GetX3(quads[3]) - Prim_GetX0(quads[3]), 36);
}

// Of eight slots, a start at 5 leaves 5, 6 and 7, so only three of the five letters are drawn. A
// start of 8 or -1 is out of range: it draws nothing and comes back unchanged.
TEST_F(FontDrawTest, NeverDrawsMoreGlyphsThanTheFontHasSlots)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    EXPECT_EQ(Draw("AAAAA", 0, 0, 5), 8);
    EXPECT_EQ(Quads().size(), 3u);
    EXPECT_EQ(Draw("A", 0, 0, 8), 8);
    EXPECT_EQ(Draw("A", 0, 0, -1), -1);
    EXPECT_EQ(Quads().size(), 3u);
}

TEST_F(FontDrawTest, FlickerDrawsThreeRandomOffsetsPerGlyphAndNoneWhenZero)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    Mivo_SetRndSeed(10);
    Draw("AA", 0, 0);
    // With zero flicker the generator must not be called at all, or text would shift the random
    // sequence for other users.
    EXPECT_EQ(sRandomSeed_5D1E10, 10);
    // This must be checked before the next draw, which rewrites the same quad in slot 0.
    const Poly_FT4* plain = Quads()[0];
    EXPECT_EQ(plain->mBase.mR0, 100);

    // The offsets come in the order blue, green, red.
    Mivo_SetRndSeed(20);
    // Takes the expected offsets from the generator itself; seeding it with 20 again makes the
    // draw repeat the same three values.
    const s16 db = Math_RandomRange_496AB0(-50, 50);
    const s16 dg = Math_RandomRange_496AB0(-50, 50);
    const s16 dr = Math_RandomRange_496AB0(-50, 50);
    Mivo_SetRndSeed(20);
    // Slots 0 and 1 are still linked from "AA". Adding slot 0 again without clearing would make
    // the chain circular.
    std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
    Draw("A", 0, 0, 0, kOne, 640, 50);
    const u8 afterOne = sRandomSeed_5D1E10;
    const Poly_FT4* flickered = Quads()[0];
    EXPECT_EQ(flickered->mBase.mR0, static_cast<u8>(100 + dr));
    EXPECT_EQ(flickered->mBase.mG0, static_cast<u8>(150 + dg));
    EXPECT_EQ(flickered->mBase.mB0, static_cast<u8>(200 + db));
    // The seed is a single byte, so the difference is cut to eight bits to stay right if the seed
    // wraps. One glyph moves it by three.
    EXPECT_EQ(static_cast<u8>(afterOne - 20), 3);
}

// Tries seeds until the red offset exceeds 5, because 250 + 6 is the first sum past 255. An offset
// of 20 would give 270, stored as 14.
TEST_F(FontDrawTest, ColoursWrapToEightBits)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    // Red 250 plus an offset of up to 50 either way: some seed gives more than 255.
    for (u8 seed = 0; seed < 64; ++seed)
    {
        Mivo_SetRndSeed(seed);
        // The blue and green offsets are drawn first and thrown away to reach the red one.
        Math_RandomRange_496AB0(-50, 50);
        Math_RandomRange_496AB0(-50, 50);
        const s16 dr = Math_RandomRange_496AB0(-50, 50);
        if (dr > 5)
        {
            Mivo_SetRndSeed(seed);
            mFont.DrawString_4337D0(mOt, "A", 0, 0, TPageAbr::eBlend_0, 0, 1, kLayer, 250, 0, 0, 0, kOne, 640, 50);
            EXPECT_EQ(Quads()[0]->mBase.mR0, static_cast<u8>(250 + dr));
            EXPECT_EQ(Quads()[0]->mBase.mCode, ePolyFT4 | 1); // raw texture, opaque
            return;
        }
    }
    // Without this the test would pass having checked nothing if no seed qualified.
    FAIL() << "no seed gave a large red offset";
}

TEST_F(FontDrawTest, TextureCoordinatesWrapAt256)
{
    // An image at a page's last rows and columns: u and v leave the byte and come round.
    Font_Context placed = mFont1;
    // The rectangle starts at x 1020, y 503. Only this copy is changed; mFont1 keeps its real
    // allocation.
    placed.mVramRect = {1023 - 3, 511 - 8, 4, 8};
    Tessaro::Font font;
    font.ctor_433590(2, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &placed);
    sFontDrawScreenSpace_5CA4B4 = true;
    font.DrawString_4337D0(mOt, "a", 0, 0, TPageAbr::eBlend_0, 0, 0, kLayer, 1, 1, 1, 0, kOne, 640, 0);
    const std::vector<Poly_FT4*> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // x & 63 = 60: u = 0 + 240; v = 108 + 247 - 256.
    EXPECT_EQ(Prim_GetU0(quads[0]), 240);
    EXPECT_EQ(Prim_GetU3(quads[0]), 0); // 240 + 16
    EXPECT_EQ(Prim_GetV0(quads[0]), 99);
    EXPECT_EQ(Prim_GetV3(quads[0]), 123);
    // The rectangle was invented and never allocated, so the copy drops it before going out of
    // scope.
    placed.mVramRect = {};
}

TEST_F(FontDrawTest, TheDrawnStretchIsMarkedDirtyOnTheCurrentLayer)
{
    Fixtures::ScopedObjectList objects;
    FP_Point cameraPos = {};
    ScreenManager* manager = objects.Adopt(mivo_new<ScreenManager>());
    manager->ctor_40E3E0(nullptr, &cameraPos);
    // Drawing reaches the manager through this global, so it has to be set before Draw.
    pScreenManager_5BB5F4 = manager;
    // Clears the layer first, so that a set bit can only come from the text drawn below.
    manager->UnsetDirtyBits_40EDE0(static_cast<s16>(manager->mCurrentLayer));

    sFontDrawScreenSpace_5CA4B4 = true;
    // Five letters advance 19 each, which takes the pen from 100 to 195.
    Draw("AAAAA", 100, 100);
    // From x 100 to the final pen 195, rows 99 to 124.
    const s16 layer = static_cast<s16>(manager->mCurrentLayer);
    EXPECT_TRUE(manager->IsDirty_40EBC0(layer, 100, 99));
    EXPECT_TRUE(manager->IsDirty_40EBC0(layer, 195, 124));
    EXPECT_FALSE(manager->IsDirty_40EBC0(layer, 60, 99));
    EXPECT_FALSE(manager->IsDirty_40EBC0(layer, 230, 100));
    EXPECT_FALSE(manager->IsDirty_40EBC0(layer, 100, 130));
    // The global must not keep pointing at the manager once the scoped object list ends.
    pScreenManager_5BB5F4 = nullptr;
}

// Runs the whole path from string to screen pixels, where the other drawing tests stop at the
// quads.
TEST_F(FontDrawTest, TheQuadsDrawTheGlyphsOfTheImage)
{
    // Raw texture: each ink pixel of the "A" is the palette's colour 15 and its background (colour
    // 0, transparent) leaves the screen as it was.
    const u16 background = 0x1234;
    // The filled area reaches beyond the 17 by 23 cell at 100, 50 on all sides, so stray pixels
    // outside the glyph are noticed too.
    for (s32 y = 40; y < 90; ++y)
    {
        for (s32 x = 90; x < 130; ++x)
        {
            SetPixel(x, y, background);
        }
    }
    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);
    // A separate table prepared by PSX_ClearOTag is used for the full walk. The entries of mOt are
    // all end markers.
    PrimHeader* ot[kLayers];
    PSX_ClearOTag_4F6290(ot, kLayers);
    sFontDrawScreenSpace_5CA4B4 = true;
    mFont.DrawString_4337D0(ot, "A", 100, 50, TPageAbr::eBlend_0, 0, 1, kLayer, 128, 128, 128, 0, kOne, 640, 0);
    PSX_DrawOTag_4F6540(ot);

    const u16 inkColour = Pixel(mFont.mPalRect.x + Fixtures::kFontInk, mFont.mPalRect.y);
    s32 ink = 0;
    for (s32 y = 40; y < 90; ++y)
    {
        for (s32 x = 90; x < 130; ++x)
        {
            const bool inCell = x >= 100 && x < 117 && y >= 50 && y < 73;
            const u16 pixel = Pixel(x, y);
            if (pixel != background)
            {
                ASSERT_TRUE(inCell && pixel == inkColour) << x << ", " << y << ": " << pixel;
                ++ink;
            }
        }
    }
    // The bounds reject both an almost empty cell and a solid block: 17 * 23 / 2 is 195, half of
    // the cell.
    EXPECT_GT(ink, 20);
    EXPECT_LT(ink, 17 * 23 / 2);
}

struct MeasureCase
{
    const char* text;
    bool screenSpace;
    s32 width;
};

void PrintTo(const MeasureCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"' << (c.screenSpace ? " in screen space" : "");
}

class FontMeasureTest : public FontDrawTest, public ::testing::WithParamInterface<MeasureCase>
{
};

TEST_P(FontMeasureTest, SumsTheGlyphsAndGapsAndSpaces)
{
    sFontDrawScreenSpace_5CA4B4 = GetParam().screenSpace;
    EXPECT_EQ(mFont.MeasureWidth_433700(GetParam().text), GetParam().width);
}

// Every glyph counts with its gap, even the last: "AA" is 2 * (17 + 2) = 38. Outside screen space
// the total is multiplied by 0.575 and truncated, so 38 gives 21 (21.85) and three spaces give 15
// (15.525).
INSTANTIATE_TEST_SUITE_P(
    Font1, FontMeasureTest,
    ::testing::Values(MeasureCase{"AA", true, 38}, MeasureCase{"AA", false, 21}, MeasureCase{"   ", true, 27},
                      MeasureCase{"   ", false, 15}, MeasureCase{"", true, 0},
                      // 128 and 175 are drawn but measured as spaces; 7 and 8 are glyphs here too.
                      MeasureCase{"\x80\xAF", true, 18}, MeasureCase{"\x08", true, 38},
                      MeasureCase{"Aa", true, 19 + 18}));

// The single-character form leaves out the gap: "A" is 17 here but contributes 19 to a string.
TEST_F(FontDrawTest, MeasuringOneCharacter)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    EXPECT_EQ(mFont.MeasureWidth_433630('A'), 17);
    EXPECT_EQ(mFont.MeasureWidth_433630(' '), 9);
    EXPECT_EQ(mFont.MeasureWidth_433630(static_cast<char>(128)), 9);
    sFontDrawScreenSpace_5CA4B4 = false;
    EXPECT_EQ(mFont.MeasureWidth_433630('A'), 9); // 17 x 0.575
    // The space width is given unscaled.
    EXPECT_EQ(mFont.MeasureWidth_433630(' '), 9);
}

// The scale is applied to the full-size total, gaps included. "AA" at one half therefore measures
// 19, although drawing it moves the pen by only 16.
TEST_F(FontDrawTest, MeasuringAtAScaleRoundsHalfUp)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    EXPECT_EQ(mFont.MeasureWidth_4336C0("AA", kHalfScale), 19);
    EXPECT_EQ(mFont.MeasureWidth_4336C0("A", kHalfScale), 10); // 9.5
    EXPECT_EQ(mFont.MeasureWidth_4336C0("A", FP_FromRaw(0x4000)), 5); // 4.75
    EXPECT_EQ(mFont.MeasureWidth_4336C0("AA", kOne), 38);
}

TEST_F(FontDrawTest, SlicingFindsTheFirstCharacterAtTheEdge)
{
    sFontDrawScreenSpace_5CA4B4 = true;
    const char* text = "AAAA";
    // The edge is right x 0.575: 40 -> 23. Pens 0, 19, 38: the third "A" is the first at or past it.
    EXPECT_EQ(mFont.SliceText_433BD0(text, 0, kOne, 40), text + 2);
    // Already at the edge, and never reaching it.
    EXPECT_EQ(mFont.SliceText_433BD0(text, 23, kOne, 40), text);
    // The edge is 600 * 0.575 = 345 and the text ends at 76. Never reaching the edge returns the
    // start of the text, the same result as starting at the edge.
    EXPECT_EQ(mFont.SliceText_433BD0(text, 0, kOne, 600), text);
    // At half scale the glyphs advance 8 and no gap: 0, 8, 16, 24.
    EXPECT_EQ(mFont.SliceText_433BD0(text, 0, kHalfScale, 40), text + 3);
    // Spaces advance by the space width; "z" (122) is the last code sliced as a glyph.
    const char* mixed = "  zA";
    EXPECT_EQ(mFont.SliceText_433BD0(mixed, 0, kOne, 40), mixed + 3);
    const char* beyond = "{{{A";
    // "{" (123) advances by the space width of 9, so the pens are 0, 9, 18 and then 27 at the "A",
    // past the edge of 23.
    EXPECT_EQ(mFont.SliceText_433BD0(beyond, 0, kOne, 40), beyond + 3);
    // Outside screen space x is converted first: 12 / 0.575 = 20.
    sFontDrawScreenSpace_5CA4B4 = false;
    // The first letter starts at 20 and the second at 39, which is past 23.
    EXPECT_EQ(mFont.SliceText_433BD0(text, 12, kOne, 40), text + 1);
}

TEST_F(FontTest, FontTwoSharesTheUpperCaseGlyphsAndHasNoGlyphPastTheAtlas)
{
    Font_Context& lcd = LoadBuiltIn(2);
    Tessaro::Font font;
    font.ctor_433590(4, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &lcd);
    sFontDrawScreenSpace_5CA4B4 = true;
    // Font 2 gives "b" the same width as "B".
    EXPECT_EQ(font.MeasureWidth_433700("Ab"), font.MeasureWidth_433700("AB"));
    EXPECT_EQ(font.MeasureWidth_433700("A"), 16);
    EXPECT_EQ(font.MeasureWidth_433700(" "), 14);

    // A custom atlas of 36 entries: "C" (entry 36) advances by the space and draws nothing.
    const Fixtures::CustomFont custom = Fixtures::SmallCustomFont();
    // The copy shares the video memory of lcd and swaps only the atlas. It borrows the entries of
    // custom, which must outlive smallFont.
    Font_Context small = lcd;
    small.mAtlas = custom.atlas.data();
    small.mAtlasEntryCount = static_cast<s32>(custom.atlas.size());
    Tessaro::Font smallFont;
    smallFont.ctor_433590(4, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &small);
    EXPECT_EQ(smallFont.DrawString_4337D0(mOt, "ACB", 0, 0, TPageAbr::eBlend_0, 0, 0, kLayer, 1, 1, 1, 0, kOne, 640, 0), 2);
    const std::vector<Poly_FT4*> quads = QuadsAt(mOt, 42);
    ASSERT_EQ(quads.size(), 2u);
    // "A" is 8 wide with a gap of 1, then "C" adds the space width of 5, so "B" starts at 14.
    EXPECT_EQ(Prim_GetX0(quads[1]), 8 + 1 + 5);
    EXPECT_EQ(smallFont.MeasureWidth_433700("C"), 5);
    // The rectangle still belongs to lcd, which is mFont2 and is released in TearDown. Clearing it
    // here leaves a single owner.
    small.mVramRect = {};
}

} // namespace

} // namespace FontTests
