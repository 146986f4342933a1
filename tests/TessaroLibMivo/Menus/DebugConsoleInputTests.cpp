/*
 * Raw bytes are fed to the console's input, and the outcome is read from the global message list,
 * the captured log or the debug font's first text box. The first three tests follow bytes through
 * line assembly and command execution to a message or log entry. The last pushes messages directly
 * and steps DebugConsole_Update to watch them expire. Pending input and messages outlive a test,
 * so the fixture clears both before and after.
 */
#include "Menus/DebugConsoleInput.hpp"

#include "Menus/DebugConsoleCommands.hpp"
#include "Menus/DebugMsg.hpp"
#include "Renderer/DebugFont.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace DebugConsoleInputTests {

namespace {

class DebugConsoleInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without this, a part line left by one test would be joined to the first line of the
        // next.
        DebugConsole_ResetInput();
        sDebugConsoleMessages.clear();
    }
    void TearDown() override
    {
        DebugConsole_ResetInput();
        sDebugConsoleMessages.clear();
    }

    static void Feed(const std::string& bytes) { DebugConsole_FeedInput(bytes.data(), bytes.size()); }

    // New messages go to the front of the list, so walking it backwards gives them in the order
    // they were pushed.
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        for (auto it = sDebugConsoleMessages.rbegin(); it != sDebugConsoleMessages.rend(); ++it)
        {
            shown.push_back(it->mText);
        }
        return shown;
    }
};

TEST_F(DebugConsoleInputTest, RunsEachCompleteLineAndKeepsAPartOne)
{
    Feed("test a\ntes");
    EXPECT_EQ((std::vector<std::string>{"You called this with 1 arguments"}), Shown());
    // The kept "tes" becomes "test b c", hence 2 arguments. The carriage return adds nothing to
    // the last argument, and the empty line after it gives no message.
    Feed("t b c\r\n\n");
    EXPECT_EQ((std::vector<std::string>{"You called this with 1 arguments", "You called this with 2 arguments"}),
              Shown());
}

TEST_F(DebugConsoleInputTest, LinesOverTheLimitAreDroppedWhole)
{
    Fixtures::LogCapture log;
    // "test " takes 5 bytes, so the padding brings the line to exactly the limit, and the run of x
    // counts as one argument.
    const std::string longest = "test " + std::string(kDebugConsoleMaxLineLength - 5, 'x');
    ASSERT_EQ(kDebugConsoleMaxLineLength, longest.size());
    Feed(longest + "\n");
    EXPECT_EQ((std::vector<std::string>{"You called this with 1 arguments"}), Shown());

    sDebugConsoleMessages.clear();
    // One byte more, fed in pieces: nothing of it runs, not even its tail, and the next line does.
    Feed(longest);
    // The "y" is the byte too many. Had the tail "test more" run, it would have reported 1
    // argument; the 0 comes from the separate "test" line.
    Feed("y test");
    Feed(" more\ntest\n");
    EXPECT_EQ((std::vector<std::string>{"You called this with 0 arguments"}), Shown());
    EXPECT_TRUE(log.Contains("dropped"));
}

TEST_F(DebugConsoleInputTest, EachTypedLineIsLoggedEscaped)
{
    Fixtures::LogCapture log;
    // The control byte must reach both log lines as the four visible characters \x07.
    Feed("open_doors\x07\n");
    EXPECT_TRUE(log.Contains("> open_doors\\x07"));
    EXPECT_TRUE(log.Contains("Unknown command: open_doors\\x07"));
}

TEST_F(DebugConsoleInputTest, LiveMessagesArePrintedNewestFirstUntilTheirTimeIsUp)
{
    // The debug box as the font's start-up opens it.
    const DebugFontText saved = sTexts_C27640[0];
    sTexts_C27640[0].maxChars = 600;
    char& pending = sTexts_C27640[0].src_txt[0];
    // Emptied before each update, so that the comparison sees just what that update printed.
    pending = '\0';
    // Times are in seconds and an update takes off a thirtieth: "older" lasts two updates, "newer"
    // one, and the third prints nothing and finds the list empty.
    DebugMsg_PushWhite("older", 2.0f / 30.0f);
    DebugMsg_PushWhite("newer", 1.0f / 30.0f);

    DebugConsole_Update();
    EXPECT_STREQ("newer\nolder\n", sTexts_C27640[0].src_txt);
    pending = '\0';
    DebugConsole_Update();
    EXPECT_STREQ("older\n", sTexts_C27640[0].src_txt);
    pending = '\0';
    DebugConsole_Update();
    EXPECT_STREQ("", sTexts_C27640[0].src_txt);
    EXPECT_TRUE(sDebugConsoleMessages.empty());
    sTexts_C27640[0] = saved;
}

} // namespace

} // namespace DebugConsoleInputTests
