// The developers' overlay on the second controller, recorded live and played back: with F2 held
// the keyboard is the second controller. Escape shows the teleport menu, Alt copies where play is
// into it, Right held steps the camera (once, then by the auto-repeat) to the left-hand camera, and
// Enter teleports there: the next frame puts the hero 184 across and 60 down from that camera's
// corner. The menu and the placed hero are golden pictures; the recording plays back in step.
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Menus/QwCheat.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace QwCheatEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "overlay.rec";
constexpr const char* kMenuPicture = "menu.vram";
constexpr const char* kPlacedPicture = "placed.vram";
constexpr s16 kTargetCamera = Fixtures::kSampleLeftCamera;
constexpr s32 kCellWidth = 375;
constexpr s32 kCellHeight = 260;

// FNV-1a hashes of video memory's display area (Fixtures::Fnv1a64 of its words, row by row). To
// renew one when the picture changes on purpose (the debug font, the cameras, the hero's figure):
// dump it to a picture and look at it first (the start camera with the menu's five lines at the
// top left; the left-hand camera with the hero near its top, 184 from its left edge, and its
// half-size guard further left, woken by the gas countdown's alarm and standing), make sure the other checks pass, then take
// the value the failure prints.
constexpr u64 kExpectedMenuPictureHash = 0xCF3932594FAA6E09ull;
constexpr u64 kExpectedPlacedPictureHash = 0x159D79D92F368400ull;

QwCheat* Overlay()
{
    return LiveObject<QwCheat>(MivoTypes::eDebugHelper_19);
}

u16 OverlayFlags()
{
    const QwCheat* overlay = Overlay();
    return overlay ? overlay->mDebugFlags : 0;
}

void MarkTeleportValues(const std::string& name)
{
    Mark(name, {sTeleport_Level_550F5C, sTeleport_Path_550F5E, sTeleport_Cam_550F60, Frame()});
}

void OverlayScript()
{
    if (!WaitForStanding())
    {
        return GiveUp("start");
    }
    MarkHero("start");

    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_F2);
    Lockstep::WaitFrames(2);
    PressKey(SDL_SCANCODE_ESCAPE);
    if (!Lockstep::WaitUntil([] { return (OverlayFlags() & QwCheat::eMenuShown) != 0; }, 30))
    {
        return GiveUp("menuShown");
    }
    PressKey(SDL_SCANCODE_LALT);
    MarkTeleportValues("whereAmI");

    // Right held: one step at once, then the auto-repeat.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    static std::vector<long long> sSteps;
    static s16 sLastCamera = 0;
    sLastCamera = sTeleport_Cam_550F60;
    const bool stepped = Lockstep::WaitUntil(
        [] {
            if (sTeleport_Cam_550F60 != sLastCamera)
            {
                sSteps.push_back(Frame());
                sLastCamera = sTeleport_Cam_550F60;
            }
            return sTeleport_Cam_550F60 >= kTargetCamera;
        },
        300);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!stepped)
    {
        return GiveUp("stepCamera");
    }
    Mark("steps", sSteps);
    Lockstep::WaitFrames(2);
    MarkTeleportValues("chosen");
    KeepDisplayPicture(kMenuPicture);
    Mark(kMenuPicture, {Frame(), gMap_5C3030.currentCamera});

    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RETURN);
    if (!Lockstep::WaitUntil([] { return (OverlayFlags() & QwCheat::eTeleportPending) != 0; }, 30))
    {
        return GiveUp("confirm");
    }
    Mark("requested", {Frame(), sQwCheat_FlyingEnabled_5C2C08});
    if (!Lockstep::WaitUntil([] { return (OverlayFlags() & QwCheat::eTeleportPending) == 0; }, 30))
    {
        return GiveUp("placed");
    }
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RETURN);
    KeepDisplayPicture(kPlacedPicture);
    const Jex* hero = sActiveHero_5C1B68;
    Mark(kPlacedPicture, {Frame(), gMap_5C3030.currentCamera, FP_GetExponent(hero->mPosX),
                          FP_GetExponent(hero->mPosY), OverlayFlags(), sQwCheat_FlyingEnabled_5C2C08,
                          (hero->mJexFlags & Jex::eSoftLanding) ? 1 : 0});

    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_F2);
    if (!WaitForStanding())
    {
        return GiveUp("landed");
    }
    MarkHero("landed");
    WriteMarks();
    Fixtures::PushQuit();
}

