/*
 * Checks that fonts load, draw, measure and slice text. A FontContext copies a font image from the
 * resource heap to video memory and selects the character map for its id; a TessaroFont then takes
 * a palette and a block of quads and works from that context, which has to be loaded before there
 * are glyphs to draw. DrawString links quads into the ordering table from a given slot on and
 * returns the next free slot. One global flag decides whether positions and widths are screen
 * pixels or converted game units, so tests set it before drawing or measuring.
 */
#include "Screen/HeskFont.hpp"
#include "Screen/HeskFontContext.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Math/Math.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Hesk/HeskFontResource.hpp"


#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace HeskFontTests {

namespace {

using Hesk::FontContext;
using Hesk::ResourceManager;
using Hesk::TessaroFont;

constexpr FixedPoint kOne = FP_FromInteger(1);
constexpr s32 kLayers = 43;
// Quads reads layer 39 unless told otherwise, so this value and its default argument have to
// change together.
constexpr auto kTextLayer = static_cast<Hesk::Layer>(39);

// Both maps as the font images lay them out: x y width height, entry after entry.
const char* const kFont1Expected =
        "0 0 2 0; 0 0 9 0; 43 80 6 23; 182 0 11 10; 182 0 11 10;"
        "182 0 11 10; 182 0 11 10; 182 0 11 10; 85 96 7 8; 52 79 11 23;"
        "64 79 11 23; 186 0 11 10; 0 79 23 17; 86 79 7 23; 75 79 10 11;"
        "94 79 6 23; 149 79 17 23; 193 51 17 23; 32 51 17 23; 50 51 17 23;"
        "69 51 17 23; 87 51 17 23; 106 51 17 23; 124 51 17 23; 142 51 17 23;"
        "158 51 17 23; 176 51 17 23; 110 79 7 22; 102 79 7 22; 61 79 10 23;"
        "25 79 15 16; 73 79 10 23; 118 79 14 23; 182 0 11 10; 9 0 17 23;"
        "26 0 15 23; 41 0 15 23; 56 0 16 23; 73 0 12 23; 86 0 12 23;"
        "98 0 15 23; 114 0 16 23; 132 0 7 23; 139 0 14 23; 154 0 15 23;"
        "170 0 12 23; 0 25 21 23; 21 25 16 23; 37 25 18 23; 56 25 14 23;"
        "71 25 18 23; 90 25 14 23; 106 25 14 23; 121 25 15 23; 137 25 16 23;"
        "153 25 17 23; 170 25 20 23; 191 25 15 23; 0 50 17 23; 17 50 13 23;"
        "61 79 10 23; 131 79 17 23; 73 79 10 23; 186 0 11 10; 86 79 27 10;"
        "186 0 7 11; 0 110 16 22; 17 110 13 22; 31 110 13 22; 44 110 15 22;"
        "59 110 11 22; 71 110 11 22; 83 110 13 22; 97 110 14 22; 113 110 7 22;"
        "120 110 11 22; 134 110 13 22; 149 110 11 22; 0 137 17 22; 19 137 15 22;"
        "34 137 17 22; 52 137 13 22; 66 137 17 22; 84 137 13 22; 97 137 12 22;"
        "111 137 14 22; 125 137 14 22; 141 137 15 22; 157 137 17 22; 1 164 13 22;"
        "16 164 15 22; 32 164 12 22; 0 186 36 22; 39 186 36 22; 78 186 36 22;"
        "117 186 36 22; 156 186 36 22; 0 210 36 22; 39 210 36 22; 78 210 36 22;"
        "189 124 30 19; 221 124 30 20; 224 143 25 21; 193 143 25 21; 162 110 19 22;"
        "211 0 44 26; 196 164 16 22; 48 164 16 22; 64 164 16 22; 81 164 16 22;"
        "98 164 16 22; 115 164 16 22; 131 164 16 22; 148 164 16 22; 163 164 16 22;"
        "180 164 16 22;";
const char* const kFont2Expected =
        "0 0 2 0; 0 0 14 0; 105 42 14 13; 105 70 14 4; 0 0 14 0;"
        "75 70 14 13; 0 0 14 0; 0 0 14 0; 105 70 8 5; 45 70 14 13;"
        "60 70 14 13; 105 84 14 0; 75 84 14 13; 45 42 14 13; 60 84 14 13;"
        "30 42 14 13; 0 0 14 0; 0 56 14 13; 15 56 14 13; 30 56 14 13;"
        "45 56 14 13; 60 56 14 13; 75 56 14 13; 90 56 14 13; 105 56 14 13;"
        "0 70 14 13; 15 70 14 13; 60 42 14 13; 75 42 14 13; 45 70 14 13;"
        "30 70 14 13; 60 70 14 13; 90 42 14 13; 0 0 14 0; 0 0 14 13;"
        "15 0 14 13; 30 0 14 13; 45 0 14 13; 60 0 14 13; 75 0 14 13;"
        "90 0 14 13; 105 0 14 13; 0 14 14 13; 15 14 14 13; 30 14 14 13;"
        "45 14 14 13; 60 14 14 13; 75 14 14 13; 90 14 14 13; 105 14 14 13;"
        "0 28 14 13; 15 28 14 13; 30 28 14 13; 45 28 14 13; 60 28 14 13;"
        "75 28 14 13; 90 28 14 13; 105 28 14 13; 0 42 14 13; 15 42 14 13;"
        "45 70 14 13; 90 70 14 13; 60 70 14 13; 0 0 14 0; 0 0 14 0;"
        "105 70 7 4; 0 0 14 13; 15 0 14 13; 30 0 14 13; 45 0 14 13;"
        "60 0 14 13; 75 0 14 13; 90 0 14 13; 105 0 14 13; 0 14 14 13;"
        "15 14 14 13; 30 14 14 13; 45 14 14 13; 60 14 14 13; 75 14 14 13;"
        "90 14 14 13; 105 14 14 13; 0 28 14 13; 15 28 14 13; 30 28 14 13;"
        "45 28 14 13; 60 28 14 13; 75 28 14 13; 90 28 14 13; 105 28 14 13;"
        "0 42 14 13; 15 42 14 13; 0 98 20 15; 20 98 20 15; 40 98 20 15;"
        "60 98 20 15; 80 98 20 15; 0 115 20 15; 20 115 20 15; 40 115 20 15;"
        "0 132 20 15; 20 132 20 15; 40 132 20 15; 60 132 20 15;";

// Turns a map string into entries: "43 80 6 23;" becomes x 43, y 80, width 6, height 23. A piece
// without four readable numbers is left out, which the size check in the map test would reveal.
std::vector<Font_AtlasEntry> ParseMap(const char* text)
{
    std::vector<Font_AtlasEntry> entries;
    std::istringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ';'))
    {
        std::istringstream fields(entry);
        s32 x = 0, y = 0, w = 0, h = 0;
        if (fields >> x >> y >> w >> h)
        {
            entries.push_back({static_cast<u8>(x), static_cast<u8>(y), static_cast<u8>(w), static_cast<u8>(h)});
        }
    }
    return entries;
}

