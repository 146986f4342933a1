/*
 * Exercises the bitmap functions: colour conversion, surface creation, locking, copying, filling
 * and text drawing. Tests usually create the fixture's bitmaps, draw into them with colours
 * already in the surface's format, and read single pixels back through a lock. Ordinary failures
 * are checked by return value and error records, while failures that abort run in a child process
 * whose signal and output are examined. The error records outlive a single call, so the fixture
 * handles them around each test.
 */
#include "Renderer/Bitmap.hpp"

#include "Errors/Errors.hpp"
#include "Renderer/DebugFontImage.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>

namespace BitmapTests {

namespace {

// ExpectFatal joins this and the message into one search string, so the message has to follow the
// prefix directly in the child's output.
const std::string kFatalBox = "Message box \"TESSARO Hook fatal error.\": ";

// Every bitmap made here is freed with the test.
class BitmapTest : public ::testing::Test
{
protected:
    // Some tests compare exact record counts, so a test must not begin with records left by an
    // earlier one.
    void SetUp() override { Error_ShowErrorStackToUser_4F2A70(true); }
    void TearDown() override
    {
        Bmp_Free_4F1950(&mA);
        Bmp_Free_4F1950(&mB);
        Error_ShowErrorStackToUser_4F2A70(true);
    }

    // Returns the raw pixel in the surface's own format, not as RGB. It takes and releases the
    // lock itself, so the bitmap needs a surface and is left unlocked, even if the caller had
    // locked it. Rows are stepped by pitch because a row may be padded; at 16 bits, x 3 reads
    // bytes 6 and 7 of its row.
    static u32 PixelAt(Bitmap& bitmap, s32 x, s32 y)
    {
        auto* row = static_cast<u8*>(BMP_Lock_4F1FF0(&bitmap)) + y * bitmap.mPitch;
        // Only 2 or 3 bytes are copied for 16 and 24-bit surfaces, so the rest must already be
        // zero.
        u32 value = 0;
        std::memcpy(&value, row + x * (bitmap.mBitsPerPixel / 8), bitmap.mBitsPerPixel / 8);
        BMP_unlock_4F2100(&bitmap);
        return value;
    }

    // The null rectangle fills the whole surface. A failed ASSERT returns from this helper only;
    // the calling test carries on.
    static void Fill(Bitmap& bitmap, u32 colour) { ASSERT_EQ(BMP_ClearRect_4F1EE0(&bitmap, nullptr, colour), 0); }

    Bitmap mA;
    Bitmap mB;
};

// Runs the body in a child because the abort would otherwise end the test program itself. The
// child must die by SIGABRT; a body that returns normally fails at the first check.
void ExpectFatal(const std::function<void()>& body, const std::string& message)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), body);
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find(kFatalBox + message), std::string::npos) << child.output;
}

} // namespace

// Only the format code is set, so conversion needs no surface. Code 116 puts blue on top: 8, 16,
// 24 shrink to 1, 4, 3, and 3 << 11 | 4 << 5 | 1 is 0x1881. Code 16 has red on top instead. Codes
// 8 and 0 give 0 even for white.
TEST_F(BitmapTest, ColoursAreConvertedIntoEachFormat)
{
    struct Case
    {
        u8 code;
        s32 r, g, b;
        s32 expected;
    };
    const Case cases[] = {
        {16, 255, 255, 191, 0xFFF7},       {115, 8, 16, 24, 0x0C41},          {15, 255, 255, 191, 0x7FF7},
        {116, 8, 16, 24, 0x1881},          {24, 0x12, 0x34, 0x56, 0x123456},  {32, 0x12, 0x34, 0x56, 0x123456},
        {124, 0x12, 0x34, 0x56, 0x563412}, {132, 0x12, 0x34, 0x56, 0x563412}, {8, 255, 255, 255, 0},
        {0, 255, 255, 255, 0},
    };
    for (const Case& c : cases)
    {
        Bitmap bitmap;
        bitmap.mFormatCode = c.code;
        EXPECT_EQ(Bmp_Convert_Colour_4F17D0(&bitmap, c.r, c.g, c.b), c.expected) << "code " << int(c.code);
    }
}

