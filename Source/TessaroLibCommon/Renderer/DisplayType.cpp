/*
 * Turns 16-bit console colours into the video-memory pixel layout and builds the lookup tables for
 * modulated and semi-transparent pixels in that layout. Setting the display type fills the shared
 * shifts, has the drawing routines installed, then builds the tables and checks them against their
 * formulas. Conversion calls all funnel into one rectangle routine, which picks a scalar, SSE2 or
 * AVX2 row loop; the three give the same pixels and differ only in how many colours they take at a
 * time. The reciprocal tables are filled by a separate call.
 */
#include "Renderer/DisplayType.hpp"

#include "Errors/Errors.hpp"
#include "Renderer/PixelGroups.hpp"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

s32 sVGA_DisplayType_BD1468 = 0;

s32 sRedShift_C215C4 = 0;
s32 sGreenShift_C1D180 = 0;
s32 sBlueShift_C19140 = 0;
s32 sSemiTransShift_C215C0 = 0;

ModulationTable stru_C1D1C0 = {};
ModulationPixelTables stru_C146C0 = {};
SemiTransTables sPsx_abr_lut_C215E0[4] = {};

namespace {
// f is the source channel and b the one already in the destination, both 0-31, and each mode's
// result stays in that range. Mode 3 truncates f / 4 before adding: f = 3 adds nothing, while f =
// 31 over b = 25 gives 25 + 7 = 32, held at 31.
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

// k = 16 leaves the texel as it is, smaller values darken it and larger ones brighten it up to the
// limit: k = 20 with t = 20 gives 400 / 16 = 25, and k = 31 with t = 31 gives 60, held at 31.
s32 ModulationValue(s32 k, s32 t)
{
    return (k * t) / 16 < 31 ? (k * t) / 16 : 31;
}

// Holds the result of the last check only. A later write into the tables does not reset it, so it
// is stale until CheckColourTables runs again.
bool sColourTablesFollowTheirFormulas = false;

void BuildColourTables()
{
    for (s32 k = 0; k < 32; ++k)
    {
        for (s32 t = 0; t < 32; ++t)
        {
            const s32 v = ModulationValue(k, t);
            stru_C1D1C0.mEntries[k][t] = static_cast<u8>(v);
            // The largest value, 31 << 11 = 63488, still fits a u16, so the casts lose nothing. As
            // the channels occupy separate bits, the three entries can be combined with OR.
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
            // Table entries are promoted to int before the comparison, so a stray bit anywhere in
            // an entry counts as a difference. One mismatch keeps same false for the rest of the
            // run.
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
    if (type != 2)
    {
        Error_PushErrorRecord_4F2920("PSXEmu/PSXEMU", 288, -1, "PSX_EMU_SetDispType_4F9960 only implemented for type 2");
        return -1;
    }

    sVGA_DisplayType_BD1468 = 2;
    // These shifts repeat the layout that BuildColourTables, CheckColourTables and the colour
    // conversion have as literal numbers; changing them here alone would make the two disagree.
    sRedShift_C215C4 = 11;
    sGreenShift_C1D180 = 6;
    sBlueShift_C19140 = 0;
    sSemiTransShift_C215C0 = 5;
    InstallSpriteRoutine();
    InstallPolygonSpanRoutines();
    BuildColourTables();
    // Must follow the build: checked against zeroed tables, the flag would come out false.
    CheckColourTables();
    return 0;
}

s32 PSX_EMU_GetDispType()
{
    return sVGA_DisplayType_BD1468;
}

namespace {
// Worked through for 0x801F, full red with the mask bit: red gives 31 << 11 = 0xF800 and the mask
// 1 << 5 = 0x20, so the pixel is 0xF820.
u16 ConsoleToVramColour(u32 s)
{
    return static_cast<u16>(((s >> 15) << 5) | ((s & 31) << 11) | (((s >> 5) & 31) << 6) | ((s >> 10) & 31));
}

// The rows of a rectangle: width colours a row, each form converting as many of a row's colours
// as its groups hold and leaving the rest to the narrower forms.
struct ColourRows
{
    const u8* source;
    std::size_t sourcePitch;
    u8* destination;
    std::size_t destinationPitch;
    u32 width;
    u32 rows;

    const u8* SourceRow(u32 row) const { return source + row * sourcePitch; }
    u16* DestinationRow(u32 row) const { return reinterpret_cast<u16*>(destination + row * destinationPitch); }
};

void ConvertOneByOne(const u8* source, u16* destination, u32 from, u32 count)
{
    for (u32 i = from; i < count; ++i)
    {
        u16 s = 0;
        // Copied bytewise because the source may start at an odd address, where reading through a
        // u16 pointer would be invalid.
        std::memcpy(&s, source + std::size_t{i} * 2, sizeof(s));
        destination[i] = ConsoleToVramColour(s);
    }
}

// Red moves up 11 places, green up 1, and blue with the mask bit down 10, which puts bit 15 on
// bit 5: three shifts and a mask give the whole layout.
inline __m128i ConsoleToVramColours(__m128i s)
{
    // Only green needs masking: shifting a 16-bit lane left by 11 pushes everything above red out
    // of it, and shifting right by 10 leaves just blue and the mask bit.
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(s, 11), _mm_slli_epi16(_mm_and_si128(s, _mm_set1_epi16(0x03E0)), 1)),
                        _mm_srli_epi16(s, 10));
}

__attribute__((target("avx2"))) inline __m256i ConsoleToVramColours(__m256i s)
{
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi16(s, 11), _mm256_slli_epi16(_mm256_and_si256(s, _mm256_set1_epi16(0x03E0)), 1)),
        _mm256_srli_epi16(s, 10));
}

