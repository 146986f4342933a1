/*
 * Checks the display type setter, the console-to-video-memory colour conversions and the
 * reciprocal tables against fixed values, a formula or a slower path. The pixel-by-pixel
 * conversion is held to the formula first, then serves as the reference for the wider groups in
 * the rectangle tests. Output buffers are mostly prefilled with a marker colour, so a write beyond
 * the asked count or row width shows up as a changed marker. The display type, shifts, error
 * records and tables are globals, so tests that read them set them up first.
 */
#include "Renderer/DisplayType.hpp"

#include "Errors/Errors.hpp"
#include "Renderer/PixelGroups.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

namespace DisplayTypeTests {

TEST(DisplayTypeTest, OnlyTypeTwoIsAccepted)
{
    // Empties the error records, so the counts below start from zero whatever ran earlier.
    Error_ShowErrorStackToUser_4F2A70(true);
    // Fatal on failure, because the rejections below are judged by type 2 and its shifts staying
    // in force.
    ASSERT_EQ(PSX_EMU_SetDispType_4F9960(2), 0);
    EXPECT_EQ(PSX_EMU_GetDispType(), 2);
    EXPECT_EQ(sRedShift_C215C4, 11);
    EXPECT_EQ(sGreenShift_C1D180, 6);
    EXPECT_EQ(sBlueShift_C19140, 0);
    EXPECT_EQ(sSemiTransShift_C215C0, 5);
    EXPECT_EQ(Error_RecordCount(), 0);

    for (s32 type : {0, 1, 3, 4, 5, -1})
    {
        EXPECT_EQ(PSX_EMU_SetDispType_4F9960(type), -1) << type;
        EXPECT_EQ(PSX_EMU_GetDispType(), 2) << type;
        // Fatal on failure, since the next line takes record 0 and needs it to exist.
        ASSERT_EQ(Error_RecordCount(), 1) << type;
        const Error_Record& record = Error_RecordAt(0);
        EXPECT_STREQ(record.mFile, "PSXEmu/PSXEMU");
        EXPECT_EQ(record.mLine, 288);
        EXPECT_EQ(record.mCode, -1);
        EXPECT_STREQ(record.mMessage, "PSX_EMU_SetDispType_4F9960 only implemented for type 2");
        // Clears the record just checked; without this the count would be 2 on the next rejected
        // type.
        Error_ShowErrorStackToUser_4F2A70(true);
    }
    EXPECT_EQ(sRedShift_C215C4, 11);
}

TEST(DisplayTypeTest, ConsoleColoursMoveIntoTheVideoMemoryLayout)
{
    const u16 source[] = {0x801F, 0x7C00, 0x03E0, 0x0000, 0x8000, 0xFFFF, 0x0421};
    // Red moves to bits 11-15, green to 6-10, blue to 0-4 and the mask bit to bit 5. So 0x801F,
    // full red with the mask, gives 0xF800 | 0x0020 = 0xF820, and 0x0421, one step of each colour,
    // gives 0x0841.
    const u16 expected[] = {0xF820, 0x001F, 0x07C0, 0x0000, 0x0020, 0xFFFF, 0x0841};
    u16 out[7] = {};
    PSX_Pal_Conversion_4F98D0(source, out, 7);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(out[i], expected[i]) << std::hex << source[i];
    }

    // In place, and a count of 0 touches nothing.
    u16 inPlace[2] = {0x801F, 0x7C00};
    PSX_Pal_Conversion_4F98D0(inPlace, inPlace, 1);
    EXPECT_EQ(inPlace[0], 0xF820);
    EXPECT_EQ(inPlace[1], 0x7C00);
    // A stray conversion would show here: converting 0xF820 a second time gives 0x007E.
    PSX_Pal_Conversion_4F98D0(inPlace, inPlace, 0);
    EXPECT_EQ(inPlace[0], 0xF820);
}

