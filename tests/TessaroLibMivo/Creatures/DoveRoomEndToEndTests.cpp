// The dove room, recorded live and played back: from a new game the hero goes through the flying
// guard room's door into the dove room and says hello at its door back; the doves take off
// one by one and fly out of the camera. Then he walks on over the two critters beyond them, which
// burst under his footsteps, bleeding, with their sound, each counting up the room's switch. The
// pictures of the flock in flight and of the first burst are golden ones, and the same frames of
// the playback in a real window show them.
#include "Creatures/Dove.hpp"
#include "Creatures/Quibb.hpp"
#include "Effects/Blood.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Hero/Jex.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/QuibbFiles.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace DoveRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;

constexpr const char* kRecording = "doves.rec";
constexpr const char* kFlightPicture = "flight.vram";
// The FNV-1a hash of the display area in the first frame with three doves of the flock in the air.
// To renew it: dump the picture and look at it first (the hero saying hello at the door back, three
// doves of the flock rising, the others still on the floor, the two critters beyond them, the
// alarm's red over it all), then take the value the failure prints.
constexpr u64 kExpectedFlightPictureHash = 0xE744BF3CA37E398Cull;
constexpr const char* kBurstPicture = "burst.vram";
// The same for the second frame after the first critter burst under his foot. To renew it: dump
// the picture and look at it first (the hero walking right on the empty floor, the critter's burst
// at his feet with its blood, the other critter whole further on).
constexpr u64 kExpectedBurstPictureHash = 0x8B1F3BC15B6B99AFull;
constexpr long long kBurstPictureAfter = 2;
constexpr SoundEffect kBurstSound = static_cast<SoundEffect>(89);
constexpr s16 kBurstVolume = 127;

constexpr u16 kSayingHello = 9;
constexpr s32 kUnit = 0x10000;

std::vector<Dove*> Doves()
{
    std::vector<Dove*> doves;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eDove_35 && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            doves.push_back(static_cast<Dove*>(obj));
        }
    }
    return doves;
}

s32 InTheAir()
{
    s32 flying = 0;
    for (const Dove* dove : Doves())
    {
        flying += dove->mState == Dove::eFlyingAway_1 && dove->mFlyAwayCounter > 0 ? 1 : 0;
    }
    return flying;
}

long long OnTheGround()
{
    long long onTheGround = 0;
    for (const Dove* dove : Doves())
    {
        onTheGround += dove->mState == Dove::eOnGround_0 ? 1 : 0;
    }
    return onTheGround;
}

struct RoomLog
{
    bool pictureKept = false;
    long long firstTakeOff = -1;
    // Each burst: its frame, the switch's state then, the hero's x and the critter's.
    std::vector<std::vector<long long>> bursts;
    std::vector<const Quibb*> burst;
    bool burstPictureKept = false;
    long long bloodSeen = -1;
    // The dove room's sound effects: frame, id, volume.
    std::vector<long long> effects;
};

RoomLog& Log()
{
    static RoomLog log;
    return log;
}

void WatchTheFlock()
{
    RoomLog& log = Log();
    const s32 flying = InTheAir();
    if (log.firstTakeOff < 0 && flying > 0)
    {
        log.firstTakeOff = Frame();
    }
    if (!log.pictureKept && flying >= 3)
    {
        KeepDisplayPicture(kFlightPicture);
        Mark(kFlightPicture, {Frame(), flying, static_cast<long long>(Doves().size())});
        log.pictureKept = true;
    }
}

std::vector<Quibb*> Critters()
{
    std::vector<Quibb*> critters;
    for (Quibb* critter : Fixtures::ObjectsOfType<Quibb>(MivoTypes::eQuibb_129))
    {
        if (!critter->mFlags.Get(BaseGameObject::kDead))
        {
            critters.push_back(critter);
        }
    }
    return critters;
}

long long Whole()
{
    long long whole = 0;
    for (const Quibb* critter : Critters())
    {
        whole += critter->mQuibbState != QuibbState::eBursting_2 ? 1 : 0;
    }
    return whole;
}

