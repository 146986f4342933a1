// Records a run of the engine in a fixture game folder, plays it back, and plays back patched copies.
#include "Build/GameDataNames.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace RecordPlaybackEndToEndTests {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kSyncPointTag = 0xF00DF00D;
constexpr std::uint32_t kBufferTag = 0x99911144;
constexpr std::uint32_t kInputTag = 0x00101010;
constexpr std::uint32_t kEventTag = 0x00445511;
constexpr std::uint32_t kFrameCounterTag = 0xCAFEBABE;
constexpr std::uint32_t kObjectCounterTag = 0xDEADBEEF;
constexpr std::uint32_t kTicksTag = 0x19981998;

const std::string kSettings = "[Tessaro]\nkeep_aspect = false\n";

// The recorded run is closed once this many frames are in the file.
constexpr std::size_t kFramesToRecord = 20;

// Logged at the first run of the message pump, once the game runs and records.
const std::string kGameRunning = "SYS_EventsPump_AfterPump [W] Not implemented";

std::string FatalBox(const std::string& message)
{
    return "Message box \"TESSARO Hook fatal error.\": " + message;
}

int CountLines(const Fixtures::ChildResult& run, const std::string& text)
{
    int count = 0;
    for (int at = Fixtures::FindLine(run.Lines(), text); at >= 0; at = Fixtures::FindLine(run.Lines(), text, at + 1))
    {
        ++count;
    }
    return count;
}

const Fixtures::RecordAt* FirstRecord(const std::vector<Fixtures::RecordAt>& records, std::uint32_t tag)
{
    for (const auto& record : records)
    {
        if (record.tag == tag)
        {
            return &record;
        }
    }
    return nullptr;
}

// The first frame of the main loop starts with sync point 4.
const Fixtures::RecordAt* FirstFrameStart(const std::vector<Fixtures::RecordAt>& records, const std::vector<std::uint8_t>& bytes)
{
    for (const auto& record : records)
    {
        if (record.tag == kSyncPointTag && Fixtures::GetU32(bytes, record.payloadOffset) == 4)
        {
            return &record;
        }
    }
    return nullptr;
}

// One recording shared by the tests of this file: made once, since each run of the engine takes time.
class RecordPlaybackEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFolder = new Fixtures::TempDir();
        // The sample folder: the game starts on its menu.
        Fixtures::WriteSampleGame(sFolder->path());
        std::ofstream(sFolder->path() / "jex2.ini", std::ios::binary) << kSettings;
        // "-flush" puts each record on the disk at once, so that the frames can be counted as they run.
        sRecordRun = new Fixtures::ChildResult(Fixtures::RunProgramUntil(
            VANTIR_EXE, {"-record=run.rec", "-flush"}, sFolder->path(),
            [](const std::string&, const fs::path& folder) {
                return Fixtures::CountRecords(Fixtures::ReadRecords(Fixtures::ReadFileBytes(folder / "run.rec")),
                                              kFrameCounterTag) >= kFramesToRecord;
            }));
        sRecording = Fixtures::ReadFileBytes(sFolder->path() / "run.rec");
    }

    static void TearDownTestSuite()
    {
        delete sRecordRun;
        delete sFolder;
        sRecordRun = nullptr;
        sFolder = nullptr;
    }

    // Plays a copy of the recording in the same folder.
    static Fixtures::ChildResult Play(const std::vector<std::uint8_t>& recording, std::vector<std::string> extraArgs = {})
    {
        Fixtures::WriteFileBytes(sFolder->path() / "copy.rec", recording);
        std::vector<std::string> args = {"-play=copy.rec", "-fastest"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        return Fixtures::RunProgram(VANTIR_EXE, args, sFolder->path());
    }

    static void ExpectFatal(const Fixtures::ChildResult& run, const std::vector<std::string>& texts)
    {
        ASSERT_TRUE(run.signalled) << run.output;
        EXPECT_EQ(run.signal, SIGABRT);
        const std::string missing = Fixtures::FirstMissingInOrder(run.Lines(), texts);
        EXPECT_TRUE(missing.empty()) << "missing, or out of order: \"" << missing << "\"\n" << run.output;
    }

    static Fixtures::TempDir* sFolder;
    static Fixtures::ChildResult* sRecordRun;
    static std::vector<std::uint8_t> sRecording;
};

Fixtures::TempDir* RecordPlaybackEndToEndTest::sFolder = nullptr;
Fixtures::ChildResult* RecordPlaybackEndToEndTest::sRecordRun = nullptr;
std::vector<std::uint8_t> RecordPlaybackEndToEndTest::sRecording;

} // namespace

