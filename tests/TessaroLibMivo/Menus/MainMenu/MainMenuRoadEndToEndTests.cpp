// The README's road through the sample, recorded live and played back: the title, the logo movies
// and the front page; begin and new game put the hero on the first level; the pause menu shows its
// texts, saves the game as "Sample1" and quits to the front page; the front page's saved games list
// "Sample1", and loading it brings him back where he saved; a walk into the death drop restarts
// him at the continue point under his start.
#include "Animation/Animation.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Menus/MainMenu/MainMenuTexts.hpp"
#include "Menus/PauseMenu.hpp"
#include "Menus/SaveFileList.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/Text.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/FontResource.hpp"
#include "fixtures/Mivo/SampleScene.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace MainMenuRoadEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "road.rec";
constexpr const char* kSaveName = "Sample1";
constexpr const char* kPausePicture = "pause.vram";
constexpr const char* kLoadPicture = "load.vram";

constexpr s16 kTitleCamera = 25;
constexpr s16 kFrontPageCamera = 1;
constexpr s16 kSavedGamesCamera = 4;
constexpr s16 kFrontPageLoadButton = 2;
// Rows of the pause menu's main page below "continue".
constexpr int kSaveRow = 4;
constexpr int kQuitRow = 7;
// How far the walk before saving takes him.
constexpr s32 kWalk = 40;
// The death over the drop: its birds, pause and fade, then the restart.
constexpr std::size_t kFramesAfterDeath = 260;
constexpr std::int32_t kFullHealth = 0x10000;
constexpr u16 kMotionDead = 57;

void MarkHero(const std::string& name)
{
    const HeroState hero = *LiveHero();
    Mark(name, {hero.x, hero.y, hero.motion, hero.health, gMap_5C3030.currentLevel, gMap_5C3030.currentCamera});
}

bool PauseMenuRunning()
{
    return pPauseMenu_5C9300 && (pPauseMenu_5C9300->mMenuFlags & PauseMenu::kRunning);
}

bool HeroStandsOnLevel(s16 level)
{
    const std::optional<HeroState> hero = LiveHero();
    return gMap_5C3030.currentLevel == level && hero && hero->motion == 0;
}

// The display area of video memory as the held frame shows it.
// Rubs out the camera's name that the save page offers, then types "Sample1", the capital with
// shift held.
void TypeSaveName()
{
    for (int i = 0; i < 8; ++i)
    {
        PressKey(SDL_SCANCODE_BACKSPACE);
    }
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LSHIFT);
    Lockstep::WaitFrames(1);
    PressKey(SDL_SCANCODE_S);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LSHIFT);
    Lockstep::WaitFrames(1);
    for (const s32 key : {SDL_SCANCODE_A, SDL_SCANCODE_M, SDL_SCANCODE_P, SDL_SCANCODE_L, SDL_SCANCODE_E,
                          SDL_SCANCODE_1})
    {
        PressKey(key);
    }
}

