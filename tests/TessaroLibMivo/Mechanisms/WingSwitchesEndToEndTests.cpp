// The sample's levers, ring rope, doors and music trigger, recorded live and played back: the hero
// walks left from his start into the wing, where the trigger at the entrance asks for its sting,
// and stops on the hatch; turned to the lever beside it he pulls it, its toggle of the wing's
// switch opens the hatch under him and he drops into the camera below. He walks right into the
// ring's camera, hops up to the ring and hangs on it; its pull and release set the ring's switch
// and the door beside it opens with its sound. Through that door he comes out in the camera above
// the wing, where the train door at the door closes behind him; back through the door and in
// again, the train door is built closed. That camera with the closed train door is a golden
// picture, and the same frame of the recording played in a real window shows it.
#include "Animation/Animation.hpp"
#include "Core/SwitchStates.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Mechanisms/TrainDoor.hpp"
#include "Mechanisms/TrapDoor.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/DoorFiles.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace WingSwitchesEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "switches.rec";
constexpr const char* kTrainDoorPicture = "traindoor.vram";
constexpr s32 kUnit = 0x10000;
// The upper camera's cell: its left and top.
constexpr s32 kUpperCameraLeft = 0;
constexpr s32 kUpperCameraTop = 4 * 260;

// The upper camera with the train door built closed, kPictureDelay frames after the hero stands
// again: the FNV-1a hash of video memory's display area (Fixtures::Fnv1a64 of its words, row by
// row). To renew it when the picture changes on purpose (the train door's or the hero's figures,
// the renderer, the layout): look at the picture first (the upper camera's colour, the closed train
// door's picture over the hero at the door), make sure the other checks here pass, then take the
// value the failure prints.
constexpr std::size_t kPictureDelay = 20;
constexpr u64 kExpectedTrainDoorPictureHash = 0x42D9C886CFC4DA6Eull;

// Where he stops on the wing's floor left of the hatch.
constexpr s32 kPastTheHatch = 38;

constexpr u16 kPullingLever = 99;
constexpr u16 kHangingOnRing = 70;
constexpr u16 kDoorEnter = 114;
constexpr u16 kDoorExit = 115;

// The door's sound: effect 57 at volume 90 (a full-size plain door) with pitch 900, then with 0.
constexpr s32 kDoorSound = 57;
constexpr s16 kDoorVolume = 90;
// Sound kind 1 of levers and rings: effect 20, at 80 + 25 a side for a lever, 60 + 10 for a ring.
constexpr s32 kSwitchSound = 20;

// The camera's plain door (the train door shares the door's type; a door forgets its number once
// the hero is not walking through it).
const Door* LivePlainDoor()
{
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        if (!door->mFlags.Get(BaseGameObject::kDead) && !dynamic_cast<const TrainDoor*>(door))
        {
            return door;
        }
    }
    return nullptr;
}

const TrainDoor* LiveTrainDoor()
{
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        if (!door->mFlags.Get(BaseGameObject::kDead))
        {
            if (const auto* train = dynamic_cast<const TrainDoor*>(door))
            {
                return train;
            }
        }
    }
    return nullptr;
}

s32 HeroId()
{
    for (const BaseZaduzGameObject* hero : Fixtures::ObjectsOfType<BaseZaduzGameObject>(MivoTypes::eJex_69))
    {
        return hero->mObjectId;
    }
    return -1;
}

