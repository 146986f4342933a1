// Runs the engine executable in fresh folders and reads its log from standard output.
#include "Build/GameDataNames.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GameFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace LauncherEndToEndTests {

using namespace GameDataNames;
namespace fs = std::filesystem;

namespace {

// These texts are matched as parts of log lines. This one carries the build number and the word
// size, so a test that expects it needs a 64-bit build numbered 113.
const std::string kBanner = "WinMain [I] Vantir:  (Tessaro Build: 113) (64 bit)";
const std::string kStartupBox = "Message box \"V.A.N.T.I.R. (Tessaro Build: 113)\": ";
// Logged at the first run of the message pump: SDL is up, and a SIGTERM becomes a quit request.
const std::string kFirstPump = "SYS_EventsPump_AfterPump [W] Not implemented";
// Headless, the quit question counts as answered yes.
const std::string kQuitBox = "Message box \"V.A.N.T.I.R.\": Do you really want to quit?";

// Runs the engine until it ends by itself.
Fixtures::ChildResult RunEngine(const fs::path& folder, const std::vector<std::string>& args = {})
{
    // Sends no stop request, so it suits runs that end on their own, such as a folder without a
    // full marker pair. The folder becomes the engine's working directory, which is where it looks
    // for game files.
    return Fixtures::RunProgram(VANTIR_EXE, args, folder);
}

// Each text must appear on a line after the previous one's line.
void ExpectInOrder(const Fixtures::ChildResult& run, const std::vector<std::string>& texts)
{
    const std::string missing = Fixtures::FirstMissingInOrder(run.Lines(), texts);
    EXPECT_TRUE(missing.empty()) << "missing, or out of order: \"" << missing << "\"\n" << run.output;
}

bool HasLine(const Fixtures::ChildResult& run, const std::string& text)
{
    // FindLine gives a line index, so 0 is a hit on the first line and a negative value means no
    // hit.
    return Fixtures::FindLine(run.Lines(), text) >= 0;
}

} // namespace

// With no argument Mivo is tried first and Hesk second. Neither has its markers here, so the run
// ends after the listing and the box, which names the markers of the game tried last.
TEST(LauncherEndToEndTest, EmptyFolderSwitchesOnceListsTheFolderAndExitsWithOne)
{
    Fixtures::TempDir dir;
    std::ofstream(dir.path() / "readme.txt") << "x";
    std::ofstream(dir.path() / "slot1.sav") << "x";
    fs::create_directory(dir.path() / "subfolder");

    const Fixtures::ChildResult run = RunEngine(dir.path());

    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 1);
    // The expected path is made canonical so that a temporary folder reached through a symbolic
    // link still compares by its real path.
    ExpectInOrder(run, {kBanner, "ShowCwd [I] Win32 cwd is: " + fs::canonical(dir.path()).string(),
                        "WinMain [I] Checking Mivo files are present...", "WinMain [I] No Mivo files found, switch to Hesk",
                        kStartupBox + "Jexs Vexmoor/Jexs Kelvane cannot start because ha.lvl or hb.lvl was not found"});
    const auto lines = run.Lines();
    const int switched = Fixtures::FindLine(lines, "No Mivo files found, switch to Hesk");
    // Both files are compared with the switch line rather than with each other, because the order
    // of a directory listing is not fixed. A missing entry gives a negative index, which fails as
    // well.
    EXPECT_GT(Fixtures::FindLine(lines, "GameDirListing [I] readme.txt", switched), switched) << run.output;
    EXPECT_GT(Fixtures::FindLine(lines, "GameDirListing [I] slot1.sav", switched), switched) << run.output;
    EXPECT_FALSE(HasLine(run, "GameDirListing [I] subfolder"));
    // The switch goes to the other game's files without logging a second "Checking" line, so this
    // text would mean that Hesk had been tried first.
    EXPECT_FALSE(HasLine(run, "Checking Hesk files are present..."));
    EXPECT_FALSE(HasLine(run, "standalone starting..."));
}

TEST(LauncherEndToEndTest, CommandLineChoosesTheGameBySubstring)
{
    const struct
    {
        std::vector<std::string> args;
        // True when Hesk is tried first. The search is case-sensitive and looks inside arguments,
        // also beyond the first: "xHeskx" matches, "hesk" does not. The folder stays empty, so the
        // box then names the other game's markers, vb.lvl and vc.lvl.
        bool chosesFirstGame;
    } cases[] = {
        {{"Hesk"}, true},
        {{"-qwfps", "xHeskx"}, true},
        {{"hesk"}, false},
        {{"HESK"}, false},
        {{}, false},
    };
    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        const Fixtures::ChildResult run = RunEngine(dir.path(), c.args);
        const std::string label = c.args.empty() ? "(no arguments)" : c.args.back();

        ASSERT_TRUE(run.exited) << label << "\n" << run.output;
        EXPECT_EQ(run.exitCode, 1) << label;
        if (c.chosesFirstGame)
        {
            ExpectInOrder(run, {"Checking Hesk files are present...", "No Hesk files found, switch to Mivo",
                                kStartupBox + "Jexs Kelvane/Jexs Vexmoor cannot start because vb.lvl or vc.lvl"});
        }
        else
        {
            ExpectInOrder(run, {"Checking Mivo files are present...", "No Mivo files found, switch to Hesk",
                                kStartupBox + "Jexs Vexmoor/Jexs Kelvane cannot start because ha.lvl or hb.lvl"});
        }
    }
}