void RoadScript()
{
    // Landed on the continue point under his start, which saved the game; a walk on from there.
    if (!Lockstep::WaitUntil([] { return Lockstep::Frames() >= SceneStartFrame() + 30 && HeroStandsOnLevel(1); }))
    {
        return GiveUp("landed");
    }
    MarkHero("landed");
    const s32 from = LiveHero()->x;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool walked = Lockstep::WaitUntil([from] { return LiveHero() && LiveHero()->x >= from + kWalk * 0x10000; });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!walked || !Lockstep::WaitUntil([] { return HeroStandsOnLevel(1); }))
    {
        return GiveUp("walk");
    }

    // Esc: the pause menu's main page, kept as drawn a few passes of its loop on.
    PressKey(SDL_SCANCODE_ESCAPE);
    if (!Lockstep::WaitUntil(PauseMenuRunning, 20))
    {
        return GiveUp("pause");
    }
    Lockstep::WaitFrames(4);
    KeepDisplayPicture(kPausePicture);
    Mark("pausePage", {pPauseMenu_5C9300->mPageId, pPauseMenu_5C9300->mMainIndex});

    // Saved as "Sample1" from its save page.
    for (int i = 0; i < kSaveRow; ++i)
    {
        PressKey(SDL_SCANCODE_DOWN);
    }
    PressKey(SDL_SCANCODE_RETURN);
    Mark("savePage", {pPauseMenu_5C9300->mPageId});
    TypeSaveName();
    PressKey(SDL_SCANCODE_RETURN);
    if (!Lockstep::WaitUntil([] { return !PauseMenuRunning(); }, 20))
    {
        return GiveUp("save");
    }
    MarkHero("saved");

    // Quit, "REALLY QUIT?", Enter: the front page again.
    PressKey(SDL_SCANCODE_ESCAPE);
    if (!Lockstep::WaitUntil(PauseMenuRunning, 20))
    {
        return GiveUp("pauseToQuit");
    }
    for (int i = 0; i < kQuitRow; ++i)
    {
        PressKey(SDL_SCANCODE_DOWN);
    }
    PressKey(SDL_SCANCODE_RETURN);
    Mark("reallyQuitPage", {pPauseMenu_5C9300->mPageId, pPauseMenu_5C9300->mActivePage.entries ==
                                                            sPM_Page_ReallyQuit_5625E0.entries});
    PressKey(SDL_SCANCODE_RETURN);
    if (!Lockstep::WaitUntil([] { return MenuListensOn(kFrontPageCamera); }))
    {
        return GiveUp("frontPage");
    }
    Mark("frontPage", {gMap_5C3030.currentLevel, gMap_5C3030.currentCamera, sCurrentMainMenuController != nullptr,
                       pPauseMenu_5C9300 != nullptr, LiveHero().has_value()});

    // The front page's saved games: the list shows "Sample1"; Enter loads it.
    for (int i = 0; i < 8 && sCurrentMainMenuController->mSelectedButton != kFrontPageLoadButton; ++i)
    {
        PressKey(SDL_SCANCODE_DOWN);
    }
    PressKey(SDL_SCANCODE_RETURN);
    if (!Lockstep::WaitUntil([] { return MenuListensOn(kSavedGamesCamera) && sTextYPos_BB43F0 == FixedPoint{}; }))
    {
        return GiveUp("savedGames");
    }
    Lockstep::WaitFrames(4);
    KeepDisplayPicture(kLoadPicture);
    const s32 shown = sSavedGameToLoadIdx_BB43FC;
    const bool namesSample =
        shown >= 0 && shown < sTotalSaveFilesCount_BB43E0 && std::strcmp(sSaveFileRecords_BB31D8[shown].mName, kSaveName) == 0;
    Mark("savedGames", {sTotalSaveFilesCount_BB43E0, namesSample});
    PressKey(SDL_SCANCODE_RETURN);
    if (!Lockstep::WaitUntil([] { return HeroStandsOnLevel(1); }))
    {
        return GiveUp("loaded");
    }
    Lockstep::WaitFrames(10);
    if (!Lockstep::WaitUntil([] { return HeroStandsOnLevel(1); }))
    {
        return GiveUp("loadedStands");
    }
    MarkHero("loaded");

    // The walk right ends in the death drop of the right-hand camera; the death restarts him.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    const bool died = Lockstep::WaitUntil([] { return LiveHero() && LiveHero()->motion == kMotionDead; });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    if (!died)
    {
        return GiveUp("death");
    }
    MarkHero("dead");
    Lockstep::WaitFrames(kFramesAfterDeath);
    if (!Lockstep::WaitUntil([] { return HeroStandsOnLevel(1) && LiveHero()->health == kFullHealth; }))
    {
        return GiveUp("restart");
    }
    MarkHero("restarted");
    Lockstep::WaitFrames(20);
    WriteMarks();
    Fixtures::PushQuit();
}

// The title screen, then the front page behind the logo movies, then the menu road into the scene.
void RoadFromTheTitle()
{
    if (!Lockstep::WaitUntil([] { return sCurrentMainMenuController && gMap_5C3030.currentCamera == kTitleCamera; }, 100))
    {
        return GiveUp("title");
    }
    if (!Lockstep::WaitUntil([] { return gMap_5C3030.currentCamera != kTitleCamera; }))
    {
        return GiveUp("logo");
    }
    Mark("afterTitle", {gMap_5C3030.currentLevel, gMap_5C3030.currentCamera});
    if (!EnterScene())
    {
        return GiveUp("menuRoad");
    }
    RoadScript();
}

// The ink of the synthetic font in the texts' palette, scaled by a drawing colour as the renderer
// takes it (steps of 8).
Rgb5 TextColour(int r, int g, int b)
{
    return Tinted(PartsOf(pal_554474[Fixtures::kFontInk]), r, g, b);
}

// The display lines [top, bottom) that hold pixels of the colour, and the leftmost and rightmost
// columns of those pixels.
struct Inked
{
    std::size_t pixels = 0;
    s32 left = kVramDisplayWidth;
    s32 right = -1;
};

Inked InkIn(const std::vector<u16>& display, Rgb5 colour, s32 top, s32 bottom)
{
    Inked inked;
    for (s32 y = std::max(top, 0); y < std::min(bottom, kVramDisplayHeight); ++y)
    {
        for (s32 x = 0; x < kVramDisplayWidth; ++x)
        {
            if (PartsOf(display[static_cast<std::size_t>(y * kVramDisplayWidth + x)]) == colour)
            {
                ++inked.pixels;
                inked.left = std::min(inked.left, x);
                inked.right = std::max(inked.right, x);
            }
        }
    }
    return inked;
}

