#pragma once

#include "Core/Types.hpp"

#include <cstddef>
#include <string>

// The layout of an "Anim" resource, read in place by both games. Every offset counts from the
// resource's data (the address its handle points at). The format comes from a console whose
// processor cannot load unaligned words, so the records the offsets point at are word aligned.

// At the frame table offset: the header, then frame count offsets of the frames' FrameInfoHeaders.
struct FrameTableHeader
{
    u16 mFrameDelay;
    u16 mNumFrames;
    // Compared as signed.
    u16 mLoopStartFrame;
    // Each game reads its own loop rule from it.
    u16 mFlags;
    u32 mFrameInfoOffsets[1];
};
static_assert(offsetof(FrameTableHeader, mFrameInfoOffsets) == 8);

// One frame of a table; frames of different tables may share one.
struct FrameInfoHeader
{
    u32 mFrameHeaderOffset;
    u16 mUnused;
    s16 mCallbackCount;
    // The frame's top-left corner from the object's position, unscaled pixels.
    s16 mXOffset;
    s16 mYOffset;
    // x1, y1, x2, y2 relative to the object's position.
    s16 mBoundingBox[4];
    // Callback entries follow.
};
static_assert(sizeof(FrameInfoHeader) == 20);

struct FrameHeader
{
    u32 mPaletteOffset;
    u8 mWidth;
    u8 mHeight;
    // 4, 8 or 16 bits per pixel.
    u8 mColourDepth;
    u8 mCompressionType;
    // Pixel data follows.
};
static_assert(sizeof(FrameHeader) == 8);

// The palette block: a u32 colour count, then the colours as 16-bit console colours.
inline constexpr u32 kPaletteColoursOffset = 4;
inline constexpr u32 kAnimWordAlignment = 4;

// Whether a table's flags make it loop: the games read the word differently.
using FrameTableLoopsFn = bool (*)(u16 flags);

// What is wrong with the frame table at the offset of a resource of size bytes, or empty when
// nothing is: its header and offsets lie inside and are aligned, it has frames, a looping table's
// loop start is one of them, and each frame's FrameInfoHeader and FrameHeader lie inside.
std::string FrameTableFault(const u8* data, u32 size, u32 frameTableOffset, FrameTableLoopsFn loops);

// The same, walked once per life of a heap block: serial is the block's serial under the handle
// (0 for data that is not a heap block, walked every time). A table found sound is remembered for
// the handle until its serial or size changes.
std::string FrameTableFaultOnce(u8** handle, u32 serial, u32 size, u32 frameTableOffset, FrameTableLoopsFn loops);

// Units of video memory (16-bit) a row of a frame of the width takes at the depth (4, 8 or 16
// bits per pixel); always even, rounded up.
constexpr s32 FrameRowVramUnits(s32 bitsPerPixel, s32 width)
{
    if (bitsPerPixel == 8)
    {
        return ((width + 3) >> 1) & ~1;
    }
    if (bitsPerPixel == 16)
    {
        return (width + 1) & ~1;
    }
    return ((width + 7) >> 2) & ~1;
}
