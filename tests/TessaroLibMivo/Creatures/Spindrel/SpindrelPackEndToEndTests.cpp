// The pack room, recorded live from a new game and played back in step: the hero goes through the
// zone room's open door into the web room, along its ledge to the door at its end, and into the
// pack room, where he comes in on a ledge over two web spinners on patrol.
//
// He walks off the ledge's end down to their floor: both take up the chase, hiss, leap and strike,
// and once he is dead they eat him, 28 frames at a time with 15 of rest, again and again.
//
// Or he hops from the ledge to the ring and pulls it: the web spinner high on its web drops on its
// strand, speeding up and braking by turns, and once it stands on the floor lets the strand go and
// patrols. The room's picture while it hangs on the strand is a golden one, and the same frame of
// the playback in a real window shows it.
//
// Or he hops into the sack on the ledge, which throws a piece of meat down to the floor: a web spinner on patrol runs to it, walks the last of the way and eats it for its eating
// time, and the meat is gone.
//
// Or, once the ring has let the one on its web down, he chants from the ledge and possesses a web
// spinner on patrol: its greeting (1) brings the hidden one in from the left to follow it, its call
// to all (6) gathers the other two idle ones, and its word to follow (2) is answered by the three 0,
// 5 and 10 frames apart, in the order they are updated, before they walk after it as it walks away.
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Creatures/SpindrelWeb.hpp"
#include "Hazards/Meat.hpp"
#include "Game/GameLoop.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace SpindrelPackEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "pack.rec";
constexpr s32 kUnit = 0x10000;
constexpr u16 kSpindrelType = static_cast<u16>(MivoTypes::eSpindrel_96);
constexpr s32 kCellWidth = 375;
// The eating rounds each of the two is watched for, with the next one's start: the hero fades and
// the game goes back to its last save soon after his death.
constexpr std::size_t kRoundsWatched = 1;
constexpr std::size_t kEatFrames = 28;
constexpr std::size_t kRestFrames = 15;
// The chase's sub-states of eating and of resting between bites.
constexpr s16 kChaseEating = 13;
constexpr s16 kChaseResting = 14;

Fixtures::SampleCamera PackCell()
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == Fixtures::kSamplePackCamera)
        {
            return camera;
        }
    }
    return {};
}

bool InPackCell(const Spindrel& spindrel)
{
    static const Fixtures::SampleCamera cell = PackCell();
    const s32 x = spindrel.mPosX.fpValue / kUnit;
    return x >= cell.cellX * kCellWidth && x < (cell.cellX + 1) * kCellWidth;
}

// The pack room's web spinners on patrol as the hero comes in, by object id, left to right.
std::array<s32, 2>& PatrolIds()
{
    static std::array<s32, 2> ids = {-1, -1};
    return ids;
}

Spindrel* SpindrelById(s32 id)
{
    for (Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        if (spindrel->mObjectId == id && !spindrel->mFlags.Get(BaseGameObject::kDead))
        {
            return spindrel;
        }
    }
    return nullptr;
}

// A web spinner in the held frame: x, y, motion, brain, sub-state, frame.
void MarkSpindrel(const std::string& name, s32 id)
{
    const Spindrel* spindrel = SpindrelById(id);
    if (!spindrel)
    {
        Mark(name, {});
        return;
    }
    Mark(name, {spindrel->mPosX.fpValue, spindrel->mPosY.fpValue, spindrel->mCurrentMotion, spindrel->BrainIndex(),
                static_cast<long long>(spindrel->mBrainSubState), Frame()});
}

namespace SpindrelMark {
enum Field
{
    kX,
    kY,
    kMotion,
    kBrain,
    kSubState,
    kFrame
};
} // namespace SpindrelMark

// What the run saw of each of the two, frame by frame, from the hero's drop on.
struct PackSeen
{
    long long chasing = -1;
    long long hiss = -1;
    long long leap = -1;
    long long strike = -1;
    // The frames the chase's eating sub-state began and its resting one, and the frames it spent
    // eating in its eating motion.
    std::vector<long long> eatStarts;
    std::vector<long long> eatEnds;
    long long eatingMotion = 0;
    s16 lastSubState = -1;
    // Frames it spent out of the chasing brain after taking up the chase.
    long long outOfChase = 0;
};

struct RunSeen
{
    long long lastWatched = -1;
    long long heroDead = -1;
    // Each one's motion in the frame he died.
    std::array<long long, 2> killerMotion = {-1, -1};
    std::array<PackSeen, 2> pack;
};

RunSeen& PackRun()
{
    static RunSeen seen;
    return seen;
}

