// The sample's pads and drill, recorded live and played back: the hero walks left from his start
// to the open door into the machine rooms and through it into the track room, then through its
// door to the pad room. On the pad he pulls the lever beside it; its toggle of the pad's switch
// sets the pad going, its electrocution flashes him and he vanishes, and he reappears
// on the partner pad in the partner camera, on its floor. There the drill over the passage runs
// down and back from its first update; once it rests again he walks under it and stops past it,
// and it runs again behind him: it never touched him, and every recorded frame has him alive at
// full health. The partner camera with him past the resting drill is a golden picture, and the
// same frame of the recording played in a real window shows it.
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Mechanisms/Drill.hpp"
#include "Mechanisms/Teleporter.hpp"
#include "Renderer/ScreenScale.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TeleporterEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "pads.rec";
constexpr const char* kPartnerPicture = "partner.vram";
constexpr s32 kUnit = 0x10000;
// The partner camera's cell (3, 3): its left and top.
constexpr s32 kPartnerLeft = 3 * 375;
constexpr s32 kPartnerTop = 3 * 260;

// The partner camera with the hero standing past the resting drill, the first frame he stands
// there: the FNV-1a hash of video memory's display area (Fixtures::Fnv1a64 of its words, row by
// row). To renew it when the picture changes on purpose (the pads', the drill's or the hero's
// figures, the renderer, the layout): look at the picture first (the partner camera's colour, the
// pad at the left, the drill at rest over the passage, the hero right of it), make sure the other
// checks here pass, then take the value the failure prints.
constexpr u64 kExpectedPartnerPictureHash = 0xE18BB4885283ADA3ull;

constexpr u16 kPullingLever = 99;

const BaseZaduzGameObject* Hero()
{
    for (const BaseZaduzGameObject* hero : Fixtures::ObjectsOfType<BaseZaduzGameObject>(MivoTypes::eJex_69))
    {
        return hero;
    }
    return nullptr;
}

