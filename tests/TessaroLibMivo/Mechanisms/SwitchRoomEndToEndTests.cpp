// The sample's switch room, recorded live and played back: the hero walks left from his start to
// the left camera's open door and through it into the room, where walking past its entrance he
// passes the hidden area, which sets its switch its delay later (the start camera's gas countdown
// runs its own alarm then, and only one alarm runs at a time). He steps on plate A (the lamp's off
// picture blinks) and then on plate B in time: the controller opens the room's door and the lamp's
// on picture blinks. Turning the wheel past its activation time, with plate A on for a few seconds
// (the timer echoing it), opens the side door. Back on B and A, the room's door shuts; then B
// alone, too slow: the controller clears its switch. Once the gas countdown's alarm is over, back
// in the hidden area, its delay later it raises an alarm of its own, with the alarm's event. The
// room with the door open and the lamp lit is a golden picture, and the same frame of the
// recording played in a real window shows it.
#include "Animation/Animation.hpp"
#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/FootSwitch.hpp"
#include "Mechanisms/MultiSwitchController.hpp"
#include "Mechanisms/StatusLight.hpp"
#include "Mechanisms/TimerTrigger.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Renderer/ScreenScale.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace SwitchRoomEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "room.rec";
constexpr const char* kRoomPicture = "room.vram";
constexpr s32 kUnit = 0x10000;
// The room's cell: its left and top.
constexpr s32 kRoomLeft = 375;
constexpr s32 kRoomTop = 4 * 260;

// The room with its door open and the lamp's on picture shown, the first such frame after the
// door opened: the FNV-1a hash of video memory's display area (Fixtures::Fnv1a64 of its words, row
// by row). To renew it when the picture changes on purpose (the plates', the wheel's, the lamp's,
// the doors' or the hero's figures, the renderer, the layout): look at the picture first (the
// room's colour, the hero on plate B, plate A, the lamp, the wheel and the closed side door; the
// open door not drawn; the plates' orange debris in the air below them, and plate A's spark burst:
// its flash and blue streaks), make sure the other checks here pass, then take the value the failure
// prints. The debris flies by random draws: a draw taken earlier in the run (the left camera's
// guard takes one when it is built, and more once the gas countdown's alarm has woken it as the
// hero passes) scatters it differently.
constexpr u64 kExpectedRoomPictureHash = 0xF6BEE372E313098Eull;

constexpr u16 kDoorEnter = 114;
constexpr u16 kWheelTurning = 127;

