/*
 * Drives the main menu's controller one step at a time and checks its page table, input, page
 * changes, movies, music and start-up. Most tests make a menu through the fixture, put a page up
 * with ShowPage, give it a command with Press, and then call UpdateMenu, a page's own update or
 * ChangeScreenAndIntroLogic_4CF640. A page's update answers with a camera and a button, while
 * mTargetPage and mCurrentPage hold rows of sMainMenuPages_561960, so expected values are cameras
 * in some places and rows in others. A change of page then runs through the values of mChangeState
 * from 1 to 5 and back to 0. Results also land in globals such as gMap_5C3030, which is why
 * several tests seed or restore them by hand.
 */
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Animation/AnimResources.hpp"
#include "Game/GameRun.hpp"
#include "IO/FileIO.hpp"
#include "Input/InputCommands.hpp"
#include "Map/PathTables.hpp"
#include "Sound/Movie.hpp"
#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/Menus/MainMenu/MainMenuFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace MainMenuControllerTests {

namespace {

using C = MainMenuController;
namespace Cmd = InputCommands;

// Camera 99 is in no row and gives row 0, the same answer as camera 23, so a result of 0 does not
// by itself prove that the camera was found.
TEST(MainMenuPagesTest, EachCameraShowsTheFirstRowThatNamesIt)
{
    struct Case
    {
        s32 camera;
        s32 row;
    };
    // Cameras 5, 11 and 23 also name rows further down, which therefore never show.
    const Case cases[] = {{5, 1}, {11, 2}, {23, 0}, {1, 3}, {2, 4}, {3, 5}, {9, 6}, {4, 7}, {6, 10}, {31, 11},
                          {30, 12}, {13, 13}, {22, 14}, {20, 15}, {25, 16}, {14, 18}, {18, 22}, {12, 23}, {99, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(C::GetPageIndexFromCam_4D05A0(c.camera), c.row) << "camera " << c.camera;
    }
}

TEST(MainMenuPagesTest, EveryButtonGlowsFromTheCommonFrameTableButTheSpeakerChoicesBackLabel)
{
    for (s32 row = 0; row < kMainMenuPageCount; ++row)
    {
        const MainMenuButton* buttons = sMainMenuPages_561960[row].mButtons;
        // A row may have no buttons at all, so the pointer is tested before the first entry is
        // read. The list carries no count and ends at the entry of kind kMainMenuButtonEnd.
        for (s32 i = 0; buttons && buttons[i].mKind != kMainMenuButtonEnd; ++i)
        {
            const bool backOfSpeakerChoice = row == 4 && buttons[i].mKind == kMainMenuButtonSkipped;
            EXPECT_EQ(buttons[i].mGlowFrameTableOffset,
                      backOfSpeakerChoice ? kMainMenuBackGlowFrameTable : kMainMenuGlowFrameTable)
                << "row " << row << " entry " << i;
        }
    }
}

// The level moves in steps of 8 and shows both 40 and 80 for two frames running. The thirteenth
// value is already the start of the next round, so a full pulse takes 12 calls.
TEST_F(MainMenuTest, TheGlowPulsesBetween40And80)
{
    C* menu = Make(3);
    std::vector<s16> levels;
    for (int i = 0; i < 13; ++i)
    {
        menu->UpdateHighliteGlow_4D0630();
        levels.push_back(menu->mGlowLevel);
    }
    // From 40 going down it turns at once; at 80 it holds one frame before coming back.
    const std::vector<s16> expected = {40, 48, 56, 64, 72, 80, 80, 72, 64, 56, 48, 40, 40};
    EXPECT_EQ(levels, expected);
    // The animation's colour has to follow the level; here it is compared after the last call,
    // when both are 40.
    EXPECT_EQ(menu->mGlowAnim.mRed, 40);
}

TEST_F(MainMenuTest, NavigationMovesOverTheButtonsAndSkipsTheBackLabels)
{
    struct Case
    {
        s16 camera;
        s16 from;
        u32 command;
        s16 to;
    };
    // Camera 1 has buttons 0 to 4 and wraps at both ends: up from 0 gives 4 and down from 4 gives
    // 0. Camera 3 wraps the same way over buttons 0 and 1.
    const Case cases[] = {
        {1, 0, Cmd::eUp, 4},   {1, 4, Cmd::eDown, 0}, {1, 2, Cmd::eRight, 3}, {1, 3, Cmd::eLeft, 2},
        {2, 4, Cmd::eDown, 0}, {2, 0, Cmd::eUp, 4},   {3, 1, Cmd::eDown, 0},  {3, 0, Cmd::eUp, 1},
        // The load page's list moves instead of the glow.
        {4, 0, Cmd::eDown, 0}, {4, 0, Cmd::eUp, 0},
    };
    C* menu = Make(3);
    for (const Case& c : cases)
    {
        ShowPage(menu, c.camera, c.from);
        // The same menu and sound record serve every case, so the record is emptied before the key
        // is pressed and holds just this case's effects.
        mSounds->Clear();
        Press(c.command);
        menu->UpdateMenu();
        EXPECT_EQ(menu->mSelectedButton, c.to) << "camera " << c.camera << " from " << c.from;
        // Comparing whole lists demands exactly one effect per key press. Camera 4 has to sound as
        // well, although its mSelectedButton stays 0.
        const std::vector<Fixtures::SoundCalls::Effect> moved = {{52, 35, 400, 0x10000}};
        EXPECT_EQ(mSounds->Effects(), moved) << "camera " << c.camera << " from " << c.from;
    }
}

TEST_F(MainMenuTest, APageAnswerChangesPagesThroughTheIrisUnlessItNamesTheCameraShown)
{
    C* menu = Make(3);
    ShowPage(menu, 3, 0);
    Press(Cmd::eBack);
    menu->UpdateMenu();
    EXPECT_EQ(menu->mChangeState, 1);
    // Back on camera 3 answers camera 1, and the menu stores that as row 3 of the page table. The
    // 3 here is a row and has nothing to do with the camera being left.
    EXPECT_EQ(menu->mTargetPage, 3);
    EXPECT_EQ(menu->mTargetButton, 0);
    EXPECT_EQ(menu->mChangeKind, kChangeIrisBlend1);

    // The hero's motions answer camera 2 on confirm: nothing changes while the map shows camera 2.
    ShowPage(menu, 9, 0);
    // Set after ShowPage, so that nothing done while the page is put up can replace it. The page
    // shown is camera 9's, and only the map's camera matches the answer.
    gMap_5C3030.currentCamera = 2;
    Press(Cmd::eConfirm);
    menu->UpdateMenu();
    EXPECT_EQ(menu->mChangeState, 0);

    // A page that stays starts nothing either.
    ShowPage(menu, 3, 0);
    Press(0);
    menu->UpdateMenu();
    EXPECT_EQ(menu->mChangeState, 0);
}

TEST_F(MainMenuTest, WhileTheSpeakerTalksTheGlowMovesButThePageIsNotAsked)
{
    C* menu = Make(3);
    ShowPage(menu, 3, 0);
    menu->mStateWord |= C::kMenuSpeakerTalking;
    // Both commands arrive in one frame. Down moves the glow from button 0 to 1, while back, which
    // would otherwise start a change to row 3, has no effect.
    Press(Cmd::eDown | Cmd::eBack);
    menu->UpdateMenu();
    EXPECT_EQ(menu->mSelectedButton, 1);
    EXPECT_EQ(menu->mChangeState, 0);
}

// The number of frames in a case is the frame on which the change must start. With 151, frames 1
// to 150 must leave mChangeState at 0 and frame 151 must set it to 1.
TEST_F(MainMenuTest, IdlePagesTimeOutAndTheTitleScreensIgnoreHeldKeys)
{
    struct Case
    {
        s16 camera;
        u32 held;
        s32 frames;
        s16 targetPage;
        s16 targetButton;
        s16 kind;
    };
    // Cameras 14 to 18 go back to camera 2 with the button that matches them, which is the camera
    // less 14: camera 16, for example, gives button 2.
    const Case cases[] = {
        {20, Cmd::eRight, 151, 16, -1, kChangePlain},
        {25, Cmd::eConfirm, 151, 3, 0, kChangeLogoMovies},
        {2, 0, 901, 3, 4, kChangeIrisBlend1},
        // Every other page that times out: to camera 1 (row 3), 2 (row 4) or 3 (row 5).
        {3, 0, 901, 3, 3, kChangeIrisBlend1},
        {9, 0, 1601, 5, 0, kChangeIrisBlend1},
        {4, 0, 1001, 3, 2, kChangeIrisBlend1},
        {12, 0, 901, 3, 0, kChangeIrisBlend1},
        {14, 0, 1601, 4, 0, kChangeIrisBlend1},
        {15, 0, 1601, 4, 1, kChangeIrisBlend1},
        {16, 0, 1601, 4, 2, kChangeIrisBlend1},
        {17, 0, 1601, 4, 3, kChangeIrisBlend1},
        {18, 0, 1601, 4, 4, kChangeIrisBlend1},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new menu, because the one before it ends with a change under way.
        C* menu = Make(3);
        ShowPage(menu, c.camera, -1);
        menu->mIdleCounter = 0;
        for (s32 frame = 1; frame < c.frames; ++frame)
        {
            Input().mPads[0].mHeld = c.held;
            // The key is held but not newly pressed, so a title screen can't leave early because
            // of a fresh press. The pad is written again before each update so that every frame
            // sees the same input.
            Input().mPads[0].mPressed = 0;
            menu->UpdateMenu();
            // An assertion that ends the test is used here, since a page that left too early would
            // otherwise report a failure on each of up to 1600 frames.
            ASSERT_EQ(menu->mChangeState, 0) << "camera " << c.camera << " frame " << frame;
        }
        Input().mPads[0].mHeld = c.held;
        menu->UpdateMenu();
        EXPECT_EQ(menu->mChangeState, 1) << "camera " << c.camera;
        EXPECT_EQ(menu->mTargetPage, c.targetPage) << "camera " << c.camera;
        EXPECT_EQ(menu->mTargetButton, c.targetButton) << "camera " << c.camera;
        EXPECT_EQ(menu->mChangeKind, c.kind) << "camera " << c.camera;
    }
}

// The function returns 1 while the change is running and 0 on the call that ends it. State 2 waits
// for the iris to close, state 4 for the camera swap and state 5 for the iris to open.
TEST_F(MainMenuTest, AnIrisChangeClosesChangesTheCameraUnloadsLoadsAndOpens)
{
    C* menu = Make(1);
    ShowPage(menu, 1, 0);
    // Row 5 is the page of camera 3, which is the camera the map is asked for further down. The
    // page being left is row 3, camera 1.
    menu->mTargetPage = 5;
    menu->mTargetButton = 1;
    menu->mChangeKind = kChangeIrisBlend2;
    menu->mChangeState = 1;

    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 1);
    ASSERT_NE(menu->mTransition, nullptr);
    EXPECT_EQ(menu->mTransition->mDirection, 1);
    // The iris turns on layer 40 at speed 16.
    EXPECT_EQ(menu->mTransition->mLayer, static_cast<Layer>(40));
    EXPECT_EQ(menu->mTransition->mSpeed, 16);
    EXPECT_EQ(menu->mChangeState, 2);

    // The camera changes only once the iris has closed.
    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 1);
    EXPECT_EQ(menu->mChangeState, 2);
    // The map must not have been asked yet: a swap started now would be seen through the
    // half-closed iris.
    EXPECT_EQ(gMap_5C3030.changeState, 0);
    // No frames run between these calls, so the test itself marks the iris as finished.
    menu->mTransition->mDone = 1;
    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 1);
    EXPECT_EQ(menu->mChangeState, 3);
    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, 3);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
    EXPECT_EQ(gMap_5C3030.movieId, 0);
    // The menu's animation is hidden from here on, while the camera is being replaced.
    EXPECT_FALSE(menu->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);

    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 1);
    EXPECT_EQ(menu->mChangeState, 4);
    // A camera swap still running holds the new page back.
    sNum_CamSwappers_5C1B66 = 1;
    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 1);
    EXPECT_EQ(menu->mChangeState, 4);
    sNum_CamSwappers_5C1B66 = 0;
    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 1);
    EXPECT_EQ(menu->mChangeState, 5);
    // The current row, the previous row and the selected button change together, and only once the
    // swap is over. Until then mCurrentPage still names the page being left.
    EXPECT_EQ(menu->mCurrentPage, 5);
    EXPECT_EQ(menu->mPreviousPage, 3);
    EXPECT_EQ(menu->mSelectedButton, 1);
    EXPECT_EQ(menu->mTransition->mDirection, 0);
    EXPECT_EQ(menu->mTransition->mLayer, static_cast<Layer>(40));
    // Opening uses the same layer and the same speed as closing, with the sign turned round.
    EXPECT_EQ(menu->mTransition->mSpeed, -16);

    // Cleared by hand so that the opening iris counts as still moving; the change must then stay
    // in state 5 and return 1.
    menu->mTransition->mDone = 0;
    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 1);
    menu->mTransition->mDone = 1;
    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 0);
    EXPECT_EQ(menu->mChangeState, 0);
}