Fixtures::SampleCamera CameraNumbered(int number)
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == number)
        {
            return camera;
        }
    }
    return {-1, -1, -1};
}

TEST(QwCheatEndToEndTest, SecondControllerTeleportsTheHeroToTheChosenCamerasCorner)
{
    Fixtures::TempDir dir;
    Marks marks;
    ASSERT_NO_FATAL_FAILURE(RecordScriptedRun(dir.path(), kRecording, &OverlayScript, "landed", marks));
    const auto at = [&marks](const char* name) { return marks.at(name); };

    EXPECT_EQ(at("start")[HeroMark::kCamera], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("whereAmI"), (std::vector<long long>{Fixtures::kSampleLevel, Fixtures::kSamplePath,
                                                      Fixtures::kSampleStartCamera, at("whereAmI")[3]}));
    // The first step at the press, the next ten frames later, then every two.
    const std::vector<long long> steps = at("steps");
    ASSERT_GE(steps.size(), 4u) << Describe(marks);
    EXPECT_EQ(steps[1] - steps[0], 10);
    EXPECT_EQ(steps[2] - steps[1], 2);
    EXPECT_EQ(steps[3] - steps[2], 2);
    EXPECT_EQ(at("chosen")[2], kTargetCamera);
    EXPECT_EQ(at(kMenuPicture)[1], Fixtures::kSampleStartCamera);
    EXPECT_EQ(at("requested")[1], 1) << "flying until placed";

    const Fixtures::SampleCamera target = CameraNumbered(kTargetCamera);
    ASSERT_GE(target.number, 0);
    const std::vector<long long> placed = at(kPlacedPicture);
    EXPECT_EQ(placed[1], kTargetCamera);
    EXPECT_EQ(placed[2], target.cellX * kCellWidth + QwCheat::kTeleportOffsetX);
    EXPECT_GE(placed[3], target.cellY * kCellHeight + QwCheat::kTeleportOffsetY);
    EXPECT_LE(placed[3], target.cellY * kCellHeight + QwCheat::kTeleportOffsetY + 8) << "placed, then one frame";
    EXPECT_EQ(placed[4] & QwCheat::eMenuShown, 0) << "the menu hidden";
    EXPECT_EQ(placed[5], 0) << "flying off";
    EXPECT_EQ(placed[6], 1) << "landing softly";
    EXPECT_EQ(at("landed")[HeroMark::kCamera], kTargetCamera);

    std::vector<u16> menu;
    ASSERT_NO_FATAL_FAILURE(
        ExpectGoldenDisplay(dir.path() / kMenuPicture, kExpectedMenuPictureHash, "the menu", at(kMenuPicture)[0], menu));
    std::vector<u16> placedPicture;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kPlacedPicture, kExpectedPlacedPictureHash,
                                                "the placed hero", placed[0], placedPicture));
    // The target camera shows, with the hero drawn just above his place, 184 across: 320 of the
    // display's 640 columns.
    const Rgb5 targetColour = PartsOf(Fixtures::SampleCameraColour(kTargetCamera));
    EXPECT_EQ(PartsOf(placedPicture.at(2)), targetColour);
    EXPECT_NE(PartsOf(placedPicture.at(static_cast<std::size_t>(40 * kVramDisplayWidth + 320))), targetColour);
    EXPECT_EQ(PartsOf(placedPicture.at(static_cast<std::size_t>(120 * kVramDisplayWidth + 320))), targetColour);

    ExpectPlaysBack(dir.path(), kRecording);
}

} // namespace

} // namespace QwCheatEndToEndTests