// Returns the index of the first colour not converted, which the caller passes on as the start of
// the one-by-one loop. With 21 colours it converts 0-15 and returns 16, leaving five.
u32 ConvertSse2(const u8* source, u16* destination, u32 from, u32 count)
{
    u32 i = from;
    for (; i + 8 <= count; i += 8)
    {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + std::size_t{i} * 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), ConsoleToVramColours(s));
    }
    return i;
}

// The rows are walked with the rectangle's fields in locals: stores through the destination
// could otherwise be taken to change them.
void ConvertRowsOneByOne(const ColourRows r)
{
    for (u32 row = 0; row < r.rows; ++row)
    {
        ConvertOneByOne(r.SourceRow(row), r.DestinationRow(row), 0, r.width);
    }
}

void ConvertRowsSse2(const ColourRows r)
{
    for (u32 row = 0; row < r.rows; ++row)
    {
        const u8* source = r.SourceRow(row);
        u16* destination = r.DestinationRow(row);
        ConvertOneByOne(source, destination, ConvertSse2(source, destination, 0, r.width), r.width);
    }
}

// Whether any byte the rows are read from is a byte they are written to.
bool RowsMeet(const ColourRows& r)
{
    // Without this, rows - 1 would wrap around for an empty rectangle.
    if (r.width == 0 || r.rows == 0)
    {
        return false;
    }
    const std::size_t rowBytes = std::size_t{r.width} * 2;
    const auto sourceStart = reinterpret_cast<std::uintptr_t>(r.source);
    const auto destinationStart = reinterpret_cast<std::uintptr_t>(r.destination);
    const std::uintptr_t sourceEnd = sourceStart + (r.rows - 1) * r.sourcePitch + rowBytes;
    const std::uintptr_t destinationEnd = destinationStart + (r.rows - 1) * r.destinationPitch + rowBytes;
    return sourceStart < destinationEnd && destinationStart < sourceEnd;
}

__attribute__((target("avx2"))) inline void ConvertGroup16(const u8* source, u16* destination, u32 at)
{
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + std::size_t{at} * 2));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + at), ConsoleToVramColours(s));
}

__attribute__((target("avx2"))) inline void ConvertGroup8(const u8* source, u16* destination, u32 at)
{
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + std::size_t{at} * 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + at), ConsoleToVramColours(s));
}

