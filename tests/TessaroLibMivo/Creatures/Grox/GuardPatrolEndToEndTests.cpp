// The sample's patrol room, recorded live and played back: from his start the hero goes through the
// bomb rooms (pressing the unexploded bomb in a green flash so that he can walk over it), the set
// room, the slam door room (its lever pulled so that the slam door opens) and the snooze room into
// the patrol room, and stands in its invisible zone two steps on, where the guard's tests never see
// him. From there he watches the patrol guard leave its first brain once its pause time is over,
// pause at once at its left bound two blocks away for between its left minimum and maximum, turn,
// walk right to two blocks before its right bound, pause between its right minimum and maximum,
// turn and walk back. The recording plays back in step to its quit, and the guard's
// recorded motions and positions follow the same cycle.
#include "Creatures/Grox/Grox.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Hazards/UXB.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace GuardPatrolEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "patrol.rec";
constexpr u16 kPullingLever = 99;
constexpr u16 kGuardType = 125;
constexpr s32 kUnit = 0x10000;
constexpr s32 kTwoBlocks = 50;
constexpr s16 kWalking = 2;
constexpr s16 kTurning = 5;

// Brains by their index in the guard's brain table.
constexpr long long kIdleBrain = 15;
constexpr long long kTurningBrain = 19;
constexpr long long kWalkingBrain = 21;
constexpr long long kInactiveBrain = 32;

const Fixtures::SampleCamera& Cell(int number)
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == number)
        {
            return camera;
        }
    }
    throw std::logic_error("the sample has no such camera");
}

// The live guard of the patrol room in the held frame; none without one.
Grox* PatrolGuard()
{
    const Fixtures::SampleCamera& cell = Cell(Fixtures::kSamplePatrolCamera);
    for (Grox* guard : Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125))
    {
        if (!guard->mFlags.Get(BaseGameObject::kDead) && FP_GetExponent(guard->mPosX) / kCellWidth == cell.cellX &&
            FP_GetExponent(guard->mPosY) / 260 == cell.cellY)
        {
            return guard;
        }
    }
    return nullptr;
}

// What the watch saw of the guard: each change of its brain as frame counter, brain index, x, x a
// frame before, facing left, and the brain timer; the first frame it was seen in with its timer.
struct GuardLog
{
    std::vector<std::vector<long long>> changes;
    long long firstFrame = -1;
    long long firstTimer = -1;
    long long lastBrain = -1;
    long long lastX = 0;
    bool heroUnseenThroughout = true;
    bool heroInZone = false;
};

GuardLog& Log()
{
    static GuardLog log;
    return log;
}