void OnDefinition(const SfxDefinition* def, s16 left, s16, s16, s16)
{
    if (def >= sSfxEntries_55C2A0 && def < sSfxEntries_55C2A0 + kSoundEffectCount &&
        gMap_5C3030.currentCamera == Fixtures::kSampleDoveCamera)
    {
        Log().effects.insert(Log().effects.end(), {FrameInTheMaking(), def - sSfxEntries_55C2A0, left});
    }
}

void WatchTheCritters()
{
    RoomLog& log = Log();
    const std::optional<HeroState> hero = LiveHero();
    for (const Quibb* critter : Critters())
    {
        if (critter->mQuibbState == QuibbState::eBursting_2 &&
            std::find(log.burst.begin(), log.burst.end(), critter) == log.burst.end())
        {
            log.burst.push_back(critter);
            log.bursts.push_back({Frame(), Switch(Fixtures::kSampleCritterSwitch), hero ? hero->x / kUnit : -1,
                                  FP_GetExponent(critter->mPosX)});
        }
    }
    if (log.bloodSeen < 0 && LiveObjectOfClass<Blood>())
    {
        log.bloodSeen = Frame();
    }
    if (!log.burstPictureKept && !log.bursts.empty() && Frame() == log.bursts.front()[0] + kBurstPictureAfter)
    {
        KeepDisplayPicture(kBurstPicture);
        Mark(kBurstPicture, {Frame(), Whole()});
        log.burstPictureKept = true;
    }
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

void DoveRoomScript()
{
    Sound_SetDefinitionObserverForTests(&OnDefinition);
    if (!IntoTheLaughRoom())
    {
        return GiveUp("intoTheLaughRoom");
    }
    if (!WalkTo(Fixtures::SampleFlyingGuardEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleFlyingGuardCamera))
    {
        return GiveUp("intoTheFlyingGuardRoom");
    }
    if ((!WalkTo(Fixtures::SampleDoveEntryDoorX()) && !StepTo(Fixtures::SampleDoveEntryDoorX())))
    {
        return GiveUp("toTheDoveRoomsDoor");
    }
    MarkHero("atDoveDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleDoveCamera))
    {
        return GiveUp("intoTheDoveRoom");
    }
    MarkHero("doveRoom");
    Mark("flock", {static_cast<long long>(Doves().size()), InTheAir()});
    Mark("critters", {static_cast<long long>(Critters().size()), Whole(), Switch(Fixtures::kSampleCritterSwitch)});
    // He speaks from the door back: a word scatters the flock wherever he stands (his steps near it
    // would too, as noises near him).
    if (!WaitForStanding())
    {
        return GiveUp("standing");
    }
    Mark("flockStill", {static_cast<long long>(Doves().size()), OnTheGround()});

    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_1);
    const bool said = WaitForHero([](const HeroState& h) { return h.motion == kSayingHello; }, 30);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_1);
    if (!said)
    {
        return GiveUp("hello");
    }
    Mark("hello", {Frame()});
    if (!WaitWatching(&WatchTheFlock, [] { return Log().pictureKept && Doves().empty(); }, 300))
    {
        Mark("left", {static_cast<long long>(Doves().size())});
        return GiveUp("flownAway");
    }
    Mark("gone", {Frame(), Log().firstTakeOff});
    Lockstep::WaitFrames(3);
    Mark("music", {bTheOneControllingTheMusic_5BC112, static_cast<long long>(gDovesArray_5BC100.Size())});
    Mark("crittersLeft", {Whole(), Switch(Fixtures::kSampleCritterSwitch)});

    // On along the floor to the last place short of its end: both critters lie in his way.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool walked = WaitWatching(&WatchTheCritters, [] {
        return LiveHero() && LiveHero()->x >= (Fixtures::SampleDoveFlockRightX() - kLetGoBefore) * kUnit;
    });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!walked)
    {
        return GiveUp("onOverTheCritters");
    }
    // The burst ends with its animation: the critters are gone.
    if (!WaitWatching(&WatchTheCritters,
                      [] { return Log().burstPictureKept && Critters().empty() && LiveHero() && LiveHero()->motion == 0; }, 90))
    {
        Mark("whole", {Whole(), static_cast<long long>(Critters().size())});
        return GiveUp("burst");
    }
    Sound_SetDefinitionObserverForTests(nullptr);
    for (const std::vector<long long>& burst : Log().bursts)
    {
        Mark("burst" + std::to_string(&burst - Log().bursts.data()), burst);
    }
    Mark("blood", {Log().bloodSeen});
    Mark("effects", Log().effects);
    Mark("switch", {Switch(Fixtures::kSampleCritterSwitch)});
    MarkHero("end");
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(DoveRoomEndToEndTest, AHelloScattersTheFlockOneByOneOutOfTheCamera)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &DoveRoomScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;

    EXPECT_EQ(at("doveRoom")[kCamera], Fixtures::kSampleDoveCamera);
    EXPECT_EQ(at("flock")[0], Fixtures::kSampleDoveCount);
    EXPECT_EQ(at("flock")[1], 0) << "pecking on the floor";
    EXPECT_EQ(at("flockStill")[0], Fixtures::kSampleDoveCount);
    EXPECT_EQ(at("flockStill")[1], Fixtures::kSampleDoveCount) << "still on the ground before the word";

    // The flock takes off 10 to 20 frames after the word, not all at once, and is gone.
    const long long hello = at("hello")[0];
    const std::vector<long long> gone = at("gone");
    EXPECT_GE(gone[1] - hello, 9);
    EXPECT_LE(gone[1] - hello, 22);
    const std::vector<long long> flight = at(kFlightPicture);
    EXPECT_EQ(flight[2], Fixtures::kSampleDoveCount) << "none out of the camera yet";
    EXPECT_LT(flight[1], Fixtures::kSampleDoveCount) << "one by one";
    EXPECT_EQ(at("music")[0], 0) << "the ambient sequence stops with the last dove";
    EXPECT_EQ(at("music")[1], 0);

    // The critters crawl on whole through it all, until his walk on bursts each under a footstep
    // (within the half of its width and one of his x), one after the other, counting the switch
    // up: 1, then 2.
    EXPECT_EQ(at("critters"), (std::vector<long long>{Fixtures::kSampleCritterCount, Fixtures::kSampleCritterCount, 0}));
    EXPECT_EQ(at("crittersLeft"), (std::vector<long long>{Fixtures::kSampleCritterCount, 0}));
    ASSERT_EQ(marks.count("burst0") + marks.count("burst1"), 2u) << Describe(marks);
    const std::vector<long long> first = at("burst0");
    const std::vector<long long> second = at("burst1");
    EXPECT_LT(first[0], second[0]);
    EXPECT_EQ(first[1], 1);
    EXPECT_EQ(second[1], 2);
    EXPECT_EQ(at("switch")[0], 2);
    for (const std::vector<long long>& burst : {first, second})
    {
        EXPECT_LE(std::abs(burst[2] - burst[3]), Fixtures::kQuibbFrameWidth / 2 + 1) << "under his foot";
    }
    EXPECT_EQ(at("blood")[0], first[0]) << "blood sprays in the frame of the burst";
    // Sound 89 at 127 in each burst's frame, and nowhere else.
    std::vector<long long> burstSounds;
    const std::vector<long long> effects = at("effects");
    for (std::size_t i = 0; i + 2 < effects.size(); i += 3)
    {
        if (effects[i + 1] == static_cast<long long>(kBurstSound))
        {
            EXPECT_EQ(effects[i + 2], kBurstVolume);
            burstSounds.push_back(effects[i]);
        }
    }
    EXPECT_EQ(burstSounds, (std::vector<long long>{first[0], second[0]}));

    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kFlightPicture, kExpectedFlightPictureHash,
                                                "the flock in flight", flight[0], picture));
    const std::vector<long long> burstShot = at(kBurstPicture);
    EXPECT_EQ(burstShot[0], first[0] + kBurstPictureAfter);
    EXPECT_EQ(burstShot[1], 1) << "the other critter whole beside the burst";
    std::vector<u16> burstPicture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBurstPicture, kExpectedBurstPictureHash,
                                                "the first critter's burst", burstShot[0], burstPicture));
    ExpectWindowShows(dir.path(), kRecording, 0,
                      {{"the flock in flight", flight[0], &picture},
                       {"the first critter's burst", burstShot[0], &burstPicture}});
}

} // namespace

} // namespace DoveRoomEndToEndTests
