// The game loop in-process on a menu level whose start-of-a-game camera (13) does not hold the
// first level's start, as a real menu level need not: a new game made there still reaches the
// first level's start camera, and a level-select start measures the hero's falls from where he
// appears, not from the menu's camera he was made in.
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Menus/PauseMenu.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/MainMenuFolder.hpp"
#include "fixtures/Mivo/PauseMenuFiles.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleScene.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace MainMenuStartSceneTests {

namespace {

namespace Cmd = InputCommands;

constexpr s16 kMenuPath = 1;
constexpr s16 kFrontPageCamera = 1;
constexpr s16 kBackStoryOrNewGameCamera = 12;
constexpr s16 kStartGameCamera = 13;
constexpr s16 kLevelSelectCamera = 31;
constexpr s16 kNewGameButton = 1;
// The level select's first entry starts at (2712, 1300) less the first level's hero start
// (1875, 0): the new game's place.
constexpr s32 kStartX = 837;
constexpr s32 kStartY = 1300;

class MainMenuStartSceneTest : public ::testing::Test
{
protected:
    void Start(s16 camera)
    {
        Sdl::Init(Sdl::kInitEvents);
        Fixtures::WriteSampleGame(mDir.path(), true);
        // The menu level again, its camera 13 away from the first level's start; with the hero's
        // and the pause menu's files, which leaving the menu loads there.
        std::vector<Fixtures::ArchiveFile> menu =
            Fixtures::MainMenuLevelFiles({}, Fixtures::MainMenuCameraTableAwayFromTheStart());
        for (const std::vector<Fixtures::ArchiveFile>& more : {Fixtures::JexFiles(), Fixtures::PauseMenuFiles()})
        {
            menu.insert(menu.end(), more.begin(), more.end());
        }
        Fixtures::WriteLevelArchiveFile(mDir.path(), 0, menu);
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        mSavedHero = sActiveHero_5C1B68;
        mSavedControlled = sControlledCharacter_5C1B8C;
        sActiveHero_5C1B68 = spJex_554D5C;
        mScene.Start(LevelIds::eMenu_0, kMenuPath, camera, true, true);
        mStarted = true;
        mSavedPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mPads);
    }

    void TearDown() override
    {
        if (!mStarted)
        {
            return;
        }
        SetGameAutoPlayer(mSavedPlayer);
        mScene.Stop();
        // The scene's objects, the pause menu among them, went with it.
        pPauseMenu_5C9300 = nullptr;
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
        for (s16 level = 0; level < kLevelCount; ++level)
        {
            for (u32 path = 0; path < static_cast<u32>(kPathsPerLevel); ++path)
            {
                LCDMessages::SetMessage(nullptr, level, path);
            }
        }
    }

    Jex* Hero() const { return sActiveHero_5C1B68 == spJex_554D5C ? nullptr : sActiveHero_5C1B68; }

    // Frames until the condition holds, at most limit; false also when the loop asks to quit.
    template <class Condition>
    static bool RunUntil(Condition done, s32 limit)
    {
        for (s32 i = 0; i < limit && !done(); ++i)
        {
            if (Game_Loop_RunOneFrame())
            {
                return false;
            }
        }
        return done();
    }

    // The page on the camera takes input: no change under way, the speaker still.
    static bool Listens(s16 camera)
    {
        const MainMenuController* menu = sCurrentMainMenuController;
        return menu && gMap_5C3030.currentLevel == 0 && gMap_5C3030.currentCamera == camera &&
               menu->mChangeState == 0 && menu->mPendingRow == 0 &&
               !(menu->mStateWord & (MainMenuController::kMenuIntroRunning | MainMenuController::kMenuSpeakerTalking));
    }

    // The commands held for a frame, then let go for one.
    bool Press(u32 commands)
    {
        mPads.mPads[0] = commands;
        const bool quit = Game_Loop_RunOneFrame();
        mPads.mPads[0] = 0;
        return !quit && !Game_Loop_RunOneFrame();
    }

    // The hero stands on the first level's floor.
    bool StandsOnTheFirstLevel() const
    {
        return gMap_5C3030.currentLevel == Fixtures::kSampleLevel && Hero() && Hero()->mCurrentMotion == 0 &&
               Hero()->mPosY == FP_FromInteger(Fixtures::SampleFloorY());
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
    Fixtures::SampleScene mScene;
    Fixtures::ScriptedPads mPads;

private:
    bool mStarted = false;
    BaseGameAutoPlayer* mSavedPlayer = nullptr;
    Jex* mSavedHero = nullptr;
    BaseGameObject* mSavedControlled = nullptr;
};

TEST_F(MainMenuStartSceneTest, ANewGameMadeOutsideTheHerosStartReachesTheFirstLevelsStartCamera)
{
    Start(kBackStoryOrNewGameCamera);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return Listens(kBackStoryOrNewGameCamera); }, 300)) << "the page never listened";
    for (s32 i = 0; i < 4 && sCurrentMainMenuController->mSelectedButton != kNewGameButton; ++i)
    {
        ASSERT_TRUE(Press(Cmd::eDown));
    }
    ASSERT_EQ(sCurrentMainMenuController->mSelectedButton, kNewGameButton);
    ASSERT_TRUE(Press(Cmd::eConfirm));

    // Made on camera 13 of the menu, outside it, he asks the map for a camera of the menu level
    // the frame the new game asks for the first level: the new game's change goes ahead.
    ASSERT_TRUE(RunUntil([this] { return StandsOnTheFirstLevel(); }, 900))
        << "level " << gMap_5C3030.currentLevel << " camera " << gMap_5C3030.currentCamera;
    EXPECT_EQ(gMap_5C3030.currentPath, Fixtures::kSamplePath);
    EXPECT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleStartCamera);
    EXPECT_EQ(Hero()->mPosX, FP_FromInteger(kStartX));
    EXPECT_EQ(Hero()->mHealth, FP_FromInteger(1));
}

TEST_F(MainMenuStartSceneTest, ALevelSelectStartMeasuresTheHerosFallsFromWhereHeAppears)
{
    Start(kFrontPageCamera);
    ASSERT_FALSE(HasFatalFailure());
    // The hidden sequence typed on the front page opens the level select on its first entry.
    sEnableCheatLevelSelect_5C1BEE = 1;
    ASSERT_TRUE(RunUntil([] { return Listens(kLevelSelectCamera); }, 600)) << "the level select never listened";
    ASSERT_TRUE(Press(Cmd::eConfirm));
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == kStartGameCamera || gMap_5C3030.currentLevel != 0; },
                         300));

    // The first frame on the first level: he is where the entry puts him, his falls measured from there.
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentLevel == Fixtures::kSampleLevel; }, 300))
        << "level " << gMap_5C3030.currentLevel << " camera " << gMap_5C3030.currentCamera;
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleStartCamera);
    EXPECT_EQ(Hero()->mPosX, FP_FromInteger(kStartX));
    EXPECT_EQ(Hero()->mLastLineY, FP_FromInteger(kStartY));

    ASSERT_TRUE(RunUntil([this] { return StandsOnTheFirstLevel(); }, 300));
    EXPECT_EQ(Hero()->mHealth, FP_FromInteger(1));
}

} // namespace

} // namespace MainMenuStartSceneTests
