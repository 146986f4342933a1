/*
 * Turns a locked 16-bit bitmap into a pixel view: the bitmap is vetted, the reach picks the size,
 * and then size and pitch are tested together.
 */
#include "Renderer/RasterTarget.hpp"

#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"

#include <algorithm>

std::optional<RasterTarget> LockedRasterTarget(const Bitmap* bitmap, RasterReach reach)
{
    if (!bitmap || !bitmap->mLockedPixels || bitmap->mBitsPerPixel != 16)
    {
        return std::nullopt;
    }

    s32 width = bitmap->mWidth;
    s32 height = bitmap->mHeight;
    // The pitch must take the bitmap's own rows; video memory only needs its 1024 columns.
    s64 rowBytes = s64{bitmap->mWidth} * 2;
    switch (reach)
    {
        case RasterReach::eBitmap:
            break;
        case RasterReach::eWithinVram:
            width = std::min(width, kPsxVramWidth);
            height = std::min(height, kPsxVramHeight);
            break;
        case RasterReach::eWholeVram:
            if (width < kPsxVramWidth || height < kPsxVramHeight)
            {
                return std::nullopt;
            }
            width = kPsxVramWidth;
            height = kPsxVramHeight;
            rowBytes = s64{kPsxVramWidth} * 2;
            break;
    }
    // A positive width makes rowBytes positive as well, so this also turns away a zero or negative
    // pitch.
    if (width <= 0 || height <= 0 || bitmap->mPitch < rowBytes)
    {
        return std::nullopt;
    }
    // The bitmap's pitch is in bytes and the target's in pixels: 2048 becomes 1024.
    return RasterTarget{static_cast<u16*>(bitmap->mLockedPixels), width, height, bitmap->mPitch / 2};
}