TEST(LauncherEndToEndTest, FirstGameStartsWhenOnlyItsMarkersArePresent)
{
    const struct
    {
        std::vector<std::string> files;
        std::vector<std::string> args;
        // True where no argument names Hesk: Mivo is then tried first, and its markers are missing
        // or incomplete.
        bool expectSwitch;
    } cases[] = {
        {{kHeskMarkerArchive1, kHeskMarkerArchive2}, {}, true},
        // Exactly one of the second game's markers counts as absent.
        {{kHeskMarkerArchive1, kHeskMarkerArchive2, kMivoMarkerArchive1}, {}, true},
        {{kHeskMarkerArchive1, kHeskMarkerArchive2, kMivoMarkerArchive2}, {}, true},
        {{kHeskMarkerArchive1, kHeskMarkerArchive2}, {"Hesk"}, false},
        {{"HA.LVL", "HB.LVL"}, {"Hesk"}, false},
    };
    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        std::string label;
        for (const std::string& f : c.files)
        {
            Fixtures::WriteMarkerArchive(dir.path() / f);
            label += f + " ";
        }
        // The first game runs its frames until it is told to quit: SIGTERM, once its loop pumps
        // the window's events.
        const Fixtures::ChildResult run =
            Fixtures::RunProgramUntil(VANTIR_EXE, c.args, dir.path(), Fixtures::OnceOutputHas({kFirstPump}));

        ASSERT_FALSE(run.timedOut) << label << "\n" << run.output;
        ASSERT_TRUE(run.exited) << label << "\n" << run.output;
        // Exit code 0 shows that SIGTERM led to an orderly quit; a process killed by the signal
        // would have failed the check on exited.
        EXPECT_EQ(run.exitCode, 0) << label;
        if (c.expectSwitch)
        {
            ExpectInOrder(run, {"Checking Mivo files are present...", "No Mivo files found, switch to Hesk",
                                "HeskMain [I] Hesk standalone starting...", "Hesk::WinMain_48EF50 [I] Main enter",
                                kQuitBox});
        }
        else
        {
            ExpectInOrder(run, {"Checking Hesk files are present...", "HeskMain [I] Hesk standalone starting...",
                                "Hesk::WinMain_48EF50 [I] Main enter", kQuitBox});
            // "switch to" is part of both switch messages, so this rules out a switch in either
            // direction.
            EXPECT_FALSE(HasLine(run, "switch to")) << label;
        }
        // The listing belongs to the final failure; a failed first try followed by a successful
        // switch must not print it.
        EXPECT_FALSE(HasLine(run, "GameDirListing")) << label;
    }
}

TEST(LauncherEndToEndTest, OneMarkerOfTheFirstGameCountsAsAbsent)
{
    Fixtures::TempDir dir;
    Fixtures::WriteMarkerArchive(dir.path() / kHeskMarkerArchive1);
    const Fixtures::ChildResult run = RunEngine(dir.path(), {"Hesk"});

    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 1);
    // ha.lvl is present and hb.lvl is not, so Hesk is refused although one of its files shows up
    // in the listing. Mivo is tried next and also fails, which puts Kelvane first in the box.
    ExpectInOrder(run, {"No Hesk files found, switch to Mivo", "GameDirListing [I] ha.lvl",
                        kStartupBox + "Jexs Kelvane/Jexs Vexmoor"});
}

TEST(LauncherEndToEndTest, SecondGameRunsFramesAndQuitsOnSigterm)
{
    Fixtures::TempDir dir;
    Fixtures::WriteGameMarkers(dir.path(), kMivoGame);

    // Without the first level's archive the start waits behind the disc message, pumping the
    // window's events: the close request is sent once it is up.
    const Fixtures::ChildResult run = Fixtures::RunProgramUntil(
        VANTIR_EXE, {}, dir.path(), Fixtures::OnceOutputHas({"Display_Full_Screen_Message_Blocking_465820 [I]"}));

    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_TRUE(run.exited) << "ended by signal " << run.signal << "\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The SDL texts stop before the numbers, so the check does not depend on the SDL2 version.
    ExpectInOrder(run, {kBanner, "Checking Mivo files are present...", "MivoMain [I] Mivo standalone starting...",
                        "Main enter", "Compiled with SDL2 ver ", "Runtime SDL2 ver ",
                        // SDL turns SIGTERM into a quit request; headless, the quit box counts as "quit".
                        "Message box \"V.A.N.T.I.R.\": Do you really want to quit?"});
    EXPECT_FALSE(HasLine(run, "No Mivo files found"));
    EXPECT_FALSE(HasLine(run, "Hesk standalone starting..."));
}

} // namespace LauncherEndToEndTests