// The font's glyphs as the tests use them: spacing 2, space 9; "A" is entry 34 and "B" entry 35,
// code 8 icon entry 92.
constexpr s32 kSpacing = 2;
constexpr s32 kSpace = 9;
// A printable code c is entry c - 31, so 'A' (65) is entry 34 and the space (32) is entry 1, whose
// width 9 is kSpace. Code 8 is entry 92, the entry that '{' (123) has as well.
constexpr Font_AtlasEntry kGlyphA = {9, 0, 17, 23};
constexpr Font_AtlasEntry kGlyphB = {26, 0, 15, 23};
constexpr Font_AtlasEntry kIcon92 = {0, 186, 36, 22};

// Fresh video memory with the display's reservations and palette band, the software renderer, an
// empty resource heap and a record-and-playback object that neither records nor plays.
class HeskFontTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        ResourceManager::Init_454DA0();
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, 32);
        IRenderer::FreeRenderer();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        Hesk::gPsxDisplay_504C78.mBufferIndex = 0;
        Hesk::sFontDrawScreenSpace_508BF4 = 0;
        // Kept so that TearDown can put it back; the replacement is a member of the fixture and
        // would dangle once the test ends.
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mPads);
        Mivo_SetRndSeed(0);
        ClearOt();
    }

    void TearDown() override
    {
        // Has to come before the allocator and the heap are started afresh, while the area the
        // context frees is still on the allocator's books.
        mContext.dtor_41C110();
        Hesk::sFontDrawScreenSpace_508BF4 = 0;
        SetGameAutoPlayer(mSavedAutoPlayer);
        IRenderer::FreeRenderer();
        ResourceManager::Init_454DA0();
        Vram_init_495660();
        PsxVramTest::TearDown();
    }

    static u8** PutInHeap(const std::vector<u8>& bytes, s16 id)
    {
        u8** handle = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Font, static_cast<u32>(id),
                                                                 static_cast<u32>(bytes.size()));
        if (!handle)
        {
            // A fatal gtest assertion needs a void function, and this one returns the handle, so
            // failure is reported by throwing.
            throw std::runtime_error("no room in the resource heap");
        }
        std::memcpy(*handle, bytes.data(), bytes.size());
        return handle;
    }

    // Every entry becomes the end mark, so each layer is a list of its own and Quads stops at it.
    void ClearOt() { std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd); }

    // The quads of a layer in drawing order, bounded in case a quad were linked twice.
    std::vector<Poly_FT4*> Quads(s32 layer = 39)
    {
        std::vector<Poly_FT4*> quads;
        for (PrimHeader* p = mOt[layer]; p && p != kOrderingTableEnd && quads.size() < 1000; p = p->mNext)
        {
            quads.push_back(reinterpret_cast<Poly_FT4*>(p));
        }
        // New quads are linked at the head of the layer, so the list runs from the last glyph to
        // the first and is turned round here.
        std::reverse(quads.begin(), quads.end());
        return quads;
    }

    FontContext mContext;
    PrimHeader* mOt[kLayers] = {};
    Fixtures::ScriptedPads mPads;