TEST_F(MainMenuTest, ChangeKindsPickTheirCameraEffects)
{
    struct Case
    {
        s16 kind;
        CameraSwapEffects effect;
    };
    const Case cases[] = {{kChangePlain, CameraSwapEffects::eInstantChange_0},
                          {kChangeCameraEffect3, CameraSwapEffects::eBottomToTop_3},
                          {kChangeCameraEffect4, CameraSwapEffects::eTopToBottom_4},
                          {kChangeCameraEffect1, CameraSwapEffects::eRightToLeft_1},
                          {kChangeCameraEffect2, CameraSwapEffects::eLeftToRight_2}};
    for (const Case& c : cases)
    {
        C* menu = Make(3);
        ShowPage(menu, 3, 0);
        // The previous case left its request in the map, so it is cleared before the next one.
        gMap_5C3030.changeState = 0;
        menu->mTargetPage = 4;
        menu->mChangeKind = c.kind;
        menu->mChangeState = 1;
        // Two calls take the state from 1 to 3. These kinds make no iris, so there is nothing for
        // state 2 to wait for and mTransition stays null.
        menu->ChangeScreenAndIntroLogic_4CF640();
        menu->ChangeScreenAndIntroLogic_4CF640();
        EXPECT_EQ(menu->mTransition, nullptr) << "kind " << c.kind;
        EXPECT_EQ(menu->mChangeState, 3) << "kind " << c.kind;
        EXPECT_EQ(gMap_5C3030.nextCamera, 2) << "kind " << c.kind;
        EXPECT_EQ(gMap_5C3030.swapEffect, c.effect) << "kind " << c.kind;
    }
}

