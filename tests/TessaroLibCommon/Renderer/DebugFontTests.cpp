/*
 * Takes the debug font's text boxes from opening to pixels. Text is printed into a box's src_txt,
 * moved to dst_txt by an update or flush, and drawn from there onto a bitmap. The box table
 * sTexts_C27640 is global, so the fixture resets it around each test and the tests read its fields
 * directly. Drawing tests place the same words with BMP_Draw_String_4F2230 on a second bitmap and
 * compare pixels, which checks position and line splitting without stored images.
 */
#include "Renderer/DebugFont.hpp"

#include "Psx/PsxDisplay.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DebugFontSelfCheck.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace DebugFontTests {

namespace {

// Every test starts and ends with all boxes closed and cleared.
class DebugFontTest : public ::testing::Test
{
protected:
    void SetUp() override { DebugFont_Reset_4F8B40(); }
    void TearDown() override
    {
        DebugFont_Reset_4F8B40();
        // This also runs after tests that never called MakeBitmaps, so the free has to accept a
        // Bitmap that was never created.
        Bmp_Free_4F1950(&mTarget);
        Bmp_Free_4F1950(&mExpected);
    }

    static u32 PixelAt(Bitmap& bitmap, s32 x, s32 y)
    {
        // mPitch counts bytes, so the row offset is added to a byte pointer and x is doubled for
        // the two-byte pixels.
        auto* row = static_cast<u8*>(BMP_Lock_4F1FF0(&bitmap)) + y * bitmap.mPitch;
        u16 value = 0;
        std::memcpy(&value, row + x * 2, 2);
        BMP_unlock_4F2100(&bitmap);
        return value;
    }

    // Two 16-bit bitmaps of the same size, both filled with a colour the font never draws.
    void MakeBitmaps(s32 width, s32 height)
    {
        ASSERT_EQ(BMP_New_4F1990(&mTarget, width, height, 16, 0), 0);
        ASSERT_EQ(BMP_New_4F1990(&mExpected, width, height, 16, 0), 0);
        Clear();
    }

    void Clear()
    {
        // The null rectangle stands for the whole bitmap. Both get the same colour, so pixels that
        // neither drawing touches compare equal.
        ASSERT_EQ(BMP_ClearRect_4F1EE0(&mTarget, nullptr, kBackground), 0);
        ASSERT_EQ(BMP_ClearRect_4F1EE0(&mExpected, nullptr, kBackground), 0);
    }

    // Stops at the first differing pixel and reports its position. Counting the 0xFFFF pixels
    // keeps two blank bitmaps from passing as a match.
    void ExpectSameAsExpected()
    {
        s32 ink = 0;
        for (s32 y = 0; y < mTarget.mHeight; ++y)
        {
            for (s32 x = 0; x < mTarget.mWidth; ++x)
            {
                const u32 pixel = PixelAt(mTarget, x, y);
                ASSERT_EQ(pixel, PixelAt(mExpected, x, y)) << x << "," << y;
                ink += pixel == 0xFFFF;
            }
        }
        EXPECT_GT(ink, 0) << "nothing was drawn";
    }

    static void Publish(s32 box, const char* text)
    {
        // Going through "%s" keeps a percent sign in the text from being read as a format. The
        // print appends to src_txt; the update then moves it to dst_txt and leaves src_txt empty
        // for the next publish.
        DebugFont_Printf_4F8B60(box, "%s", text);
        DebugFont_Update_Text_4F8BE0(box);
    }

    static constexpr u32 kBackground = 0x1234;
    Bitmap mTarget;
    Bitmap mExpected;
};

} // namespace

