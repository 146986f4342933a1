#pragma once

// The sample folder as the working directory, with fresh object lists, switches and map: the base
// of the tests that enter one of the sample's cameras in-process and run its frames as the game
// loop does, without drawing.

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Effects/HeskShadowZone.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Input/HeskInputCommands.hpp"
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
#include "Sound/HeskMidiVars.hpp"
#include "Sound/HeskSound.hpp"
#include "Sound/MidiVars.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "TessaroLibHesk/Animation/HeskAnimationFixture.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskJexFiles.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace HeskSampleWorld {

// The first live object of the type in the object list.
template <typename T>
T* FindObject(Hesk::Types type)
{
    for (s32 i = 0; i < Hesk::gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        Hesk::BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i);
        if (obj && obj->mTypeId == type && !obj->IsDead())
        {
            return static_cast<T*>(obj);
        }
    }
    return nullptr;
}

class HeskSampleWorldTest : public HeskAnimationTest
{
protected:
    static constexpr int kFrameLimit = 200;

    HeskSampleWorldTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        HeskAnimationTest::SetUp();
        // A level's banks go through the first game's sound variables; the second game's are the
        // ones installed outside its tests.
        mSavedMidiVars = &GetMidiVars();
        mSavedSpuVars = &GetSpuApiVars();
        Hesk::SND_InstallVars();
        Fixtures::WriteHeskSampleGame(mDir.path());
        Sdl::Init(Sdl::kInitEvents);
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mAutoPlayer);
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(40);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(40);
        Hesk::ObjListPlatforms_50766C = Hesk::NewObjectList<Hesk::BaseGameObject>(5);
        Hesk::ObjList_5009E0 = Hesk::NewObjectList<Hesk::ResourceManager::ResourceManager_FileRecord>(10);
        Hesk::gBaseZaduzGameObjects_4FC8A0 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        Hesk::gLoadingFiles = Hesk::NewObjectList<Hesk::LoadingFile>(20);
        mSavedZones = Hesk::sShadowZone_dArray_507B08;
        Hesk::sShadowZone_dArray_507B08 = Hesk::NewObjectList<Hesk::ShadowZone>(4);
        Hesk::sLvlArchive_4FFD60 = Hesk::LvlArchive{};
        Hesk::pScreenManager_4FF7C8 = nullptr;
        Hesk::sCollisions_DArray_504C6C = nullptr;
        Hesk::sActiveHero_507678 = nullptr;
        Hesk::sControlledCharacter_50767C = nullptr;
        Hesk::gMap_507BA8 = Hesk::Map{};
        Hesk::SwitchStates_ClearAll();
        Logging::ForgetNotImplementedWarningsForTests();
    }

    void TearDown() override
    {
        Hesk::ResourceManager::LoadingLoop_41EAD0(0);
        Hesk::sActiveHero_507678 = nullptr;
        Hesk::sControlledCharacter_50767C = nullptr;
        // Whatever may hold a lift goes first, then the lifts, which let go of their ropes, then the rest.
        auto* list = Hesk::gBaseGameObject_list_9F2DF0;
        for (const s32 pass : {0, 1, 2})
        {
            for (s32 i = 0; i < list->Size();)
            {
                Hesk::BaseGameObject* obj = list->ItemAt(i);
                const s32 rank = obj->mTypeId == Hesk::Types::eLiftPoint_51 ? 1
                                 : obj->mTypeId == Hesk::Types::eRope_73      ? 2
                                                                              : 0;
                if (rank != pass)
                {
                    ++i;
                    continue;
                }
                list->RemoveAt_SwapLast(i);
                obj->mRefCount = 0;
                obj->Vdtor(1);
            }
        }
        // The objects go while the map's lines and records they let go of are still there.
        Hesk::gMap_507BA8.Shutdown_443F90();
        // The banks the level loaded are let go, so that the level table's entries read unloaded
        // again for the tests that follow.
        Hesk::SND_Reset_476BA0();
        SoundBlockInfo& resident = Hesk::sMonkVh_Vb_4D0008;
        if (resident.mBankId >= 0)
        {
            Hesk::ResourceManager::FreeResource_Impl_4555B0(resident.mHeader);
            resident.mHeader = nullptr;
            resident.mBankId = -1;
        }
        SetMidiApiVars(mSavedMidiVars);
        SetSpuApiVars(mSavedSpuVars);
        mAllResources.reset();
        Hesk::ObjListPlatforms_50766C->mCount = 0;
        Hesk::DeleteObjectList(Hesk::sShadowZone_dArray_507B08);
        Hesk::sShadowZone_dArray_507B08 = mSavedZones;
        Hesk::DeleteObjectList(Hesk::gLoadingFiles);
        Hesk::DeleteObjectList(Hesk::gBaseZaduzGameObjects_4FC8A0);
        Hesk::DeleteObjectList(Hesk::ObjList_5009E0);
        Hesk::DeleteObjectList(Hesk::ObjListPlatforms_50766C);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        PSX_CD_CloseFile();
        Hesk::gFilesPending_507714 = 0;
        Hesk::gMap_507BA8 = Hesk::Map{};
        Hesk::SwitchStates_ClearAll();
        SetGameAutoPlayer(mSavedAutoPlayer);
        HeskAnimationTest::TearDown();
    }

    // The map started on the camera, and the delete pass of its frame.
    static void EnterCamera(s16 level, s16 path, s16 camera)
    {
        Hesk::gMap_507BA8.Init_443EE0(static_cast<Hesk::LevelIds>(level), path, camera,
                                      Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
        Hesk::Game_DeleteDeadObjects();
    }

    // One frame as the game loop runs it, without drawing: the updates, the animations (not while a
    // camera swap runs), the delete pass and the map's camera change.
    static void Frame()
    {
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

    // A frame with pad 0 holding the word; pressed are the bits not held the frame before.
    void FrameHolding(u16 held)
    {
        Hesk::InputObject::PadRecord& pad = Hesk::Input().mPads[0];
        pad.mPressed = static_cast<u16>(held & ~mHeldBefore);
        pad.mHeld = held;
        mHeldBefore = held;
        Frame();
    }

    // Frames until the condition holds, at most the frame limit; whether it held.
    template <typename Done>
    static bool FramesUntil(Done done)
    {
        for (int i = 0; i < kFrameLimit; ++i)
        {
            if (done())
            {
                return true;
            }
            Frame();
        }
        return done();
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Hesk::GameAutoPlayer mAutoPlayer;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
    // Every one of the hero's blocks, for the tests that switch him into each motion.
    std::unique_ptr<Fixtures::HeskJexResourcesInHeap> mAllResources;

private:
    u16 mHeldBefore = 0;
    Hesk::DynamicArrayT<Hesk::ShadowZone>* mSavedZones = nullptr;
    IMidiVars* mSavedMidiVars = nullptr;
    IPsxSpuApiVars* mSavedSpuVars = nullptr;
};

} // namespace HeskSampleWorld