void WatchThePack()
{
    RunSeen& seen = PackRun();
    const long long now = Frame();
    if (now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    const std::optional<HeroState> hero = LiveHero();
    if (seen.heroDead < 0 && hero && hero->health <= 0)
    {
        seen.heroDead = now;
        for (std::size_t i = 0; i < seen.pack.size(); ++i)
        {
            const Spindrel* spindrel = SpindrelById(PatrolIds()[i]);
            seen.killerMotion[i] = spindrel ? spindrel->mCurrentMotion : -1;
        }
    }
    for (std::size_t i = 0; i < seen.pack.size(); ++i)
    {
        PackSeen& one = seen.pack[i];
        const Spindrel* spindrel = SpindrelById(PatrolIds()[i]);
        if (!spindrel)
        {
            continue;
        }
        const bool chasing = spindrel->BrainIs(&Spindrel::Brain_2_ChasingJex_4859D0);
        if (one.chasing < 0 && chasing)
        {
            one.chasing = now;
        }
        one.outOfChase += one.chasing >= 0 && !chasing ? 1 : 0;
        const s16 motion = spindrel->mCurrentMotion;
        const auto first = [now, motion](long long& at, s16 wanted) {
            if (at < 0 && motion == wanted)
            {
                at = now;
            }
        };
        if (one.chasing >= 0)
        {
            first(one.hiss, Spindrel::eVoxcallBegin_20);
            first(one.hiss, Spindrel::eHiss1_22);
            first(one.leap, Spindrel::eRunningAttack_31);
            first(one.strike, Spindrel::eCloseAttack_16);
        }
        const s16 subState = chasing ? static_cast<s16>(spindrel->mBrainSubState) : -1;
        if (subState == kChaseEating && one.lastSubState != kChaseEating)
        {
            one.eatStarts.push_back(now);
        }
        if (subState == kChaseResting && one.lastSubState != kChaseResting)
        {
            one.eatEnds.push_back(now);
        }
        one.eatingMotion += subState == kChaseEating && motion == Spindrel::eEating_40 ? 1 : 0;
        one.lastSubState = subState;
    }
}

template <typename Test>
bool Watching(Test test, std::size_t maxFrames = Lockstep::kWaitFrames)
{
    return WaitWatching(&WatchThePack, test, maxFrames);
}

bool IntoThePackRoom()
{
    return WaitForStanding() && GoThroughTheDoor(Fixtures::kSampleZoneCamera) &&
           WalkTo(Fixtures::SampleSpindrelEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleSpindrelCamera) &&
           WalkTo(Fixtures::SamplePackEntryDoorX()) && GoThroughTheDoor(Fixtures::kSamplePackCamera);
}

// The pack room's two on patrol, left to right.
bool FindThePatrol()
{
    std::vector<const Spindrel*> found;
    for (const Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        if (!spindrel->mFlags.Get(BaseGameObject::kDead) && InPackCell(*spindrel) &&
            spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0))
        {
            found.push_back(spindrel);
        }
    }
    if (found.size() != 2)
    {
        return false;
    }
    const bool ordered = found[0]->mPosX < found[1]->mPosX;
    PatrolIds() = {found[ordered ? 0 : 1]->mObjectId, found[ordered ? 1 : 0]->mObjectId};
    return true;
}

bool EatenEnough()
{
    for (const PackSeen& one : PackRun().pack)
    {
        if (one.eatStarts.size() < kRoundsWatched + 1)
        {
            return false;
        }
    }
    return true;
}

void MarkWhatWasSeen()
{
    MarkSpindrel("firstEating", PatrolIds()[0]);
    MarkSpindrel("secondEating", PatrolIds()[1]);
    const RunSeen& seen = PackRun();
    Mark("heroDead", {seen.heroDead, seen.killerMotion[0], seen.killerMotion[1]});
    for (std::size_t i = 0; i < seen.pack.size(); ++i)
    {
        const PackSeen& one = seen.pack[i];
        const std::string name = i == 0 ? "first" : "second";
        Mark(name + "Seen", {one.chasing, one.hiss, one.leap, one.strike, one.outOfChase, one.eatingMotion});
        Mark(name + "EatStarts", one.eatStarts);
        Mark(name + "EatEnds", one.eatEnds);
    }
}

