#pragma once

#include "Core/Types.hpp"

#include <array>
#include <cstddef>

// The debug font: 8x10 glyphs of the characters '!' to 'y', white on black, side by side in one
// 1-bit image, glyph i in the cell at x = 8 * i. The program carries the image as a Windows BMP
// file with a two-entry palette (entry 0 white, entry 1 black) and decodes it at each text call.
namespace DebugFontImage {

inline constexpr char kFirstChar = '!';
inline constexpr char kLastChar = 'y';
inline constexpr s32 kGlyphCount = kLastChar - kFirstChar + 1;
inline constexpr s32 kCellWidth = 8;
inline constexpr s32 kHeight = 10;
inline constexpr s32 kImageWidth = 753;
inline constexpr std::size_t kBmpFileSize = 1024;

static_assert(kGlyphCount * kCellWidth <= kImageWidth);

// True when the character has a glyph and that glyph has ink at (x, y) of its cell.
bool HasInk(char c, s32 x, s32 y);

// The whole BMP file.
const std::array<u8, kBmpFileSize>& BmpFile();

} // namespace DebugFontImage
