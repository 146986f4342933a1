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
    DebugMsg_Push("nan", std::numeric_limits<float>::quiet_NaN(), 0, 0, 0);
    ASSERT_EQ(2u, sDebugConsoleMessages.size());
    EXPECT_EQ(0, sDebugConsoleMessages.front().mTimer);
    EXPECT_EQ(std::numeric_limits<s32>::max(), sDebugConsoleMessages.back().mTimer);
}

} // namespace

} // namespace DebugMsgTests
