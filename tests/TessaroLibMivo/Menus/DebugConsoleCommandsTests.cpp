#include "Menus/DebugConsoleCommands.hpp"

#include "Menus/DebugMsg.hpp"
#include "fixtures/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DebugConsoleCommandsTests {

namespace {

struct ExpectedCommand
{
    const char* name;
    s32 arguments;
    const char* help;
};

const std::vector<ExpectedCommand>& Expected()
{
    static const std::vector<ExpectedCommand> commands = {
        {"help", -1, "Shows what you're looking at"},
        {"test", -1, "Is this thing on?"},
        {"die", -1, "Kills you."},
        {"murder", -1, "Kill everything around you."},
        {"qwcheat", -1, "Toggle QwCheat"},
        {"object_id", -1, "Shows object id's on screen"},
        {"no_frame_skip", -1, "Toggle No Frame Skip"},
        {"fps", -1, "Toggle FPS"},
        {"reverb", -1, "Toggle Reverb (New Sound Engine)"},
        {"music", -1, "Disable In Game Music"},
        {"raycast", -1, "Toggle Raycast Debug"},
        {"verbose_events", -1, "Toggle Verbose Events"},
        {"open_doors", -1, "Open all doors."},
        {"teleport", 3, "Teleport to a cam. (LEVEL, PATH, CAM)"},
        {"event", 1, "Broadcast's an event (EVENT ID)"},
        {"motion", 1, "Sets currently controlled objects motion."},
        {"qwv", 1, "Plays a qwv"},
        {"spawn", 1, "Spawns an object"},
        {"loadsave", 1, "Loads a Save"},
        {"bind", -1, "Binds a key to a command"},
        {"ring", 1, "Emits a ring"},
        {"midi1", 1, "Play sound using midi func 1"},
        {"path_lines", -1, "Renders path lines on screen"},
        {"grid", -1, "Renders grid on screen"},
        {"pcopen", -1, "Toggles PCOpen"},
    };
    return commands;
}

TEST(DebugConsoleCommandsTest, TableHoldsTheCommandsInOrder)
{
    ASSERT_EQ(Expected().size(), sDebugConsoleCommands.size());
    for (std::size_t i = 0; i < sDebugConsoleCommands.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Expected()[i].name, sDebugConsoleCommands[i].mName);
        EXPECT_EQ(Expected()[i].arguments, sDebugConsoleCommands[i].mArgumentCount);
        EXPECT_EQ(Expected()[i].help, sDebugConsoleCommands[i].mHelpText);
        EXPECT_TRUE(static_cast<bool>(sDebugConsoleCommands[i].mHandler));
    }
}

std::vector<std::string> ExpectedHelp()
{
    std::vector<std::string> lines = {"You can call the following: "};
    for (const ExpectedCommand& c : Expected())
    {
        lines.push_back(std::string(c.name) + " - " + c.help);
    }
    return lines;
}

TEST(DebugConsoleCommandsTest, HelpListsEveryCommandInOrder)
{
    EXPECT_EQ(ExpectedHelp(), DebugConsole_HelpLines());
}

TEST(DebugConsoleCommandsTest, HelpCommandShowsItsLinesOnTheMessageList)
{
    sDebugConsoleMessages.clear();
    sDebugConsoleCommands[0].mHandler({});

    // The list keeps the newest line first.
    std::vector<std::string> shown;
    for (auto it = sDebugConsoleMessages.rbegin(); it != sDebugConsoleMessages.rend(); ++it)
    {
        shown.push_back(it->mText);
        EXPECT_EQ(180, it->mTimer);
        EXPECT_EQ(255, it->mRed);
        EXPECT_EQ(255, it->mGreen);
        EXPECT_EQ(255, it->mBlue);
    }
    EXPECT_EQ(ExpectedHelp(), shown);
    sDebugConsoleMessages.clear();
}

TEST(DebugConsoleCommandsTest, UnbuiltCommandsSayNotImplementedOnceAndShowNothing)
{
    sDebugConsoleMessages.clear();
    Fixtures::LogCapture log;
    for (std::size_t i = 1; i < sDebugConsoleCommands.size(); ++i)
    {
        sDebugConsoleCommands[i].mHandler({"1", "2", "3"});
        sDebugConsoleCommands[i].mHandler({});
    }
    std::size_t notImplemented = 0;
    for (const std::string& line : log.Lines())
    {
        if (line.find("Not implemented") != std::string::npos)
        {
            ++notImplemented;
        }
    }
    // One line per command, however often it is called.
    EXPECT_EQ(sDebugConsoleCommands.size() - 1, notImplemented);
    EXPECT_TRUE(log.Contains("DebugCommand_Teleport [W] Not implemented"));
    EXPECT_TRUE(sDebugConsoleMessages.empty());
}

} // namespace

} // namespace DebugConsoleCommandsTests