// Runs the start-up check the way start-up does: a failed assertion throws.
TEST_F(DebugFontTest, SelfCheckPassesWithThrowOnFailure)
{
    // Boxes left open beforehand must not matter: the check resets first.
    DebugFont_Open_4F8AB0(0, 1, 0, 0, 0, 10);
    DebugFont_Printf_4F8B60(0, "left over");

    // The flag is global to the test process, so it is saved here and put back even when the check
    // throws; otherwise later tests would throw on failure too.
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::DebugFontSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);

    // The y margins the check leaves in boxes 0 to 3, so its boxes stay set up after it returns
    // while their texts are empty.
    const u8 margins[] = {16, 22, 33, 55};
    for (s32 i = 0; i < kDebugFontBoxCount; ++i)
    {
        EXPECT_EQ(sTexts_C27640[i].yMargin, margins[i]) << i;
        EXPECT_STREQ(sTexts_C27640[i].src_txt, "") << i;
        EXPECT_STREQ(sTexts_C27640[i].dst_txt, "") << i;
    }
}

TEST_F(DebugFontTest, OpenFillsTheNextBoxUntilFourAreOpen)
{
    EXPECT_EQ(DebugFont_Open_4F8AB0(7, 9, 100, 50, 0x80, 5000), 0);
    const DebugFontText& first = sTexts_C27640[0];
    EXPECT_EQ(first.xMargin, 7);
    EXPECT_EQ(first.yMargin, 9);
    EXPECT_EQ(first.width, 100);
    EXPECT_EQ(first.height, 50);
    // Opening sets bit 0 on top of the caller's flags: 0x80 becomes 0x81, while the 3 passed below
    // already has the bit and stays 3.
    EXPECT_EQ(first.flags, 0x81);
    EXPECT_EQ(first.maxChars, 1023u) << "capped";

    EXPECT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 3, 1023), 1);
    EXPECT_EQ(sTexts_C27640[1].maxChars, 1023u);
    EXPECT_EQ(sTexts_C27640[1].flags, 3);
    EXPECT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 600), 2);
    EXPECT_EQ(sTexts_C27640[2].maxChars, 600u);
    // A box with room for 0 characters still takes a slot, so a maxChars of 0 does not prove that
    // a box is free.
    EXPECT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 0), 3);

    // A fifth is refused and touches no box.
    const DebugFontText before = sTexts_C27640[3];
    EXPECT_EQ(DebugFont_Open_4F8AB0(1, 2, 3, 4, 5, 6), -1);
    EXPECT_EQ(std::memcmp(&before, &sTexts_C27640[3], sizeof(before)), 0);

    // A reset closes them all.
    DebugFont_Reset_4F8B40();
    EXPECT_EQ(sTexts_C27640[0].maxChars, 0u);
    EXPECT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 1), 0);
}

TEST_F(DebugFontTest, PrintsAppendAndReturnTheNewLength)
{
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 100), 0);
    EXPECT_EQ(DebugFont_Printf_4F8B60(0, "abc"), 3);
    // The result is the length of the whole text, not of this print: 3 characters were there and
    // "d42" adds 3.
    EXPECT_EQ(DebugFont_Printf_4F8B60(0, "%s%d", "d", 42), 6);
    EXPECT_EQ(DebugFont_Printf_4F8B60(0, "%s", ""), 6);
    EXPECT_STREQ(sTexts_C27640[0].src_txt, "abcd42");
    EXPECT_STREQ(sTexts_C27640[0].dst_txt, "") << "not published yet";

    // Indices outside the four boxes are refused and change nothing.
    const DebugFontText before = sTexts_C27640[0];
    // These are the values just below and just above the valid range, and one far out. Box 0 holds
    // unpublished text, so an update that reached it would show in the comparison.
    for (const s32 box : {-1, 4, 1000})
    {
        EXPECT_EQ(DebugFont_Printf_4F8B60(box, "x"), -1) << box;
        DebugFont_Update_Text_4F8BE0(box);
    }
    EXPECT_EQ(std::memcmp(&before, &sTexts_C27640[0], sizeof(before)), 0);
}

