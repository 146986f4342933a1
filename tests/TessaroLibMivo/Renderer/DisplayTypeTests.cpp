#include "Renderer/DisplayType.hpp"

#include "Errors/Errors.hpp"

#include <gtest/gtest.h>

TEST(DisplayTypeTest, OnlyTypeTwoIsAccepted)
{
    Error_ShowErrorStackToUser_4F2A70(true);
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
        ASSERT_EQ(Error_RecordCount(), 1) << type;
        const Error_Record& record = Error_RecordAt(0);
        EXPECT_STREQ(record.mFile, "PSXEmu/PSXEMU");
        EXPECT_EQ(record.mLine, 288);
        EXPECT_EQ(record.mCode, -1);
        EXPECT_STREQ(record.mMessage, "PSX_EMU_SetDispType_4F9960 only implemented for type 2");
        Error_ShowErrorStackToUser_4F2A70(true);
    }
    EXPECT_EQ(sRedShift_C215C4, 11);
}

TEST(DisplayTypeTest, ConsoleColoursMoveIntoTheVideoMemoryLayout)
{
    const u16 source[] = {0x801F, 0x7C00, 0x03E0, 0x0000, 0x8000, 0xFFFF, 0x0421};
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
    PSX_Pal_Conversion_4F98D0(inPlace, inPlace, 0);
    EXPECT_EQ(inPlace[0], 0xF820);
}

TEST(DisplayTypeTest, ReciprocalTables)
{
    sPsxEmu_float_table_C19160[0] = 5.0f;
    sPsxEmu_fixed_point_table_C1D5C0[0] = 5;
    FillReciprocalTables();

    EXPECT_EQ(sPsxEmu_float_table_C19160[0], 0.0f);
    EXPECT_EQ(sPsxEmu_fixed_point_table_C1D5C0[0], 0);
    EXPECT_EQ(sPsxEmu_float_table_C19160[1], 1.0f);
    EXPECT_EQ(sPsxEmu_fixed_point_table_C1D5C0[1], 65536);
    EXPECT_EQ(sPsxEmu_float_table_C19160[3], 0.33333334f);
    EXPECT_EQ(sPsxEmu_fixed_point_table_C1D5C0[3], 21845);
    EXPECT_EQ(sPsxEmu_fixed_point_table_C1D5C0[4095], 16);
    EXPECT_EQ(sPsxEmu_float_table_C19160[4095], 1.0f / 4095.0f);
}