private:
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
};

// ---- The character maps and loading ----------------------------------------------------------

TEST(HeskFontCharMapTest, BothMapsHoldTheirEntriesInOrder)
{
    struct Case
    {
        const Font_AtlasEntry* map;
        s32 count;
        const char* expected;
    };
    const Case cases[] = {
        {Hesk::kFont1CharMap.data(), Hesk::kFont1CharMapCount, kFont1Expected},
        {Hesk::kFont2CharMap.data(), Hesk::kFont2CharMapCount, kFont2Expected},
    };
    for (const Case& c : cases)
    {
        const std::vector<Font_AtlasEntry> expected = ParseMap(c.expected);
        // Stops the test on a mismatch, because the loop below indexes the parsed entries by the
        // map's own count and would read past a shorter list.
        ASSERT_EQ(static_cast<s32>(expected.size()), c.count);
        for (s32 i = 0; i < c.count; ++i)
        {
            SCOPED_TRACE("entry " + std::to_string(i) + " of the map of " + std::to_string(c.count));
            EXPECT_EQ(c.map[i].x, expected[i].x);
            EXPECT_EQ(c.map[i].y, expected[i].y);
            EXPECT_EQ(c.map[i].width, expected[i].width);
            EXPECT_EQ(c.map[i].height, expected[i].height);
        }
    }
}

TEST_F(HeskFontTest, LoadingUploadsTheImageSelectsTheMapAndReleasesTheResource)
{
    struct Case
    {
        s16 id;
        const Font_AtlasEntry* map;
        s32 count;
    };
    for (const Case& c : {Case{1, Hesk::kFont1CharMap.data(), 116}, Case{2, Hesk::kFont2CharMap.data(), 104}})
    {
        SCOPED_TRACE(c.id);
        const std::vector<u8> image = Fixtures::HeskFontImage(c.id);
        const Font_File header = Font_ReadHeader(image.data());
        u8** handle = PutInHeap(image, c.id);
        // Noted before loading, to show afterwards that the load let go of the reference it took
        // on the image.
        const s16 refs = ResourceManager::Get_Header_455620(handle)->mRefCount;

        mContext.LoadFontType_41C040(c.id);
        EXPECT_EQ(mContext.mFontId, c.id);
        EXPECT_EQ(mContext.mCharMap, c.map);
        EXPECT_EQ(mContext.mCharMapCount, c.count);
        EXPECT_GT(mContext.mVramRect.x, 0);
        // The rectangle is in 16-bit words and a word holds four 4-bit pixels, so an image 256
        // pixels wide takes 64 words. The height is in lines and stays as it is.
        EXPECT_EQ(mContext.mVramRect.w, header.mWidth / 4);
        EXPECT_EQ(mContext.mVramRect.h, header.mHeight);
        EXPECT_EQ(ResourceManager::Get_Header_455620(handle)->mRefCount, refs);

        // Four 4-bit pixels a video-memory word, row after row.
        const s32 row = header.mHeight / 2;
        for (s32 word = 0; word < header.mWidth / 4; ++word)
        {
            // A row takes mWidth / 2 bytes and a word two, low byte first. At a width of 256, row
            // 2, word 3 starts 2 x 128 + 6 = 262 bytes after the header.
            const std::size_t at = kFontImageHeaderSize + static_cast<std::size_t>(row * header.mWidth / 2 + 2 * word);
            const u16 expected = static_cast<u16>(image[at] | image[at + 1] << 8);
            ASSERT_EQ(Pixel(mContext.mVramRect.x + word, mContext.mVramRect.y + row), expected) << word;
        }

        // Loading again and releasing give the area back: the next font takes the same place.
        const PSX_RECT first = mContext.mVramRect;
        // No dtor call comes between the two loads, so the load itself has to free the area it
        // held.
        mContext.LoadFontType_41C040(c.id);
        EXPECT_EQ(mContext.mVramRect.x, first.x);
        EXPECT_EQ(mContext.mVramRect.y, first.y);
        mContext.dtor_41C110();
        EXPECT_FALSE(mContext.IsLoaded());
        EXPECT_EQ(mContext.mVramRect.x, 0);
        ResourceManager::Init_454DA0();
    }
}

