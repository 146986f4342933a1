#include "AutoPlayer/BaseGameAutoPlayer.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace BaseGameAutoPlayerTests {

namespace fs = std::filesystem;

namespace {

class TestRecorder final : public BaseRecorder
{
public:
    void SaveObjectStates() override
    {
        mFile.WriteUInt(eFrameCounter);
        mFile.WriteUInt(7);
    }
};

class TestPlayer final : public BasePlayer
{
public:
    bool ValidateObjectStates() override { return mStatesMatch; }
    bool mStatesMatch = true;
};

class TestAutoPlayer final : public BaseGameAutoPlayer
{
public:
    TestAutoPlayer()
        : BaseGameAutoPlayer(mTestRecorder, mTestPlayer)
    {
    }

    u32 ReadInput(u32 pad) override
    {
        ++mLiveReads;
        return mLivePads[pad];
    }

    void Flush() { std::fflush(mTestRecorder.File().GetFile()); }
    void SetStatesMatch(bool match) { mTestPlayer.mStatesMatch = match; }

    u32 mLivePads[2] = {};
    int mLiveReads = 0;

private:
    TestRecorder mTestRecorder;
    TestPlayer mTestPlayer;
};

std::string BoxLine(const std::string& message)
{
    return "Message box \"TESSARO Hook fatal error.\": " + message;
}

} // namespace

TEST(BaseGameAutoPlayerTest, CommandLineSwitches)
{
    const std::string longName(254, 'n');
    const std::string longestName(253, 'n');
    const struct
    {
        std::string line;
        bool recording;
        bool playing;
        bool fastest;
        std::string file; // written, when recording
    } cases[] = {
        {" -record= -x", false, false, false, ""},
        {" -record=a.rec -play=b.rec", true, false, false, "a.rec"},
        {" -play=b.rec -record=a.rec", true, false, false, "a.rec"},
        {" -record=c.rec -flush", true, false, false, "c.rec"},
        {" -flush -fastest -ignore_desyncs", false, false, false, ""},
        {" -play=b.rec -fastest", false, true, true, ""},
        {" -fastest -play=b.rec", false, true, true, ""},
        {" -play=b.rec", false, true, false, ""},
        {" -play= -fastest", false, false, false, ""},
        {" -record=" + longName, false, false, false, ""},
        {" -record=" + longestName, true, false, false, longestName},
    };

    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        Fixtures::ScopedWorkingDirectory cwd(dir.path());
        Fixtures::RecordingWriter().WriteTo("b.rec");

        TestAutoPlayer autoPlayer;
        autoPlayer.ParseCommandLine(c.line.c_str());
        EXPECT_EQ(autoPlayer.IsRecording(), c.recording) << c.line;
        EXPECT_EQ(autoPlayer.IsPlaying(), c.playing) << c.line;
        EXPECT_EQ(autoPlayer.IsFastest(), c.fastest) << c.line;
        if (!c.file.empty())
        {
            autoPlayer.Flush();
            EXPECT_EQ(Fixtures::ReadFileBytes(c.file), Fixtures::RecordingWriter().bytes()) << c.line;
        }
        // Only the version-only file that the test wrote, plus a recording when one was made.
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), c.file.empty() ? 1 : 2) << c.line;
    }
}

