// The sample's mechanisms wing, recorded live and played back: the hero walks left from his start
// into the wing over the closed hatch and onto the lift; rides it down into the camera below, the
// camera following him, and back up; walks to the camera hand stone, whose touch sets the wing's
// switch; back in the wing the open hatch drops him onto the lower camera's floor, where the lift
// mover has sent the lift; a quick save there, a ride up and a quick load put the lift back below.
// The lower camera with the hero on the lift, after the load, is a golden picture, and the same
// frame of the recording played in a real window shows it.
#include "Animation/Animation.hpp"
#include "Core/SwitchStates.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/TrapDoor.hpp"
#include "Renderer/ScreenScale.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace MechanismsWingEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "wing.rec";
constexpr const char* kLiftPicture = "lift.vram";
constexpr std::uint16_t kLiftType = 78;
constexpr s32 kUnit = 0x10000;
// The wing's column of cells and the top of the lower camera's.
constexpr s32 kWingLeft = 0;
constexpr s32 kLowerCameraTop = 6 * 260;

// The lower camera after the quick load, kPictureDelay frames after he stands again: the FNV-1a
// hash of video memory's display area (Fixtures::Fnv1a64 of its words, row by row). To renew it
// when the picture changes on purpose (the lift's or the hero's figures, the renderer, the wing's
// layout): look at the picture first (the lower camera's colour, the platform under the hero with
// its wheel, the shaft's two ropes running up from it), make sure the other checks here pass, then
// take the value the failure prints.
constexpr std::size_t kPictureDelay = 20;
constexpr u64 kExpectedLiftPictureHash = 0x5D802AEA03810F96ull;

// Hand stone: the iris closes in 22 frames and each camera's fade from black takes 32.
constexpr std::size_t kFramesPerStoneCamera = 90;

LiftPoint* LiveLift()
{
    return LiveObject<LiftPoint>(MivoTypes::eLiftPoint_78);
}

bool LiftAt(bool bottom)
{
    LiftPoint* lift = LiveLift();
    return lift && (bottom ? lift->vOnBottomFloor_4618F0() : lift->vOnTopFloor_461890()) &&
           !(lift->mPlatformFlags & PlatformBase::kMoving);
}

// The hero, the camera and the lift as the held frame has them: x, y, motion, health, camera, the
// lift's y (0 without one), its floor flags and the frame.
void MarkWing(const std::string& name)
{
    const HeroState hero = *LiveHero();
    LiftPoint* lift = LiveLift();
    Mark(name, {hero.x, hero.y, hero.motion, hero.health, gMap_5C3030.currentCamera, lift ? lift->mPosY.fpValue : 0,
                lift ? lift->mLiftFlags : -1, static_cast<long long>(Lockstep::Frames())});
}

// From the right onto the lift: he stops at its middle.
bool WalkLeftOntoTheLift()
{
    return WalkTo(Fixtures::SampleLiftX());
}

// Down takes hold of the lift; then the key given is held until the lift stands at that end, and
// let go, and he lets go of the lift.
bool RideTheLift(s32 scancode, bool toBottom)
{
    constexpr u16 kHoldingTheLift = 123;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_DOWN);
    if (!WaitForHero([](const HeroState& hero) { return hero.motion == kHoldingTheLift; }, 60))
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_DOWN);
        return false;
    }
    if (scancode != SDL_SCANCODE_DOWN)
    {
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_DOWN);
        PushKey(Sdl::kEventKeyDown, scancode);
    }
    const bool arrived = Lockstep::WaitUntil([toBottom] { return LiftAt(toBottom); }, 300);
    PushKey(Sdl::kEventKeyUp, scancode);
    return arrived && WaitForStanding();
}

