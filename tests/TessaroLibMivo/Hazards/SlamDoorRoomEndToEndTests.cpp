// The sample's slam door room, recorded live and played back in a real window: from his start the
// hero goes through the bomb rooms (pressing the unexploded bomb in a green flash so that he can
// walk over it) to the set room, and through its door right of the lever into the slam door room.
// The slam door stands shut there. He pulls the lever: its switch goes on, the door plays its
// opening, slams twice (effect 57 at 100, pitch 900 then -100) and is gone from view. He pulls it
// again: the switch goes off and the door shuts with the same two slams and stands drawn. The room
// with the door shut is a golden picture, the room with it open shows nothing where it stood, and
// the same frame of the recording played in a real window shows the golden picture.
#include "Hazards/SlamDoor.hpp"
#include "Hazards/UXB.hpp"
#include "Map/Collisions.hpp"
#include "Mechanisms/Lever.hpp"
#include "Renderer/ScreenScale.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/SlamDoorFiles.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace SlamDoorRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "slam.rec";
constexpr const char* kShutPicture = "shut.vram";
constexpr const char* kOpenPicture = "open.vram";

// The room with the door shut again, kPictureDelay frames after its slam: the FNV-1a hash of video
// memory's display area (Fixtures::Fnv1a64 of its words, row by row). To renew it when the picture
// changes on purpose (the room's colour, the door's, the lever's or the hero's figures, the
// renderer, the layout): look at the picture first (the hero at the lever, the lever thrown back,
// the door standing tinted on the floor two steps right of him), make sure the other checks here
// pass, then take the value the failure prints. The gas countdown's alarm lays its red over it.
constexpr std::size_t kPictureDelay = 5;
constexpr u64 kExpectedShutPictureHash = 0xCF608690EBCA23C9ull;

constexpr u16 kCrouching = 17;
constexpr u16 kPressingBomb = 100;
constexpr u16 kPullingLever = 99;
constexpr s32 kUnit = 0x10000;
constexpr s32 kSlam = 57;
// The room's cell: its left and top.
const Fixtures::SampleCamera& RoomCell()
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == Fixtures::kSampleSlamCamera)
        {
            return camera;
        }
    }
    throw std::logic_error("the sample has no slam door room");
}
const s32 kRoomLeft = RoomCell().cellX * kCellWidth;
const s32 kRoomTop = RoomCell().cellY * 260;

UXB* Bomb()
{
    return LiveObject<UXB>(MivoTypes::eUXB_143);
}

SlamDoor* Door()
{
    return LiveObject<SlamDoor>(MivoTypes::eSlamDoor_122);
}

bool Shown(const SlamDoor* door)
{
    return door && (door->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
}

// What the room asked of the sound layer: each slam's volume, pitch and scale, in order.
Fixtures::SoundCalls& Sounds()
{
    static Fixtures::SoundCalls sounds;
    return sounds;
}

std::vector<long long> Slams()
{
    std::vector<long long> slams;
    for (const Fixtures::SoundCalls::Effect& e : Sounds().Effects())
    {
        if (e.id == kSlam)
        {
            slams.insert(slams.end(), {e.volume, e.pitch, e.scaleRaw});
        }
    }
    return slams;
}

// The door's state: shut, shown, walls, slam played.
std::vector<long long> DoorState()
{
    const SlamDoor* door = Door();
    if (!door)
    {
        return {};
    }
    return {door->DoorFlag(SlamDoor::kClosed) ? 1 : 0, Shown(door) ? 1 : 0,
            door->mWallA && door->mWallB ? 1 : 0, door->DoorFlag(SlamDoor::kStateSoundPlayed) ? 1 : 0};
}

// Pulls the lever he faces and waits until the switch reads the value and the door has slammed
// into the state of it; the frames from the switch's change to the slam.
long long PullAndWaitForTheSlam(long long switchValue)
{
    Sounds().Clear();
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30))
    {
        return -1;
    }
    static long long sValue = 0;
    sValue = switchValue;
    if (!Lockstep::WaitUntil([] { return Switch(Fixtures::kSampleSlamSwitch) == sValue; }, 60))
    {
        return -1;
    }
    const long long changed = Frame();
    if (!Lockstep::WaitUntil([] { return Slams().size() == 6; }, 60))
    {
        return -1;
    }
    return Frame() - changed;
}

void SlamRoomScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }

    // Through the door under the ledge into the bomb room; the bomb pressed in a green flash, over it
    // to the door to the rock room, through the rock room to the set room.
    if (!WalkTo(Fixtures::SampleBombEntryDoorX()) || !GoThroughTheDoor(Fixtures::kSampleBombCamera))
    {
        return GiveUp("intoTheBombRoom");
    }
    if (!StepTo(Fixtures::SampleBombPressX()) || !HoldKeyUntilMotion(SDL_SCANCODE_DOWN, kCrouching, 30))
    {
        return GiveUp("toTheBomb");
    }
    if (!Lockstep::WaitUntil(BombLightTurnsGreen(), 600))
    {
        return GiveUp("green");
    }
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LCTRL);
    const bool pressed = WaitForHero([](const HeroState& h) { return h.motion == kPressingBomb; }, 30);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LCTRL);
    if (!pressed || !Lockstep::WaitUntil([] { return Bomb() && Bomb()->mState == UXB::eDefused_3; }, 60) ||
        !WaitForHero([](const HeroState& h) { return h.motion == kCrouching; }, 60))
    {
        return GiveUp("defuse");
    }
    if (!StandUp())
    {
        return GiveUp("standUp");
    }
    if (!(WalkTo(Fixtures::SampleToRockDoorX()) || StepTo(Fixtures::SampleToRockDoorX())) ||
        !GoThroughTheDoor(Fixtures::kSampleRockCamera))
    {
        return GiveUp("intoTheRockRoom");
    }
    if (!StepTo(Fixtures::SampleToSetDoorX()) || !GoThroughTheDoor(Fixtures::kSampleSetCamera))
    {
        return GiveUp("intoTheSetRoom");
    }
    MarkHero("setRoom");

    // Past the set room's lever to its door into the slam door room, and through it.
    if (!WalkTo(Fixtures::SampleSlamEntryDoorX()))
    {
        return GiveUp("toTheSlamDoorRoomsDoor");
    }
    MarkHero("atSlamEntryDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleSlamCamera))
    {
        return GiveUp("intoTheSlamDoorRoom");
    }
    MarkHero("slamRoom");
    Mark("doorAtFirst", DoorState());
    Mark("switchAtFirst", {Switch(Fixtures::kSampleSlamSwitch)});

    // To the lever, facing it; its pull opens the door, which slams twice as its opening ends.
    if (!WalkTo(Fixtures::SampleSlamPullX()))
    {
        return GiveUp("toTheLever");
    }
    MarkHero("atLever");
    const long long opened = PullAndWaitForTheSlam(1);
    if (opened < 0)
    {
        return GiveUp("opens");
    }
    Mark("opened", {opened, Switch(Fixtures::kSampleSlamSwitch)});
    Mark("openedDoor", DoorState());
    Mark("openedSlams", Slams());
    if (!WaitForStanding())
    {
        return GiveUp("afterTheFirstPull");
    }
    Lockstep::WaitFrames(kPictureDelay);
    KeepDisplayPicture(kOpenPicture);

    // Pulled again, the switch goes off: the door shuts with the same two slams.
    const long long shut = PullAndWaitForTheSlam(0);
    if (shut < 0)
    {
        return GiveUp("shuts");
    }
    Mark("shut", {shut, Switch(Fixtures::kSampleSlamSwitch)});
    Mark("shutDoor", DoorState());
    Mark("shutSlams", Slams());
    if (!WaitForStanding())
    {
        return GiveUp("afterTheSecondPull");
    }
    Lockstep::WaitFrames(kPictureDelay);
    KeepDisplayPicture(kShutPicture);
    MarkHero(kShutPicture);
    const Lever* lever = LiveObject<Lever>(MivoTypes::eLever_139);
    Mark("lever", {lever ? 1 : 0});
    Lockstep::WaitFrames(5);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(SlamDoorRoomEndToEndTest, TheLeverOpensTheSlamDoorAndThrownAgainSlamsItShutWithItsTwoSounds)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &SlamRoomScript, kShutPicture, marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    const long long floorY = static_cast<long long>(Fixtures::SampleSlamFloorY()) * kUnit;

    // Through the set room's door right of its lever into the room, by the door back; the slam door
    // stood shut and drawn with its walls, its switch off.
    EXPECT_EQ(at("setRoom")[kCamera], Fixtures::kSampleSetCamera);
    EXPECT_EQ(at("atSlamEntryDoor")[kX], Fixtures::SampleSlamEntryDoorX() * kUnit);
    EXPECT_EQ(at("slamRoom")[kCamera], Fixtures::kSampleSlamCamera);
    EXPECT_EQ(at("slamRoom")[kX], Fixtures::SampleSlamDoorX() * kUnit);
    EXPECT_NEAR(at("slamRoom")[kY], floorY, kUnit);
    EXPECT_EQ(at("doorAtFirst"), (std::vector<long long>{1, 1, 1, 1}));
    EXPECT_EQ(at("switchAtFirst"), std::vector<long long>{0});

    // The first pull turned the switch on; the door opened, slammed twice as its opening ended and
    // went from view, its walls gone. The second turned it off; the door shut with the same slams.
    EXPECT_EQ(at("atLever")[kX], Fixtures::SampleSlamPullX() * kUnit);
    const std::vector<long long> slams = {100, 900, kUnit, 100, -100, kUnit};
    ASSERT_EQ(at("opened").size(), 2u) << Describe(marks);
    EXPECT_EQ(at("opened")[0], Fixtures::kSlamDoorOpeningFrames) << "the slams come with the opening's end";
    EXPECT_EQ(at("opened")[1], 1);
    EXPECT_EQ(at("openedDoor"), (std::vector<long long>{0, 0, 0, 1}));
    EXPECT_EQ(at("openedSlams"), slams);
    ASSERT_EQ(at("shut").size(), 2u) << Describe(marks);
    EXPECT_EQ(at("shut")[0], Fixtures::kSlamDoorClosingFrames) << "the slams come with the closing's end";
    EXPECT_EQ(at("shut")[1], 0);
    EXPECT_EQ(at("shutDoor"), (std::vector<long long>{1, 1, 1, 1}));
    EXPECT_EQ(at("shutSlams"), slams);
    EXPECT_EQ(at("lever"), std::vector<long long>{1});

    // The recorded run: the lever pulled twice, unhurt.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty());
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kPullingLever), 2);
    EXPECT_TRUE(std::all_of(states.begin(), states.end(),
                            [&](const HeroState& s) { return s.health == states.front().health; }));

    // The golden picture: the room with the door shut, drawn where it stands; open, nothing was
    // drawn there.
    const long long pictureFrame = at(kShutPicture)[kFrame];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kShutPicture, kExpectedShutPictureHash, "the slam door room", pictureFrame, picture));
    const Rgb5 cameraColour = PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleSlamCamera));
    std::size_t samples = 0;
    const auto drawnAtDoor = [&](const std::vector<u16>& shown, Rgb5 roomColour) {
        std::size_t drawn = 0;
        samples = 0;
        // The frame's pixels are screen columns, either side of the door's middle.
        const s32 middle = ScaleX_PsxToPc(Fixtures::SampleSlamDoorMiddleX() - kRoomLeft, 0);
        const s32 half = Fixtures::kSlamDoorFrameWidth / 2;
        for (s32 dy = 2; dy < Fixtures::kSlamDoorFrameHeight; dy += 2)
        {
            for (s32 dx = -half + 2; dx < half - 1; dx += 2)
            {
                const std::size_t i = static_cast<std::size_t>(
                    (Fixtures::SampleSlamFloorY() - dy - kRoomTop) * kVramDisplayWidth + middle + dx);
                drawn += PartsOf(shown.at(i)) != roomColour ? 1 : 0;
                ++samples;
            }
        }
        return drawn;
    };
    EXPECT_EQ(drawnAtDoor(picture, UnderAlarm(cameraColour, AlarmRedOver(dir.path() / kShutPicture))), samples)
        << "the door, shut";
    const std::vector<u16> open = ReadDisplay(dir.path() / kOpenPicture);
    ASSERT_EQ(open.size(), picture.size());
    EXPECT_EQ(drawnAtDoor(open, UnderAlarm(cameraColour, AlarmRedOver(dir.path() / kOpenPicture))), 0u)
        << "nothing where the open door stands";

    // The same recording in a real window: its picture of that frame is the kept one.
    ExpectPlaysBackAndWindowShows(dir.path(), kRecording, pictureFrame, picture);
}

} // namespace

} // namespace SlamDoorRoomEndToEndTests