// Every console colour, in every group width, from every alignment and with every tail length a
// group leaves, against the layout's formula; in place too.
TEST(DisplayTypeTest, GroupedConversionsGiveTheFormulaForEveryColour)
{
    const auto formula = [](u32 s) {
        return static_cast<u16>(((s >> 15) << 5) | ((s & 31) << 11) | (((s >> 5) & 31) << 6) | ((s >> 10) & 31));
    };
    std::vector<u16> expected(65536);
    for (u32 s = 0; s < 65536; ++s)
    {
        expected[s] = formula(s);
    }
    // The spare byte leaves room for the whole colour range when it starts at offset 1.
    std::vector<u8> bytes(65536 * 2 + 1);

    for (const PixelGroupWidth groups : {PixelGroupWidth::ePixelByPixel, PixelGroupWidth::eSse2, PixelGroupWidth::eWidest})
    {
        for (const std::size_t offset : {0, 1})
        {
            for (u32 s = 0; s < 65536; ++s)
            {
                // Written as bytes, low one first, because at offset 1 the colours lie at odd
                // addresses and can't be stored through a u16 pointer.
                bytes[offset + s * 2] = static_cast<u8>(s);
                bytes[offset + s * 2 + 1] = static_cast<u8>(s >> 8);
            }
            std::vector<u16> out(65536, 0xABCD);
            ConvertConsoleColours(bytes.data() + offset, out.data(), 65536, groups);
            EXPECT_EQ(out, expected) << static_cast<int>(groups) << " from offset " << offset;
        }

        // Each count up to two of the widest groups and a bit, so every tail is met; nothing past
        // the count is written. The bytes are those of the last alignment.
        for (u32 count = 0; count <= 40; ++count)
        {
            std::vector<u16> out(48, 0xABCD);
            // The last pass above left colour s at byte 1 + 2 * s, so this source starts at colour
            // 1000 and entry i must equal expected[1000 + i]. None of the colours 1000 to 1039
            // converts to 0xABCD, so a skipped entry can't pass for a converted one.
            ConvertConsoleColours(bytes.data() + 1 + 2 * 1000, out.data(), count, groups);
            for (u32 i = 0; i < out.size(); ++i)
            {
                ASSERT_EQ(out[i], i < count ? expected[1000 + i] : 0xABCD) << count << " colours, entry " << i;
            }
        }

        std::vector<u16> inPlace(65536);
        for (u32 s = 0; s < 65536; ++s)
        {
            inPlace[s] = static_cast<u16>(s);
        }
        // Source and destination are the same memory, so a group has to read its colours before it
        // stores over them.
        ConvertConsoleColours(reinterpret_cast<const u8*>(inPlace.data()), inPlace.data(), 65536, groups);
        EXPECT_EQ(inPlace, expected) << static_cast<int>(groups);
    }
}

// Rows of a rectangle from packed source rows into rows of a wider pitch, leaving what lies
// between the rows alone.
TEST(DisplayTypeTest, RowsOfARectangleAreConvertedIntoTheirPitch)
{
    // An odd width, so no row divides evenly into groups of 2, 4, 8 or 16 colours and a tail is
    // left over.
    constexpr u32 kWidth = 27;
    constexpr u32 kRows = 5;
    constexpr u32 kPitch = 40;
    std::vector<u16> source(kWidth * kRows);
    for (std::size_t i = 0; i < source.size(); ++i)
    {
        // Scatters the index over 16 bits: i = 1 gives 0x6EF3. Bits 7 to 22 of the product are
        // kept, so the result is the same for a 32-bit and a 64-bit size_t.
        source[i] = static_cast<u16>(i * 2654435761u >> 7);
    }
    std::vector<u16> expected(kWidth * kRows);
    // The source rows are packed without gaps, so one run of 135 colours gives the reference for
    // all rows.
    ConvertConsoleColours(reinterpret_cast<const u8*>(source.data()), expected.data(), kWidth * kRows,
                          PixelGroupWidth::ePixelByPixel);

    for (const PixelGroupWidth groups : {PixelGroupWidth::ePixelByPixel, PixelGroupWidth::eSse2, PixelGroupWidth::eWidest})
    {
        std::vector<u16> out(kPitch * kRows, 0x5555);
        // Pitches are in bytes, 54 and 80 here, while the width counts colours.
        ConvertConsoleColourRows(reinterpret_cast<const u8*>(source.data()), kWidth * 2,
                                 reinterpret_cast<u8*>(out.data()), kPitch * 2, kWidth, kRows, groups);
        for (u32 row = 0; row < kRows; ++row)
        {
            for (u32 x = 0; x < kPitch; ++x)
            {
                ASSERT_EQ(out[row * kPitch + x], x < kWidth ? expected[row * kWidth + x] : 0x5555)
                    << static_cast<int>(groups) << " row " << row << " column " << x;
            }
        }
    }
}

