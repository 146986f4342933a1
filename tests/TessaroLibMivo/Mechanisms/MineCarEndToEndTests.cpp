// The sample's mine car, recorded live and played back: the hero steps left from his start to the
// open door to the machine rooms and goes through it into the track room, walks to the parked car
// and boards it. Right held drives it along the floor track to the wall, where it stops asking for
// up, and the same held Right takes it round the corner up the wall track. Let go on the wall it
// stops; action there drops it. It lands, bounces back up and comes to rest on the floor, and
// action gets the hero out. The track room with the car back on its floor and the hero out of it
// is a golden picture, and the same frame of the recording played in a real window shows it.
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/MineCar.hpp"
#include "Renderer/ScreenScale.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace MineCarEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;
using Cmd = InputCommands::Enum;

constexpr const char* kRecording = "car.rec";
constexpr const char* kCarPicture = "car.vram";
constexpr s32 kUnit = 0x10000;
// The track room's cell: its left and top.
constexpr s32 kRoomLeft = 4 * 375;
constexpr s32 kRoomTop = 4 * 260;

// The track room once the hero, out of the car, stands a step left of it on the floor at the wall:
// the FNV-1a hash of video memory's display area (Fixtures::Fnv1a64 of its words, row by row). To
// renew it when the picture changes on purpose (the car's or the hero's figures, the renderer, the
// layout): look at the picture first (the track room's colour, the parked car at the wall's foot
// with the hero a step left of it, nothing where the car was parked, the open doors not drawn), make
// sure the other checks here pass, then take the value the failure prints. The gas countdown's
// alarm lays its red over it at 75.
constexpr u64 kExpectedCarPictureHash = 0x414F9622C97CD0DEull;

constexpr u16 kDoorEnter = 114;
constexpr u16 kMineCarEnter = 116;
constexpr u16 kInMineCar = 117;
constexpr u16 kMineCarExit = 118;
constexpr std::uint16_t kMineCarType = 89;

// How far up the wall the car is driven before it is let go: a drop from there falls longer than
// four updates, so that it lands hard and bounces.
constexpr s32 kClimb = 60;
// The hard landing's thud and crash: effects 101 and 47 at full volume.
constexpr s32 kThud = 101;
constexpr s32 kCrash = 47;
constexpr s16 kFullVolume = 127;

MineCar* Car()
{
    return LiveObjectOfClass<MineCar>();
}

// The car: x, y, state, direction, held command, turn command, whether it is the controlled
// character; all -1 without a car.
std::vector<long long> CarNow()
{
    const MineCar* car = Car();
    if (!car)
    {
        return std::vector<long long>(7, -1);
    }
    return {car->mPosX.fpValue,
            car->mPosY.fpValue,
            static_cast<long long>(car->mState),
            static_cast<long long>(car->mDirection),
            car->mHeldCommand,
            car->mTurnCommand,
            sControlledCharacter_5C1B8C == car ? 1 : 0};
}

enum CarField
{
    kCarX,
    kCarY,
    kCarState,
    kCarDirection,
    kCarHeld,
    kCarTurn,
    kCarControlled
};

bool CarIs(MineCarStates state, MineCarDirs direction)
{
    const MineCar* car = Car();
    return car && car->mState == state && car->mDirection == direction;
}

// The hero, the camera and the frame: x, y, motion, camera, frame.
// What the car did while Right alone was held from the floor: where it first stood at the wall
// (asking for the turn) and where it first moved up it, each as CarNow() with the frame.
struct CornerSeen
{
    std::vector<long long> atWall;
    std::vector<long long> upTheWall;
};

CornerSeen& Corner()
{
    static CornerSeen seen;
    return seen;
}

void WatchCorner()
{
    CornerSeen& seen = Corner();
    const MineCar* car = Car();
    if (!car)
    {
        return;
    }
    std::vector<long long> now = CarNow();
    now.push_back(Frame());
    if (seen.atWall.empty() && car->mState == MineCarStates::eParkedWithJex_1 &&
        car->mDirection == MineCarDirs::eFloor_3 && car->mPosX.fpValue == Fixtures::SampleCarAtWallX() * kUnit)
    {
        seen.atWall = now;
    }
    if (seen.upTheWall.empty() && car->mState == MineCarStates::eMoving_2 &&
        car->mDirection == MineCarDirs::eWallRight_2)
    {
        seen.upTheWall = now;
    }
}

// The car's fall from the wall: the frames it fell, first hit the floor (turned back up by it) and
// came to rest, its y at the hit and its least y after it (how high it bounced).
struct FallSeen
{
    long long fell = -1;
    long long landed = -1;
    long long rested = -1;
    s32 landedY = 0;
    s32 bounceTop = 0;
};

