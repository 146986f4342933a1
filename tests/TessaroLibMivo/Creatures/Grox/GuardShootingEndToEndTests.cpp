// The sample's patrol guard shoots, recorded live and played back in a real window: from his start
// the hero goes through the bomb rooms (pressing the unexploded bomb in a green flash so that he can
// walk over it), the set room, the slam door room (its lever pulled so that the slam door opens) and
// the snooze room into the patrol room, walks two steps on to the door to the possession room and
// stands there, short of the invisible zone, in the guard's view. Once its first pause is over the
// guard, pausing at its left bound, sees him: it calls freeze, waits its shoot-on-sight delay and
// fires its burst of three shots, each a bullet along its plane with the muzzle flash and the
// gunshot; the burst kills him, and the guard waits over him and laughs. The picture of the first
// shot's frame is a golden one, and the same frame of the recording played in a real window, in
// step to its quit, shows it.
#include "Creatures/Grox/Grox.hpp"
#include "Effects/Particle.hpp"
#include "Hazards/Bullet.hpp"
#include "Hazards/SlamDoor.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace GuardShootingEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;

constexpr const char* kRecording = "shooting.rec";
constexpr const char* kShotPicture = "shot.vram";

// The first shot's frame: the FNV-1a hash of video memory's display area (Fixtures::Fnv1a64 of its
// words, row by row). To renew it when the picture changes on purpose (the room's colour, the
// guard's or the hero's figures, the flash, the tint, the shadows, the renderer, the layout): dump
// the picture and look at it first (the hero on the left at the door to the possession room, the
// guard right of the middle facing him in its shooting frame, the flash at its muzzle, both on
// their shadows), make sure the other checks here
// pass, then take the value the failure prints.
constexpr u64 kExpectedShotPictureHash = 0xB4EF27D9C84F1F42ull;

constexpr u16 kPullingLever = 99;
constexpr u16 kGuardType = 125;
constexpr s32 kUnit = 0x10000;
constexpr s32 kGunshot = 5;
constexpr s16 kFreezeCall = 30;
constexpr s16 kShootMotion = 6;
constexpr s16 kLaughMotion = 24;

// Brains by their index in the guard's brain table.
constexpr long long kSpottedBrain = 7;
constexpr long long kEnemyDeadBrain = 10;
constexpr long long kKilledEnemyBrain = 11;
constexpr long long kShootingBrain = 29;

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
const Grox* PatrolGuard()
{
    const Fixtures::SampleCamera& cell = Cell(Fixtures::kSamplePatrolCamera);
    for (const Grox* guard : Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125))
    {
        if (!guard->mFlags.Get(BaseGameObject::kDead) && FP_GetExponent(guard->mPosX) / kCellWidth == cell.cellX &&
            FP_GetExponent(guard->mPosY) / 260 == cell.cellY)
        {
            return guard;
        }
    }
    return nullptr;
}

// The frames in which the gunshot was asked for, as the sound layer's observer sees them (the
// engine's thread calls it while the script waits), and the hero's health then (each bullet hits in
// the frame after its shot).
struct Gunshots
{
    std::vector<long long> frames;
    std::vector<long long> health;
};

Gunshots& Heard()
{
    static Gunshots heard;
    return heard;
}

void OnDefinition(const SfxDefinition* def, s16, s16, s16, s16)
{
    if (def == &sSfxEntries_55C2A0[kGunshot])
    {
        Heard().frames.push_back(FrameInTheMaking());
        Heard().health.push_back(sActiveHero_5C1B68 ? sActiveHero_5C1B68->mHealth.fpValue : 0);
    }
}

// What the watch saw: each change of the guard's brain (frame, brain index), the first frame of its
// freeze call, and each bullet (the held frame it was first seen in, its kind).
struct ShootingLog
{
    std::vector<std::vector<long long>> brains;
    long long lastBrain = -1;
    long long freezeCall = -1;
    std::vector<s32> bulletIds;
    std::vector<std::vector<long long>> bullets;
    bool pictureKept = false;
};

ShootingLog& Log()
{
    static ShootingLog log;
    return log;
}