// State 2 normally waits on mTransition, which may be null. The step must then go on to the camera
// change, since waiting would hold the menu for good and reading through the pointer would crash.
TEST_F(MainMenuTest, AnIrisChangeWithoutAnIrisGoesOnAsIfItHadClosed)
{
    C* menu = Make(3);
    ShowPage(menu, 3, 0);
    menu->mTargetPage = 4;
    menu->mChangeKind = kChangeIrisBlend1;
    menu->mChangeState = 2;
    ASSERT_EQ(menu->mTransition, nullptr);
    menu->ChangeScreenAndIntroLogic_4CF640();
    EXPECT_EQ(menu->mChangeState, 3);
    EXPECT_EQ(gMap_5C3030.nextCamera, 2);
}

// The two conditions are tried one after the other, with the talking bit cleared before the row is
// set, so each must hold the change back by itself. mChangeState stays 1, so the change is kept
// and can go on later.
TEST_F(MainMenuTest, NoChangeStepsWhileTheSpeakerTalksOrARowIsPending)
{
    C* menu = Make(3);
    ShowPage(menu, 3, 0);
    menu->mTargetPage = 4;
    menu->mChangeKind = kChangePlain;
    menu->mChangeState = 1;
    menu->mStateWord |= C::kMenuSpeakerTalking;
    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 0);
    menu->mStateWord &= ~C::kMenuSpeakerTalking;
    menu->mPendingRow = 4;
    EXPECT_EQ(menu->ChangeScreenAndIntroLogic_4CF640(), 0);
    EXPECT_EQ(menu->mChangeState, 1);
}

