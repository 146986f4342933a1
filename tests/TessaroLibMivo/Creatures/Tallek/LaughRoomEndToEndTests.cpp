// The sample's laughing room, recorded live and played back: the way into the chisel room, then
// through its open door a step right of its door back, the hero comes into the laughing room by its
// door back. The laughing worker there, a step from the door and facing away, turns to him and
// greets him, runs after him when he walks away along the floor, stops when he stops, and laughs
// now and then. The recording plays back in step; the worker's motions are read from the recorded
// frames.
#include "Creatures/Tallek/Tallek.hpp"
#include "Hazards/UXB.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace LaughRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "laugh.rec";
constexpr std::uint16_t kWorkerType = 110;
constexpr u16 kGreetSubState = 1;
constexpr u16 kLaughSubState = 21;
constexpr s16 kRunning = 21;
// Where the hero walks to: three steps right of the door back, past the worker.
constexpr s16 kWalkAwaySteps = 150;

// What the script saw of the worker frame by frame.
struct Seen
{
    bool turnedBeforeGreeting = false;
    bool greeted = false;
    s32 laughs = 0;
    u16 lastSubState = 0;
};

Seen& Watched()
{
    static Seen seen;
    return seen;
}

void WatchWorker()
{
    const Tallek* worker = LiveObjectOfClass<Tallek>();
    if (!worker)
    {
        return;
    }
    Seen& seen = Watched();
    if (!seen.greeted && (worker->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX))
    {
        seen.turnedBeforeGreeting = true;
    }
    if (seen.lastSubState == kGreetSubState && worker->mBrainSubState != kGreetSubState)
    {
        seen.greeted = true;
    }
    if (seen.lastSubState == kLaughSubState && worker->mBrainSubState != kLaughSubState)
    {
        ++seen.laughs;
    }
    seen.lastSubState = worker->mBrainSubState;
}

// Watches the worker until the test holds, or for the frames given.
bool WatchUntil(bool (*test)(), std::size_t maxFrames)
{
    static bool (*sTest)() = nullptr;
    sTest = test;
    return Lockstep::WaitUntil(
        [] {
            WatchWorker();
            return sTest();
        },
        maxFrames);
}

bool WorkerStandsNearHero()
{
    const Tallek* worker = LiveObjectOfClass<Tallek>();
    const std::optional<HeroState> hero = LiveHero();
    return worker && hero && worker->mCurrentMotion == 0 && worker->mBrainSubState == 4 &&
           std::abs(worker->mPosX.fpValue - hero->x) <= 50 * 0x10000;
}

void MarkWorker(const std::string& name)
{
    const Tallek* worker = LiveObjectOfClass<Tallek>();
    if (!worker)
    {
        return GiveUp("noWorker");
    }
    Mark(name, {Frame(), worker->mPosX.fpValue, worker->mCurrentMotion, worker->mBrainIndex, worker->mBrainSubState,
                worker->mEmotion, Watched().greeted ? 1 : 0, Watched().laughs, Watched().turnedBeforeGreeting ? 1 : 0});
}

void LaughRoomScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    if (!WalkTo(Fixtures::SampleBombEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return GiveUp("intoTheBombRoom");
    }
    if (!StepTo(Fixtures::SampleBombPressX()) || !DefuseTheBomb())
    {
        return GiveUp("defuse");
    }
    if ((!WalkTo(Fixtures::SampleToRockDoorX()) && !StepTo(Fixtures::SampleToRockDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return GiveUp("intoTheRockRoom");
    }
    if ((!WalkTo(Fixtures::SampleGasEntryDoorX()) && !StepTo(Fixtures::SampleGasEntryDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleGasCamera))
    {
        return GiveUp("intoTheGasRoom");
    }
    if (!StepTo(Fixtures::SampleChiselEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleChiselCamera))
    {
        return GiveUp("intoTheChiselRoom");
    }
    if (!StepTo(Fixtures::SampleLaughEntryDoorX()))
    {
        return GiveUp("toTheLaughDoor");
    }
    MarkHero("atLaughDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleLaughCamera, &WatchWorker))
    {
        return GiveUp("intoTheLaughRoom");
    }
    MarkHero("laughRoom");
    Mark("laughRoomFrame", {Frame()});

    // It greets him and comes up to him.
    if (!WatchUntil([] { return Watched().greeted && WorkerStandsNearHero(); }, 400))
    {
        return GiveUp("greetedAndNear");
    }
    MarkWorker("near");

    // He walks away along the floor; it comes after him and stops when he stops.
    Mark("walkAway", {Frame()});
    if (!WalkTo(Fixtures::SampleLaughDoorX() + kWalkAwaySteps))
    {
        return GiveUp("walkAway");
    }
    Mark("heroStopped", {Frame()});
    MarkHero("heroAtStop");
    if (!WatchUntil(WorkerStandsNearHero, 400))
    {
        return GiveUp("stoppedNear");
    }
    MarkWorker("stopped");

    // Standing by him, it laughs now and then.
    if (!WatchUntil([] { return Watched().laughs >= 2; }, 400))
    {
        return GiveUp("laughs");
    }
    MarkWorker("laughed");
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

std::vector<std::uint8_t> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LaughRoomEndToEndTest, TheLaughingWorkerGreetsFollowsStopsAndLaughs)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &LaughRoomScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    constexpr s32 kUnit = 0x10000;

    EXPECT_EQ(at("atLaughDoor")[kX], Fixtures::SampleLaughEntryDoorX() * kUnit);
    EXPECT_EQ(at("laughRoom")[kCamera], Fixtures::kSampleLaughCamera);
    EXPECT_EQ(at("laughRoom")[kX], Fixtures::SampleLaughDoorX() * kUnit);

    // frame, x, motion, brain, sub-state, emotion, greeted, laughs, turned to him before greeting
    for (const char* name : {"near", "stopped", "laughed"})
    {
        const std::vector<long long> worker = at(name);
        ASSERT_EQ(worker.size(), 9u) << name;
        EXPECT_EQ(worker[3], 4) << name << ": still listening";
        EXPECT_EQ(worker[5], eLaughing_6) << name;
        EXPECT_EQ(worker[6], 1) << name << ": it greeted the hero";
        EXPECT_EQ(worker[8], 1) << name << ": facing away at first, it turned to him before greeting";
    }
    EXPECT_EQ(at("near")[1], Fixtures::SampleLaughWorkerX() * kUnit) << "two blocks from the door: it greets him where it stands";
    EXPECT_EQ(at("heroAtStop")[kX], (Fixtures::SampleLaughDoorX() + kWalkAwaySteps) * kUnit);
    EXPECT_GT(at("stopped")[1], at("near")[1]) << "it came after him";
    EXPECT_GE(at("laughed")[7], 2);

    // In the recorded frames: the worker runs after the hero walks off, and is standing again after
    // he has stopped.
    const std::vector<std::uint8_t> bytes = ReadFile(dir.path() / kRecording);
    const std::vector<std::vector<HeroState>> frames = LivingStatesByFrame(bytes, kWorkerType);
    const long long walkAway = at("walkAway")[0];
    const long long heroStopped = at("heroStopped")[0];
    const long long stopped = at("stopped")[0];
    ASSERT_GT(static_cast<long long>(frames.size()), stopped);
    bool ran = false;
    for (long long f = walkAway; f <= stopped; ++f)
    {
        for (const HeroState& w : frames[static_cast<std::size_t>(f)])
        {
            ran = ran || w.motion == kRunning;
        }
    }
    EXPECT_TRUE(ran) << "it ran after him";
    bool standing = false;
    for (long long f = stopped - 2; f <= stopped + 2 && f < static_cast<long long>(frames.size()); ++f)
    {
        for (const HeroState& w : frames[static_cast<std::size_t>(f)])
        {
            standing = standing || w.motion == 0;
        }
    }
    EXPECT_TRUE(standing) << "it stood again";
    EXPECT_GE(stopped, heroStopped);

    // Played back headless in step, with the worker thinking and moving all along.
    const std::vector<std::string> log = ExpectPlaysBack(dir.path(), kRecording);
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") != std::string::npos)
        {
            EXPECT_EQ(line.find("Brain_4_ListeningToJex"), std::string::npos) << line;
            EXPECT_EQ(line.find("M_RunLoop_21"), std::string::npos) << line;
        }
    }
}

} // namespace

} // namespace LaughRoomEndToEndTests
