// The sample's bombing room, recorded live and played back in a real window: by the road of the
// flying guard room's run the hero comes into the flying guard room, walks along its floor to the
// door near its right-hand end and through it into the bombing room, where he takes a step in from
// the door back. The guard there, facing him, chases him along its chain and drops a grenade on
// him, which bursts on the floor short of him; he walks on under the chain to the lever at the
// floor's end and pulls it, and the spawner on its switch sends in a second guard. A quick save, a
// quick load: both guards are back, and the spawner follows its own again.
#include "Core/SwitchStates.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Creatures/FlyingGroxSpawner.hpp"
#include "Effects/Explosion.hpp"
#include "Hazards/Grenade.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>

#include <string>
#include <vector>

namespace BombingRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "bombing.rec";
constexpr const char* kBlastPicture = "blast.vram";
constexpr const char* kSpawnedPicture = "spawned.vram";

// The FNV-1a hashes of video memory's display area (Fixtures::Fnv1a64 of its words, row by row) in
// the blast's picture (three frames into the first grenade's blast) and in the spawned guard's (ten
// frames after the spawner sent it in). To renew one when the picture changes on purpose (the room's
// colour, the figures, the shadows, the blast's art, the renderer, the layout): dump the picture and
// look at it first (the blast: the small blast on the floor at the left, the hero a step in from
// the door back, the guard over him on the chain; the spawned guard: both guards on the chain's
// right-hand lines, the hero at the lever), make sure the other checks here pass, then take the
// value the failure prints.
constexpr u64 kExpectedBlastPictureHash = 0xb8447b8cb05b3823ull;
constexpr u64 kExpectedSpawnedPictureHash = 0x08013624d3dfcac9ull;

constexpr s32 kUnit = 0x10000;
constexpr u16 kPullingLever = 99;
// The blast's picture is kept this many frames into it, its fireball grown; the spawned guard's
// this many frames after it is sent in.
constexpr s32 kBlastPictureDelay = 3;
constexpr s32 kSpawnedPictureDelay = 10;

// The room's guards, in list order; the flying guard room's stays in the lists under it.
std::vector<FlyingGrox*> RoomGuards()
{
    std::vector<FlyingGrox*> guards;
    const s32 top = Fixtures::SampleBombingFloorY() - 260;
    for (FlyingGrox* guard : Fixtures::ObjectsOfType<FlyingGrox>(MivoTypes::eFlyingGrox_54))
    {
        if (!guard->mFlags.Get(BaseGameObject::kDead) && guard->mPathY.fpValue > top * kUnit)
        {
            guards.push_back(guard);
        }
    }
    return guards;
}

FlyingGrox* Guard()
{
    const std::vector<FlyingGrox*> guards = RoomGuards();
    return guards.empty() ? nullptr : guards.front();
}

const FlyingGroxSpawner* Spawner()
{
    return LiveObject<FlyingGroxSpawner>(MivoTypes::eFlyingGroxSpawner_55);
}

// The room's guard that carries the spawner's key, if any.
const FlyingGrox* SpawnedGuard()
{
    const FlyingGroxSpawner* spawner = Spawner();
    for (const FlyingGrox* guard : RoomGuards())
    {
        if (spawner && guard->mTlvInfo == spawner->mSpawnerTlvInfo)
        {
            return guard;
        }
    }
    return nullptr;
}

// The spawner and the guards: its switch, whether it has sent one in, whether the id it follows
// is that of the room's guard carrying its key, the room's guards and the spawned one's position.
void MarkSpawner(const std::string& name)
{
    const FlyingGroxSpawner* spawner = Spawner();
    const FlyingGrox* spawned = SpawnedGuard();
    Mark(name, {Frame(), Switch(Fixtures::kSampleBombingSpawnSwitch), spawner ? spawner->mHasSpawned : -1,
                spawner && spawned && spawner->mSpawnedId == spawned->mObjectId ? 1 : 0,
                static_cast<long long>(RoomGuards().size()), spawned ? spawned->mPathX.fpValue : 0,
                spawned ? spawned->mPathY.fpValue : 0,
                sActiveHero_5C1B68 ? sActiveHero_5C1B68->mHealth.fpValue : -1});
}

// What the watch saw: the first grenade in the air and the guard that threw it, and the first blast.
struct BombLog
{
    long long thrownAt = -1;
    std::vector<long long> throwMark;
    long long blastAt = -1;
    std::vector<long long> blastMark;
};