TEST_F(MainMenuTest, TheFrontPageAnswersEachButton)
{
    struct Case
    {
        s16 button;
        s16 camera;
        s16 nextButton;
    };
    const Case cases[] = {{0, 12, 0}, {1, 11, -1}, {2, 4, -1}, {3, 3, 0}, {4, 2, 0}};
    C* menu = Make(3);
    for (const Case& c : cases)
    {
        ShowPage(menu, 1, c.button);
        // Starts away from 0 so that a reset can be seen. Buttons 2 and 4, which lead to cameras 4
        // and 2, must set it back to 0.
        menu->mListSelectionOrSpeechKey = 7;
        const MainMenuNextCam next = menu->Page_Front_Update_4D0720(Cmd::eConfirm);
        EXPECT_EQ(next.mCamera, c.camera) << "button " << c.button;
        EXPECT_EQ(next.mButton, c.nextButton) << "button " << c.button;
        if (c.button == 2 || c.button == 4)
        {
            EXPECT_EQ(menu->mListSelectionOrSpeechKey, 0) << "button " << c.button;
        }
    }
}

TEST_F(MainMenuTest, AnIdleFrontPageGoesToTheDemoAndThenWaitsLessTheNextTime)
{
    C* menu = Make(3);
    ShowPage(menu, 1, 3);
    menu->mIdleCounter = 1500;
    // A camera of 0 in the answer means that the page stays. The limit itself does not count as
    // passed: 1500 stays and 1501 leaves.
    EXPECT_EQ(menu->Page_Front_Update_4D0720(0).mCamera, 0);
    menu->mIdleCounter = 1501;
    const MainMenuNextCam next = menu->Page_Front_Update_4D0720(0);
    EXPECT_EQ(next.mCamera, 22);
    EXPECT_EQ(next.mButton, -1);
    EXPECT_EQ(menu->mSelectedButton, 0);
    // A value of 1 goes with the shorter wait: below, a count of 301 is enough, where 1500 was not
    // while the flag was 0.
    EXPECT_EQ(bLongerTimeoutToNextDemo_5C1B9A, 1);
    menu->mIdleCounter = 301;
    EXPECT_EQ(menu->Page_Front_Update_4D0720(0).mCamera, 22);
    // A held key resets the count and the shorter wait.
    Press(Cmd::eUp);
    EXPECT_EQ(menu->Page_Front_Update_4D0720(0).mCamera, 0);
    EXPECT_EQ(bLongerTimeoutToNextDemo_5C1B9A, 0);
}