bool HeroDrawn()
{
    const BaseZaduzGameObject* hero = Hero();
    return hero && (hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
}

bool HeroTeleporting()
{
    const BaseZaduzGameObject* hero = Hero();
    return hero && (hero->mLivingFlags & BaseZaduzGameObject::kTeleporting) != 0;
}

bool HeroFacesLeft()
{
    const BaseZaduzGameObject* hero = Hero();
    return hero && (hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

// The hero, the camera and the frame: x, y, motion, health, facing left, dead, camera, frame.
void MarkHero(const std::string& name)
{
    const HeroState hero = *LiveHero();
    Mark(name, {hero.x, hero.y, hero.motion, hero.health, HeroFacesLeft() ? 1 : 0,
                Hero()->mFlags.Get(BaseGameObject::kDead) ? 1 : 0, gMap_5C3030.currentCamera, Frame()});
}

const Drill* LiveDrill()
{
    return LiveObject<Drill>(MivoTypes::eDrill_30);
}

long long DrillState()
{
    const Drill* drill = LiveDrill();
    return drill ? drill->mState : -1;
}

// The frames left of the drill's rest; -1 without a resting drill.
long long DrillRestLeft()
{
    const Drill* drill = LiveDrill();
    return drill && drill->mState == Drill::eResting_0
               ? static_cast<long long>(drill->mRestTimer) - static_cast<long long>(sGnFrame_5C1B84)
               : -1;
}

// The teleporter that started the teleport, the pad room's own: any live one past waiting.
const Teleporter* TeleportingPad()
{
    for (const Teleporter* pad : Fixtures::ObjectsOfClass<Teleporter>())
    {
        if (!pad->mFlags.Get(BaseGameObject::kDead) && pad->mState != Teleporter::eWaitForSwitch_0)
        {
            return pad;
        }
    }
    return nullptr;
}

// The teleport as it is seen from the switch's change on: the first frame of each of its stages,
// and the id of the pad that started it. (The pad goes on to the smoke and the camera change once
// the electrocution's first band has run through the hero's palette.)
struct TeleportSeen
{
    long long departing = -1;
    long long padId = -1;
    long long hidden = -1;
    long long partnerCamera = -1;
    long long shown = -1;
    // Whether the hero was drawn in any frame between hidden and shown.
    long long drawnWhileAway = 0;
};

TeleportSeen& Teleport()
{
    static TeleportSeen seen;
    return seen;
}

void WatchTeleport()
{
    TeleportSeen& seen = Teleport();
    const auto first = [](long long& frame, bool now) {
        if (frame < 0 && now)
        {
            frame = Frame();
        }
    };
    const Teleporter* pad = TeleportingPad();
    if (seen.departing < 0 && pad && HeroTeleporting())
    {
        seen.departing = Frame();
        seen.padId = pad->mData.mTeleporterId;
    }
    first(seen.hidden, seen.departing >= 0 && !HeroDrawn());
    first(seen.partnerCamera, gMap_5C3030.currentCamera == Fixtures::kSamplePartnerPadCamera);
    first(seen.shown, seen.partnerCamera >= 0 && HeroDrawn() && !HeroTeleporting());
    if (seen.hidden >= 0 && seen.shown < 0 && HeroDrawn())
    {
        seen.drawnWhileAway = 1;
    }
}

// The live teleporters' ids.
std::vector<long long> LivePadIds()
{
    std::vector<long long> ids;
    for (const Teleporter* pad : Fixtures::ObjectsOfClass<Teleporter>())
    {
        if (!pad->mFlags.Get(BaseGameObject::kDead))
        {
            ids.push_back(pad->mData.mTeleporterId);
        }
    }
    return ids;
}

// The drill as he walks under it: the frames it was not at rest, and the lowest health he had.
struct PassSeen
{
    long long drillMoving = 0;
    long long lowestHealth = 0x7FFFFFFF;
};

PassSeen& Pass()
{
    static PassSeen seen;
    return seen;
}

void WatchPass(const HeroState& hero)
{
    PassSeen& seen = Pass();
    seen.drillMoving += DrillState() != Drill::eResting_0 ? 1 : 0;
    seen.lowestHealth = std::min<long long>(seen.lowestHealth, hero.health);
}

void PadsScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }

    // Left to the machine rooms' door, through it into the track room, to its door to the pad
    // room and through that.
    if (!WalkTo(Fixtures::SampleMachineDoorX()))
    {
        return GiveUp("toTheMachineDoor");
    }
    MarkHero("atMachineDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleTrackCamera))
    {
        return GiveUp("intoTheTrackRoom");
    }
    MarkHero("inTrackRoom");
    if (!WalkTo(Fixtures::SampleToPadsDoorX()))
    {
        return GiveUp("toThePadsDoor");
    }
    if (!GoThroughTheDoor(Fixtures::kSamplePadCamera))
    {
        return GiveUp("intoThePadRoom");
    }
    MarkHero("inPadRoom");

    // Onto the pad, at the lever's pulling place, facing it; the pull toggles the pad's switch.
    if (!WalkTo(Fixtures::SamplePadPullX()))
    {
        return GiveUp("ontoThePad");
    }
    MarkHero("onPad");
    Mark("padBefore", {Switch(Fixtures::kSamplePadSwitch)});
    Mark("padsHere", LivePadIds());
    if (!HoldKeyUntilMotion(SDL_SCANCODE_LCTRL, kPullingLever, 30))
    {
        return GiveUp("pullTheLever");
    }
    if (!Lockstep::WaitUntil([] { return Switch(Fixtures::kSamplePadSwitch) != 0; }, 60))
    {
        return GiveUp("padSwitch");
    }
    const long long switched = Frame();
    Mark("switched", {Switch(Fixtures::kSamplePadSwitch), switched});

    // The pad set going, he is gone, and drawn again on the partner pad in the partner camera.
    if (!Lockstep::WaitUntil([] {
            WatchTeleport();
            return Teleport().shown >= 0;
        }, 600))
    {
        Mark("teleportSoFar", {Teleport().departing, Teleport().hidden, Teleport().partnerCamera});
        return GiveUp("teleport");
    }
    MarkHero("arrived");
    Mark("teleport", {Teleport().departing - switched, Teleport().padId, Teleport().hidden - switched,
                      Teleport().partnerCamera - switched, Teleport().shown - switched, Teleport().drawnWhileAway});
    if (!WaitForStanding())
    {
        return GiveUp("standOnThePartnerPad");
    }
    MarkHero("onPartnerPad");
    Mark("padsThere", LivePadIds());

    // The drill runs from its first update; once it has come back to rest he walks under it to the
    // place past it, watching it and his health.
    static long long sRunSeen = -1;
    if (!Lockstep::WaitUntil([] {
            if (sRunSeen < 0 && DrillState() != Drill::eResting_0)
            {
                sRunSeen = Frame();
            }
            return sRunSeen >= 0 && DrillState() == Drill::eResting_0;
        }, 600))
    {
        return GiveUp("drillRests");
    }
    Mark("drillRests", {sRunSeen, Frame(), DrillRestLeft()});
    static s32 sLetGo = 0;
    sLetGo = (Fixtures::SamplePastDrillX() - kLetGoBefore) * kUnit;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool walked = WaitForHero([](const HeroState& hero) {
        WatchPass(hero);
        return hero.x >= sLetGo;
    });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!walked || !WaitForHero([](const HeroState& hero) {
            WatchPass(hero);
            return hero.motion == 0;
        }))
    {
        return GiveUp("underTheDrill");
    }
    KeepDisplayPicture(kPartnerPicture);
    MarkHero(kPartnerPicture);
    Mark("pass", {Pass().drillMoving, Pass().lowestHealth, DrillRestLeft()});

    // Behind him the drill runs again, down to its far end and back, and leaves him be.
    static long long sSecondRun = -1;
    if (!Lockstep::WaitUntil([] {
            if (sSecondRun < 0 && DrillState() != Drill::eResting_0)
            {
                sSecondRun = Frame();
            }
            return sSecondRun >= 0 && DrillState() == Drill::eResting_0;
        }, 600))
    {
        return GiveUp("drillRunsAgain");
    }
    MarkHero("afterSecondRun");
    Mark("secondRun", {sSecondRun, Frame()});
    WriteMarks();
    Fixtures::PushQuit();
}

TEST(TeleporterEndToEndTest, TheLeverOnThePadSendsTheHeroToThePartnerPadAndHeWalksUnhurtUnderTheRestingDrill)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &PadsScript, "secondRun", marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };
    enum Field
    {
        kX,
        kY,
        kMotion,
        kHealth,
        kFacingLeft,
        kDead,
        kCamera,
        kFrame
    };
    const auto floorOf = [](int camera) { return static_cast<long long>(Fixtures::SampleRoomFloorY(camera)) * kUnit; };

    // Through the start camera's open door into the track room, by its door back; through the door
    // to the pads into the pad room, by its door back.
    EXPECT_EQ(at("atMachineDoor")[kCamera], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("atMachineDoor")[kX], Fixtures::SampleMachineDoorX() * kUnit);
    EXPECT_EQ(at("inTrackRoom")[kCamera], Fixtures::kSampleTrackCamera);
    EXPECT_EQ(at("inTrackRoom")[kX], Fixtures::SampleTrackDoorX() * kUnit);
    EXPECT_NEAR(at("inTrackRoom")[kY], floorOf(Fixtures::kSampleTrackCamera), kUnit);
    EXPECT_EQ(at("inPadRoom")[kCamera], Fixtures::kSamplePadCamera);
    EXPECT_EQ(at("inPadRoom")[kX], Fixtures::SamplePadDoorX() * kUnit);
    EXPECT_NEAR(at("inPadRoom")[kY], floorOf(Fixtures::kSamplePadCamera), kUnit);

    // On the pad at the lever's place, facing it, the pad's switch off; the pull put it on.
    EXPECT_EQ(at("onPad")[kCamera], Fixtures::kSamplePadCamera);
    EXPECT_EQ(at("onPad")[kX], Fixtures::SamplePadPullX() * kUnit);
    EXPECT_EQ(at("onPad")[kFacingLeft], 0);
    EXPECT_EQ(at("padBefore"), (std::vector<long long>{0}));
    EXPECT_EQ(at("padsHere"), (std::vector<long long>{Fixtures::kSamplePadId}));
    EXPECT_EQ(at("switched")[0], 1);

    // The switch's change set the pad room's pad going with him in its record, marked as
    // teleporting; he was hidden, the camera turned to the partner's, and there he was drawn again,
    // in the middle of the partner pad on its floor, alive and unhurt. The partner camera holds
    // the partner pad alone.
    const std::vector<long long> teleport = at("teleport");
    ASSERT_EQ(teleport.size(), 6u) << Describe(marks);
    EXPECT_GE(teleport[0], 0);
    EXPECT_LE(teleport[0], 1) << "set going as the switch changed";
    EXPECT_EQ(teleport[1], Fixtures::kSamplePadId);
    EXPECT_GE(teleport[2], teleport[0]);
    EXPECT_GE(teleport[3], teleport[2]) << "the camera changed while he was hidden";
    EXPECT_GT(teleport[4], teleport[3]);
    EXPECT_EQ(teleport[5], 0) << "not drawn while away";
    EXPECT_EQ(at("arrived")[kCamera], Fixtures::kSamplePartnerPadCamera);
    EXPECT_EQ(at("arrived")[kX], Fixtures::SamplePartnerPadX() * kUnit);
    EXPECT_NEAR(at("arrived")[kY], floorOf(Fixtures::kSamplePartnerPadCamera), kUnit);
    EXPECT_EQ(at("onPartnerPad")[kX], Fixtures::SamplePartnerPadX() * kUnit);
    EXPECT_EQ(at("onPartnerPad")[kHealth], kUnit);
    EXPECT_EQ(at("onPartnerPad")[kDead], 0);
    EXPECT_EQ(at("padsThere"), (std::vector<long long>{Fixtures::kSamplePartnerPadId}));

    // The drill ran once he was there and came back to rest for its whole pause; he walked under it
    // while it rested, to the place past it, with full health all the way.
    EXPECT_GE(at("drillRests")[0], at("switched")[1]);
    EXPECT_GT(at("drillRests")[1], at("drillRests")[0]);
    EXPECT_GE(at("drillRests")[2], 100) << "its pause ahead";
    EXPECT_EQ(at(kPartnerPicture)[kCamera], Fixtures::kSamplePartnerPadCamera);
    EXPECT_EQ(at(kPartnerPicture)[kX], Fixtures::SamplePastDrillX() * kUnit);
    EXPECT_GT(Fixtures::SamplePastDrillX(), Fixtures::SampleDrillX());
    EXPECT_EQ(at("pass")[0], 0) << "the drill rested all the while";
    EXPECT_EQ(at("pass")[1], kUnit);
    EXPECT_GT(at("pass")[2], 0) << "still resting as he stood past it";

    // It ran again behind him and left him as he was.
    EXPECT_GT(at("secondRun")[0], at(kPartnerPicture)[kFrame]);
    EXPECT_EQ(at("afterSecondRun")[kX], Fixtures::SamplePastDrillX() * kUnit);
    EXPECT_EQ(at("afterSecondRun")[kHealth], kUnit);
    EXPECT_EQ(at("afterSecondRun")[kDead], 0);

    // Every recorded frame has the hero at full health; from the partner pad's middle he went right
    // past the drill's column and never back left of the pad.
    const std::vector<HeroState> states = HeroStates(Fixtures::ReadFileBytes(dir.path() / kRecording));
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(std::all_of(states.begin(), states.end(), [](const HeroState& s) { return s.health == kUnit; }));
    const auto arrival = std::find_if(states.begin(), states.end(), [](const HeroState& s) {
        return s.x == Fixtures::SamplePartnerPadX() * kUnit;
    });
    ASSERT_NE(arrival, states.end());
    EXPECT_TRUE(std::any_of(arrival, states.end(), [](const HeroState& s) {
        return s.x > (Fixtures::SampleDrillX() + 16) * kUnit && s.x < Fixtures::SamplePastDrillX() * kUnit;
    }));
    EXPECT_EQ(states.back().x, Fixtures::SamplePastDrillX() * kUnit);

    // The golden picture: the partner camera, the hero past the drill at rest over the passage.
    const long long pictureFrame = at(kPartnerPicture)[kFrame];
    std::vector<u16> picture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kPartnerPicture, kExpectedPartnerPictureHash,
                                                "the partner camera", pictureFrame, picture));
    const Rgb5 partnerColour = PartsOf(Fixtures::SampleCameraColour(Fixtures::kSamplePartnerPadCamera));
    EXPECT_EQ(PartsOf(picture.at(2)), partnerColour) << "the partner camera shows";
    const auto pixel = [&picture](s32 worldX, s32 worldY) {
        const s32 column = ScaleX_PsxToPc(worldX - kPartnerLeft, 0);
        return PartsOf(picture.at(static_cast<std::size_t>((worldY - kPartnerTop) * kVramDisplayWidth + column)));
    };
    const s32 floorY = Fixtures::SampleRoomFloorY(Fixtures::kSamplePartnerPadCamera);
    EXPECT_NE(pixel(Fixtures::SamplePastDrillX(), floorY - 20), partnerColour) << "the hero past the drill";
    EXPECT_NE(pixel(Fixtures::SampleDrillX(), Fixtures::SampleDrillTopY() - 10), partnerColour) << "the drill at rest";
    EXPECT_EQ(pixel(Fixtures::SampleDrillX(), floorY - 20), partnerColour) << "the passage under it clear";

    // The same recording in a real window: its picture of that frame is the kept one.
    ExpectPlaysBackAndWindowShows(dir.path(), kRecording, pictureFrame, picture);
}

} // namespace

} // namespace TeleporterEndToEndTests