TEST_F(DebugFontTest, PrintsAreCutAtTheBoxLimitAndTheBufferSize)
{
    const std::string longText(2000, 'q');

    // At most the box's max characters per print.
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 4), 0);
    EXPECT_EQ(DebugFont_Printf_4F8B60(0, "abcdef"), 4);
    // The limit of 4 applies to each print and not to the total, so a second print may take the
    // text to 8.
    EXPECT_EQ(DebugFont_Printf_4F8B60(0, "ghijkl"), 8);
    EXPECT_STREQ(sTexts_C27640[0].src_txt, "abcdghij");

    // The whole text never exceeds 1023 characters, whatever one print formats.
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 5000), 1);
    EXPECT_EQ(DebugFont_Printf_4F8B60(1, "%s", longText.c_str()), 1023);
    EXPECT_EQ(DebugFont_Printf_4F8B60(1, "more"), 1023);
    EXPECT_EQ(std::strlen(sTexts_C27640[1].src_txt), 1023u);

    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 1023), 2);
    EXPECT_EQ(DebugFont_Printf_4F8B60(2, "%s", longText.substr(0, 1020).c_str()), 1020);
    // 1020 + 4 would be one too many, so "z" is dropped. The tail from index 1019 is the last q
    // followed by "wxy".
    EXPECT_EQ(DebugFont_Printf_4F8B60(2, "wxyz"), 1023);
    EXPECT_EQ(std::string(sTexts_C27640[2].src_txt).substr(1019), "qwxy");
    // Box 2's neighbour is untouched.
    EXPECT_STREQ(sTexts_C27640[3].src_txt, "");

    // A box that was never opened has no room: the print succeeds and adds nothing.
    EXPECT_EQ(DebugFont_Printf_4F8B60(3, "abc"), 0);
}

TEST_F(DebugFontTest, InitOpensTheDebugBoxThatFlushPublishesEachFrame)
{
    const u16 savedWidth = gPsxDisplay_5C1130.mWidth;
    gPsxDisplay_5C1130.mWidth = 640;
    // Two boxes are opened first so that the reset inside the initialisation can be seen: the
    // debug box must still become box 0.
    DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 10);
    DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 10);
    EXPECT_EQ(DebugFont_Init_4DCF40(), 0);
    gPsxDisplay_5C1130.mWidth = savedWidth;

    const DebugFontText& box = sTexts_C27640[0];
    EXPECT_EQ(box.xMargin, 8);
    EXPECT_EQ(box.yMargin, 16);
    // The width keeps only its low byte: 640 - 512 = 128.
    EXPECT_EQ(box.width, 640 % 256);
    EXPECT_EQ(box.height, 200);
    EXPECT_EQ(box.flags, 1);
    EXPECT_EQ(box.maxChars, 600u);
    EXPECT_EQ(sTexts_C27640[1].maxChars, 0u) << "the earlier boxes were reset";
    EXPECT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 10), 1);

    DebugFont_Printf_4F8B60(0, "abc");
    DebugFont_Printf_4F8B60(0, "de");
    DebugFont_Printf_4F8B60(1, "other");
    DebugFont_Flush_4DD050();
    EXPECT_STREQ(box.dst_txt, "abcde");
    EXPECT_STREQ(box.src_txt, "");
    EXPECT_STREQ(sTexts_C27640[1].dst_txt, "") << "only the debug box is published";
    EXPECT_STREQ(sTexts_C27640[1].src_txt, "other");

    DebugFont_Flush_4DD050();
    EXPECT_STREQ(box.dst_txt, "") << "a frame without prints publishes an empty text";
}

// Counts the font's reservations by what is left of the allocator's 512 entries: dummies fill
// the table up to the given total, and one more allocation shows whether an entry was left.
TEST_F(DebugFontTest, InitReservesItsTwoAreasOncePerAllocatorReset)
{
    const auto roomAfter = [](s32 otherEntries) {
        for (s32 i = 0; i < otherEntries; ++i)
        {
            // The same rectangle is repeated, so the dummies use up table entries rather than
            // further space.
            Vram_alloc_explicit_4955F0(1023, 511, 1023, 511);
        }
        PSX_RECT out{};
        return Vram_alloc_4956C0(16, 16, 16, out) == 1;
    };

    Vram_init_495660();
    DebugFont_Init_4DCF40();
    // 2 + 510 fills the 512 entries, so the extra allocation must fail; with one area reserved it
    // would still fit.
    EXPECT_FALSE(roomAfter(kVramMaxAllocations - 2)) << "two areas reserved";

    Vram_init_495660();
    DebugFont_Init_4DCF40();
    DebugFont_Init_4DCF40();
    // 2 + 509 leaves one entry. A second reservation of even one area would use it up, so together
    // the two checks fix the count at exactly two.
    EXPECT_TRUE(roomAfter(kVramMaxAllocations - 3)) << "the second initialisation reserves nothing";

    Vram_init_495660();
}

