// The controller's own small pages: the front page, options, the hero's motions and quit.
#include "Menus/MainMenu/MainMenuController.hpp"

#include "Game/GameLoop.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Menus/MainMenu/MainMenuTexts.hpp"

#include <iterator>

namespace {

constexpr s32 kFrontPageIdleFrames = 1500;
constexpr s32 kFrontPageShortIdleFrames = 300;
// An animation number, not a row: it is the animation of row 1 in sMainMenuSpeakerAnims.
constexpr s16 kAnimJexIdle = 535;
// Rows of sMainMenuSpeakerAnims. Row 4 plays animation 537 with sound 12 and row 6 plays animation
// 547 with sound 11; both then queue row 1 from frame 14.
constexpr s16 kRowAcknowledge = 4;
constexpr s16 kRowGoodbye = 6;

// Buttons of the front page, in list order.
enum FrontPageButton : s16
{
    kBegin = 0,
    kQuit = 1,
    kLoad = 2,
    kOptions = 3,
    kSpeech = 4,
};

MainMenuNextCam Go(s16 camera, s16 button)
{
    return MainMenuNextCam{camera, button};
}

// Camera 0 with button -1 is what the page updates return when no page change is wanted.
constexpr MainMenuNextCam kStay = {0, -1};

} // namespace

MainMenuNextCam MainMenuController::Page_Front_Update_4D0720(u32 pressed)
{
    // Anything held on the first pad restarts the idle count and brings back the long limit.
    if (sInputObject_5BD4E0.mPads[0].mHeld)
    {
        mIdleCounter = 0;
        bLongerTimeoutToNextDemo_5C1B9A = 0;
    }
    // Despite its name, the flag selects the shorter limit: 300 once a demo has been started by
    // idling, 1500 otherwise. The test below is strict, so the demo starts at a count of 301 or
    // 1501.
    const s32 idleLimit = bLongerTimeoutToNextDemo_5C1B9A ? kFrontPageShortIdleFrames : kFrontPageIdleFrames;
    if (mIdleCounter > idleLimit)
    {
        // An idle demo follows.
        bLongerTimeoutToNextDemo_5C1B9A = 1;
        mSelectedButton = 0;
        return Go(22, -1);
    }

    if (pressed & InputCommands::eConfirm)
    {
        // Set_Anim_4D05E0 only queues a row; AnimationAndSoundLogic_4CFE80 starts it later, once
        // its resource is loaded.
        if (mResources[kSlotJexSpeak])
        {
            Set_Anim_4D05E0(kRowAcknowledge, 0);
        }
        switch (mSelectedButton)
        {
            case kBegin:
                return Go(12, 0);
            case kQuit:
                // Replaces the acknowledgement queued just above, since there is a single pending
                // row.
                Set_Anim_4D05E0(kRowGoodbye, 0);
                return Go(11, -1);
            case kLoad:
                mListSelectionOrSpeechKey = 0;
                return Go(4, -1);
            case kOptions:
                return Go(3, 0);
            case kSpeech:
                mListSelectionOrSpeechKey = 0;
                return Go(2, 0);
            default:
                return kStay;
        }
    }

    s16 camera = 0;
    // Reached only without a confirm. Each cheat flag is cleared as it is used, so it opens its
    // list once; if both are set, the movie list goes first and the level select flag stays set
    // for a later update.
    if (sEnableCheatFMV_5C1BEC)
    {
        camera = 6;
        sEnableCheatFMV_5C1BEC = 0;
        mMovieListMode = 1;
        // The list pointer and its count are shared by the demo, movie and level select lists, so
        // they must be changed together.
        pDemosOrFmvs_BB4414 = sMainMenuMovieList;
        sMenuItemCount_561538 = kMainMenuMovieListCount;
    }
    else if (sEnableCheatLevelSelect_5C1BEE)
    {
        camera = 31;
        sEnableCheatLevelSelect_5C1BEE = 0;
        mLevelSelectMode = 1;
        pDemosOrFmvs_BB4414 = sMainMenuLevelSelectList;
        sMenuItemCount_561538 = kMainMenuLevelSelectListCount;
    }
    else
    {
        return kStay;
    }
    // Both lists start at their first entry and at rest, without the scroll position of a list
    // shown before.
    mListSelectionOrSpeechKey = 0;
    mListShownEntry = 0;
    mListOffset = FixedPoint{};
    mListSpeed = FixedPoint{};
    return Go(camera, -1);
}

void MainMenuController::Page_Front_Render_4D24B0(PrimHeader** ppOt)
{
    DrawMenuTexts(ppOt, kMainMenuFrontPageTexts, static_cast<s32>(std::size(kMainMenuFrontPageTexts)), 1);
}

MainMenuNextCam MainMenuController::Options_Update_4D1AB0(u32 pressed)
{
    if (pressed & InputCommands::eConfirm)
    {
        // Queued for any confirm, even when the selected button leads nowhere.
        Set_Anim_4D05E0(kRowAcknowledge, 0);
        if (mSelectedButton == 0)
        {
            return Go(23, 0);
        }
        if (mSelectedButton == 1)
        {
            pDemosOrFmvs_BB4414 = sMainMenuDemoList;
            sMenuItemCount_561538 = kMainMenuDemoListCount;
            mListShownEntry = 0;
            mListOffset = FixedPoint{};
            mListSpeed = FixedPoint{};
            // Sets the idle animation directly instead of queueing a row, so mSpeakerRow is not
            // changed here. The palette is loaded only if the animation could be set.
            if (SetSpeakerAnimation(kAnimJexIdle, kSlotJexSpeak2))
            {
                Load_Anim_Pal_4D06A0(&mAnimation);
            }
            mListSelectionOrSpeechKey = 0;
            return Go(30, -1);
        }
        return kStay;
    }
    if (pressed & InputCommands::eBack)
    {
        Set_Anim_4D05E0(kRowAcknowledge, 0);
        return Go(1, 0);
    }
    return kStay;
}

void MainMenuController::Options_Render_4D2540(PrimHeader** ppOt)
{
    DrawMenuTexts(ppOt, kMainMenuOptionsTexts, static_cast<s32>(std::size(kMainMenuOptionsTexts)), 1);
}

MainMenuNextCam MainMenuController::JexMotions_Update_4D1F50(u32 pressed)
{
    // Input is ignored while a camera swap is running, so a press cannot request a second page
    // change during it.
    if (sNum_CamSwappers_5C1B66 > 0)
    {
        return kStay;
    }
    if (pressed & InputCommands::eConfirm)
    {
        PlayMoveSound();
        return Go(2, 0);
    }
    if (pressed & InputCommands::eBack)
    {
        return Go(3, 0);
    }
    return kStay;
}

void MainMenuController::JexMotions_Render_4D25E0(PrimHeader** ppOt)
{
    DrawMenuTexts(ppOt, kMainMenuHeroMotionsTexts, static_cast<s32>(std::size(kMainMenuHeroMotionsTexts)), 0);
}

void MainMenuController::Game_Force_Quit_Load_4D1A90()
{
    // Entering this page is enough to end the game loop; no input is waited for.
    sBreakGameLoop_5C2FE0 = 1;
}
