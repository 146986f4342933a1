#pragma once

#include "Core/GameLists.hpp"
#include "Effects/MainMenuTransition.hpp"
#include "Game/GameLoop.hpp"
#include "Input/InputObject.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <memory>

// A main menu on the menu level (level 0, path 1) without its files: the controller runs its pages
// and changes with every slot empty, the speaker and the glow not set up. Every global the
// controller touches is put back afterwards.
class MainMenuTest : public AnimatedObjectTest
{
protected:
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        mSavedMap = gMap_5C3030;
        gMap_5C3030.currentLevel = 0;
        gMap_5C3030.currentPath = 1;
        gMap_5C3030.changeState = 0;
        Input().mPads[0] = {};
        sMainMenuObjectCounter_BB4400 = 0;
        sMainMenuFontLoaded_5C1B92 = 0;
        sNum_CamSwappers_5C1B66 = 0;
        sBreakGameLoop_5C2FE0 = 0;
        sEnableCheatFMV_5C1BEC = 0;
        sEnableCheatLevelSelect_5C1BEE = 0;
        bLongerTimeoutToNextDemo_5C1B9A = 0;
        pDemosOrFmvs_BB4414 = nullptr;
        sMenuItemCount_561538 = 0;
        mSounds = std::make_unique<Fixtures::SoundCalls>();
    }

    void TearDown() override
    {
        mSounds.reset();
        // The irises the controllers made live in the object list on their own.
        for (MainMenuTransition* iris : Fixtures::ObjectsOfType<MainMenuTransition>(MivoTypes::eMainMenuTransition_116))
        {
            gBaseGameObject_list_BB47C4->Remove_Item_40CB60(iris);
            delete iris;
        }
        mObjects.reset();
        sFont1Context_5BC5C8.dtor_433510();
        sMainMenuFontLoaded_5C1B92 = 0;
        sBreakGameLoop_5C2FE0 = 0;
        sNum_CamSwappers_5C1B66 = 0;
        Input().mPads[0] = {};
        gMap_5C3030 = mSavedMap;
        AnimatedObjectTest::TearDown();
    }

    // A controller made on a camera, as the factory makes it there.
    MainMenuController* Make(s16 camera)
    {
        gMap_5C3030.currentCamera = camera;
        MainMenuController* menu = mObjects->Adopt(mivo_new<MainMenuController>());
        menu->ctor_4CE9A0(nullptr, 0x00010203);
        return menu;
    }

    // Shows the page of a camera with no change under way and the walk-in over.
    static void ShowPage(MainMenuController* menu, s16 camera, s16 button)
    {
        gMap_5C3030.currentCamera = camera;
        menu->mCurrentPage = static_cast<s16>(MainMenuController::GetPageIndexFromCam_4D05A0(camera));
        menu->mSelectedButton = button;
        menu->mStateWord &= ~MainMenuController::kMenuIntroRunning;
        menu->mChangeState = 0;
        // Without files no speaker row ever starts, and a pending one would hold every change.
        menu->mPendingRow = 0;
    }

    static void Press(u32 commands)
    {
        Input().mPads[0].mPressed = commands;
        Input().mPads[0].mHeld = commands;
    }

    // Runs the page change to its end, the iris finishing each half at once.
    static void FinishChange(MainMenuController* menu)
    {
        for (int step = 0; step < 20 && menu->mChangeState != 0; ++step)
        {
            if (menu->mTransition)
            {
                menu->mTransition->mDone = 1;
            }
            menu->ChangeScreenAndIntroLogic_4CF640();
        }
    }

    Map mSavedMap;
    std::unique_ptr<Fixtures::SoundCalls> mSounds;
};
