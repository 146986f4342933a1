#include "Psx/VramAllocator.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/DebugFont.hpp"
#include "Renderer/IRenderer.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Common/VramQueries.hpp"

#include "PsxVramFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace VramAllocatorTests {

namespace {

// Claims to record or play back without touching any file.
class ModeAutoPlayer final : public BaseGameAutoPlayer
{
public:
    ModeAutoPlayer(BaseRecorder& recorder, BasePlayer& player, Mode mode)
        : BaseGameAutoPlayer(recorder, player)
    {
        mMode = mode;
    }

    u32 ReadInput(u32 /*pad*/) override { return 0; }
};

using Fixtures::RectIs;

class VramAllocatorTest : public Fixtures::VramTableTest
{
protected:
    // The display's own reservations: the display area with the palette rows, then the band.
    static void ReserveLikeTheDisplay()
    {
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, 32);
    }

    static void FillTheTable()
    {
        for (s16 i = 0; i < kVramMaxAllocations; ++i)
        {
            Vram_alloc_explicit_4955F0(i, 500, i, 500);
        }
    }

    Fixtures::NoRecorder mRecorder;
    Fixtures::NoPlayer mPlayer;
};

TEST_F(VramAllocatorTest, UnitWidthsAreEvenAndHeldInASignedByte)
{
    struct Case
    {
        s32 width;
        s32 depthIndex;
        s8 units;
    };
    const Case cases[] = {
        {9, 0, 4},    {16, 0, 4},   {17, 0, 6},  {1, 1, 2},  {4, 1, 2},   {5, 1, 4},
        {100, 2, 100}, {101, 2, 102}, {127, 2, -128}, {3, 3, 0}, {3, -1, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Vram_calc_width_4955A0(c.width, c.depthIndex), c.units) << c.width << " texels, depth " << c.depthIndex;
    }
}

TEST_F(VramAllocatorTest, TexturesBesideTheDisplayGoFirstFitFromTheRight)
{
    struct Case
    {
        u16 width;
        s16 height;
        u16 bits;
        PSX_RECT expected;
    };
    const Case cases[] = {
        // Small blocks from the top, large ones from the bottom up.
        {16, 16, 4, {1020, 0, 4, 16}},
        {100, 100, 16, {924, 412, 100, 100}},
        {64, 32, 8, {992, 480, 32, 32}},
        // A whole page: one row half, one page wide.
        {256, 256, 4, {960, 256, 64, 256}},
        {256, 256, 16, {768, 256, 256, 256}},
        // Wider than a signed byte holds: the real width is placed.
        {200, 8, 16, {824, 504, 200, 8}},
    };
    for (const Case& c : cases)
    {
        Vram_init_495660();
        ReserveLikeTheDisplay();
        PSX_RECT out{-1, -1, -1, -1};
        ASSERT_EQ(Vram_alloc_4956C0(c.width, c.height, c.bits, out), 1) << c.width << "x" << c.height << "@" << c.bits;
        EXPECT_TRUE(RectIs(out, c.expected)) << c.width << "x" << c.height << "@" << c.bits;
    }
}

TEST_F(VramAllocatorTest, SmallBlocksTakeTheFirstRowWithRoomPastStaggeredBlocks)
{
    // Rows 0-9 are full, 4-29 full but for the last 8 units, and 12-13 hold two blocks in those 8
    // units and left of them. The first rows with room lie where one of the blocks ends (10, 14,
    // 30): the search must neither take a row a block still covers nor pass over a row with room.
    struct Case
    {
        u16 width;
        s16 height;
        PSX_RECT expected;
    };
    const Case cases[] = {
        {8, 2, {1016, 10, 8, 2}},
        {8, 4, {1016, 14, 8, 4}},
        {9, 4, {1014, 30, 10, 4}},
        {8, 100, {1016, 14, 8, 100}},
    };
    for (const Case& c : cases)
    {
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(0, 0, 1023, 9);
        Vram_alloc_explicit_4955F0(0, 4, 1015, 29);
        Vram_alloc_explicit_4955F0(1000, 12, 1011, 13);
        Vram_alloc_explicit_4955F0(1016, 12, 1023, 13);
        PSX_RECT out{-1, -1, -1, -1};
        ASSERT_EQ(Vram_alloc_4956C0(c.width, c.height, 16, out), 1) << c.width << "x" << c.height;
        EXPECT_TRUE(RectIs(out, c.expected)) << c.width << "x" << c.height;
    }
}