void WingScript()
{
    static const s32 sStoneLeft = (Fixtures::SampleHandStoneX() - Fixtures::kSampleHandStoneHalfWidth) * kUnit;
    if (!WaitForHero([](const HeroState& hero) { return Lockstep::Frames() >= SceneStartFrame() + 30 && hero.motion == 0; }))
    {
        return GiveUp("start");
    }

    // Left through the movie and the left camera into the wing, over the closed hatch, onto the lift.
    if (!WalkLeftOntoTheLift())
    {
        return GiveUp("toTheLift");
    }
    MarkWing("onLift");

    if (!RideTheLift(SDL_SCANCODE_DOWN, true))
    {
        return GiveUp("rideDown");
    }
    MarkWing("rodeDown");
    if (!RideTheLift(SDL_SCANCODE_UP, false))
    {
        return GiveUp("rideUp");
    }
    MarkWing("rodeUp");

    // Right to the hand stone, let go just past its left edge so that he stops on it, and Up; Enter
    // once each of its cameras has shown.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool atStone = WaitForHero([](const HeroState& hero) { return hero.x >= sStoneLeft + 5 * kUnit; });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!atStone || !WaitForStanding())
    {
        return GiveUp("toTheStone");
    }
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, 86, 30))
    {
        return GiveUp("touchTheStone");
    }
    for (int camera = 0; camera < 2; ++camera)
    {
        Lockstep::WaitFrames(kFramesPerStoneCamera);
        PressKey(SDL_SCANCODE_RETURN);
    }
    if (!WaitForHero([](const HeroState& hero) { return hero.motion == 87; }) || !WaitForStanding())
    {
        return GiveUp("stoneTour");
    }
    const TrapDoor* hatch = LiveObject<const TrapDoor>(MivoTypes::eTrapDoor_142);
    Mark("stone", {SwitchStates_Get_466020(Fixtures::kSampleWingSwitch), hatch ? hatch->mState : -1,
                   hatch && hatch->mPlatformCollisionLine ? 1 : 0});

    // Left again: the open hatch drops him onto the lower floor. Let go once he falls.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
    const bool fell =
        WaitForHero([](const HeroState& hero) { return hero.y > (Fixtures::SampleFloorY() + 10) * kUnit; });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
    if (!fell || !WaitForStanding())
    {
        return GiveUp("throughTheHatch");
    }
    MarkWing("dropped");

    // The mover has sent the lift down: onto it, and a quick save.
    if (!Lockstep::WaitUntil([] { return LiftAt(true); }, 60))
    {
        return GiveUp("liftBelow");
    }
    if (!WalkLeftOntoTheLift())
    {
        return GiveUp("ontoTheLiftBelow");
    }
    MarkWing("onLiftBelow");
    PressKey(SDL_SCANCODE_F5);
    MarkWing("saved");

    if (!RideTheLift(SDL_SCANCODE_UP, false))
    {
        return GiveUp("rideUpAgain");
    }
    MarkWing("rodeUpAgain");

    PressKey(SDL_SCANCODE_F6);
    Lockstep::WaitFrames(10);
    if (!WaitForStanding() || !Lockstep::WaitUntil([] { return LiftAt(true); }, 60))
    {
        return GiveUp("quickLoad");
    }
    MarkWing("loaded");
    Lockstep::WaitFrames(kPictureDelay);
    KeepDisplayPicture(kLiftPicture);
    MarkWing(kLiftPicture);
    Lockstep::WaitFrames(5);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(MechanismsWingEndToEndTest, TheHeroRidesTheLiftDropsThroughTheOpenHatchAndAQuickLoadPutsTheLiftBackBelow)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &WingScript, kLiftPicture, marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    enum Field
    {
        kX,
        kY,
        kMotion,
        kHealth,
        kCamera,
        kLiftY,
        kLiftFlags,
        kFrame
    };
    const long long floorY = Fixtures::SampleFloorY() * kUnit;
    const long long lowerY = Fixtures::SampleLowerFloorY() * kUnit;
    const long long liftX = Fixtures::SampleLiftX() * kUnit;
    const long long depth = Fixtures::kSampleLowerFloorDepth * kUnit;
    const int wing = Fixtures::kSampleWingCamera;
    const int lower = Fixtures::kSampleLowerWingCamera;

    // On the lift at the top, in its middle; carried down into the camera below and back up.
    EXPECT_EQ(at("onLift")[kCamera], wing);
    EXPECT_EQ(at("onLift")[kX], liftX);
    EXPECT_EQ(at("onLift")[kY], floorY);
    EXPECT_TRUE(at("onLift")[kLiftFlags] & LiftPoint::kTopFloor);
    const long long topLiftY = at("onLift")[kLiftY];
    EXPECT_EQ(at("rodeDown")[kCamera], lower);
    EXPECT_EQ(at("rodeDown")[kY], lowerY);
    EXPECT_EQ(at("rodeDown")[kLiftY], topLiftY + depth);
    EXPECT_EQ(at("rodeUp")[kCamera], wing);
    EXPECT_EQ(at("rodeUp")[kY], floorY);
    EXPECT_EQ(at("rodeUp")[kLiftY], topLiftY);

    // The stone set the switch, which opened the hatch and took its floor away.
    EXPECT_EQ(at("stone"), (std::vector<long long>{1, TrapDoor::eOpen_2, 0}));

    // Through the hatch onto the lower floor, alive, between the shaft and the floor's end; the lift
    // had come down to him.
    EXPECT_EQ(at("dropped")[kCamera], lower);
    EXPECT_EQ(at("dropped")[kY], lowerY);
    EXPECT_EQ(at("dropped")[kHealth], kUnit);
    EXPECT_GT(at("dropped")[kX], Fixtures::SampleLiftRightX() * kUnit);
    EXPECT_EQ(at("onLiftBelow")[kX], liftX);
    EXPECT_EQ(at("onLiftBelow")[kLiftY], topLiftY + depth);
    EXPECT_EQ(at("rodeUpAgain")[kLiftY], topLiftY);
    EXPECT_EQ(at("rodeUpAgain")[kCamera], wing);

    // The quick load put the lift back below, and him on it, where the quick save was made.
    EXPECT_EQ(at("loaded")[kLiftY], topLiftY + depth);
    EXPECT_TRUE(at("loaded")[kLiftFlags] & LiftPoint::kBottomFloor);
    EXPECT_EQ(at("loaded")[kCamera], lower);
    EXPECT_EQ(at("loaded")[kX], at("saved")[kX]);
    EXPECT_EQ(at("loaded")[kY], at("saved")[kY]);

    // Frame by frame, as recorded: he walks over the closed hatch on the wing's floor before he
    // first stands on the lift; wherever he holds the lift and it moves, he stays on its line.
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kRecording);
    const std::vector<std::vector<HeroState>> heroes = LivingStatesByFrame(bytes, kHeroType);
    const std::vector<std::vector<HeroState>> lifts = LivingStatesByFrame(bytes, kLiftType);
    const s32 hatchLeft = Fixtures::SampleTrapDoorLeftX() * kUnit;
    const s32 hatchRight = Fixtures::SampleTrapDoorRightX() * kUnit;
    std::size_t overHatch = 0;
    std::size_t firstOnLift = 0;
    for (std::size_t i = 0; i < heroes.size() && !firstOnLift; ++i)
    {
        if (heroes[i].size() != 1)
        {
            continue;
        }
        const HeroState& hero = heroes[i].front();
        if (hero.x == liftX && hero.y == floorY && hero.motion == 0)
        {
            firstOnLift = i;
        }
        else if (hero.x > hatchLeft && hero.x < hatchRight)
        {
            EXPECT_EQ(hero.y, floorY) << "frame " << i;
            ++overHatch;
        }
    }
    EXPECT_GT(firstOnLift, 0u);
    EXPECT_GT(overHatch, 10u);
    // His first walk off an edge is into the open hatch, from the wing's floor.
    constexpr std::uint16_t kWalkOffEdge = 93;
    const std::vector<HeroState> states = HeroStates(bytes);
    const auto offEdge = std::find_if(states.begin(), states.end(),
                                      [](const HeroState& hero) { return hero.motion == kWalkOffEdge; });
    ASSERT_NE(offEdge, states.end());
    EXPECT_GE(offEdge->x, hatchLeft);
    EXPECT_LE(offEdge->x, hatchRight);
    EXPECT_EQ(offEdge->y, floorY);
    std::size_t carried = 0;
    std::vector<std::uint16_t> liftMotions;
    for (std::size_t i = 1; i < heroes.size(); ++i)
    {
        if (heroes[i].size() != 1 || lifts[i].size() != 1 || lifts[i - 1].size() != 1)
        {
            continue;
        }
        const HeroState& hero = heroes[i].front();
        if (hero.motion >= 121 && hero.motion <= 125 && (liftMotions.empty() || liftMotions.back() != hero.motion))
        {
            liftMotions.push_back(hero.motion);
        }
        const s32 moved = lifts[i].front().y - lifts[i - 1].front().y;
        if ((hero.motion == 124 || hero.motion == 125) && moved != 0)
        {
            EXPECT_LE(std::abs(moved), 4 * kUnit) << "frame " << i;
            EXPECT_EQ(hero.y - lifts[i].front().y, floorY - topLiftY) << "frame " << i;
            ++carried;
        }
    }
    EXPECT_GE(carried, 3 * static_cast<std::size_t>(Fixtures::kSampleLowerFloorDepth / 4));
    const std::vector<std::uint16_t> rideDown = {121, 123, 125, 123, 122};
    const std::vector<std::uint16_t> rideUp = {121, 123, 124, 123, 122};
    EXPECT_NE(std::search(liftMotions.begin(), liftMotions.end(), rideDown.begin(), rideDown.end()), liftMotions.end())
        << ::testing::PrintToString(liftMotions);
    EXPECT_NE(std::search(liftMotions.begin(), liftMotions.end(), rideUp.begin(), rideUp.end()), liftMotions.end())
        << ::testing::PrintToString(liftMotions);

    // The golden picture: the lower camera with him standing on the lift.
    const long long pictureFrame = at(kLiftPicture)[kFrame];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kLiftPicture, kExpectedLiftPictureHash,
                                                "the lower camera", pictureFrame, picture));
    const Rgb5 lowerColour = PartsOf(Fixtures::SampleCameraColour(lower));
    EXPECT_EQ(PartsOf(picture.at(2)), lowerColour) << "the lower camera shows";
    const s32 liftColumn = ScaleX_PsxToPc(Fixtures::SampleLiftX() - kWingLeft, 0);
    const s32 underFeet = Fixtures::SampleLowerFloorY() - kLowerCameraTop + 4;
    EXPECT_NE(PartsOf(picture.at(static_cast<std::size_t>(underFeet * kVramDisplayWidth + liftColumn))), lowerColour)
        << "the platform under his feet";
    // The ropes hang 10 left and 13 right of the lift's centre, from the top of the screen down.
    for (const s32 ropeX : {Fixtures::SampleLiftX() - 10, Fixtures::SampleLiftX() + 13})
    {
        const s32 ropeColumn = ScaleX_PsxToPc(ropeX - kWingLeft, 0);
        EXPECT_NE(PartsOf(picture.at(static_cast<std::size_t>(10 * kVramDisplayWidth + ropeColumn))), lowerColour)
            << "a rope at " << ropeX;
    }

    // The same recording in a real window: its picture of that frame is the kept one.
    ExpectPlaysBackAndWindowShows(dir.path(), kRecording, pictureFrame, picture);
}

} // namespace

} // namespace MechanismsWingEndToEndTests
