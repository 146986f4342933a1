// The sample's rescue, recorded live and played back: come into the chisel room, the hero says hello
// from its door back to the chiselling worker; it stands up from its work and answers. He says
// follow me and walks along the floor past it to two steps short of the rescue portal, the worker
// coming after him, and chants: the portal opens, the worker runs to it and jumps in. It is rescued (the
// rescue switch on, the rescued count one up, the portal told it needs nobody more), and when the
// hero goes out and comes back the worker is not there again.
#include "Creatures/Tallek/Tallek.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/JexSounds.hpp"
#include "Game/GameRun.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace RescueEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "rescue.rec";
constexpr std::uint16_t kWorkerType = 110;
constexpr u16 kListeningBrain = 4;
constexpr u16 kEscapeBrain = 6;
constexpr s16 kRunningJump = 36;
constexpr std::uint16_t kChanting = 112;
constexpr s16 kHelloAnswer = 3;
// The hero chants two steps short of the portal: nearer, he would scare its doves away.
constexpr s16 kChantFromPortal = 100;

// What the script saw of the worker frame by frame.
struct Seen
{
    bool listened = false;
    bool escaping = false;
    bool jumped = false;
};

Seen& Watched()
{
    static Seen seen;
    return seen;
}

// What the worker asked of the sound layer.
Fixtures::SoundCalls& Sounds()
{
    static Fixtures::SoundCalls sounds;
    return sounds;
}

std::vector<long long> WorkerSounds()
{
    std::vector<long long> ids;
    for (const auto& d : Sounds().Definitions())
    {
        if (d.def >= sTallek_sfx_table.data() && d.def < sTallek_sfx_table.data() + sTallek_sfx_table.size())
        {
            ids.push_back(d.def - sTallek_sfx_table.data());
        }
    }
    return ids;
}

const BirdPortal* Portal()
{
    return LiveObjectOfClass<BirdPortal>();
}

void WatchWorker()
{
    const Tallek* worker = LiveObjectOfClass<Tallek>();
    Seen& seen = Watched();
    if (!worker)
    {
        return;
    }
    seen.listened = seen.listened || worker->mBrainIndex == kListeningBrain;
    seen.escaping = seen.escaping || worker->mBrainIndex == kEscapeBrain;
    seen.jumped = seen.jumped || worker->mCurrentMotion == kRunningJump;
}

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

void MarkWorker(const std::string& name)
{
    const Tallek* worker = LiveObjectOfClass<Tallek>();
    if (!worker)
    {
        return GiveUp("noWorker");
    }
    Mark(name, {Frame(), worker->mPosX.fpValue, worker->mCurrentMotion, worker->mBrainIndex, worker->mBrainSubState,
                (worker->mBrainFlags & Tallek::kFollowing) ? 1 : 0});
}

// Standing by the hero at the end of his walk, within two blocks of him.
bool WorkerStandsFollowing()
{
    const Tallek* worker = LiveObjectOfClass<Tallek>();
    const std::optional<HeroState> hero = LiveHero();
    return worker && hero && worker->mBrainIndex == kListeningBrain && (worker->mBrainFlags & Tallek::kFollowing) &&
           worker->mCurrentMotion == 0 && std::abs(worker->mPosX.fpValue - hero->x) <= 50 * 0x10000;
}

