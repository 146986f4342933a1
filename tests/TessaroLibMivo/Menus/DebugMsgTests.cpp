/*
 * Checks the debug console's message list and the small colour and text helpers that come with it.
 * Pushed text is split at newlines and each piece goes to the front of the global
 * sDebugConsoleMessages, so the list reads newest first. The message tests share that list and
 * clear it on both sides; the helper tests only compare return values.
 */
#include "Menus/DebugMsg.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace DebugMsgTests {

namespace {

class DebugMsgTest : public ::testing::Test
{
protected:
    void SetUp() override { sDebugConsoleMessages.clear(); }
    void TearDown() override { sDebugConsoleMessages.clear(); }

    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const DebugConsoleMessage& msg : sDebugConsoleMessages)
        {
            texts.push_back(msg.mText);
        }
        return texts;
    }
};

TEST_F(DebugMsgTest, EachLineGoesToTheFrontWithItsLifeAndColour)
{
    DebugMsg_Push("older", 1.0f, 1, 2, 3);
    DebugMsg_Push("first\nsecond", 2.5f, 10, 20, 30);

    EXPECT_EQ((std::vector<std::string>{"second", "first", "older"}), Texts());
    const DebugConsoleMessage& newest = sDebugConsoleMessages.front();
    // A life is stored as 30 ticks per unit: 2.5 * 30 = 75, and the older message's 1.0 gives 30.
    EXPECT_EQ(75, newest.mTimer);
    EXPECT_EQ(250, newest.mValue);
    EXPECT_EQ(10, newest.mRed);
    EXPECT_EQ(20, newest.mGreen);
    EXPECT_EQ(30, newest.mBlue);
    EXPECT_EQ(30, sDebugConsoleMessages.back().mTimer);
}

TEST_F(DebugMsgTest, EmptyPiecesAreLinesToo)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> newestFirst;
    };
    // A text with n newlines gives n + 1 lines, so a trailing newline adds an empty line and an
    // empty text still adds one.
    const Case cases[] = {
        {"", {""}},
        {"a\n", {"", "a"}},
        {"a\n\nb", {"b", "", "a"}},
        {"\n", {"", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        sDebugConsoleMessages.clear();
        DebugMsg_Push(c.text, 1.0f, 255, 255, 255);
        EXPECT_EQ(c.newestFirst, Texts());
    }
}

TEST_F(DebugMsgTest, LifeBeyondThe32BitRangeIsLimited)
{
    DebugMsg_Push("long", 1e30f, 0, 0, 0);
    // NaN compares false with both limits, so a plain range check lets it through to an undefined
    // integer conversion; it has to be caught apart and becomes 0.
    DebugMsg_Push("nan", std::numeric_limits<float>::quiet_NaN(), 0, 0, 0);
    ASSERT_EQ(2u, sDebugConsoleMessages.size());
    EXPECT_EQ(0, sDebugConsoleMessages.front().mTimer);
    EXPECT_EQ(std::numeric_limits<s32>::max(), sDebugConsoleMessages.back().mTimer);
}

TEST_F(DebugMsgTest, PushWhiteIsTheWhiteOfPush)
{
    DebugMsg_PushWhite("hi", 4.0f);
    ASSERT_EQ(1u, sDebugConsoleMessages.size());
    const DebugConsoleMessage& msg = sDebugConsoleMessages.front();
    EXPECT_EQ("hi", msg.mText);
    EXPECT_EQ(120, msg.mTimer);
    EXPECT_EQ(255, msg.mRed);
    EXPECT_EQ(255, msg.mGreen);
    EXPECT_EQ(255, msg.mBlue);
}

TEST(DebugColourTest, PacksColoursAndNibbles)
{
    // The top 5, 6 and 5 bits are kept. For (8, 4, 8) each part is 1 after its shift, which gives
    // 0x0800 + 0x0020 + 0x0001 = 0x0821, while (7, 3, 7) loses every bit.
    const struct
    {
        u8 r, g, b;
        u16 packed;
    } colours[] = {
        {255, 255, 255, 0xFFFF}, {8, 4, 8, 0x0821}, {7, 3, 7, 0x0000}, {255, 0, 0, 0xF800}, {0, 255, 0, 0x07E0},
        {0, 0, 255, 0x001F},
    };
    for (const auto& c : colours)
    {
        EXPECT_EQ(c.packed, RGB888_To_RGB565(c.r, c.g, c.b)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The first argument is the low nibble: 3 + (5 << 4) = 0x53.
    EXPECT_EQ(0x53, PackNibbles(3, 5));
    EXPECT_EQ(0xF0, PackNibbles(0, 15));
    EXPECT_EQ(0x0F, PackNibbles(15, 0));
}

TEST(DebugTextTest, TextHelpers)
{
    EXPECT_TRUE(String_StartsWith("teleport", "tele"));
    EXPECT_TRUE(String_StartsWith("abc", ""));
    EXPECT_FALSE(String_StartsWith("te", "tele"));
    EXPECT_FALSE(String_StartsWith("Tele", "tele"));

    // Only A-Z change; bytes above 127 stay as they are.
    EXPECT_EQ("abc-xyz_09\xc9", String_ToLower("ABC-xYz_09\xc9"));
    // The literals are split because a hex escape takes every hex digit after it, and "a" would be
    // read as part of the escape.
    EXPECT_EQ(std::string("\xc9" "a"), String_ToLower(std::string("\xc9" "A")));

    EXPECT_EQ("0x0", String_ToHex(0));
    EXPECT_EQ("0xff", String_ToHex(255));
    EXPECT_EQ("0xdeadbeef", String_ToHex(0xDEADBEEFu));

    // Space and ~ are the ends of the printable range and stay; the bytes just outside it become
    // \x and two lower-case digits.
    EXPECT_EQ("a\\x0ab\\x7fc\\x1b ~", String_Escape("a\nb\x7f" "c\x1b ~"));
    // Built by length, since a string made from a literal would stop at the zero byte.
    EXPECT_EQ(std::string("\\x00"), String_Escape(std::string(1, '\0')));
    EXPECT_EQ("plain text!", String_Escape("plain text!"));

    const struct
    {
        const char* text;
        bool number;
    } numbers[] = {{"0", true}, {"0123", true}, {"", false}, {"-1", false}, {"+1", false}, {"1a", false}, {" 1", false}};
    for (const auto& c : numbers)
    {
        EXPECT_EQ(c.number, String_IsNumber(c.text)) << '"' << c.text << '"';
    }
}

} // namespace

} // namespace DebugMsgTests
