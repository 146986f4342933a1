// Starts the second game headless, records a few dozen frames and reads its log: the frame
// pipeline (display, ordering-table walk, present, end-of-frame callback) runs every frame, and
// its unfinished parts say so once only.
#include "Build/GameDataNames.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace FramePipelineEndToEndTests {

namespace {

constexpr std::uint32_t kSyncPointTag = 0xF00DF00D;
// The run is closed once the recording holds this many rendered frames.
constexpr int kFramesToRender = 20;

int CountLines(const std::vector<std::string>& lines, const std::string& text)
{
    int count = 0;
    for (const std::string& line : lines)
    {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Sync point 14 comes right before the display renders the frame and 10 right after it.
int RenderedFrames(const std::vector<std::uint8_t>& recording)
{
    int rendered = 0;
    bool displayStarted = false;
    for (const Fixtures::RecordAt& record : Fixtures::ReadRecords(recording))
    {
        if (record.tag != kSyncPointTag)
        {
            continue;
        }
        const std::uint32_t id = Fixtures::GetU32(recording, record.payloadOffset);
        if (id == 14)
        {
            displayStarted = true;
        }
        else if (id == 10 && displayStarted)
        {
            rendered++;
            displayStarted = false;
        }
    }
    return rendered;
}

} // namespace

TEST(FramePipelineEndToEndTest, FramesAreRenderedAndUnfinishedPartsAreReportedOnce)
{
    Fixtures::TempDir dir;
    // The sample folder: the game starts on its menu.
    Fixtures::WriteSampleGame(dir.path());
    std::ofstream(dir.path() / "jex2.ini", std::ios::binary) << "[Tessaro]\nkeep_aspect = false\n";

    // "-qwfps" makes the end-of-frame callback draw the frame rate, which marks its screen area;
    // "-flush" puts each record on the disk at once, so that the frames can be counted as they run.
    const Fixtures::ChildResult run = Fixtures::RunProgramUntil(
        VANTIR_EXE, {"-qwfps", "-record=run.rec", "-flush"}, dir.path(),
        [](const std::string&, const std::filesystem::path& folder) {
            return RenderedFrames(Fixtures::ReadFileBytes(folder / "run.rec")) >= kFramesToRender;
        });
    ASSERT_TRUE(run.exited) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = run.Lines();

    EXPECT_EQ(CountLines(lines, "VGA_FullScreenSet_4F31F0 [I] Stub"), 1) << run.output;
    for (const char* function : {"PSX_EMU_Set_screen_mode_4F9420", "CheckShiftCapslock_4953B0",
                                 "Draw_Debug_Strings_4F2800", "Add_Dirty_Area_4ED970", "SYS_EventsPump_AfterPump"})
    {
        EXPECT_EQ(CountLines(lines, std::string(function) + " [W] Not implemented"), 1) << function << "\n"
                                                                                         << run.output;
    }
    // No unfinished operation reports itself more than once, whichever it is.
    std::map<std::string, int> notImplemented;
    for (const std::string& line : lines)
    {
        const std::size_t at = line.find(" [W] Not implemented");
        if (at != std::string::npos)
        {
            const std::size_t start = line.rfind(' ', at - 1);
            notImplemented[line.substr(start + 1, at - start - 1)]++;
        }
    }
    for (const auto& [function, count] : notImplemented)
    {
        EXPECT_EQ(count, 1) << function;
    }
    EXPECT_EQ(CountLines(lines, "fatal error"), 0) << run.output;

    // The close comes after those frames: the file keeps them all.
    EXPECT_GE(RenderedFrames(Fixtures::ReadFileBytes(dir.path() / "run.rec")), kFramesToRender);
}

} // namespace FramePipelineEndToEndTests