TEST_F(HeskFontTest, AnUnknownIdOrAMalformedImageIsFatalAndAMissingOneDrawsNothing)
{
    PutInHeap(Fixtures::HeskFontImage(1), 3);
    EXPECT_EQ(Fixtures::FatalOf([&] { mContext.LoadFontType_41C040(3); }), "Unknown font resource ID !!!");

    std::vector<u8> cut = Fixtures::HeskFontImage(1);
    // Drops the last 128 bytes while the header keeps its full size, so the pixels it promises run
    // past the resource's end.
    cut.resize(cut.size() - 128);
    PutInHeap(cut, 1);
    const std::string message = Fixtures::FatalOf([&] { mContext.LoadFontType_41C040(1); });
    EXPECT_NE(message.find("Font resource 1"), std::string::npos) << message;
    EXPECT_NE(message.find("past the end"), std::string::npos) << message;
    EXPECT_FALSE(mContext.IsLoaded());

    Fixtures::LogCapture log;
    mContext.LoadFontType_41C040(2);
    EXPECT_TRUE(log.Contains("Font resource 2 is not loaded"));
    EXPECT_FALSE(mContext.IsLoaded());
    TessaroFont font;
    font.ctor_41C170(4, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &mContext);
    // Slot 1 goes in and comes back unchanged, since no glyph took a slot.
    EXPECT_EQ(font.DrawString_41C360(mOt, "AB", 0, 0, TPageAbr::eBlend_0, 0, 0, kTextLayer, 1, 2, 3, 1, kOne, 640, 0), 1);
    EXPECT_TRUE(Quads().empty());
    EXPECT_EQ(font.MeasureWidth_41C2B0("AB"), 0u);
}

TEST_F(HeskFontTest, TheMenusContextGivesItsVideoMemoryBackAtExit)
{
    PutInHeap(Fixtures::HeskFontImage(1), 1);
    Hesk::sFontContext_4FFD68.LoadFontType_41C040(1);
    const PSX_RECT taken = Hesk::sFontContext_4FFD68.mVramRect;
    Hesk::FontContext::static_dtor_41C020();
    EXPECT_FALSE(Hesk::sFontContext_4FFD68.IsLoaded());
    // The area is free again: the next font of that size is put there.
    mContext.LoadFontType_41C040(1);
    EXPECT_EQ(mContext.mVramRect.x, taken.x);
    EXPECT_EQ(mContext.mVramRect.y, taken.y);
}

// ---- Drawing ---------------------------------------------------------------------------------

class HeskFontDrawTest : public HeskFontTest
{
protected:
    void SetUp() override
    {
        HeskFontTest::SetUp();
        PutInHeap(Fixtures::HeskFontImage(1), 1);
        mContext.LoadFontType_41C040(1);
        mFont.ctor_41C170(4, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &mContext);
    }

    void TearDown() override
    {
        // The font's palette and quad block go before the base class starts the heap and the
        // allocator afresh.
        mFont.dtor_41C130();
        HeskFontTest::TearDown();
    }

    // Draws with the fixed colour 100, 150, 200 and returns the next free slot. The last argument
    // is the colour spread, and 0 leaves the colour as given.
    s32 Draw(const char* text, s16 x, s16 y = 20, s32 slot = 0, FixedPoint scale = kOne, s32 maxX = 640,
             s32 range = 0)
    {
        return mFont.DrawString_41C360(mOt, text, x, y, TPageAbr::eBlend_0, 1, 0, kTextLayer, 100, 150, 200, slot,
                                       scale, maxX, range);
    }

