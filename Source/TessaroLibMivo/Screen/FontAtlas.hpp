#pragma once

#include "Core/Types.hpp"
#include "Screen/Font.hpp"

#include <array>

// The glyph atlases of the two built-in fonts, 169 entries each (codes up to entry 168), and the
// size of the font images they are laid out for.
inline constexpr s32 kFontAtlasEntryCount = 169;

inline constexpr s16 kFont1ImageWidth = 256;
inline constexpr s16 kFont1ImageHeight = 200;
inline constexpr s16 kFont2ImageWidth = 256;
inline constexpr s16 kFont2ImageHeight = 68;

extern const std::array<Font_AtlasEntry, kFontAtlasEntryCount> sFont1Atlas_551D34;
extern const std::array<Font_AtlasEntry, kFontAtlasEntryCount> sFont2Atlas_551FD8;

// The character code an entry shows when drawn (entries 2 to 168), 0 for entries 0 and 1.
constexpr u8 Font_CodeOfEntry(s32 entry)
{
    if (entry >= 2 && entry <= 144)
    {
        return static_cast<u8>(entry + 31);
    }
    if (entry >= 145 && entry <= 168)
    {
        return static_cast<u8>(entry - 137);
    }
    return 0;
}
