// The sample's bar room and worker room, recorded live and played back: the hero walks left from his
// start through the open door to the machine rooms into the track room, and through its door to the
// bar room. Walking on to its closed door he steps over the plate: its switch goes on, the lock bar
// over the door plays its opening and goes, and the door opens. Through it into the worker's camera, he pulls the lever
// beside the tortured worker, whose release frees it and marks its record; out through the door
// back and in again, the worker is not built: gone for good. The worker's camera without the worker
// is a golden picture, and the same frame of the recording played in a real window shows it.
#include "Animation/Animation.hpp"
#include "Core/SwitchStates.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/DoorBlocker.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/TorturedTallek.hpp"
#include "Renderer/ScreenScale.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BarAndWorkerEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "worker.rec";
constexpr const char* kWorkerRoomPicture = "worker.vram";
// The same camera with the worker tortured there, to show where its figure stands.
constexpr const char* kTorturedPicture = "tortured.vram";
constexpr s32 kUnit = 0x10000;
// The worker's camera's cell (3, 2): its left and top.
constexpr s32 kWorkerCameraLeft = 3 * kCellWidth;
constexpr s32 kWorkerCameraTop = 2 * 260;

// The worker's camera after he came back in, kPictureDelay frames after he stands again, with no
// worker: the FNV-1a hash of video memory's display area (Fixtures::Fnv1a64 of its words, row by
// row). To renew it when the picture changes on purpose (the lever's, the door's or the hero's
// figures, the renderer, the layout): look at the picture first (the camera's colour, the hero at
// the door, the lever, nothing where the worker stood), make sure the other checks here pass, then
// take the value the failure prints. The gas countdown's alarm lays its red over it at 100.
constexpr std::size_t kPictureDelay = 20;
constexpr u64 kExpectedWorkerRoomPictureHash = 0x1490D50910291ADCull;

constexpr u16 kPullingLever = 99;
constexpr u16 kDoorEnter = 114;
constexpr u16 kDoorExit = 115;

// The worker's record, from the worker room's layout: its box on the floor.
constexpr s16 kWorkerRecordWidth = 16;
constexpr s16 kWorkerRecordHeight = 24;
// The bar room's plate's half width.
constexpr s16 kPlateHalfWidth = 16;

// The worker's record's state byte (1 once freed), -1 where the path has no such record.
long long WorkerRecordState()
{
    const s16 floorY = Fixtures::SampleRoomFloorY(Fixtures::kSampleWorkerCamera);
    const Path_TLV* record =
        sPath_dword_BB47C0
            ? sPath_dword_BB47C0->TLV_Get_At_4DB4B0(Fixtures::SampleWorkerX(), static_cast<s16>(floorY - kWorkerRecordHeight),
                                                    static_cast<s16>(Fixtures::SampleWorkerX() + kWorkerRecordWidth),
                                                    floorY, TlvTypes::TorturedTallek_110)
            : nullptr;
    return record ? record->mTlvState : -1;
}

// Any worker object in the frame, living or dead.
bool AnyWorker()
{
    return !Fixtures::ObjectsOfType<TorturedTallek>(MivoTypes::eTorturedTallek_141).empty();
}

// The lock bar as he stands on the plate: the first frame it was opening and the first it was gone.
struct BarSeen
{
    long long opening = -1;
    long long gone = -1;
};

BarSeen& Bar()
{
    static BarSeen seen;
    return seen;
}

void WatchBar()
{
    const DoorBlocker* bar = LiveObjectOfClass<DoorBlocker>();
    if (Bar().opening < 0 && bar && (bar->mBlockerFlags & DoorBlocker::kOpening))
    {
        Bar().opening = Frame();
    }
    if (Bar().gone < 0 && !bar)
    {
        Bar().gone = Frame();
    }
}

// While he comes back into the worker's camera: whether any worker object was ever there.
bool& WorkerSeenAgain()
{
    static bool seen = false;
    return seen;
}

void WatchForWorker()
{
    WorkerSeenAgain() = WorkerSeenAgain() || AnyWorker();
}

void BarAndWorkerScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    MarkHero("start");

    // Left to the start camera's open door to the machine rooms, through it into the track room,
    // and right to its door to the bar room and through that.
    if (!WalkTo(Fixtures::SampleMachineDoorX()))
    {
        return GiveUp("toTheMachineDoor");
    }
    MarkHero("atMachineDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleTrackCamera))
    {
        return GiveUp("intoTheTrackRoom");
    }
    MarkHero("track");
    if (!WalkTo(Fixtures::SampleToBarDoorX()))
    {
        return GiveUp("toTheBarDoor");
    }
    MarkHero("atBarDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleBarCamera))
    {
        return GiveUp("intoTheBarRoom");
    }
    MarkHero("bar");
    const DoorBlocker* bar = LiveObjectOfClass<DoorBlocker>();
    Mark("barBefore", {Switch(Fixtures::kSampleBarSwitch), bar ? 1 : 0,
                       bar ? static_cast<long long>(bar->mBlockerFlags & DoorBlocker::kOpening) : -1,
                       DoorStateAt(Fixtures::SampleBarredDoorX())});

    // Right to the closed door, over the plate (which lies between the places he stops at from
    // the door): as he walks over it its switch goes on, the bar opens and goes, the door opens.
    static long long sSwitchOn = -1;
    static std::vector<long long> sOnPlate;
    static s32 sLetGo = 0;
    sLetGo = (Fixtures::SampleBarredDoorX() - kLetGoBefore) * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool overPlate = WaitForHero([](const HeroState& hero) {
        WatchBar();
        if (sSwitchOn < 0 && Switch(Fixtures::kSampleBarSwitch) != 0)
        {
            sSwitchOn = Frame();
            sOnPlate = {hero.x, hero.y, hero.motion};
        }
        return hero.x >= sLetGo;
    });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!overPlate || !WaitForHero([](const HeroState& hero) {
            WatchBar();
            return hero.motion == 0;
        }))
    {
        return GiveUp("overThePlate");
    }
    MarkHero("atBarredDoor");
    Mark("onPlate", sOnPlate);
    if (!Lockstep::WaitUntil([] {
            WatchBar();
            return sSwitchOn >= 0 && Bar().gone >= 0 && DoorStateAt(Fixtures::SampleBarredDoorX()) == Door::eOpen_0;
        }, 200))
    {
        return GiveUp("barLifts");
    }
    Mark("barLifts", {sSwitchOn, Bar().opening, Bar().gone, Switch(Fixtures::kSampleBarSwitch),
                      DoorStateAt(Fixtures::SampleBarredDoorX())});

    // Through the opened door into the worker's camera.
    if (!GoThroughTheDoor(Fixtures::kSampleWorkerCamera))
    {
        return GiveUp("intoTheWorkerRoom");
    }
    MarkHero("worker");
    const TorturedTallek* worker = LiveObjectOfClass<TorturedTallek>();
    Mark("workerBefore", {worker ? 1 : 0, worker ? worker->mState : -1, Switch(Fixtures::kSampleWorkerReleaseSwitch),
                          WorkerRecordState()});

    // To the lever and pulling it: its toggle of the release switch frees the worker.
    if (!WalkTo(Fixtures::SampleWorkerPullX()))
    {
        return GiveUp("toTheLever");
    }
    MarkHero("atLever");
    KeepDisplayPicture(kTorturedPicture);
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30))
    {
        return GiveUp("pullTheLever");
    }
    if (!Lockstep::WaitUntil([] { return Switch(Fixtures::kSampleWorkerReleaseSwitch) != 0; }, 60))
    {
        return GiveUp("leverSwitch");
    }
    const long long released = Frame();
    if (!Lockstep::WaitUntil([] {
            const TorturedTallek* w = LiveObjectOfClass<TorturedTallek>();
            return w && w->mState == TorturedTallek::eFreed_2;
        }, 10))
    {
        return GiveUp("freed");
    }
    const Lever* lever = LiveObject<Lever>(MivoTypes::eLever_139);
    Mark("freed", {Switch(Fixtures::kSampleWorkerReleaseSwitch), LiveObjectOfClass<TorturedTallek>()->mState,
                   WorkerRecordState(), lever ? lever->mState : -1, Frame() - released});
    if (!WaitForStanding())
    {
        return GiveUp("afterTheLever");
    }

    // Back to the door and out into the bar room, where the bar is not built again and the door
    // stands open; in again, no worker is built.
    if (!WalkTo(Fixtures::SampleWorkerDoorX()))
    {
        return GiveUp("toTheWorkerDoor");
    }
    MarkHero("atWorkerDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleBarCamera))
    {
        return GiveUp("backInTheBarRoom");
    }
    MarkHero("barAgain");
    Mark("barRoomAgain", {LiveObjectOfClass<DoorBlocker>() ? 1 : 0, Switch(Fixtures::kSampleBarSwitch),
                          DoorStateAt(Fixtures::SampleBarredDoorX()), WorkerRecordState()});
    WorkerSeenAgain() = false;
    if (!GoThroughTheDoor(Fixtures::kSampleWorkerCamera, &WatchForWorker))
    {
        return GiveUp("inAgain");
    }
    MarkHero("workerAgain");
    Lockstep::WaitFrames(kPictureDelay);
    WatchForWorker();
    Mark("workerGone", {WorkerSeenAgain() ? 1 : 0, WorkerRecordState(), Switch(Fixtures::kSampleWorkerReleaseSwitch)});
    KeepDisplayPicture(kWorkerRoomPicture);
    MarkHero(kWorkerRoomPicture);
    Lockstep::WaitFrames(5);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(BarAndWorkerEndToEndTest, ThePlateLiftsTheBarAndTheLeverFreesTheWorkerGoneForGoodWhenHeReturns)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &BarAndWorkerScript, kWorkerRoomPicture, marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    const auto floorOf = [](int camera) { return static_cast<long long>(Fixtures::SampleRoomFloorY(camera)) * kUnit; };

    // Through the start camera's door to the machine rooms into the track room, out of its door
    // back; through its door to the bar room, out of the bar room's door back.
    EXPECT_EQ(at("atMachineDoor")[kCamera], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("atMachineDoor")[kX], Fixtures::SampleMachineDoorX() * kUnit);
    EXPECT_EQ(at("track")[kCamera], Fixtures::kSampleTrackCamera);
    EXPECT_EQ(at("track")[kX], Fixtures::SampleTrackDoorX() * kUnit);
    EXPECT_NEAR(at("track")[kY], floorOf(Fixtures::kSampleTrackCamera), kUnit);
    EXPECT_EQ(at("atBarDoor")[kX], Fixtures::SampleToBarDoorX() * kUnit);
    EXPECT_EQ(at("bar")[kCamera], Fixtures::kSampleBarCamera);
    EXPECT_EQ(at("bar")[kX], Fixtures::SampleBarDoorX() * kUnit);
    EXPECT_NEAR(at("bar")[kY], floorOf(Fixtures::kSampleBarCamera), kUnit);

    // The bar stood over the closed door, its switch off; as he walked over the plate the switch
    // went on, the bar played its opening from then and went, and the door opened.
    EXPECT_EQ(at("barBefore"), (std::vector<long long>{0, 1, 0, Door::eClosed_1}));
    ASSERT_EQ(at("onPlate").size(), 3u) << Describe(marks);
    EXPECT_GT(at("onPlate")[kX], (Fixtures::SampleBarPlateX() - kPlateHalfWidth) * kUnit) << "walking over the plate";
    EXPECT_LT(at("onPlate")[kX], (Fixtures::SampleBarPlateX() + kPlateHalfWidth) * kUnit) << "walking over the plate";
    EXPECT_NEAR(at("onPlate")[kY], floorOf(Fixtures::kSampleBarCamera), kUnit);
    const std::vector<long long> lifts = at("barLifts");
    ASSERT_EQ(lifts.size(), 5u) << Describe(marks);
    EXPECT_GE(lifts[1], lifts[0] - 1) << "opening from the switch";
    EXPECT_LE(lifts[1], lifts[0] + 1) << "opening from the switch";
    EXPECT_GT(lifts[2], lifts[1]) << "gone once its opening ran";
    EXPECT_EQ(lifts[3], 1);
    EXPECT_EQ(lifts[4], Door::eOpen_0);

    // Through that door into the worker's camera, the worker tortured there; the lever's pull
    // toggled the release switch, which freed it at once and set its record's state byte.
    EXPECT_EQ(at("atBarredDoor")[kX], Fixtures::SampleBarredDoorX() * kUnit);
    EXPECT_EQ(at("worker")[kCamera], Fixtures::kSampleWorkerCamera);
    EXPECT_EQ(at("worker")[kX], Fixtures::SampleWorkerDoorX() * kUnit);
    EXPECT_NEAR(at("worker")[kY], floorOf(Fixtures::kSampleWorkerCamera), kUnit);
    EXPECT_EQ(at("workerBefore"), (std::vector<long long>{1, TorturedTallek::eTortured_0, 0, 0}));
    EXPECT_EQ(at("atLever")[kX], Fixtures::SampleWorkerPullX() * kUnit);
    const std::vector<long long> freed = at("freed");
    ASSERT_EQ(freed.size(), 5u) << Describe(marks);
    EXPECT_EQ(freed[0], 1);
    EXPECT_EQ(freed[1], TorturedTallek::eFreed_2);
    EXPECT_EQ(freed[2], 1) << "the record's state byte";
    EXPECT_LE(freed[4], 1) << "freed by the switch's next update";

    // Out through the door back, in the bar room by the open door, no bar built again; in again,
    // no worker was built at any frame, its record still marked.
    EXPECT_EQ(at("atWorkerDoor")[kX], Fixtures::SampleWorkerDoorX() * kUnit);
    EXPECT_EQ(at("barAgain")[kCamera], Fixtures::kSampleBarCamera);
    EXPECT_EQ(at("barAgain")[kX], Fixtures::SampleBarredDoorX() * kUnit);
    EXPECT_EQ(at("barRoomAgain"), (std::vector<long long>{0, 1, Door::eOpen_0, 1}));
    EXPECT_EQ(at("workerAgain")[kCamera], Fixtures::kSampleWorkerCamera);
    EXPECT_EQ(at("workerAgain")[kX], Fixtures::SampleWorkerDoorX() * kUnit);
    EXPECT_EQ(at("workerGone"), (std::vector<long long>{0, 1, 1}));

    // The recorded run: through five doors, the lever pulled once, unhurt.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty());
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kDoorEnter), 5);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kDoorExit), 5);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kPullingLever), 1);
    EXPECT_TRUE(std::all_of(states.begin(), states.end(),
                            [&](const HeroState& s) { return s.health == states.front().health; }));
    EXPECT_EQ(MostObjectsOfType(bytes, static_cast<std::uint16_t>(MivoTypes::eTorturedTallek_141)), 1u);

    // The golden picture: the worker's camera, the lever drawn, nothing where the worker stood.
    const long long pictureFrame = at(kWorkerRoomPicture)[kFrame];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kWorkerRoomPicture, kExpectedWorkerRoomPictureHash,
                                                "the worker's camera", pictureFrame, picture));
    // The gas countdown's alarm may lay its red over the camera.
    const Rgb5 cameraColour = PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleWorkerCamera));
    const Rgb5 roomColour = UnderAlarm(cameraColour, AlarmRedOver(dir.path() / kWorkerRoomPicture));
    EXPECT_EQ(PartsOf(picture.at(2)), roomColour) << "the worker's camera shows";
    const s32 floorY = Fixtures::SampleRoomFloorY(Fixtures::kSampleWorkerCamera);
    const auto drawnAtWorker = [&](const std::vector<u16>& shown, Rgb5 shownRoomColour) {
        std::size_t drawn = 0;
        for (s32 dy = 2; dy < kWorkerRecordHeight + 20; dy += 2)
        {
            for (s32 dx = -10; dx <= kWorkerRecordWidth + 10; dx += 2)
            {
                const s32 column = ScaleX_PsxToPc(Fixtures::SampleWorkerX() + dx - kWorkerCameraLeft, 0);
                const std::size_t at = static_cast<std::size_t>((floorY - dy - kWorkerCameraTop) * kVramDisplayWidth + column);
                drawn += PartsOf(shown.at(at)) != shownRoomColour ? 1 : 0;
            }
        }
        return drawn;
    };
    EXPECT_EQ(drawnAtWorker(picture, roomColour), 0u) << "nothing where the worker stood";
    const std::vector<u16> tortured = ReadDisplay(dir.path() / kTorturedPicture);
    ASSERT_EQ(tortured.size(), picture.size());
    EXPECT_GT(drawnAtWorker(tortured, UnderAlarm(cameraColour, AlarmRedOver(dir.path() / kTorturedPicture))), 20u)
        << "the worker, while it was there";
    const s32 leverColumn = ScaleX_PsxToPc(Fixtures::SampleWorkerLeverX() - kWorkerCameraLeft, 0);
    EXPECT_NE(PartsOf(picture.at(static_cast<std::size_t>((floorY - 10 - kWorkerCameraTop) * kVramDisplayWidth + leverColumn))),
              roomColour)
        << "the lever";

    // The same recording in a real window: its picture of that frame is the kept one.
    ExpectPlaysBackAndWindowShows(dir.path(), kRecording, pictureFrame, picture);
}

} // namespace

} // namespace BarAndWorkerEndToEndTests