// A 15-bit pixel still occupies 16 bits. Codes without a bit count give -1, including 124, which
// does have a colour conversion.
TEST_F(BitmapTest, FormatCodesGiveTheirBitCounts)
{
    const std::pair<s32, s32> cases[] = {{1, 1},   {2, 2},   {4, 4},   {8, 8},   {15, 16}, {16, 16}, {115, 16},
                                         {116, 16}, {24, 24}, {32, 32}, {12, -1}, {0, -1},  {124, -1}};
    for (const auto& [code, bits] : cases)
    {
        EXPECT_EQ(BMP_New_convert_BPP_4F1CC0(code), bits) << "code " << code;
    }
}

TEST_F(BitmapTest, EachFormatStoresItsChannelsWhereItsConversionPutsThem)
{
    // A pure channel converted for the format and copied into a 32-bit bitmap comes out as the
    // same channel, so the surface's masks and the conversion agree.
    ASSERT_EQ(BMP_New_4F1990(&mB, 4, 1, 32, 0), 0);
    for (const s32 code : {15, 16, 115, 116, 24})
    {
        SCOPED_TRACE(code);
        ASSERT_EQ(BMP_New_4F1990(&mA, 4, 1, code, 7), 0);
        EXPECT_EQ(mA.mWidth, 4);
        EXPECT_EQ(mA.mHeight, 1);
        EXPECT_EQ(mA.mBitsPerPixel, BMP_New_convert_BPP_4F1CC0(code));
        EXPECT_EQ(mA.mFormatCode, code);
        EXPECT_EQ(mA.mExtra, 7);
        // At 24 bits the four pixels need 12 bytes; the pitch may be larger through row padding.
        EXPECT_GE(mA.mPitch, 4 * mA.mBitsPerPixel / 8);
        EXPECT_EQ(mA.mLockedPixels, nullptr);

        const s32 channels[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        for (s32 i = 0; i < 3; ++i)
        {
            const RECT pixel{i, 0, i + 1, 1};
            const u32 colour = Bmp_Convert_Colour_4F17D0(&mA, channels[i][0], channels[i][1], channels[i][2]);
            ASSERT_EQ(BMP_ClearRect_4F1EE0(&mA, &pixel, colour), 0);
        }
        const RECT all{0, 0, 3, 1};
        ASSERT_EQ(BMP_Blt_4F1E50(&mB, 0, 0, &mA, &all, 0), 0);
        // The widening to 8 bits may leave the lowest bits clear.
        EXPECT_EQ(PixelAt(mB, 0, 0) & 0xF0F0F0, 0xF00000u);
        EXPECT_EQ(PixelAt(mB, 1, 0) & 0xF0F0F0, 0x00F000u);
        EXPECT_EQ(PixelAt(mB, 2, 0) & 0xF0F0F0, 0x0000F0u);
        // The next format creates mA again, and TearDown would free only the last surface.
        Bmp_Free_4F1950(&mA);
    }
}

// These refusals return -1 without an error record, unlike an unknown format code.
TEST_F(BitmapTest, NoBitmapOrNoSizeIsRefused)
{
    EXPECT_EQ(BMP_New_4F1990(nullptr, 4, 4, 16, 0), -1);
    EXPECT_EQ(BMP_New_4F1990(&mA, 0, 4, 16, 0), -1);
    EXPECT_EQ(BMP_New_4F1990(&mA, 4, 0, 16, 0), -1);
    EXPECT_EQ(BMP_New_4F1990(&mA, -4, 4, 16, 0), -1);
    EXPECT_EQ(mA.mSurface, nullptr);
    EXPECT_EQ(Error_RecordCount(), 0);
}

TEST_F(BitmapTest, AnUnknownCodeLeavesAnErrorRecordAndAClearedBitmap)
{
    // Stale values show that a failed creation resets the fields and does not just leave them
    // alone.
    mA.mWidth = 99;
    mA.mFormatCode = 16;
    EXPECT_EQ(BMP_New_4F1990(&mA, 4, 4, 12, 0), -1);

    EXPECT_EQ(mA.mSurface, nullptr);
    EXPECT_EQ(mA.mWidth, 0);
    EXPECT_EQ(mA.mFormatCode, 0);
    ASSERT_EQ(Error_RecordCount(), 1);
    EXPECT_STREQ(Error_RecordAt(0).mMessage, "BMP_New: bits per pixel not supported");
    EXPECT_STREQ(Error_RecordAt(0).mFile, "BMP");
    EXPECT_EQ(Error_RecordAt(0).mLine, 170);
}

// Both codes have a bit count, so they differ from code 12, which only returns -1 and leaves a
// record.
TEST_F(BitmapTest, CodesWithoutAPixelFormatAreFatal)
{
    for (const s32 code : {8, 1})
    {
        SCOPED_TRACE(code);
        ExpectFatal(
            [code] {
                Bitmap bitmap;
                BMP_New_4F1990(&bitmap, 4, 4, code, 0);
            },
            "bbp not supported");
    }
}

TEST_F(BitmapTest, LockingRecordsThePixelsOnceAndUnlockingForgetsThem)
{
    EXPECT_EQ(BMP_Lock_4F1FF0(&mA), nullptr) << "no surface";
    ASSERT_EQ(BMP_New_4F1990(&mA, 1024, 512, 16, 1), 0);
    EXPECT_EQ(mA.mPitch, 2048);

    void* pixels = BMP_Lock_4F1FF0(&mA);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(mA.mLockedPixels, pixels);
    // Locks are not counted: a second lock returns the same pointer, and one unlock clears it. The
    // extra unlock below must do nothing.
    EXPECT_EQ(BMP_Lock_4F1FF0(&mA), pixels);
    BMP_unlock_4F2100(&mA);
    EXPECT_EQ(mA.mLockedPixels, nullptr);
    BMP_unlock_4F2100(&mA);

    // Freeing a locked bitmap unlocks it first and clears the record.
    BMP_Lock_4F1FF0(&mA);
    Bmp_Free_4F1950(&mA);
    EXPECT_EQ(mA.mSurface, nullptr);
    EXPECT_EQ(mA.mLockedPixels, nullptr);
    EXPECT_EQ(mA.mWidth, 0);
    Bmp_Free_4F1950(&mA);
    Bmp_Free_4F1950(nullptr);
}

TEST_F(BitmapTest, BlitCopiesTheSourceRectangleToThePosition)
{
    ASSERT_EQ(BMP_New_4F1990(&mA, 8, 8, 16, 0), 0);
    ASSERT_EQ(BMP_New_4F1990(&mB, 8, 8, 16, 0), 0);
    Fill(mB, 0x1111);
    for (s32 y = 0; y < 8; ++y)
    {
        for (s32 x = 0; x < 8; ++x)
        {
            const RECT pixel{x, y, x + 1, y + 1};
            // Each source pixel gets its own value from 1 to 64, none equal to the 0x1111
            // background, so a shifted or swapped copy shows.
            BMP_ClearRect_4F1EE0(&mA, &pixel, static_cast<u32>(y * 8 + x + 1));
        }
    }

    // Source (2, 1) to (5, 3): a 3 x 2 block lands with its top-left at (4, 5).
    const RECT source{2, 1, 5, 3};
    ASSERT_EQ(BMP_Blt_4F1E50(&mB, 4, 5, &mA, &source, 0), 0);
    for (s32 y = 0; y < 8; ++y)
    {
        for (s32 x = 0; x < 8; ++x)
        {
            const bool inside = x >= 4 && x < 7 && y >= 5 && y < 7;
            // Maps the target back to its source: (4, 5) came from (2, 1), whose value is 1 * 8 +
            // 2 + 1 = 11.
            const u32 expected = inside ? static_cast<u32>((y - 5 + 1) * 8 + (x - 4 + 2) + 1) : 0x1111u;
            EXPECT_EQ(PixelAt(mB, x, y), expected) << x << "," << y;
        }
    }

    // A locked surface cannot be copied.
    BMP_Lock_4F1FF0(&mB);
    EXPECT_EQ(BMP_Blt_4F1E50(&mB, 0, 0, &mA, &source, 0), -1);
    BMP_unlock_4F2100(&mB);
}

TEST_F(BitmapTest, BlitWithFlagsIsFatal)
{
    ExpectFatal(
        [] {
            Bitmap a;
            Bitmap b;
            BMP_New_4F1990(&a, 4, 4, 16, 0);
            BMP_New_4F1990(&b, 4, 4, 16, 0);
            const RECT all{0, 0, 4, 4};
            BMP_Blt_4F1E50(&b, 0, 0, &a, &all, 1);
        },
        "Flags not supported");
}

// Columns 1 to 3 and rows 2 to 4 are filled; column 4 and row 5 keep the background.
TEST_F(BitmapTest, ClearRectFillsRightAndBottomExclusive)
{
    ASSERT_EQ(BMP_New_4F1990(&mA, 6, 6, 16, 0), 0);
    Fill(mA, 0);
    const RECT rect{1, 2, 4, 5};
    ASSERT_EQ(BMP_ClearRect_4F1EE0(&mA, &rect, 0xABCD), 0);
    for (s32 y = 0; y < 6; ++y)
    {
        for (s32 x = 0; x < 6; ++x)
        {
            const bool inside = x >= 1 && x < 4 && y >= 2 && y < 5;
            EXPECT_EQ(PixelAt(mA, x, y), inside ? 0xABCDu : 0u) << x << "," << y;
        }
    }

    Bitmap none;
    EXPECT_EQ(BMP_ClearRect_4F1EE0(&none, &rect, 1), -1);
}

TEST_F(BitmapTest, TheFontIsAOneBitBmpOfTwoColours)
{
    const auto& file = DebugFontImage::BmpFile();
    // BMP header fields are little-endian, so the bytes 00 04 00 00 at offset 2 read as 1024.
    const auto u32At = [&](s32 at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24; };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32At(2), 1024);
    EXPECT_EQ(u32At(18), 753);
    EXPECT_EQ(u32At(22), 10);
    EXPECT_EQ(file[28], 1) << "bits per pixel";
    EXPECT_EQ(u32At(46), 2) << "palette entries";
    // The palette follows the 14-byte file header and 40-byte info header. Each entry has four
    // bytes, and the mask ignores the fourth.
    EXPECT_EQ(u32At(54) & 0xFFFFFF, 0xFFFFFF) << "entry 0 white";
    EXPECT_EQ(u32At(58) & 0xFFFFFF, 0) << "entry 1 black";
    EXPECT_EQ(BMP_Get_Font_Height_4F21F0(), 10);
}