// The lamp: 1 for its on picture, 0 for the off one, -1 without a lamp; and whether it is drawn.
std::vector<long long> Lamp()
{
    const StatusLight* lamp = LiveObjectOfClass<StatusLight>();
    if (!lamp)
    {
        return {-1, 0};
    }
    const u32 on = static_cast<u32>(AnimRec_Mivo(831).mFrameTableOffset);
    return {lamp->mAnimation.mFrameTableOffset == on ? 1 : 0,
            (lamp->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0};
}

// Over the next eight frames: the lamp's picture in each (1 on, 0 off, as Lamp()) and how many of
// them drew it.
std::vector<long long> LampOverEightFrames()
{
    long long picture = -2;
    long long drawn = 0;
    for (int i = 0; i < 8; ++i)
    {
        Lockstep::WaitFrames(1);
        const std::vector<long long> lamp = Lamp();
        picture = picture == -2 || picture == lamp[0] ? lamp[0] : -3;
        drawn += lamp[1];
    }
    return {picture, drawn};
}

// The hidden area as the hero walks past it: the frame he first stood inside it, the frame its
// switch went on and the first frame of an alarm event with a live alarm.
struct HiddenAreaSeen
{
    long long entered = -1;
    long long switched = -1;
    long long alarm = -1;
};

HiddenAreaSeen& Hidden()
{
    static HiddenAreaSeen seen;
    return seen;
}

void WatchHiddenArea()
{
    HiddenAreaSeen& seen = Hidden();
    const std::optional<HeroState> hero = LiveHero();
    if (seen.entered < 0 && hero && gMap_5C3030.currentCamera == Fixtures::kSampleSwitchRoomCamera &&
        hero->x >= Fixtures::SampleHiddenLeftX() * kUnit && hero->x <= Fixtures::SampleHiddenRightX() * kUnit)
    {
        seen.entered = Frame();
    }
    if (seen.switched < 0 && Switch(Fixtures::kSampleHiddenSwitch) != 0)
    {
        seen.switched = Frame();
    }
    if (seen.alarm < 0 && Event_Get_422C00(kEventAlarm) && LiveObject<Alarm>(MivoTypes::eAlarm_1))
    {
        seen.alarm = Frame();
    }
}

// The switches of the wheel, the timer and the side door: the first frame each was seen on.
struct SideDoorSeen
{
    long long wheel = -1;
    long long timer = -1;
    long long side = -1;
    long long sideWhileWheelOff = 0;
};

SideDoorSeen& Side()
{
    static SideDoorSeen seen;
    return seen;
}

void WatchSideDoor()
{
    SideDoorSeen& seen = Side();
    const auto first = [](long long& frame, u16 id) {
        if (frame < 0 && Switch(id) != 0)
        {
            frame = Frame();
        }
    };
    first(seen.wheel, Fixtures::kSampleWheelSwitch);
    first(seen.timer, Fixtures::kSampleTimerSwitch);
    first(seen.side, Fixtures::kSampleSideDoorSwitch);
    if (Switch(Fixtures::kSampleSideDoorSwitch) != 0 && Switch(Fixtures::kSampleWheelSwitch) == 0)
    {
        seen.sideWhileWheelOff = 1;
    }
}

bool HeroFacesLeft()
{
    for (const BaseZaduzGameObject* hero : Fixtures::ObjectsOfType<BaseZaduzGameObject>(MivoTypes::eJex_69))
    {
        return (hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    }
    return false;
}

// The places he stops at lie 50 apart: a key tapped from standing takes him one step, a walk at
// least two.
constexpr s32 kStep = 50;

// Onto the plate, a step or a walk away, standing on it; true once he stands there with its switch
// at value.
bool StepOnPlate(s16 plateX, u16 plateSwitch, long long value)
{
    const std::optional<HeroState> hero = LiveHero();
    if (!hero)
    {
        return false;
    }
    const s32 distance = plateX - hero->x / kUnit;
    bool there = false;
    if (distance == kStep || distance == -kStep)
    {
        // Facing away, the first tap turns him round where he stands.
        const s32 key = distance > 0 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT;
        if (HeroFacesLeft() != (distance < 0))
        {
            PressKey(key);
            if (!WaitForHero([](const HeroState& h) { return h.motion == 0; }) || HeroFacesLeft() != (distance < 0))
            {
                return false;
            }
        }
        PressKey(key);
        there = WaitForStanding();
    }
    else
    {
        there = WalkTo(plateX);
    }
    return there && Lockstep::WaitUntil([plateSwitch, value] { return Switch(plateSwitch) == value; }, 10);
}

// Where a walk left from plate B stops in the hidden area: a step right of the room's door.
s32 InArea()
{
    return Fixtures::SampleRoomDoorX() + kStep;
}

// The gas countdown's alarm, which runs as he comes into the room.
s32 sGasAlarmId = -1;

void RoomScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }

    // Left into the left camera, to its open door, and through it into the room.
    if (!WalkTo(Fixtures::SampleRoomEntryDoorX()))
    {
        return GiveUp("toTheEntryDoor");
    }
    MarkHero("atEntryDoor");
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, kDoorEnter, 30) || !WaitForHero([](const HeroState& hero) {
            return gMap_5C3030.currentCamera == Fixtures::kSampleSwitchRoomCamera && hero.motion == 0;
        }))
    {
        return GiveUp("intoTheRoom");
    }
    MarkHero("inRoom");
    Mark("roomBefore", {Switch(Fixtures::kSampleHiddenSwitch), DoorStateAt(Fixtures::SampleRoomInnerDoorX()),
                        DoorStateAt(Fixtures::SampleSideDoorX())});

    // Right past the hidden area onto plate A, watching the area; then until its alarm came.
    static s32 sLetGo = 0;
    sLetGo = (Fixtures::SamplePlateAX() - kLetGoBefore) * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool walked = WaitForHero([](const HeroState& hero) {
        WatchHiddenArea();
        return hero.x >= sLetGo;
    });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!walked || !WaitForHero([](const HeroState& hero) {
            WatchHiddenArea();
            return hero.motion == 0;
        }))
    {
        return GiveUp("ontoPlateA");
    }
    MarkHero("onPlateA");
    if (!Lockstep::WaitUntil([] { return Switch(Fixtures::kSamplePlateASwitch) == 1; }, 10))
    {
        return GiveUp("plateA");
    }
    const long long plateAOn = Frame();
    const TimerTrigger* timer = LiveObjectOfClass<TimerTrigger>();
    Mark("plateA", {Switch(Fixtures::kSampleRoomDoorSwitch), timer ? timer->mState : -1,
                    timer ? timer->mFireFrame - static_cast<long long>(sGnFrame_5C1B84) : -1, plateAOn});
    Mark("lampAfterA", LampOverEightFrames());
    // The area's switch goes on its delay after he came in. The start camera's gas countdown runs
    // its own alarm meanwhile, and only one alarm runs at a time: the area's shows at the end.
    if (!Lockstep::WaitUntil([] {
            WatchHiddenArea();
            return Hidden().switched >= 0;
        }, 120))
    {
        return GiveUp("hiddenSwitch");
    }
    const Alarm* gasAlarm = LiveObject<Alarm>(MivoTypes::eAlarm_1);
    sGasAlarmId = gasAlarm ? gasAlarm->mObjectId : -1;
    Mark("hidden", {Hidden().entered, Hidden().switched, Switch(Fixtures::kSampleHiddenSwitch), sGasAlarmId >= 0 ? 1 : 0,
                    sAlarmObjId_550D70 == sGasAlarmId ? 1 : 0});

    // Plate B in time: the room's door opens and the lamp's on picture blinks. The picture is the
    // first frame after the door opened that draws the lamp.
    if (!StepOnPlate(Fixtures::SamplePlateBX(), Fixtures::kSamplePlateBSwitch, 1))
    {
        return GiveUp("plateB");
    }
    MarkHero("onPlateB");
    if (!Lockstep::WaitUntil([] { return Switch(Fixtures::kSampleRoomDoorSwitch) == 1; }, 5))
    {
        return GiveUp("roomDoorSwitch");
    }
    Mark("roomDoorSwitch", {Frame() - plateAOn});
    if (!Lockstep::WaitUntil([] { return DoorStateAt(Fixtures::SampleRoomInnerDoorX()) == Door::eOpen_0; }, 60) ||
        !Lockstep::WaitUntil([] { return Lamp() == std::vector<long long>{1, 1}; }, 10))
    {
        return GiveUp("roomDoorOpens");
    }
    KeepDisplayPicture(kRoomPicture);
    MarkHero(kRoomPicture);
    Mark("lampOpen", LampOverEightFrames());

    // To the wheel, turned past its activation time: with plate A on for a few seconds (the timer
    // echoing it), the side door opens.
    if (!WalkTo(Fixtures::SampleWheelX()))
    {
        return GiveUp("toTheWheel");
    }
    MarkHero("atWheel");
    Mark("sideBefore", {Switch(Fixtures::kSampleWheelSwitch), Switch(Fixtures::kSampleSideDoorSwitch),
                        DoorStateAt(Fixtures::SampleSideDoorX())});
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
    static long long sTurningFrom = -1;
    const bool turned = Lockstep::WaitUntil([] {
        WatchSideDoor();
        const std::optional<HeroState> hero = LiveHero();
        if (sTurningFrom < 0 && hero && hero->motion == kWheelTurning)
        {
            sTurningFrom = Frame();
        }
        return Switch(Fixtures::kSampleWheelSwitch) != 0;
    }, 120);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
    if (!turned || !Lockstep::WaitUntil([] {
            WatchSideDoor();
            return DoorStateAt(Fixtures::SampleSideDoorX()) == Door::eOpen_0;
        }, 200))
    {
        return GiveUp("sideDoorOpens");
    }
    Mark("side", {Side().wheel, Side().timer, Side().side, Side().sideWhileWheelOff, sTurningFrom, plateAOn,
                  Switch(Fixtures::kSamplePlateASwitch)});
    if (!WaitForStanding())
    {
        return GiveUp("afterTheWheel");
    }

    // Back on B, then on A, in time: the room's door shuts.
    if (!StepOnPlate(Fixtures::SamplePlateBX(), Fixtures::kSamplePlateBSwitch, 0))
    {
        return GiveUp("backOnB");
    }
    const long long plateBOff = Frame();
    if (!StepOnPlate(Fixtures::SamplePlateAX(), Fixtures::kSamplePlateASwitch, 0))
    {
        return GiveUp("backOnA");
    }
    if (!Lockstep::WaitUntil([] { return Switch(Fixtures::kSampleRoomDoorSwitch) == 0; }, 5) ||
        !Lockstep::WaitUntil([] { return DoorStateAt(Fixtures::SampleRoomInnerDoorX()) == Door::eClosed_1; }, 60))
    {
        return GiveUp("roomDoorShuts");
    }
    MarkHero("shut");
    Mark("shutAfter", {Frame() - plateBOff});
    Mark("lampShut", LampOverEightFrames());

    // B alone, too slow: the controller clears it, and the door stays shut.
    if (!StepOnPlate(Fixtures::SamplePlateBX(), Fixtures::kSamplePlateBSwitch, 1))
    {
        return GiveUp("aloneOnB");
    }
    // The controller's limit counts from the frame the switch went on, in the step onto the plate.
    const MultiSwitchController* controller = LiveObjectOfClass<MultiSwitchController>();
    const long long aloneOn =
        Frame() - (controller ? static_cast<long long>(sGnFrame_5C1B84) - controller->mFirstChangeFrame : 0);
    if (!Lockstep::WaitUntil([] { return Switch(Fixtures::kSamplePlateBSwitch) == 0; },
                             2 * Fixtures::kSampleRoomTimeLimit))
    {
        return GiveUp("tooSlow");
    }
    MarkHero("cleared");
    Mark("tooSlow", {Frame() - aloneOn, Switch(Fixtures::kSampleRoomDoorSwitch),
                     DoorStateAt(Fixtures::SampleRoomInnerDoorX())});

    // Once the gas countdown's alarm is over, back into the hidden area: its delay after he came
    // in, it raises an alarm of its own.
    if (!Lockstep::WaitUntil([] { return LiveObject<Alarm>(MivoTypes::eAlarm_1) == nullptr; }))
    {
        return GiveUp("gasAlarmOver");
    }
    Hidden() = HiddenAreaSeen{};
    static s32 sAreaLetGo = 0;
    sAreaLetGo = (InArea() + kLetGoBefore) * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
    const bool back = WaitForHero([](const HeroState& hero) {
        WatchHiddenArea();
        return hero.x <= sAreaLetGo;
    });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
    if (!back || !Lockstep::WaitUntil([] {
            WatchHiddenArea();
            return Hidden().alarm >= 0;
        }, 120))
    {
        return GiveUp("alarm");
    }
    const Alarm* alarm = LiveObject<Alarm>(MivoTypes::eAlarm_1);
    MarkHero("inArea");
    Mark("alarm", {Hidden().entered, Hidden().alarm, alarm && alarm->mObjectId != sGasAlarmId ? 1 : 0,
                   alarm && sAlarmObjId_550D70 == alarm->mObjectId ? 1 : 0, Switch(Fixtures::kSampleHiddenSwitch)});
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(SwitchRoomEndToEndTest, ThePlatesOpenAndShutTheDoorInTimeTheWheelAndTimerOpenTheSideDoorAndTheAreaRaisesTheAlarm)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &RoomScript, "alarm", marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    using enum HeroMark::Field;
    const long long floorY = Fixtures::SampleUpperFloorY() * kUnit;

    // Through the left camera's open door he came out of the room's door, on its floor; nothing
    // in the room was on yet.
    EXPECT_EQ(at("atEntryDoor")[kCamera], Fixtures::kSampleLeftCamera);
    EXPECT_EQ(at("atEntryDoor")[kX], Fixtures::SampleRoomEntryDoorX() * kUnit);
    EXPECT_EQ(at("inRoom")[kCamera], Fixtures::kSampleSwitchRoomCamera);
    EXPECT_EQ(at("inRoom")[kX], Fixtures::SampleRoomDoorX() * kUnit);
    EXPECT_NEAR(at("inRoom")[kY], floorY, kUnit);
    EXPECT_EQ(at("roomBefore"), (std::vector<long long>{0, Door::eClosed_1, Door::eClosed_1}));

    // Walking past the hidden area set its switch its delay after he came into it, while the gas
    // countdown's alarm ran.
    ASSERT_EQ(at("hidden").size(), 5u);
    EXPECT_GE(at("hidden")[0], at("inRoom")[kFrame]);
    EXPECT_EQ(at("hidden")[1] - at("hidden")[0], Fixtures::kSampleHiddenDelay) << Describe(marks);
    EXPECT_EQ(at("hidden")[2], 1);
    EXPECT_EQ(at("hidden")[3], 1);
    EXPECT_EQ(at("hidden")[4], 1) << "the running alarm is the gas countdown's";

    // On plate A: its switch on, the door's still off, the timer's echo a delay away, the lamp's
    // off picture blinking (drawn four frames in eight).
    EXPECT_EQ(at("onPlateA")[kX], Fixtures::SamplePlateAX() * kUnit);
    EXPECT_EQ(at("plateA")[0], 0);
    EXPECT_EQ(at("plateA")[1], TimerTrigger::eDelayFirstToggle_1);
    EXPECT_NEAR(at("plateA")[2], Fixtures::kSampleTimerDelay, 1);
    EXPECT_EQ(at("lampAfterA"), (std::vector<long long>{0, 4}));

    // Plate B in time: the door's switch went on, the door opened and the on picture blinks.
    EXPECT_EQ(at("onPlateB")[kX], Fixtures::SamplePlateBX() * kUnit);
    EXPECT_LT(at("roomDoorSwitch")[0], Fixtures::kSampleRoomTimeLimit);
    EXPECT_EQ(at("lampOpen"), (std::vector<long long>{1, 4}));

    // At the wheel the side door was shut; turning it put its switch on past the activation time,
    // and the side door's switch went on only once the wheel's and the timer's both were, the
    // timer's a delay after plate A.
    EXPECT_EQ(at("atWheel")[kX], Fixtures::SampleWheelX() * kUnit);
    EXPECT_EQ(at("sideBefore"), (std::vector<long long>{0, 0, Door::eClosed_1}));
    const std::vector<long long> side = at("side");
    ASSERT_EQ(side.size(), 7u);
    EXPECT_GE(side[0] - side[4], Fixtures::kSampleWheelActivationTime) << Describe(marks);
    EXPECT_LE(side[0] - side[4], Fixtures::kSampleWheelActivationTime + 2) << Describe(marks);
    EXPECT_NEAR(side[1] - side[5], Fixtures::kSampleTimerDelay, 2) << Describe(marks);
    EXPECT_GE(side[2], std::max(side[0], side[1]));
    EXPECT_LE(side[2] - std::max(side[0], side[1]), 1);
    EXPECT_EQ(side[3], 0) << "never on while the wheel's switch was off";
    EXPECT_EQ(side[6], 1) << "plate A still on";

    // Back on B and A in time: the door shut; the lamp, its links off, dark.
    EXPECT_EQ(at("shut")[kX], Fixtures::SamplePlateAX() * kUnit);
    EXPECT_EQ(at("lampShut"), (std::vector<long long>{0, 0}));

    // B alone, too slow: cleared past the time limit, the door shut.
    EXPECT_GE(at("tooSlow")[0], Fixtures::kSampleRoomTimeLimit);
    EXPECT_LE(at("tooSlow")[0], Fixtures::kSampleRoomTimeLimit + 2);
    EXPECT_EQ(at("tooSlow")[1], 0);
    EXPECT_EQ(at("tooSlow")[2], Door::eClosed_1);
    EXPECT_EQ(at("cleared")[kX], Fixtures::SamplePlateBX() * kUnit);

    // Back in the hidden area once that alarm was over: its delay after he came in, an alarm of its
    // own runs and raises the alarm's event (from its first update, the frame after the area's).
    EXPECT_EQ(at("inArea")[kX], InArea() * kUnit);
    EXPECT_GE(InArea(), Fixtures::SampleHiddenLeftX());
    EXPECT_LE(InArea(), Fixtures::SampleHiddenRightX());
    ASSERT_EQ(at("alarm").size(), 5u);
    EXPECT_EQ(at("alarm")[1] - at("alarm")[0], Fixtures::kSampleHiddenDelay + 1) << Describe(marks);
    EXPECT_EQ(at("alarm")[2], 1) << "not the gas countdown's";
    EXPECT_EQ(at("alarm")[3], 1) << "the running alarm";
    EXPECT_EQ(at("alarm")[4], 1);

    // The golden picture: the room, the door open and not drawn, the lamp lit over it.
    const long long pictureFrame = at(kRoomPicture)[kFrame];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kRoomPicture, kExpectedRoomPictureHash, "the switch room", pictureFrame, picture));
    const Rgb5 roomColour = PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleSwitchRoomCamera));
    EXPECT_EQ(PartsOf(picture.at(2)), roomColour) << "the room shows";
    const auto pixel = [&picture](s32 worldX, s32 worldY) {
        const s32 column = ScaleX_PsxToPc(worldX - kRoomLeft, 0);
        return PartsOf(picture.at(static_cast<std::size_t>((worldY - kRoomTop) * kVramDisplayWidth + column)));
    };
    // Across the doors' pictures, which stand 12 above the floor.
    const s32 doorLine = Fixtures::SampleUpperFloorY() - 30;
    EXPECT_EQ(pixel(Fixtures::SampleRoomInnerDoorX(), doorLine), roomColour) << "the open door is not drawn";
    EXPECT_NE(pixel(Fixtures::SampleSideDoorX(), doorLine), roomColour) << "the closed side door";
    EXPECT_NE(pixel(Fixtures::SampleRoomInnerDoorX(), Fixtures::SampleUpperFloorY() - 56 + 2), roomColour)
        << "the lamp";

    // The same recording in a real window: its picture of that frame is the kept one.
    ExpectPlaysBackAndWindowShows(dir.path(), kRecording, pictureFrame, picture);
}

} // namespace

} // namespace SwitchRoomEndToEndTests