    // Texture coordinates of a glyph: the image's place inside its texture page.
    u8 U(const Font_AtlasEntry& glyph) const { return static_cast<u8>(glyph.x + (mContext.mVramRect.x & 63) * 4); }
    // Only u has the factor 4: the rectangle's x counts words of four pixels, and a page is 64
    // words wide and 256 lines high. An image 16 words into its page puts "A" at u 9 + 64 = 73.
    u8 V(const Font_AtlasEntry& glyph) const { return static_cast<u8>(glyph.y + (mContext.mVramRect.y & 255)); }

    TessaroFont mFont;
};

TEST_F(HeskFontDrawTest, ConstructionTakesAPaletteOfSixteenAndALockedBlockOfTwoQuadsPerCharacter)
{
    EXPECT_EQ(mFont.mMaxChars, 4);
    EXPECT_EQ(mFont.mPalRecord.depth, 16);
    ASSERT_NE(mFont.mFntpResource, nullptr);
    const ResourceManager::Header* header = ResourceManager::Get_Header_455620(mFont.mFntpResource);
    EXPECT_EQ(header->mResourceType, 0x50746E46u); // "FntP"
    EXPECT_EQ(header->mResourceId, 1u);
    EXPECT_NE(header->mFlags & ResourceManager::kHeaderLocked, 0);
    // Each character has two quads of 64 bytes, one for each display buffer, so 4 characters take
    // 512 bytes behind the header.
    EXPECT_EQ(header->mSize, sizeof(ResourceManager::Header) + 4 * 128);
    std::vector<u16> colours(16);
    const PSX_RECT palette = {mFont.mPalRecord.x, mFont.mPalRecord.y, 16, 1};
    PSX_StoreImage_4F5E90(&palette, colours.data());
    EXPECT_EQ(colours, Fixtures::FontPalette());

    mFont.dtor_41C130();
    EXPECT_EQ(mFont.mFntpResource, nullptr);
    EXPECT_EQ(mFont.mPalRecord.x, 0);
    // A second release must find nothing left to give back, because TearDown releases the same
    // font once more.
    mFont.dtor_41C130();
}

TEST_F(HeskFontDrawTest, APaletteThatCannotBeHadIsLoggedAndTheFontStillDraws)
{
    // A palette area without width or height leaves nothing to allocate, which forces the failure.
    Pal_Area_Init_483080(0, 240, 0, 0);
    Fixtures::LogCapture log;
    TessaroFont font;
    font.ctor_41C170(2, reinterpret_cast<const u8*>(Fixtures::FontPalette().data()), &mContext);
    EXPECT_TRUE(log.Contains("PalAlloc failed"));
    EXPECT_EQ(font.DrawString_41C360(mOt, "A", 0, 0, TPageAbr::eBlend_0, 0, 0, kTextLayer, 1, 2, 3, 0, kOne, 640, 0), 1);
}