TEST_F(MainMenuTest, TheCheatsOpenTheMovieListOrTheLevelSelect)
{
    C* menu = Make(3);
    ShowPage(menu, 1, 0);
    sEnableCheatFMV_5C1BEC = 1;
    MainMenuNextCam next = menu->Page_Front_Update_4D0720(0);
    EXPECT_EQ(next.mCamera, 6);
    // The list and its length are separate globals and have to change together, or a page would
    // run past the end of a shorter list.
    EXPECT_EQ(pDemosOrFmvs_BB4414, sMainMenuMovieList);
    EXPECT_EQ(sMenuItemCount_561538, 28);
    // The page uses the cheat up when it acts on it. Were it still set, it could open the movie
    // list again on the next frame.
    EXPECT_EQ(sEnableCheatFMV_5C1BEC, 0);

    sEnableCheatLevelSelect_5C1BEE = 1;
    next = menu->Page_Front_Update_4D0720(0);
    EXPECT_EQ(next.mCamera, 31);
    EXPECT_EQ(pDemosOrFmvs_BB4414, sMainMenuLevelSelectList);
    EXPECT_EQ(sMenuItemCount_561538, 15);
    EXPECT_EQ(menu->mLevelSelectMode, 1);
}

TEST_F(MainMenuTest, OptionsAndTheHerosMotionsAnswerConfirmAndBack)
{
    struct Case
    {
        s16 camera;
        s16 button;
        u32 command;
        s16 next;
        s16 nextButton;
    };
    const Case cases[] = {{3, 0, Cmd::eConfirm, 23, 0}, {3, 1, Cmd::eConfirm, 30, -1}, {3, 1, Cmd::eBack, 1, 0},
                          {9, 0, Cmd::eConfirm, 2, 0},  {9, 0, Cmd::eBack, 3, 0}};
    C* menu = Make(3);
    for (const Case& c : cases)
    {
        ShowPage(menu, c.camera, c.button);
        Press(c.command);
        menu->UpdateMenu();
        EXPECT_EQ(menu->mChangeState, 1) << "camera " << c.camera << " button " << c.button;
        // mTargetPage is a row, so it is turned back into a camera before it is compared with the
        // case.
        EXPECT_EQ(sMainMenuPages_561960[menu->mTargetPage].mCamera, c.next) << "camera " << c.camera;
        EXPECT_EQ(menu->mTargetButton, c.nextButton) << "camera " << c.camera;
    }
    // Checked after the whole run: the demo list with its 23 entries is in place, and the cases
    // that came later have not put another list there.
    EXPECT_EQ(pDemosOrFmvs_BB4414, sMainMenuDemoList);
    EXPECT_EQ(sMenuItemCount_561538, 23);
}

TEST_F(MainMenuTest, TheQuitPageEndsTheMainLoop)
{
    C* menu = Make(3);
    ShowPage(menu, 1, 1);
    Press(Cmd::eConfirm);
    menu->UpdateMenu();
    // The hero's goodbye is asked for; without his talking file it would wait for good.
    EXPECT_EQ(menu->mPendingRow, 6);
    // A pending row stops ChangeScreenAndIntroLogic_4CF640 from stepping, so it has to be cleared
    // before FinishChange can bring the quit page up.
    menu->mPendingRow = 0;
    FinishChange(menu);
    EXPECT_EQ(sMainMenuPages_561960[menu->mCurrentPage].mCamera, 11);
    EXPECT_EQ(sBreakGameLoop_5C2FE0, 1);
}