BombLog& Log()
{
    static BombLog log;
    return log;
}

void WatchTheBomb()
{
    BombLog& log = Log();
    if (log.thrownAt < 0)
    {
        if (const Grenade* grenade = LiveObject<Grenade>(MivoTypes::eGrenade_65))
        {
            const FlyingGrox* guard = Guard();
            log.thrownAt = Frame();
            log.throwMark = {Frame(),
                             grenade->mPosX.fpValue,
                             grenade->mPosY.fpValue,
                             grenade->mVelocityX.fpValue,
                             grenade->mVelocityY.fpValue,
                             guard ? guard->mPosX.fpValue : 0,
                             guard ? guard->mPosY.fpValue : 0,
                             guard ? guard->mNextGrenadeFrame : 0,
                             guard ? guard->BrainSaveIndex() : -1};
        }
    }
    if (log.blastAt < 0)
    {
        if (const Explosion* blast = LiveObjectOfClass<Explosion>())
        {
            log.blastAt = Frame();
            log.blastMark = {Frame(), blast->mPosX.fpValue, blast->mPosY.fpValue, blast->mSmall};
        }
    }
}

bool IntoTheFlyingGuardRoom()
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
           StepTo(Fixtures::SampleLaughEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleLaughCamera) &&
           WalkTo(Fixtures::SampleFlyingGuardEntryDoorX()) && GoThroughTheDoor(Fixtures::kSampleFlyingGuardCamera);
}