// Rectangles of every width up to a few groups, from unaligned source rows of random pitches into
// wider rows, and in place, against one colour at a time: the row tails that are converted as a
// group overlapping the one before write what one colour at a time writes and nothing past the row.
TEST(DisplayTypeTest, RowsOfEveryWidthMatchOneColourAtATime)
{
    // A fixed seed, so a failing width can be reproduced with the same standard library.
    std::mt19937 random(20261219);
    // Width 0 is included: nothing may be written, even where the pitch leaves room for colours.
    for (u32 width = 0; width <= 70; ++width)
    {
        for (const u32 rows : {1u, 3u})
        {
            // In bytes and possibly odd, so successive rows can differ in alignment; the
            // destination pitch below counts colours.
            const u32 sourcePitch = width * 2 + std::uniform_int_distribution<u32>(0, 9)(random);
            const u32 pitch = width + std::uniform_int_distribution<u32>(0, 5)(random);
            std::vector<u8> source(1 + sourcePitch * rows);
            for (u8& byte : source)
            {
                byte = static_cast<u8>(random());
            }
            const u8* from = source.data() + 1;
            std::vector<u16> expected(pitch * rows, 0x5A5A);
            std::vector<u16> out(pitch * rows, 0x5A5A);
            ConvertConsoleColourRows(from, sourcePitch, reinterpret_cast<u8*>(expected.data()), pitch * 2, width, rows,
                                     PixelGroupWidth::ePixelByPixel);
            ConvertConsoleColourRows(from, sourcePitch, reinterpret_cast<u8*>(out.data()), pitch * 2, width, rows,
                                     PixelGroupWidth::eWidest);
            // Compares whole buffers, so the marker colours between and after the rows are checked
            // too.
            ASSERT_EQ(out, expected) << width << " wide, " << rows << " rows";

            std::vector<u16> inPlace(pitch * rows);
            for (u16& colour : inPlace)
            {
                colour = static_cast<u16>(random());
            }
            // Copied before either conversion, as each one overwrites its own source.
            std::vector<u16> inPlaceExpected = inPlace;
            ConvertConsoleColourRows(reinterpret_cast<const u8*>(inPlaceExpected.data()), pitch * 2,
                                     reinterpret_cast<u8*>(inPlaceExpected.data()), pitch * 2, width, rows,
                                     PixelGroupWidth::ePixelByPixel);
            // The overlapping tail is delicate in place: colours it shares with the previous group
            // may already be converted, and converting twice corrupts them, as 0x7C00 becomes
            // 0x001F and then 0xF800.
            ConvertConsoleColourRows(reinterpret_cast<const u8*>(inPlace.data()), pitch * 2,
                                     reinterpret_cast<u8*>(inPlace.data()), pitch * 2, width, rows,
                                     PixelGroupWidth::eWidest);
            ASSERT_EQ(inPlace, inPlaceExpected) << width << " wide, " << rows << " rows in place";
        }
    }
}

TEST(DisplayTypeTest, ReciprocalTables)
{
    // Entry 0 has no reciprocal; it is dirtied first to prove that the fill writes 0 there instead
    // of skipping it.
    sPsxEmu_float_table_C19160[0] = 5.0f;
    sPsxEmu_fixed_point_table_C1D5C0[0] = 5;
    FillReciprocalTables();

    EXPECT_EQ(sPsxEmu_float_table_C19160[0], 0.0f);
    EXPECT_EQ(sPsxEmu_fixed_point_table_C1D5C0[0], 0);
    EXPECT_EQ(sPsxEmu_float_table_C19160[1], 1.0f);
    EXPECT_EQ(sPsxEmu_fixed_point_table_C1D5C0[1], 65536);
    EXPECT_EQ(sPsxEmu_float_table_C19160[3], 0.33333334f);
    // Fixed point with 16 fraction bits, rounded down: 65536 / 3 = 21845.33 gives 21845, and 65536
    // / 4095 = 16.004 gives 16.
    EXPECT_EQ(sPsxEmu_fixed_point_table_C1D5C0[3], 21845);
    EXPECT_EQ(sPsxEmu_fixed_point_table_C1D5C0[4095], 16);
    EXPECT_EQ(sPsxEmu_float_table_C19160[4095], 1.0f / 4095.0f);
}

} // namespace DisplayTypeTests