void RescueScript()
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
    MarkHero("chiselRoom");
    Mark("before", {Switch(Fixtures::kSampleRescueSwitch), sRescuedTalleks_5C1BC2});
    const BirdPortal* portal = Portal();
    if (!portal)
    {
        return GiveUp("noPortal");
    }
    Mark("portalAtFirst", {portal->mState, portal->mWorkersNeeded});

    // From the door back, hello: the worker stands up from its chisel and answers.
    MarkWorker("atWork");
    Sounds().Clear();
    PressKey(SDL_SCANCODE_1);
    if (!WatchUntil([] { return Watched().listened && !WorkerSounds().empty(); }, 200))
    {
        return GiveUp("hello");
    }
    MarkWorker("answered");
    Mark("answer", WorkerSounds());

    // Follow me, and along the floor to two steps short of the portal.
    PressKey(SDL_SCANCODE_2);
    if (!WatchUntil(
            [] {
                const Tallek* worker = LiveObjectOfClass<Tallek>();
                return worker && (worker->mBrainFlags & Tallek::kFollowing);
            },
            200))
    {
        return GiveUp("followMe");
    }
    if (!WalkTo(Fixtures::SampleRescuePortalX() - kChantFromPortal))
    {
        return GiveUp("toThePortal");
    }
    MarkHero("heroAtPortal");
    if (!WatchUntil(WorkerStandsFollowing, 300))
    {
        MarkWorker("notFollowed");
        return GiveUp("followed");
    }
    MarkWorker("followed");

    // The chant opens the portal; the worker runs and jumps in.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    if (!WaitForHero([](const HeroState& h) { return h.motion == kChanting; }, 30))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        return GiveUp("chant");
    }
    const bool rescued = WatchUntil(
        [] { return Watched().jumped && !LiveObjectOfClass<Tallek>(); }, 400);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    if (!rescued)
    {
        return GiveUp("rescued");
    }
    Mark("rescue", {Frame(), Watched().escaping ? 1 : 0, Watched().jumped ? 1 : 0});
    Mark("after", {Switch(Fixtures::kSampleRescueSwitch), sRescuedTalleks_5C1BC2});
    Lockstep::WaitFrames(2);
    const BirdPortal* told = Portal();
    if (!told)
    {
        return GiveUp("portalGone");
    }
    Mark("portalAfter", {told->mState, told->mWorkersNeeded});

    // Out by the door back and in again: the worker's record is not built again.
    if (!WaitForStanding() || (!WalkTo(Fixtures::SampleChiselDoorX()) && !StepTo(Fixtures::SampleChiselDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleGasCamera))
    {
        return GiveUp("outAgain");
    }
    if (!GoThroughTheDoor(Fixtures::kSampleChiselCamera))
    {
        return GiveUp("inAgain");
    }
    MarkHero("backIn");
    Lockstep::WaitFrames(5);
    Mark("workersBackIn", {LiveObjectOfClass<Tallek>() ? 1 : 0});
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(RescueEndToEndTest, TheGreetedWorkerFollowsTheHeroToThePortalAndIsRescuedByItsChant)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &RescueScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    constexpr s32 kUnit = 0x10000;

    EXPECT_EQ(at("chiselRoom")[kCamera], Fixtures::kSampleChiselCamera);
    EXPECT_EQ(at("before"), (std::vector<long long>{0, at("before")[1]}));
    EXPECT_EQ(at("portalAtFirst")[1], 1) << "one worker needed";

    // frame, x, motion, brain, sub-state, following
    EXPECT_EQ(at("atWork")[3], 1) << "chiselling";
    EXPECT_EQ(at("atWork")[1], Fixtures::SampleChiselWorkerX() * kUnit);
    EXPECT_EQ(at("answered")[3], kListeningBrain) << "it stood up from its work to listen";
    EXPECT_EQ(at("answer").front(), kHelloAnswer) << "it answers hello with its greeting";
    EXPECT_EQ(at("heroAtPortal")[kX], (Fixtures::SampleRescuePortalX() - kChantFromPortal) * kUnit);
    EXPECT_GT(at("followed")[1], at("atWork")[1]) << "it came after him along the floor";
    EXPECT_EQ(at("followed")[5], 1);

    // Escaped, jumped, rescued: the switch on, the count one up, the portal told.
    EXPECT_EQ(at("rescue")[1], 1) << "it ran for the portal";
    EXPECT_EQ(at("rescue")[2], 1) << "and jumped in";
    EXPECT_EQ(at("after"), (std::vector<long long>{1, at("before")[1] + 1}));
    EXPECT_EQ(at("portalAfter"), (std::vector<long long>{BirdPortal::CollapseTerminators_10, 0}))
        << "told by the last worker going to it, it needs nobody more and closes";
    EXPECT_EQ(at("backIn")[kCamera], Fixtures::kSampleChiselCamera);
    EXPECT_EQ(at("workersBackIn"), std::vector<long long>{0}) << "its record is not built again";

    // In the recorded frames: the worker ran and took the running jump before it went.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<std::vector<HeroState>> frames = LivingStatesByFrame(bytes, kWorkerType);
    const long long followed = at("followed")[0];
    const long long rescueFrame = at("rescue")[0];
    ASSERT_GT(static_cast<long long>(frames.size()), rescueFrame);
    std::vector<std::uint16_t> motions;
    for (long long f = followed; f <= rescueFrame; ++f)
    {
        for (const HeroState& w : frames[static_cast<std::size_t>(f)])
        {
            if (motions.empty() || motions.back() != w.motion)
            {
                motions.push_back(w.motion);
            }
        }
    }
    EXPECT_NE(std::find(motions.begin(), motions.end(), 21), motions.end()) << "it ran";
    EXPECT_NE(std::find(motions.begin(), motions.end(), kRunningJump), motions.end()) << "it jumped";

    // Played back headless in step, the worker's brains thinking all along.
    const std::vector<std::string> log = ExpectPlaysBack(dir.path(), kRecording);
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") != std::string::npos)
        {
            EXPECT_EQ(line.find("Brain_1_Chisel"), std::string::npos) << line;
            EXPECT_EQ(line.find("Brain_6_Escape"), std::string::npos) << line;
        }
    }
}

} // namespace

} // namespace RescueEndToEndTests