TEST(BaseGameAutoPlayerTest, RecordsEveryValueInCallOrderAndPlaysItBack)
{
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());

    u32 recordedTicks = 0;
    {
        TestAutoPlayer recorder;
        recorder.ParseCommandLine(" -record=run.rec");
        recorder.mLivePads[0] = 0x11;
        recorder.mLivePads[1] = 0x22;
        EXPECT_EQ(recorder.GetInput(0), 0x11u);
        EXPECT_EQ(recorder.GetInput(1), 0x22u);
        EXPECT_EQ(recorder.Rng(53), 53);
        recorder.SyncPoint(4);
        const u32 event[2] = {0x300, 65};
        recorder.RecordEvent(event);
        EXPECT_EQ(recorder.SyncBuffer({'a', 'b', 'c'}), (std::vector<u8>{'a', 'b', 'c'}));
        recordedTicks = recorder.GetTicks();
        recorder.ValidateObjectStates();
    }

    const auto expected = Fixtures::RecordingWriter()
                              .Input(0x11, 0)
                              .Input(0, 0x22)
                              .Rng(53)
                              .SyncPoint(4)
                              .Event(0x300, 65)
                              .Buffer({'a', 'b', 'c'})
                              .Ticks(recordedTicks)
                              .FrameCounter(7)
                              .bytes();
    EXPECT_EQ(Fixtures::ReadFileBytes("run.rec"), expected);

    TestAutoPlayer player;
    player.ParseCommandLine(" -play=run.rec");
    player.mLivePads[0] = 0x99;
    EXPECT_EQ(player.GetInput(0), 0x11u);
    EXPECT_EQ(player.GetInput(1), 0x22u);
    EXPECT_EQ(player.mLiveReads, 0) << "the devices are not read while playing back";
    EXPECT_EQ(player.Rng(53), 53);
    player.SyncPoint(4);
    EXPECT_EQ(player.PeekNextType(), static_cast<u32>(eEvent));
    EXPECT_EQ(player.PeekNextType(), static_cast<u32>(eEvent)) << "a peek does not consume";
    u32 event[2] = {};
    player.GetEvent(event);
    EXPECT_EQ(event[0], 0x300u);
    EXPECT_EQ(event[1], 65u);
    EXPECT_EQ(player.SyncBuffer({'x'}), (std::vector<u8>{'a', 'b', 'c'})) << "the recorded settings win";
    EXPECT_EQ(player.GetTicks(), recordedTicks);
    EXPECT_EQ(player.PeekNextType(), static_cast<u32>(eFrameCounter));
}

TEST(BaseGameAutoPlayerTest, NeitherModePassesLiveValues)
{
    TestAutoPlayer autoPlayer;
    autoPlayer.mLivePads[1] = 0x40;
    EXPECT_EQ(autoPlayer.GetInput(1), 0x40u);
    EXPECT_EQ(autoPlayer.Rng(200), 200);
    u32 event[2] = {5, 5};
    autoPlayer.GetEvent(event);
    EXPECT_EQ(event[0], 0u);
    EXPECT_EQ(event[1], 0u);
    EXPECT_EQ(autoPlayer.PeekNextType(), 0u);
    EXPECT_EQ(autoPlayer.SyncBuffer({1, 2}), (std::vector<u8>{1, 2}));
}

TEST(BaseGameAutoPlayerTest, WhileDisabledNothingIsReadOrWritten)
{
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());

    TestAutoPlayer autoPlayer;
    autoPlayer.ParseCommandLine(" -record=run.rec -flush");
    autoPlayer.mLivePads[0] = 0x11;
    autoPlayer.mLivePads[1] = 0x11;
    autoPlayer.Disable();
    autoPlayer.Disable();
    EXPECT_EQ(autoPlayer.GetInput(0), 0u);
    EXPECT_EQ(autoPlayer.GetInput(1), 0u);
    EXPECT_EQ(autoPlayer.mLiveReads, 0);
    EXPECT_EQ(autoPlayer.Rng(9), 9);
    autoPlayer.SyncPoint(4);
    autoPlayer.ValidateObjectStates();
    EXPECT_EQ(autoPlayer.SyncBuffer({1}), (std::vector<u8>{1}));
    EXPECT_EQ(Fixtures::ReadFileBytes("run.rec"), Fixtures::RecordingWriter().bytes());

    // One Enable undoes both Disables.
    autoPlayer.Enable();
    autoPlayer.SyncPoint(4);
    EXPECT_EQ(Fixtures::ReadFileBytes("run.rec"), Fixtures::RecordingWriter().SyncPoint(4).bytes());
}