void WatchTheGuard()
{
    const Grox* guard = PatrolGuard();
    if (!guard)
    {
        return;
    }
    ShootingLog& log = Log();
    const long long now = Frame();
    const long long brain = guard->BrainSaveIndex();
    if (brain != log.lastBrain)
    {
        log.brains.push_back({now, brain});
        log.lastBrain = brain;
    }
    if (log.freezeCall < 0 && guard->mCurrentMotion == kFreezeCall)
    {
        log.freezeCall = now;
    }
    for (const Bullet* bullet : Fixtures::ObjectsOfType<Bullet>(MivoTypes::eBullet_15))
    {
        if (std::find(log.bulletIds.begin(), log.bulletIds.end(), bullet->mObjectId) == log.bulletIds.end())
        {
            log.bulletIds.push_back(bullet->mObjectId);
            log.bullets.push_back({now, static_cast<long long>(bullet->mBulletType)});
        }
    }
    if (!log.pictureKept && !Heard().frames.empty())
    {
        // The frame of the first shot: the guard in its shooting frame, the flash at its muzzle.
        KeepDisplayPicture(kShotPicture);
        MarkHero(kShotPicture);
        // The guard's motion and facing, and each flash's place from it.
        std::vector<long long> shooter = {guard->mCurrentMotion,
                                          (guard->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0};
        for (const Particle* particle : Fixtures::ObjectsOfClass<Particle>())
        {
            shooter.push_back(FP_GetExponent(particle->mPosX) - FP_GetExponent(guard->mPosX));
        }
        Mark("shooter", shooter);
        log.pictureKept = true;
    }
}

void ShootingScript()
{
    Sound_SetDefinitionObserverForTests(&OnDefinition);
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
    if (!WalkTo(Fixtures::SampleGuardEntryDoorX()))
    {
        return GiveUp("toThePatrolRoomsDoor");
    }
    if (!GoThroughTheDoor(Fixtures::kSamplePatrolCamera, &WatchTheGuard))
    {
        return GiveUp("intoThePatrolRoom");
    }
    MarkHero("patrolRoom");
    // Two steps on to the door to the possession room, short of the invisible zone, and he waits
    // there: the guard's pause, its freeze call and delay, its burst.
    if (!WaitWatching(&WatchTheGuard, [] { return true; }, 1) || !WalkTo(Fixtures::SampleToPossessDoorX()))
    {
        return GiveUp("toThePossessionRoomsDoor");
    }
    MarkHero("inView");
    if (!WaitWatching(&WatchTheGuard, [] { return Log().lastBrain == kEnemyDeadBrain; }, 400))
    {
        Mark("guardBrains", {static_cast<long long>(Log().brains.size())});
        return GiveUp("theGuardsBurst");
    }
    MarkHero("shot");
    Mark("healthAfterTheBurst", {sActiveHero_5C1B68->mHealth.fpValue});
    const ShootingLog& log = Log();
    for (std::size_t i = 0; i < log.brains.size(); ++i)
    {
        Mark("brain" + std::to_string(i), log.brains[i]);
    }
    Mark("brains", {static_cast<long long>(log.brains.size())});
    Mark("freezeCall", {log.freezeCall});
    Mark("gunshots", Heard().frames);
    Mark("healthAtShots", Heard().health);
    std::vector<long long> bullets;
    for (const std::vector<long long>& b : log.bullets)
    {
        bullets.insert(bullets.end(), b.begin(), b.end());
    }
    Mark("bullets", bullets);
    const Grox* guard = PatrolGuard();
    Mark("guard", {guard ? guard->mCurrentMotion : -1, guard ? guard->mNextMotion : -1, guard ? guard->mShotCount : -1});
    Lockstep::WaitFrames(3);
    MarkHero("end");
    WriteMarks();
    Sound_SetDefinitionObserverForTests(nullptr);
    Fixtures::PushQuit();
}

TEST(GuardShootingEndToEndTest, TheGuardCallsFreezeShootsItsBurstAtTheHeroAndLaughsOverHim)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &ShootingScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("patrolRoom")[kCamera], Fixtures::kSamplePatrolCamera);
    EXPECT_EQ(at("inView")[kX], Fixtures::SampleToPossessDoorX() * kUnit);
    EXPECT_EQ(at("shot")[kCamera], Fixtures::kSamplePatrolCamera) << "he lies where he stood";

    // Its brains after its pause: it spots him and waits its delay, shoots, waits over him and
    // gloats, in that order.
    std::vector<long long> order;
    std::vector<long long> when;
    for (long long i = 0; i < at("brains").at(0); ++i)
    {
        const std::vector<long long> b = at("brain" + std::to_string(i));
        order.push_back(b[1]);
        when.push_back(b[0]);
    }
    const auto spotted = std::find(order.begin(), order.end(), kSpottedBrain);
    ASSERT_NE(spotted, order.end()) << Describe(marks);
    const std::vector<long long> after(spotted, order.end());
    EXPECT_EQ(after, (std::vector<long long>{kSpottedBrain, kShootingBrain, kKilledEnemyBrain, kEnemyDeadBrain}))
        << Describe(marks);
    const std::size_t s = static_cast<std::size_t>(spotted - order.begin());
    const long long spottedAt = when[s];
    // The watch sees each change in the held frame after the brain made it.
    EXPECT_EQ(when[s + 1] - spottedAt, Fixtures::kSamplePatrolShootOnSightDelay);
    const long long freezeCall = at("freezeCall").at(0);
    EXPECT_GE(freezeCall, spottedAt);
    EXPECT_LT(freezeCall, when[s + 1]);
    ASSERT_EQ(when.size(), s + 4);
    EXPECT_EQ(when[s + 3] - when[s + 2], 15) << "it waits over him before it gloats";

    // Its burst: three gunshots, each with a bullet of the player-side kind alive in that held frame
    // and none other.
    const std::vector<long long> gunshots = at("gunshots");
    ASSERT_EQ(gunshots.size(), static_cast<std::size_t>(Fixtures::kSamplePatrolNumShots)) << Describe(marks);
    const std::vector<long long> bullets = at("bullets");
    std::vector<long long> bulletFrames;
    for (std::size_t i = 0; i + 1 < bullets.size(); i += 2)
    {
        EXPECT_EQ(bullets[i + 1], static_cast<long long>(BulletType::eLevelShotPlayerSide_2));
        bulletFrames.push_back(bullets[i]);
    }
    EXPECT_EQ(bulletFrames, gunshots);
    EXPECT_GT(gunshots.front(), when[s + 1]);
    const std::vector<long long> health = at("healthAtShots");
    ASSERT_EQ(health.size(), gunshots.size());
    // Each bullet wounds him in the frame after its shot, and the burst kills him.
    EXPECT_EQ(health[0], kUnit) << "unhurt until the first bullet hits";
    EXPECT_LT(health[1], health[0]);
    EXPECT_LT(health[2], health[1]);
    EXPECT_GT(health[2], 0);
    EXPECT_EQ(at(kShotPicture)[kFrame], gunshots.front());
    EXPECT_LE(at("healthAfterTheBurst").at(0), 0);

    // The recording has it too: the guard's motions run through the freeze call, the shots and the
    // laugh, the hero's health ends at 0, and bullets were made.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    std::vector<HeroState> guard;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kGuardType))
    {
        for (const HeroState& state : frame)
        {
            if (state.x / kUnit / kCellWidth == Cell(Fixtures::kSamplePatrolCamera).cellX)
            {
                guard.push_back(state);
            }
        }
    }
    const std::vector<std::uint16_t> runs = MotionRuns(guard);
    const auto freeze = std::find(runs.begin(), runs.end(), kFreezeCall);
    ASSERT_NE(freeze, runs.end());
    const auto shoot = std::find(freeze, runs.end(), kShootMotion);
    ASSERT_NE(shoot, runs.end());
    EXPECT_NE(std::find(shoot, runs.end(), kLaughMotion), runs.end());
    const std::vector<HeroState> hero = HeroStates(bytes);
    ASSERT_FALSE(hero.empty());
    EXPECT_LE(hero.back().health, 0);
    EXPECT_GE(MostObjectsOfType(bytes, static_cast<std::uint16_t>(MivoTypes::eBullet_15)), 1u);

    // In the picture's frame the guard stands in its shooting motion, facing him, and the muzzle
    // flash burns just in front of it.
    const std::vector<long long> shooter = at("shooter");
    ASSERT_GE(shooter.size(), 3u) << Describe(marks);
    EXPECT_EQ(shooter[0], kShootMotion);
    EXPECT_EQ(shooter[1], 1) << "facing left, to the hero";
    EXPECT_TRUE(std::any_of(shooter.begin() + 2, shooter.end(), [](long long dx) { return dx < 0 && dx > -40; }))
        << Describe(marks);

    // The golden picture of the first shot, and the same frame in a real window, played in step to
    // its quit.
    std::vector<u16> shown;
    const long long frame = at(kShotPicture)[kFrame];
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kShotPicture, kExpectedShotPictureHash,
                                                "the first shot", frame, shown));
    ExpectWindowShows(dir.path(), kRecording, 0, {{"the first shot", frame, &shown}});
}

} // namespace

} // namespace GuardShootingEndToEndTests