FallSeen& Fall()
{
    static FallSeen seen;
    return seen;
}

void WatchFall()
{
    FallSeen& seen = Fall();
    const MineCar* car = Car();
    if (!car)
    {
        return;
    }
    if (seen.fell < 0 && car->mState == MineCarStates::eFalling_3)
    {
        seen.fell = Frame();
    }
    if (seen.fell >= 0 && seen.landed < 0 &&
        (car->mVelocityY.fpValue < 0 || car->mState != MineCarStates::eFalling_3))
    {
        seen.landed = Frame();
        seen.landedY = car->mPosY.fpValue;
        seen.bounceTop = car->mPosY.fpValue;
    }
    if (seen.landed >= 0)
    {
        seen.bounceTop = std::min(seen.bounceTop, car->mPosY.fpValue);
    }
    if (seen.rested < 0 && seen.landed >= 0 && car->mState == MineCarStates::eParkedWithJex_1)
    {
        seen.rested = Frame();
    }
}

bool Played(const Fixtures::SoundCalls& sounds, s32 id, s16 volume)
{
    return std::any_of(sounds.Effects().begin(), sounds.Effects().end(), [&](const Fixtures::SoundCalls::Effect& e) {
        return e.id == id && e.volume == volume && e.pitch == 0 && e.scaleRaw == kUnit;
    });
}