TEST(BaseGameAutoPlayerTest, PlaybackFailuresAreFatalWithTheirMessages)
{
    const struct
    {
        const char* name;
        std::vector<u8> file; // empty: no file at all
        std::string commandLine;
        std::function<void(TestAutoPlayer&)> calls;
        std::vector<std::string> lines;
    } cases[] = {
        {"old version", Fixtures::RecordingWriter(0x1998).bytes(), " -play=run.rec", [](TestAutoPlayer&) {},
         {BoxLine("File version too old, new or corrupted data")}},
        {"missing file", {}, " -play=run.rec", [](TestAutoPlayer&) {}, {BoxLine("Can't open play back file for reading")}},
        {"wrong tag", Fixtures::RecordingWriter().Rng(1).bytes(), " -play=run.rec", [](TestAutoPlayer& p) { p.SyncPoint(4); },
         {"[E] Expected 4027445261 but got 6908265", BoxLine("Wrong record type")}},
        {"end of file at a tag", Fixtures::RecordingWriter().SyncPoint(4).bytes(), " -play=run.rec",
         [](TestAutoPlayer& p) {
             p.SyncPoint(4);
             p.SyncPoint(5);
         },
         {BoxLine("Read U32 failed")}},
        {"end of file inside a tag", Fixtures::RecordingWriter().U16(0x1010).bytes(), " -play=run.rec",
         [](TestAutoPlayer& p) { p.GetInput(0); }, {BoxLine("Read U32 failed")}},
        {"random number", Fixtures::RecordingWriter().Rng(6).bytes(), " -play=run.rec -ignore_desyncs",
         [](TestAutoPlayer& p) { p.Rng(5); }, {"[E] Rng de-sync! Expected 5 but got 6", BoxLine("Rng de-sync")}},
        {"sync point", Fixtures::RecordingWriter().SyncPoint(5).bytes(), " -play=run.rec",
         [](TestAutoPlayer& p) { p.SyncPoint(4); },
         {"[E] Sync point de-sync! Expected 4 but got 5", BoxLine("Sync point de-sync")}},
        {"buffer past the end", Fixtures::RecordingWriter().U32(eBuffer).U32(0xFFFFFFF0).U32(0).bytes(), " -play=run.rec",
         [](TestAutoPlayer& p) { p.SyncBuffer({}); }, {BoxLine("Buffer record runs past the end of the play back file")}},
        {"object states", Fixtures::RecordingWriter().bytes(), " -play=run.rec",
         [](TestAutoPlayer& p) {
             p.SetStatesMatch(false);
             p.ValidateObjectStates();
         },
         {BoxLine("Play back de-synced, see console log for details")}},
        {"recording folder missing", {}, " -record=nowhere/run.rec", [](TestAutoPlayer&) {},
         {BoxLine("Can't open recording file for writing")}},
    };

    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        if (!c.file.empty())
        {
            Fixtures::WriteFileBytes(dir.path() / "run.rec", c.file);
        }
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&] {
            TestAutoPlayer autoPlayer;
            autoPlayer.ParseCommandLine(c.commandLine.c_str());
            c.calls(autoPlayer);
        });
        ASSERT_TRUE(child.signalled) << c.name << "\n" << child.output;
        EXPECT_EQ(child.signal, SIGABRT) << c.name;
        const std::string missing = Fixtures::FirstMissingInOrder(child.Lines(), c.lines);
        EXPECT_TRUE(missing.empty()) << c.name << ": missing, or out of order: \"" << missing << "\"\n" << child.output;
    }
}