void BombingScript()
{
    if (!IntoTheFlyingGuardRoom())
    {
        return GiveUp("intoTheFlyingGuardRoom");
    }
    if (!WalkTo(Fixtures::SampleBombingEntryDoorX()) && !StepTo(Fixtures::SampleBombingEntryDoorX()))
    {
        return GiveUp("toTheBombingRoomsDoor");
    }
    MarkHero("atBombingDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleBombingCamera, &WatchTheBomb))
    {
        return GiveUp("intoTheBombingRoom");
    }
    MarkHero("bombingRoom");

    // A step in, then he waits for the grenade and its blast.
    if (!StepTo(Fixtures::SampleBombingWaitX()))
    {
        return GiveUp("aStepIn");
    }
    MarkHero("waiting");
    if (!WaitWatching(&WatchTheBomb, [] { return Log().blastAt >= 0; }, 600))
    {
        Mark("guard", {Guard() ? Guard()->BrainSaveIndex() : -1, Guard() ? Guard()->mPathX.fpValue : 0});
        return GiveUp("theBlast");
    }
    Mark("thrown", Log().throwMark);
    Mark("blast", Log().blastMark);
    MarkHero("atTheBlast");
    Lockstep::WaitFrames(kBlastPictureDelay);
    KeepDisplayPicture(kBlastPicture);
    MarkHero(kBlastPicture);
    // The blast shakes the screen: the window shows the picture displaced.
    const WindowShift shift = WindowShiftOfTheFrame();
    Mark("blastShift", {shift.x, shift.y});

    Lockstep::WaitFrames(30);
    MarkHero("afterTheBlast");
    Mark("health", {sActiveHero_5C1B68 ? sActiveHero_5C1B68->mHealth.fpValue : -1});
    if (!WalkTo(Fixtures::SampleBombingLeverPullX()) && !StepTo(Fixtures::SampleBombingLeverPullX()))
    {
        return GiveUp("toTheLever");
    }
    MarkHero("atTheLever");
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30))
    {
        return GiveUp("pullTheLever");
    }
    // The lever turns the spawner's switch on: a second guard comes in.
    if (!Lockstep::WaitUntil([] { return SpawnedGuard() != nullptr; }, 60))
    {
        MarkSpawner("noGuard");
        return GiveUp("spawned");
    }
    MarkSpawner("spawned");
    Lockstep::WaitFrames(kSpawnedPictureDelay);
    KeepDisplayPicture(kSpawnedPicture);
    MarkSpawner(kSpawnedPicture);

    // A quick save with both guards about, a little later a quick load.
    PressKey(SDL_SCANCODE_F5);
    MarkSpawner("saved");
    Lockstep::WaitFrames(20);
    MarkSpawner("beforeLoad");
    PressKey(SDL_SCANCODE_F6);
    Lockstep::WaitFrames(10);
    if (!Lockstep::WaitUntil([] { return RoomGuards().size() == 2 && SpawnedGuard() != nullptr; }, 60))
    {
        MarkSpawner("notLoaded");
        return GiveUp("quickLoad");
    }
    Lockstep::WaitFrames(2);
    MarkSpawner("loaded");
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(BombingRoomEndToEndTest, TheGuardBombsTheHeroWhoPullsTheLeverAndTheSpawnersGuardComesBackFromAQuickLoad)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &BombingScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    EXPECT_EQ(at("atBombingDoor")[kX], Fixtures::SampleBombingEntryDoorX() * kUnit);
    EXPECT_EQ(at("bombingRoom")[kCamera], Fixtures::kSampleBombingCamera);
    EXPECT_EQ(at("bombingRoom")[kX], Fixtures::SampleBombingDoorX() * kUnit);
    EXPECT_EQ(at("waiting")[kX], Fixtures::SampleBombingWaitX() * kUnit);

    // Thrown by the room's guard over him, toward him and no faster than the throw's reach; the
    // small blast bursts on the floor short of him, and he lives on.
    const std::vector<long long> thrown = at("thrown");
    const std::vector<long long> blast = at("blast");
    EXPECT_LE(thrown[3], -5 * kUnit) << "thrown to the left, at him";
    EXPECT_GE(thrown[3], -(64 * kUnit / 10));
    EXPECT_GT(thrown[5], at("waiting")[kX]) << "by the guard to his right";
    EXPECT_LT(thrown[2], thrown[6]) << "from above the guard's middle";
    EXPECT_EQ(blast[3], 1) << "the small blast";
    EXPECT_LT(blast[1], at("waiting")[kX]);
    EXPECT_GT(blast[2], (Fixtures::SampleBombingFloorY() - 10) * kUnit) << "on the floor";
    EXPECT_EQ(at("health")[0], kUnit);
    EXPECT_EQ(at("atTheLever")[kX], Fixtures::SampleBombingLeverPullX() * kUnit);

    // The spawner's guard, sent in once the lever turned its switch on, followed by the spawner; the
    // quick save keeps both guards, and after the quick load both are back, the spawner following
    // its own again with its switch still on.
    enum Spawned
    {
        kAt,
        kSwitch,
        kHasSpawned,
        kFollowsIt,
        kGuards,
        kSpawnedX,
        kSpawnedY,
        kHealth
    };
    const std::vector<std::array<s16, 2>> chain = Fixtures::SampleBombingChainPoints();
    for (const char* when : {"spawned", "saved", "beforeLoad", "loaded"})
    {
        SCOPED_TRACE(when);
        const std::vector<long long> state = at(when);
        EXPECT_EQ(state[kSwitch], 1);
        EXPECT_EQ(state[kHasSpawned], 1);
        EXPECT_EQ(state[kFollowsIt], 1);
        EXPECT_EQ(state[kGuards], 2);
    }
    // The first guard bombs on: by the quick load a grenade may have found him at the lever.
    EXPECT_GT(at("spawned")[kHealth], 0) << "the hero lives to see the second guard come in";
    EXPECT_GT(at("spawned")[kAt], at("atTheLever")[kFrame]);
    EXPECT_LE(at("spawned")[kSpawnedX], chain[0][0] * kUnit) << "on the chain's start line";
    EXPECT_GE(at("spawned")[kSpawnedX], chain[1][0] * kUnit);
    EXPECT_GT(at("loaded")[kAt], at("beforeLoad")[kAt]);

    // The pictures, and the same frames in a real window, played in step to its quit.
    const long long blastFrame = at(kBlastPicture)[kFrame];
    const long long spawnedFrame = at(kSpawnedPicture)[kAt];
    std::vector<u16> blastShown;
    std::vector<u16> spawnedShown;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBlastPicture, kExpectedBlastPictureHash, "the blast",
                                                blastFrame, blastShown));
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kSpawnedPicture, kExpectedSpawnedPictureHash,
                                                "the spawned guard", spawnedFrame, spawnedShown));
    const std::vector<std::string> log = ExpectWindowShows(
        dir.path(), kRecording, 0,
        {{"the blast", blastFrame, &blastShown,
          WindowShift{static_cast<s32>(at("blastShift")[0]), static_cast<s32>(at("blastShift")[1])}},
         {"the spawned guard", spawnedFrame, &spawnedShown}});
    for (const std::string& line : log)
    {
        EXPECT_EQ(line.find("FlyingGroxSpawner"), std::string::npos) << line;
    }
}

} // namespace

} // namespace BombingRoomEndToEndTests