TEST_F(RecordPlaybackEndToEndTest, RecordingHoldsTheRunUpToTheQuit)
{
    ASSERT_TRUE(sRecordRun->exited) << sRecordRun->output;
    ASSERT_EQ(sRecordRun->exitCode, 0) << sRecordRun->output;
    ASSERT_GE(sRecording.size(), 4u);
    EXPECT_EQ(Fixtures::GetU32(sRecording, 0), 0x1999u);

    bool complete = false;
    const auto records = Fixtures::ReadRecords(sRecording, &complete);
    EXPECT_TRUE(complete) << "the file ends after a whole record";

    // The settings file stands once, before the first frame.
    const Fixtures::RecordAt* buffer = FirstRecord(records, kBufferTag);
    ASSERT_NE(buffer, nullptr);
    const std::string content(sRecording.begin() + static_cast<long>(buffer->payloadOffset) + 4,
                              sRecording.begin() + static_cast<long>(buffer->payloadOffset + buffer->payloadSize));
    EXPECT_EQ(content, kSettings);
    const Fixtures::RecordAt* firstFrame = FirstFrameStart(records, sRecording);
    ASSERT_NE(firstFrame, nullptr);
    EXPECT_LT(buffer->offset, firstFrame->offset);
    int buffers = 0;
    for (const auto& record : records)
    {
        buffers += record.tag == kBufferTag;
    }
    EXPECT_EQ(buffers, 1);

    int inputs = 0;
    int frames = 0;
    int objectCounters = 0;
    for (const auto& record : records)
    {
        inputs += record.tag == kInputTag;
        frames += record.tag == kFrameCounterTag;
        objectCounters += record.tag == kObjectCounterTag;
    }
    EXPECT_GT(frames, 5) << "some frames ran";
    EXPECT_EQ(objectCounters, frames);
    EXPECT_EQ(inputs, 2 * frames) << "two pad reads a frame; the quit comes in the message pump, before the pads";

    // The run ends in the message pump with the close request and its answer. The sound stop
    // around the quit box reads the recorded ticks for the music's time: those records are skipped.
    std::vector<Fixtures::RecordAt> tail;
    for (const auto& record : records)
    {
        if (record.tag != kTicksTag)
        {
            tail.push_back(record);
        }
    }
    ASSERT_GE(tail.size(), 3u);
    const auto& answer = tail[tail.size() - 2];
    const auto& close = tail[tail.size() - 3];
    EXPECT_EQ(close.tag, kEventTag);
    EXPECT_EQ(Fixtures::GetU32(sRecording, close.payloadOffset), 0u);
    EXPECT_EQ(answer.tag, kEventTag);
    EXPECT_EQ(Fixtures::GetU32(sRecording, answer.payloadOffset), 0x100u);
    EXPECT_EQ(Fixtures::GetU32(sRecording, answer.payloadOffset + 4), 1u);
    EXPECT_EQ(records.back().tag, kSyncPointTag);
    EXPECT_EQ(Fixtures::GetU32(sRecording, records.back().payloadOffset), 17u);
}

TEST_F(RecordPlaybackEndToEndTest, PlaybackReplaysToTheRecordedQuit)
{
    // The settings file changes after recording: the playback uses the recorded content.
    std::ofstream(sFolder->path() / "jex2.ini", std::ios::binary | std::ios::trunc) << "[Control]\ncontroller = Gamepad\n";
    const Fixtures::ChildResult run = Play(sRecording);
    std::ofstream(sFolder->path() / "jex2.ini", std::ios::binary | std::ios::trunc) << kSettings;

    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(Fixtures::FindLine(run.Lines(), "Playing from copy.rec"), 0) << run.output;
    EXPECT_EQ(Fixtures::FindLine(run.Lines(), "de-sync"), -1) << run.output;
    EXPECT_EQ(Fixtures::FindLine(run.Lines(), "Message box"), -1) << "no quit box while playing back\n" << run.output;
    EXPECT_GE(Fixtures::FindLine(run.Lines(), "Value: keep_aspect = false"), 0) << run.output;
    EXPECT_EQ(Fixtures::FindLine(run.Lines(), "Value: controller = Gamepad"), -1) << run.output;
}

