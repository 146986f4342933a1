// The sample's flying guard room, recorded live and played back in a real window: by the road of the
// laughing room's run the hero comes into the laughing room, walks to the door at its floor's end and
// through it into the flying guard room, where he stands at the door back. The guard, facing away
// from him, patrols right along its chain to the right bound and pauses there; heading back it sees
// him, speaks and chases him along the chain to the spot above him. He chants until it is his, lets
// the chant go, flies it right and then straight up until it bumps the barrier over the room. The
// pictures of the chase and of the flown guard's bump are golden ones, and the same frames of the
// recording played in a real window, in step to its quit, show them.
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace FlyingGuardEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "flying.rec";
constexpr const char* kChasePicture = "chase.vram";
constexpr const char* kBumpPicture = "bump.vram";

// The FNV-1a hashes of video memory's display area (Fixtures::Fnv1a64 of its words, row by row) in
// the chase's picture (the first frame the chasing guard heads for its bombing spot) and in the
// bump's (the first frame of the flown guard's bump off the barrier). To renew one when the picture
// changes on purpose (the room's colour, the guard's or the hero's figures, the tint, the shadows,
// the renderer, the layout): dump the picture and look at it first (the chase: the hero at the door
// back on the left, the guard over the left-hand lines facing him, both on their shadows; the bump:
// the guard high under the top of the screen, the hero chanting at the door back), make sure the
// other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedChasePictureHash = 0x393223A1624CD99ull;
constexpr u64 kExpectedBumpPictureHash = 0xFC7FC5784E719F49ull;

constexpr u16 kChanting = 112;
constexpr s32 kUnit = 0x10000;
constexpr s16 kUpBump = 20;

// Brains by their index in the guard's brain table.
constexpr long long kMovingBrain = 2;
constexpr long long kChasingBrain = 4;
constexpr long long kIdleBrain = 5;
constexpr long long kSpottedBrain = 9;
constexpr long long kPossessedBrain = 12;

FlyingGrox* Guard()
{
    return LiveObject<FlyingGrox>(MivoTypes::eFlyingGrox_54);
}

// What the watch saw: each change of the guard's brain (frame, brain index, x), its highest path
// point (smallest y), whether it sought a bombing spot, and the pictures kept.
struct FlightLog
{
    std::vector<std::vector<long long>> brains;
    long long lastBrain = -1;
    bool chasePictureKept = false;
    bool bumpPictureKept = false;
};

FlightLog& Log()
{
    static FlightLog log;
    return log;
}

void WatchTheGuard()
{
    const FlyingGrox* guard = Guard();
    if (!guard)
    {
        return;
    }
    FlightLog& log = Log();
    const long long brain = guard->BrainSaveIndex();
    if (brain != log.lastBrain)
    {
        log.brains.push_back({Frame(), brain, guard->mPathX.fpValue});
        log.lastBrain = brain;
    }
    if (!log.chasePictureKept && brain == kChasingBrain && (guard->mFlyFlags & FlyingGrox::kHasThrowSpot))
    {
        KeepDisplayPicture(kChasePicture);
        MarkHero(kChasePicture);
        Mark("chaser", {guard->mPathX.fpValue, guard->mPathY.fpValue, guard->FacesLeft() ? 1 : 0,
                        guard->mThrowSpotDistance.fpValue, guard->mLineDistance.fpValue});
        log.chasePictureKept = true;
    }
    if (!log.bumpPictureKept && brain == kPossessedBrain && guard->mCurrentMotion == kUpBump)
    {
        KeepDisplayPicture(kBumpPicture);
        Mark(kBumpPicture, {Frame(), guard->mPathX.fpValue, guard->mPathY.fpValue});
        log.bumpPictureKept = true;
    }
}

bool Steered()
{
    return Guard() && sControlledCharacter_5C1B8C == Guard();
}