TEST_F(VramAllocatorTest, TexturesStayWithin256TexelsOfTheirPageStart)
{
    // A blocker at x 1000 pushes each texture left; where it may start depends on its width in
    // texels, not in units.
    struct Case
    {
        u16 width;
        u16 bits;
        s16 expectedX;
    };
    const Case cases[] = {
        {256, 4, 896},  // 64 units: only at page starts
        {256, 8, 832},  // 128 units: only at page starts
        {256, 16, 704}, // 256 units: only at page starts
        {128, 16, 872}, // 128 units: anywhere up to 128 units into a page
        {8, 4, 998},    // 2 units: right against the blocker
    };
    for (const Case& c : cases)
    {
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(1000, 0, 1023, 3);
        PSX_RECT out{};
        ASSERT_EQ(Vram_alloc_4956C0(c.width, 2, c.bits, out), 1) << c.width << "@" << c.bits;
        EXPECT_EQ(out.x, c.expectedX) << c.width << "@" << c.bits;
        EXPECT_EQ(out.y, 0) << c.width << "@" << c.bits;
    }

    // A page-wide 4-bit texture lands only on multiples of 64, whatever blocks it.
    Vram_init_495660();
    for (s16 right = 1023; right > 700; right -= 37)
    {
        Vram_alloc_explicit_4955F0(right, 0, right, 0);
        PSX_RECT out{};
        ASSERT_EQ(Vram_alloc_4956C0(256, 1, 4, out), 1);
        EXPECT_EQ(out.x % 64, 0) << out.x;
        EXPECT_LE(out.x + out.w, right) << out.x;
        Vram_free_495A60(PSX_Point{out.x, out.y}, PSX_Point{out.w, out.h});
    }
}

TEST_F(VramAllocatorTest, BlocksNeverCrossRow256AndSmallOnesLeaveRow255Free)
{
    struct Case
    {
        s16 reservedRows; // rows 0 .. this - 1 are taken across the whole width (0: none)
        s16 reservedFrom; // or rows from this to 511 (0: none)
        u16 width;
        s16 height;
        PSX_RECT expected;
    };
    const Case cases[] = {
        // A small block may end at row 254 but not at 255; next it jumps to row 256.
        {245, 0, 2, 10, {1022, 245, 2, 10}},
        {246, 0, 2, 10, {1022, 256, 2, 10}},
        // A large block with the lower half taken rises until it sits wholly above row 256.
        {0, 256, 64, 32, {960, 224, 64, 32}},
    };
    for (const Case& c : cases)
    {
        Vram_init_495660();
        if (c.reservedRows > 0)
        {
            Vram_alloc_explicit_4955F0(0, 0, 1023, static_cast<s16>(c.reservedRows - 1));
        }
        if (c.reservedFrom > 0)
        {
            Vram_alloc_explicit_4955F0(0, c.reservedFrom, 1023, 511);
        }
        PSX_RECT out{};
        ASSERT_EQ(Vram_alloc_4956C0(c.width, c.height, 16, out), 1) << c.reservedRows << "/" << c.reservedFrom;
        EXPECT_TRUE(RectIs(out, c.expected)) << c.reservedRows << "/" << c.reservedFrom;
    }

    // Row 511 is never used by a small block either: with rows 256 to 509 and the top half
    // taken, a 2-row block has nowhere to go.
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 1023, 255);
    Vram_alloc_explicit_4955F0(0, 256, 1023, 509);
    PSX_RECT out{};
    EXPECT_EQ(Vram_alloc_4956C0(2, 2, 16, out), 0);
    EXPECT_EQ(Vram_alloc_4956C0(2, 1, 16, out), 1);
    EXPECT_TRUE(RectIs(out, {1022, 510, 2, 1}));
}

TEST_F(VramAllocatorTest, RequestsThatCannotBePlacedFailAndLeaveOutAlone)
{
    struct Case
    {
        u16 width;
        s16 height;
        u16 bits;
    };
    const Case cases[] = {
        {0, 16, 16},   // no width
        {16, 0, 16},   // no height
        {16, -4, 16},  // negative height
        {16, 16, 24},  // no such depth
        {16, 16, 12},  // no such depth
        {300, 8, 16},  // more than 256 texels wide: no page start allows it
        {1056, 8, 4},  // 264 units at 4 bits, which a byte would hold as 8
        {16, 257, 16}, // taller than a row half
    };
    for (const Case& c : cases)
    {
        PSX_RECT out{7, 7, 7, 7};
        EXPECT_EQ(Vram_alloc_4956C0(c.width, c.height, c.bits, out), 0) << c.width << "x" << c.height << "@" << c.bits;
        EXPECT_TRUE(RectIs(out, {7, 7, 7, 7}));
    }
}