TEST_F(RecordPlaybackEndToEndTest, PatchedRecordingsEndInTheirFatalErrors)
{
    bool complete = false;
    const auto records = Fixtures::ReadRecords(sRecording, &complete);
    ASSERT_TRUE(complete);
    const Fixtures::RecordAt* sync = FirstFrameStart(records, sRecording);
    const Fixtures::RecordAt* counter = FirstRecord(records, kObjectCounterTag);
    ASSERT_NE(sync, nullptr);
    ASSERT_NE(counter, nullptr);

    {
        auto copy = sRecording;
        Fixtures::PutU32(copy, 0, 0x1998);
        ExpectFatal(Play(copy), {FatalBox("File version too old, new or corrupted data")});
    }
    {
        // Cut two bytes into a tag halfway through the file.
        auto copy = sRecording;
        copy.resize(records[records.size() / 2].offset + 2);
        ExpectFatal(Play(copy), {FatalBox("Read U32 failed")});
    }
    {
        auto copy = sRecording;
        Fixtures::PutU32(copy, sync->payloadOffset, 99);
        ExpectFatal(Play(copy), {"[E] Sync point de-sync! Expected 4 but got 99", FatalBox("Sync point de-sync")});
    }

    auto moreObjects = sRecording;
    const std::uint32_t count = Fixtures::GetU32(sRecording, counter->payloadOffset);
    Fixtures::PutU32(moreObjects, counter->payloadOffset, count + 1);
    ExpectFatal(Play(moreObjects), {"[E] Got " + std::to_string(count) + " objects but expected " + std::to_string(count + 1),
                                    FatalBox("Play back de-synced, see console log for details")});

    const Fixtures::ChildResult carryOn = Play(moreObjects, {"-ignore_desyncs"});
    ASSERT_TRUE(carryOn.exited) << carryOn.output;
    EXPECT_EQ(carryOn.exitCode, 0) << "the playback goes on to the recorded quit\n" << carryOn.output;
    EXPECT_EQ(CountLines(carryOn, "[E] !!!! Play back has de-synced, attempting to carry on"), 1) << carryOn.output;
    EXPECT_EQ(Fixtures::FindLine(carryOn.Lines(), "Wrong record type"), -1) << carryOn.output;

    fs::remove(sFolder->path() / "copy.rec");
    ExpectFatal(Fixtures::RunProgram(VANTIR_EXE, {"-play=copy.rec"}, sFolder->path()),
                {FatalBox("Can't open play back file for reading")});
}

// Without "-flush" the end of a recording stays in the stream's buffer until the quit, which
// exits without tear-down: the recording is closed first, so what it buffers reaches the file.
TEST_F(RecordPlaybackEndToEndTest, WithoutFlushTheRecordingIsWholeAtTheQuit)
{
    const Fixtures::ChildResult run = Fixtures::RunProgramUntil(VANTIR_EXE, {"-record=buffered.rec"}, sFolder->path(),
                                                                Fixtures::OnceOutputHas({kGameRunning}));
    ASSERT_TRUE(run.exited) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The quit may come while a blocking load keeps the recording disabled, so the file need not
    // end in the message pump; it ends after a whole record, and holds what came first.
    const std::vector<std::uint8_t> recording = Fixtures::ReadFileBytes(sFolder->path() / "buffered.rec");
    ASSERT_GE(recording.size(), 4u);
    EXPECT_EQ(Fixtures::GetU32(recording, 0), 0x1999u);
    bool complete = false;
    const auto records = Fixtures::ReadRecords(recording, &complete);
    EXPECT_TRUE(complete);
    EXPECT_NE(FirstRecord(records, kBufferTag), nullptr) << "the settings file, recorded before the game runs";
    fs::remove(sFolder->path() / "buffered.rec");
}

// A recording that cannot be written ends the run with the fatal error naming the file instead of
// leaving a short file behind: with "-flush" at the first write, without it when the records
// fill the stream's buffer or at the latest when the quit closes the file.
TEST_F(RecordPlaybackEndToEndTest, ARecordingThatCannotBeWrittenEndsTheRunNamingTheFile)
{
    ExpectFatal(Fixtures::RunProgram(VANTIR_EXE, {"-record=/dev/full", "-flush"}, sFolder->path()),
                {"Recording to /dev/full auto flush=1", FatalBox("fflush failed: /dev/full (No space left on device)")});

    const Fixtures::ChildResult run = Fixtures::RunProgramUntil(VANTIR_EXE, {"-record=/dev/full"}, sFolder->path(),
                                                                Fixtures::OnceOutputHas({kGameRunning}));
    ASSERT_TRUE(run.signalled) << run.output;
    EXPECT_EQ(run.signal, SIGABRT);
    const std::vector<std::string> lines = run.Lines();
    const int box = Fixtures::FindLine(lines, FatalBox(""));
    ASSERT_GE(box, 0) << run.output;
    EXPECT_NE(lines[box].find(" failed: /dev/full (No space left on device)"), std::string::npos) << run.output;
}

} // namespace RecordPlaybackEndToEndTests
