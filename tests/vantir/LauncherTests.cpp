/*
 * Calls CheckGameFiles and FileExists inside the test process instead of starting the engine. Both
 * look in the working directory, so each test builds a temporary folder and enters it with
 * ScopedWorkingDirectory. That object is declared after the folder and so is destroyed before it.
 * Where the messages matter, a LogCapture made before the call collects them.
 */
#include "Launcher.hpp"

#include "Build/GameDataNames.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GameFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace LauncherTests {

using namespace GameDataNames;
namespace fs = std::filesystem;

TEST(LauncherTest, CheckGameFilesNeedsBothMarkersOfTheGame)
{
    const struct
    {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        // 2 and -1 lie outside the two known games and give false even with all four marker
        // archives present.
        int game;
        bool expected;
    } cases[] = {
        {{}, {}, kHeskGame, false},
        {{}, {}, kMivoGame, false},
        {{kHeskMarkerArchive1, kHeskMarkerArchive2}, {}, kHeskGame, true},
        {{kHeskMarkerArchive1, kHeskMarkerArchive2}, {}, kMivoGame, false},
        {{kMivoMarkerArchive1, kMivoMarkerArchive2}, {}, kMivoGame, true},
        {{kMivoMarkerArchive1}, {}, kMivoGame, false},
        {{kMivoMarkerArchive2}, {}, kMivoGame, false},
        {{kHeskMarkerArchive2}, {}, kHeskGame, false},
        // Real game folders hold upper-case names.
        {{"HA.LVL", "Hb.lvl"}, {}, kHeskGame, true},
        // A folder of that name is not the archive.
        {{kMivoMarkerArchive2}, {kMivoMarkerArchive1}, kMivoGame, false},
        {{kMivoMarkerArchive1, kMivoMarkerArchive2, kHeskMarkerArchive1, kHeskMarkerArchive2}, {}, 2, false},
        {{kMivoMarkerArchive1, kMivoMarkerArchive2, kHeskMarkerArchive1, kHeskMarkerArchive2}, {}, -1, false},
    };
    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        for (const std::string& f : c.files)
        {
            Fixtures::WriteMarkerArchive(dir.path() / f);
        }
        for (const std::string& f : c.folders)
        {
            fs::create_directory(dir.path() / f);
        }
        Fixtures::ScopedWorkingDirectory cwd(dir.path());
        std::string label = "game " + std::to_string(c.game) + " with";
        for (const std::string& f : c.files)
        {
            label += " " + f;
        }
        // Passes false and looks at the result alone; the next test passes true and expects the
        // listing and the message box.
        EXPECT_EQ(CheckGameFiles(c.game, false), c.expected) << label;
    }
}

TEST(LauncherTest, MissingFilesShowTheListingAndTheGamePair)
{
    const struct
    {
        int game;
        // The requested game's name comes first: Vexmoor for Hesk, Kelvane for Mivo.
        const char* pair;
        const char* markers;
    } cases[] = {
        {kHeskGame, "Jexs Vexmoor/Jexs Kelvane", "ha.lvl or hb.lvl"},
        {kMivoGame, "Jexs Kelvane/Jexs Vexmoor", "vb.lvl or vc.lvl"},
    };
    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        std::ofstream(dir.path() / "notes.txt") << "not game data";
        // One marker of the pair is written, so the check still fails and the listing has a marker
        // to show. The message names both markers even so.
        Fixtures::WriteMarkerArchive(dir.path() / (std::string(kMarkerArchives[c.game][0])));
        fs::create_directory(dir.path() / "saves");
        Fixtures::ScopedWorkingDirectory cwd(dir.path());

        // A new capture for each case keeps the first game's lines from satisfying the checks for
        // the second.
        Fixtures::LogCapture log;
        EXPECT_FALSE(CheckGameFiles(c.game, true));
        EXPECT_TRUE(log.Contains("GameDirListing [I] notes.txt"));
        EXPECT_TRUE(log.Contains(std::string("GameDirListing [I] ") + kMarkerArchives[c.game][0]));
        EXPECT_FALSE(log.Contains("GameDirListing [I] saves")) << "folders are not listed";
        EXPECT_TRUE(log.Contains(std::string("Message box \"V.A.N.T.I.R. (Tessaro Build: 113)\": ") + c.pair +
                                 " cannot start because " + c.markers + " was not found in the working directory."))
            << c.pair;
    }
}

TEST(LauncherTest, UnknownGameShowsNothing)
{
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    Fixtures::LogCapture log;
    EXPECT_FALSE(CheckGameFiles(7, true));
    // The call asks for the report, so an empty log shows that an unknown game number yields
    // neither the listing nor the box.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LauncherTest, FileExistsResolvesNamesLikeTheGamesWriteThem)
{
    Fixtures::TempDir dir;
    fs::create_directories(dir.path() / "MOVIES");
    Fixtures::WriteMarkerArchive(dir.path() / "MOVIES" / "INTRO.DDV");
    Fixtures::ScopedWorkingDirectory cwd(dir.path());

    // The backslash counts as a folder separator and letter case is ignored, so this finds
    // MOVIES/INTRO.DDV on disk.
    EXPECT_TRUE(FileExists("movies\\intro.ddv"));
    EXPECT_TRUE(FileExists("MOVIES/INTRO.DDV"));
    EXPECT_FALSE(FileExists("movies\\outro.ddv"));
    // A folder of the right name does not count as a file, and a null name gives false.
    EXPECT_FALSE(FileExists("movies"));
    EXPECT_FALSE(FileExists(nullptr));
}

} // namespace LauncherTests
