/*
 * Drives the resource manager's loading state machine against a small archive on an emulated disc
 * and checks queue, heap, reference counts and callbacks along the way. A test opens RM.LVL,
 * queues requests through the Load functions, then steps vLoadFile_StateMachine_464A70 by hand or
 * lets LoadingLoop_465590 or a blocking load run it to the end. Heap, archive, pending counter and
 * manager pointer are globals, so the fixture resets them before a test and empties queue and
 * archive after it. Cases that must end in a fatal error run in a child process, whose output and
 * signal the parent checks.
 */
#include "Resources/ResourceManager.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Game/GameMain.hpp"
#include "Map/Camera.hpp"
#include "Map/LoadingIcon.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ResourceManagerTests {

namespace {

// The disc form of the name, with a root backslash and the ISO 9660 version suffix. The tests
// write the same file as levels/RM.LVL, so the two names must change together.
constexpr const char* kArchiveName = "\\RM.LVL;1";
// What the child prints ahead of the fault text. Tests append the expected fault to it, so a match
// shows that the message went through the fatal box and not merely to the log.
const std::string kFatalBox = "Message box \"TESSARO Hook fatal error.\": ";

const u32 kAnim = Fixtures::ResourceType("Anim");
const u32 kPalt = Fixtures::ResourceType("Palt");
const u32 kBits = Fixtures::ResourceType("Bits");

// Bytes rise by 13 and wrap at 256: seed 1 gives 1, 14, 27 and so on, and 248 is followed by 5.
// Neighbouring bytes differ, so a payload shifted by one byte fails the comparison.
std::vector<u8> Pattern(std::size_t size, u8 seed)
{
    std::vector<u8> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<u8>(seed + i * 13);
    }
    return bytes;
}

// Anim 10 (count 1) and Palt 11 (count 3) in one sector.
const std::vector<Fixtures::ChainResource> kBanResources = {
    {kAnim, 10, Pattern(100, 1), 1, 0},
    {kPalt, 11, Pattern(40, 2), 3, 0},
};

// A camera with its resource array, destroyed (its handles released) when it goes.
struct TestCamera : Camera
{
    // The camera's construction and destruction are plain functions that must be called by hand.
    // Tests keep their cameras in the test body, so the handles are released before TearDown runs.
    TestCamera() { ctor_480DD0(); }
    ~TestCamera() { dtor_480E00(); }

    std::vector<u8**> Handles() const
    {
        std::vector<u8**> handles;
        for (s32 i = 0; i < cameraResources.Size(); ++i)
        {
            handles.push_back(cameraResources.ItemAt(i));
        }
        return handles;
    }
};

// Arguments in the order the callbacks came, so tests can check order as well as number. It is
// shared by the whole program and has to be cleared before a test relies on it.
std::vector<Camera*> sCallbacks;
void RecordCallback(Camera* argument)
{
    sCallbacks.push_back(argument);
}

// Built during static initialisation, so it must stand below kBits, which is initialised in order
// of definition.
const Fixtures::ArchiveFile kSecondFile = {"S2.BAN", Fixtures::WriteResourceChain({{kBits, 5, Pattern(16, 3), 1, 0}})};

const ResourceManager::Header* HeaderOf(u8** handle)
{
    return ResourceManager::Get_Header_49C410(handle);
}

// Counts blocks in the heap itself, whatever their reference counts, so it also finds leftover
// Pend and End! blocks and second copies of a resource.
s32 CountBlocksOfType(u32 type)
{
    s32 count = 0;
    for (const ResourceHeapBlock& block : ResourceHeapBlocks())
    {
        count += block.mType == type ? 1 : 0;
    }
    return count;
}

// A list of N pairs in the stored layout.
template <std::size_t N>
struct PairList
{
    // The count must come first with the items right behind it, because get() reinterprets this
    // object as the manager's own list type. A queued request keeps the pointer and not a copy, so
    // the list has to outlive the request.
    s32 mCount = static_cast<s32>(N);
    ResourceManager::ResourcesToLoadList_Entry mItems[N];

    ResourceManager::ResourcesToLoadList* get() { return reinterpret_cast<ResourceManager::ResourcesToLoadList*>(this); }
};

// A fresh heap, drive and manager in a folder of the test's own; the archive RM.LVL under levels/.
class ResourceManagerTest : public ::testing::Test
{
protected:
    ResourceManagerTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        // These globals keep their values from one test to the next. A pending count left above
        // zero would spoil the checks that expect exactly 0 or 1.
        sResources_Pending_Loading_AB49F4 = 0;
        sAllocationFailed_AB4A0C = 0;
        ResourceManager::Init_49BCE0();
        // With 0, files come from the archive. One test sets it to 1 for single calls and puts it
        // back.
        sbEnable_PCOpen_5CA4B0 = 0;
        sCallbacks.clear();
        loading_ticks_5C1BAC = 0;
        bHideLoadingIcon_5C1BAA = 0;

        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(GetMivoGameAutoPlayer());