TEST_F(BitmapTest, EveryGlyphIsDrawnWhiteOnBlackInItsCell)
{
    std::string text;
    // kLastChar must stay below the largest char value, or c could never pass it and the loop
    // would not end.
    for (char c = DebugFontImage::kFirstChar; c <= DebugFontImage::kLastChar; ++c)
    {
        text += c;
    }
    ASSERT_EQ(BMP_New_4F1990(&mA, 8 * 89 + 16, 20, 16, 0), 0);
    Fill(mA, 0x1234);

    // The colour and the last number before the text do not alter the result: ink is still
    // expected as 0xFFFF.
    BMP_Draw_String_4F2230(&mA, 3, 4, 0xFF80FF, 1, text.c_str());

    s32 inked = 0;
    for (s32 i = 0; i < 89; ++i)
    {
        const char c = static_cast<char>(DebugFontImage::kFirstChar + i);
        s32 glyphInk = 0;
        for (s32 y = 0; y < 10; ++y)
        {
            for (s32 x = 0; x < 8; ++x)
            {
                const bool ink = DebugFontImage::HasInk(c, x, y);
                glyphInk += ink;
                // The expected 0 where there is no ink shows that cells are opaque: the 0x1234
                // fill is replaced, not left showing through.
                ASSERT_EQ(PixelAt(mA, 3 + 8 * i + x, 4 + y), ink ? 0xFFFFu : 0u)
                    << "'" << c << "' at " << x << "," << y;
            }
        }
        EXPECT_GT(glyphInk, 0) << "'" << c << "' has no ink";
        inked += glyphInk;
    }
    // The pen stopped after the last cell.
    EXPECT_EQ(PixelAt(mA, 3 + 8 * 89, 4), 0x1234u);
    EXPECT_EQ(PixelAt(mA, 2, 4), 0x1234u);
    EXPECT_EQ(PixelAt(mA, 3, 3), 0x1234u);
    // Cells start at y 4 and are 10 high, so 13 is their last row and 14 must be untouched.
    EXPECT_EQ(PixelAt(mA, 3, 14), 0x1234u);
    EXPECT_GT(inked, 89 * 4);
}

