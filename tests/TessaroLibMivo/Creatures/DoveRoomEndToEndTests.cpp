// The dove room, recorded live and played back: from a new game the hero goes through the flying
// guard room's door into the dove room and says hello at its door back; the doves take off
// one by one and fly out of the camera. The picture of the flock in flight is a golden one, and the
// same frame of the playback in a real window shows it.
#include "Creatures/Dove.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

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
// doves of the flock rising, the others still on the floor), then take the value the failure prints.
constexpr u64 kExpectedFlightPictureHash = 0x8C8477D4AD9BB68Bull;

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

struct FlockLog
{
    bool pictureKept = false;
    long long firstTakeOff = -1;
};

FlockLog& Log()
{
    static FlockLog log;
    return log;
}

void WatchTheFlock()
{
    FlockLog& log = Log();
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

    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kFlightPicture, kExpectedFlightPictureHash,
                                                "the flock in flight", flight[0], picture));
    ExpectWindowShows(dir.path(), kRecording, 0, {{"the flock in flight", flight[0], &picture}});
}

} // namespace

} // namespace DoveRoomEndToEndTests
