// The sample's brew rooms, recorded live with the mixer's output captured, and played back in a real
// window: four steps right of his start the hero goes through the open door to the brew rooms. In the
// brew room Up in front of the machine pours him a drink, and its counter goes from 12 to 11, while
// the message screen above scrolls the path's own message with the action button's name in it. In
// the kennel his pull of the lever turns the dog spawner's switch on: a dog is made, which lives
// and chases him (the spawner makes no other while it does), and the spawner's call is heard in the
// capture, where it was not before. At the level's
// end he turns the wheel: the level loader fades the screen to black, the start camera comes in the
// frame after, and he drops softly at its hero start, where the new game started him. The brew room
// before and after the drink and the start camera after the fade are kept pictures, the last a
// golden one, and the same frames of the recording played in a real window show them.
#include "Core/SwitchStates.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Mechanisms/DurgSpawner.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Mechanisms/LCDScreen.hpp"
#include "Mechanisms/LevelLoader.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/Font.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/BrewMachineFiles.hpp"
#include "fixtures/Mivo/LevelSound.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace BrewRoomsEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "brew.rec";
constexpr const char* kCapture = "capture.raw";
// The brew room as he comes in (12 drinks) and as he stands at the door on after his drink (11),
// and the start camera after the fade.
constexpr const char* kTwelvePicture = "twelve.vram";
constexpr const char* kElevenPicture = "eleven.vram";
constexpr const char* kStartPicture = "start.vram";
// The frame the fade was done: black.
constexpr const char* kBlackPicture = "black.vram";
// The kept pictures are taken at frames that are multiples of this, so that one playback in a
// window keeps each of them.
constexpr long long kShotEvery = 32;

// The start camera after the fade, at the first frame divisible by kShotEvery once the change is
// done: the FNV-1a hash of video memory's display area (Fixtures::Fnv1a64 of its words, row by
// row). To renew it when the picture changes on purpose (the start camera's strips, decorations or
// head-up display, whose clock shows the run's length, the renderer, the layout): look at the
// picture first (the start camera's bands and pillar, the display, the hero standing at the hero
// start), make sure the other checks here pass, then take the value the failure prints. The gas
// countdown's alarm lays its red over it at 50.
constexpr u64 kExpectedStartPictureHash = 0xC3D569C076CB42EAull;

constexpr u16 kBrewBegin = 89;
constexpr u16 kBrewEnd = 90;
constexpr u16 kPullingLever = 99;
constexpr u16 kWheelTurning = 127;
constexpr u16 kDoorEnter = 114;
constexpr s32 kUnit = 0x10000;
// The brew room's cell (2, 2): its left and top.
constexpr s32 kBrewRoomLeft = 2 * kCellWidth;
constexpr s32 kBrewRoomTop = 2 * 260;

// The capture: signed 16-bit stereo at 44100 frames a second. A second of quiet before the pull,
// then the call within the second after its frame.
constexpr std::size_t kSettleBytes = Capture::kSecond;
constexpr std::size_t kWindowBytes = Capture::kSecond;
// The call at its volume is a tone of about 900 at its pitch in the blocks that hold it; the
// level's other sounds (the music, the lever's own sound) leave under 50 there.
constexpr double kHeardAmplitude = 400;
constexpr double kQuietAmplitude = 100;

// The dog spawner's call (sound 115: note 62 raised 3429/128 semitones) plays the level bank's
// spawner tone at this pitch: its own rate, 44100 a second over its period, raised by the call's
// note's distance from the tone's centre.
double DogCallHz()
{
    constexpr double kNote = 62 + 3429.0 / 128;
    return static_cast<double>(Capture::kRate) / static_cast<double>(Fixtures::kSampleSpawnerTonePeriod) *
           std::pow(2.0, (kNote - Fixtures::kSampleSpawnerToneCentre) / 12);
}

// Lets frames pass up to the next multiple of kShotEvery.
void WaitForShotFrame()
{
    Lockstep::WaitUntil([] { return Frame() % kShotEvery == 0; }, kShotEvery);
}

BrewMachine* Machine()
{
    return LiveObject<BrewMachine>(MivoTypes::eBrewMachine_13);
}