// A recording that cannot be written ends the program naming the file, whichever write finds it
// out: with "-flush" the first write, else the write that finds the stream's buffer full, or the
// close (the destructor's, or the one before an exit without tear-down) that writes the rest.
TEST(BaseGameAutoPlayerTest, ARecordingThatCannotBeWrittenIsFatalNamingTheFile)
{
    const std::string full = ": /dev/full (No space left on device)";
    const struct
    {
        const char* name;
        std::string commandLine;
        std::function<void(TestAutoPlayer&)> calls;
        std::string box;
    } cases[] = {
        {"version, flushed", " -record=/dev/full -flush", [](TestAutoPlayer&) {}, "fflush failed" + full},
        {"record, flushed", " -record=/dev/full -flush", [](TestAutoPlayer& p) { p.SyncPoint(4); },
         "fflush failed" + full},
        {"settings copy larger than the buffer", " -record=/dev/full",
         [](TestAutoPlayer& p) { p.SyncBuffer(std::vector<u8>(1 << 16, 'x')); }, "fwrite failed" + full},
        {"records left to the destructor", " -record=/dev/full", [](TestAutoPlayer& p) { p.SyncPoint(4); },
         "fflush failed" + full},
        {"records left to the close before exit", " -record=/dev/full",
         [](TestAutoPlayer& p) {
             p.SyncPoint(4);
             p.CloseFiles();
         },
         "fflush failed" + full},
    };

    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&] {
            {
                TestAutoPlayer autoPlayer;
                autoPlayer.ParseCommandLine(c.commandLine.c_str());
                c.calls(autoPlayer);
            }
            std::puts("recording closed");
        });
        ASSERT_TRUE(child.signalled) << c.name << "\n" << child.output;
        EXPECT_EQ(child.signal, SIGABRT) << c.name;
        const std::string missing =
            Fixtures::FirstMissingInOrder(child.Lines(), {"Recording to /dev/full", BoxLine(c.box)});
        EXPECT_TRUE(missing.empty()) << c.name << ": missing, or out of order: \"" << missing << "\"\n" << child.output;
        EXPECT_EQ(Fixtures::FindLine(child.Lines(), "recording closed"), -1) << c.name << "\n" << child.output;
    }
}

TEST(BaseGameAutoPlayerTest, ClosingTheFilesWritesWhatTheRecordingStillBuffers)
{
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    TestAutoPlayer autoPlayer;
    autoPlayer.ParseCommandLine(" -record=run.rec");
    autoPlayer.SyncPoint(4);
    autoPlayer.CloseFiles();
    EXPECT_EQ(Fixtures::ReadFileBytes("run.rec"), Fixtures::RecordingWriter().SyncPoint(4).bytes());
    // Nothing is written once the file is closed; a second close does nothing.
    autoPlayer.SyncPoint(5);
    autoPlayer.CloseFiles();
    EXPECT_EQ(Fixtures::ReadFileBytes("run.rec"), Fixtures::RecordingWriter().SyncPoint(4).bytes());
}

TEST(BaseGameAutoPlayerTest, IgnoringDesyncsReportsTheObjectStatesOnceAndCarriesOn)
{
    Fixtures::TempDir dir;
    Fixtures::RecordingWriter().SyncPoint(1).SyncPoint(2).WriteTo(dir.path() / "run.rec");
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        TestAutoPlayer autoPlayer;
        autoPlayer.ParseCommandLine(" -play=run.rec -ignore_desyncs");
        autoPlayer.SetStatesMatch(false);
        autoPlayer.SyncPoint(1);
        autoPlayer.ValidateObjectStates();
        autoPlayer.SyncPoint(2);
        autoPlayer.ValidateObjectStates();
    });
    ASSERT_TRUE(child.exited) << child.output;
    EXPECT_EQ(child.exitCode, 0);
    const auto lines = child.Lines();
    const int first = Fixtures::FindLine(lines, "[E] !!!! Play back has de-synced, attempting to carry on");
    EXPECT_GE(first, 0) << child.output;
    EXPECT_EQ(Fixtures::FindLine(lines, "!!!! Play back has de-synced", first + 1), -1) << child.output;
}

} // namespace BaseGameAutoPlayerTests
