#include "Resources/HeskLoadingFile.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/HeskAnimationBase.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameRun.hpp"
#include "Map/HeskCamera.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Common/AnimationResource.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace HeskLoadingFileTests {

namespace {

using Hesk::LoadingFile;
using Hesk::LoadMode;
using Hesk::ResourceManager;

const u32 kAnim = Fixtures::ResourceType("Anim");

s32 sCallbacks = 0;
void CountCallback(void*)
{
    ++sCallbacks;
}

// An open level archive with two resource files, the heap, and the lists the loads use.
class HeskLoadingFileTest : public ::testing::Test
{
protected:
    HeskLoadingFileTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        // The loading loop pumps the window's events and suspends record and playback.
        Sdl::Init(Sdl::kInitEvents);
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mAutoPlayer);
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        ResourceManager::Init_454DA0();
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
        Hesk::loading_ticks_5076A4 = 0;
        Hesk::bHideLoadingIcon_5076A0 = 0;
        Hesk::gLoadingFiles = Hesk::NewObjectList<LoadingFile>(20);
        Hesk::ObjList_5009E0 = Hesk::NewObjectList<ResourceManager::ResourceManager_FileRecord>(10);
        sCallbacks = 0;
        for (Hesk::Camera* camera : {&mCameraA, &mCameraB})
        {
            camera->mCamera_Resources.ctor_4043E0(10);
        }

        Fixtures::WriteFile(mDir.path() / "hx.lvl",
                            Fixtures::WriteLevelArchive(
                                {{"ONE.BAN", Fixtures::WriteResourceChain({{kAnim, 100, std::vector<u8>(64, 1)},
                                                                           {kAnim, 101, std::vector<u8>(64, 2)}})},
                                 {"TWO.BAN", Fixtures::WriteResourceChain({{kAnim, 200, std::vector<u8>(64, 3)}})}}));
        Hesk::sLvlArchive_4FFD60.mHeaderHandle = nullptr;
        ASSERT_TRUE(Hesk::sLvlArchive_4FFD60.OpenArchive("\\HX.LVL;1", 0));
    }

    void TearDown() override
    {
        while (!Hesk::gLoadingFiles->IsEmpty())
        {
            Hesk::gLoadingFiles->ItemAt(0)->Vdtor_41EBB0(1);
        }
        Hesk::DeleteObjectList(Hesk::gLoadingFiles);
        Hesk::DeleteObjectList(Hesk::ObjList_5009E0);
        Hesk::sCameraBeingLoaded_507C98 = nullptr;
        for (Hesk::Camera* camera : {&mCameraA, &mCameraB})
        {
            camera->mCamera_Resources.dtor_404440();
        }
        Hesk::sLvlArchive_4FFD60.Free_41BEB0();
        PSX_CD_CloseFile();
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
        SetGameAutoPlayer(mSavedAutoPlayer);
    }

    static LoadingFile* Queue(const char* name, void* owner, Hesk::Camera* camera = nullptr)
    {
        return ResourceManager::LoadResourceFile_4551E0(name, &CountCallback, owner, camera);
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Hesk::Camera mCameraA;
    Hesk::Camera mCameraB;
    Hesk::GameAutoPlayer mAutoPlayer;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
};

