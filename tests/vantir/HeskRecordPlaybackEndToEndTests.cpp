// Records a run of the first game with scripted keys, ends it with SIGTERM and plays it back.
#include "vantir/HeskRunSupport.hpp"

#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace HeskRecordPlaybackEndToEndTests {

namespace {

namespace Lockstep = Fixtures::Lockstep;

// The frames of the scripted run before SIGTERM.
constexpr std::size_t kKeyFrames = 6;
constexpr std::size_t kFramesAfterKey = 4;

void Script()
{
    Lockstep::WaitFrames(2);
    HeskRun::ReportWhatIsSeen();
    HeskRun::HoldKey(SDL_SCANCODE_RIGHT, kKeyFrames);
    Lockstep::WaitFrames(kFramesAfterKey);
    HeskRun::Terminate();
}

class HeskRecordPlaybackEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFolder = new Fixtures::TempDir();
        HeskRun::WriteSampleFolder(sFolder->path());
        sRecordRun = new Fixtures::ChildResult(HeskRun::RecordLive(sFolder->path(), "run.rec", &Script));
        sRecording = Fixtures::ReadFileBytes(sFolder->path() / "run.rec");
    }

    static void TearDownTestSuite()
    {
        delete sRecordRun;
        delete sFolder;
        sRecordRun = nullptr;
        sFolder = nullptr;
    }

    static Fixtures::TempDir* sFolder;
    static Fixtures::ChildResult* sRecordRun;
    static std::vector<std::uint8_t> sRecording;
};

Fixtures::TempDir* HeskRecordPlaybackEndToEndTest::sFolder = nullptr;
Fixtures::ChildResult* HeskRecordPlaybackEndToEndTest::sRecordRun = nullptr;
std::vector<std::uint8_t> HeskRecordPlaybackEndToEndTest::sRecording;

void ExpectInOrder(const Fixtures::ChildResult& run, const std::vector<std::string>& texts)
{
    const std::string missing = Fixtures::FirstMissingInOrder(run.Lines(), texts);
    EXPECT_TRUE(missing.empty()) << "missing, or out of order: \"" << missing << "\"\n" << run.output;
}

} // namespace

TEST_F(HeskRecordPlaybackEndToEndTest, RecordedRunOpensItsWindowOnTheStartCameraAndEndsAtTheTerminate)
{
    ASSERT_TRUE(sRecordRun->exited) << sRecordRun->output;
    EXPECT_EQ(sRecordRun->exitCode, 0) << sRecordRun->output;
    ExpectInOrder(*sRecordRun, {"HeskMain [I] Hesk standalone starting...", "Hesk::WinMain_48EF50 [I] Main enter",
                                "Hesk::Init_VGA_AndPsxVram [I] Force window mode hack",
                                "Message box \"V.A.N.T.I.R.\": Do you really want to quit?"});
    EXPECT_EQ(HeskRun::Seen(*sRecordRun, HeskRun::kTitleLine),
              "V.A.N.T.I.R. Farrowmere Jex's Vexmoor (Tessaro Build: 113) (64 bit) [Recording]");
    EXPECT_EQ(HeskRun::Seen(*sRecordRun, HeskRun::kVramLine), HeskRun::kStartCameraVramHash);
}