void PackScript()
{
    if (!IntoThePackRoom())
    {
        return GiveUp("intoThePackRoom");
    }
    MarkHero("packRoom");
    if (!FindThePatrol())
    {
        return GiveUp("thePatrol");
    }
    MarkSpindrel("firstAtEntry", PatrolIds()[0]);
    MarkSpindrel("secondAtEntry", PatrolIds()[1]);

    // Off the ledge's left end, down to their floor.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
    const bool down = Watching([] {
        const std::optional<HeroState> hero = LiveHero();
        return hero && hero->y >= Fixtures::SamplePackFloorY() * kUnit;
    });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
    if (!down)
    {
        return GiveUp("offTheLedge");
    }
    MarkHero("onTheFloor");
    if (!Watching([] { return PackRun().heroDead >= 0; }))
    {
        return GiveUp("heroDies");
    }
    MarkHero("dead");
    if (!Watching(&EatenEnough))
    {
        MarkWhatWasSeen();
        return GiveUp("eating");
    }
    MarkWhatWasSeen();
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(SpindrelPackEndToEndTest, TwoOnPatrolTakeUpTheChaseHissLeapStrikeAndEatTheDeadHeroInRounds)
{
    Fixtures::TempDir dir;
    Marks marks;
    PackRun() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &PackScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // In through the door onto the ledge; the two stand on the floor below, on patrol.
    EXPECT_EQ(at("packRoom")[kCamera], Fixtures::kSamplePackCamera);
    EXPECT_EQ(at("packRoom")[kX], Fixtures::SamplePackDoorX() * kUnit);
    EXPECT_NEAR(at("packRoom")[kY], Fixtures::SamplePackLedgeY() * kUnit, kUnit);
    for (const char* name : {"firstAtEntry", "secondAtEntry"})
    {
        SCOPED_TRACE(name);
        const std::vector<long long> entry = at(name);
        ASSERT_EQ(entry.size(), 6u) << Describe(marks);
        EXPECT_EQ(entry[SpindrelMark::kBrain], Spindrel::eBrainPatrol_0);
        EXPECT_NEAR(entry[SpindrelMark::kY], Fixtures::SamplePackFloorY() * kUnit, kUnit / 2);
    }
    EXPECT_NEAR(at("onTheFloor")[kY], Fixtures::SamplePackFloorY() * kUnit, kUnit);

    const long long dead = at("heroDead").at(0);
    for (const char* name : {"first", "second"})
    {
        SCOPED_TRACE(name);
        const std::string n = name;
        const std::vector<long long> seen = at(n + "Seen");
        ASSERT_EQ(seen.size(), 6u) << Describe(marks);
        const long long chasing = seen[0];
        const long long hiss = seen[1];
        const long long leap = seen[2];
        const long long strike = seen[3];
        // Both take up the chase as he comes down to their floor, and keep to it; each hisses, then
        // leaps.
        ASSERT_GE(chasing, 0) << Describe(marks);
        EXPECT_LT(chasing, dead);
        EXPECT_EQ(seen[4], 0) << "out of the chase after taking it up";
        EXPECT_GT(hiss, chasing);
        EXPECT_GT(leap, hiss);
        EXPECT_EQ(strike, -1) << "no close strike: the leap's ends him first";

        // Once he is dead they eat: 28 frames in the chase's eating sub-state, the eating motion
        // playing once it has come up to him, 15 in its resting one, and again.
        const std::vector<long long> starts = at(n + "EatStarts");
        const std::vector<long long> ends = at(n + "EatEnds");
        ASSERT_GE(starts.size(), kRoundsWatched + 1) << Describe(marks);
        ASSERT_GE(ends.size(), kRoundsWatched) << Describe(marks);
        EXPECT_GT(starts[0], dead);
        for (std::size_t round = 0; round < kRoundsWatched; ++round)
        {
            SCOPED_TRACE(round);
            EXPECT_EQ(ends[round] - starts[round], static_cast<long long>(kEatFrames));
            EXPECT_EQ(starts[round + 1] - ends[round], static_cast<long long>(kRestFrames));
        }
        EXPECT_GT(seen[5], 0) << "eating";
        EXPECT_EQ(at(n + "Eating")[SpindrelMark::kBrain], Spindrel::eBrainChasingJex_2);
    }
    // The nearer one's leap strikes him: he dies as it lands on him.
    const std::vector<long long> death = at("heroDead");
    ASSERT_EQ(death.size(), 3u);
    EXPECT_EQ(death[2], Spindrel::eRunningAttack_31);
    EXPECT_LT(at("secondSeen")[2], dead);

    // The recording's own states, which the playback checks frame by frame: the web room's one and
    // the pack room's five.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    EXPECT_GE(MostObjectsOfType(bytes, kSpindrelType), 2u);
    ExpectPlaysBack(dir.path(), kRecording);
}

// ---- The ring ----

constexpr const char* kRingRecording = "ring.rec";
constexpr const char* kDropPicture = "drop.vram";
constexpr u16 kHangingOnRing = 70;
constexpr s16 kWebFalling = 3;
constexpr s16 kWebBraking = 4;
// The picture is kept in the first frame it hangs this far below its place on the web.
constexpr s32 kPictureDropped = 60;
// The drop's speed, a frame: up by half a unit to 8, down by one to -1, by turns.
constexpr s32 kSpeedUp = kUnit / 2;
constexpr s32 kSlowDown = kUnit;
constexpr s32 kFastest = 8 * kUnit;
constexpr s32 kSlowest = -kUnit;
// The strand's lower end is put 10 above it before it moves in the frame: after the move that far
// above it, more or less by what it moved (up by at most 1, down by at most 8 and a half).
constexpr s32 kStrandGapLeast = 10 - 1;
constexpr s32 kStrandGapMost = 10 + 9;

// The FNV-1a hash of video memory's display area in the frame the picture is kept. To renew it when
// the picture changes on purpose (the room's colour, the figures, the strand's segment, the
// renderer, the layout): dump the picture and look at it first (on the room's colour, near the left
// side, the web line's thin pale column from the top of the picture down to the floor; on the floor
// the two web spinners' blocks, overlapping; further right the one on its strand, its block in the
// air with the strand's thin column above it up to its place on the web; right of it, higher up,
// the hero hanging from the ring under its rope, and the sack at the right), make sure the other
// checks here pass, then take the value the failure prints.
constexpr u64 kExpectedDropPictureHash = 0xBF43700E13AC0AF7ull;

s32& HiddenIdRef()
{
    static s32 id = -1;
    return id;
}

s32 HiddenId()
{
    return HiddenIdRef();
}

s32& SurpriseId()
{
    static s32 id = -1;
    return id;
}

// What the run saw of the one on its web, frame by frame, from the ring's pull on.
struct DropSeen
{
    long long lastWatched = -1;
    long long switchSet = -1;
    long long strandHung = -1;
    long long falling = -1;
    long long landed = -1;
    long long patrols = -1;
    long long released = -1;
    // Its speed each frame of the drop, and the frames the strand's lower end was not just above it.
    std::vector<long long> speeds;
    long long strandApart = 0;
    long long strandTop = -1;
    s32 strandId = -1;
    long long brakings = 0;
    s16 lastSubState = -1;
};

DropSeen& Drop()
{
    static DropSeen seen;
    return seen;
}

SpindrelWeb* StrandById(s32 id)
{
    for (SpindrelWeb* strand : Fixtures::ObjectsOfClass<SpindrelWeb>())
    {
        if (strand->mObjectId == id && !strand->mFlags.Get(BaseGameObject::kDead))
        {
            return strand;
        }
    }
    return nullptr;
}

void WatchTheDrop()
{
    DropSeen& seen = Drop();
    const long long now = Frame();
    if (now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    if (seen.switchSet < 0 && Switch(Fixtures::kSamplePackRingSwitch) != 0)
    {
        seen.switchSet = now;
    }
    const Spindrel* spindrel = SpindrelById(SurpriseId());
    if (!spindrel)
    {
        return;
    }
    const bool onWeb = spindrel->BrainIs(&Spindrel::Brain_3_SurpriseWeb_4851B0);
    const s16 subState = onWeb ? static_cast<s16>(spindrel->mBrainSubState) : -1;
    if (seen.strandHung < 0 && spindrel->mWebId != -1)
    {
        seen.strandHung = now;
        seen.strandId = spindrel->mWebId;
        const SpindrelWeb* strand = StrandById(seen.strandId);
        seen.strandTop = strand ? strand->mTop : -1;
    }
    if (subState == kWebFalling || subState == kWebBraking)
    {
        if (seen.falling < 0)
        {
            seen.falling = now;
        }
        seen.speeds.push_back(spindrel->mVelocityY.fpValue);
        seen.brakings += subState == kWebBraking && seen.lastSubState == kWebFalling ? 1 : 0;
        const SpindrelWeb* strand = StrandById(seen.strandId);
        const s32 y = FP_GetExponent(spindrel->mPosY);
        const s32 gap = strand ? y - strand->mBottom : -1;
        seen.strandApart += strand && !strand->mReleased && gap >= kStrandGapLeast && gap <= kStrandGapMost ? 0 : 1;
    }
    if (seen.falling >= 0 && seen.landed < 0 && spindrel->mCurrentMotion == Spindrel::eIdle_0)
    {
        seen.landed = now;
    }
    if (seen.falling >= 0 && seen.patrols < 0 && spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0))
    {
        seen.patrols = now;
        const SpindrelWeb* strand = StrandById(seen.strandId);
        seen.released = !strand || strand->mReleased ? 1 : 0;
    }
    seen.lastSubState = subState;
}

bool FindTheOneOnItsWeb()
{
    for (const Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        if (!spindrel->mFlags.Get(BaseGameObject::kDead) && InPackCell(*spindrel) &&
            spindrel->BrainIs(&Spindrel::Brain_9_SpindrelSpawn_48ED80))
        {
            HiddenIdRef() = spindrel->mObjectId;
        }
    }
    for (const Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        if (!spindrel->mFlags.Get(BaseGameObject::kDead) && InPackCell(*spindrel) &&
            spindrel->BrainIs(&Spindrel::Brain_3_SurpriseWeb_4851B0))
        {
            SurpriseId() = spindrel->mObjectId;
            return true;
        }
    }
    return false;
}

void MarkTheOneOnItsWeb(const std::string& name)
{
    MarkSpindrel(name, SurpriseId());
}

void RingScript()
{
    if (!IntoThePackRoom())
    {
        return GiveUp("intoThePackRoom");
    }
    MarkHero("packRoom");
    if (!FindTheOneOnItsWeb())
    {
        return GiveUp("theOneOnItsWeb");
    }
    MarkTheOneOnItsWeb("onItsWeb");
    // A step left on the ledge, under the ring; a hop catches it and pulls.
    if (!StepTo(Fixtures::SamplePackRingX()))
    {
        return GiveUp("underTheRing");
    }
    MarkHero("underRing");
    MarkTheOneOnItsWeb("beforeThePull");
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, kHangingOnRing, 60))
    {
        return GiveUp("catchTheRing");
    }
    MarkHero("hanging");
    static const s32 sWebY = Fixtures::SamplePackWebY();
    if (!WaitWatching(&WatchTheDrop, [] {
            const Spindrel* spindrel = SpindrelById(SurpriseId());
            return spindrel && FP_GetExponent(spindrel->mPosY) >= sWebY + kPictureDropped;
        }))
    {
        return GiveUp("drops");
    }
    KeepDisplayPicture(kDropPicture);
    Mark(kDropPicture, {Frame()});
    MarkTheOneOnItsWeb("pictured");
    if (const SpindrelWeb* strand = StrandById(Drop().strandId))
    {
        Mark("strandPictured", {strand->mTop, strand->mBottom, FP_GetExponent(strand->mPosX)});
    }
    if (!WaitWatching(&WatchTheDrop, [] { return Drop().patrols >= 0; }))
    {
        return GiveUp("lands");
    }
    MarkTheOneOnItsWeb("patrols");
    const DropSeen& seen = Drop();
    Mark("drop", {seen.switchSet, seen.strandHung, seen.falling, seen.landed, seen.patrols, seen.released,
                  seen.strandApart, seen.strandTop, seen.brakings});
    Mark("speeds", seen.speeds);
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(SpindrelPackEndToEndTest, TheRingsPullDropsTheOneOnItsWebOnItsStrandBouncingAndItPatrolsOnceItStands)
{
    Fixtures::TempDir dir;
    Marks marks;
    Drop() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRingRecording, &RingScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    // Under the ring on the ledge, and hanging from it; the one on its web waits there unmoved until
    // the pull.
    EXPECT_EQ(at("underRing")[kX], Fixtures::SamplePackRingX() * kUnit);
    EXPECT_EQ(at("hanging")[kMotion], kHangingOnRing);
    const s32 webY = Fixtures::SamplePackWebY();
    for (const char* name : {"onItsWeb", "beforeThePull"})
    {
        SCOPED_TRACE(name);
        const std::vector<long long> waiting = at(name);
        ASSERT_EQ(waiting.size(), 6u) << Describe(marks);
        EXPECT_EQ(waiting[SpindrelMark::kBrain], Spindrel::eBrainSurpriseWeb_3);
        EXPECT_EQ(waiting[SpindrelMark::kSubState], 1);
        EXPECT_EQ(waiting[SpindrelMark::kY], webY * kUnit);
    }

    enum
    {
        kSwitchSet,
        kStrandHung,
        kFalling,
        kLanded,
        kPatrols,
        kReleased,
        kStrandApart,
        kStrandTop,
        kBrakings
    };
    const std::vector<long long> drop = at("drop");
    ASSERT_EQ(drop.size(), 9u) << Describe(marks);
    // The pull sets the switch; in the next frame its strand is hung from 20 above it, and the drop
    // starts its delay later.
    ASSERT_GE(drop[kSwitchSet], 0);
    EXPECT_EQ(drop[kStrandHung] - drop[kSwitchSet], 1);
    EXPECT_EQ(drop[kStrandTop], webY - 20);
    EXPECT_EQ(drop[kFalling] - drop[kStrandHung], Fixtures::kSamplePackWebDropDelay);
    // On the way down the strand's end follows just above it. Its speed, from rest, goes up by half
    // a unit a frame to 8 and down by one to -1 (a bounce back up), by turns, each turn held a
    // frame; it stands with the speed at 8 again.
    EXPECT_EQ(drop[kStrandApart], 0);
    EXPECT_GE(drop[kBrakings], 1);
    const std::vector<long long> speeds = at("speeds");
    ASSERT_GE(speeds.size(), 3u);
    EXPECT_EQ(speeds.front(), 0);
    long long fastest = 0;
    long long slowest = 0;
    long long turns = 0;
    for (std::size_t i = 1; i + 1 < speeds.size(); ++i)
    {
        const long long step = speeds[i] - speeds[i - 1];
        EXPECT_TRUE(step == kSpeedUp || step == -kSlowDown || (step == 0 && (speeds[i] == kFastest || speeds[i] == kSlowest)))
            << "frame " << i << ": " << step;
        turns += step == 0 ? 1 : 0;
        fastest = std::max(fastest, speeds[i]);
        slowest = std::min(slowest, speeds[i]);
    }
    EXPECT_EQ(fastest, kFastest);
    EXPECT_EQ(slowest, kSlowest);
    EXPECT_GE(turns, 2);
    // It stands on the floor, lets the strand go and patrols.
    EXPECT_GT(drop[kLanded], drop[kFalling]);
    EXPECT_LE(drop[kPatrols] - drop[kLanded], 1);
    EXPECT_EQ(drop[kReleased], 1);
    EXPECT_EQ(at("patrols")[SpindrelMark::kBrain], Spindrel::eBrainPatrol_0);
    EXPECT_NEAR(at("patrols")[SpindrelMark::kY], Fixtures::SamplePackFloorY() * kUnit, kUnit / 2);

    // The picture while it hangs: its strand's thin column from its place on the web down to just
    // above it.
    const Fixtures::SampleCamera cell = PackCell();
    const s32 cellLeft = cell.cellX * kCellWidth;
    const s32 cellTop = cell.cellY * 260;
    std::vector<u16> picture;
    const long long pictured = at(kDropPicture).at(0);
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kDropPicture, kExpectedDropPictureHash, "the drop", pictured, picture));
    const Rgb5 camera = ShownCameraColour(Fixtures::kSamplePackCamera, dir.path() / kDropPicture);
    const std::vector<long long> strand = at("strandPictured");
    ASSERT_EQ(strand.size(), 3u);
    const s32 column = DisplayColumn(static_cast<s32>(strand[2]), cellLeft);
    s32 strandLines = 0;
    for (s32 line = static_cast<s32>(strand[0]) - cellTop; line < strand[1] - cellTop; ++line)
    {
        strandLines += PixelsIn(picture, column - 3, line, column + 4, line + 1,
                                [&camera](const Rgb5& c) { return c != camera; }) > 0
                           ? 1
                           : 0;
    }
    EXPECT_GE(strandLines, (strand[1] - strand[0]) * 9 / 10) << "the strand above it";

    // The same frame in a real window, played back in step.
    const std::vector<std::string> log =
        ExpectWindowShows(dir.path(), kRingRecording, 0, {{"the drop", pictured, &picture}});
    EXPECT_FALSE(log.empty());
}

