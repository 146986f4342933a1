#pragma once

#include "Core/Types.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

// The console's macroblock decoder for the first game's movie frames (frame versions 2 and 3):
// MPEG-1 style intra coding of 16 x 16 macroblocks in 4:2:0 colour. It runs in the console's
// stages: bit stream to 16-bit code words, then per macroblock dequantisation, a fast integer
// 8 x 8 inverse DCT and colour conversion, macroblocks arranged column by column.
//
// Frame: u16 n (32-bit words of code words, so 2n code words), u16 marker (not checked), u16
// quantiser scale, u16 version (3 or more: version-3 DC coding), then the bit stream as 16-bit
// little-endian words each read from its top bit down.

inline constexpr std::size_t kMdecHeaderBytes = 8;
inline constexpr u16 kMdecEndOfBlock = 0xFE00;
// Larger frames are refused: the console's movies are at most 320 x 240.
inline constexpr s32 kMdecMaxDimension = 1024;
inline constexpr std::size_t kMdecClampTableSize = 768;

using MdecBlock = std::array<s16, 64>;
// Cr, Cb, then the luma blocks top-left, top-right, bottom-left, bottom-right.
using MdecMacroblock = std::array<MdecBlock, 6>;

struct MdecState
{
    // Entry i + 256 is i limited to 0..255, for i in -256..511.
    std::array<u8, kMdecClampTableSize> mClamp{};
    // Quantiser matrix scaled by the inverse DCT's prescale, natural order.
    std::array<s32, 64> mIq{};
    // Per-frame buffers, kept so that a movie allocates them once.
    std::vector<u16> mCodeWords;
    std::vector<u8> mStrip;
};

void Mdec_Init(MdecState& state);

// The inverse DCT's prescale factors, 16384 x c(u) x c(v) rounded (natural order).
const std::array<s32, 64>& Mdec_PrescaleTable();
// Zigzag position k -> natural index.
const std::array<u8, 64>& Mdec_ZigzagTable();

// The frame's code words: exactly 2n of them, the rest after the stream's end being end-of-block
// words. Only the bytes of `frame` are read; bits past it read as zeros.
void Mdec_DecodeVlc(std::span<const u8> frame, std::vector<u16>& words);

// Reads code words in order; past the last one every word is an end-of-block word.
class MdecCodeWordCursor
{
public:
    explicit MdecCodeWordCursor(std::span<const u16> words)
        : mWords(words)
    {
    }

    u16 Next() { return mPos < mWords.size() ? mWords[mPos++] : kMdecEndOfBlock; }

private:
    std::span<const u16> mWords;
    std::size_t mPos = 0;
};

// Six blocks of code words to dequantised coefficients, then the inverse DCT on each.
void Mdec_DecodeMacroblock(const MdecState& state, MdecCodeWordCursor& words, MdecMacroblock& blocks);

// In place: columns first (unscaled, kept in 16 bits), then rows (each output >> 5).
void Mdec_Idct(MdecBlock& block);

// The six blocks to 16 x 16 pixels of R, G, B, A bytes, rows `strideBytes` apart.
void Mdec_ColourMacroblock(const MdecState& state, const MdecMacroblock& blocks, u8* rgba, std::size_t strideBytes);

namespace MdecDetail {
// The transform one column or row at a time, with the shortcuts for lines whose entries 1..7 are
// zero: what Mdec_Idct does where no vector unit is available, and the reference for its vector form.
void IdctByLines(MdecBlock& block);

// The colour conversion with a clamp-table lookup per channel: what Mdec_ColourMacroblock does
// where no vector unit is available, and the reference its vector form is checked against.
void ColourMacroblockThroughTable(const MdecState& state, const MdecMacroblock& blocks, u8* rgba,
                                  std::size_t strideBytes);
} // namespace MdecDetail

// Decodes the frame into a width x height RGBA picture (rgba holds at least width x height x 4
// bytes). False, with the picture untouched, when width or height is above kMdecMaxDimension or
// the picture is too small. A width that is not a multiple of 16 cuts the last column.
bool Mdec_DecodeFrame(MdecState& state, std::span<u8> rgba, std::span<const u8> frame, s32 width, s32 height);