void CarScript()
{
    // What the game asks of the sound layer from here on.
    static Fixtures::SoundCalls sounds;
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }

    // A step left to the open door to the machine rooms, and through it into the track room.
    if (!StepTo(Fixtures::SampleMachineDoorX()))
    {
        return GiveUp("toTheMachineDoor");
    }
    MarkHero("atMachineDoor");
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, kDoorEnter, 30) || !WaitForHero([](const HeroState& hero) {
            return gMap_5C3030.currentCamera == Fixtures::kSampleTrackCamera && hero.motion == 0;
        }))
    {
        return GiveUp("intoTheTrackRoom");
    }
    MarkHero("inTrackRoom");
    Mark("parked", CarNow());

    // To the car, and Up into it: it takes the controls.
    if (!WalkTo(Fixtures::SampleMineCarX()))
    {
        return GiveUp("toTheCar");
    }
    MarkHero("atCar");
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, kMineCarEnter, 30) ||
        !Lockstep::WaitUntil([] { return Car() && Car()->mState == MineCarStates::eParkedWithJex_1; }, 60))
    {
        return GiveUp("boardTheCar");
    }
    MarkHero("boarded");
    Mark("boardedCar", CarNow());

    // Right held: along the floor to the wall, and with the same key round the corner up it. Let
    // go kClimb up the wall, it stops there.
    static s32 sLetGo = 0;
    sLetGo = (Fixtures::SampleRoomFloorY(Fixtures::kSampleTrackCamera) - kClimb) * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool climbed = Lockstep::WaitUntil([] {
        WatchCorner();
        const MineCar* car = Car();
        return car && car->mDirection == MineCarDirs::eWallRight_2 && car->mPosY.fpValue <= sLetGo;
    }, 120);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!climbed || !Lockstep::WaitUntil([] { return CarIs(MineCarStates::eParkedWithJex_1, MineCarDirs::eWallRight_2); },
                                         10))
    {
        return GiveUp("upTheWall");
    }
    Mark("atWall", Corner().atWall);
    Mark("upTheWall", Corner().upTheWall);
    Mark("onWall", CarNow());
    MarkHero("heroOnWall");

    // Action on the wall drops it; it lands hard, bounces and rests on the floor, the hero still in
    // it.
    sounds.Clear();
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LCTRL);
    const bool dropped = Lockstep::WaitUntil([] {
        WatchFall();
        return Fall().fell >= 0;
    }, 10);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LCTRL);
    if (!dropped || !Lockstep::WaitUntil([] {
            WatchFall();
            return Fall().rested >= 0;
        }, 200))
    {
        return GiveUp("dropped");
    }
    const FallSeen& fall = Fall();
    Mark("fall", {fall.fell, fall.landed, fall.rested, fall.landedY, fall.bounceTop,
                  Played(sounds, kThud, kFullVolume) ? 1 : 0, Played(sounds, kCrash, kFullVolume) ? 1 : 0});
    Mark("rested", CarNow());
    MarkHero("heroRested");

    // Action on the floor: he climbs out where it stands, the car parked.
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kMineCarExit, 30) || !WaitForStanding() ||
        !Lockstep::WaitUntil([] { return CarIs(MineCarStates::eParkedWithoutJex_0, MineCarDirs::eFloor_3); }, 10))
    {
        return GiveUp("out");
    }
    MarkHero("out");
    Mark("outCar", CarNow());
    // A step away from it, for the picture.
    if (!StepTo(Fixtures::SampleCarAtWallX() - kStepLength))
    {
        return GiveUp("stepAway");
    }
    KeepDisplayPicture(kCarPicture);
    MarkHero(kCarPicture);
    Lockstep::WaitFrames(5);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(MineCarEndToEndTest, TheHeroDrivesTheCarAlongTheFloorAndUpTheWallDropsItAndClimbsOutOnceItLandsBouncing)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &CarScript, kCarPicture, marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    const s32 floorY = Fixtures::SampleRoomFloorY(Fixtures::kSampleTrackCamera) * kUnit;
    const s32 carX = Fixtures::SampleMineCarX() * kUnit;
    const s32 wallX = Fixtures::SampleCarAtWallX() * kUnit;
    const long long right = Cmd::eRight;
    const long long up = Cmd::eUp;

    // Through the start camera's open door he came out of the track room's door, the car parked on
    // its floor, nobody in it.
    EXPECT_EQ(at("atMachineDoor")[kCamera], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("atMachineDoor")[kX], Fixtures::SampleMachineDoorX() * kUnit);
    EXPECT_EQ(at("inTrackRoom")[kCamera], Fixtures::kSampleTrackCamera);
    EXPECT_EQ(at("inTrackRoom")[kX], Fixtures::SampleTrackDoorX() * kUnit);
    EXPECT_NEAR(at("inTrackRoom")[kY], floorY, kUnit);
    ASSERT_EQ(at("parked").size(), 7u) << Describe(marks);
    EXPECT_EQ(at("parked")[kCarX], carX);
    EXPECT_NEAR(at("parked")[kCarY], floorY, kUnit / 8);
    EXPECT_EQ(at("parked")[kCarState], static_cast<long long>(MineCarStates::eParkedWithoutJex_0));
    EXPECT_EQ(at("parked")[kCarControlled], 0);

    // At the car Up put him in it: it stands ridden where it was parked, the controlled character.
    EXPECT_EQ(at("atCar")[kX], carX);
    EXPECT_EQ(at("boarded")[kMotion], kInMineCar);
    EXPECT_EQ(at("boardedCar")[kCarX], carX);
    EXPECT_EQ(at("boardedCar")[kCarState], static_cast<long long>(MineCarStates::eParkedWithJex_1));
    EXPECT_EQ(at("boardedCar")[kCarControlled], 1);

    // Right alone, held: the car rolled along the floor to the wall's foot and stopped there asking
    // for up; the same held Right then took it up the wall at its next update.
    ASSERT_EQ(at("atWall").size(), 8u) << Describe(marks);
    ASSERT_EQ(at("upTheWall").size(), 8u) << Describe(marks);
    EXPECT_EQ(at("atWall")[kCarX], wallX);
    EXPECT_NEAR(at("atWall")[kCarY], floorY, kUnit / 8);
    EXPECT_EQ(at("atWall")[kCarTurn], up);
    EXPECT_EQ(at("atWall")[kCarHeld], right);
    EXPECT_EQ(at("upTheWall")[kCarX], wallX);
    EXPECT_EQ(at("upTheWall")[kCarHeld], right);
    EXPECT_EQ(at("upTheWall")[7] - at("atWall")[7], 1) << "on up at the next update";
    // Let go up the wall, it stopped there, ridden.
    EXPECT_EQ(at("onWall")[kCarX], wallX);
    EXPECT_LE(at("onWall")[kCarY], floorY - kClimb * kUnit);
    EXPECT_GE(at("onWall")[kCarY], floorY - (kClimb + 10) * kUnit);
    EXPECT_EQ(at("heroOnWall")[kMotion], kInMineCar);
    EXPECT_EQ(at("heroOnWall")[kCamera], Fixtures::kSampleTrackCamera);

    // Action dropped it; it landed hard (its thud and crash), bounced back up and came to rest on
    // the floor at the wall's foot, the hero still in it.
    const std::vector<long long> fall = at("fall");
    ASSERT_EQ(fall.size(), 7u) << Describe(marks);
    EXPECT_LE(fall[0] - at("heroOnWall")[kFrame], 2);
    EXPECT_GT(fall[1] - fall[0], 4) << Describe(marks);
    EXPECT_GT(fall[2], fall[1]);
    EXPECT_NEAR(fall[3], floorY, kUnit);
    EXPECT_LT(fall[4], fall[3] - kUnit) << "it bounced";
    EXPECT_EQ(fall[5], 1) << "the hard landing's thud";
    EXPECT_EQ(fall[6], 1) << "and its crash";
    EXPECT_EQ(at("rested")[kCarX], wallX);
    EXPECT_NEAR(at("rested")[kCarY], floorY, kUnit / 8);
    EXPECT_EQ(at("rested")[kCarDirection], static_cast<long long>(MineCarDirs::eFloor_3));
    EXPECT_EQ(at("rested")[kCarControlled], 1);
    EXPECT_EQ(at("heroRested")[kMotion], kInMineCar);

    // Out on the floor where the car stands, in control again; the car parked at the wall's foot.
    EXPECT_EQ(at("out")[kX], wallX);
    EXPECT_NEAR(at("out")[kY], floorY, kUnit) << "on the floor, as its ray's hit puts him";
    EXPECT_EQ(at("outCar")[kCarX], wallX);
    EXPECT_EQ(at("outCar")[kCarControlled], 0);
    EXPECT_EQ(at(kCarPicture)[kX], wallX - kStepLength * kUnit);

    // Frame by frame, as recorded: his motions into the car, in it and out; the car's path along
    // the floor, straight up the wall and down again, with one bounce on landing.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<std::uint16_t> motions = MotionRuns(HeroStates(bytes));
    const std::vector<std::uint16_t> inAndOut = {0, kMineCarEnter, kInMineCar, kMineCarExit, 0};
    EXPECT_NE(std::search(motions.begin(), motions.end(), inAndOut.begin(), inAndOut.end()), motions.end());
    EXPECT_EQ(std::count(motions.begin(), motions.end(), kInMineCar), 1);
    std::vector<HeroState> car;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kMineCarType))
    {
        if (frame.size() == 1)
        {
            car.push_back(frame.front());
        }
    }
    ASSERT_FALSE(car.empty());
    const auto top = std::min_element(car.begin(), car.end(), [](const HeroState& a, const HeroState& b) {
        return a.y < b.y;
    });
    EXPECT_EQ(top->x, wallX);
    EXPECT_EQ(top->y, at("onWall")[kCarY]);
    bool offTheWall = false;
    for (auto frame = car.begin(); frame != car.end(); ++frame)
    {
        // Off the floor only at the wall's column: the car never leaves its track but up the wall.
        if (frame->y < floorY - kUnit)
        {
            EXPECT_EQ(frame->x, wallX);
            offTheWall = true;
        }
        else
        {
            EXPECT_GE(frame->x, carX);
            EXPECT_LE(frame->x, wallX);
        }
    }
    EXPECT_TRUE(offTheWall);
    // Down from its highest point: it reaches the floor, rises again, and comes back to it.
    std::vector<int> phases;
    for (auto frame = top; frame != car.end(); ++frame)
    {
        const int onFloor = std::abs(frame->y - floorY) <= kUnit / 8 ? 1 : 0;
        if (phases.empty() || phases.back() != onFloor)
        {
            phases.push_back(onFloor);
        }
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 0, 1})) << "one bounce";

    // The golden picture: the track room, the car parked at the wall's foot with the hero a step
    // left of it, nothing left where it was parked.
    const long long pictureFrame = at(kCarPicture)[kFrame];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kCarPicture, kExpectedCarPictureHash, "the track room", pictureFrame, picture));
    // The gas countdown's alarm may lay its red over the camera.
    const Rgb5 roomColour = UnderAlarm(PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleTrackCamera)),
                                       AlarmRedOver(dir.path() / kCarPicture));
    EXPECT_EQ(PartsOf(picture.at(2)), roomColour) << "the track room shows";
    const auto pixel = [&picture](s32 worldX, s32 worldY) {
        const s32 column = ScaleX_PsxToPc(worldX - kRoomLeft, 0);
        return PartsOf(picture.at(static_cast<std::size_t>((worldY - kRoomTop) * kVramDisplayWidth + column)));
    };
    const s32 floor = Fixtures::SampleRoomFloorY(Fixtures::kSampleTrackCamera);
    EXPECT_NE(pixel(Fixtures::SampleCarAtWallX(), floor - 8), roomColour) << "the car at the wall's foot";
    EXPECT_NE(pixel(Fixtures::SampleCarAtWallX() - kStepLength, floor - 20), roomColour) << "the hero";
    EXPECT_EQ(pixel(Fixtures::SampleMineCarX(), floor - 8), roomColour) << "nothing where it was parked";

    // The same recording in a real window: its picture of that frame is the kept one.
    ExpectPlaysBackAndWindowShows(dir.path(), kRecording, pictureFrame, picture);
}

} // namespace

} // namespace MineCarEndToEndTests