// ---- The meat ----

constexpr const char* kMeatRecording = "meat.rec";
// The meat brain's sub-states: running to the meat, walking to it, eating it.
constexpr s16 kMeatRunning = 1;
constexpr s16 kMeatWalking = 2;
constexpr s16 kMeatEating = 6;
// Resting this far below the ledge, it lies on the floor.
constexpr s32 kLedgeAboveTheMeat = 10;
// The web spinners' eating time, as their records hold it.
constexpr long long kMeatEatingTime = 90;

Meat* LiveMeat()
{
    return LiveObject<Meat>(MivoTypes::eMeat_84);
}

// What one web spinner did about the meat: the first frames it was in the meat brain, ran to it in
// its running sub-state, walked to it in its walking one after running, ate in its eating one, and
// its x once the meat was gone.
struct MeatTaker
{
    s32 id = -1;
    long long spotted = -1;
    long long running = -1;
    long long walking = -1;
    long long eating = -1;
    long long eatingMotion = -1;
    long long x = -1;
};

struct MeatSeen
{
    long long lastWatched = -1;
    long long landed = -1;
    long long landedX = -1;
    long long gone = -1;
    std::vector<MeatTaker> takers;
};

MeatSeen& Food()
{
    static MeatSeen seen;
    return seen;
}