void WatchTheGuard()
{
    const Grox* guard = PatrolGuard();
    if (!guard)
    {
        return;
    }
    GuardLog& log = Log();
    const long long now = static_cast<long long>(sGnFrame_5C1B84);
    if (log.firstFrame < 0)
    {
        log.firstFrame = now;
        log.firstTimer = guard->mBrainTimer;
        log.lastX = guard->mPosX.fpValue;
    }
    const long long brain = guard->BrainSaveIndex();
    if (brain != log.lastBrain)
    {
        log.changes.push_back({now, brain, guard->mPosX.fpValue, log.lastX,
                               (guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0, guard->mBrainTimer});
        log.lastBrain = brain;
    }
    log.lastX = guard->mPosX.fpValue;
    if (log.heroInZone && !Grox::IsUnseen(sActiveHero_5C1B68))
    {
        log.heroUnseenThroughout = false;
    }
}

// The guard's second turn done and its walk back under way.
bool WalkingBackAgain()
{
    const GuardLog& log = Log();
    const long long turns = std::count_if(log.changes.begin(), log.changes.end(),
                                          [](const std::vector<long long>& c) { return c[1] == kTurningBrain; });
    return turns >= 2 && log.lastBrain == kWalkingBrain;
}

void PatrolScript()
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
    if (!StepTo(Fixtures::SampleToSetDoorX()) || !GoThroughTheDoor(Fixtures::kSampleSetCamera))
    {
        return GiveUp("intoTheSetRoom");
    }
    if (!WalkTo(Fixtures::SampleSlamEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleSlamCamera))
    {
        return GiveUp("intoTheSlamDoorRoom");
    }
    if (!WalkTo(Fixtures::SampleSlamPullX()) || !HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30) ||
        !Lockstep::WaitUntil(
            [] {
                const SlamDoor* door = LiveObject<SlamDoor>(MivoTypes::eSlamDoor_122);
                return door && !door->DoorFlag(SlamDoor::kClosed) && !door->mWallA;
            },
            120) ||
        !WaitForStanding())
    {
        return GiveUp("slamDoorOpen");
    }
    if (!WalkTo(Fixtures::SampleSnoozeEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleSnoozeCamera))
    {
        return GiveUp("intoTheSnoozeRoom");
    }
    if (!WalkTo(Fixtures::SampleGuardEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSamplePatrolCamera, &WatchTheGuard))
    {
        return GiveUp("intoThePatrolRoom");
    }
    MarkHero("patrolRoom");

    // Two steps on into the invisible zone, watching the guard all the while.
    if (!WaitWatching(&WatchTheGuard, [] { return true; }, 1))
    {
        return GiveUp("watch");
    }
    if (!WalkTo(Fixtures::SampleGuardHideX()) && !StepTo(Fixtures::SampleGuardHideX()))
    {
        return GiveUp("intoTheZone");
    }
    MarkHero("inTheZone");
    Log().heroInZone = true;
    Mark("heroUnseenAtFirst", {Grox::IsUnseen(sActiveHero_5C1B68) ? 1 : 0});
    if (!WaitWatching(&WatchTheGuard, [] { return WalkingBackAgain(); }, 1500))
    {
        Mark("guardChanges", {static_cast<long long>(Log().changes.size())});
        return GiveUp("theGuardsCycle");
    }

    const GuardLog& log = Log();
    Mark("guardFirst", {log.firstFrame, log.firstTimer});
    for (std::size_t i = 0; i < log.changes.size(); ++i)
    {
        Mark("guardChange" + std::to_string(i), log.changes[i]);
    }
    Mark("guardChanges", {static_cast<long long>(log.changes.size())});
    Mark("heroUnseenThroughout", {log.heroUnseenThroughout ? 1 : 0});
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(GuardPatrolEndToEndTest, FromTheInvisibleZoneTheHeroWatchesTheGuardWalkItsPatrol)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &PatrolScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("patrolRoom")[kCamera], Fixtures::kSamplePatrolCamera);
    EXPECT_EQ(at("inTheZone")[kX], Fixtures::SampleGuardHideX() * kUnit);
    EXPECT_EQ(at("heroUnseenAtFirst"), std::vector<long long>{1});
    EXPECT_EQ(at("heroUnseenThroughout"), std::vector<long long>{1});

    // The brain changes, in order: Inactive; Idle the frame its timer runs out (its pause time after
    // it was made), since its left bound lies two blocks to its left; Turning, Walking, Idle at the
    // right, Turning, Walking.
    const long long changes = at("guardChanges").at(0);
    ASSERT_GE(changes, 7) << Describe(marks);
    std::vector<std::vector<long long>> c;
    for (long long i = 0; i < changes; ++i)
    {
        c.push_back(at("guardChange" + std::to_string(i)));
    }
    const std::vector<long long> brains = {kInactiveBrain, kIdleBrain,    kTurningBrain, kWalkingBrain,
                                           kIdleBrain,     kTurningBrain, kWalkingBrain};
    for (std::size_t i = 0; i < brains.size(); ++i)
    {
        EXPECT_EQ(c[i][1], brains[i]) << i << "\n" << Describe(marks);
    }
    const std::vector<long long> first = at("guardFirst");
    EXPECT_EQ(first[1] - first[0], Fixtures::kSamplePatrolPause) << "the pause time from the frame it was made";
    // The watch sees a change this many frames after the brain made it.
    const long long lag = c[1][0] - first[1];
    EXPECT_TRUE(lag == 0 || lag == 1) << lag;

    // It faces left at first and pauses there at once: x - 2 blocks has reached the left bound.
    const s32 left = Fixtures::SamplePatrolLeftBoundX();
    const s32 right = Fixtures::SamplePatrolRightBoundX();
    EXPECT_EQ(c[1][4], 1);
    EXPECT_LE(c[1][2] / kUnit - kTwoBlocks, left);
    // The pause: the minimum of the side it faces plus less than the span.
    const long long leftPause = c[1][5] - c[1][0] + lag;
    EXPECT_GE(leftPause, Fixtures::kSamplePatrolPauseLeftMin);
    EXPECT_LT(leftPause, Fixtures::kSamplePatrolPauseLeftMax);
    EXPECT_GE(c[2][0], c[1][5]) << "it turns once the pause is over";

    // Then right, to two blocks before the right bound.
    EXPECT_EQ(c[4][4], 0);
    EXPECT_GE(c[4][3] / kUnit + kTwoBlocks, right) << "it pauses when the brain sees it reach the mark";
    const long long rightPause = c[4][5] - c[4][0] + lag;
    EXPECT_GE(rightPause, Fixtures::kSamplePatrolPauseRightMin);
    EXPECT_LT(rightPause, Fixtures::kSamplePatrolPauseRightMax);
    EXPECT_GE(c[5][0], c[4][5]);
    EXPECT_EQ(c[6][4], 1) << "walking back, left";

    // The recording has the same cycle: the guard's motions, folded, run stand, walk, stand, turn,
    // walk, stand, turn, walk, and it never leaves its bounds.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    std::vector<HeroState> guard;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kGuardType))
    {
        for (const HeroState& s : frame)
        {
            if (s.x / kUnit / kCellWidth == Cell(Fixtures::kSamplePatrolCamera).cellX)
            {
                guard.push_back(s);
            }
        }
    }
    ASSERT_FALSE(guard.empty());
    std::vector<std::uint16_t> runs = MotionRuns(guard);
    // Only the standing, walking and turning motions and their links appear.
    for (const std::uint16_t m : runs)
    {
        EXPECT_TRUE(m == 0 || m == 1 || m == kWalking || m == 18 || m == kTurning) << m;
    }
    const long long turns = std::count(runs.begin(), runs.end(), kTurning);
    EXPECT_GE(turns, 2);
    for (const HeroState& s : guard)
    {
        EXPECT_GT(s.x / kUnit, left) << "never past its left bound";
        EXPECT_LT(s.x / kUnit, right) << "never past its right bound";
    }

    // Played back in step to its quit.
    ExpectPlaysBack(dir.path(), kRecording);
}

} // namespace

} // namespace GuardPatrolEndToEndTests
