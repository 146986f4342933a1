#pragma once

// The sample folder as the working directory, with the first game's object lists, heap, disc and
// map fresh, for tests that enter one of its level-1 cameras and let the hero the start record
// makes run through the frames as the game loop runs them.

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Input/HeskInputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "TessaroLibHesk/Animation/HeskAnimationFixture.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskJexFiles.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <memory>

class HeskJexSampleWorld : public HeskAnimationTest
{
protected:
    HeskJexSampleWorld()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        HeskAnimationTest::SetUp();
        Fixtures::WriteHeskSampleGame(mDir.path());
        Sdl::Init(Sdl::kInitEvents);
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mAutoPlayer);
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
        Hesk::ObjListPlatforms_50766C = Hesk::NewObjectList<Hesk::BaseGameObject>(5);
        Hesk::ObjList_5009E0 = Hesk::NewObjectList<Hesk::ResourceManager::ResourceManager_FileRecord>(10);
        Hesk::gBaseZaduzGameObjects_4FC8A0 = Hesk::NewObjectList<Hesk::BaseGameObject>(5);
        Hesk::gLoadingFiles = Hesk::NewObjectList<Hesk::LoadingFile>(20);
        Hesk::sLvlArchive_4FFD60 = Hesk::LvlArchive{};
        Hesk::pScreenManager_4FF7C8 = nullptr;
        Hesk::sCollisions_DArray_504C6C = nullptr;
        Hesk::sActiveHero_507678 = nullptr;
        Hesk::sControlledCharacter_50767C = nullptr;
        Hesk::sNumCamSwappers_507668 = 0;
        Hesk::gMap_507BA8 = Hesk::Map{};
        Logging::ForgetNotImplementedWarningsForTests();
    }

    void TearDown() override
    {
        Hesk::ResourceManager::LoadingLoop_41EAD0(0);
        Hesk::gMap_507BA8.Shutdown_443F90();
        Hesk::sActiveHero_507678 = nullptr;
        Hesk::sControlledCharacter_50767C = nullptr;
        Hesk::ObjListPlatforms_50766C->mCount = 0;
        while (!Hesk::gBaseGameObject_list_9F2DF0->IsEmpty())
        {
            Hesk::BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0);
            Hesk::gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            obj->mRefCount = 0;
            obj->Vdtor(1);
        }
        mAllResources.reset();
        Hesk::DeleteObjectList(Hesk::gLoadingFiles);
        Hesk::DeleteObjectList(Hesk::gBaseZaduzGameObjects_4FC8A0);
        Hesk::DeleteObjectList(Hesk::ObjList_5009E0);
        Hesk::DeleteObjectList(Hesk::ObjListPlatforms_50766C);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        PSX_CD_CloseFile();
        Hesk::gFilesPending_507714 = 0;
        Hesk::sNumCamSwappers_507668 = 0;
        Hesk::gMap_507BA8 = Hesk::Map{};
        SetGameAutoPlayer(mSavedAutoPlayer);
        HeskAnimationTest::TearDown();
    }

    // The map started on a camera of level 1, and the delete pass of its frame: the hero its start
    // record made, or null.
    static Hesk::Jex* EnterCamera(s16 path, s16 camera)
    {
        Hesk::gMap_507BA8.Init_443EE0(static_cast<Hesk::LevelIds>(Fixtures::kHeskSampleHeroLevel), path, camera,
                                      Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
        Hesk::Game_DeleteDeadObjects();
        return Hesk::sActiveHero_507678;
    }

    // One frame of the game loop with pad 0 holding the word (pressed: the bits not held the frame
    // before), without drawing: the updates, the animations (not while a camera swap runs), the
    // delete pass and the map's camera change.
    void Frame(u16 held)
    {
        Hesk::InputObject::PadRecord& pad = Hesk::Input().mPads[0];
        pad.mPressed = static_cast<u16>(held & ~mHeldBefore);
        pad.mHeld = held;
        mHeldBefore = held;
        Hesk::Game_UpdateObjects();
        if (!Hesk::sNumCamSwappers_507668)
        {
            Hesk::AnimationBase::AnimateAll_4034F0(Hesk::gObjList_animations_505564);
        }
        Hesk::Game_DeleteDeadObjects();
        Hesk::gMap_507BA8.ScreenChange_4444D0();
        if (!Hesk::sNumCamSwappers_507668)
        {
            ++Hesk::gnFrameCount_507670;
        }
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Hesk::GameAutoPlayer mAutoPlayer;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
    std::unique_ptr<Fixtures::HeskJexResourcesInHeap> mAllResources;
    u16 mHeldBefore = 0;
};
