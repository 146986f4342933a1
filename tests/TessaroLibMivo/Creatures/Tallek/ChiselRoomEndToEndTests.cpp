// The sample's chisel room, recorded live and played back in a real window: through the bomb
// rooms' door, past the unexploded bomb, which he defuses on its green flash, through the rock
// room's open door to the gas room and through its open door a step right of its door back, the
// hero comes into the chisel room by its door back. The worker chisels on the floor three steps
// on, facing him, tinted. The picture kept live is the checked-in one, and the same frame of the
// recording played in a real window, in step, shows it.
#include "Creatures/Tallek/Tallek.hpp"
#include "Hazards/UXB.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace ChiselRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "chisel.rec";
constexpr const char* kChiselPicture = "chiselroom.vram";

// The chisel room with the hero at the door back and the worker chiselling: the FNV-1a hash of video
// memory's display area (Fixtures::Fnv1a64 of its words, row by row). To renew it when the picture
// changes on purpose (the room's colour, the hero's or the worker's figures, the tint, the
// renderer, the layout): look at the picture first (the hero at the door back on the left, the
// worker three steps right of him on the floor, its figure darker than the hero's by its tint,
// the chisel's sparks flying on its left, scattered by the draws of everything in the room),
// make sure the other checks here pass, then take the value the failure prints.
constexpr u64 kExpectedChiselPictureHash = 0x1DA5997BF55CF11Full;

// Frames the hero watches the room before the picture is kept.
constexpr std::size_t kWatchFrames = 10;

void ChiselRoomScript()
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
    if (!StepTo(Fixtures::SampleChiselEntryDoorX()))
    {
        return GiveUp("toTheChiselDoor");
    }
    MarkHero("atChiselDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleChiselCamera))
    {
        return GiveUp("intoTheChiselRoom");
    }
    MarkHero("chiselRoom");

    static std::size_t sWatched = 0;
    if (!Lockstep::WaitUntil([] { return ++sWatched >= kWatchFrames; }, 60))
    {
        return GiveUp("watch");
    }
    const Tallek* worker = LiveObjectOfClass<Tallek>();
    if (!worker)
    {
        return GiveUp("noWorker");
    }
    KeepDisplayPicture(kChiselPicture);
    Mark(kChiselPicture, {Frame()});
    Mark("worker", {worker->mPosX.fpValue, worker->mPosY.fpValue, worker->mCurrentMotion, worker->mBrainIndex,
                    worker->mEmotion, (worker->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0,
                    (worker->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0, worker->mRed,
                    worker->mGreen, worker->mBlue});
    MarkHero("end");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(ChiselRoomEndToEndTest, TheWorkerChiselsTintedOnTheFloorFacingTheWayIn)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &ChiselRoomScript, "end", marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    constexpr s32 kUnit = 0x10000;

    // A step right of the gas room's door back, through its open door, into the chisel room by
    // its door back.
    EXPECT_EQ(at("atChiselDoor")[kX], Fixtures::SampleChiselEntryDoorX() * kUnit);
    EXPECT_EQ(at("chiselRoom")[kCamera], Fixtures::kSampleChiselCamera);
    EXPECT_EQ(at("chiselRoom")[kX], Fixtures::SampleChiselDoorX() * kUnit);

    // The worker: on the floor at its place, chiselling (motion 11), chiselling brain, calm, facing
    // left towards the door, drawn, with the workers' tint.
    const std::vector<long long> worker = at("worker");
    ASSERT_EQ(worker.size(), 10u);
    EXPECT_EQ(worker[0], Fixtures::SampleChiselWorkerX() * kUnit);
    EXPECT_NEAR(worker[1], Fixtures::SampleChiselFloorY() * kUnit, kUnit);
    EXPECT_EQ(worker[2], 11);
    EXPECT_EQ(worker[3], 1);
    EXPECT_EQ(worker[4], eCalm_0);
    EXPECT_EQ(worker[5], 1);
    EXPECT_EQ(worker[6], 1);
    EXPECT_EQ(worker[7], 87);
    EXPECT_EQ(worker[8], 103);
    EXPECT_EQ(worker[9], 67);

    std::vector<u16> picture;
    const long long frame = at(kChiselPicture)[0];
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kChiselPicture, kExpectedChiselPictureHash,
                                                "the chisel room", frame, picture));

    // Played in a real window, in step to its quit: its picture of that frame is the one kept live,
    // and the worker's constructor is built.
    const std::vector<std::string> log =
        ExpectWindowShows(dir.path(), kRecording, 0, {{"the chisel room", frame, &picture}});
    for (const std::string& line : log)
    {
        if (line.find("Not implemented") != std::string::npos)
        {
            EXPECT_EQ(line.find("ctor_474F30"), std::string::npos) << line;
        }
    }
}

} // namespace

} // namespace ChiselRoomEndToEndTests
