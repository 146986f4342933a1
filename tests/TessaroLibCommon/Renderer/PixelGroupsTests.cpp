/*
 * Checks that shading pixels in SIMD groups gives the same values as looking each pixel up in the
 * blend and modulation tables. The fixture sets the display type so that the tables are freshly
 * built; TableBlend and TableModulate then give the expected pixel, while ForEachWidth hands each
 * test the row operations of one group width to run over the same input. Further tests cover the
 * check of the tables against their formulas, which the group results rely on, and the overlap
 * arithmetic for video memory that is read and written at once.
 */
#include "Renderer/PixelGroups.hpp"

#include "Renderer/DisplayType.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <vector>

namespace PixelGroupsTests {

namespace {

// Components must already be 0 to 31, as nothing is masked: 32 in blue would land in bit 5, the
// semi-transparency flag, which is otherwise left clear.
u16 Pack(s32 r, s32 g, s32 b)
{
    return static_cast<u16>((r << 11) | (g << 6) | b);
}

// The table forms, one pixel at a time, as the pixel-by-pixel paths read them.
u16 TableBlend(s32 mode, u16 f, u16 b)
{
    // The source value picks the table row and the destination value the column. Entries are
    // already shifted into their channel's place, so joining them with OR is enough, and bit 5 of
    // both inputs is dropped.
    const SemiTransTables& t = sPsx_abr_lut_C215E0[mode];
    return static_cast<u16>(t.mRed[f >> 11][b >> 11] | t.mGreen[(f >> 6) & 31][(b >> 6) & 31] |
                            t.mBlue[f & 31][b & 31]);
}

u16 TableModulate(u16 texel, s32 redK, s32 greenK, s32 blueK)
{
    // Each step must be 0 to 31. The result has bit 5 clear even when the texel had it set, so
    // callers that blend by that bit must test the original texel.
    return static_cast<u16>(stru_C146C0.mRed[redK][texel >> 11] | stru_C146C0.mGreen[greenK][(texel >> 6) & 31] |
                            stru_C146C0.mBlue[blueK][texel & 31]);
}

// Calls body(rows, name) with the row operations of every width this processor runs.
template <class Body>
void ForEachWidth(Body&& body)
{
    // The operations are passed as an empty object so that a generic lambda can recover their type
    // with decltype. AVX2 code is entered just when the processor has it, as its instructions
    // would fault elsewhere.
    body(PixelGroups::Rows<PixelGroups::Sse2Tag>{}, "SSE2");
    if (PixelGroups::ProcessorHasAvx2())
    {
        body(PixelGroups::Rows<PixelGroups::Avx2Tag>{}, "AVX2");
    }
}

// The blend of each source over its destination, as a row of texels over a row of pixels. A
// source of 0 is transparent to the row shading, so such lanes keep their destination.
template <class GroupRows, s32 Mode>
std::vector<u16> GroupBlend(const std::vector<u16>& sources, const std::vector<u16>& destinations)
{
    // The row is shaded in place, so the output starts as a copy of the destinations. Both lists
    // must have the same length.
    std::vector<u16> out = destinations;
    GroupRows::ShadeRow(out.data(), sources.data(), static_cast<s32>(sources.size()),
                        PixelGroups::Shading<false, PixelGroups::Blending::eAlways, Mode, false>{});
    return out;
}

class PixelGroupsTest : public ::testing::Test
{
protected:
    // A failed display type ends set-up here, before a test can compare against tables that were
    // not built.
    void SetUp() override { ASSERT_EQ(PSX_EMU_SetDispType_4F9960(2), 0); }
    // Builds the tables again, so that entries changed by a test do not reach the next one even if
    // it stopped early.
    void TearDown() override { PSX_EMU_SetDispType_4F9960(2); }
};

// Every pair of values in every pair of channels, the third channel and both semi-transparency
// bits varied alongside: each channel of the group form is the table's, and no channel reaches
// into another.
TEST_F(PixelGroupsTest, BlendsMatchTheTablesInEveryMode)
{
    // The group form stands in for the tables' formulas, so comparing the two means something only
    // while the tables still hold them.
    ASSERT_TRUE(ColourTablesFollowTheirFormulas());
    std::vector<u16> sources;
    std::vector<u16> destinations;
    // Channel positions: red 0, green 1, blue 2.
    const auto pack = [](const std::array<s32, 3>& c, bool stp) {
        return static_cast<u16>(Pack(c[0], c[1], c[2]) | (stp ? 0x20 : 0));
    };
    // The channel pairs are red with green, green with blue and blue with red. Each takes 32 * 32
    // * 32 * 32 combinations, about 3.1 million pixels in the three rounds.
    for (s32 first = 0; first < 3; ++first)
    {
        const s32 second = (first + 1) % 3;
        const s32 third = (first + 2) % 3;
        for (s32 f1 = 0; f1 < 32; ++f1)
        {
            for (s32 b1 = 0; b1 < 32; ++b1)
            {
                for (s32 f2 = 0; f2 < 32; ++f2)
                {
                    for (s32 b2 = 0; b2 < 32; ++b2)
                    {
                        std::array<s32, 3> f{};
                        std::array<s32, 3> b{};
                        f[first] = f1;
                        b[first] = b1;
                        f[second] = f2;
                        b[second] = b2;
                        // The third channel is derived from the loop values instead of being
                        // looped over: f1 = 10 and b2 = 9 give (10 + 27) & 31 = 5. It keeps
                        // changing, so a carry into or out of it would show.
                        f[third] = (f1 + 3 * b2) & 31;
                        b[third] = (b1 + 5 * f2) & 31;
                        sources.push_back(pack(f, (f2 ^ b1) & 1));
                        destinations.push_back(pack(b, (f1 ^ b2) & 1));
                    }
                }
            }
        }
    }
    ForEachWidth([&](auto rows, const char* width) {
        using GroupRows = decltype(rows);
        // The mode is a template argument, so the four calls are written out and the loop below
        // indexes their results.
        const std::vector<u16> results[4] = {
            GroupBlend<GroupRows, 0>(sources, destinations), GroupBlend<GroupRows, 1>(sources, destinations),
            GroupBlend<GroupRows, 2>(sources, destinations), GroupBlend<GroupRows, 3>(sources, destinations)};
        for (s32 mode = 0; mode < 4; ++mode)
        {
            s32 wrong = 0;
            for (std::size_t i = 0; i < sources.size(); ++i)
            {
                // A source is transparent only when the whole word is 0. Black with bit 5 set is
                // 0x0020, which does blend, so the test is on the word and not on the colour.
                const u16 expected = sources[i] == 0 ? destinations[i] : TableBlend(mode, sources[i], destinations[i]);
                // Counts each mismatch but prints the first three, so that a broken mode does not
                // flood the log with millions of lines.
                if (results[mode][i] != expected && wrong++ < 3)
                {
                    ADD_FAILURE() << width << " mode " << mode << " source 0x" << std::hex << sources[i]
                                  << " destination 0x" << destinations[i] << " gives 0x" << results[mode][i];
                }
            }
            EXPECT_EQ(wrong, 0) << width << " mode " << mode;
        }
    });
}

// Every texel under every colour-component step (0-31, a component / 8), each channel with its own.
TEST_F(PixelGroupsTest, ModulationMatchesTheTables)
{
    ASSERT_TRUE(ColourTablesFollowTheirFormulas());
    std::vector<u16> texels(0x10000);
    for (s32 texel = 0; texel < 0x10000; ++texel)
    {
        texels[texel] = static_cast<u16>(texel);
    }
    ForEachWidth([&](auto rows, const char* width) {
        s32 wrong = 0;
        for (s32 k = 0; k < 32; ++k)
        {
            // The offsets 11 and 23 keep the three steps different from one another for each k, so
            // swapped channels would be noticed, while every channel still passes through all 32
            // steps.
            const s32 redK = k;
            const s32 greenK = (k + 11) & 31;
            const s32 blueK = (k + 23) & 31;
            // With zero: every texel, 0 included, is modulated.
            std::vector<u16> out(texels.size());
            decltype(rows)::ShadeRow(out.data(), texels.data(), static_cast<s32>(texels.size()),
                                     PixelGroups::Shading<true, PixelGroups::Blending::eNone, 0, true>{redK, greenK, blueK});
            for (s32 texel = 0; texel < 0x10000; ++texel)
            {
                wrong += out[texel] != TableModulate(static_cast<u16>(texel), redK, greenK, blueK);
            }
        }
        EXPECT_EQ(wrong, 0) << width;
    });
}

// A component of 128 to 135 (step 16) is the only one under which the modulation tables keep every
// channel value, saturation included; the group form takes its own path for it.
TEST_F(PixelGroupsTest, OnlyTheNeutralStepKeepsEveryChannel)
{
    for (s32 component = 0; component < 256; ++component)
    {
        // Components 128 to 135 all divide down to step 16, which is why eight components share
        // the neutral step.
        const s32 k = component / 8;
        bool keeps = true;
        for (s32 t = 0; t < 32; ++t)
        {
            keeps = keeps && stru_C1D1C0.mEntries[k][t] == t && stru_C146C0.mRed[k][t] == t << 11 &&
                    stru_C146C0.mGreen[k][t] == t << 6 && stru_C146C0.mBlue[k][t] == t;
        }
        // Compared both ways: step 16 must keep all 32 values in each table, and the other steps
        // must change at least one.
        EXPECT_EQ(keeps, k == PixelGroups::kNeutralModulation) << "component " << component;
    }
    using PixelGroups::Blending;
    // Neutral needs modulation switched on and all three steps at 16. The extra parentheses keep
    // the commas of the template arguments from splitting the macro's argument.
    EXPECT_TRUE((PixelGroups::Shading<true, Blending::eNone, 0, false>{16, 16, 16}.NeutralModulation()));
    EXPECT_FALSE((PixelGroups::Shading<true, Blending::eNone, 0, false>{16, 17, 16}.NeutralModulation()));
    EXPECT_FALSE((PixelGroups::Shading<true, Blending::eNone, 0, false>{16, 16, 15}.NeutralModulation()));
    EXPECT_FALSE((PixelGroups::Shading<false, Blending::eNone, 0, false>{16, 16, 16}.NeutralModulation()));
}

// Every texel over random pixels through the neutral modulation, in every modulated kind, every
// mode and both widths, by row, fetched and by rectangle: the tables' modulation by 16.
TEST_F(PixelGroupsTest, NeutralModulationMatchesTheTablesForEveryTexel)
{
    using PixelGroups::Blending;
    ASSERT_TRUE(ColourTablesFollowTheirFormulas());
    constexpr s32 kK = PixelGroups::kNeutralModulation;
    std::mt19937 random(1287);
    std::vector<u16> texels(0x10000);
    std::vector<u16> under(texels.size());
    for (s32 texel = 0; texel < 0x10000; ++texel)
    {
        texels[texel] = static_cast<u16>(texel);
        // Keeps the low 16 bits of each random number, so bit 5 of the pixels underneath varies
        // too.
        under[texel] = static_cast<u16>(random());
    }
    const auto stp = [](u16 t) { return (t & 0x20) != 0; };
    const auto modulate = [](u16 t) { return TableModulate(t, kK, kK, kK); };

    ForEachWidth([&](auto rows, const char* width) {
        using GroupRows = decltype(rows);
        const auto check = [&](const char* name, const auto& shading, auto expected) {
            // Makes sure that the special path is the one being tested; with other steps the
            // comparison could pass through general modulation.
            ASSERT_TRUE(shading.NeutralModulation());
            std::vector<u16> want(texels.size());
            for (s32 i = 0; i < 0x10000; ++i)
            {
                want[i] = expected(texels[i], under[i]);
            }
            std::vector<u16> row = under;
            GroupRows::ShadeRow(row.data(), texels.data(), 0x10000, shading);
            EXPECT_EQ(row, want) << width << " " << name << " by row";
            std::vector<u16> fetched = under;
            s32 next = 0;
            // The fetch hands out texels in sequence, so this form must call it once per pixel and
            // in order; an extra call would read past the end.
            GroupRows::ShadeRowFetched(fetched.data(), 0x10000, [&] { return texels[next++]; }, shading);
            EXPECT_EQ(fetched, want) << width << " " << name << " fetched";
            // 250 of each 256 in rows of 256, so that every row has a tail.
            std::vector<u16> rect = under;
            // Both strides are 256 pixels and the width is 250, which is a multiple of neither 8
            // nor 16. Columns 250 to 255 must keep what was underneath.
            GroupRows::ShadeRect(rect.data(), 256, texels.data(), 256, 250, 256, shading);
            for (s32 i = 0; i < 0x10000; ++i)
            {
                if ((i & 255) >= 250)
                {
                    want[i] = under[i];
                }
            }
            EXPECT_EQ(rect, want) << width << " " << name << " by rectangle";
        };
        const auto neutral = [](auto s) {
            s.mRedK = kK;
            s.mGreenK = kK;
            s.mBlueK = kK;
            return s;
        };
        check("modulate", neutral(PixelGroups::Shading<true, Blending::eNone, 0, false>{}),
              [&](u16 t, u16 p) { return t ? modulate(t) : p; });
        check("modulate with zero", neutral(PixelGroups::Shading<true, Blending::eNone, 0, true>{}),
              [&](u16 t, u16) { return modulate(t); });
        for (s32 mode = 0; mode < 4; ++mode)
        {
            // Turns the run-time mode into a type whose value is a compile-time constant, as
            // Shading takes the mode as a template argument.
            PixelGroups::WithMode(mode, [&](auto m) {
                constexpr s32 kMode = decltype(m)::value;
                check("modulate and blend", neutral(PixelGroups::Shading<true, Blending::eAlways, kMode, false>{}),
                      [&](u16 t, u16 p) { return t ? TableBlend(kMode, modulate(t), p) : p; });
                check("modulate, blend when stp",
                      neutral(PixelGroups::Shading<true, Blending::eWhenStp, kMode, false>{}), [&](u16 t, u16 p) {
                          // Whether to blend is decided by the original texel's bit 5, because the
                          // modulated value has lost it.
                          return t ? (stp(t) ? TableBlend(kMode, modulate(t), p) : modulate(t)) : p;
                      });
            });
        }
    });
}

TEST_F(PixelGroupsTest, TablesAreCheckedAgainstTheirFormulas)
{
    // True straight after set-up, with no call to CheckColourTables in the test itself.
    EXPECT_TRUE(ColourTablesFollowTheirFormulas());
    u16& blend = sPsx_abr_lut_C215E0[3].mGreen[7][30];
    const u16 savedBlend = blend;
    // Flips the lowest green bit of one entry in one mode, the smallest change the check has to
    // notice. CheckColourTables is called after each edit, before the verdict is asked for.
    blend ^= 1 << 6;
    CheckColourTables();
    EXPECT_FALSE(ColourTablesFollowTheirFormulas());
    blend = savedBlend;
    CheckColourTables();
    EXPECT_TRUE(ColourTablesFollowTheirFormulas());

    // The last entry of the table, so a check that stops one short would miss it.
    u8& modulation = stru_C1D1C0.mEntries[31][31];
    const u8 savedModulation = modulation;
    modulation = 30;
    CheckColourTables();
    EXPECT_FALSE(ColourTablesFollowTheirFormulas());
    modulation = savedModulation;
    CheckColourTables();
    EXPECT_TRUE(ColourTablesFollowTheirFormulas());
}

// The modulation of the row-shading test: darker, neutral and brightest.
constexpr s32 kRedK = 9;
// Green is at the neutral step, but red and blue are not, so NeutralModulation is false and the
// general modulation is tested here.
constexpr s32 kGreenK = 16;
constexpr s32 kBlueK = 31;

// The shading of a whole row against the same decisions made pixel by pixel through the tables,
// for rows of every length up to three groups and a half (the tails included).
TEST_F(PixelGroupsTest, RowShadingMatchesPixelByPixelDecisions)
{
    using PixelGroups::Blending;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<s32> word(0, 0xFFFF);
    const auto texel = [&] {
        // A fifth of the texels transparent.
        const s32 value = word(random);
        return static_cast<u16>(value % 5 == 0 ? 0 : value);
    };
    const auto stp = [](u16 t) { return (t & 0x20) != 0; };

    ForEachWidth([&](auto rows, const char* width) {
        using GroupRows = decltype(rows);
        const auto check = [&](const char* name, const auto& shading, auto expected) {
            // With 8 lanes the counts run from 1 to 28: rows shorter than a group, exact
            // multiples, and each tail length between them.
            for (s32 count = 1; count <= 3 * GroupRows::kLanes + GroupRows::kLanes / 2; ++count)
            {
                std::vector<u16> texels(count);
                // One spare pixel at each end, so that a write outside the row changes a value
                // that is compared.
                std::vector<u16> pixels(count + 2);
                for (u16& t : texels)
                {
                    t = texel();
                }
                for (u16& p : pixels)
                {
                    p = static_cast<u16>(word(random));
                }
                std::vector<u16> want = pixels;
                for (s32 i = 0; i < count; ++i)
                {
                    want[i + 1] = expected(texels[i], pixels[i + 1]);
                }
                // Copied before the next call shades pixels in place, so both forms start from the
                // same row.
                std::vector<u16> fetched = pixels;
                // One pixel either side stays.
                GroupRows::ShadeRow(pixels.data() + 1, texels.data(), count, shading);
                EXPECT_EQ(pixels, want) << width << " " << name << ", " << count << " pixels";
                s32 next = 0;
                GroupRows::ShadeRowFetched(fetched.data() + 1, count, [&] { return texels[next++]; }, shading);
                EXPECT_EQ(fetched, want) << width << " " << name << ", " << count << " pixels fetched";
                // The tail must not fetch a whole group: a texel source that keeps its position
                // would then be left too far along.
                EXPECT_EQ(next, count);
            }
        };
        for (s32 mode = 0; mode < 4; ++mode)
        {
            PixelGroups::WithMode(mode, [&](auto m) {
                constexpr s32 kMode = decltype(m)::value;
                const auto shading = [](auto s) {
                    s.mRedK = kRedK;
                    s.mGreenK = kGreenK;
                    s.mBlueK = kBlueK;
                    return s;
                };
                const auto modulate = [](u16 t) { return TableModulate(t, kRedK, kGreenK, kBlueK); };
                // A plain copy keeps bit 5 of the texel, unlike the modulated and blended kinds,
                // whose results have it clear.
                check("copy", shading(PixelGroups::Shading<false, Blending::eNone, kMode, false>{}),
                      [](u16 t, u16 p) { return t ? t : p; });
                check("copy with zero", shading(PixelGroups::Shading<false, Blending::eNone, kMode, true>{}),
                      [](u16 t, u16) { return t; });
                check("blend", shading(PixelGroups::Shading<false, Blending::eAlways, kMode, false>{}),
                      [&](u16 t, u16 p) { return t ? TableBlend(kMode, t, p) : p; });
                check("blend when stp", shading(PixelGroups::Shading<false, Blending::eWhenStp, kMode, false>{}),
                      [&](u16 t, u16 p) { return t ? (stp(t) ? TableBlend(kMode, t, p) : t) : p; });
                check("modulate", shading(PixelGroups::Shading<true, Blending::eNone, kMode, false>{}),
                      [&](u16 t, u16 p) { return t ? modulate(t) : p; });
                check("modulate with zero", shading(PixelGroups::Shading<true, Blending::eNone, kMode, true>{}),
                      [&](u16 t, u16) { return modulate(t); });
                check("modulate and blend", shading(PixelGroups::Shading<true, Blending::eAlways, kMode, false>{}),
                      [&](u16 t, u16 p) { return t ? TableBlend(kMode, modulate(t), p) : p; });
                check("modulate, blend when stp",
                      shading(PixelGroups::Shading<true, Blending::eWhenStp, kMode, false>{}), [&](u16 t, u16 p) {
                          // The modulated colour is worked out once, but the choices are still
                          // made on t: a non-zero texel can modulate to 0 and must be drawn all
                          // the same.
                          const u16 m = modulate(t);
                          return t ? (stp(t) ? TableBlend(kMode, m, p) : m) : p;
                      });

                // A colour over pixels taken with a mask, as the blended tile and flat spans do.
                for (s32 count = 1; count <= 2 * GroupRows::kLanes + 3; ++count)
                {
                    const u16 colour = static_cast<u16>(word(random) & ~0x20);
                    std::vector<u16> pixels(count + 2);
                    for (u16& p : pixels)
                    {
                        p = static_cast<u16>(word(random));
                    }
                    std::vector<u16> want = pixels;
                    for (s32 i = 0; i < count; ++i)
                    {
                        // The mask clears the two lowest bits of the pixel underneath, both in
                        // blue, before blending: blue 31 counts as 28. No colour is treated as
                        // transparent here, so 0 is blended too.
                        want[i + 1] = TableBlend(kMode, colour, pixels[i + 1] & 0xFFFC);
                    }
                    // The template keyword is needed because GroupRows depends on the lambda's
                    // parameter.
                    GroupRows::template BlendColourOver<kMode>(pixels.data() + 1, count, colour, 0xFFFC);
                    EXPECT_EQ(pixels, want) << width << " colour over " << count << " pixels";
                }
            });
        }
    });
}

TEST(PixelGroupsOverlapTest, RingRangesAndGroupReads)
{
    // Each range covers its start and count - 1 positions after it, modulo 1024. From 1020, 8
    // positions are 1020 to 1023 and then 0 to 3, which meets 0 to 3; 4 positions stop at 1023. A
    // count of 0 meets nothing.
    const struct
    {
        s32 a, aCount, b, bCount;
        bool meet;
    } cases[] = {
        {0, 10, 10, 5, false},   // touching
        {0, 11, 10, 5, true},
        {1020, 8, 0, 4, true},   // wrapping past the end
        {1020, 4, 0, 4, false},
        {500, 1024, 3, 1, true}, // the whole ring
        {5, 0, 0, 1024, false},  // nothing read
        {700, 20, 690, 11, true},
        {700, 20, 690, 10, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(PixelGroups::RingRangesMeet(c.a, c.aCount, c.b, c.bCount, 1024), c.meet)
            << c.a << "+" << c.aCount << " and " << c.b << "+" << c.bCount;
        // The answer must not depend on which range is given first.
        EXPECT_EQ(PixelGroups::RingRangesMeet(c.b, c.bCount, c.a, c.aCount, 1024), c.meet);
    }

    u16 row[32] = {};
    // Destination first, then source. A group of 8 reads elements 1 to 8 and writes from 8: pixel
    // by pixel, element 8 would be written before it is read, but a group reads it too early.
    // Writing from 9 is clear of 8 lanes, not of 16.
    EXPECT_TRUE(PixelGroups::GroupReadsItsOwnWrites(row + 8, row + 1, 8));
    EXPECT_FALSE(PixelGroups::GroupReadsItsOwnWrites(row + 9, row + 1, 8));
    EXPECT_TRUE(PixelGroups::GroupReadsItsOwnWrites(row + 9, row + 1, 16));
    // Equal or earlier destinations are harmless: each element is read before or in the same step
    // as it is written, so grouping changes nothing.
    EXPECT_FALSE(PixelGroups::GroupReadsItsOwnWrites(row + 1, row + 1, 8));
    EXPECT_FALSE(PixelGroups::GroupReadsItsOwnWrites(row + 1, row + 5, 8));
}

} // namespace

} // namespace PixelGroupsTests
