/*
 * Checks which bitmaps LockedRasterTarget accepts for each reach and how large a target it gives,
 * then that the target's accessors return null outside that size. Each bitmap is created and
 * locked by a small holder that frees it at the end of its scope, so the holder has to outlive the
 * target, which points into its pixels.
 */
#include "Renderer/RasterTarget.hpp"

#include "Renderer/Bitmap.hpp"

#include <gtest/gtest.h>

namespace RasterTargetTests {

namespace {

// A bitmap of the given size and format code, locked for the test.
class LockedBitmap
{
public:
    LockedBitmap(s32 width, s32 height, s32 formatCode)
    {
        EXPECT_EQ(BMP_New_4F1990(&mBitmap, width, height, formatCode, 0), 0);
        BMP_Lock_4F1FF0(&mBitmap);
    }
    ~LockedBitmap() { Bmp_Free_4F1950(&mBitmap); }

    Bitmap mBitmap;
};

} // namespace

TEST(RasterTargetTest, RefusalsAndReach)
{
    EXPECT_FALSE(LockedRasterTarget(nullptr, RasterReach::eBitmap));

    LockedBitmap wide(1200, 600, 16);
    // Video memory is 1024 x 512, so this reach cuts the 1200 x 600 bitmap in both directions.
    const auto within = LockedRasterTarget(&wide.mBitmap, RasterReach::eWithinVram);
    ASSERT_TRUE(within);
    EXPECT_EQ(within->mWidth, 1024);
    EXPECT_EQ(within->mHeight, 512);
    const auto own = LockedRasterTarget(&wide.mBitmap, RasterReach::eBitmap);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->mWidth, 1200);
    // The target counts its pitch in 16-bit pixels, the bitmap in bytes.
    EXPECT_EQ(own->mPitch, wide.mBitmap.mPitch / 2);
    EXPECT_TRUE(LockedRasterTarget(&wide.mBitmap, RasterReach::eWholeVram));

    LockedBitmap small(64, 32, 16);
    EXPECT_FALSE(LockedRasterTarget(&small.mBitmap, RasterReach::eWholeVram)) << "texels may be read anywhere in 1024 x 512";
    ASSERT_TRUE(LockedRasterTarget(&small.mBitmap, RasterReach::eWithinVram));
    EXPECT_EQ(LockedRasterTarget(&small.mBitmap, RasterReach::eWithinVram)->mWidth, 64);

    LockedBitmap deep(64, 32, 32);
    EXPECT_FALSE(LockedRasterTarget(&deep.mBitmap, RasterReach::eBitmap)) << "only 16-bit pixels";

    LockedBitmap unlocked(64, 32, 16);
    BMP_unlock_4F2100(&unlocked.mBitmap);
    EXPECT_FALSE(LockedRasterTarget(&unlocked.mBitmap, RasterReach::eBitmap));
}

TEST(RasterTargetTest, AccessorsStayInside)
{
    LockedBitmap bitmap(64, 32, 16);
    const auto target = LockedRasterTarget(&bitmap.mBitmap, RasterReach::eWithinVram);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->PixelAt(0, 0), target->mPixels);
    // The last pixel of 64 x 32; column 64 and row 32 are the first ones outside.
    EXPECT_EQ(target->PixelAt(63, 31), target->Row(31) + 63);
    EXPECT_EQ(target->PixelAt(64, 0), nullptr);
    EXPECT_EQ(target->PixelAt(-1, 0), nullptr);
    EXPECT_EQ(target->PixelAt(0, 32), nullptr);
    EXPECT_EQ(target->Row(-1), nullptr);
}

} // namespace RasterTargetTests