bool HeroFacesLeft()
{
    for (const BaseZaduzGameObject* hero : Fixtures::ObjectsOfType<BaseZaduzGameObject>(MivoTypes::eJex_69))
    {
        return (hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    }
    return false;
}

// The hero, the camera and the frame: x, y, motion, facing left, camera, frame.
void MarkHero(const std::string& name)
{
    const HeroState hero = *LiveHero();
    Mark(name, {hero.x, hero.y, hero.motion, HeroFacesLeft() ? 1 : 0, gMap_5C3030.currentCamera,
                static_cast<long long>(Lockstep::Frames())});
}

bool HasEffect(const std::vector<Fixtures::SoundCalls::Effect>& effects, s32 id, s16 volume, s32 pitch)
{
    return std::any_of(effects.begin(), effects.end(), [&](const Fixtures::SoundCalls::Effect& e) {
        return e.id == id && e.volume == volume && e.pitch == pitch && e.scaleRaw == kUnit;
    });
}

// The definition's plays at these volumes, 0 without one.
long long DefinitionPlays(const std::vector<Fixtures::SoundCalls::Definition>& played, s32 effect, s16 left, s16 right)
{
    return std::count_if(played.begin(), played.end(), [&](const Fixtures::SoundCalls::Definition& d) {
        return d.def == &sSfxEntries_55C2A0[effect] && d.left == left && d.right == right;
    });
}

void SwitchesScript()
{
    // What the game asks of the sound layer from here on.
    static Fixtures::SoundCalls sounds;
    if (!WaitForHero([](const HeroState& hero) { return Lockstep::Frames() >= SceneStartFrame() + 30 && hero.motion == 0; }))
    {
        return GiveUp("start");
    }

    // Left into the wing, watching for the sting its entrance's trigger asks for, over the hatch
    // to the floor beyond it; then back right onto the hatch, stopping at the lever's pulling
    // place, facing it. (A walk that stops on a place it has almost reached puts him there
    // without moving him along the floor: walking onto the hatch from the left keeps him on its
    // line, as a rider.)
    static std::vector<long long> sMusic;
    static s32 sLetGo = 0;
    sLetGo = (Fixtures::SampleTrapDoorLeftX() - kPastTheHatch + kLetGoBefore) * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
    const bool pastHatch = WaitForHero([](const HeroState& hero) {
        const MusicController* music = pMusicController_5C3020;
        const MusicTrigger* trigger = LiveObject<MusicTrigger>(MivoTypes::eMusicTrigger_94);
        if (sMusic.empty() && music && trigger && music->mKind == MusicController::MusicTypes::eSting_10 &&
            music->mOwnerId == trigger->mObjectId)
        {
            sMusic = {hero.x, gMap_5C3030.currentCamera, static_cast<long long>(music->mKind),
                      trigger->mMusicTriggerFlags, static_cast<long long>(Lockstep::Frames())};
        }
        return hero.x <= sLetGo;
    });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
    if (!pastHatch || !WaitForStanding())
    {
        return GiveUp("pastTheHatch");
    }
    Mark("music", sMusic);
    MarkHero("pastHatch");
    if (!WalkTo(Fixtures::SampleLeverPullX()))
    {
        return GiveUp("ontoTheHatch");
    }
    MarkHero("facingLever");
    sounds.Clear();
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30))
    {
        return GiveUp("pullTheLever");
    }
    if (!Lockstep::WaitUntil([] { return SwitchStates_Get_466020(Fixtures::kSampleWingSwitch) != 0; }, 60))
    {
        return GiveUp("leverSwitch");
    }
    const Lever* lever = LiveObject<Lever>(MivoTypes::eLever_139);
    Mark("lever", {SwitchStates_Get_466020(Fixtures::kSampleWingSwitch), lever ? lever->mState : -1,
                   DefinitionPlays(sounds.Definitions(), kSwitchSound, 105, 105)});

    // The hatch opens under him: down into the lower camera.
    if (!WaitForHero([](const HeroState& hero) { return hero.y > (Fixtures::SampleFloorY() + 10) * kUnit; }, 120) ||
        !WaitForStanding())
    {
        return GiveUp("throughTheHatch");
    }
    const TrapDoor* hatch = LiveObject<TrapDoor>(MivoTypes::eTrapDoor_142);
    MarkHero("dropped");
    Mark("hatch", {hatch ? hatch->mState : -1});

    // Right into the ring's camera, under the ring; a hop catches it.
    if (!WalkTo(Fixtures::SampleRingX()))
    {
        return GiveUp("toTheRing");
    }
    MarkHero("underRing");
    const Door* closed = LivePlainDoor();
    Mark("doorBefore", {closed ? closed->mState : -1,
                        closed && (closed->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0});
    sounds.Clear();
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, kHangingOnRing, 60))
    {
        return GiveUp("catchTheRing");
    }
    const PullRingRope* ring = LiveObject<PullRingRope>(MivoTypes::ePullRingRope_103);
    MarkHero("hanging");
    Mark("ringHeld", {ring ? ring->mState : -1, ring && ring->mPullerId == HeroId() ? 1 : 0});
    if (!Lockstep::WaitUntil([] {
            const Door* door = LivePlainDoor();
            return door && door->mState == Door::eOpen_0;
        }, 120) ||
        !WaitForStanding())
    {
        return GiveUp("doorOpens");
    }
    const Door* opened = LivePlainDoor();
    ring = LiveObject<PullRingRope>(MivoTypes::ePullRingRope_103);
    MarkHero("letGo");
    Mark("ringDoor", {SwitchStates_Get_466020(Fixtures::kSampleRingSwitch), ring ? ring->mState : -1,
                      opened ? opened->mState : -1, HasEffect(sounds.Effects(), kDoorSound, kDoorVolume, 900),
                      HasEffect(sounds.Effects(), kDoorSound, kDoorVolume, 0),
                      DefinitionPlays(sounds.Definitions(), kSwitchSound, 70, 70)});

    // To the door and through it, out in the upper camera; the train door closes behind him.
    if (!WalkTo(Fixtures::SampleRingDoorX()))
    {
        return GiveUp("toTheDoor");
    }
    MarkHero("atDoor");
    static std::vector<long long> sTrainOnArrival;
    const bool entered = HoldKeyUntilMotion(SDL_SCANCODE_UP, kDoorEnter, 30);
    // While he walks out, the train door stands open.
    if (!entered || !WaitForHero([](const HeroState& hero) {
            const TrainDoor* train = LiveTrainDoor();
            if (gMap_5C3030.currentCamera == Fixtures::kSampleUpperCamera && hero.motion == kDoorExit && train &&
                sTrainOnArrival.empty())
            {
                sTrainOnArrival = {train->mState, (train->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0};
            }
            return gMap_5C3030.currentCamera == Fixtures::kSampleUpperCamera && hero.motion == 0;
        }))
    {
        return GiveUp("throughToTheUpperCamera");
    }
    MarkHero("upper");
    Mark("trainOnArrival", sTrainOnArrival);
    if (!Lockstep::WaitUntil([] { return LiveTrainDoor() && LiveTrainDoor()->mState == Door::eClosed_1; }, 10))
    {
        return GiveUp("trainDoorCloses");
    }
    Mark("trainClosed", {LiveTrainDoor()->mState, static_cast<long long>(Lockstep::Frames())});

    // Back through to the ring's camera, and in again: the train door is built closed.
    if (!GoThroughTheDoor(Fixtures::kSampleRingCamera))
    {
        return GiveUp("back");
    }
    MarkHero("back");
    static std::vector<long long> sTrainAgain;
    sTrainAgain.clear();
    const bool enteredAgain = HoldKeyUntilMotion(SDL_SCANCODE_UP, kDoorEnter, 30);
    if (!enteredAgain || !WaitForHero([](const HeroState& hero) {
            const TrainDoor* train = LiveTrainDoor();
            if (gMap_5C3030.currentCamera == Fixtures::kSampleUpperCamera && train && sTrainAgain.empty())
            {
                sTrainAgain = {train->mState, hero.motion,
                               (train->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0};
            }
            return gMap_5C3030.currentCamera == Fixtures::kSampleUpperCamera && hero.motion == 0;
        }))
    {
        return GiveUp("inAgain");
    }
    Mark("trainAgain", sTrainAgain);
    MarkHero("upperAgain");
    Lockstep::WaitFrames(kPictureDelay);
    KeepDisplayPicture(kTrainDoorPicture);
    MarkHero(kTrainDoorPicture);
    Lockstep::WaitFrames(5);
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(WingSwitchesEndToEndTest, TheLeverDropsTheHeroTheRingOpensTheDoorAndTheTrainDoorClosesBehindHimForGood)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &SwitchesScript, kTrainDoorPicture, marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    enum Field
    {
        kX,
        kY,
        kMotion,
        kFacingLeft,
        kCamera,
        kFrame
    };
    const long long floorY = Fixtures::SampleFloorY() * kUnit;
    const long long lowerY = Fixtures::SampleLowerFloorY() * kUnit;
    const long long upperY = Fixtures::SampleUpperFloorY() * kUnit;

    // The wing's entrance trigger asked for its sting as he walked in from the left camera, at the
    // wing's right edge, waiting no more.
    ASSERT_EQ(at("music").size(), 5u) << Describe(marks);
    EXPECT_EQ(at("music")[1], Fixtures::kSampleWingCamera);
    EXPECT_GE(at("music")[0], 345 * kUnit);
    EXPECT_EQ(at("music")[2], static_cast<long long>(MusicController::MusicTypes::eSting_10));
    EXPECT_EQ(at("music")[3] & MusicTrigger::kWaitForCharacter, 0);
    EXPECT_TRUE(at("music")[3] & MusicTrigger::kPlaying);

    // On the hatch at the lever's place, turned to it; the pull toggled the wing's switch on, with
    // the lever's sound of kind 1 at 105 a side.
    EXPECT_EQ(at("pastHatch")[kCamera], Fixtures::kSampleWingCamera);
    EXPECT_EQ(at("pastHatch")[kX], (Fixtures::SampleTrapDoorLeftX() - kPastTheHatch) * kUnit);
    EXPECT_EQ(at("pastHatch")[kY], floorY);
    EXPECT_EQ(at("facingLever")[kX], Fixtures::SampleLeverPullX() * kUnit);
    EXPECT_EQ(at("facingLever")[kY], floorY);
    EXPECT_EQ(at("facingLever")[kFacingLeft], 0);
    EXPECT_EQ(at("lever")[0], 1);
    EXPECT_EQ(at("lever")[2], 1) << "the lever's on sound";

    // The open hatch dropped him onto the lower floor, under it, alive.
    EXPECT_EQ(at("hatch")[0], TrapDoor::eOpen_2);
    EXPECT_EQ(at("dropped")[kCamera], Fixtures::kSampleLowerWingCamera);
    EXPECT_EQ(at("dropped")[kY], lowerY);
    EXPECT_GE(at("dropped")[kX], Fixtures::SampleTrapDoorLeftX() * kUnit);
    EXPECT_LE(at("dropped")[kX], Fixtures::SampleTrapDoorRightX() * kUnit);

    // Under the ring in its camera, the door beyond it closed and drawn; he hangs on the ring as
    // its puller; its release set the ring's switch and the door opened with its sound.
    EXPECT_EQ(at("underRing")[kCamera], Fixtures::kSampleRingCamera);
    EXPECT_EQ(at("underRing")[kX], Fixtures::SampleRingX() * kUnit);
    EXPECT_EQ(at("underRing")[kY], lowerY);
    EXPECT_EQ(at("doorBefore"), (std::vector<long long>{Door::eClosed_1, 1}));
    EXPECT_EQ(at("ringHeld"), (std::vector<long long>{PullRingRope::ePullingDown_1, 1}));
    EXPECT_EQ(at("letGo")[kY], lowerY) << "back on the floor";
    EXPECT_EQ(at("ringDoor"), (std::vector<long long>{1, PullRingRope::eIdle_0, Door::eOpen_0, 1, 1, 1}))
        << "switch, ring, door, the door's two sounds, the ring's on sound";

    // Through the door he came out of the upper camera's door, the train door open while he walked
    // out and closed as soon as he stood.
    EXPECT_EQ(at("atDoor")[kX], Fixtures::SampleRingDoorX() * kUnit);
    EXPECT_EQ(at("upper")[kCamera], Fixtures::kSampleUpperCamera);
    EXPECT_EQ(at("upper")[kX], Fixtures::SampleUpperDoorX() * kUnit);
    EXPECT_NEAR(at("upper")[kY], upperY, kUnit) << "on the floor, as the door's floor ray's hit puts him";
    EXPECT_EQ(at("trainOnArrival"), (std::vector<long long>{Door::eOpen_0, 0}));
    EXPECT_EQ(at("trainClosed")[0], Door::eClosed_1);
    EXPECT_LE(at("trainClosed")[1] - at("upper")[kFrame], 1);

    // Back in the ring's camera by the door, whose switch keeps it open; in again, the train door
    // stood closed and drawn from the first frame, while he still walked through.
    EXPECT_EQ(at("back")[kCamera], Fixtures::kSampleRingCamera);
    EXPECT_EQ(at("back")[kX], Fixtures::SampleRingDoorX() * kUnit);
    ASSERT_EQ(at("trainAgain").size(), 3u) << Describe(marks);
    EXPECT_EQ(at("trainAgain")[0], Door::eClosed_1);
    EXPECT_TRUE(at("trainAgain")[1] == kDoorEnter || at("trainAgain")[1] == kDoorExit) << at("trainAgain")[1];
    EXPECT_EQ(at("trainAgain")[2], 1);
    EXPECT_EQ(at("upperAgain")[kX], Fixtures::SampleUpperDoorX() * kUnit);

    // The golden picture: the upper camera, the closed train door at its door.
    const long long pictureFrame = at(kTrainDoorPicture)[kFrame];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kTrainDoorPicture, kExpectedTrainDoorPictureHash,
                                                "the upper camera", pictureFrame, picture));
    const Rgb5 upperColour = PartsOf(Fixtures::SampleCameraColour(Fixtures::kSampleUpperCamera));
    EXPECT_EQ(PartsOf(picture.at(2)), upperColour) << "the upper camera shows";
    const s32 doorColumn = ScaleX_PsxToPc(Fixtures::SampleUpperDoorX() - kUpperCameraLeft, 0);
    const s32 doorLine = Fixtures::SampleUpperFloorY() - kUpperCameraTop - 10;
    EXPECT_NE(PartsOf(picture.at(static_cast<std::size_t>(doorLine * kVramDisplayWidth + doorColumn))), upperColour)
        << "the closed train door at the door";
    EXPECT_EQ(PartsOf(picture.at(static_cast<std::size_t>(doorLine * kVramDisplayWidth + doorColumn + 40))), upperColour)
        << "nothing beside it";

    // The same recording in a real window: its picture of that frame is the kept one.
    ExpectPlaysBackAndWindowShows(dir.path(), kRecording, pictureFrame, picture);
}

} // namespace

} // namespace WingSwitchesEndToEndTests