__attribute__((target("avx2"))) void ConvertRowsAvx2(const ColourRows r)
{
    const u32 width = r.width;
    const u8* source = r.source;
    u8* destination = r.destination;
    // Frames' rows are often a few colours past a group. Where the rows are read from other bytes
    // than they are written to, a row's last colours are converted as one group that overlaps the
    // group before: those colours are read again from the untouched source and written again with
    // the same values. In place, each colour is converted once.
    if (width >= 8 && !RowsMeet(r))
    {
        for (u32 row = 0; row < r.rows; ++row, source += r.sourcePitch, destination += r.destinationPitch)
        {
            auto* to = reinterpret_cast<u16*>(destination);
            if (width < 16)
            {
                ConvertGroup8(source, to, 0);
                // For a width of 10 the groups cover colours 0-7 and 2-9; for exactly 8 the same
                // group is done twice.
                ConvertGroup8(source, to, width - 8);
                continue;
            }
            u32 i = 0;
            for (; i + 16 <= width; i += 16)
            {
                ConvertGroup16(source, to, i);
            }
            if (i < width)
            {
                // A width of 20 converts 0-15 and then 4-19. Done in place, this would read 4-15
                // already converted and shuffle their channels a second time.
                ConvertGroup16(source, to, width - 16);
            }
        }
        return;
    }
    for (u32 row = 0; row < r.rows; ++row, source += r.sourcePitch, destination += r.destinationPitch)
    {
        auto* to = reinterpret_cast<u16*>(destination);
        u32 i = 0;
        for (; i + 16 <= width; i += 16)
        {
            ConvertGroup16(source, to, i);
        }
        // At most 15 colours remain here, so one group of 8 is enough: a width of 27 goes as 16,
        // then 8, then 3 singly.
        if (i + 8 <= width)
        {
            ConvertGroup8(source, to, i);
            i += 8;
        }
        ConvertOneByOne(source, to, i, width);
    }
}
} // namespace

void ConvertConsoleColourRows(const u8* source, std::size_t sourcePitch, u8* destination, std::size_t destinationPitch,
                              u32 width, u32 rows, PixelGroupWidth groups)
{
    // Each group is loaded before it is stored and the groups and rows follow one another, so
    // converting in place gives what one colour at a time gives.
    const ColourRows r{source, sourcePitch, destination, destinationPitch, width, rows};
    switch (groups)
    {
        case PixelGroupWidth::ePixelByPixel:
            ConvertRowsOneByOne(r);
            return;
        case PixelGroupWidth::eSse2:
            ConvertRowsSse2(r);
            return;
        case PixelGroupWidth::eWidest:
            break;
    }
    // The AVX2 functions are compiled for that instruction set regardless of the build's target,
    // so they may be entered only after this test; elsewhere they would stop on an illegal
    // instruction.
    if (PixelGroups::ProcessorHasAvx2())
    {
        ConvertRowsAvx2(r);
    }
    else
    {
        ConvertRowsSse2(r);
    }
}

void ConvertConsoleColours(const u8* source, u16* destination, u32 count, PixelGroupWidth groups)
{
    // With a single row the pitches are only ever multiplied by zero, so 0 serves for both.
    ConvertConsoleColourRows(source, 0, reinterpret_cast<u8*>(destination), 0, count, 1, groups);
}

void PSX_Pal_Conversion_4F98D0(const u16* source, u16* destination, u32 count)
{
    ConvertConsoleColours(reinterpret_cast<const u8*>(source), destination, count, PixelGroupWidth::eWidest);
}

void FillReciprocalTables()
{
    sPsxEmu_float_table_C19160[0] = 0.0f;
    sPsxEmu_fixed_point_table_C1D5C0[0] = 0;
    // Starts at 1 to avoid dividing by zero. Entry 1 is 65536, which needs more than 16 bits, and
    // truncation leaves products slightly low: entry 3 is 21845, and 3 * 21845 = 65535.
    for (s32 i = 1; i < kReciprocalTableSize; ++i)
    {
        sPsxEmu_float_table_C19160[i] = static_cast<float>(1.0 / i);
        sPsxEmu_fixed_point_table_C1D5C0[i] = 65536 / i;
    }
}