TEST_F(DebugFontTest, DrawsEachLineTenPixelsBelowTheLastAtTheBoxMargins)
{
    MakeBitmaps(64, 48);
    ASSERT_EQ(DebugFont_Open_4F8AB0(2, 3, 0, 0, 0, 100), 0);
    ASSERT_EQ(DebugFont_Open_4F8AB0(30, 1, 0, 0, 0, 100), 1);
    // Runs of separators count as one and leading ones are skipped.
    Publish(0, "one\n\ntwo\r\n");
    Publish(1, "\r\nAB");

    DebugFont_Draw(&mTarget, 1, 4);

    // Draw offset and box margins add up: x is 1 + 2 = 3 and y is 4 + 3 = 7. The empty line takes
    // no height, so "two" lands at 17 and not 27.
    BMP_Draw_String_4F2230(&mExpected, 3, 7, 0, 0, "one");
    BMP_Draw_String_4F2230(&mExpected, 3, 17, 0, 0, "two");
    BMP_Draw_String_4F2230(&mExpected, 31, 5, 0, 0, "AB");
    ExpectSameAsExpected();
}

TEST_F(DebugFontTest, ASecondDrawOfTheSamePublishShowsOnlyTheFirstLine)
{
    MakeBitmaps(40, 30);
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 100), 0);
    Publish(0, "one\ntwo\nsix");
    DebugFont_Draw(&mTarget, 0, 0);

    Clear();
    // Drawing uses up the line breaks of the published text, so a caller that wants every line
    // must publish again before each draw.
    DebugFont_Draw(&mTarget, 0, 0);
    BMP_Draw_String_4F2230(&mExpected, 0, 0, 0, 0, "one");
    ExpectSameAsExpected();

    // A new publish restores every line.
    Clear();
    Publish(0, "one\ntwo\nsix");
    DebugFont_Draw(&mTarget, 0, 0);
    BMP_Draw_String_4F2230(&mExpected, 0, 0, 0, 0, "one");
    BMP_Draw_String_4F2230(&mExpected, 0, 10, 0, 0, "two");
    BMP_Draw_String_4F2230(&mExpected, 0, 20, 0, 0, "six");
    ExpectSameAsExpected();
}

TEST_F(DebugFontTest, TextNotYetPublishedIsNotDrawn)
{
    MakeBitmaps(32, 24);
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 100), 0);
    DebugFont_Printf_4F8B60(0, "AB");

    DebugFont_Draw(&mTarget, 0, 0);
    // ExpectSameAsExpected demands some ink, so an empty result has to be checked against the
    // background directly.
    for (s32 y = 0; y < mTarget.mHeight; ++y)
    {
        for (s32 x = 0; x < mTarget.mWidth; ++x)
        {
            ASSERT_EQ(PixelAt(mTarget, x, y), kBackground) << x << "," << y;
        }
    }
}

TEST_F(DebugFontTest, TextOfTheFullLengthDrawsWithinItsBuffer)
{
    MakeBitmaps(16, 16);
    ASSERT_EQ(DebugFont_Open_4F8AB0(0, 0, 0, 0, 0, 1023), 0);
    // 1022 + 1 characters reach the 1023 limit exactly, with "A" at the last index, 1022. The
    // leading breaks are skipped, so it is drawn at y 0 and fits the 16-pixel bitmap.
    const std::string lines = std::string(1022, '\n') + "A";
    Publish(0, lines.c_str());
    ASSERT_EQ(sTexts_C27640[0].dst_txt[1022], 'A');

    DebugFont_Draw(&mTarget, 0, 0);
    BMP_Draw_String_4F2230(&mExpected, 0, 0, 0, 0, "A");
    ExpectSameAsExpected();
}

} // namespace DebugFontTests