void WatchTheMeat()
{
    MeatSeen& seen = Food();
    const long long now = Frame();
    if (now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    const Meat* meat = LiveMeat();
    if (seen.landed < 0 && meat && meat->mState == MeatStates::eWaitForPickUp_4 &&
        FP_GetExponent(meat->mPosY) > Fixtures::SamplePackLedgeY() + kLedgeAboveTheMeat)
    {
        seen.landed = now;
        seen.landedX = FP_GetExponent(meat->mPosX);
    }
    if (seen.landed >= 0 && seen.gone < 0 && !meat)
    {
        seen.gone = now;
    }
    for (const Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        if (spindrel->mFlags.Get(BaseGameObject::kDead))
        {
            continue;
        }
        const bool onMeat = spindrel->BrainIs(&Spindrel::Brain_5_SpottedMeat_486880);
        auto taker = std::find_if(seen.takers.begin(), seen.takers.end(),
                                  [spindrel](const MeatTaker& t) { return t.id == spindrel->mObjectId; });
        if (taker == seen.takers.end())
        {
            if (!onMeat)
            {
                continue;
            }
            seen.takers.push_back({spindrel->mObjectId, now});
            taker = seen.takers.end() - 1;
        }
        const s16 subState = onMeat ? static_cast<s16>(spindrel->mBrainSubState) : -1;
        const auto first = [now](long long& at, bool happens) {
            if (at < 0 && happens)
            {
                at = now;
            }
        };
        first(taker->running, subState == kMeatRunning && spindrel->mCurrentMotion == Spindrel::eRunning_3);
        first(taker->walking, taker->running >= 0 && subState == kMeatWalking);
        first(taker->eating, subState == kMeatEating);
        first(taker->eatingMotion, subState == kMeatEating && spindrel->mCurrentMotion == Spindrel::eEating_40);
        if (seen.gone == now)
        {
            taker->x = FP_GetExponent(spindrel->mPosX);
        }
    }
}

void MeatScript()
{
    if (!IntoThePackRoom())
    {
        return GiveUp("intoThePackRoom");
    }
    MarkHero("packRoom");
    // A step right under the sack, and a hop: it throws a piece of meat off the ledge, down to the
    // floor.
    if (!StepTo(Fixtures::SamplePackSackX()))
    {
        return GiveUp("underTheSack");
    }
    MarkHero("underSack");
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
    const bool out = WaitWatching(&WatchTheMeat, [] { return LiveMeat() != nullptr; }, 60);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
    if (!out)
    {
        return GiveUp("meatOut");
    }
    if (!WaitWatching(&WatchTheMeat, [] { return Food().landed >= 0; }, 200))
    {
        return GiveUp("landsOnTheFloor");
    }
    if (!WaitWatching(&WatchTheMeat, [] { return Food().gone >= 0; }, 600))
    {
        return GiveUp("eaten");
    }
    const MeatSeen& seen = Food();
    Mark("meat", {seen.landed, seen.landedX, seen.gone, static_cast<long long>(seen.takers.size())});
    for (std::size_t i = 0; i < seen.takers.size(); ++i)
    {
        const MeatTaker& t = seen.takers[i];
        Mark("taker" + std::to_string(i), {t.spotted, t.running, t.walking, t.eating, t.eatingMotion, t.x});
    }
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(SpindrelPackEndToEndTest, MeatThrownDownToTheFloorIsRunAndWalkedToAndEatenForTheEatingTime)
{
    Fixtures::TempDir dir;
    Marks marks;
    Food() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kMeatRecording, &MeatScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("underSack")[kX], Fixtures::SamplePackSackX() * kUnit);
    const std::vector<long long> meat = at("meat");
    ASSERT_EQ(meat.size(), 4u) << Describe(marks);
    EXPECT_GE(meat[0], 0);
    const long long landedX = meat[1];
    const long long gone = meat[2];
    // Thrown from the ledge, it lands on the floor below; the web spinners take to it as it flies.
    EXPECT_LT(landedX, Fixtures::SamplePackLedgeLeftX());
    ASSERT_GE(meat[3], 1) << Describe(marks);
    // One runs to it and walks the last of the way; one eats it for its eating time, within its
    // reach of where it lay, and the meat is gone then.
    long long ranAndWalked = 0;
    long long ateForItsTime = 0;
    for (long long i = 0; i < meat[3]; ++i)
    {
        const std::vector<long long> taker = at("taker" + std::to_string(i));
        ASSERT_EQ(taker.size(), 6u);
        EXPECT_LT(taker[0], gone);
        ranAndWalked += taker[1] >= 0 && taker[2] > taker[1] ? 1 : 0;
        if (taker[3] >= 0 && gone - taker[3] == kMeatEatingTime)
        {
            ++ateForItsTime;
            EXPECT_GE(taker[4], taker[3]) << "its eating motion";
            EXPECT_LE(std::abs(taker[5] - landedX), 40);
        }
    }
    EXPECT_GE(ranAndWalked, 1) << Describe(marks);
    EXPECT_EQ(ateForItsTime, 1) << Describe(marks);

    ExpectPlaysBack(dir.path(), kMeatRecording);
}

// ---- The leader ----

constexpr const char* kLeaderRecording = "leader.rec";
// The follower brain's sub-states: listening, following on foot, waiting its turn to walk, walking
// after the leader, waiting its turn to answer, answering.
constexpr s16 kFollowerListening = 1;
constexpr s16 kFollowerDelayBeforeWalking = 4;
constexpr s16 kFollowerWalkAfter = 5;
constexpr s16 kFollowerAnswerDelay = 10;
constexpr s16 kFollowerAnswering = 11;
// Answers to the word to follow come this many frames apart.
constexpr long long kAnswerStagger = 5;
// Frames the steered one is walked away for.
constexpr std::size_t kLeaderWalkFrames = 60;

Spindrel* Steered()
{
    for (Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        if (!spindrel->mFlags.Get(BaseGameObject::kDead) && sControlledCharacter_5C1B8C == spindrel)
        {
            return spindrel;
        }
    }
    return nullptr;
}

bool IsFollower(const Spindrel& spindrel)
{
    return spindrel.BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0);
}