// How far the message screen has scrolled its current message: the widths of the characters gone by
// (each taken with the room after it, as the screen takes them) and the offset into the next.
long long ScreenScroll(LCDScreen* screen)
{
    constexpr s32 kCharacterRoom = 2;
    long long gone = 0;
    sFontDrawScreenSpace_5CA4B4 = true;
    for (const char* c = screen->mMessage; c < screen->mLeading; ++c)
    {
        gone += screen->mFont.MeasureWidth_433630(*c) + kCharacterRoom;
    }
    sFontDrawScreenSpace_5CA4B4 = false;
    return gone + screen->mScrollOffset;
}

// The frame, the screen's scroll and the machine's count; the screen's text.
void MarkBrewRoom(const std::string& name)
{
    LCDScreen* screen = LiveObjectOfClass<LCDScreen>();
    BrewMachine* machine = Machine();
    Mark(name, {Frame(), screen ? ScreenScroll(screen) : -1, machine ? machine->mBrewCount : -1});
    if (screen)
    {
        const std::string text = screen->mMessage;
        Mark(name + "Text", std::vector<long long>(text.begin(), text.end()));
    }
}

void KeepPicture(const char* file)
{
    KeepDisplayPicture(file);
    Mark(file, {Frame(), gMap_5C3030.currentCamera});
}

// The dog spawner's record's state byte (the dogs made), -1 where the path has none there.
long long SpawnerRecordState()
{
    const Fixtures::SampleRectangle box = Fixtures::SampleDogSpawnerBox();
    if (!sPath_dword_BB47C0)
    {
        return -1;
    }
    const Path_TLV* record =
        sPath_dword_BB47C0->TLV_Get_At_4DB4B0(box.left, box.top, box.right, box.bottom, TlvTypes::DurgSpawner_68);
    return record ? record->mTlvState : -1;
}

// The fade as the loader runs it: its levels frame by frame, the frame it was done and the frame
// the start camera came.
struct FadeSeen
{
    std::vector<long long> levels;
    long long done = -1;
    long long changed = -1;
};

FadeSeen& Fade()
{
    static FadeSeen seen;
    return seen;
}

void WatchFade()
{
    for (const DeathFadeOut* fade : Fixtures::ObjectsOfClass<DeathFadeOut>())
    {
        if (Fade().changed < 0)
        {
            Fade().levels.push_back(fade->mFadeLevel);
        }
        if (fade->mDone && Fade().done < 0)
        {
            Fade().done = Frame();
        }
    }
    if (gMap_5C3030.currentCamera == Fixtures::kSampleStartCamera && Fade().changed < 0)
    {
        Fade().changed = Frame();
    }
}

void BrewRoomsScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    MarkHero("start");

    // Four steps right to the open door to the brew rooms, under the ledge's right end, and through
    // it.
    if (!WalkTo(Fixtures::SampleBrewEntryDoorX()))
    {
        return GiveUp("toTheBrewDoor");
    }
    MarkHero("atBrewDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleBrewCamera))
    {
        return GiveUp("intoTheBrewRoom");
    }
    MarkHero("brew");
    if (BrewMachine* machine = Machine())
    {
        Mark("counter", {machine->mTextX, machine->mTextY, machine->mFont.MeasureWidth_433700("1"),
                         machine->mFont.MeasureWidth_433700("12"), machine->mFont.MeasureWidth_433700("11")});
    }
    WaitForShotFrame();
    KeepPicture(kTwelvePicture);
    MarkBrewRoom("twelve");

    // A step to the machine, and Up: the brew motion pours him a drink.
    if (!StepTo(Fixtures::SampleBrewMachineX()))
    {
        return GiveUp("toTheMachine");
    }
    MarkHero("atMachine");
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, kBrewBegin, 30))
    {
        return GiveUp("brewBegins");
    }
    static long long sPoured = -1;
    if (!Lockstep::WaitUntil([] {
            if (sPoured < 0 && Machine() && Machine()->mBrewCount != Fixtures::kSampleBrewDrinks)
            {
                sPoured = Frame();
            }
            const std::optional<HeroState> hero = LiveHero();
            return sPoured >= 0 && hero && hero->motion == 0;
        }, 300))
    {
        return GiveUp("brewEnds");
    }
    Mark("poured", {sPoured, Machine()->mBrewCount});
    MarkHero("afterBrew");

    // A step on to the door to the kennel, clear of the counter: the room with 11 drinks.
    if (!StepTo(Fixtures::SampleToKennelDoorX()))
    {
        return GiveUp("toTheKennelDoor");
    }
    WaitForShotFrame();
    KeepPicture(kElevenPicture);
    MarkBrewRoom("eleven");
    if (!GoThroughTheDoor(Fixtures::kSampleKennelCamera))
    {
        return GiveUp("intoTheKennel");
    }
    MarkHero("kennel");

    // A step to the lever; a second of the mixer's output with no call, then the pull, the call
    // in the frame the spawner sees the switch on, and a second of output after it.
    if (!StepTo(Fixtures::SampleKennelPullX()))
    {
        return GiveUp("toTheLever");
    }
    MarkHero("atLever");
    const DurgSpawner* spawner = LiveObjectOfClass<DurgSpawner>();
    Mark("spawnerBefore", {spawner ? 1 : 0, spawner ? spawner->mDogsSpawned : -1, Switch(Fixtures::kSampleKennelSwitch),
                           SpawnerRecordState()});
    if (!Capture::WaitFor(kCapture, Capture::Bytes(kCapture) + kSettleBytes + kWindowBytes))
    {
        return GiveUp("settle");
    }
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30))
    {
        return GiveUp("pullTheLever");
    }
    static long long sSwitchOn = -1;
    static long long sDogs = 0;
    static long long sLiveDogs = 0;
    if (!Lockstep::WaitUntil([] {
            if (sSwitchOn < 0 && Switch(Fixtures::kSampleKennelSwitch) != 0)
            {
                sSwitchOn = Frame();
            }
            // The frame's dogs, before the dead ones go at its end.
            sDogs += static_cast<long long>(Fixtures::ObjectsOfType<BaseGameObject>(MivoTypes::eDurg_126).size());
            sLiveDogs += LiveObject<BaseGameObject>(MivoTypes::eDurg_126) ? 1 : 0;
            const DurgSpawner* s = LiveObjectOfClass<DurgSpawner>();
            return s && s->mDogsSpawned > 0;
        }, 60))
    {
        return GiveUp("dogMade");
    }
    const long long calledAt = Frame();
    const std::size_t keyAt = Capture::Bytes(kCapture);
    if (!Capture::WaitFor(kCapture, keyAt + kWindowBytes))
    {
        return GiveUp("heard");
    }
    Mark("call", {sSwitchOn, calledAt, static_cast<long long>(keyAt), LiveObjectOfClass<DurgSpawner>()->mDogsSpawned,
                  sDogs, sLiveDogs});
    if (!WaitForStanding())
    {
        return GiveUp("afterTheLever");
    }

    // On to the door to the level's end, and through it.
    if (!WalkTo(Fixtures::SampleToLevelEndDoorX()))
    {
        return GiveUp("toTheLevelEndDoor");
    }
    MarkHero("atLevelEndDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleLevelEndCamera))
    {
        return GiveUp("intoTheLevelEnd");
    }
    MarkHero("levelEnd");
    Mark("spawnerLeft", {SpawnerRecordState()});

    // A step to the wheel, turned until its switch goes on; the loader fades the screen out and
    // the start camera comes.
    if (!StepTo(Fixtures::SampleLevelEndWheelX()))
    {
        return GiveUp("toTheWheel");
    }
    MarkHero("atWheel");
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
    static long long sTurningFrom = -1;
    static long long sWheelOn = -1;
    const bool turned = Lockstep::WaitUntil([] {
        const std::optional<HeroState> hero = LiveHero();
        if (sTurningFrom < 0 && hero && hero->motion == kWheelTurning)
        {
            sTurningFrom = Frame();
        }
        if (Switch(Fixtures::kSampleLevelEndSwitch) != 0)
        {
            sWheelOn = Frame();
        }
        return sWheelOn >= 0;
    }, 120);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
    if (!turned)
    {
        return GiveUp("wheelTurned");
    }
    if (!Lockstep::WaitUntil([] {
            WatchFade();
            if (Fade().done == Frame())
            {
                KeepDisplayPicture(kBlackPicture);
            }
            return Fade().changed >= 0;
        }, 60))
    {
        return GiveUp("fadeToStart");
    }
    Mark("fade", {sTurningFrom, sWheelOn, Fade().done, Fade().changed, gMap_5C3030.currentLevel,
                  gMap_5C3030.currentPath});
    Mark("fadeLevels", Fade().levels);
    MarkHero("droppedAtStart");

    // He drops softly onto the start camera's floor at its hero start and stands.
    if (!WaitForStanding())
    {
        return GiveUp("standsAtStart");
    }
    MarkHero("landed");
    Mark("wheelAfter", {Switch(Fixtures::kSampleLevelEndSwitch)});
    WaitForShotFrame();
    KeepPicture(kStartPicture);
    MarkHero("atStart");
    Lockstep::WaitFrames(3);
    WriteMarks();
    Fixtures::PushQuit();
}

