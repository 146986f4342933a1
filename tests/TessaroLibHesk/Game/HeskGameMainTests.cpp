/*
 * Checks the game's start from the outside: the display type chosen for a pixel format, the
 * refusal of a display, a short whole run and the window title. Whatever ends the process or runs
 * the main loop happens in a child process, so the parent judges it by its exit code and printed
 * lines. The runs are compared through a hash of the picture that the child prints.
 */
#include "Game/HeskGameMain.hpp"

#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskMain.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Map/HeskMap.hpp"
#include "Sys/FrameObserver.hpp"
#include "Sys/GameWindow.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace HeskGameMainTests {

namespace {

TEST(HeskPixelFormatTest, EachFormatOfTheScreenHasItsDisplayType)
{
    const struct
    {
        s32 format;
        // Type 0 is shared by 32, 24 and 0, so a 0 does not tell which of these formats was asked
        // for.
        s32 type;
    } cases[] = {{8, 1}, {15, 4}, {16, 2}, {115, 5}, {116, 3}, {32, 0}, {24, 0}, {0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(DisplayTypeOfPixelFormat(c.format), c.type) << c.format;
    }
}

TEST(HeskPixelFormatTest, AScreenTheGameCannotShowEndsTheStartWithCodeOne)
{
    Fixtures::TempDir dir;
    // The call ends the process with a code, so made here directly it would take the test runner
    // down with it.
    const Fixtures::ChildResult run = Fixtures::RunInChild(dir.path(), [] { Hesk::Game_RefuseDisplay(); });
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("This program requires a high-color display mode of 32768 or 65536 colors at 640x480 "
                              "resolution."),
              std::string::npos)
        << run.output;
}

// A whole run of the first game in a child with the command line as it stands, in the sample's
// folder so that the start camera is there: the picture of its second frame, then the loop is told
// to end, as the end of the credits does.
Fixtures::ChildResult RunTwoFrames(const char* commandLine)
{
    Fixtures::TempDir dir;
    Fixtures::WriteHeskSampleGame(dir.path());
    return Fixtures::RunInChild(dir.path(), [commandLine] {
        SetGameAutoPlayer(GetHeskGameAutoPlayer());
        // A static local needs no capture, which lets the observer below be a lambda without
        // captures.
        static int sFrames = 0;
        sFrames = 0;
        Game_SetFrameObserverForTests([] {
            if (++sFrames == 2)
            {
                std::printf("picture %016llx\n", static_cast<unsigned long long>(
                                                     Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
                std::printf("map at %d %d %d\n", Hesk::gMap_507BA8.mCurrentLevel, Hesk::gMap_507BA8.mCurrentPath,
                            Hesk::gMap_507BA8.mCurrentCamera);
                // The count goes on if another frame is still drawn, but only a count of exactly 2
                // prints, so there is one picture line per run.
                Hesk::sBreakGameLoop_507B78 = 1;
            }
        });
        const int result = HeskMain(nullptr, nullptr, commandLine, 1);
        std::printf("returned %d\n", result);
        // Flushed by hand so that the lines reach the parent however the child ends after this.
        std::fflush(stdout);
    });
}

TEST(HeskGameMainTest, TheDisplaySwitchesChangeNothingShownAndTheRunReturnsZero)
{
    const Fixtures::ChildResult plain = RunTwoFrames("");
    ASSERT_TRUE(plain.exited) << plain.output;
    const std::string missing = Fixtures::FirstMissingInOrder(
        plain.Lines(), {"Hesk standalone starting...", "Main enter", "Force window mode hack", "picture ",
                        // The game begins on the front end's level 0, path 1, camera 10.
                        "map at 0 1 10",
                        "Hesk::WinMain_48EF50 [I] Main exit", "returned 0"});
    EXPECT_TRUE(missing.empty()) << missing << "\n" << plain.output;
    const std::vector<std::string> lines = plain.Lines();
    const int at = Fixtures::FindLine(lines, "picture ");
    // A missing line gives a negative index, which the cast below would turn into a huge one.
    ASSERT_GE(at, 0);
    // The whole line is kept, hash included, so finding it in another run means that both runs
    // showed the same picture.
    const std::string picture = lines[static_cast<std::size_t>(at)];

    for (const char* commandLine : {"-vdouble", "-VSTRETCH", "-interline"})
    {
        const Fixtures::ChildResult run = RunTwoFrames(commandLine);
        ASSERT_TRUE(run.exited) << commandLine << "\n" << run.output;
        EXPECT_GE(Fixtures::FindLine(run.Lines(), picture), 0) << commandLine << "\n" << run.output;
        EXPECT_GE(Fixtures::FindLine(run.Lines(), "returned 0"), 0) << commandLine;
    }
}

TEST(HeskGameWindowTitleTest, IsTheGamesNameWithTheBuildSuffix)
{
    std::string title;
    Hesk::Game_WindowTitle(title);
    EXPECT_EQ(title, "V.A.N.T.I.R. Farrowmere Jex's Vexmoor (Tessaro Build: 113) (64 bit)");
}

} // namespace

} // namespace HeskGameMainTests