TEST_F(BitmapTest, OnlySpaceAndGlyphCharactersMoveThePen)
{
    ASSERT_EQ(BMP_New_4F1990(&mA, 40, 10, 16, 0), 0);
    Bitmap expected;
    ASSERT_EQ(BMP_New_4F1990(&expected, 40, 10, 16, 0), 0);
    Fill(mA, 0x1234);
    Fill(expected, 0x1234);

    // z, { and the tab are skipped; the space clears its cell.
    BMP_Draw_String_4F2230(&mA, 0, 0, 0, 0, "Az{\t B");
    BMP_Draw_String_4F2230(&expected, 0, 0, 0, 0, "A");
    const RECT blank{8, 0, 16, 10};
    BMP_ClearRect_4F1EE0(&expected, &blank, 0);
    BMP_Draw_String_4F2230(&expected, 16, 0, 0, 0, "B");

    for (s32 y = 0; y < 10; ++y)
    {
        for (s32 x = 0; x < 40; ++x)
        {
            ASSERT_EQ(PixelAt(mA, x, y), PixelAt(expected, x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(PixelAt(mA, 24, 0), 0x1234u) << "three cells drawn";
    // This bitmap is local to the test, so TearDown does not free it.
    Bmp_Free_4F1950(&expected);
}

TEST_F(BitmapTest, TextOverTheEdgeIsClipped)
{
    ASSERT_EQ(BMP_New_4F1990(&mA, 12, 12, 16, 0), 0);
    Fill(mA, 0x1234);
    // With cells 8 wide, the first H keeps only its right half, at x 0 to 3. Starting at y 6, six
    // of the ten glyph rows fit.
    BMP_Draw_String_4F2230(&mA, -4, 6, 0, 0, "HH");

    // The second H starts at x 4 and runs past the right edge, its bottom rows past the bottom.
    for (s32 y = 6; y < 12; ++y)
    {
        for (s32 x = 4; x < 12; ++x)
        {
            EXPECT_EQ(PixelAt(mA, x, y), DebugFontImage::HasInk('H', x - 4, y - 6) ? 0xFFFFu : 0u) << x << "," << y;
        }
    }
    EXPECT_EQ(PixelAt(mA, 0, 5), 0x1234u);
}

// Does not use ExpectFatal, because the expected text is a log line without the message box
// prefix. It ends in SDL's own wording, so the match depends on that too.
TEST_F(BitmapTest, AFailedGlyphCopyEndsTheProcessWithSdlsText)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        Bitmap bitmap;
        BMP_New_4F1990(&bitmap, 16, 16, 16, 0);
        // The lock makes SDL refuse the glyph copy. A direct blit to a locked bitmap returns -1,
        // but text drawing aborts.
        BMP_Lock_4F1FF0(&bitmap);
        BMP_Draw_String_4F2230(&bitmap, 0, 0, 0, 0, "A");
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find("BMP_Draw_String_4F2230 [E] Glyph copy failed: Surfaces must not be locked during blit"),
              std::string::npos)
        << child.output;
}

} // namespace BitmapTests
