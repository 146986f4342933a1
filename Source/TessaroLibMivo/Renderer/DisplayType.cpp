/*
 * Selects the display type and prepares the lookup tables for pixel colours. Setting the type
 * stores the channel shifts, installs the sprite and polygon span routines, fills the colour
 * tables and then checks them; until then those tables hold zeros. Palette conversion needs none
 * of this, and the reciprocal tables are filled by a call of their own.
 */
#include "Renderer/DisplayType.hpp"

#include "Errors/Errors.hpp"

s32 sVGA_DisplayType_BD1468 = 0;

s32 sRedShift_C215C4 = 0;
s32 sGreenShift_C1D180 = 0;
s32 sBlueShift_C19140 = 0;
s32 sSemiTransShift_C215C0 = 0;

ModulationTable stru_C1D1C0 = {};
ModulationPixelTables stru_C146C0 = {};
SemiTransTables sPsx_abr_lut_C215E0[4] = {};

namespace {
// Channels run from 0 to 31 and so does the result, which keeps a shifted value inside its field.
// With f 20 and b 30 the four modes give 25, 31, 10 and 31.
s32 SemiTransValue(s32 mode, s32 f, s32 b)
{
    switch (mode)
    {
        case 0:
            return (f + b) / 2;
        case 1:
            return f + b < 31 ? f + b : 31;
        case 2:
            return b - f > 0 ? b - f : 0;
        default:
            return b + f / 4 < 31 ? b + f / 4 : 31;
    }
}

// A k of 16 leaves t as it is and a larger one brightens it up to the cap: k 24 and t 10 give 15,
// while k 31 and t 31 give 60, held to 31.
s32 ModulationValue(s32 k, s32 t)
{
    return (k * t) / 16 < 31 ? (k * t) / 16 : 31;
}

bool sColourTablesFollowTheirFormulas = false;

void BuildColourTables()
{
    for (s32 k = 0; k < 32; ++k)
    {
        for (s32 t = 0; t < 32; ++t)
        {
            const s32 v = ModulationValue(k, t);
            stru_C1D1C0.mEntries[k][t] = static_cast<u8>(v);
            // Each channel is stored already shifted into place, so a pixel is put together by
            // or-ing three entries. Bit 5 stays clear.
            stru_C146C0.mRed[k][t] = static_cast<u16>(v << 11);
            stru_C146C0.mGreen[k][t] = static_cast<u16>(v << 6);
            stru_C146C0.mBlue[k][t] = static_cast<u16>(v);
        }
    }
    for (s32 mode = 0; mode < 4; ++mode)
    {
        for (s32 f = 0; f < 32; ++f)
        {
            for (s32 b = 0; b < 32; ++b)
            {
                const s32 v = SemiTransValue(mode, f, b);
                sPsx_abr_lut_C215E0[mode].mRed[f][b] = static_cast<u16>(v << 11);
                sPsx_abr_lut_C215E0[mode].mGreen[f][b] = static_cast<u16>(v << 6);
                sPsx_abr_lut_C215E0[mode].mBlue[f][b] = static_cast<u16>(v);
            }
        }
    }
}
} // namespace

bool ColourTablesFollowTheirFormulas()
{
    return sColourTablesFollowTheirFormulas;
}

void CheckColourTables()
{
    bool same = true;
    for (s32 k = 0; k < 32; ++k)
    {
        for (s32 t = 0; t < 32; ++t)
        {
            const s32 v = ModulationValue(k, t);
            same = same && stru_C1D1C0.mEntries[k][t] == v && stru_C146C0.mRed[k][t] == v << 11 &&
                   stru_C146C0.mGreen[k][t] == v << 6 && stru_C146C0.mBlue[k][t] == v;
        }
    }
    for (s32 mode = 0; mode < 4; ++mode)
    {
        const SemiTransTables& tables = sPsx_abr_lut_C215E0[mode];
        for (s32 f = 0; f < 32; ++f)
        {
            for (s32 b = 0; b < 32; ++b)
            {
                const s32 v = SemiTransValue(mode, f, b);
                same = same && tables.mRed[f][b] == v << 11 && tables.mGreen[f][b] == v << 6 &&
                       tables.mBlue[f][b] == v;
            }
        }
    }
    sColourTablesFollowTheirFormulas = same;
}

float sPsxEmu_float_table_C19160[kReciprocalTableSize] = {};
s32 sPsxEmu_fixed_point_table_C1D5C0[kReciprocalTableSize] = {};

s32 PSX_EMU_SetDispType_4F9960(s32 type)
{
    // Another type returns before anything is stored, so the current type and its tables stay in
    // force.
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
    InstallSpriteRoutine();
    InstallPolygonSpanRoutines();
    BuildColourTables();
    CheckColourTables();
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
        // Bit 15 moves to bit 5, and red and blue change ends: 0x801F, red 31 with the top bit
        // set, becomes 0xF820.
        destination[i] = static_cast<u16>(((s >> 15) << 5) | ((s & 31) << 11) | (((s >> 5) & 31) << 6) | ((s >> 10) & 31));
    }
}

void FillReciprocalTables()
{
    // Index 0 yields 0 in place of a division by zero. The other fixed-point entries are 1/i with
    // 16 fraction bits, rounded down: entry 3 is 21845.
    sPsxEmu_float_table_C19160[0] = 0.0f;
    sPsxEmu_fixed_point_table_C1D5C0[0] = 0;
    for (s32 i = 1; i < kReciprocalTableSize; ++i)
    {
        sPsxEmu_float_table_C19160[i] = static_cast<float>(1.0 / i);
        sPsxEmu_fixed_point_table_C1D5C0[i] = 65536 / i;
    }
}