TEST_F(HeskFontDrawTest, AGlyphIsAQuadOfItsMapCellAtTheConvertedX)
{
    // Game x 1 is screen x (40 + 11) / 23 = 2.
    EXPECT_EQ(Draw("A", 1), 1);
    const std::vector<Poly_FT4*> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const Poly_FT4* q = quads[0];
    EXPECT_EQ(Prim_GetX0(q), 2);
    EXPECT_EQ(Prim_GetY0(q), 20);
    // The right and bottom corners are x plus width and y plus height with nothing taken off, and
    // the texture corners below follow the same rule: x runs from 2 to 2 + 17 = 19.
    EXPECT_EQ(Prim_GetX1(q), 2 + kGlyphA.width);
    EXPECT_EQ(Prim_GetY1(q), 20);
    EXPECT_EQ(Prim_GetX2(q), 2);
    EXPECT_EQ(Prim_GetY2(q), 20 + kGlyphA.height);
    EXPECT_EQ(Prim_GetX3(q), 2 + kGlyphA.width);
    EXPECT_EQ(Prim_GetY3(q), 20 + kGlyphA.height);
    EXPECT_EQ(Prim_GetU0(q), U(kGlyphA));
    EXPECT_EQ(Prim_GetV0(q), V(kGlyphA));
    EXPECT_EQ(Prim_GetU3(q), U(kGlyphA) + kGlyphA.width);
    EXPECT_EQ(Prim_GetV3(q), V(kGlyphA) + kGlyphA.height);
    EXPECT_EQ(q->mClut, PSX_getClut_4F6350(mFont.mPalRecord.x, mFont.mPalRecord.y));
    // A page starts at a multiple of 64 words, so the low six bits of the image's x are cleared
    // here and come back in U.
    EXPECT_EQ(q->mVerts[0].mWord, static_cast<u16>(PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_0,
                                                                          mContext.mVramRect.x & ~63,
                                                                          mContext.mVramRect.y)));
    EXPECT_EQ(q->mBase.mR0, 100);
    EXPECT_EQ(q->mBase.mG0, 150);
    EXPECT_EQ(q->mBase.mB0, 200);
    // The quad of the slot for display buffer 0; buffer 1 takes the slot's other quad.
    EXPECT_EQ(q, &mFont.mPolys[0]);
    Hesk::gPsxDisplay_504C78.mBufferIndex = 1;
    ClearOt();
    Draw("A", 1, 20, 2);
    // Slot 2 owns quads 4 and 5, and buffer 1 takes the second: 2 x 2 + 1 = 5.
    EXPECT_EQ(Quads().at(0), &mFont.mPolys[5]);

    // In screen space x is taken as it is.
    Hesk::sFontDrawScreenSpace_508BF4 = 1;
    ClearOt();
    Draw("A", 1);
    EXPECT_EQ(Prim_GetX0(Quads().at(0)), 1);
}

TEST_F(HeskFontDrawTest, ThePenAdvancesByTheScaledGlyphAndSpacingAndBySpacingAndSpaceForASpace)
{
    Hesk::sFontDrawScreenSpace_508BF4 = 1;
    struct Case
    {
        const char* text;
        FixedPoint scale;
        std::vector<s32> lefts;
        std::vector<s32> widths;
        s32 height;
    };
    // For "A B" the pen is at 17 + 2 = 19 after "A" and moves 2 + 9 more for the space, so "B"
    // starts at 30. The half-size text has its second "A" at 8 + 1 + 11 = 20. Strings are split
    // after a hex escape because a following "A" would be read as one more hex digit.
    const Case cases[] = {
        {"AB", kOne, {0, 19}, {17, 15}, 23},
        {"A B", kOne, {0, 19 + kSpacing + kSpace}, {17, 15}, 23},
        // Half size: 17 / 2 = 8, the spacing 1; the space stays whole.
        {"A A", FP_FromDouble(0.5), {0, 9 + kSpacing + kSpace}, {8, 8}, 11},
        // Code 7 is a space, code 8 the first icon.
        {"A\x07" "A", kOne, {0, 19 + kSpacing + kSpace}, {17, 17}, 23},
        // Past the map's last entry (code 146 is entry 115) codes are spaces.
        {"\x93" "A", kOne, {kSpacing + kSpace}, {17}, 23},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ClearOt();
        // The returned slot equals the number of glyphs, as the text starts at slot 0 and spaces
        // use none up.
        EXPECT_EQ(Draw(c.text, 0, 20, 0, c.scale), static_cast<s32>(c.lefts.size()));
        const std::vector<Poly_FT4*> quads = Quads();
        ASSERT_EQ(quads.size(), c.lefts.size());
        for (std::size_t i = 0; i < quads.size(); ++i)
        {
            EXPECT_EQ(Prim_GetX0(quads[i]), c.lefts[i]) << i;
            EXPECT_EQ(Prim_GetX1(quads[i]) - Prim_GetX0(quads[i]), c.widths[i]) << i;
            EXPECT_EQ(Prim_GetY2(quads[i]) - Prim_GetY0(quads[i]), c.height) << i;
        }
    }

    ClearOt();
    Draw("\x08", 0);
    const Poly_FT4* icon = Quads().at(0);
    EXPECT_EQ(Prim_GetU0(icon), U(kIcon92));
    EXPECT_EQ(Prim_GetV0(icon), V(kIcon92));
    EXPECT_EQ(Prim_GetX1(icon) - Prim_GetX0(icon), kIcon92.width);
    EXPECT_EQ(Prim_GetY2(icon) - Prim_GetY0(icon), kIcon92.height);
}

