#pragma once

#include "Core/Types.hpp"

#include <array>
#include <cstddef>
#include <span>

// Compressed strips of camera pictures. A camera is 40 strips of 16 x 240 pixels; a compressed
// strip is a bit stream of prefix codes for run/level tokens (bits 7 to 15 a run of zeros, bits 0
// to 6 a signed 7-bit level), and the tokens, read as a flat sequence of values, rebuild each
// 16 x 16 block as a pyramid of 2 x 2 transforms, three colour planes at a time.
//
// Strips come from data files: the passes are told how many bytes and tokens they hold, and a
// stream that would need more stops with an error result. Nothing outside the given buffers is
// read or written.

inline constexpr s32 kCameraStripCount = 40;
inline constexpr s32 kCameraStripWidth = 16;
inline constexpr s32 kCameraStripHeight = 240;
inline constexpr s32 kCameraStripPixelCount = kCameraStripWidth * kCameraStripHeight;
// A strip of this many bytes holds its pixels as they are.
inline constexpr u32 kCameraStripRawBytes = kCameraStripPixelCount * 2;
// The work block for one strip's tokens.
inline constexpr u32 kCameraStripTokenBufferBytes = 0x7E00;
inline constexpr u32 kCameraStripMaxTokens = kCameraStripTokenBufferBytes / 2;

// Tokens of the code.
inline constexpr u16 kCameraStripEndToken = 1;
inline constexpr u16 kCameraStripEscapeMark = 0xFFFF;
inline constexpr u32 kCameraStripEscapeBits = 13;
inline constexpr u32 kCameraStripLookupBits = 11;

enum class CameraStripResult : u8
{
    eOk,
    // The bit stream ends before its end token.
    eSourceTruncated,
    // The tokens would not fit in the token buffer.
    eTokenOverrun,
    // The block pass needs more values than the tokens give.
    eTokensExhausted,
};

const char* CameraStripResultText(CameraStripResult result);

// One codeword: its bits (right-aligned), its length, and the token it stands for
// (kCameraStripEscapeMark for the escape).
struct CameraStripCodeword
{
    u16 mBits;
    u8 mLength;
    u16 mToken;
};

// 53 rows of the code; 51 of them end in a sign bit and give two codewords each.
inline constexpr std::size_t kCameraStripCodeRowCount = 53;
inline constexpr std::size_t kCameraStripCodewordCount = 104;
extern const std::array<CameraStripCodeword, kCameraStripCodewordCount> kCameraStripCodewords;

// Look-up by the next 11 bits: bits consumed, then up to three tokens (0 ends the list; the
// escape's mark ends the entry).
struct CameraStripLookupEntry
{
    u16 mBitCount;
    u16 mTokens[3];
};
extern const std::array<CameraStripLookupEntry, 1 << kCameraStripLookupBits> kCameraStripLookup;

struct CameraStripDecoder
{
    // Row-major, in the video-memory format.
    u16 mPixels[kCameraStripPixelCount];
    s32 mHeldValue;
    s32 mPendingZeros;
    const u16* mTokenCursor;
    // Ours: the value reader stops at the tokens the code pass produced.
    const u16* mTokenEnd;
    bool mHeldValueValid;
    bool mReadPastTokens;
};

// Expands a strip's bit stream (u16 words, little-endian, most significant bit first) into
// tokens, the end token included. tokenCount is the number of tokens written, also on failure;
// slots of the buffer past them may be used as scratch, none outside it.
// An odd last byte is no whole word and is not read. The decoder takes no part in this pass.
CameraStripResult CameraStrip_DecodeVlc(CameraStripDecoder& decoder, std::span<const u8> stripData,
                                        std::span<u16> tokens, u32& tokenCount);

// One coded strip to decode whole: its bytes in; its pixels (kCameraStripPixelCount, row-major) and
// result out.
struct CameraStripJob
{
    std::span<const u8> mData;
    u16* mPixels = nullptr;
    CameraStripResult mResult = CameraStripResult::eOk;
};

// Decodes each strip as CameraStrip_DecodeVlc into the token buffer and then, when that succeeds,
// CameraStrip_DecodeBlocks at column 0 would: the same result and, when it is eOk, the same pixels.
// Strips that decode cleanly take one fused pass, two strips side by side, and leave the token
// buffer and the decoder untouched; the others, clean ones whose tokens run on so far past the
// last block that the fused pass cannot tell they fit the buffer, and strips longer than 65,536
// bytes (more than a camera file's strip length can give), are decoded by those two passes.
void CameraStrip_DecodeStrips(std::span<CameraStripJob> jobs, std::span<u16> tokens, CameraStripDecoder& decoder);

// Rebuilds the decoder's pixels from the tokens; x is the left column inside the strip.
CameraStripResult CameraStrip_DecodeBlocks(CameraStripDecoder& decoder, std::span<const u16> tokens, s32 x);

// One square of the pyramid of size 16, 8, 4 or 2 at (x, y).
void CameraStrip_DecodeQuad(CameraStripDecoder& decoder, s32 red, s32 green, s32 blue, s32 size, s32 x, s32 y);

// Reads three values and rebuilds four from the predictor, which becomes the bottom-right value.
void CameraStrip_Haar2x2(s32 out[4], s32& predictor, CameraStripDecoder& decoder);

// The next value of the token sequence: a token's run of zeros, then its level.
s32 CameraStrip_NextValue(CameraStripDecoder& decoder);

// Points the value reader at the tokens and primes it (the first value read is dropped).
void CameraStrip_SetTokens(CameraStripDecoder& decoder, std::span<const u16> tokens);

// Stores a 2 x 2 quad with its top-left at (x, y); components are clamped into 0 to 31.
void CameraStrip_WritePixels(u16* pixels, const s32 red[4], const s32 green[4], const s32 blue[4], s32 x, s32 y);

// Pixels outside the strip are not stored (rows from 240 on exist only in the data).
void CameraStrip_SetPixel(u16* pixels, s32 x, s32 y, u16 colour);