TEST_F(HeskLoadingFileTest, ALoadingFileIsNotAnObjectOfTheListAndStepsThroughItsStates)
{
    LoadingFile* file = Queue("ONE.BAN", nullptr, &mCameraA);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->mTypeId, Hesk::Types::eLoadingFile_39);
    EXPECT_TRUE(file->mFlags.Get(Hesk::BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(file->mFlags.Get(Hesk::BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(Hesk::gFilesPending_507714, 1);
    EXPECT_EQ(Hesk::gLoadingFiles->Size(), 1);

    const std::vector<s16> states = {1, 2, 4, 5, 6, 7};
    for (const s16 expected : states)
    {
        file->VUpdate();
        EXPECT_EQ(file->mState, expected);
        if (expected == 1)
        {
            EXPECT_EQ(Hesk::bLoadingAFile_50768C, 1);
            EXPECT_EQ(ResourceManager::Is_Resources_Pending_4557C0(), 1);
        }
    }
    EXPECT_TRUE(file->IsDead());
    EXPECT_EQ(sCallbacks, 1);
    EXPECT_EQ(Hesk::bLoadingAFile_50768C, 0);
    EXPECT_EQ(ResourceManager::Is_Resources_Pending_4557C0(), 0);
    EXPECT_EQ(mCameraA.mCamera_Resources.Size(), 2);
    EXPECT_EQ(ResourceManager::Get_Header_455620(mCameraA.mCamera_Resources.ItemAt(0))->mRefCount, 2);

    file->Vdtor_41EBB0(1);
    EXPECT_EQ(Hesk::gFilesPending_507714, 0);
    EXPECT_TRUE(Hesk::gLoadingFiles->IsEmpty());
}

TEST_F(HeskLoadingFileTest, WaitingFinishesAStartedLoadAndCancelsOneInStateZero)
{
    int started = 0;
    int waiting = 0;
    int other = 0;
    LoadingFile* a = Queue("ONE.BAN", &started);
    a->VUpdate();
    LoadingFile* b = Queue("TWO.BAN", &waiting);
    LoadingFile* c = Queue("TWO.BAN", &other);

    ResourceManager::WaitForPendingResources_41EA60(reinterpret_cast<Hesk::BaseGameObject*>(&started));
    EXPECT_EQ(a->mState, LoadingFile::eDone_7);
    EXPECT_EQ(sCallbacks, 1);

    ResourceManager::WaitForPendingResources_41EA60(reinterpret_cast<Hesk::BaseGameObject*>(&waiting));
    EXPECT_TRUE(b->IsDead());
    EXPECT_EQ(b->mState, LoadingFile::eAllocate_0);
    EXPECT_EQ(sCallbacks, 1) << "a cancelled load never calls back";
    EXPECT_FALSE(c->IsDead());
    EXPECT_EQ(ResourceManager::GetLoadedResource_4554F0(kAnim, 200, 0, 0), nullptr);
}

// The loading icon in the heap, with what drawing it needs: video memory, the software renderer
// and the object, drawable and animation lists. The particles it leaves are destroyed afterwards.
class HeskLoadingLoopIconTest : public HeskLoadingFileTest
{
protected:
    void SetUp() override
    {
        HeskLoadingFileTest::SetUp();
        ASSERT_EQ(PSX_EMU_SetDispType_4F9960(2), 0);
        PSX_EMU_Init_4F9CD0(false);
        ASSERT_EQ(PSX_EMU_VideoAlloc_4F9D70(), 0);
        Vram_init_495660();
        Vram_alloc_explicit_4955F0(0, 0, 639, 271);
        Pal_Area_Init_483080(0, 240, 640, 32);
        IRenderer::FreeRenderer();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        for (s32 i = 0; i < 2; ++i)
        {
            PSX_EMU_SetCallBack_4F9430(i, nullptr);
        }
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(10);
        Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(10);

        const FlatAnimRecord record = AnimRec_Hesk(static_cast<s32>(AnimId::Loading_Icon_694));
        const std::vector<u8> icon =
            Fixtures::WriteAnimResource(Fixtures::HeskLoadingIconAnimation(), Fixtures::EncodeSharedFramePixels).bytes;
        u8** handle = ResourceManager::Alloc_New_Resource_454F20(kAnim, static_cast<u32>(record.mResourceId),
                                                                 static_cast<u32>(icon.size()));
        ASSERT_NE(handle, nullptr);
        std::memcpy(*handle, icon.data(), icon.size());
    }

    void TearDown() override
    {
        while (Hesk::gBaseGameObject_list_9F2DF0->Size() > 0)
        {
            Hesk::BaseGameObject* object = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0);
            Hesk::gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            object->Vdtor(1);
        }
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::DeleteObjectList(Hesk::gObjList_animations_505564);
        IRenderer::FreeRenderer();
        Vram_init_495660();
        PSX_EMU_VideoDeAlloc_4FA010();
        HeskLoadingFileTest::TearDown();
    }
};

TEST_F(HeskLoadingLoopIconTest, TheLoadingLoopShowsTheIconOnlyWhenAllowedAfterMoreThan180Passes)
{
    struct Case
    {
        s16 mayShow;
        s32 ticksBefore;
        s16 hidden;
        bool shown;
    };
    for (const Case& c : {Case{1, 180, 0, true}, Case{1, 179, 0, false}, Case{0, 180, 0, false}, Case{1, 180, 1, false}})
    {
        SCOPED_TRACE(testing::Message() << c.mayShow << " " << c.ticksBefore << " " << c.hidden);
        // One pass: a dead loading file is removed in the loop's first walk.
        LoadingFile* file = Queue("ONE.BAN", nullptr);
        file->SetDead();
        Hesk::loading_ticks_5076A4 = c.ticksBefore;
        Hesk::bHideLoadingIcon_5076A0 = c.hidden;
        const s32 objectsBefore = Hesk::gBaseGameObject_list_9F2DF0->Size();

        ResourceManager::LoadingLoop_41EAD0(c.mayShow);
        EXPECT_EQ(Hesk::loading_ticks_5076A4, c.ticksBefore + 1);
        EXPECT_EQ(Hesk::bHideLoadingIcon_5076A0 != c.hidden, c.shown);
        // The icon's particle, left dead for the delete pass.
        EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size() - objectsBefore, c.shown ? 1 : 0);
        EXPECT_TRUE(Hesk::gLoadingFiles->IsEmpty());
        EXPECT_EQ(Hesk::gFilesPending_507714, 0);
    }
}

TEST_F(HeskLoadingFileTest, TheLoadingLoopEndsARunOfFailedReadsOrAllocationsInTheFatalBox)
{
    Queue("ONE.BAN", nullptr);
    // The drive's file goes: every wait reports an error.
    PSX_CD_CloseFile();
    EXPECT_EQ(Fixtures::FatalOf([] { ResourceManager::LoadingLoop_41EAD0(0); }),
              "Resource file ONE.BAN could not be read from the disc");
    Hesk::gLoadingFiles->ItemAt(0)->Vdtor_41EBB0(1);
    Hesk::bLoadingAFile_50768C = 0;
    ResourceManager::Decrement_Pending_Count_4557B0();

    // A fresh heap with the archive's header and a locked block that leaves less than a sector.
    ResourceManager::Init_454DA0();
    Hesk::sLvlArchive_4FFD60.mHeaderHandle = nullptr;
    ASSERT_TRUE(Hesk::sLvlArchive_4FFD60.OpenArchive("\\HX.LVL;1", 0));
    ASSERT_NE(ResourceManager::Allocate_New_Locked_Resource_454F80(kAnim, 9, 5'120'000 - 5 * 2048 - 16 - 2044), nullptr);
    Queue("ONE.BAN", nullptr);
    EXPECT_EQ(Fixtures::FatalOf([] { ResourceManager::LoadingLoop_41EAD0(0); }),
              "Resource file ONE.BAN does not fit in the resource heap");
}

TEST_F(HeskLoadingFileTest, QueuedRequestsShareOneRecordPerFileAndReachTheirCamerasOnArrival)
{
    Hesk::sCameraBeingLoaded_507C98 = &mCameraA;
    ResourceManager::LoadResource_446C90("ONE.BAN", kAnim, 100, LoadMode::QueueResources_1, 0);
    Hesk::sCameraBeingLoaded_507C98 = &mCameraB;
    ResourceManager::LoadResource_446C90("ONE.BAN", kAnim, 100, LoadMode::QueueResources_1, 0);
    ResourceManager::LoadResource_446C90("ONE.BAN", kAnim, 101, LoadMode::QueueResources_1, 1);
    ASSERT_EQ(Hesk::ObjList_5009E0->Size(), 1);
    EXPECT_EQ(Hesk::ObjList_5009E0->ItemAt(0)->mParts.Size(), 2);
    EXPECT_EQ(Hesk::gLoadingFiles->Size(), 1);

    ResourceManager::LoadingLoop_41EAD0(0);
    EXPECT_TRUE(Hesk::ObjList_5009E0->IsEmpty());
    ASSERT_EQ(mCameraA.mCamera_Resources.Size(), 1);
    ASSERT_EQ(mCameraB.mCamera_Resources.Size(), 1);
    u8** handle = ResourceManager::GetLoadedResource_4554F0(kAnim, 100, 0, 0);
    EXPECT_EQ(mCameraA.mCamera_Resources.ItemAt(0), handle);
    // The file's own reference and one per camera.
    EXPECT_EQ(ResourceManager::Get_Header_455620(handle)->mRefCount, 3);

    // Now loaded: a request is served at once, in any mode.
    ResourceManager::LoadResource_446C90("ONE.BAN", kAnim, 100, LoadMode::Construct_0, 0);
    EXPECT_EQ(mCameraB.mCamera_Resources.Size(), 2);
}

TEST_F(HeskLoadingFileTest, ListRequestsLoadAtOnceOrJoinTheFilesRecord)
{
    struct List2
    {
        s32 count;
        ResourceManager::ResourcesToLoadList_Entry items[2];
    };
    static List2 list = {2, {{kAnim, 100}, {kAnim, 101}}};
    auto* resources = reinterpret_cast<ResourceManager::ResourcesToLoadList*>(&list);
    Hesk::sCameraBeingLoaded_507C98 = &mCameraA;

    ResourceManager::LoadResourcesFromList_446E80("ONE.BAN", resources, LoadMode::QueueResources_1, 0);
    Hesk::sCameraBeingLoaded_507C98 = &mCameraB;
    ResourceManager::LoadResourcesFromList_446E80("ONE.BAN", resources, LoadMode::QueueResources_1, 0);
    ASSERT_EQ(Hesk::ObjList_5009E0->Size(), 1);
    EXPECT_EQ(Hesk::ObjList_5009E0->ItemAt(0)->mParts.Size(), 4);
    ResourceManager::LoadingLoop_41EAD0(0);
    EXPECT_EQ(mCameraA.mCamera_Resources.Size(), 2);
    EXPECT_EQ(mCameraB.mCamera_Resources.Size(), 2);

    ResourceManager::LoadResource_446C90("TWO.BAN", kAnim, 200, LoadMode::LoadResourcesNow_2, 0);
    EXPECT_EQ(mCameraB.mCamera_Resources.Size(), 3);
    EXPECT_EQ(Hesk::gLoadingFiles->Size(), 0);
}

TEST_F(HeskLoadingFileTest, AQueuedRequestForAFileNotInTheArchiveMakesNoRecord)
{
    Fixtures::LogCapture log;
    Hesk::sCameraBeingLoaded_507C98 = &mCameraA;
    ResourceManager::LoadResource_446C90("NONE.BAN", kAnim, 5, LoadMode::QueueResources_1, 0);
    EXPECT_TRUE(Hesk::ObjList_5009E0->IsEmpty());
    EXPECT_TRUE(Hesk::gLoadingFiles->IsEmpty());
    EXPECT_TRUE(log.Contains("No load queued for NONE.BAN: the file is not in the level archive"));
    EXPECT_EQ(ResourceManager::LoadResourceFile_FirstFit("NONE.BAN", nullptr), 0);
}

TEST_F(HeskLoadingFileTest, FreeingACamerasRequestsKeepsAnotherCamerasPartsAndWarns)
{
    Hesk::sCameraBeingLoaded_507C98 = &mCameraA;
    ResourceManager::LoadResource_446C90("ONE.BAN", kAnim, 100, LoadMode::QueueResources_1, 0);
    Hesk::sCameraBeingLoaded_507C98 = &mCameraB;
    ResourceManager::LoadResource_446C90("ONE.BAN", kAnim, 100, LoadMode::QueueResources_1, 0);
    LoadingFile* file = Hesk::ObjList_5009E0->ItemAt(0)->mLoadingFile;

    Fixtures::LogCapture log;
    ResourceManager::Free_Resources_For_Camera_447170(&mCameraA);
    ASSERT_EQ(Hesk::ObjList_5009E0->Size(), 1);
    EXPECT_EQ(Hesk::ObjList_5009E0->ItemAt(0)->mParts.Size(), 1);
    EXPECT_TRUE(log.Contains("OG bug fix 0x"));
    EXPECT_TRUE(log.Contains(" would have been deleted here!"));
    EXPECT_FALSE(file->IsDead());

    ResourceManager::Free_Resources_For_Camera_447170(&mCameraB);
    EXPECT_TRUE(Hesk::ObjList_5009E0->IsEmpty());
    EXPECT_TRUE(file->IsDead());
}

TEST_F(HeskLoadingFileTest, AMissingResourceIsFatal)
{
    ResourceManager::LoadResourceFile_FirstFit("ONE.BAN", nullptr);
    EXPECT_EQ(Fixtures::FatalOf([] { ResourceManager::CheckResourceIsLoaded(kAnim, {100, 101}); }), "");
    Fixtures::LogCapture log;
    EXPECT_EQ(Fixtures::FatalOf([] { ResourceManager::CheckResourceIsLoaded(kAnim, {100, 102}); }),
              "Resource not loaded");
    EXPECT_TRUE(log.Contains("Resource not loaded type " + std::to_string(kAnim) + " resource Id 102"));
}

} // namespace

} // namespace HeskLoadingFileTests