// What each web spinner of the pack room did as a follower, in list order (its update order).
struct FollowerSeen
{
    s32 id = -1;
    long long followed = -1;
    long long answerWait = -1;
    long long answered = -1;
    long long walkWait = -1;
    long long walked = -1;
    long long shownAtFollow = -1;
    long long xAtFollow = -1;
    // Its turn's delay, and its place in the object list, when it began to wait to answer.
    long long answerDelay = -1;
    long long listPlace = -1;
};

struct LeaderSeen
{
    long long lastWatched = -1;
    long long greeting = -1;
    long long callToAll = -1;
    long long followWord = -1;
    long long walkFrom = -1;
    std::vector<FollowerSeen> followers;
};

LeaderSeen& Lead()
{
    static LeaderSeen seen;
    return seen;
}

void WatchTheFollowers()
{
    LeaderSeen& seen = Lead();
    const long long now = Frame();
    if (now == seen.lastWatched)
    {
        return;
    }
    seen.lastWatched = now;
    long long place = -1;
    for (const Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        ++place;
        if (spindrel->mFlags.Get(BaseGameObject::kDead) || !InPackCell(*spindrel) || !IsFollower(*spindrel) ||
            sControlledCharacter_5C1B8C == spindrel)
        {
            continue;
        }
        auto one = std::find_if(seen.followers.begin(), seen.followers.end(),
                                [spindrel](const FollowerSeen& f) { return f.id == spindrel->mObjectId; });
        if (one == seen.followers.end())
        {
            FollowerSeen added;
            added.id = spindrel->mObjectId;
            added.followed = now;
            added.shownAtFollow = (spindrel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
            added.xAtFollow = FP_GetExponent(spindrel->mPosX);
            seen.followers.push_back(added);
            one = seen.followers.end() - 1;
        }
        const s16 subState = static_cast<s16>(spindrel->mBrainSubState);
        const auto first = [now](long long& at, bool happens) {
            if (at < 0 && happens)
            {
                at = now;
            }
        };
        if (seen.followWord >= 0)
        {
            if (one->answerWait < 0 && subState == kFollowerAnswerDelay)
            {
                one->answerWait = now;
                one->answerDelay = spindrel->mBrainTimer - static_cast<s32>(sGnFrame_5C1B84);
                one->listPlace = place;
            }
            first(one->answered, subState == kFollowerAnswering);
        }
        if (seen.walkFrom >= 0)
        {
            first(one->walkWait, subState == kFollowerDelayBeforeWalking);
            first(one->walked, subState == kFollowerWalkAfter && spindrel->mCurrentMotion == Spindrel::eWalking_2);
        }
    }
}

template <typename Test>
bool Following(Test test, std::size_t maxFrames = Lockstep::kWaitFrames)
{
    return WaitWatching(&WatchTheFollowers, test, maxFrames);
}

long long FollowerCount()
{
    return static_cast<long long>(Lead().followers.size());
}

bool AllListening()
{
    for (const Spindrel* spindrel : Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96))
    {
        if (!spindrel->mFlags.Get(BaseGameObject::kDead) && IsFollower(*spindrel) &&
            sControlledCharacter_5C1B8C != spindrel &&
            spindrel->mCurrentMotion != Spindrel::eIdle_0)
        {
            return false;
        }
    }
    const Spindrel* steered = Steered();
    return steered && steered->mCurrentMotion == Spindrel::eIdle_0;
}