TEST(MainMenuRoadEndToEndTest, TheRoadThroughTheMenusSavesQuitsLoadsAndDiesAndPlaysBack)
{
    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    const Fixtures::ChildResult live = RecordLive(dir.path(), kRecording, &RoadFromTheTitle, 600000);
    ASSERT_TRUE(live.exited) << live.output;
    const Marks marks = ReadMarks(dir.path());
    ASSERT_EQ(marks.count("restarted"), 1u) << Describe(marks) << live.output;
    const auto at = [&marks](const char* name) { return marks.at(name); };
    constexpr std::size_t kX = 0;
    constexpr std::size_t kY = 1;
    constexpr std::size_t kHealth = 3;
    constexpr std::size_t kLevel = 4;
    constexpr std::size_t kCamera = 5;

    // The title gives way to the front page.
    EXPECT_EQ(at("afterTitle"), (std::vector<long long>{0, kFrontPageCamera}));

    // The pause menu's main page: each row's text in the rows' colour in its own line band (from
    // its y, 22 lines apart), but for "continue", which the glow lights in another.
    EXPECT_EQ(at("pausePage"), (std::vector<long long>{PauseMenu::kPageMain, 0}));
    const std::vector<u16> pause = ReadDisplay(dir.path() / kPausePicture);
    ASSERT_EQ(pause.size(), static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));
    const Rgb5 rowColour = TextColour(kPauseMenuEntryRed, kPauseMenuEntryGreen, kPauseMenuEntryBlue);
    constexpr s32 kRowBand = 22;
    for (std::size_t row = 0; row <= static_cast<std::size_t>(kPauseMenuMainSelectableRows); ++row)
    {
        const PauseMenuPageEntry& entry = sPauseMenuMainEntries[row];
        const Inked inked = InkIn(pause, rowColour, entry.y, entry.y + kRowBand);
        if (row == 0)
        {
            EXPECT_EQ(inked.pixels, 0u) << entry.text;
            continue;
        }
        EXPECT_GT(inked.pixels, 0u) << entry.text;
        // Centred on the display's middle.
        EXPECT_LT(inked.left, ScaleX_PsxToPc(entry.x, 0)) << entry.text;
        EXPECT_GT(inked.right, ScaleX_PsxToPc(entry.x, 0)) << entry.text;
    }

    // Saved from its save page as "Sample1": the file is one save image.
    EXPECT_EQ(at("savePage"), (std::vector<long long>{PauseMenu::kPageSave}));
    const fs::path file = dir.path() / (std::string(kSaveName) + ".sav");
    ASSERT_TRUE(fs::exists(file)) << live.output;
    const std::vector<std::uint8_t> saved = Fixtures::ReadFileBytes(file);
    EXPECT_EQ(saved.size(), 8192u);

    // "REALLY QUIT?" and Enter: the front page of the menu level, its controller back, the pause menu
    // and the hero gone.
    EXPECT_EQ(at("reallyQuitPage"), (std::vector<long long>{PauseMenu::kPageReallyQuit, 1}));
    EXPECT_EQ(at("frontPage"), (std::vector<long long>{0, kFrontPageCamera, 1, 0, 0}));

    // The saved games list "Sample1" alone, drawn in the list's middle row in the shown entry's
    // colour, centred.
    EXPECT_EQ(at("savedGames"), (std::vector<long long>{1, 1}));
    const std::vector<u16> list = ReadDisplay(dir.path() / kLoadPicture);
    ASSERT_EQ(list.size(), pause.size());
    const Rgb5 shownColour = TextColour(255, 218, 140);
    const Inked middleRow = InkIn(list, shownColour, kMainMenuListCentreY, kMainMenuListCentreY + kMainMenuListRowHeight);
    EXPECT_GT(middleRow.pixels, 0u);
    EXPECT_EQ(InkIn(list, shownColour, 0, kVramDisplayHeight).pixels, middleRow.pixels);
    const s32 middle = ScaleX_PsxToPc(kMainMenuListScreenWidth / 2, 0);
    EXPECT_LT(std::abs((middleRow.left + middleRow.right) / 2 - middle), 8)
        << middleRow.left << " to " << middleRow.right;

    // The load brings him back where he saved, which the walk took him to from his landing.
    EXPECT_GE(at("saved")[kX], at("landed")[kX] + kWalk * 0x10000);
    EXPECT_EQ(at("loaded")[kLevel], Fixtures::kSampleLevel);
    EXPECT_EQ(at("loaded")[kX], at("saved")[kX]);
    EXPECT_EQ(at("loaded")[kY], at("saved")[kY]);
    EXPECT_EQ(at("loaded")[kCamera], at("saved")[kCamera]);

    // He died in the gap of the right-hand camera; the death reloads the save image, the one he
    // loaded: he stands again where he saved, with full health.
    EXPECT_EQ(at("dead")[kCamera], Fixtures::kSamplePortalCamera);
    EXPECT_GE(at("dead")[kX], Fixtures::SampleGapLeftX() * 0x10000);
    EXPECT_LE(at("dead")[kX], Fixtures::SampleGapRightX() * 0x10000);
    EXPECT_EQ(at("restarted")[kLevel], Fixtures::kSampleLevel);
    EXPECT_EQ(at("restarted")[kX], at("saved")[kX]);
    EXPECT_EQ(at("restarted")[kY], at("saved")[kY]);
    EXPECT_EQ(at("restarted")[kHealth], kFullHealth);

    // The playback saves again, as the run did: it must not find the run's file, and writes the same.
    fs::rename(file, dir.path() / "live.sav.kept");
    ExpectPlaysBack(dir.path(), kRecording);
    EXPECT_EQ(Fixtures::ReadFileBytes(file), saved);
}

} // namespace

} // namespace MainMenuRoadEndToEndTests
