#pragma once

#include "Core/Types.hpp"

#include <cstddef>

// The 16-bit pixel layout of the emulated video memory, the conversion of console colours into
// it, and the reciprocal tables of the polygon routines.

// 2 once PSX_EMU_SetDispType_4F9960 has succeeded, 0 before.
extern s32 sVGA_DisplayType_BD1468;

// Where each channel sits in a video-memory pixel: red 11-15, green 6-10, the
// semi-transparency (mask) bit 5, blue 0-4.
extern s32 sRedShift_C215C4;
extern s32 sGreenShift_C1D180;
extern s32 sBlueShift_C19140;
extern s32 sSemiTransShift_C215C0;

inline constexpr s32 kReciprocalTableSize = 4096;
// Entry i is 1 / i; entry 0 is 0.
extern float sPsxEmu_float_table_C19160[kReciprocalTableSize];
// Entry i is 65536 / i, truncated; entry 0 is 0.
extern s32 sPsxEmu_fixed_point_table_C1D5C0[kReciprocalTableSize];

// Modulation: entry [k][t] = min(31, k * t / 16), k = colour component / 8, t = texel channel.
struct ModulationTable
{
    u8 mEntries[32][32];
};
extern ModulationTable stru_C1D1C0;

// The same values already placed in the pixel: red shifted by 11, green by 6, blue unshifted.
struct ModulationPixelTables
{
    u16 mRed[32][32];
    u16 mGreen[32][32];
    u16 mBlue[32][32];
};
extern ModulationPixelTables stru_C146C0;

// Per semi-transparency mode, [source channel f][destination channel b], placed in the pixel.
struct SemiTransTables
{
    u16 mRed[32][32];
    u16 mGreen[32][32];
    u16 mBlue[32][32];
};
extern SemiTransTables sPsx_abr_lut_C215E0[4];

// True once the modulation and semi-transparency tables have been built and found to hold exactly
// the values of their formulas, so that the rasteriser may compute those values in place of
// looking them up; false before the first build.
bool ColourTablesFollowTheirFormulas();
// Compares the tables with their formulas again; setting the display type calls it after building
// them, and whatever writes into the tables afterwards calls it too.
void CheckColourTables();

// The routine pointers that setting the display type installs: the sprite routine and the ten
// polygon span routines, provided by their units.
void InstallSpriteRoutine();
void InstallPolygonSpanRoutines();

// Only type 2 is supported: any other type pushes an error record, changes nothing and gives -1.
s32 PSX_EMU_SetDispType_4F9960(s32 type);
s32 PSX_EMU_GetDispType();

// Converts count console colours (red bits 0-4, green 5-9, blue 10-14, mask bit 15) into the
// video-memory layout. Both buffers hold count entries; they may be the same buffer, but must not
// overlap otherwise.
void PSX_Pal_Conversion_4F98D0(const u16* source, u16* destination, u32 count);

enum class PixelGroupWidth;

// The same conversion from colours that need not be 2-byte aligned, in the group width asked for: one
// colour at a time (the reference the grouped forms are tested against), 8 at a time in SSE2, or
// 16 in AVX2 where the processor has it. The buffers are the same or do not overlap.
void ConvertConsoleColours(const u8* source, u16* destination, u32 count, PixelGroupWidth groups);
// The same for a rectangle of rows rows of width colours, each pitch bytes after the one before;
// the destination is 2-byte aligned.
void ConvertConsoleColourRows(const u8* source, std::size_t sourcePitch, u8* destination, std::size_t destinationPitch,
                              u32 width, u32 rows, PixelGroupWidth groups);

void FillReciprocalTables();