TEST_F(VramAllocatorTest, FreedAreasAreReusedAndAFullTableRefusesEverything)
{
    PSX_RECT first{};
    PSX_RECT second{};
    ASSERT_EQ(Vram_alloc_4956C0(16, 16, 4, first), 1);
    ASSERT_EQ(Vram_alloc_4956C0(16, 16, 4, second), 1);
    EXPECT_TRUE(RectIs(first, {1020, 0, 4, 16}));
    EXPECT_TRUE(RectIs(second, {1016, 0, 4, 16}));

    // Only an exact match is freed.
    Vram_free_495A60(PSX_Point{1020, 0}, PSX_Point{4, 15});
    PSX_RECT third{};
    ASSERT_EQ(Vram_alloc_4956C0(16, 16, 4, third), 1);
    EXPECT_TRUE(RectIs(third, {1012, 0, 4, 16}));

    Vram_free_495A60(PSX_Point{first.x, first.y}, PSX_Point{first.w, first.h});
    PSX_RECT again{};
    ASSERT_EQ(Vram_alloc_4956C0(16, 16, 4, again), 1);
    EXPECT_TRUE(RectIs(again, first));

    // 512 entries: nothing more is allocated, and a further reservation is dropped.
    Vram_init_495660();
    FillTheTable();
    Vram_alloc_explicit_4955F0(0, 0, 1023, 511);
    PSX_RECT out{7, 7, 7, 7};
    EXPECT_EQ(Vram_alloc_4956C0(2, 2, 16, out), 0);
    EXPECT_TRUE(RectIs(out, {7, 7, 7, 7}));

    Vram_free_495A60(PSX_Point{3, 500}, PSX_Point{1, 1});
    ASSERT_EQ(Vram_alloc_4956C0(2, 2, 16, out), 1) << "the dropped reservation blocks nothing";
    EXPECT_TRUE(RectIs(out, {1022, 0, 2, 2}));
    EXPECT_EQ(Vram_alloc_4956C0(2, 2, 16, out), 0) << "the new entry filled the table again";
}

TEST_F(VramAllocatorTest, RecordingAndPlaybackGetStandInsWhereThereIsNoRoom)
{
    for (const BaseGameAutoPlayer::Mode mode : {BaseGameAutoPlayer::eRecording, BaseGameAutoPlayer::ePlaying})
    {
        ModeAutoPlayer autoPlayer(mRecorder, mPlayer, mode);
        SetGameAutoPlayer(&autoPlayer);
        Vram_init_495660();
        ReserveLikeTheDisplay();

        // Room left: the search's own answer.
        PSX_RECT out{};
        ASSERT_EQ(Vram_alloc_4956C0(16, 16, 4, out), 1);
        EXPECT_TRUE(RectIs(out, {1020, 0, 4, 16}));
        PSX_RECT palette{0, 0, 0, 9};
        ASSERT_EQ(Pal_Allocate_483110(palette, 16), 1);
        EXPECT_TRUE(RectIs(palette, {0, 240, 16, 9}));

        Fixtures::LogCapture log;
        out = PSX_RECT{};
        EXPECT_EQ(Vram_alloc_4956C0(16, 16, 24, out), 1) << mode;
        EXPECT_TRUE(RectIs(out, {1023, 511, 1, 1}));
        EXPECT_TRUE(log.Contains("Fat vram alloc hax"));

        palette = PSX_RECT{5, 5, 5, 5};
        EXPECT_EQ(Pal_Allocate_483110(palette, 32), 1) << mode;
        EXPECT_TRUE(RectIs(palette, {0, 0, 32, 1}));
        EXPECT_TRUE(log.Contains("Fat pal alloc hax"));

        // The stand-in palette owns no slot: freeing it changes nothing.
        Pal_free_483390(PSX_Point{0, 0}, 16);
        ASSERT_EQ(Pal_Allocate_483110(palette, 16), 1);
        EXPECT_TRUE(RectIs(palette, {16, 240, 16, 1}));
    }

    // In normal play the same requests fail quietly.
    SetGameAutoPlayer(nullptr);
    Fixtures::LogCapture log;
    PSX_RECT out{7, 7, 7, 7};
    EXPECT_EQ(Vram_alloc_4956C0(16, 16, 24, out), 0);
    EXPECT_EQ(Pal_Allocate_483110(out, 32), 0);
    EXPECT_TRUE(RectIs(out, {7, 7, 7, 7}));
    EXPECT_FALSE(log.Contains("hax"));
}

// ---- the searches against plain walks over every place ----