TEST_F(MainMenuTest, OneControllerIsCurrentAndTheProgressIsResetWhenItIsMade)
{
    // These start away from zero, so the zeros found after the constructor show that it did the
    // reset.
    sEnableCheatFMV_5C1BEC = 1;
    sKilledTalleks_5C1BC0 = 4;
    sSavedKilledQelsPerHollet_5C1B50[20] = 3;
    gMap_5C3030.currentCamera = 1;
    C* menu = mivo_new<C>();
    menu->ctor_4CE9A0(nullptr, 0);
    EXPECT_EQ(sCurrentMainMenuController, menu);
    EXPECT_EQ(sMainMenuObjectCounter_BB4400, 1);
    EXPECT_EQ(sEnableCheatFMV_5C1BEC, 0);
    EXPECT_EQ(sKilledTalleks_5C1BC0, 0);
    EXPECT_EQ(sSavedKilledQelsPerHollet_5C1B50[20], 0);
    // Made on camera 1, the walk-in starts with the door and holds the page's input.
    EXPECT_TRUE(menu->mStateWord & C::kMenuIntroRunning);
    EXPECT_EQ(menu->mPendingRow, 9);
    EXPECT_TRUE(menu->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));

    // Taken out of the object list before it is deleted, so that the list keeps no pointer to
    // freed memory. The delete must then clear the current controller and bring the counter back
    // to 0.
    mObjects->list()->Remove_Item_40CB60(menu);
    delete menu;
    EXPECT_EQ(sCurrentMainMenuController, nullptr);
    EXPECT_EQ(sMainMenuObjectCounter_BB4400, 0);
}

std::vector<std::string>& OpenedMovies()
{
    // One list serves every test that records names and it lives until the program ends, so each
    // of them clears it before use.
    static std::vector<std::string> names;
    return names;
}

void* RecordOpen(const char* name)
{
    // The name is copied, so the record does not depend on the caller's buffer. The null returned
    // below makes every open fail, and no movie is really played.
    OpenedMovies().push_back(name);
    return nullptr;
}

// The second title screen's timeout plays the menu level's movie 3 and "QWLOGO.STR", then asks
// for camera 1 behind movies 1, 5 and 2 (movie 10502, effect 5) with the hero at the door.
TEST_F(MainMenuTest, TheSecondTitleScreensTimeoutPlaysTheLogoMovies)
{
    C* menu = Make(3);
    ShowPage(menu, 25, -1);
    EXPECT_EQ(sMainMenuPages_561960[menu->mCurrentPage].mTransitionKind, 7);
    menu->mTargetPage = static_cast<s16>(C::GetPageIndexFromCam_4D05A0(1));
    menu->mChangeKind = 7;
    menu->mChangeState = 2;

    // The table is shared by the whole program. It is copied here and put back right after the
    // call, before any assertion can leave the test with RecordOpen still installed.
    const IO_FunctionTable saved = Get_Movie_IO();
    Get_Movie_IO().mOpen = &RecordOpen;
    OpenedMovies().clear();
    // A single call in state 2 tries both movies and then asks the map for the camera, which
    // leaves the state at 3.
    menu->ChangeScreenAndIntroLogic_4CF640();
    Get_Movie_IO() = saved;
    // The movie objects stay in the global list after playing has failed. They are gathered first
    // and removed afterwards, so the list is not changed while it is being searched.
    for (Movie* movie : Fixtures::ObjectsOfType<Movie>(static_cast<MivoTypes>(Movie::kTypeId)))
    {
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(movie);
        delete movie;
    }

    const FmvInfo* logo = Path_Get_FMV_Record_460F70(LevelIds::eMenu_0, 3);
    ASSERT_NE(logo, nullptr);
    // Each is looked for under its names of the movie files, the record's first.
    ASSERT_GE(OpenedMovies().size(), 2u);
    // Only the part before the dot is kept, because the same movie may be tried with different
    // endings. A name without a dot is kept whole.
    const std::string recordStem = std::string(logo->fmvFileName).substr(0, std::string(logo->fmvFileName).find('.'));
    // The name may come with the emulated CD's folder in front, as an earlier test left it.
    const std::string first = OpenedMovies().front();
    // The folder is cut off after the last slash of either kind. With no slash, find_last_of gives
    // npos, and adding 1 wraps to 0, which keeps the whole name. The rfind from position 0 then
    // asks whether the name starts with the stem.
    EXPECT_EQ(first.substr(first.find_last_of("\\/") + 1).rfind(recordStem, 0), 0u) << first;
    EXPECT_NE(OpenedMovies().back().find("QWLOGO."), std::string::npos) << OpenedMovies().back();

    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, 1);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::ePlay1FMV_5);
    // The three movies are packed as pairs of decimal digits: 1, 05 and 02 give 1 * 10000 + 5 *
    // 100 + 2 = 10502.
    EXPECT_EQ(gMap_5C3030.movieId, 10502);
    EXPECT_TRUE(menu->mStateWord & C::kMenuIntroRunning);
    EXPECT_EQ(menu->mSpeakerRow, 9);
    EXPECT_EQ(menu->mChangeState, 3);
}