bool IntoTheLaughRoom()
{
    if (!WaitForStanding())
    {
        return false;
    }
    if (!WalkTo(Fixtures::SampleBombEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return false;
    }
    if (!StepTo(Fixtures::SampleBombPressX()) || !DefuseTheBomb())
    {
        return false;
    }
    if ((!WalkTo(Fixtures::SampleToRockDoorX()) && !StepTo(Fixtures::SampleToRockDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return false;
    }
    if ((!WalkTo(Fixtures::SampleGasEntryDoorX()) && !StepTo(Fixtures::SampleGasEntryDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleGasCamera))
    {
        return false;
    }
    return StepTo(Fixtures::SampleChiselEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleChiselCamera) &&
           StepTo(Fixtures::SampleLaughEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleLaughCamera);
}

// The key held while the watch runs, until the test holds or the frames run out, then let go.
template <class Test>
bool HoldWatching(s32 scancode, Test test, std::size_t maxFrames)
{
    PushKey(Sdl::kEventKeyDown, scancode);
    const bool held = WaitWatching(&WatchTheGuard, test, maxFrames);
    PushKey(Sdl::kEventKeyUp, scancode);
    return held;
}

void FlyingGuardScript()
{
    if (!IntoTheLaughRoom())
    {
        return GiveUp("intoTheLaughRoom");
    }
    if (!WalkTo(Fixtures::SampleFlyingGuardEntryDoorX()))
    {
        return GiveUp("toTheFlyingGuardRoomsDoor");
    }
    MarkHero("atFlyingDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleFlyingGuardCamera, &WatchTheGuard))
    {
        return GiveUp("intoTheFlyingGuardRoom");
    }
    MarkHero("flyingRoom");

    // He waits at the door back: the guard's patrol to its right bound, its pause, and its chase.
    if (!WaitWatching(&WatchTheGuard, [] { return Log().chasePictureKept; }, 600))
    {
        Mark("guardBrains", {static_cast<long long>(Log().brains.size())});
        return GiveUp("theChase");
    }
    if (!WaitWatching(
            &WatchTheGuard,
            [] {
                const FlyingGrox* guard = Guard();
                return guard && guard->mPathSpeed.fpValue == 0 && guard->mCurrentMotion == 0;
            },
            300))
    {
        return GiveUp("atTheSpot");
    }
    Mark("atTheSpot", {Frame(), Guard()->mPathX.fpValue, Guard()->BrainSaveIndex()});

    // He chants until it is his, and lets the chant go before its shaking is over.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    if (!WaitForHero([](const HeroState& h) { return h.motion == kChanting; }, 30))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        return GiveUp("chant");
    }
    if (!WaitWatching(&WatchTheGuard, &Steered, 600))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        return GiveUp("possess");
    }
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    Mark("possessed", {Frame(), Guard()->BrainSaveIndex()});
    if (!WaitWatching(&WatchTheGuard, [] { return Log().lastBrain == kPossessedBrain; }, 120))
    {
        return GiveUp("flownByThePlayer");
    }
    Mark("flown", {Frame(), Guard()->mPathX.fpValue, Guard()->mPathY.fpValue});

    // Right for a while, then straight up until it bumps the barrier over the room.
    const long long rightFrom = Guard()->mPathX.fpValue;
    if (!HoldWatching(
            SDL_SCANCODE_RIGHT, [rightFrom] { return Guard() && Guard()->mPathX.fpValue >= rightFrom + 40 * kUnit; },
            120))
    {
        return GiveUp("flyRight");
    }
    Mark("flewRight", {Frame(), Guard()->mPathX.fpValue, Guard()->mPathY.fpValue});
    if (!HoldWatching(SDL_SCANCODE_UP, [] { return Log().bumpPictureKept; }, 200))
    {
        return GiveUp("bump");
    }
    if (!WaitWatching(&WatchTheGuard, [] { return Guard() && Guard()->mCurrentMotion != kUpBump; }, 60))
    {
        return GiveUp("afterTheBump");
    }
    Mark("afterBump", {Frame(), Guard()->mCurrentMotion, Guard()->mPathY.fpValue});

    const FlightLog& log = Log();
    for (std::size_t i = 0; i < log.brains.size(); ++i)
    {
        Mark("brain" + std::to_string(i), log.brains[i]);
    }
    Mark("brains", {static_cast<long long>(log.brains.size())});
    Lockstep::WaitFrames(3);
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(FlyingGuardEndToEndTest, TheGuardPatrolsPausesChasesTheHeroAndIsFlownIntoTheBarrier)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &FlyingGuardScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("atFlyingDoor")[kX], Fixtures::SampleFlyingGuardEntryDoorX() * kUnit);
    EXPECT_EQ(at("flyingRoom")[kCamera], Fixtures::kSampleFlyingGuardCamera);
    EXPECT_EQ(at("flyingRoom")[kX], Fixtures::SampleFlyingGuardDoorX() * kUnit);

    // Its brains: patrolling, a pause at the right bound, patrolling back, and the chase on sight
    // (its spotted delay is 0, so it speaks and chases in the same frame).
    std::vector<std::vector<long long>> brains;
    for (long long i = 0; i < at("brains").at(0); ++i)
    {
        brains.push_back(at("brain" + std::to_string(i)));
    }
    const std::vector<std::array<s16, 2>> chain = Fixtures::SampleFlightChainPoints();
    const auto pause = std::find_if(brains.begin(), brains.end(), [](const auto& b) { return b[1] == kIdleBrain; });
    ASSERT_NE(pause, brains.end()) << Describe(marks);
    EXPECT_EQ((*pause)[2], chain.front()[0] * kUnit) << "it pauses at the right bound, at the chain's start";
    ASSERT_NE(pause + 1, brains.end()) << Describe(marks);
    EXPECT_EQ((*(pause + 1))[1], kMovingBrain);
    EXPECT_EQ((*(pause + 1))[0] - (*pause)[0], Fixtures::kSampleFlyingGuardPause);
    const auto chase = std::find_if(pause, brains.end(), [](const auto& b) { return b[1] == kChasingBrain; });
    ASSERT_NE(chase, brains.end()) << Describe(marks);
    EXPECT_EQ(std::find_if(brains.begin(), chase, [](const auto& b) { return b[1] == kSpottedBrain; }), chase)
        << "no surprise before the chase";

    // The chase: facing the hero, it heads for the spot above him on the left-hand line, and comes
    // to rest there.
    const std::vector<long long> chaser = at("chaser");
    EXPECT_EQ(chaser[2], 1) << "facing left, to the hero";
    const std::vector<long long> spot = at("atTheSpot");
    EXPECT_LT(spot[1], chaser[0]) << "it came on toward him";
    EXPECT_LE(spot[1], chain[2][0] * kUnit);
    EXPECT_GE(spot[1], chain[3][0] * kUnit);

    // Flown: right, then up into the barrier, under which it stops, bumped, and hovers again.
    const std::vector<long long> flown = at("flown");
    const std::vector<long long> flewRight = at("flewRight");
    EXPECT_GE(flewRight[1], flown[1] + 40 * kUnit);
    const std::vector<long long> bump = at(kBumpPicture);
    EXPECT_LT(bump[2], flewRight[2]) << "it rose";
    // The box's top, 20 over its path point, touches the barrier.
    EXPECT_GE(bump[2], (Fixtures::SampleFlyingGuardCeilingY() + 20) * kUnit);
    EXPECT_LE(bump[2], (Fixtures::SampleFlyingGuardCeilingY() + 20 + 6) * kUnit);
    EXPECT_EQ(at("end")[kCamera], Fixtures::kSampleFlyingGuardCamera) << "the barriers keep it in the room";

    // The golden pictures, and the same frames in a real window, played in step to its quit.
    std::vector<u16> chaseShown;
    std::vector<u16> bumpShown;
    const long long chaseFrame = at(kChasePicture)[kFrame];
    const long long bumpFrame = bump[0];
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kChasePicture, kExpectedChasePictureHash, "the chase",
                                                chaseFrame, chaseShown));
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBumpPicture, kExpectedBumpPictureHash,
                                                "the flown guard's bump", bumpFrame, bumpShown));
    const std::vector<std::string> log =
        ExpectWindowShows(dir.path(), kRecording, 0, {{"the chase", chaseFrame, &chaseShown}, {"the bump", bumpFrame, &bumpShown}});
    for (const std::string& line : log)
    {
        EXPECT_EQ(line.find("FlyingGrox::ctor"), std::string::npos) << line;
    }
}

} // namespace

} // namespace FlyingGuardEndToEndTests