bool Meets(const PSX_RECT& a, const PSX_RECT& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The rightmost place on the band of rect's rows, trying every place from the right with the
// texture-page rule and every entry of the table; -1 when there is none.
s32 PlainRightmost(const std::vector<PSX_RECT>& table, PSX_RECT rect, s32 depthIndex)
{
    const s32 texelsPerUnit = 1 << (2 - depthIndex);
    std::vector<PSX_RECT> inRows;
    for (const PSX_RECT& entry : table)
    {
        if (rect.y < entry.y + entry.h && entry.y < rect.y + rect.h)
        {
            inRows.push_back(entry);
        }
    }
    for (s32 x = 1024 - rect.w; x >= 0; --x)
    {
        if ((rect.w + x % 64) * texelsPerUnit > 256)
        {
            continue;
        }
        rect.x = static_cast<s16>(x);
        bool met = false;
        for (const PSX_RECT& entry : inRows)
        {
            met = met || Meets(rect, entry);
        }
        if (!met)
        {
            return x;
        }
    }
    return -1;
}

// First fit tried on every row: small blocks from the top (never across row 255, whose last row
// stays unused), large ones of 1024 units or more from the bottom, never across a page row.
std::optional<PSX_RECT> PlainFirstFit(const std::vector<PSX_RECT>& table, s32 w, s32 h, s32 depthIndex)
{
    if (w <= 0 || h <= 0 || w > 1024 || h > 512)
    {
        return std::nullopt;
    }
    PSX_RECT rect{0, 0, static_cast<s16>(w), static_cast<s16>(h)};
    const auto tryRow = [&](s32 y) {
        rect.y = static_cast<s16>(y);
        rect.x = static_cast<s16>(PlainRightmost(table, rect, depthIndex));
        return rect.x >= 0;
    };
    if (w * h >= 1024)
    {
        for (s32 y = 512 - h; y >= 0; --y)
        {
            if (y % 256 + h <= 256 && tryRow(y))
            {
                return rect;
            }
        }
        return std::nullopt;
    }
    for (s32 y = 0; y < 512 - h; ++y)
    {
        if (!(y < 256 && y + h > 255) && tryRow(y))
        {
            return rect;
        }
    }
    return std::nullopt;
}

TEST_F(VramAllocatorTest, TheSearchPlacesEveryBlockWhereAWalkOverEveryPlaceDoes)
{
    // Random reservations (some of them empty or inside out, which the table keeps as they are),
    // allocations of every depth and size class, and frees, from the display's reservations or an
    // empty table; after each step the table's next place for a block must be the plain walk's.
    const u16 depths[] = {4, 8, 16};
    for (u32 seed = 1; seed <= 12; ++seed)
    {
        std::mt19937 random(seed);
        const auto below = [&](s32 n) { return static_cast<s32>(random() % static_cast<u32>(n)); };
        Vram_init_495660();
        std::vector<PSX_RECT> table;
        if (seed % 2 == 0)
        {
            ReserveLikeTheDisplay();
            table = {{0, 0, 640, 272}, {0, 240, 640, 32}};
        }
        for (s32 step = 0; step < 160; ++step)
        {
            const s32 what = below(10);
            if (what <= 1)
            {
                // Now and then a band across nearly all of video memory, leaving a notch at the
                // right, so that first fits lie where such bands end.
                const bool band = below(3) == 0;
                const s32 x1 = band ? 0 : below(1024);
                const s32 y1 = below(512);
                const s32 x2 = band ? 1023 - below(64) : x1 + below(200) - 2;
                const s32 y2 = y1 + below(band ? 40 : 120) - 2;
                Vram_alloc_explicit_4955F0(static_cast<s16>(x1), static_cast<s16>(y1), static_cast<s16>(x2),
                                           static_cast<s16>(y2));
                table.push_back({static_cast<s16>(x1), static_cast<s16>(y1), static_cast<s16>(x2 - x1 + 1),
                                 static_cast<s16>(y2 - y1 + 1)});
            }
            else if (what <= 4 && !table.empty())
            {
                const std::size_t victim = static_cast<std::size_t>(below(static_cast<s32>(table.size())));
                const PSX_RECT gone = table[victim];
                Vram_free_495A60(PSX_Point{gone.x, gone.y}, PSX_Point{gone.w, gone.h});
                table.erase(table.begin() + static_cast<std::ptrdiff_t>(victim));
            }
            else
            {
                const s32 depthIndex = below(3);
                // Mostly sprite sizes, now and then a wide or tall one; widths of whole units.
                const bool big = below(8) == 0;
                const s32 units = 2 * (1 + below(big ? 300 : 60));
                const s32 height = 1 + below(big ? 300 : 70);
                const s32 width = units << (2 - depthIndex);
                PSX_RECT out{-1, -1, -1, -1};
                const s16 placed = Vram_alloc_4956C0(static_cast<u16>(width), static_cast<s16>(height),
                                                     depths[depthIndex], out);
                const std::optional<PSX_RECT> plain = PlainFirstFit(table, units, height, depthIndex);
                ASSERT_EQ(placed == 1, plain.has_value())
                    << "seed " << seed << " step " << step << ": " << width << "x" << height << " at depth "
                    << depths[depthIndex];
                if (plain)
                {
                    ASSERT_TRUE(RectIs(out, *plain)) << "seed " << seed << " step " << step;
                    table.push_back(out);
                }
            }

            // Any band, as the search asks about it.
            const s32 depthIndex = below(3);
            PSX_RECT probe{-1, static_cast<s16>(below(512)), static_cast<s16>(1 + below(90)),
                           static_cast<s16>(1 + below(60))};
            const s32 plainX = PlainRightmost(table, probe, depthIndex);
            ASSERT_EQ(Vram_Is_Area_Free_4958F0(probe, depthIndex), plainX >= 0 ? 1 : 0)
                << "seed " << seed << " step " << step;
            if (plainX >= 0)
            {
                EXPECT_EQ(probe.x, plainX) << "seed " << seed << " step " << step;
            }
        }
    }
}

TEST_F(VramAllocatorTest, RepeatedSizesArePlacedWhereAWalkOverEveryPlaceDoesAcrossReservationsAndFrees)
{
    // A few small sizes asked for again and again (more sizes than the search remembers), between
    // reservations, frees and resets, until video memory is full: each must land where the plain
    // walk puts it, and fail where it finds no room.
    const u16 depths[] = {4, 8, 16};
    struct Size
    {
        s32 units;
        s32 height;
        s32 depthIndex;
    };
    for (u32 seed = 1; seed <= 4; ++seed)
    {
        std::mt19937 random(seed * 7919u);
        const auto below = [&](s32 n) { return static_cast<s32>(random() % static_cast<u32>(n)); };
        std::vector<Size> sizes;
        for (s32 i = 0; i < 11; ++i)
        {
            sizes.push_back({2 * (1 + below(40)), 1 + below(60), below(3)});
        }
        Vram_init_495660();
        std::vector<PSX_RECT> table;
        for (s32 step = 0; step < 260; ++step)
        {
            const s32 what = below(40);
            if (what == 0)
            {
                const s32 x1 = below(1024);
                const s32 y1 = below(512);
                const s32 x2 = x1 + below(120) - 2;
                const s32 y2 = y1 + below(60) - 2;
                Vram_alloc_explicit_4955F0(static_cast<s16>(x1), static_cast<s16>(y1), static_cast<s16>(x2),
                                           static_cast<s16>(y2));
                table.push_back({static_cast<s16>(x1), static_cast<s16>(y1), static_cast<s16>(x2 - x1 + 1),
                                 static_cast<s16>(y2 - y1 + 1)});
            }
            else if (what <= 4 && !table.empty())
            {
                const std::size_t victim = static_cast<std::size_t>(below(static_cast<s32>(table.size())));
                const PSX_RECT gone = table[victim];
                Vram_free_495A60(PSX_Point{gone.x, gone.y}, PSX_Point{gone.w, gone.h});
                table.erase(table.begin() + static_cast<std::ptrdiff_t>(victim));
            }
            else if (what == 5 && below(8) == 0)
            {
                Vram_init_495660();
                table.clear();
            }
            else
            {
                // Mostly the first few sizes, as a burst of one kind of particle asks.
                const Size& size = sizes[static_cast<std::size_t>(below(3) == 0 ? below(11) : below(3))];
                const s32 width = size.units << (2 - size.depthIndex);
                PSX_RECT out{-1, -1, -1, -1};
                const s16 placed = Vram_alloc_4956C0(static_cast<u16>(width), static_cast<s16>(size.height),
                                                     depths[size.depthIndex], out);
                // A full table refuses everything.
                const std::optional<PSX_RECT> plain =
                    table.size() < static_cast<std::size_t>(kVramMaxAllocations)
                        ? PlainFirstFit(table, size.units, size.height, size.depthIndex)
                        : std::nullopt;
                ASSERT_EQ(placed == 1, plain.has_value()) << "seed " << seed << " step " << step;
                if (plain)
                {
                    ASSERT_TRUE(RectIs(out, *plain)) << "seed " << seed << " step " << step;
                    table.push_back(out);
                }
            }
        }
    }
}

TEST_F(VramAllocatorTest, BandsAskedForAgainAnswerAsAWalkDoesWhileBlocksComeAndGoAcrossThem)
{
    // A few bands asked about again and again while blocks of every width (odd ones, one unit,
    // overlapping ones, inside out ones) are reserved across their rows and taken out again, and
    // blocks of the bands' own sizes are placed among them, as a burst of effects makes and gives
    // back its blocks: what the search keeps of a band over a block that goes must be what a walk
    // over every place finds.
    const u16 depths[] = {4, 8, 16};
    struct Band
    {
        s16 y;
        s16 h;
        s16 units;
        s32 depthIndex;
    };
    for (u32 seed = 1; seed <= 10; ++seed)
    {
        std::mt19937 random(seed * 104729u);
        const auto below = [&](s32 n) { return static_cast<s32>(random() % static_cast<u32>(n)); };
        Vram_init_495660();
        // Rows 0 to 99 are full, so that small blocks are placed on the bands' rows.
        Vram_alloc_explicit_4955F0(0, 0, 1023, 99);
        std::vector<PSX_RECT> table = {{0, 0, 1024, 100}};
        std::vector<Band> bands;
        for (s32 i = 0; i < 3; ++i)
        {
            bands.push_back({static_cast<s16>(100 + below(12)), static_cast<s16>(1 + below(10)),
                             static_cast<s16>(2 * (1 + below(12))), below(3)});
        }
        for (s32 step = 0; step < 300; ++step)
        {
            const s32 what = below(10);
            if (what <= 3 && table.size() < 90)
            {
                // Mostly narrow blocks near the right, where the bands' answers lie.
                const s32 x1 = below(3) == 0 ? below(1024) : 1024 - 1 - below(160);
                const s32 y1 = 100 + below(24) - 4;
                const s32 x2 = x1 + below(14) - 1;
                const s32 y2 = y1 + below(12) - 1;
                Vram_alloc_explicit_4955F0(static_cast<s16>(x1), static_cast<s16>(y1), static_cast<s16>(x2),
                                           static_cast<s16>(y2));
                table.push_back({static_cast<s16>(x1), static_cast<s16>(y1), static_cast<s16>(x2 - x1 + 1),
                                 static_cast<s16>(y2 - y1 + 1)});
            }
            else if (what <= 7 && table.size() > 1)
            {
                // The full rows stay.
                const std::size_t victim = 1 + static_cast<std::size_t>(below(static_cast<s32>(table.size()) - 1));
                const PSX_RECT gone = table[victim];
                Vram_free_495A60(PSX_Point{gone.x, gone.y}, PSX_Point{gone.w, gone.h});
                table.erase(table.begin() + static_cast<std::ptrdiff_t>(victim));
            }
            else if (table.size() < 90)
            {
                const Band& band = bands[static_cast<std::size_t>(below(3))];
                const s32 width = band.units << (2 - band.depthIndex);
                PSX_RECT out{-1, -1, -1, -1};
                const s16 placed =
                    Vram_alloc_4956C0(static_cast<u16>(width), band.h, depths[band.depthIndex], out);
                const std::optional<PSX_RECT> plain = PlainFirstFit(table, band.units, band.h, band.depthIndex);
                ASSERT_EQ(placed == 1, plain.has_value()) << "seed " << seed << " step " << step;
                if (plain)
                {
                    ASSERT_TRUE(RectIs(out, *plain)) << "seed " << seed << " step " << step;
                    table.push_back(out);
                }
            }

            for (const Band& band : bands)
            {
                PSX_RECT probe{-1, band.y, band.units, band.h};
                const s32 plainX = PlainRightmost(table, probe, band.depthIndex);
                ASSERT_EQ(Vram_Is_Area_Free_4958F0(probe, band.depthIndex), plainX >= 0 ? 1 : 0)
                    << "seed " << seed << " step " << step;
                if (plainX >= 0)
                {
                    ASSERT_EQ(probe.x, plainX) << "seed " << seed << " step " << step;
                }
            }
        }
    }
}

TEST_F(VramAllocatorTest, PalettesGoWhereAWalkOverEverySlotPutsThem)
{
    // Random allocations of each size and frees of live palettes over a band of 4 rows, so that
    // rows fill and gaps of every length open; each one must take the slot a walk over every row
    // and slot from the left finds. The band is set up afresh for each seed, after the last one
    // left it full: what the search learnt of the old band must not hold for the new one.
    for (const u32 seed : {7u, 8u, 9u})
    {
        Pal_Area_Init_483080(0, 240, 512, 4);
        std::mt19937 random(seed);
        std::vector<u32> used(4, 0);
        struct Live
        {
            PSX_Point at;
            s16 colours;
        };
        std::vector<Live> live;
        const s16 sizes[] = {16, 64, 256};
        for (s32 step = 0; step < 3000; ++step)
        {
            if (random() % 3 == 0 && !live.empty())
            {
                const std::size_t victim = random() % live.size();
                const Live gone = live[victim];
                Pal_free_483390(gone.at, gone.colours);
                const s32 slots = gone.colours / 16;
                used[static_cast<std::size_t>(gone.at.y - 240)] &= ~(((1u << slots) - 1) << (gone.at.x / 16));
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
                continue;
            }
            const s16 colours = sizes[random() % 3];
            const s32 slots = colours / 16;
            const u32 mask = (1u << slots) - 1;
            std::optional<PSX_Point> plain;
            for (s32 row = 0; row < 4 && !plain; ++row)
            {
                for (s32 position = 0; position <= 32 - slots && !plain; ++position)
                {
                    if ((used[static_cast<std::size_t>(row)] & (mask << position)) == 0)
                    {
                        plain = PSX_Point{static_cast<s16>(16 * position), static_cast<s16>(240 + row)};
                        used[static_cast<std::size_t>(row)] |= mask << position;
                    }
                }
            }
            PSX_RECT out{-1, -1, -1, -1};
            const s16 placed = Pal_Allocate_483110(out, static_cast<u32>(colours));
            ASSERT_EQ(placed == 1, plain.has_value()) << "seed " << seed << " step " << step;
            if (plain)
            {
                ASSERT_EQ(out.x, plain->x) << "seed " << seed << " step " << step;
                ASSERT_EQ(out.y, plain->y) << "seed " << seed << " step " << step;
                live.push_back({*plain, colours});
            }
        }
        // Fill what is left, so that the next band starts after a full one.
        PSX_RECT out{};
        for (s32 slot = 0; slot < 4 * 32 && Pal_Allocate_483110(out, 16) == 1; ++slot)
        {
        }
        EXPECT_EQ(Pal_Allocate_483110(out, 16), 0) << "seed " << seed;
    }
}

TEST_F(VramAllocatorTest, PalettesTakeTheLowestFreeSlotsRowByRow)
{
    ReserveLikeTheDisplay();
    struct Step
    {
        u32 colours;
        s16 x;
        s16 y;
    };
    const Step steps[] = {
        {16, 0, 240}, {16, 16, 240}, {64, 32, 240}, {256, 96, 240},
        // Slots 22 to 31 are left: sixteen no longer fit in row 0.
        {256, 0, 241}, {64, 352, 240}, {16, 416, 240},
    };
    for (const Step& step : steps)
    {
        PSX_RECT out{-1, -1, -1, 3};
        ASSERT_EQ(Pal_Allocate_483110(out, step.colours), 1) << step.colours;
        EXPECT_TRUE(RectIs(out, {step.x, step.y, static_cast<s16>(step.colours), 3})) << step.colours;
    }

    PSX_RECT out{7, 7, 7, 7};
    for (const u32 colours : {0u, 32u, 128u, 65536u + 16u})
    {
        EXPECT_EQ(Pal_Allocate_483110(out, colours), 0) << colours;
    }
    EXPECT_TRUE(RectIs(out, {7, 7, 7, 7}));
}

TEST_F(VramAllocatorTest, FreedPaletteSlotsAreReusedAndAFreeTwiceStaysFree)
{
    ReserveLikeTheDisplay();
    PSX_RECT out{};
    ASSERT_EQ(Pal_Allocate_483110(out, 16), 1);
    ASSERT_EQ(Pal_Allocate_483110(out, 16), 1);
    ASSERT_EQ(Pal_Allocate_483110(out, 64), 1);
    ASSERT_TRUE(RectIs(out, {32, 240, 64, out.h}));

    Pal_free_483390(PSX_Point{32, 240}, 64);
    Pal_free_483390(PSX_Point{32, 240}, 64);
    ASSERT_EQ(Pal_Allocate_483110(out, 64), 1);
    EXPECT_EQ(out.x, 32) << "the second free must not mark the slots used again";
    ASSERT_EQ(Pal_Allocate_483110(out, 16), 1);
    EXPECT_EQ(out.x, 96);

    Pal_free_483390(PSX_Point{16, 240}, 16);
    ASSERT_EQ(Pal_Allocate_483110(out, 16), 1);
    EXPECT_TRUE(RectIs(out, {16, 240, 16, out.h}));

    // Unknown counts and places outside the band or past a row's end free nothing.
    Pal_free_483390(PSX_Point{0, 240}, 32);
    Pal_free_483390(PSX_Point{0, 239}, 16);
    Pal_free_483390(PSX_Point{0, 272}, 16);
    Pal_free_483390(PSX_Point{-16, 240}, 16);
    Pal_free_483390(PSX_Point{496, 240}, 256);
    Pal_free_483390(PSX_Point{512, 240}, 16);
    ASSERT_EQ(Pal_Allocate_483110(out, 16), 1);
    EXPECT_TRUE(RectIs(out, {112, 240, 16, out.h}));
}

TEST_F(VramAllocatorTest, PaletteBandHasAtMost77RowsAndNoneBeforeItIsSetUp)
{
    PSX_RECT out{};
    Pal_Area_Init_483080(0, 0, 640, 0);
    EXPECT_EQ(Pal_Allocate_483110(out, 16), 0);

    Pal_Area_Init_483080(0, 0, 1024, 100);
    for (s32 i = 0; i < 2 * kPalMaxRows; ++i)
    {
        ASSERT_EQ(Pal_Allocate_483110(out, 256), 1) << i;
        EXPECT_EQ(out.y, i / 2);
    }
    EXPECT_EQ(Pal_Allocate_483110(out, 256), 0);
    ASSERT_EQ(Pal_Allocate_483110(out, 64), 0);
}

TEST_F(VramAllocatorTest, ColoursAreMadeFromTheTopFiveBitsOfEachComponent)
{
    struct Case
    {
        u8 r;
        u8 g;
        u8 b;
        s16 semiTransparent;
        u32 colour;
    };
    const Case cases[] = {
        {255, 255, 255, 0, 0x7FFF}, {8, 16, 24, 1, 0x8C41}, {7, 7, 7, 0, 0x0000},
        {0, 0, 255, 0, 0x7C00},     {255, 0, 0, 5, 0x801F}, {0, 0, 0, 1, 0x8000},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Pal_Make_Colour_4834C0(c.r, c.g, c.b, c.semiTransparent), c.colour)
            << +c.r << ", " << +c.g << ", " << +c.b << ", " << c.semiTransparent;
    }
}