TEST_F(HeskFontDrawTest, DrawingStopsBeforeTheFirstCharacterAtOrPastTheConvertedMaximumX)
{
    // Game maximum x 1 is screen x 2; the glyphs start at x, x + 19 and x + 38.
    Hesk::sFontDrawScreenSpace_508BF4 = 1;
    struct Case
    {
        s16 x;
        s32 drawn;
    };
    // From -18 the glyphs start at -18, 1 and 20, and two lie below 2. From -17 the second starts
    // at 2, which already counts as reached. The limit is converted even though x is not in this
    // mode.
    for (const Case& c : {Case{-18, 2}, Case{-17, 1}, Case{2, 0}})
    {
        SCOPED_TRACE(c.x);
        ClearOt();
        EXPECT_EQ(Draw("AAA", c.x, 20, 0, kOne, 1), c.drawn);
        EXPECT_EQ(Quads().size(), static_cast<std::size_t>(c.drawn));
    }
}

TEST_F(HeskFontDrawTest, CharactersPastTheFontsSlotsAreNotDrawn)
{
    // Starting at slot 2 of 4, two glyphs fit and the other three are dropped.
    EXPECT_EQ(Draw("AAAAA", 0, 20, 2), 4);
    EXPECT_EQ(Quads().size(), 2u);
    // Slot 4 is already past the last one, so nothing is drawn; the two quads counted next are
    // those of the draw above.
    EXPECT_EQ(Draw("A", 0, 20, 4), 4);
    EXPECT_EQ(Quads().size(), 2u);
}

TEST_F(HeskFontDrawTest, AColourRangeDrawsThreeRandomsAGlyphBlueFirstAndNoneAtZero)
{
    Mivo_SetRndSeed(10);
    Draw("AA", 0);
    // The seed moves on by one with each random number, so an unchanged 10 proves that none was
    // drawn.
    EXPECT_EQ(sRandomSeed_5D1E10, 10);

    Mivo_SetRndSeed(20);
    // Takes the numbers in the order the font does, blue, green, red, from the same seed; swapping
    // these lines would pair them with the wrong colours.
    const s16 blue = Math_RandomRange_496AB0(-2, 2);
    const s16 green = Math_RandomRange_496AB0(-2, 2);
    const s16 red = Math_RandomRange_496AB0(-2, 2);
    Mivo_SetRndSeed(20);
    ClearOt();
    Draw("A", 0, 20, 0, kOne, 640, 2);
    // One glyph takes three numbers: 20 + 3 = 23.
    EXPECT_EQ(sRandomSeed_5D1E10, 23);
    const Poly_FT4* q = Quads().at(0);
    EXPECT_EQ(q->mBase.mR0, static_cast<u8>(100 + red));
    EXPECT_EQ(q->mBase.mG0, static_cast<u8>(150 + green));
    EXPECT_EQ(q->mBase.mB0, static_cast<u8>(200 + blue));
    // Spaces draw none.
    Draw(" ", 0, 20, 0, kOne, 640, 2);
    EXPECT_EQ(sRandomSeed_5D1E10, 23);
}

