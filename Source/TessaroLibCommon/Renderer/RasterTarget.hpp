#pragma once

#include "Core/Types.hpp"

#include <cstddef>
#include <optional>

struct Bitmap;

// How much of a locked bitmap a rasteriser may reach.
enum class RasterReach
{
    // The bitmap's own size.
    eBitmap,
    // The bitmap's own size, bounded by the console's 1024 x 512 memory.
    eWithinVram,
    // All of the console's 1024 x 512 memory, which the bitmap must hold: texels and palettes are
    // read anywhere in it.
    eWholeVram,
};

// A locked bitmap of 16-bit pixels as the rasteriser draws into it or reads from it.
struct RasterTarget
{
    u16* mPixels = nullptr;
    s32 mWidth = 0;
    s32 mHeight = 0;
    // Row pitch in pixels.
    s32 mPitch = 0;

    // Pixel 0 of row y, or null outside the target.
    u16* Row(s64 y) const
    {
        if (y < 0 || y >= mHeight)
        {
            return nullptr;
        }
        return mPixels + static_cast<std::ptrdiff_t>(y) * mPitch;
    }

    // Null outside the target.
    u16* PixelAt(s64 x, s64 y) const
    {
        if (x < 0 || x >= mWidth)
        {
            return nullptr;
        }
        u16* row = Row(y);
        return row ? row + x : nullptr;
    }
};

// Nothing for a null or unlocked bitmap, one not of 16 bits a pixel, one whose pitch is too short
// for its rows, or one too small for the reach.
std::optional<RasterTarget> LockedRasterTarget(const Bitmap* bitmap, RasterReach reach);