using VramAllocatorVramTest = PsxVramTest;

TEST_F(VramAllocatorVramTest, TheDisplayReservesItsAreaAndThePaletteBand)
{
    BaseGameAutoPlayer* savedAutoPlayer = GetGameAutoPlayer();
    SetGameAutoPlayer(nullptr);
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 300, 1023, 300);
    gPsxDisplay_5C1130.ctor_41DC30();

    // The reset forgot the earlier reservation; the band's first palette is at its top-left.
    PSX_RECT probe{0, 300, 256, 1};
    EXPECT_EQ(Vram_Is_Area_Free_4958F0(probe, 2), 1);
    PSX_RECT palette{};
    ASSERT_EQ(Pal_Allocate_483110(palette, 256), 1);
    EXPECT_TRUE(RectIs(palette, {0, 240, 256, palette.h}));

    // With everything right of x 640 taken, rows 0 to 271 have no room left of it.
    Vram_alloc_explicit_4955F0(640, 0, 1023, 511);
    for (const s16 y : {0, 239, 240, 271})
    {
        probe = PSX_RECT{0, y, 2, 1};
        EXPECT_EQ(Vram_Is_Area_Free_4958F0(probe, 2), 0) << y;
    }
    probe = PSX_RECT{0, 272, 2, 1};
    ASSERT_EQ(Vram_Is_Area_Free_4958F0(probe, 2), 1);
    EXPECT_EQ(probe.x, 638);

    // Two reservations, each freed as it was made: the display area, then the band.
    Vram_free_495A60(PSX_Point{0, 0}, PSX_Point{640, 272});
    probe = PSX_RECT{0, 0, 2, 1};
    ASSERT_EQ(Vram_Is_Area_Free_4958F0(probe, 2), 1);
    EXPECT_EQ(probe.x, 638);
    probe = PSX_RECT{0, 240, 2, 1};
    EXPECT_EQ(Vram_Is_Area_Free_4958F0(probe, 2), 0);
    Vram_free_495A60(PSX_Point{0, 240}, PSX_Point{640, 32});
    probe = PSX_RECT{0, 240, 2, 32};
    ASSERT_EQ(Vram_Is_Area_Free_4958F0(probe, 2), 1);
    EXPECT_EQ(probe.x, 638);

    SetGameAutoPlayer(savedAutoPlayer);
    Pal_Area_Init_483080(0, 0, 0, 0);
    Vram_init_495660();
}