TEST_F(HeskFontDrawTest, TheDrawnStretchIsMarkedDirtyInTheCurrentLayerEvenForAnEmptyText)
{
    struct Case
    {
        const char* text;
        s16 x;
        s16 y;
        u8 screenSpace;
        s32 lastColumn;
    };
    const Case cases[] = {
        // From x 2 (game x 1) to x 2, rows (48 - 1) / 16 = 2 to (48 + 24) / 16 = 4.
        {"", 1, 48, 0, 0},
        // From x 30 to the pen after four glyphs, 30 + 4 x 19 = 106: columns 0 to 3; rows
        // (40 - 1) / 16 = 2 to (40 + 24) / 16 = 4.
        {"AAAA", 30, 40, 1, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Hesk::sFontDrawScreenSpace_508BF4 = c.screenSpace;
        Hesk::ScreenManager manager;
        manager.mCurrentLayer = 2;
        // The global has to be put back before manager goes out of scope at the end of the round.
        Hesk::ScreenManager* const saved = Hesk::pScreenManager_4FF7C8;
        Hesk::pScreenManager_4FF7C8 = &manager;
        ClearOt();
        Draw(c.text, c.x, c.y);
        Hesk::pScreenManager_4FF7C8 = saved;
        for (s32 layer = 0; layer < Hesk::ScreenManager::kDirtyLayerCount; ++layer)
        {
            for (s32 column = 0; column < DirtyBits::kColumns; ++column)
            {
                for (s32 row = 0; row < DirtyBits::kRows; ++row)
                {
                    // Tiles outside the stretch and the other dirty layers must stay unmarked, so
                    // the whole grid is compared. For x 106 the last column is 106 / 32 = 3.
                    const bool marked = layer == 2 && column <= c.lastColumn && row >= 2 && row <= 4;
                    EXPECT_EQ(manager.mDirtyBits[layer].GetTile(column, row), marked)
                        << layer << " " << column << " " << row;
                }
            }
        }
    }
}

// ---- Measuring and slicing -------------------------------------------------------------------

TEST_F(HeskFontDrawTest, MeasuringSumsSpacingAndGlyphsAndConvertsWithoutTheLastSpacing)
{
    struct Case
    {
        const char* text;
        u8 screenSpace;
        u32 width;
    };
    const Case cases[] = {
        // (2 + 17) + 9 + (2 + 15) = 45; in game units ((45 - 2) x 23 + 20) / 40 = 25.
        {"A B", 1, 45},
        {"A B", 0, 25},
        {"", 0, 0},
        // Measuring takes codes up to 127 as glyphs (123 is the first icon's entry) and 128 on as
        // spaces.
        {"{", 1, kSpacing + kIcon92.width},
        {"\x80", 1, kSpace},
        {"\x08", 1, kSpacing + kIcon92.width},
    };
    // Measuring, drawing and slicing do not agree on which codes are glyphs: "{" is an icon when
    // measured and a space when sliced, and code 128 is a space here although its entry, 128 - 31
    // = 97, lies inside the map that drawing uses.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Hesk::sFontDrawScreenSpace_508BF4 = c.screenSpace;
        EXPECT_EQ(mFont.MeasureWidth_41C2B0(c.text), c.width);
    }

    Hesk::sFontDrawScreenSpace_508BF4 = 0;
    // 25 x 1.5 = 37.5 rounds up.
    EXPECT_EQ(mFont.MeasureWidth_41C280("A B", FP_FromDouble(1.5)), 38);
    // One character: its width, or the space's, times 0.575 in game units.
    EXPECT_EQ(mFont.MeasureWidth_41C200('A'), 9);
    // The fraction is dropped: 17 x 0.575 = 9.775 gives 9 and 9 x 0.575 = 5.175 gives 5. The
    // scaled measure above rounds instead.
    EXPECT_EQ(mFont.MeasureWidth_41C200(' '), 5);
    Hesk::sFontDrawScreenSpace_508BF4 = 1;
    // In screen space a single character is its bare width, with no spacing added.
    EXPECT_EQ(mFont.MeasureWidth_41C200('A'), 17);
    EXPECT_EQ(mFont.MeasureWidth_41C200(' '), 9);
}

TEST_F(HeskFontDrawTest, SlicingReturnsTheCharacterWhoseAdvanceReachedTheLimit)
{
    Hesk::sFontDrawScreenSpace_508BF4 = 1;
    const char* const text = "ABAB";
    struct Case
    {
        const char* text;
        s32 x;
        s32 maxX;
        s32 expected;
    };
    // From 0 the pen reaches 19, 36 and 55; 55 is the first at or past 40, so the third character,
    // index 2, is returned. With a maximum of 640 the text ends before the limit and the last
    // character comes back, index 3, not the terminator.
    const Case cases[] = {
        // Limit (23 x 40 + 11) / 23 = 40; the pens are 0, 19, 36, 55.
        {text, 0, 23, 2},
        {text, 0, 640, 3},
        {text, 40, 23, 0},
        // "{" is a space when slicing: 0 + 9 + 2 = 11 lies under the limit 12, so "A" is taken.
        {"{A", 0, 7, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.maxX));
        // The result points into the text passed in, and gtest compares char pointers by address
        // here, so this checks the position and not the letters.
        EXPECT_EQ(mFont.SliceText_41C6C0(c.text, c.x, kOne, c.maxX), c.text + c.expected);
    }
    // In game units x is converted: game x 12 is screen x 21, which reaches the limit 40 after "A";
    // screen x 12 would take "B" as well.
    EXPECT_EQ(mFont.SliceText_41C6C0(text, 12, kOne, 23), text + 1);
    Hesk::sFontDrawScreenSpace_508BF4 = 0;
    EXPECT_EQ(mFont.SliceText_41C6C0(text, 12, kOne, 23), text);
}

} // namespace

} // namespace HeskFontTests
