#include "Screen/FontAtlas.hpp"

#include <array>

namespace {

using Atlas = std::array<Font_AtlasEntry, kFontAtlasEntryCount>;

// Consecutive entries of one size side by side on one row of the font image.
struct GlyphRun
{
    s32 firstEntry;
    s32 count;
    s32 x;
    s32 y;
    s32 width;
    s32 height;
};

template <std::size_t N>
constexpr Atlas LayOut(const std::array<GlyphRun, N>& runs, s32 imageWidth, s32 imageHeight)
{
    Atlas atlas = {};
    for (const GlyphRun& run : runs)
    {
        for (s32 i = 0; i < run.count; ++i)
        {
            const s32 entry = run.firstEntry + i;
            const s32 x = run.x + i * run.width;
            // A glyph ends before texel column 256 of its page: u + width is taken mod 256.
            if (entry < 2 || entry >= kFontAtlasEntryCount || x + run.width > 255 || x + run.width > imageWidth ||
                run.y + run.height > imageHeight)
            {
                throw "glyph run outside the atlas or the image";
            }
            atlas[entry] = {static_cast<u8>(x), static_cast<u8>(run.y), static_cast<u8>(run.width),
                            static_cast<u8>(run.height)};
        }
    }
    return atlas;
}

constexpr bool SameEntry(const Font_AtlasEntry& a, const Font_AtlasEntry& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Entries without a glyph, apart from the two special ones, would leave a code undrawn by mistake.
constexpr bool EveryGlyphSet(const Atlas& atlas, s32 lastGlyphEntry)
{
    for (s32 entry = 2; entry <= lastGlyphEntry; ++entry)
    {
        if (atlas[entry].width == 0 || atlas[entry].height == 0)
        {
            return false;
        }
    }
    return true;
}

// ---- Values the games' own font images decide ------------------------------------------------
// Only the rows checked in the static_asserts below are the games' own. The positions and sizes
// of the other glyphs are our choice, laid out for the synthetic font images that the fixture
// writer draws from these tables; the games' fonts need their real atlases here.

constexpr std::array kFont1Runs = {
    GlyphRun{33, 1, 0, 0, 9, 23},     // "@"
    GlyphRun{34, 14, 9, 0, 17, 23},   // "A" to "N"
    GlyphRun{48, 12, 0, 23, 17, 23},  // "O" to "Z"
    GlyphRun{60, 6, 204, 23, 8, 23},  // "[" to "`"
    GlyphRun{2, 21, 0, 46, 12, 23},   // "!" to "5"
    GlyphRun{23, 10, 0, 69, 12, 23},  // "6" to "?"
    GlyphRun{92, 5, 120, 69, 8, 23},  // "{" to code 127
    GlyphRun{97, 48, 0, 92, 5, 16},   // codes 128 to 175
    GlyphRun{66, 15, 0, 108, 16, 24}, // "a" to "o"
    GlyphRun{81, 11, 0, 132, 16, 24}, // "p" to "z"
    GlyphRun{153, 13, 176, 132, 6, 24}, // codes 16 to 28
    GlyphRun{145, 7, 0, 156, 36, 22},   // pictures, codes 8 to 14
    GlyphRun{152, 1, 0, 178, 36, 22},   // picture, code 15
    GlyphRun{166, 3, 36, 178, 6, 22},   // codes 29 to 31
};

constexpr std::array kFont2Runs = {
    GlyphRun{34, 18, 0, 0, 14, 13},  // "A" to "R"
    GlyphRun{52, 8, 0, 13, 14, 13},  // "S" to "Z"
    GlyphRun{17, 10, 112, 13, 12, 13}, // "0" to "9"
    GlyphRun{2, 15, 0, 26, 8, 13},   // "!" to "/"
    GlyphRun{27, 7, 120, 26, 8, 13}, // ":" to "@"
    GlyphRun{60, 6, 176, 26, 8, 13}, // "[" to "`"
    GlyphRun{92, 5, 0, 39, 8, 13},   // "{" to code 127
    GlyphRun{97, 48, 40, 39, 4, 13}, // codes 128 to 175
    GlyphRun{145, 12, 0, 52, 20, 15}, // pictures, codes 8 to 19
};

// ---- End of the values the games' font images decide ----------------------------------------

constexpr Atlas MakeFont1Atlas()
{
    Atlas atlas = LayOut(kFont1Runs, kFont1ImageWidth, kFont1ImageHeight);
    atlas[0] = {0, 0, 2, 0}; // gap
    atlas[1] = {0, 0, 9, 0}; // space
    return atlas;
}

constexpr Atlas MakeFont2Atlas()
{
    Atlas atlas = LayOut(kFont2Runs, kFont2ImageWidth, kFont2ImageHeight);
    atlas[0] = {0, 0, 2, 0};  // gap
    atlas[1] = {0, 0, 14, 0}; // space
    // Lower case draws the upper-case glyphs.
    for (s32 entry = 66; entry <= 91; ++entry)
    {
        atlas[entry] = atlas[entry - 32];
    }
    // Entries 157 to 168 stay empty.
    return atlas;
}

constexpr Atlas kFont1Atlas = MakeFont1Atlas();
constexpr Atlas kFont2Atlas = MakeFont2Atlas();

// The rows the games' atlases are known to have.
static_assert(kFont1Atlas[0].width == 2 && kFont1Atlas[1].width == 9);
static_assert(SameEntry(kFont1Atlas[34], {9, 0, 17, 23}));
static_assert(SameEntry(kFont1Atlas[66], {0, 108, 16, 24}));
static_assert(kFont2Atlas[0].width == 2 && kFont2Atlas[1].width == 14);
static_assert(SameEntry(kFont2Atlas[34], {0, 0, 14, 13}));

constexpr bool PicturesOfSize(const Atlas& atlas, s32 first, s32 last, u8 width, u8 height)
{
    for (s32 entry = first; entry <= last; ++entry)
    {
        if (atlas[entry].width != width || atlas[entry].height != height)
        {
            return false;
        }
    }
    return true;
}
static_assert(PicturesOfSize(kFont1Atlas, 145, 152, 36, 22));
static_assert(PicturesOfSize(kFont2Atlas, 145, 156, 20, 15));
static_assert(PicturesOfSize(kFont2Atlas, 157, 168, 0, 0) && kFont2Atlas[157].x == 0 && kFont2Atlas[168].y == 0);
static_assert(EveryGlyphSet(kFont1Atlas, 168) && EveryGlyphSet(kFont2Atlas, 156));
} // namespace

const std::array<Font_AtlasEntry, kFontAtlasEntryCount> sFont1Atlas_551D34 = kFont1Atlas;
const std::array<Font_AtlasEntry, kFontAtlasEntryCount> sFont2Atlas_551FD8 = kFont2Atlas;