// "Back story" plays the menu level's movie 4, then selects "new game"; "new game" starts the game
// from pad 0 at this frame.
TEST_F(MainMenuTest, TheBackStoryPlaysMovieFourThenOffersTheNewGame)
{
    C* menu = Make(12);
    ShowPage(menu, 12, 0);
    const IO_FunctionTable saved = Get_Movie_IO();
    Get_Movie_IO().mOpen = &RecordOpen;
    OpenedMovies().clear();
    // The page is asked directly, so its answer is seen before UpdateMenu could act on it. The
    // movie fails to open, and the page must still stay and move the selection from button 0 to 1.
    const MainMenuNextCam stay = menu->BackStory_Or_NewGame_Update_4D1C60(Cmd::eConfirm);
    Get_Movie_IO() = saved;
    for (Movie* movie : Fixtures::ObjectsOfType<Movie>(static_cast<MivoTypes>(Movie::kTypeId)))
    {
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(movie);
        delete movie;
    }
    EXPECT_EQ(stay.mCamera, 0);
    EXPECT_EQ(menu->mSelectedButton, 1);
    const FmvInfo* story = Path_Get_FMV_Record_460F70(LevelIds::eMenu_0, 4);
    ASSERT_NE(story, nullptr);
    const std::string stem = std::string(story->fmvFileName).substr(0, std::string(story->fmvFileName).find('.'));
    ASSERT_FALSE(OpenedMovies().empty());
    // The name may come with the emulated CD's folder in front, as an earlier test left it.
    const std::string opened = OpenedMovies().front();
    const std::string base = opened.substr(opened.find_last_of("\\/") + 1);
    EXPECT_EQ(base.rfind(stem, 0), 0u) << opened;

    // The controller index and the frame are given values of their own, so that the change to pad
    // 0 and the copied frame number can both be told from what was there before.
    sCurrentControllerIndex_5C1BBE = 1;
    sGnFrame_5C1B84 = 4321;
    // The same command now does something else because the first call left button 1 selected, so
    // the order of the two calls matters.
    const MainMenuNextCam start = menu->BackStory_Or_NewGame_Update_4D1C60(Cmd::eConfirm);
    EXPECT_EQ(start.mCamera, 13);
    EXPECT_EQ(start.mButton, -1);
    EXPECT_EQ(sCurrentControllerIndex_5C1BBE, 0);
    EXPECT_EQ(sGameStartedFrame_5C1B88, 4321u);
}

// Each menu frame asks for its camera's music: kind 4 on the remapping, quit and load screens
// (cameras 5, 11, 4), kind 8 on the back story and start screens (12, 13), none elsewhere.
TEST_F(MainMenuTest, EachScreenAsksForItsMusic)
{
    ASSERT_EQ(MusicController::Create_47FC40(), 1);
    MusicController* music = pMusicController_5C3020;
    using Kind = MusicController::MusicTypes;
    struct Case
    {
        s16 camera;
        Kind kind;
    };
    // Cameras 1, 2 and 3 each follow a screen with music. A menu that merely asked for nothing,
    // without ending the earlier kind, would fail there.
    const Case cases[] = {{5, Kind::ePatrol_4}, {1, Kind::eNone_0}, {11, Kind::ePatrol_4}, {12, Kind::eChase_8},
                          {2, Kind::eNone_0},   {4, Kind::ePatrol_4}, {13, Kind::eChase_8}, {3, Kind::eNone_0},
                          {9, Kind::eNone_0}};
    static_assert(static_cast<s32>(Kind::ePatrol_4) == 4 && static_cast<s32>(Kind::eChase_8) == 8);
    C* menu = Make(3);
    for (const Case& c : cases)
    {
        ShowPage(menu, c.camera, -1);
        // The start page only arms itself on its first frame.
        menu->mStateWord &= ~C::kMenuStartArmed;
        Press(0);
        menu->UpdateMenu();
        EXPECT_EQ(music->mKind, c.kind) << "camera " << c.camera;
    }
    // The music is set to none before its controller is taken from the list and deleted. The
    // delete must also clear the global pointer, or later tests would find a controller that no
    // longer exists.
    MusicController::PlayMusic_47FD60(Kind::eNone_0, nullptr, 0, 0);
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(music);
    delete music;
    EXPECT_EQ(pMusicController_5C3020, nullptr);
}