// A speak key pressed and let go over two frames each, the followers watched.
void Say(s32 scancode)
{
    PushKey(Sdl::kEventKeyDown, scancode);
    const long long from = Frame();
    Following([from] { return Frame() >= from + 2; });
    PushKey(Sdl::kEventKeyUp, scancode);
}

void LeaderScript()
{
    if (!IntoThePackRoom())
    {
        return GiveUp("intoThePackRoom");
    }
    // The ring first: the one on its web comes down and patrols.
    if (!FindTheOneOnItsWeb() || !StepTo(Fixtures::SamplePackRingX()) ||
        !HoldKeyUntilMotion(SDL_SCANCODE_UP, kHangingOnRing, 60))
    {
        return GiveUp("pullTheRing");
    }
    if (!WaitWatching(&WatchTheDrop, [] { return Drop().patrols >= 0; }) || !WaitForStanding())
    {
        return GiveUp("dropped");
    }
    // He chants until one of them is his.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
    const bool possessed = Lockstep::WaitUntil([] { return Steered() != nullptr; }, 600);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
    // Freshly possessed it holds still for its first 30 frames.
    if (!possessed || !Following([] { return Steered() && Steered()->mBrainSubState == 1; }, 120) ||
        !Following(&AllListening, 200))
    {
        return GiveUp("possess");
    }
    MarkSpindrel("steered", Steered()->mObjectId);

    // The greeting: the hidden one comes in and follows.
    Lead().greeting = Frame();
    Say(SDL_SCANCODE_1);
    if (!Following([] { return FollowerCount() >= 1; }, 120))
    {
        return GiveUp("greeting");
    }
    if (!Following(&AllListening, 300))
    {
        return GiveUp("greetingStands");
    }
    Mark("afterGreeting", {FollowerCount()});
    // The call to all: every other idle one in view gathers.
    Lead().callToAll = Frame();
    Say(SDL_SCANCODE_6);
    if (!Following([] { return FollowerCount() >= 3; }, 200) || !Following(&AllListening, 300))
    {
        Mark("gathered", {FollowerCount()});
        return GiveUp("callToAll");
    }
    // The word to follow, answered in turn; then the steered one walks away to the left.
    Lead().followWord = Frame();
    Say(SDL_SCANCODE_2);
    if (!Following(
            [] {
                for (const FollowerSeen& f : Lead().followers)
                {
                    if (f.answered < 0)
                    {
                        return false;
                    }
                }
                return true;
            },
            120))
    {
        return GiveUp("answers");
    }
    if (!Following([] { return Steered() && Steered()->mCurrentMotion == Spindrel::eIdle_0; }, 120))
    {
        return GiveUp("standsAfterTheWord");
    }
    Lead().walkFrom = Frame();
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
    const long long from = Frame();
    Following([from] { return Frame() >= from + static_cast<long long>(kLeaderWalkFrames); });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
    if (!Following(
            [] {
                for (const FollowerSeen& f : Lead().followers)
                {
                    if (f.walked < 0)
                    {
                        return false;
                    }
                }
                return true;
            },
            200))
    {
        return GiveUp("walkAfter");
    }
    const LeaderSeen& seen = Lead();
    Mark("words", {seen.greeting, seen.callToAll, seen.followWord, seen.walkFrom, FollowerCount()});
    for (std::size_t i = 0; i < seen.followers.size(); ++i)
    {
        const FollowerSeen& f = seen.followers[i];
        Mark("follower" + std::to_string(i),
             {f.followed, f.answerWait, f.answered, f.walkWait, f.walked, f.shownAtFollow, f.xAtFollow, f.id,
              f.answerDelay, f.listPlace});
    }
    Mark("hidden", {HiddenId()});
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(SpindrelPackEndToEndTest, ASteeredOnesGreetingAndCallGatherFollowersThatAnswerInTurnAndWalkAfterIt)
{
    Fixtures::TempDir dir;
    Marks marks;
    Drop() = {};
    Lead() = {};
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kLeaderRecording, &LeaderScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };

    enum
    {
        kGreeting,
        kCallToAll,
        kFollowWord,
        kWalkFrom,
        kFollowers
    };
    enum
    {
        kFollowed,
        kAnswerWait,
        kAnswered,
        kWalkWait,
        kWalked,
        kShown,
        kX,
        kId,
        kAnswerDelay,
        kListPlace
    };
    const std::vector<long long> words = at("words");
    ASSERT_EQ(words.size(), 5u) << Describe(marks);
    ASSERT_EQ(words[kFollowers], 3) << Describe(marks);
    std::vector<std::vector<long long>> followers;
    for (int i = 0; i < 3; ++i)
    {
        followers.push_back(at("follower" + std::to_string(i)));
        ASSERT_EQ(followers.back().size(), 10u) << Describe(marks);
    }
    // The greeting brings the hidden one in, shown, from the left of its place, to follow (an idle
    // one on patrol that hears it may join too); the call to all gathers the rest.
    const auto hidden = std::find_if(followers.begin(), followers.end(),
                                     [&](const std::vector<long long>& f) { return f[kId] == at("hidden").at(0); });
    ASSERT_NE(hidden, followers.end()) << Describe(marks);
    EXPECT_GT((*hidden)[kFollowed], words[kGreeting]);
    EXPECT_LT((*hidden)[kFollowed], words[kCallToAll]);
    EXPECT_EQ((*hidden)[kShown], 1);
    EXPECT_LT((*hidden)[kX], Fixtures::SamplePackHiddenX());
    EXPECT_LT(at("afterGreeting").at(0), 3);
    EXPECT_GT(std::max({followers[0][kFollowed], followers[1][kFollowed], followers[2][kFollowed]}), words[kCallToAll]);

    // The word to follow: in one frame each begins to wait its turn, the turns 0, 5 and 10 frames
    // handed out in the order of the object list (the update order), going round; each answers once
    // its turn has come (the one of 0 in the next frame).
    std::sort(followers.begin(), followers.end(),
              [](const std::vector<long long>& a, const std::vector<long long>& b) { return a[kListPlace] < b[kListPlace]; });
    std::vector<long long> delays;
    for (std::size_t i = 0; i < followers.size(); ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<long long>& f = followers[i];
        EXPECT_GT(f[kAnswerWait], words[kFollowWord]);
        EXPECT_EQ(f[kAnswerWait], followers[0][kAnswerWait]);
        EXPECT_EQ(f[kAnswered], f[kAnswerWait] + std::max(f[kAnswerDelay], 1LL));
        if (i > 0)
        {
            EXPECT_EQ(f[kAnswerDelay], (followers[i - 1][kAnswerDelay] + kAnswerStagger) % (3 * kAnswerStagger));
        }
        delays.push_back(f[kAnswerDelay]);
    }
    std::sort(delays.begin(), delays.end());
    EXPECT_EQ(delays, (std::vector<long long>{0, kAnswerStagger, 2 * kAnswerStagger}));
    // And as it walks away they walk after it.
    for (const std::vector<long long>& f : followers)
    {
        EXPECT_GT(f[kWalked], words[kWalkFrom]);
    }

    ExpectPlaysBack(dir.path(), kLeaderRecording);
}

} // namespace

} // namespace SpindrelPackEndToEndTests
