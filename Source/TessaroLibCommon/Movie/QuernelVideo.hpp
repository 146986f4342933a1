#pragma once

#include "Core/Types.hpp"

#include <array>

// The QwV picture codec: the bit stream of a frame's video part becomes 16-bit code words, code
// words become 8x8 coefficient blocks (kept from frame to frame for update blocks), blocks become
// samples through an integer inverse DCT, and each 16x16 macroblock of 4:2:0 colour becomes
// RGB565 pixels shown at twice their size in a 640x480 picture.

inline constexpr u16 kQuernelEndOfBlockWord = 0xFE00;
// The 11-bit value after an end of block that ends the frame.
inline constexpr u16 kQuernelEndOfFrameDc = 0x3FF;
inline constexpr s32 kQuernelPictureWidth = 640;
inline constexpr s32 kQuernelPictureHeight = 480;
inline constexpr s32 kQuernelBlocksPerMacroblock = 6;
inline constexpr s32 kQuernelBlockSize = 64;

enum class QuernelStreamEnd : u8
{
    EndOfFrame, // the 11-bit end value after an end of block
    InvalidCode, // no code starts here (twelve or more zero bits)
    DataEnd, // a code ran past the video part
    WordsFull, // more code words than the header allows
};

struct QuernelBitstreamResult
{
    s16 mQuant; // the video part's first u16
    u32 mWordCount;
    QuernelStreamEnd mEnd;
};

// Video part (u16 q, then 16-bit little-endian words read from their top bit) to code words: a DC
// word per block, AC words (run << 10 | 10-bit level) and kQuernelEndOfBlockWord after each block.
// Writes at most capacity words and reads nothing past size bytes.
QuernelBitstreamResult decode_bitstream(const u8* videoPart, u32 size, u16* words, u32 capacity);

struct QuernelQuantTables
{
    std::array<s32, 64> mLuma;
    std::array<s32, 64> mChroma;
};

// Indexed by scan position.
void Quernel_SetQuantTables(QuernelQuantTables& tables, s32 q);

struct QuernelCoefficient
{
    s16 mLevel; // 10-bit quantised level
    s16 mValue; // dequantised
};

// Reads one block's words from cursor (which it advances, never past end) into its 64 store
// entries (natural order). False when the words ran out before the block's DC word.
bool Quernel_DecodeBlock(const u16*& cursor, const u16* end, QuernelCoefficient* store,
                         const QuernelQuantTables& tables, bool luma);

// 64 dequantised values (natural order) to 64 samples.
void Quernel_Idct(const QuernelCoefficient* store, s32* samples);

// Blocks of one macroblock in decode order: Cb, Cr, then Y top-left, top-right, bottom-left,
// bottom-right. Writes the macroblock at source (x, y) doubled into the 640x480 picture.
void Quernel_ColourConvert(const s32 (&blocks)[kQuernelBlocksPerMacroblock][kQuernelBlockSize], u16* picture,
                           s32 x, s32 y);

// Zigzag scan position to natural index (x + 8y).
extern const std::array<u8, 64> kQuernelZigzag;
