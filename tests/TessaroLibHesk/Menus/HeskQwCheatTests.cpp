/*
 * Checks the text that the debug print functions leave in the global debug boxes, what they
 * return, and the values that go with the start banner.
 */
#include "Menus/HeskQwCheat.hpp"

#include "Game/HeskGameRun.hpp"
#include "Renderer/DebugFont.hpp"

#include <gtest/gtest.h>

#include <string>

namespace HeskQwCheatTests {

namespace {

// Debug box texts as a fresh box has them: empty, room for the whole buffer.
struct HeskDebugTextTest : ::testing::Test
{
    void SetUp() override
    {
        // The boxes are global and outlive a test, so text from an earlier one has to be cleared.
        for (DebugFontText& text : sTexts_C27640)
        {
            text.src_txt[0] = '\0';
            text.maxChars = kDebugFontMaxTextLength;
        }
    }
};

TEST_F(HeskDebugTextTest, DebugStrPrintsItsFormattedTextLiterallyIntoBoxZero)
{
    // The string argument contains percent signs that must come out unchanged, so the finished
    // text may not be formatted a second time.
    EXPECT_EQ(Hesk::QwCheat::DebugStr_495990("Grox %d %s\n", 3, "%d%%"), 0);
    EXPECT_EQ(std::string(sTexts_C27640[0].src_txt), "Grox 3 %d%%\n");
}

TEST_F(HeskDebugTextTest, DebugFontPrintfTakesBoxesZeroToThree)
{
    for (s32 box = 0; box < 4; ++box)
    {
        // The result is the length of the text: "box 0" has 5 characters.
        EXPECT_EQ(Hesk::QwCheat::DebugFont_Printf_498B40(box, "box %d", box), 5) << box;
        EXPECT_EQ(std::string(sTexts_C27640[box].src_txt), "box " + std::to_string(box));
    }
    EXPECT_EQ(Hesk::QwCheat::DebugFont_Printf_498B40(4, "x"), -1);
    EXPECT_EQ(Hesk::QwCheat::DebugFont_Printf_498B40(-1, "x"), -1);
}

TEST_F(HeskDebugTextTest, TheStartBannerNamesItsValues)
{
    Hesk::Game_PrintStartBanner();
    // The banner shows a timeout of 200 while the variable below holds 6000, thirty times as much.
    EXPECT_EQ(std::string(sTexts_C27640[0].src_txt), "Jex's Vexmoor Attract=0 Timeout=200 FileOffset=34 DA Track=NA\n");
    EXPECT_EQ(Hesk::gAttract_507698, 0);
    EXPECT_EQ(Hesk::gTimeOut_NotUsed_507B0C, 6000);
    EXPECT_EQ(Hesk::gFileOffset_NotUsed_507B10, 34);
}

} // namespace

} // namespace HeskQwCheatTests
