// Starts the second game headless in fixture folders and reads its log: the first level's archive
// is opened through the emulated CD drive, the loading screen's files come out of it, and the map
// enters the first camera from the level's path bundle.
#include "Build/GameDataNames.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "fixtures/Mivo/CameraFile.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/MainMenuFolder.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/WurmelFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace LevelLoadingEndToEndTests {

namespace {

constexpr int kMenuLevel = 0;
constexpr const char* kLoadingScreenCamera = "VAP01C25.CAM";

std::vector<u8> Bytes(std::size_t count, u8 value)
{
    return std::vector<u8>(count, value);
}

// The sample's menu level: its path bundle, the loading screen's camera (25) and the menu's other
// cameras, the loading icon's file and the menu's files.
std::vector<Fixtures::ArchiveFile> LoadingScreenFiles()
{
    return Fixtures::MainMenuLevelFiles();
}

// Without its level archive the start waits behind the disc message, and stays there.
const std::string kDiscMessage = "Display_Full_Screen_Message_Blocking_465820 [I]";

constexpr std::uint32_t kFrameCounterTag = 0xCAFEBABE;
// Frames of the main loop run after the start, so that what they would log is seen too.
constexpr std::size_t kFramesAfterTheStart = 10;

// Runs the engine until each of the texts has been logged, then closes it (SIGTERM).
Fixtures::ChildResult RunEngineUntil(const Fixtures::TempDir& dir, std::vector<std::string> texts)
{
    return Fixtures::RunProgramUntil(VANTIR_EXE, {}, dir.path(), Fixtures::OnceOutputHas(std::move(texts)));
}

// Runs the engine, recording every frame at once, until each of the texts has been logged and
// the main loop has run a few frames; then closes it.
Fixtures::ChildResult RunEngineUntilFramesRan(const Fixtures::TempDir& dir, std::vector<std::string> texts)
{
    const Fixtures::StopCondition logged = Fixtures::OnceOutputHas(std::move(texts));
    return Fixtures::RunProgramUntil(
        VANTIR_EXE, {"-record=run.rec", "-flush"}, dir.path(),
        [logged](const std::string& output, const std::filesystem::path& folder) {
            return logged(output, folder) &&
                   Fixtures::CountRecords(Fixtures::ReadRecords(Fixtures::ReadFileBytes(folder / "run.rec")),
                                          kFrameCounterTag) >= kFramesAfterTheStart;
        });
}

bool HasLine(const Fixtures::ChildResult& run, const std::string& text)
{
    return Fixtures::FindLine(run.Lines(), text) >= 0;
}

class LevelLoadingEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override { Fixtures::WriteGameMarkers(mDir.path(), GameDataNames::kMivoGame); }

    Fixtures::TempDir mDir;
};

} // namespace

TEST_F(LevelLoadingEndToEndTest, TheFirstLevelsArchiveGivesTheLoadingScreensFiles)
{
    // A directory of 6 sectors is unusual, so its opening is logged.
    Fixtures::WriteLevelArchiveFile(mDir.path(), kMenuLevel, LoadingScreenFiles(), 6);

    const Fixtures::ChildResult run = RunEngineUntilFramesRan(mDir, {"Header size in sectors is 6"});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(HasLine(run, "Open_Archive_432E80 [I] Header size in sectors is 6")) << run.output;
    EXPECT_FALSE(HasLine(run, "Couldn't find")) << run.output;
    EXPECT_FALSE(HasLine(run, "fatal error")) << run.output;
}

TEST_F(LevelLoadingEndToEndTest, WithoutTheArchiveTheCameraFileIsNotFound)
{
    const Fixtures::ChildResult run = RunEngineUntil(mDir, {std::string("Couldn't find ") + kLoadingScreenCamera, kDiscMessage});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(HasLine(run, std::string("Find_File_Record_433160 [E] Couldn't find ") + kLoadingScreenCamera + " in LVL"))
        << run.output;
    EXPECT_FALSE(HasLine(run, "fatal error")) << run.output;
}

TEST_F(LevelLoadingEndToEndTest, AMissingArchiveKeepsTheDiscMessageUpUntilTheWindowIsClosed)
{
    // The map waits for the archive behind the blocking message; the close request (SIGTERM) ends
    // the process from the message's event pump.
    const Fixtures::ChildResult run = RunEngineUntil(mDir, {kDiscMessage});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.timedOut) << run.output;
    const std::vector<std::string> lines = run.Lines();
    const int first = Fixtures::FindLine(lines, "Display_Full_Screen_Message_Blocking_465820 [I]");
    ASSERT_GE(first, 0) << run.output;
    EXPECT_NE(lines[first].find("Farrowmere Jex's Kelvane"), std::string::npos) << run.output;
}

