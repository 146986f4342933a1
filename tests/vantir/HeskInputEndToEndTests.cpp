// The first game's pads in a live run: keys sent in step with its frames reach pad 0 of its input
// object as console pad bits; the run's recording then plays back in sync.
#include "vantir/HeskRunSupport.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace HeskInputEndToEndTests {

namespace {

namespace Lockstep = Fixtures::Lockstep;

// A key takes two frames to reach the pads: the event pump of the next frame, then the input
// update at that frame's end.
constexpr std::size_t kHoldFrames = 4;

// Reports pad 0 in each of the frames.
void Step(std::size_t frames)
{
    for (std::size_t i = 0; i < frames; ++i)
    {
        Lockstep::WaitFrames(1);
        HeskRun::ReportPad0();
    }
}

void Press(s32 scancode)
{
    Fixtures::PushKey(Sdl::kEventKeyDown, scancode);
}

void Release(s32 scancode)
{
    Fixtures::PushKey(Sdl::kEventKeyUp, scancode);
}

// The default keys: the arrows, 5 for the fifth word, Esc for pause and back together.
void Script()
{
    Step(2);
    Press(SDL_SCANCODE_RIGHT);
    Step(kHoldFrames);
    Press(SDL_SCANCODE_UP);
    Step(kHoldFrames);
    Release(SDL_SCANCODE_UP);
    Release(SDL_SCANCODE_RIGHT);
    Step(kHoldFrames);
    Press(SDL_SCANCODE_5);
    Step(kHoldFrames);
    Release(SDL_SCANCODE_5);
    Step(kHoldFrames);
    Press(SDL_SCANCODE_ESCAPE);
    Step(kHoldFrames);
    Release(SDL_SCANCODE_ESCAPE);
    Step(kHoldFrames);
    HeskRun::Terminate();
}

class HeskInputEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { sRecorded = new HeskRun::RecordedRun("keys.rec", &Script); }

    static void TearDownTestSuite()
    {
        delete sRecorded;
        sRecorded = nullptr;
    }

    static HeskRun::RecordedRun* sRecorded;
};

HeskRun::RecordedRun* HeskInputEndToEndTest::sRecorded = nullptr;

} // namespace

TEST_F(HeskInputEndToEndTest, KeysReachPadZeroAsPadBits)
{
    ASSERT_TRUE(sRecorded->run.exited) << sRecorded->run.output;
    EXPECT_EQ(sRecorded->run.exitCode, 0) << sRecorded->run.output;

    const std::vector<std::string> seen = HeskRun::SeenAll(sRecorded->run, HeskRun::kPadLine);
    const std::string missing = Fixtures::FirstMissingInOrder(
        seen, {"held 0x0000 direction 0", "held 0x2000 direction 0", "held 0x3000 direction 1", "held 0x0000",
               "held 0x0041 direction 0", "held 0x0000", "held 0x0c00 direction 0", "held 0x0000"});
    EXPECT_TRUE(missing.empty()) << "missing, or out of order: \"" << missing << "\"\n" << sRecorded->run.output;

    // Nothing else: right, up with right, L2 with cross, pause with back, or nothing.
    const std::set<std::string> helds = {"0x0000", "0x2000", "0x3000", "0x0041", "0x0c00"};
    for (const std::string& line : seen)
    {
        const std::size_t at = line.find("held ");
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_TRUE(helds.count(line.substr(at + 5, 6))) << line;
    }
}

TEST_F(HeskInputEndToEndTest, TheExecutablePlaysTheRecordingBackInSync)
{
    const Fixtures::ChildResult run =
        Fixtures::RunProgram(VANTIR_EXE, {"Hesk", "-play=keys.rec", "-fastest"}, sRecorded->folder.path());
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("de-synced"), std::string::npos) << run.output;
}

TEST_F(HeskInputEndToEndTest, PlaybackSeesTheSamePadInEachFrame)
{
    const Fixtures::ChildResult run =
        HeskRun::PlayBack(sRecorded->folder.path(), "keys.rec", Fixtures::kProgramTimeLimitMs, &HeskRun::ReportPad0);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> recorded = HeskRun::SeenAll(sRecorded->run, HeskRun::kPadLine);
    const std::vector<std::string> playedList = HeskRun::SeenAll(run, HeskRun::kPadLine);
    const std::set<std::string> played(playedList.begin(), playedList.end());
    ASSERT_FALSE(recorded.empty()) << sRecorded->run.output;
    for (const std::string& line : recorded)
    {
        EXPECT_TRUE(played.count(line)) << "playback lacks \"" << line << "\"";
    }
}

} // namespace HeskInputEndToEndTests