        mManager = mObjects.Adopt(mivo_new<ResourceManager>());
        mManager->ctor_464910();
        // The static functions, such as LoadResourceFile_49C130, take no manager argument, and
        // tests look for their requests in mManager's queue, so the global has to point to this
        // object.
        pResourceManager_5C1BB0 = mManager;
    }

    void TearDown() override
    {
        // Shutdown comes first, so that a load still under way is abandoned while archive and disc
        // file are open. A test may therefore end with requests in the queue.
        mManager->Shutdown_465610();
        sLvlArchive_5BC520.Free_433130();
        PSX_CD_CloseFile();
        SetGameAutoPlayer(mSavedAutoPlayer);
    }

    // The archive as written, so that tests can patch it first.
    std::vector<u8> MakeArchive(const std::vector<Fixtures::ArchiveFile>& extra = {})
    {
        // S1.BAN goes first whatever extra holds, because the position checks and the byte patches
        // count on its data following the directory directly.
        std::vector<Fixtures::ArchiveFile> files = {{"S1.BAN", Fixtures::WriteResourceChain(kBanResources)}};
        files.insert(files.end(), extra.begin(), extra.end());
        return Fixtures::WriteLevelArchive(files);
    }

    void OpenArchive(const std::vector<u8>& archive)
    {
        Fixtures::WriteFile(mDir.path() / "levels" / "RM.LVL", archive);
        // On failure ASSERT_EQ leaves this helper and not the test that called it.
        ASSERT_EQ(sLvlArchive_5BC520.Open_Archive_432E80(kArchiveName), 1);
    }

    void OpenArchive() { OpenArchive(MakeArchive()); }

    // The states after each step, until and including the first return to state 0.
    std::vector<s16> StepUntilIdle(s32 limit = 50)
    {
        // An undisturbed load of one file gives 1, 2, 3, 5, 6, 0, hence the tests that expect six
        // entries. A load that waits for room gives limit entries and no closing 0. Requests
        // further back in the queue need another call.
        std::vector<s16> states;
        for (s32 i = 0; i < limit; ++i)
        {
            mManager->vLoadFile_StateMachine_464A70();
            states.push_back(mManager->mState);
            if (mManager->mState == 0)
            {
                break;
            }
        }
        return states;
    }

    // Does not stop at state 0: a further step there takes up the next queued request, or does
    // nothing when the queue is empty.
    void Step(s32 count)
    {
        for (s32 i = 0; i < count; ++i)
        {
            mManager->vLoadFile_StateMachine_464A70();
        }
    }

    // Members are built in this order and destroyed in reverse. The working directory needs the
    // folder's path, so mDir must come before mCwd, and mCwd then goes while the folder is still
    // there.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Fixtures::ScopedObjectList mObjects;
    ResourceManager* mManager = nullptr;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
};

} // namespace