// The movie object ends marked as dead, but it is still in the object list, so the test has to
// remove and delete it. The reference count must be back at 0 although nothing was played.
TEST_F(MainMenuTest, AMovieThatCannotPlayLeavesTheLoopAtOnce)
{
    const FmvInfo record = {"NOSUCH.STR", 3, 0, 0, 0};
    MainMenuController::PlayMovieToEnd("NOSUCH.STR", &record, 0);
    EXPECT_EQ(sMovie_ref_count_BB4AE4, 0);
    const std::vector<Movie*> movies = Fixtures::ObjectsOfType<Movie>(static_cast<MivoTypes>(Movie::kTypeId));
    ASSERT_EQ(movies.size(), 1u);
    EXPECT_TRUE(movies[0]->mFlags.Get(BaseGameObject::kDead));
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(movies[0]);
    delete movies[0];
}

} // namespace

namespace {

// The speaker's idle animation as the menu made on camera 6 takes it, from a resource 132 put in
// the heap: nothing but eight zero bytes, or a good table whose palette lies past the end.
class MainMenuBadDataTest : public MainMenuTest
{
protected:
    // Builds a resource with one 8 by 8 frame, and so 64 texels, and a palette of 16 colours. With
    // paletteOutside set, only the palette's offset is then spoiled, so that the rest of the data
    // can't be what causes the error.
    static std::vector<u8> IdleResource(bool paletteOutside)
    {
        const FlatAnimRecord idle = AnimRec_Mivo(535);
        Fixtures::AnimResourceDesc desc;
        desc.palette.assign(16, 0x7FFF);
        Fixtures::AnimFrame frame = Fixtures::CentredFrame(8, 8, 4, 6);
        frame.texels.assign(64, 1);
        desc.frames.push_back(frame);
        Fixtures::AnimFrameTable table;
        // The frame table goes at the offset that record 535 gives, because that is where the
        // animation will look for it.
        table.offset = static_cast<u32>(idle.mFrameTableOffset);
        table.frames.push_back(0);
        desc.tables.push_back(table);
        Fixtures::AnimResourceLayout layout = Fixtures::WriteAnimResource(desc);
        if (paletteOutside)
        {
            // The offset is counted from the resource's start, so the size plus 64 lies past the
            // end: 500 bytes would give 564. It replaces the first four bytes of the frame header,
            // copied with memcpy because a byte buffer promises no alignment for a u32.
            const u32 far = static_cast<u32>(layout.bytes.size()) + 64;
            std::memcpy(layout.bytes.data() + layout.frameHeaderOffsets[0], &far, sizeof(far));
        }
        return layout.bytes;
    }
};

TEST_F(MainMenuBadDataTest, AFaultInTheSpeakersDataNamesTheAnimationAndItsFile)
{
    const std::vector<std::vector<u8>> resources = {std::vector<u8>(8, 0), IdleResource(true)};
    for (const std::vector<u8>& bytes : resources)
    {
        u8** handle = PutInHeap(bytes, 132);
        // Making the menu on camera 6 is enough to load the animation. FatalOf hands back the text
        // of the fatal error, which must name the animation, its file and the resource.
        const std::string fatal = Fixtures::FatalOf([&] { Make(6); });
        EXPECT_NE(fatal.find("animation 535 of \"JEXSPEK2.BAN\": Animation resource 132"), std::string::npos)
            << fatal;
        // Both rounds use resource number 132, so the first must be released before the second is
        // put in, or the menu could find the old data again.
        ResourceManager::FreeResource_49C330(handle);
    }
}

} // namespace

} // namespace MainMenuControllerTests