// A picture's pixels inside the box (display columns and lines) that are not the colour given, as
// a mask, row by row.
std::vector<bool> DrawnIn(const std::vector<u16>& picture, s32 left, s32 top, s32 right, s32 bottom, Rgb5 colour)
{
    std::vector<bool> drawn;
    for (s32 y = top; y < bottom; ++y)
    {
        for (s32 x = left; x < right; ++x)
        {
            drawn.push_back(PartsOf(picture.at(static_cast<std::size_t>(y * kVramDisplayWidth + x))) != colour);
        }
    }
    return drawn;
}

std::size_t Count(const std::vector<bool>& mask)
{
    return static_cast<std::size_t>(std::count(mask.begin(), mask.end(), true));
}

TEST(BrewRoomsEndToEndTest, TheCounterGoesTo11TheScreenScrollsTheKennelCallsAndTheWheelFadesToTheStartCamera)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(
        Capture::RecordScriptedRunCapturing(dir.path(), kRecording, &BrewRoomsScript, "atStart", kCapture, marks));
    const auto at = [&marks](const std::string& name) { return marks.at(name); };
    using enum HeroMark::Field;
    const auto floorOf = [](int camera) { return static_cast<long long>(Fixtures::SampleRoomFloorY(camera)) * kUnit; };

    // Four steps right of his start through the open door, into the brew room by its door back.
    EXPECT_EQ(at("atBrewDoor")[kX], Fixtures::SampleBrewEntryDoorX() * kUnit);
    EXPECT_EQ(at("atBrewDoor")[kX] - at("start")[kX], 4 * 50 * kUnit);
    EXPECT_EQ(at("brew")[kCamera], Fixtures::kSampleBrewCamera);
    EXPECT_EQ(at("brew")[kX], Fixtures::SampleBrewDoorX() * kUnit);
    EXPECT_NEAR(at("brew")[kY], floorOf(Fixtures::kSampleBrewCamera), kUnit);

    // The brew: 12 drinks as he came in, one poured by his brew motion in front of the machine, 11
    // as he stood at the door on.
    EXPECT_EQ(at("atMachine")[kX], Fixtures::SampleBrewMachineX() * kUnit);
    EXPECT_EQ(at("twelve")[2], 12);
    EXPECT_EQ(at("poured")[1], 11);
    EXPECT_EQ(at("eleven")[2], 11);
    EXPECT_EQ(at("afterBrew")[kX], Fixtures::SampleBrewMachineX() * kUnit) << "he brews where he stands";

    // On screen: where the counter stands, beside the machine's picture, the first digit is the
    // same 1 in both pictures and the second one changed.
    const std::vector<long long> counter = at("counter");
    ASSERT_EQ(counter.size(), 5u) << Describe(marks);
    const Rgb5 brewRoom = PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleBrewCamera));
    const std::vector<u16> twelve = ReadDisplay(dir.path() / kTwelvePicture);
    const std::vector<u16> eleven = ReadDisplay(dir.path() / kElevenPicture);
    ASSERT_EQ(twelve.size(), static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));
    ASSERT_EQ(eleven.size(), twelve.size());
    const s32 textX = static_cast<s32>(counter[0]);
    const s32 textY = static_cast<s32>(counter[1]);
    constexpr s32 kDigitLines = 16;
    const s32 firstLeft = ScaleX_PsxToPc(textX, 0);
    const s32 secondLeft = ScaleX_PsxToPc(textX + static_cast<s32>(counter[2]), 0);
    const s32 secondRight = ScaleX_PsxToPc(textX + static_cast<s32>(counter[3]), 0) + 1;
    const auto digit = [&](const std::vector<u16>& picture, s32 left, s32 right) {
        return DrawnIn(picture, left, textY, right, textY + kDigitLines, brewRoom);
    };
    EXPECT_GT(Count(digit(twelve, firstLeft, secondLeft)), 5u) << "the 1 of 12";
    EXPECT_EQ(digit(twelve, firstLeft, secondLeft), digit(eleven, firstLeft, secondLeft)) << "the first digit stays 1";
    EXPECT_GT(Count(digit(twelve, secondLeft, secondRight)), 5u) << "the 2 of 12";
    EXPECT_GT(Count(digit(eleven, secondLeft, secondRight)), 5u) << "the second 1 of 11";
    EXPECT_NE(digit(twelve, secondLeft, secondRight), digit(eleven, secondLeft, secondRight)) << "2 became 1";
    EXPECT_LT(ScaleX_PsxToPc(textX + static_cast<s32>(counter[3]), 0),
              ScaleX_PsxToPc(Fixtures::SampleBrewMachineX() - kBrewRoomLeft, 0) - Fixtures::kBrewMachineFrameWidth / 2)
        << "the counter beside the machine's picture, which is drawn over it";

    // The screen: the path's message 1 with the action button's name, scrolled three units a frame
    // between the two pictures, whose text in the window moved.
    const std::string expectedStart = std::string(LCDMessages::kLeadingSpaces, ' ') + "PRESS ";
    const std::string expectedEnd = " AT THE LEVER NEXT DOOR TO WAKE THE KENNEL.";
    for (const char* name : {"twelveText", "elevenText"})
    {
        SCOPED_TRACE(name);
        const std::vector<long long> codes = at(name);
        const std::string text(codes.begin(), codes.end());
        ASSERT_GT(text.size(), expectedStart.size() + expectedEnd.size()) << text;
        EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
        EXPECT_EQ(text.substr(text.size() - expectedEnd.size()), expectedEnd);
        const std::string button =
            text.substr(expectedStart.size(), text.size() - expectedStart.size() - expectedEnd.size());
        EXPECT_TRUE(std::all_of(button.begin(), button.end(), [](char c) { return c > ' '; }))
            << "the button's name, not its code: " << button;
    }
    const long long framesApart = at("eleven")[0] - at("twelve")[0];
    EXPECT_GT(framesApart, 0);
    EXPECT_EQ(at("eleven")[1] - at("twelve")[1], framesApart * 3);
    const Fixtures::SampleRectangle window = Fixtures::SampleScreenBox();
    const s32 windowLeft = ScaleX_PsxToPc(window.left - kBrewRoomLeft, 0);
    const s32 windowRight = ScaleX_PsxToPc(window.right - kBrewRoomLeft, 0);
    const s32 windowTop = window.top - kBrewRoomTop;
    const s32 windowBottom = window.bottom - kBrewRoomTop;
    const std::vector<bool> textBefore = DrawnIn(twelve, windowLeft, windowTop, windowRight, windowBottom, brewRoom);
    const std::vector<bool> textAfter = DrawnIn(eleven, windowLeft, windowTop, windowRight, windowBottom, brewRoom);
    EXPECT_GT(Count(textBefore), 50u);
    EXPECT_GT(Count(textAfter), Count(textBefore)) << "more of the message scrolled into the window";
    EXPECT_EQ(Count(DrawnIn(eleven, 0, 0, windowLeft, windowBottom, brewRoom)), 0u) << "clipped to its window";
    EXPECT_EQ(Count(DrawnIn(eleven, windowRight, 0, kVramDisplayWidth, windowBottom, brewRoom)), 0u)
        << "clipped to its window";

    // The kennel: the spawner waited with its switch off; the lever's pull turned it on, and in
    // that frame a dog was made, alive, and the call sounded, which the second of output before it
    // did not hold. That dog still lived when he left, so no other was made.
    EXPECT_EQ(at("kennel")[kCamera], Fixtures::kSampleKennelCamera);
    EXPECT_EQ(at("atLever")[kX], Fixtures::SampleKennelPullX() * kUnit);
    EXPECT_EQ(at("spawnerBefore"), (std::vector<long long>{1, 0, 0, 0}));
    const std::vector<long long> call = at("call");
    ASSERT_EQ(call.size(), 6u) << Describe(marks);
    EXPECT_EQ(call[1], call[0]) << "the first dog in the frame the switch went on";
    EXPECT_EQ(call[3], 1);
    EXPECT_EQ(call[4], 1) << "one dog object";
    EXPECT_EQ(call[5], 1) << "the dog lives from the frame it is made";
    EXPECT_EQ(at("spawnerLeft")[0], 1) << "the dogs made, kept in the spawner's record";
    const std::vector<std::uint8_t> capture = Fixtures::ReadFileBytes(dir.path() / kCapture);
    const std::size_t keyAt = static_cast<std::size_t>(call[2]);
    ASSERT_GE(keyAt, kWindowBytes);
    const double before = Capture::StrongestTone(capture, keyAt - kWindowBytes, keyAt, DogCallHz());
    const double after = Capture::StrongestTone(capture, keyAt, keyAt + kWindowBytes, DogCallHz());
    EXPECT_GT(after, kHeardAmplitude) << "before the call " << before;
    EXPECT_LT(before, kQuietAmplitude) << "after the call " << after;

    // The level's end: the wheel turned until its switch went on; the fade darkened 32 a frame to
    // black; the loader asked for the change in the frame after it was done, which the map made at
    // that frame's end (the script sees each frame before the map's change); the start camera came
    // with him still where he turned the wheel, and he dropped onto its floor at the hero start, the
    // place the new game started him.
    EXPECT_EQ(at("atWheel")[kX], Fixtures::SampleLevelEndWheelX() * kUnit);
    const std::vector<long long> fade = at("fade");
    ASSERT_EQ(fade.size(), 6u) << Describe(marks);
    EXPECT_GE(fade[1] - fade[0], Fixtures::kSampleLevelEndWheelTime) << "turned for the wheel's time";
    EXPECT_LE(fade[1] - fade[0], Fixtures::kSampleLevelEndWheelTime + 2);
    const std::vector<long long> levels = at("fadeLevels");
    ASSERT_GE(levels.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(levels[i], std::min<long long>(255, 32 * static_cast<long long>(i + 1))) << i;
    }
    EXPECT_GT(fade[2], fade[1]);
    EXPECT_EQ(fade[3], fade[2] + 2);
    EXPECT_EQ(fade[4], Fixtures::kSampleLevel);
    EXPECT_EQ(fade[5], Fixtures::kSamplePath);
    const std::vector<u16> black = ReadDisplay(dir.path() / kBlackPicture);
    ASSERT_EQ(black.size(), twelve.size());
    EXPECT_TRUE(std::all_of(black.begin(), black.end(), [](u16 word) { return (word & 0x7FFF) == 0; }))
        << "black once the fade is done";
    EXPECT_EQ(at("droppedAtStart")[kCamera], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("droppedAtStart")[kX], Fixtures::SampleLevelEndWheelX() * kUnit);
    EXPECT_EQ(at("landed")[kCamera], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("landed")[kX], at("start")[kX]);
    EXPECT_EQ(at("landed")[kY], Fixtures::SampleFloorY() * kUnit);
    EXPECT_EQ(at("wheelAfter")[0], 0) << "the wheel stopped with the change and turned its switch off";

    // The recorded run: through three doors, one brew, one pull, unhurt, the soft landing too.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty());
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kDoorEnter), 3);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kBrewBegin), 1);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kBrewEnd), 1);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kPullingLever), 1);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), kWheelTurning), 1);
    EXPECT_TRUE(std::all_of(states.begin(), states.end(),
                            [&](const HeroState& h) { return h.health == states.front().health; }));

    // The golden picture: the start camera, the hero standing at its hero start.
    const long long startFrame = at(kStartPicture)[0];
    std::vector<u16> start;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kStartPicture, kExpectedStartPictureHash,
                                                "the start camera after the fade", startFrame, start));

    // The recording played back in a real window, in step to its quit: its pictures of the three
    // frames are the ones kept live.
    ExpectWindowShows(dir.path(), kRecording, 0,
                      {{kTwelvePicture, at(kTwelvePicture)[0], &twelve},
                       {kElevenPicture, at(kElevenPicture)[0], &eleven},
                       {kStartPicture, startFrame, &start}});
}

} // namespace

} // namespace BrewRoomsEndToEndTests
