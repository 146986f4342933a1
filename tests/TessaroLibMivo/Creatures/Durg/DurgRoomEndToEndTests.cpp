// The guard dog room, recorded live and played back in a real window: from a new game the hero goes
// through the zone room's door into the guard dog room, stands a second at its door back, where the
// dog stays calm, and walks up to it. His steps are noises to it: its anger rises, it barks, chases
// him, leaps at him and bites, and he dies; it eats. The picture of the dog in its leap is a golden
// one, and the same frame of the playback in a real window shows it; the playback's log holds the
// dog's one change from its idle brain to its chase, and the recording's object states its motions.
#include "Creatures/Durg/Durg.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace DurgRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "dog.rec";
constexpr const char* kLeapPicture = "leap.vram";
// The FNV-1a hash of the display area in the picture of the dog's leap (its third frame in the
// air). To renew it when the picture changes on purpose (the room's colour, the figures, the
// shadows, the renderer, the layout): dump the picture and look at it first (the hero standing a
// step short of the dog's place, facing it, the dog in the air between them on its shadow's line),
// make sure the other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedLeapPictureHash = 0xC7DE5A4BFA0072C5ull;

constexpr s32 kUnit = 0x10000;
constexpr u16 kDogType = 126;
constexpr s32 kLeapPictureFrame = 3;
constexpr std::size_t kWaitAtTheDoor = 30;
constexpr const char* kIdleToChase = "Durg: Old brain = Brain_Idle_1 new brain = Brain_ChasingJex_2";

Durg* TheDog()
{
    return LiveObject<Durg>(MivoTypes::eDurg_126);
}

// What the watch saw of the dog, frame by frame: the first frame of each motion, its brain and anger
// then, the frame the hero's health went to 0 and the dog's motion in it.
struct DogLog
{
    long long firstBark = -1;
    long long firstRun = -1;
    long long firstLeap = -1;
    long long firstEat = -1;
    long long chaseFrom = -1;
    long long angerAtBark = -1;
    long long heroAtBark = -1;
    long long bitten = -1;
    long long motionWhenBitten = -1;
    long long leapFrames = 0;
    bool pictureKept = false;
};

DogLog& Log()
{
    static DogLog log;
    return log;
}

void WatchTheDog()
{
    const Durg* dog = TheDog();
    const std::optional<HeroState> hero = LiveHero();
    if (!dog || !hero)
    {
        return;
    }
    DogLog& log = Log();
    const long long now = Frame();
    const auto first = [now](long long& at) {
        if (at < 0)
        {
            at = now;
        }
    };
    switch (dog->mCurrentMotion)
    {
        case Durg::eAngryBark_14:
            if (log.firstBark < 0)
            {
                log.angerAtBark = dog->mAnger;
                log.heroAtBark = hero->x;
            }
            first(log.firstBark);
            break;
        case Durg::eRun_2:
            first(log.firstRun);
            break;
        case Durg::eJumpForwards_18:
            first(log.firstLeap);
            ++log.leapFrames;
            if (!log.pictureKept && log.leapFrames == kLeapPictureFrame)
            {
                KeepDisplayPicture(kLeapPicture);
                Mark(kLeapPicture, {now, dog->mPosX.fpValue, dog->mPosY.fpValue, hero->x});
                log.pictureKept = true;
            }
            break;
        case Durg::eEating_20:
            first(log.firstEat);
            break;
        default:
            break;
    }
    if (dog->mBrainIndex == Durg::eBrainChasingJex_2)
    {
        first(log.chaseFrom);
    }
    if (log.bitten < 0 && hero->health <= 0)
    {
        log.bitten = now;
        log.motionWhenBitten = dog->mCurrentMotion;
    }
}

void DogRoomScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    // Up where he stands: into the zone room; on to the door a step short of the door to the blast
    // room, and through it into the guard dog room.
    if (!GoThroughTheDoor(Fixtures::kSampleZoneCamera))
    {
        return GiveUp("intoTheZoneRoom");
    }
    if (!WalkTo(Fixtures::SampleDurgEntryDoorX()))
    {
        return GiveUp("toTheDogRoomsDoor");
    }
    MarkHero("atDogDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleDurgCamera))
    {
        return GiveUp("intoTheDogRoom");
    }
    MarkHero("dogRoom");
    const Durg* dog = TheDog();
    if (!dog)
    {
        return GiveUp("noDog");
    }
    Mark("dogAtTheDoor", {dog->mPosX.fpValue, dog->mPosY.fpValue, dog->mCurrentMotion, dog->mBrainIndex,
                          dog->mBrainSubState, dog->mAnger});

    // He stands at the door back a second first: the dog stays calm.
    WaitWatching(&WatchTheDog, [] { return false; }, kWaitAtTheDoor);
    Mark("calm", {dog->mBrainIndex, dog->mAnger, Log().firstBark});
    // Right held: he walks towards the dog until it barks, and stops a step on.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool barked = WaitWatching(&WatchTheDog, [] { return Log().firstBark >= 0; }, 300);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!barked)
    {
        return GiveUp("walkUp");
    }
    MarkHero("letGo");

    // The dog barks, chases, leaps and bites, and eats him.
    if (!WaitWatching(&WatchTheDog, [] { return Log().bitten >= 0 && Log().firstEat >= 0 && Log().pictureKept; },
                      600))
    {
        const DogLog& log = Log();
        Mark("seen", {log.firstBark, log.chaseFrom, log.firstRun, log.firstLeap, log.bitten, log.firstEat});
        return GiveUp("bitten");
    }
    const DogLog& log = Log();
    Mark("dog", {log.firstBark, log.chaseFrom, log.firstRun, log.firstLeap, log.bitten, log.motionWhenBitten,
                 log.firstEat, log.angerAtBark, log.heroAtBark});
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(DurgRoomEndToEndTest, TheHeroWalkingUpAngersTheDogWhichBarksChasesLeapsAndBitesHimDead)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &DogRoomScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("atDogDoor")[kX], Fixtures::SampleDurgEntryDoorX() * kUnit);
    EXPECT_EQ(at("dogRoom")[kCamera], Fixtures::kSampleDurgCamera);
    EXPECT_EQ(at("dogRoom")[kX], Fixtures::SampleDurgDoorX() * kUnit);
    // Awake and calm while he stands at the door back.
    const std::vector<long long> atTheDoor = at("dogAtTheDoor");
    EXPECT_EQ(atTheDoor[0], Fixtures::SampleDurgX() * kUnit);
    EXPECT_NEAR(atTheDoor[1], Fixtures::SampleDurgFloorY() * kUnit, kUnit) << "on the floor";
    EXPECT_EQ(atTheDoor[2], Durg::eIdle_0);
    EXPECT_EQ(atTheDoor[3], Durg::eBrainIdle_1);
    EXPECT_EQ(atTheDoor[5], Fixtures::kSampleDurgWakeThreshold);
    EXPECT_EQ(at("calm"), (std::vector<long long>{Durg::eBrainIdle_1, Fixtures::kSampleDurgWakeThreshold, -1}))
        << "still calm after a second of him standing at the door back";

    // Bark, chase, run, leap, in that order; the leap's bite kills him, and the dog eats.
    enum
    {
        kBark,
        kChase,
        kRun,
        kLeap,
        kBitten,
        kMotionWhenBitten,
        kEat,
        kAngerAtBark,
        kHeroAtBark
    };
    const std::vector<long long> dog = at("dog");
    EXPECT_GT(dog[kAngerAtBark], Fixtures::kSampleDurgBarkThreshold);
    EXPECT_LT(dog[kBark], dog[kChase]);
    EXPECT_LT(dog[kChase], dog[kRun]);
    EXPECT_LT(dog[kRun], dog[kLeap]);
    EXPECT_LE(dog[kLeap], dog[kBitten]);
    EXPECT_EQ(dog[kMotionWhenBitten], Durg::eJumpForwards_18) << "bitten in the leap";
    EXPECT_GT(dog[kEat], dog[kBitten]);
    // It barks once he is near, well inside the room.
    EXPECT_GT(dog[kHeroAtBark], at("dogRoom")[kX]);

    // The recorded object states show the dog's motions in the same order.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    std::vector<HeroState> dogStates;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kDogType))
    {
        if (frame.size() == 1)
        {
            dogStates.push_back(frame.front());
        }
    }
    const std::vector<std::uint16_t> motions = MotionRuns(dogStates);
    const auto from = [&motions](std::vector<std::uint16_t>::const_iterator start, u16 motion) {
        return std::find(start, motions.end(), motion);
    };
    const auto bark = from(motions.begin(), Durg::eAngryBark_14);
    const auto run = from(bark, Durg::eRun_2);
    const auto leap = from(run, Durg::eJumpForwards_18);
    EXPECT_NE(leap, motions.end()) << "idle, bark, run, leap in the recording";
    EXPECT_NE(from(leap, Durg::eEating_20), motions.end());

    // The leap's picture, and the same frame in a real window; the playback's log has the dog's one
    // change from idle to the chase.
    const long long leapFrame = at(kLeapPicture)[0];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kLeapPicture, kExpectedLeapPictureHash, "the dog's leap", leapFrame, picture));
    const std::vector<std::string> log =
        ExpectWindowShows(dir.path(), kRecording, 0, {{"the dog's leap", leapFrame, &picture}});
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find(kIdleToChase) != std::string::npos; }),
              1);
}

} // namespace

} // namespace DurgRoomEndToEndTests