TEST_F(VramAllocatorTest, AResetLetsTheDebugFontReserveItsAreasAgain)
{
    const auto fontAreaTaken = [] {
        // A 64-unit probe on row 256 sits at 960 unless the font's area at 960 to 991 is taken.
        PSX_RECT probe{0, 256, 64, 1};
        EXPECT_EQ(Vram_Is_Area_Free_4958F0(probe, 2), 1);
        return probe.x == 896;
    };
    DebugFont_Init_4DCF40();
    EXPECT_TRUE(fontAreaTaken());
    Vram_init_495660();
    EXPECT_FALSE(fontAreaTaken());
    DebugFont_Init_4DCF40();
    EXPECT_TRUE(fontAreaTaken());
}

TEST_F(VramAllocatorVramTest, PalettesAreWrittenThroughTheRendererAndReadBack)
{
    IRenderer::CreateRenderer(IRenderer::Renderers::Software);
    const std::vector<u16> colours = {0x801F, 0x03E0, 0x7C00, 0x0001};
    const u16 beside = Pixel(36, 241);
    PSX_RECT written{};
    Pal_Set_483510(PSX_Point{32, 241}, 4, reinterpret_cast<const u8*>(colours.data()), &written);
    EXPECT_TRUE(RectIs(written, {32, 241, 4, 1}));
    EXPECT_EQ(Pixel(32, 241), 0xF820);
    EXPECT_EQ(Pixel(36, 241), beside);

    std::vector<u16> readBack(4, 0xDEAD);
    PSX_RECT read{};
    Pal_Copy_483560(PSX_Point{32, 241}, 4, readBack.data(), &read);
    EXPECT_TRUE(RectIs(read, {32, 241, 4, 1}));
    EXPECT_EQ(readBack, colours);
    IRenderer::FreeRenderer();
}

} // namespace

} // namespace VramAllocatorTests