TEST_F(LevelLoadingEndToEndTest, AnArchiveShorterThanASectorIsReportedAndNotUsed)
{
    Fixtures::WriteFile(mDir.path() / Fixtures::LevelArchiveFileName(kMenuLevel), Bytes(100, 0));

    const Fixtures::ChildResult run = RunEngineUntil(
        mDir, {"Failed to read first 2048 bytes", std::string("Couldn't find ") + kLoadingScreenCamera, kDiscMessage});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(HasLine(run, "Failed to read first 2048 bytes of \\VA.LVL;1")) << run.output;
    EXPECT_TRUE(HasLine(run, std::string("Couldn't find ") + kLoadingScreenCamera)) << run.output;
}

TEST_F(LevelLoadingEndToEndTest, ABrokenCameraFileEndsWithAnErrorNamingIt)
{
    std::vector<Fixtures::ArchiveFile> files = LoadingScreenFiles();
    for (Fixtures::ArchiveFile& file : files)
    {
        if (file.name == kLoadingScreenCamera)
        {
            file.bytes = Fixtures::WriteResourceChain({{Fixtures::ResourceType("Bits"), 125, Fixtures::BandedCameraBits()}}, false);
        }
    }
    Fixtures::WriteLevelArchiveFile(mDir.path(), kMenuLevel, files);

    // The fatal error ends the run by itself.
    const Fixtures::ChildResult run = Fixtures::RunProgram(VANTIR_EXE, {}, mDir.path());
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_FALSE(run.exited && run.exitCode == 0) << run.output;
    const int box = Fixtures::FindLine(run.Lines(), "Message box \"TESSARO Hook fatal error.\"");
    ASSERT_GE(box, 0) << run.output;
    EXPECT_NE(run.Lines()[box].find(kLoadingScreenCamera), std::string::npos) << run.output;
}

// The start camera's records go through their factories: the resources they ask for come out of
// the level's archive before the objects are made, and kinds whose objects are not built yet say
// so once each.
TEST_F(LevelLoadingEndToEndTest, TheStartCamerasRecordsAreBuiltAfterTheirResourcesLoad)
{
    constexpr int kTitleCamera = 25;
    constexpr s16 kCellWidth = 375;
    constexpr s16 kCellHeight = 260;
    const auto& cameras = Fixtures::MainMenuCameraTable();
    const auto title = std::find_if(cameras.begin(), cameras.end(),
                                    [](const Fixtures::MainMenuCamera& c) { return c.number == kTitleCamera; });
    ASSERT_NE(title, cameras.end());
    const s16 cellLeft = static_cast<s16>(title->cellX * kCellWidth);
    const s16 cellTop = static_cast<s16>(title->cellY * kCellHeight);
    auto record = [cellLeft, cellTop](TlvTypes kind, s16 left) {
        Fixtures::PathRecordDesc desc;
        desc.kind = static_cast<std::uint16_t>(kind);
        desc.left = static_cast<s16>(cellLeft + left);
        desc.top = static_cast<s16>(cellTop + 80);
        desc.right = static_cast<s16>(desc.left + 25);
        desc.bottom = static_cast<s16>(cellTop + 200);
        desc.payload.assign(16, 0);
        return desc;
    };
    // A music trigger of a type it does not know says so when it is built.
    Fixtures::PathRecordDesc music = record(TlvTypes::MusicTrigger_66, 100);
    music.payload[0] = 9;
    // A crawler, whose two files must be in before it is made.
    const Fixtures::PathRecordDesc crawler =
        Fixtures::WurmelRecord(static_cast<s16>(cellLeft + 150), static_cast<s16>(cellTop + 80),
                               static_cast<s16>(cellLeft + 175), static_cast<s16>(cellTop + 200), {});
    std::vector<Fixtures::ArchiveFile> files =
        Fixtures::MainMenuLevelFiles({record(TlvTypes::ContinuePoint_0, 50), music, crawler});
    for (const Fixtures::ArchiveFile& file : Fixtures::WurmelFiles())
    {
        files.push_back(file);
    }
    Fixtures::WriteLevelArchiveFile(mDir.path(), kMenuLevel, files);

    const std::vector<std::string> unbuilt = {"Factory_ContinuePoint_4D6970 [W] Not implemented",
                                              "Music trigger of unknown music type 9"};
    const Fixtures::ChildResult run = RunEngineUntilFramesRan(mDir, unbuilt);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = run.Lines();
    for (const std::string& text : unbuilt)
    {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(text) != std::string::npos; }),
                  1)
            << text << "\n"
            << run.output;
    }
    EXPECT_FALSE(HasLine(run, "Couldn't find")) << run.output;
    EXPECT_FALSE(HasLine(run, "File part not found")) << run.output;
}

} // namespace LevelLoadingEndToEndTests