// The global manager pointer and the queued requests depend on this one object, so it must outlive
// the clearing of the object list when the screen changes.
TEST_F(ResourceManagerTest, IsTheListedLoaderObjectThatSurvivesClears)
{
    EXPECT_EQ(mManager->Type(), MivoTypes::eResourceManager_79);
    EXPECT_TRUE(mManager->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(mManager->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(mObjects.list()->Size(), 1);
    EXPECT_EQ(mObjects.list()->ItemAt(0), mManager);
    EXPECT_EQ(mManager->mFilesPendingLoading.mCapacity, 3);
    EXPECT_EQ(mManager->mLoadedParts.mCapacity, 3);
    EXPECT_EQ(mManager->mResources.Size(), 0);
    EXPECT_EQ(mManager->mState, 0);
    EXPECT_EQ(mManager->mCurrentFile, nullptr);

    // The screen-changed operation leaves it alive.
    mManager->vScreenChanged();
    EXPECT_FALSE(mManager->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(ResourceManagerTest, ReadsAFileInSixStepsAndDeliversIt)
{
    OpenArchive();
    TestCamera camera;
    const u32 usedBefore = sManagedMemoryUsedSize_AB4A04;
    mManager->LoadResourceFile_465460("S1.BAN", &camera, &camera, &RecordCallback, 1);
    ASSERT_EQ(mManager->mFilesPendingLoading.Size(), 1);

    Step(1);
    EXPECT_EQ(mManager->mState, 1);
    EXPECT_EQ(mManager->mCurrentFile, mManager->mFilesPendingLoading.ItemAt(0));
    EXPECT_EQ(mManager->mCurrentSectorCount, 1);
    // Past the five directory sectors.
    EXPECT_EQ(mManager->mCurrentPosition, 5);
    EXPECT_EQ(PSX_CdLoc_To_Pos_4FAE40(&mManager->mLocation), 5);

    Step(1);
    ASSERT_EQ(mManager->mState, 2);
    EXPECT_EQ(mManager->mCurrentBlockHeader->mResourceType, ResourceManager::Resource_Pend);
    EXPECT_EQ(sResources_Pending_Loading_AB49F4, 1);
    // The one sector is reserved whole and counts as used before a byte of the file has been read.
    EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore + 2048);

    Step(1);
    EXPECT_EQ(mManager->mState, 3);
    // The read and its wait take one step.
    Step(1);
    EXPECT_EQ(mManager->mState, 5);
    // The file is read over the block's own header: the type was Pend in state 2 and is now that
    // of the file's first resource. The reservation therefore needs no room beyond the file's
    // sectors.
    EXPECT_EQ(mManager->mCurrentBlockHeader->mResourceType, kAnim);

    Step(1);
    EXPECT_EQ(mManager->mState, 6);
    // The split has found Anim and Palt; the End! header is not counted as a part. Handles and
    // callbacks wait for the next step.
    ASSERT_EQ(mManager->mLoadedParts.Size(), 2);
    EXPECT_TRUE(sCallbacks.empty());

    Step(1);
    EXPECT_EQ(mManager->mState, 0);
    EXPECT_TRUE(mManager->mFilesPendingLoading.IsEmpty());
    EXPECT_EQ(mManager->mCurrentFile, nullptr);
    EXPECT_EQ(mManager->mLoadedParts.Size(), 0);
    EXPECT_EQ(sResources_Pending_Loading_AB49F4, 0);
    EXPECT_EQ(sCallbacks, std::vector<Camera*>{&camera});

    u8** anim = ResourceManager::GetLoadedResource_49C2A0(kAnim, 10, 0, 0);
    u8** palt = ResourceManager::GetLoadedResource_49C2A0(kPalt, 11, 0, 0);
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(palt, nullptr);
    EXPECT_EQ(camera.Handles(), (std::vector<u8**>{anim, palt}));
    // Stored counts plus the requester's reference.
    EXPECT_EQ(HeaderOf(anim)->mRefCount, 2);
    EXPECT_EQ(HeaderOf(palt)->mRefCount, 4);
    const std::vector<u8> payload = Pattern(100, 1);
    EXPECT_EQ(std::memcmp(*anim, payload.data(), payload.size()), 0);
    // The rest of the sector, from the End! header on, is free again.
    EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore + HeaderOf(anim)->mSize + HeaderOf(palt)->mSize);
    EXPECT_EQ(CountBlocksOfType(ResourceManager::Resource_Pend), 0);
    EXPECT_EQ(CountBlocksOfType(ResourceManager::Resource_End), 0);

    // Idle with an empty queue: nothing happens.
    Step(1);
    EXPECT_EQ(mManager->mState, 0);
}

// No archive is open and the machine is not stepped, so the handle and the callback must come from
// within the call, without a look at the file name. The count goes from 1 at allocation to 2 and
// then 3.
TEST_F(ResourceManagerTest, HandsOutWhatIsLoadedAtOnceWithAReference)
{
    u8** loaded = ResourceManager::Alloc_New_Resource_49BED0(kBits, 125, 64);
    ASSERT_NE(loaded, nullptr);
    TestCamera camera;

    // The add-use-count flag is 0, yet the reference is added.
    mManager->LoadResource_464EE0("NOTREAD.CAM", kBits, 125, &camera, &camera, &RecordCallback, 0);
    EXPECT_EQ(HeaderOf(loaded)->mRefCount, 2);
    EXPECT_EQ(camera.Handles(), std::vector<u8**>{loaded});
    EXPECT_EQ(sCallbacks, std::vector<Camera*>{&camera});
    EXPECT_TRUE(mManager->mFilesPendingLoading.IsEmpty());

    // Without target or callback only the reference is taken.
    mManager->LoadResource_464EE0("NOTREAD.CAM", kBits, 125, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(HeaderOf(loaded)->mRefCount, 3);
    EXPECT_TRUE(mManager->mFilesPendingLoading.IsEmpty());
}

TEST_F(ResourceManagerTest, RequestsForAQueuedPairJoinTheRequestThatBringsIt)
{
    OpenArchive(MakeArchive({kSecondFile}));
    TestCamera first;
    TestCamera second;

    mManager->LoadResource_464EE0("S1.BAN", kAnim, 10, &first, &first, &RecordCallback, 1);
    mManager->LoadResource_464EE0("S1.BAN", kAnim, 10, &second, &second, &RecordCallback, 1);
    ASSERT_EQ(mManager->mFilesPendingLoading.Size(), 1);
    EXPECT_EQ(mManager->mFilesPendingLoading.ItemAt(0)->mResourceType, kAnim);
    EXPECT_EQ(mManager->mFilesPendingLoading.ItemAt(0)->mResourceId, 10u);
    EXPECT_EQ(mManager->mFilesPendingLoading.ItemAt(0)->mFileParts.Size(), 2);

    // One read for both.
    EXPECT_EQ(StepUntilIdle(), (std::vector<s16>{1, 2, 3, 5, 6, 0}));
    EXPECT_TRUE(mManager->mFilesPendingLoading.IsEmpty());
    u8** anim = ResourceManager::GetLoadedResource_49C2A0(kAnim, 10, 0, 0);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(first.Handles(), std::vector<u8**>{anim});
    EXPECT_EQ(second.Handles(), std::vector<u8**>{anim});
    // The count of 1 stored in the file plus one for each of the two requests.
    EXPECT_EQ(HeaderOf(anim)->mRefCount, 3);
    EXPECT_EQ(sCallbacks, (std::vector<Camera*>{&first, &second}));
    EXPECT_EQ(CountBlocksOfType(kAnim), 1);

    // A list request holding the pair takes the requester too, whatever file it names.
    TestCamera third;
    PairList<1> list;
    list.mItems[0] = {kBits, 5};
    // With no target the list is queued, and with the flag 0 it adds no reference of its own.
    mManager->LoadResourcesFromList_465150("S2.BAN", list.get(), nullptr, nullptr, nullptr, 0);
    mManager->LoadResource_464EE0("ELSEWHERE.BAN", kBits, 5, &third, &third, nullptr, 1);
    ASSERT_EQ(mManager->mFilesPendingLoading.Size(), 1);
    EXPECT_EQ(mManager->mFilesPendingLoading.ItemAt(0)->mResourcesList, list.get());
    // One part for the list's single pair and one for the camera that joined.
    EXPECT_EQ(mManager->mFilesPendingLoading.ItemAt(0)->mFileParts.Size(), 2);
    EXPECT_EQ(StepUntilIdle().size(), 6u);
    u8** bits = ResourceManager::GetLoadedResource_49C2A0(kBits, 5, 0, 0);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(third.Handles(), std::vector<u8**>{bits});
    // The stored 1 plus the third camera's reference; the list request added nothing.
    EXPECT_EQ(HeaderOf(bits)->mRefCount, 2);
}

// The machine is not stepped here, so what the calls queue stays in the queue until TearDown drops
// it.
TEST_F(ResourceManagerTest, ListsOfLoadedPairsOnlyFillATargetAndQueueWithout)
{
    u8** anim = ResourceManager::Alloc_New_Resource_49BED0(kAnim, 10, 32);
    u8** palt = ResourceManager::Alloc_New_Resource_49BED0(kPalt, 11, 32);
    PairList<2> list;
    list.mItems[0] = {kPalt, 11};
    list.mItems[1] = {kAnim, 10};

    TestCamera camera;
    mManager->LoadResourcesFromList_465150("S1.BAN", list.get(), &camera, &camera, &RecordCallback, 1);
    // Handles follow the order of the list, not that of allocation: Palt comes first.
    EXPECT_EQ(camera.Handles(), (std::vector<u8**>{palt, anim}));
    EXPECT_EQ(HeaderOf(anim)->mRefCount, 2);
    EXPECT_EQ(HeaderOf(palt)->mRefCount, 2);
    // Unlike LoadResource_464EE0, the list form does not call back when it fills the target at
    // once. A caller that waits for the callback must allow for this.
    EXPECT_TRUE(sCallbacks.empty());
    EXPECT_TRUE(mManager->mFilesPendingLoading.IsEmpty());

    // With the flag 0 the handles go in without references.
    TestCamera uncounted;
    mManager->LoadResourcesFromList_465150("S1.BAN", list.get(), &uncounted, nullptr, nullptr, 0);
    EXPECT_EQ(uncounted.Handles().size(), 2u);
    EXPECT_EQ(HeaderOf(anim)->mRefCount, 2);
    // The camera's release must not take references it never got.
    uncounted.cameraResources.mCount = 0;

    // No target: queued although everything is loaded; a second call for the file joins it.
    mManager->LoadResourcesFromList_465150("S1.BAN", list.get(), nullptr, nullptr, &RecordCallback, 0);
    mManager->LoadResourcesFromList_465150("S1.BAN", list.get(), nullptr, nullptr, nullptr, 0);
    ASSERT_EQ(mManager->mFilesPendingLoading.Size(), 1);
    // Two pairs from each of two calls make four parts in one record.
    EXPECT_EQ(mManager->mFilesPendingLoading.ItemAt(0)->mFileParts.Size(), 4);
    EXPECT_STREQ(mManager->mFilesPendingLoading.ItemAt(0)->mFileName, "S1.BAN");

    // A missing pair queues even with a target; an empty list does nothing.
    list.mItems[1] = {kAnim, 99};
    // Palt 11 is loaded and Anim 99 is not; one missing pair is enough to queue the request.
    mManager->LoadResourcesFromList_465150("S2.BAN", list.get(), &camera, &camera, nullptr, 1);
    EXPECT_EQ(mManager->mFilesPendingLoading.Size(), 2);
    PairList<1> empty;
    empty.mCount = 0;
    mManager->LoadResourcesFromList_465150("S3.BAN", empty.get(), &camera, &camera, nullptr, 1);
    EXPECT_EQ(mManager->mFilesPendingLoading.Size(), 2);
}

TEST_F(ResourceManagerTest, BlockingLoadsKeepStoredCountsWithoutATarget)
{
    OpenArchive();
    EXPECT_EQ(ResourceManager::LoadResourceFile_49C170("S1.BAN", nullptr), 1);
    EXPECT_TRUE(mManager->mFilesPendingLoading.IsEmpty());
    // One loop round per step.
    EXPECT_EQ(loading_ticks_5C1BAC, 6);
    u8** anim = ResourceManager::GetLoadedResource_49C2A0(kAnim, 10, 0, 0);
    u8** palt = ResourceManager::GetLoadedResource_49C2A0(kPalt, 11, 0, 0);
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(palt, nullptr);
    EXPECT_EQ(HeaderOf(anim)->mRefCount, 1);
    EXPECT_EQ(HeaderOf(palt)->mRefCount, 3);

    // Into a camera each resource gets one reference more.
    TestCamera camera;
    EXPECT_EQ(ResourceManager::LoadResourceFile_49C170("S1.BAN", &camera), 1);
    ASSERT_EQ(camera.Handles().size(), 2u);
    // Again the stored counts plus one: 1 + 1 for Anim and 3 + 1 for Palt.
    EXPECT_EQ(HeaderOf(camera.Handles()[0])->mRefCount, 2);
    EXPECT_EQ(HeaderOf(camera.Handles()[1])->mRefCount, 4);

    // The queued form returns at once and counts a reference only with a target.
    EXPECT_EQ(ResourceManager::LoadResourceFile_49C130("S1.BAN", &RecordCallback, &camera, nullptr), 0);
    ASSERT_EQ(mManager->mFilesPendingLoading.Size(), 1);
    const auto* part = mManager->mFilesPendingLoading.ItemAt(0)->mFileParts.ItemAt(0);
    EXPECT_EQ(part->mTarget, nullptr);
    EXPECT_EQ(part->mCallbackArgument, &camera);
    EXPECT_EQ(part->mAddUseCount, 0);
    mManager->LoadingLoop_465590(1);
    EXPECT_EQ(sCallbacks, std::vector<Camera*>{&camera});
    // The icon's animation is not loaded, so nothing was shown.
    EXPECT_EQ(bHideLoadingIcon_5C1BAA, 0);
}

TEST_F(ResourceManagerTest, AFileWithoutRoomWaitsInStateOneUntilRoomIsMade)
{
    OpenArchive();
    // Leaves 1024 bytes at the bottom of the heap, less than the file's sector.
    u8** filler = ResourceManager::Allocate_New_Locked_Resource_49BF40(
        kBits, 1, static_cast<u32>(ResourceManager::kHeapSize - 1024 - 16 * 2) - HeaderOf(sLvlArchive_5BC520.mDirectory)->mSize);
    ASSERT_NE(filler, nullptr);

    TestCamera camera;
    mManager->LoadResourceFile_465460("S1.BAN", &camera, &camera, nullptr, 1);
    // Running out of room is no error for the state machine: it tries again on each step and stays
    // in state 1.
    for (s32 i = 0; i < 40; ++i)
    {
        mManager->vLoadFile_StateMachine_464A70();
        ASSERT_EQ(mManager->mState, 1) << i;
    }
    // The counter goes up when a block is reserved, so a waiting file does not count as pending.
    EXPECT_EQ(sResources_Pending_Loading_AB49F4, 0);
    EXPECT_TRUE(camera.Handles().empty());

    // Freed between frames: the next step reserves the block.
    ResourceManager::FreeResource_49C330(filler);
    Step(1);
    EXPECT_EQ(mManager->mState, 2);
    // The remaining states are 3, 5, 6 and 0.
    Step(4);
    EXPECT_EQ(mManager->mState, 0);
    EXPECT_EQ(camera.Handles().size(), 2u);
}

TEST_F(ResourceManagerTest, DroppingACameraSparesTheFileBeingRead)
{
    OpenArchive(MakeArchive({kSecondFile}));
    TestCamera leaving;
    TestCamera staying;

    mManager->LoadResourceFile_465460("S1.BAN", &leaving, &leaving, &RecordCallback, 1);
    mManager->LoadResource_464EE0("S2.BAN", kBits, 5, &leaving, &leaving, &RecordCallback, 1);
    mManager->LoadResource_464EE0("S2.BAN", kBits, 5, &staying, &staying, &RecordCallback, 1);
    mManager->LoadResourceFile_465460("S2.BAN", &leaving, &leaving, &RecordCallback, 1);
    // The two pair requests share a record, while the request for the whole of S2.BAN gets its
    // own, although it names the same file.
    ASSERT_EQ(mManager->mFilesPendingLoading.Size(), 3);
    // Two steps bring S1.BAN to state 2, where its block is reserved and it counts as being read.
    Step(2);
    ASSERT_EQ(mManager->mState, 2);
    ResourceManager::ResourceManager_FileRecord* beingRead = mManager->mCurrentFile;

    mManager->Free_Resources_For_Camera_4656F0(&leaving);
    // The file being read keeps its part, the second request the other camera's, the third goes.
    ASSERT_EQ(mManager->mFilesPendingLoading.Size(), 2);
    EXPECT_EQ(mManager->mFilesPendingLoading.ItemAt(0), beingRead);
    EXPECT_EQ(beingRead->mFileParts.Size(), 1);
    const auto* other = mManager->mFilesPendingLoading.ItemAt(1);
    EXPECT_EQ(other->mResourceType, kBits);
    ASSERT_EQ(other->mFileParts.Size(), 1);
    EXPECT_EQ(other->mFileParts.ItemAt(0)->mCallbackArgument, &staying);

    mManager->LoadingLoop_465590(0);
    // The dropped camera still receives both handles and its callback from the file under way. It
    // must therefore stay alive until that file has been delivered.
    EXPECT_EQ(leaving.Handles().size(), 2u);
    ASSERT_EQ(staying.Handles().size(), 1u);
    EXPECT_EQ(HeaderOf(staying.Handles()[0])->mResourceId, 5u);
    // The leaving camera is called once for its three requests, since the other two were dropped.
    EXPECT_EQ(sCallbacks, (std::vector<Camera*>{&leaving, &staying}));
}

TEST_F(ResourceManagerTest, ShutdownAbandonsTheLoadInEveryState)
{
    OpenArchive();
    const u32 usedBefore = sManagedMemoryUsedSize_AB4A04;
    const std::vector<ResourceHeapBlock> blocksBefore = ResourceHeapBlocks();

    // After 1 to 5 steps the machine is in states 1, 2, 3, 5 and 6.
    for (s32 steps = 1; steps <= 5; ++steps)
    {
        SCOPED_TRACE(steps);
        TestCamera camera;
        mManager->LoadResourceFile_465460("S1.BAN", &camera, &camera, &RecordCallback, 1);
        mManager->LoadResourceFile_465460("S1.BAN", &camera, &camera, &RecordCallback, 1);
        Step(steps);
        ASSERT_NE(mManager->mState, 0);

        mManager->Shutdown_465610();
        EXPECT_EQ(mManager->mState, 0);
        EXPECT_EQ(mManager->mCurrentFile, nullptr);
        EXPECT_TRUE(mManager->mFilesPendingLoading.IsEmpty());
        EXPECT_EQ(mManager->mLoadedParts.Size(), 0);
        EXPECT_EQ(sResources_Pending_Loading_AB49F4, 0);
        EXPECT_EQ(CountBlocksOfType(ResourceManager::Resource_Pend), 0);
        EXPECT_TRUE(sCallbacks.empty());
        EXPECT_TRUE(camera.Handles().empty());

        if (steps < 5)
        {
            // Nothing was split: the reserved block is free space again, whatever was read into it.
            EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore);
            EXPECT_EQ(CountBlocksOfType(kAnim), 0);
        }
        else
        {
            // Split already: the resources stay with the counts stored in the file.
            u8** anim = ResourceManager::GetLoadedResource_49C2A0(kAnim, 10, 0, 0);
            ASSERT_NE(anim, nullptr);
            // The requester's reference is added in the last step, which did not run, so the count
            // is 1 and not 2.
            EXPECT_EQ(HeaderOf(anim)->mRefCount, 1);
        }

        // The heap is whole: the next load of the file goes through.
        ResourceManager::Reclaim_Memory_49C470(0);
        // No callback is passed here, so sCallbacks is still empty for the next round's check.
        mManager->LoadResourceFile_465460("S1.BAN", &camera, &camera, nullptr, 1);
        EXPECT_EQ(StepUntilIdle().size(), 6u);
        EXPECT_EQ(camera.Handles().size(), 2u);
        for (u8** handle : camera.Handles())
        {
            ResourceManager::FreeResource_49C330(handle);
        }
        // The loop above has released these handles already. With the array emptied, the camera's
        // destructor does not release them a second time.
        camera.cameraResources.mCount = 0;
        ResourceManager::Free_Resource_Of_Type_49C6B0(kAnim);
        // One release per handle is not enough: Palt went from 4 to its stored 3 and would stay.
        // Freeing by type removes it whatever its count, so the next round starts from the same
        // heap.
        ResourceManager::Free_Resource_Of_Type_49C6B0(kPalt);
        ResourceManager::Reclaim_Memory_49C470(0);
        EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore);
    }
    EXPECT_EQ(ResourceHeapBlocks().size(), blocksBefore.size());
}

TEST_F(ResourceManagerTest, DropsRequestsForFilesItCannotRead)
{
    struct Case
    {
        const char* name;
        // The loose-file mode, whose records have 0 sectors.
        bool loose;
        const char* logged;
    };
    OpenArchive();

    for (const Case& c : {Case{"NOPE.BAN", false, "Couldn't find NOPE.BAN in LVL"},
                          Case{"LOOSE.BAN", true, "Resource file LOOSE.BAN has 0 sectors; request dropped"}})
    {
        SCOPED_TRACE(c.name);
        sCallbacks.clear();
        Fixtures::LogCapture log;
        TestCamera camera;
        mManager->LoadResourceFile_465460(c.name, &camera, &camera, &RecordCallback, 1);
        mManager->LoadResourceFile_465460("S1.BAN", &camera, &camera, nullptr, 1);

        // The mode is on for just the step that looks up the first file. S1.BAN behind it has to
        // come from the archive.
        sbEnable_PCOpen_5CA4B0 = c.loose ? 1 : 0;
        Step(1);
        sbEnable_PCOpen_5CA4B0 = 0;
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(mManager->mState, 0);
        EXPECT_EQ(mManager->mCurrentFile, nullptr);
        ASSERT_EQ(mManager->mFilesPendingLoading.Size(), 1);
        EXPECT_STREQ(mManager->mFilesPendingLoading.ItemAt(0)->mFileName, "S1.BAN");
        EXPECT_EQ(StepUntilIdle().size(), 6u);
        // A dropped request does not call back, so a requester gets no word of the failure except
        // through the log.
        EXPECT_TRUE(sCallbacks.empty());
        EXPECT_EQ(camera.Handles().size(), 2u);

        // The blocking load returns with nothing loaded.
        sbEnable_PCOpen_5CA4B0 = c.loose ? 1 : 0;
        // The result is 1 although nothing was loaded, so it does not tell a caller whether the
        // file was there.
        EXPECT_EQ(ResourceManager::LoadResourceFile_49C170(c.name, &camera), 1);
        sbEnable_PCOpen_5CA4B0 = 0;
        EXPECT_TRUE(mManager->mFilesPendingLoading.IsEmpty());
        EXPECT_EQ(camera.Handles().size(), 2u);
    }
}

TEST_F(ResourceManagerTest, AMissingRequestedPartIsFatal)
{
    OpenArchive();
    // The fatal error aborts the process, so the load has to run in a child for the test program
    // to go on.
    const Fixtures::ChildResult child = Fixtures::RunInChild(mDir.path(), [this] {
        TestCamera camera;
        mManager->LoadResource_464EE0("S1.BAN", kAnim, 10, &camera, &camera, nullptr, 1);
        // S1.BAN holds Anim 10 and Palt 11 but no Bits 99. The file itself reads well, and the
        // error comes when the parts are matched. A missing file, by contrast, only loses its
        // request.
        mManager->LoadResource_464EE0("S1.BAN", kBits, 99, &camera, &camera, nullptr, 1);
        mManager->LoadingLoop_465590(0);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    const std::string logged = "[E] File part not found id 99 type " + std::to_string(kBits);
    EXPECT_EQ(Fixtures::FirstMissingInOrder(child.Lines(), {logged, kFatalBox + "File part not found"}), "")
        << child.output;
}

namespace {

struct BrokenFileCase
{
    const char* label;
    // Patches the archive; the file S1.BAN starts at byte 5 * 2048, its record is record 0.
    std::function<void(std::vector<u8>&)> patch;
    const char* fault;
};

constexpr std::size_t kFileAt = 5 * 2048;
// The first resource takes a 16-byte header and 100 bytes of payload, so the second header lies
// 116 bytes into the file, at byte 10356. Its size is at offset 0 and its type at offset 8. A
// change to the first payload's length moves it.
constexpr std::size_t kSecondHeaderAt = kFileAt + 16 + 100;

} // namespace

TEST_F(ResourceManagerTest, BrokenChainsAreFatalBeforeTheSplit)
{
    // The sound size is 56, header included. Of the patched ones, 58 is no multiple of 4, 8 is
    // less than the 16-byte header and 4096 is more than the 2048-byte block. The last is 1932,
    // and 116 + 1932 ends exactly at 2048.
    const std::vector<BrokenFileCase> cases = {
        {"zero size", [](std::vector<u8>& a) { Fixtures::PutU32(a, kSecondHeaderAt, 0); }, "zero-length resource"},
        {"odd size", [](std::vector<u8>& a) { Fixtures::PutU32(a, kSecondHeaderAt, 58); },
         "resource size not a multiple of 4"},
        {"inside header", [](std::vector<u8>& a) { Fixtures::PutU32(a, kSecondHeaderAt, 8); },
         "resource shorter than its header"},
        {"past the block", [](std::vector<u8>& a) { Fixtures::PutU32(a, kSecondHeaderAt, 4096); },
         "resource past the end of the file"},
        {"free type", [](std::vector<u8>& a) { Fixtures::PutU32(a, kSecondHeaderAt + 8, ResourceManager::Resource_Free); },
         "resource of type Free or Pend"},
        // The second resource fills the sector to its end: no room is left for an End! header.
        {"no End!", [](std::vector<u8>& a) { Fixtures::PutU32(a, kSecondHeaderAt, 2048 - 16 - 100); },
         "chain without End!"},
    };

    for (const BrokenFileCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::vector<u8> archive = MakeArchive();
        c.patch(archive);
        Fixtures::WriteFile(mDir.path() / "levels" / "RM.LVL", archive);
        const Fixtures::ChildResult child = Fixtures::RunInChild(mDir.path(), [this] {
            if (sLvlArchive_5BC520.Open_Archive_432E80(kArchiveName) != 1)
            {
                // Codes 3 and 4 tell an archive that did not open from a load that got past the
                // fault. Either way the child ends without a signal and the check below fails,
                // showing its output.
                std::_Exit(3);
            }
            mManager->LoadResourceFile_465460("S1.BAN", nullptr, nullptr, nullptr, 0);
            // Up to the split, then one step more.
            for (s32 i = 0; i < 5; ++i)
            {
                mManager->vLoadFile_StateMachine_464A70();
            }
            std::_Exit(4);
        });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_NE(child.output.find(kFatalBox + "Resource file S1.BAN: " + c.fault), std::string::npos)
            << child.output;
    }
}

// Found by fuzzing: an "End!" header claiming 8,192,016 bytes stopped the split, so that the rest
// of the file's block stayed inside the image's block, lost to the heap for good.
TEST_F(ResourceManagerTest, AnEndOfAnySizeFreesTheRestOfTheFilesBlock)
{
    std::vector<u8> file = Fixtures::WriteResourceChain({{kBits, 125, Pattern(2500, 4), 1, 0}});
    // The resource takes 2516 bytes and the End! header 16 more, which rounds up to two sectors.
    ASSERT_EQ(file.size(), 4096u);
    // Byte 2516 is where the End! header starts, and its first word is the size.
    Fixtures::PutU32(file, 16 + 2500, 8'192'016);
    OpenArchive(Fixtures::WriteLevelArchive({{"S1.BAN", file}}));
    const u32 usedBefore = sManagedMemoryUsedSize_AB4A04;

    mManager->LoadResourceFile_465460("S1.BAN", nullptr, nullptr, nullptr, 0);
    StepUntilIdle();

    u8** bits = ResourceManager::GetLoadedResource_49C2A0(kBits, 125, 0, 0);
    ASSERT_NE(bits, nullptr);
    const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
    u32 offset = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        // Each block must start where the one before it ended, and the sizes must add up to the
        // whole heap. A stretch that no header covers would break one of the two checks.
        EXPECT_EQ(blocks[i].mOffset, offset);
        offset += blocks[i].mSize;
        if (blocks[i].mHandle == bits)
        {
            ASSERT_LT(i + 1, blocks.size());
            EXPECT_EQ(blocks[i + 1].mType, static_cast<u32>(ResourceManager::Resource_Free));
            // 4096 - 2516 leaves 1580 bytes, which must form one free block right behind the
            // resource.
            EXPECT_EQ(blocks[i + 1].mSize, 4096u - 2516);
        }
    }
    EXPECT_EQ(offset, ResourceManager::kHeapSize);
    EXPECT_EQ(sManagedMemoryUsedSize_AB4A04, usedBefore + 2516);
}

// Found by fuzzing: a file with a resource of type 0, the type that the fixture writer stores in
// the archive directory's header. Releasing the file's types released the directory too, and the
// next request's file was read over the records the archive still used.
TEST_F(ResourceManagerTest, ReleasingAFilesTypesKeepsTheArchiveDirectory)
{
    const std::vector<u8> fuzzed = {
        0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x2c, 0x01, 0x00, 0x00,
        0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x6c, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6e, 0x64, 0x21,
        0xbc, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x41, 0x00, 0x01, 0x00, 0x45, 0x6e, 0x64, 0x21,
    };
    OpenArchive(Fixtures::WriteLevelArchive({{"S1.BAN", fuzzed}}));
    mManager->LoadResourceFile_465460("S1.BAN", nullptr, nullptr, nullptr, 0);
    StepUntilIdle();
    ASSERT_NE(ResourceManager::GetLoadedResource_49C2A0(0, 0x21646E00, 0, 0), nullptr);
    // The directory's stored id is 0 as well.
    EXPECT_EQ(ResourceManager::GetLoadedResource_49C2A0(0, 0, 0, 0), nullptr);
    ASSERT_NE(ResourceManager::GetLoadedResource_49C2A0(0xFFFFFFFF, 300, 0, 0), nullptr);

    ResourceManager::Free_Resource_Of_Type_49C6B0(0xFFFFFFFF);
    ResourceManager::Free_Resource_Of_Type_49C6B0(0);
    // The order matters: the types are freed, the heap is compacted, and then a file is loaded
    // into the space gained. A directory freed along the way would be overwritten by that load.
    ResourceManager::Reclaim_Memory_49C470(0);
    mManager->LoadResource_464EE0("S1.BAN", 0xFFFFFFFF, 300, nullptr, nullptr, nullptr, 0);
    StepUntilIdle();

    EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(0xFFFFFFFF, 300, 0, 0), nullptr);
    LvlFileRecord* record = sLvlArchive_5BC520.Find_File_Record_433160("S1.BAN");
    ASSERT_NE(record, nullptr);
    // The record is read from the directory after the reload, so an exact size shows that its
    // contents are intact. The size is the file's length in bytes, 48, not rounded up to sectors.
    EXPECT_EQ(record->mFileSize, fuzzed.size());
}

// Stepped by hand, a file without room simply waits, since the game may free memory between
// frames. Inside the blocking loop nothing else runs to do so, and the load has to end in a fatal
// error instead of looping forever.
TEST_F(ResourceManagerTest, TheLoadingLoopEndsLoadsThatCanNeverFinish)
{
    struct Case
    {
        const char* label;
        // S1.BAN of one sector more than the heap holds, the rest of the file zeros.
        bool huge;
        std::function<void()> before;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"never fits", false,
         [] {
             // A locked block leaves 1024 bytes: no compaction can make room for the 2048-byte file.
             const u32 directory = ResourceManager::Get_Header_49C410(sLvlArchive_5BC520.mDirectory)->mSize;
             ResourceManager::Allocate_New_Locked_Resource_49BF40(kBits, 1, ResourceManager::kHeapSize - 1024 - 32 - directory);
         },
         "Resource file S1.BAN of 2048 bytes does not fit in the resource heap"},
        {"larger than the heap", true, nullptr, "Resource file S1.BAN of 5122048 bytes is larger than the resource heap"},
        {"no disc file", false, [] { PSX_CD_CloseFile(); }, "Resource file S1.BAN could not be read from the disc"},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::vector<u8> archive;
        if (c.huge)
        {
            std::vector<u8> file = Fixtures::WriteResourceChain(kBanResources);
            // One sector more than fits: 2501 sectors of 2048 bytes make the 5122048 that the
            // message names.
            file.resize((ResourceManager::kHeapSize / 2048 + 1) * 2048, 0);
            archive = Fixtures::WriteLevelArchive({{"S1.BAN", file}});
        }
        else
        {
            archive = MakeArchive();
        }
        Fixtures::WriteFile(mDir.path() / "levels" / "RM.LVL", archive);
        const Fixtures::ChildResult child = Fixtures::RunInChild(mDir.path(), [&c] {
            if (sLvlArchive_5BC520.Open_Archive_432E80(kArchiveName) != 1)
            {
                std::_Exit(3);
            }
            // This must come after the archive is opened: one case reads the directory's size and
            // another closes the disc file. A case that passes nullptr has an empty function and
            // is skipped.
            if (c.before)
            {
                c.before();
            }
            ResourceManager::LoadResourceFile_49C170("S1.BAN", nullptr);
            std::_Exit(4);
        });
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_NE(child.output.find(kFatalBox + c.fault), std::string::npos) << child.output;
    }
}

} // namespace ResourceManagerTests