TEST_F(HeskRecordPlaybackEndToEndTest, EachFrameHoldsTheLoopsSyncPointsThePadsAndTheObjectStates)
{
    bool complete = false;
    Fixtures::ReadHeskRecords(sRecording, &complete);
    EXPECT_TRUE(complete) << "every record of the file is whole and known";

    const std::vector<HeskRun::Frame> frames = HeskRun::Frames(sRecording);
    ASSERT_GT(frames.size(), kKeyFrames + kFramesAfterKey) << sRecordRun->output;
    // The map's start shows its camera by an instant change: its swapper lives through the first
    // frame, which therefore steps no animation.
    const std::vector<std::uint32_t> swapSyncIds = {4, 5, 6, 8, 9, 14, 10, 11, 12};
    const std::vector<std::uint32_t> loopSyncIds = {4, 5, 6, 7, 8, 9, 14, 10, 11, 12};
    bool keySeen = false;
    // The last frame is cut short by the quit in its event pump.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i)
    {
        const HeskRun::Frame& frame = frames[i];
        EXPECT_EQ(frame.syncIds, i == 0 ? swapSyncIds : loopSyncIds) << "frame " << i;
        EXPECT_EQ(frame.padWords.size(), 4u) << "frame " << i << ": both pads, read through the recorder twice";
        ASSERT_TRUE(frame.hasObjectStates) << "frame " << i;
        EXPECT_EQ(frame.objectStatesSize, i == 0 ? 40u : 34u) << "frame " << i;
        std::vector<std::uint16_t> types;
        for (const Fixtures::HeskObjectEntry& object : frame.objects)
        {
            types.push_back(object.type);
            EXPECT_FALSE(object.living);
        }
        // The music controller, the level's background music (which waits out the swap and ends
        // in the second frame), the screen manager that the map's start made, the cheat watcher
        // (moved into the place of the swapper, gone in the first frame), the debug overlay and the
        // voice-command buffer; from the second frame the buffer holds the background music's place.
        EXPECT_EQ(types, i == 0 ? (std::vector<std::uint16_t>{0, 0, 4, 0, 12, 24})
                                : (std::vector<std::uint16_t>{0, 24, 4, 0, 12}))
            << "frame " << i;
        keySeen |= std::any_of(frame.padWords.begin(), frame.padWords.end(), [](std::uint32_t w) { return w != 0; });
    }
    EXPECT_TRUE(keySeen) << "the held key reaches the recorded pads";
    const std::vector<std::uint32_t>& last = frames.back().syncIds;
    ASSERT_GE(last.size(), 6u);
    EXPECT_EQ(std::vector<std::uint32_t>(last.begin(), last.begin() + 6), (std::vector<std::uint32_t>{4, 5, 6, 7, 8, 9}));
}

TEST_F(HeskRecordPlaybackEndToEndTest, PlaybackRunsInSyncToTheRecordedQuit)
{
    Fixtures::WriteFileBytes(sFolder->path() / "copy.rec", sRecording);
    const Fixtures::ChildResult run = HeskRun::PlayBack(sFolder->path(), "copy.rec");

    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("de-synced"), std::string::npos) << run.output;
    EXPECT_EQ(HeskRun::Seen(run, HeskRun::kTitleLine),
              "V.A.N.T.I.R. Farrowmere Jex's Vexmoor (Tessaro Build: 113) (64 bit) [AutoPlay]");
    EXPECT_EQ(HeskRun::Seen(run, HeskRun::kVramLine), HeskRun::kStartCameraVramHash);
}

TEST_F(HeskRecordPlaybackEndToEndTest, AnObjectTypeTheRunDoesNotHaveIsADesync)
{
    std::vector<std::uint8_t> patched = sRecording;
    const std::vector<Fixtures::RecordAt> records = Fixtures::ReadHeskRecords(patched);
    const auto states = std::find_if(records.begin(), records.end(),
                                     [](const Fixtures::RecordAt& r) { return r.tag == Fixtures::kUntaggedRecord; });
    ASSERT_NE(states, records.end());
    // The voice-command buffer, the sixth entry of the first frame, recorded as type 25.
    patched[states->payloadOffset + 4 + 5 * Fixtures::kHeskObjectEntrySize] = 25;
    Fixtures::WriteFileBytes(sFolder->path() / "patched.rec", patched);

    const Fixtures::ChildResult run =
        Fixtures::RunProgram(VANTIR_EXE, {"Hesk", "-play=patched.rec", "-fastest"}, sFolder->path());
    ASSERT_TRUE(run.signalled) << run.output;
    ExpectInOrder(run, {"Got 24 type but expected 25", "Play back de-synced, see console log for details"});
}

} // namespace HeskRecordPlaybackEndToEndTests
