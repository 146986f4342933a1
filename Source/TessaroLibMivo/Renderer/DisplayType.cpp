#include "Renderer/DisplayType.hpp"

#include "Errors/Errors.hpp"

s32 sVGA_DisplayType_BD1468 = 0;

s32 sRedShift_C215C4 = 0;
s32 sGreenShift_C1D180 = 0;
s32 sBlueShift_C19140 = 0;
s32 sSemiTransShift_C215C0 = 0;

float sPsxEmu_float_table_C19160[kReciprocalTableSize] = {};
s32 sPsxEmu_fixed_point_table_C1D5C0[kReciprocalTableSize] = {};

s32 PSX_EMU_SetDispType_4F9960(s32 type)
{
    if (type != 2)
    {
        Error_PushErrorRecord_4F2920("PSXEmu/PSXEMU", 288, -1, "PSX_EMU_SetDispType_4F9960 only implemented for type 2");
        return -1;
    }

    sVGA_DisplayType_BD1468 = 2;
    sRedShift_C215C4 = 11;
    sGreenShift_C1D180 = 6;
    sBlueShift_C19140 = 0;
    sSemiTransShift_C215C0 = 5;
    return 0;
}

s32 PSX_EMU_GetDispType()
{
    return sVGA_DisplayType_BD1468;
}

void PSX_Pal_Conversion_4F98D0(const u16* source, u16* destination, u32 count)
{
    for (u32 i = 0; i < count; ++i)
    {
        const u32 s = source[i];
        destination[i] = static_cast<u16>(((s >> 15) << 5) | ((s & 31) << 11) | (((s >> 5) & 31) << 6) | ((s >> 10) & 31));
    }
}

void FillReciprocalTables()
{
    sPsxEmu_float_table_C19160[0] = 0.0f;
    sPsxEmu_fixed_point_table_C1D5C0[0] = 0;
    for (s32 i = 1; i < kReciprocalTableSize; ++i)
    {
        sPsxEmu_float_table_C19160[i] = static_cast<float>(1.0 / i);
        sPsxEmu_fixed_point_table_C1D5C0[i] = 65536 / i;
    }
}
