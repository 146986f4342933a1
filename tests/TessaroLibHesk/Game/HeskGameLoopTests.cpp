/*
 * Runs the game loop on fake objects and checks the order of its passes, its treatment of dead and
 * held objects, and how it ends. The fakes write each update, render and destruction into sEvents,
 * and sLiveObjects tells which of them still exist. A recorder installed as the global auto player
 * writes the loop's sync points to a file, which the tests read back as a list of ids. The lists,
 * counters and flags that the loop works on are globals, so the fixture sets them afresh for each
 * test.
 */
#include "Game/HeskGameLoop.hpp"

#include "Animation/HeskAnimationBase.hpp"
#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskEvents.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Sdl/SdlSystem.hpp"

#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskRecording.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace HeskGameLoopTests {

namespace {

using Hesk::BaseGameObject;

// Filled when a fake is made and emptied by its destructor. It is searched by address alone, so a
// test can ask about an object that has already been freed.
std::set<const BaseGameObject*> sLiveObjects;
// What the objects did, in order: "update A", "render A", "pause", ...
std::vector<std::string> sEvents;

class FakeObject : public BaseGameObject
{
public:
    ~FakeObject() override
    {
        // A holder gives its reference back as it goes. The held object must still exist at this
        // point, so a holder that lets go earlier has to clear mHeld as well, or the count would
        // drop twice.
        if (mHeld)
        {
            mHeld->mRefCount--;
        }
        sEvents.push_back("destroy " + mName);
        sLiveObjects.erase(this);
    }

    void VUpdate() override
    {
        // Counted before mOnUpdate runs, so the callback sees the number of the current update,
        // starting from 1.
        ++mUpdates;
        sEvents.push_back("update " + mName);
        if (mOnUpdate)
        {
            mOnUpdate(*this);
        }
    }

    void VRender(PrimHeader** /*ot*/) override
    {
        ++mRenders;
        sEvents.push_back("render " + mName);
    }

    // Holds the other object as the reference-count protocol has it.
    void Hold(BaseGameObject* other)
    {
        mHeld = other;
        other->mRefCount++;
    }

    std::string mName;
    s32 mUpdates = 0;
    s32 mRenders = 0;
    BaseGameObject* mHeld = nullptr;
    std::function<void(FakeObject&)> mOnUpdate;
};

FakeObject* MakeObject(const std::string& name, bool drawable = false)
{
    FakeObject* obj = Hesk::hesk_new<FakeObject>();
    // This call enters the object in the global object list, so the fixture's lists must exist by
    // now.
    obj->ctor_487E10(1);
    obj->mName = name;
    // Rendering needs both the flag and a place in the drawable list; an object with neither is
    // updated but not rendered.
    if (drawable)
    {
        obj->mFlags.Set(BaseGameObject::kDrawable);
        Hesk::gObjList_drawables_504618->Push_Back(obj);
    }
    sLiveObjects.insert(obj);
    return obj;
}

bool IsAlive(const BaseGameObject* obj)
{
    return sLiveObjects.count(obj) != 0;
}

// The lists and display of a run, with a recorder that takes down the frames' sync points.
class HeskGameLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sdl::Init(Sdl::kInitEvents);
        mSavedAutoPlayer = GetGameAutoPlayer();
        mRecording = (mFolder.path() / "loop.rec").string();
        // SyncIds reads the file while the recorder still has it open, which is why the records
        // are flushed.
        mAutoPlayer.ParseCommandLine((" -record=" + mRecording + " -flush").c_str());
        SetGameAutoPlayer(&mAutoPlayer);

        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<BaseGameObject>(90);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<BaseGameObject>(80);
        Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(80);
        Hesk::gLoadingFiles = Hesk::NewObjectList<Hesk::LoadingFile>(20);
        Hesk::gPsxDisplay_504C78.ctor_40DAB0(&Hesk::gPsxDisplayParams_4BB830);

        // The frame count starts at 0, so tests can compare it with absolute numbers and callbacks
        // can pick a frame by it.
        Hesk::gnFrameCount_507670 = 0;
        Hesk::sNumCamSwappers_507668 = 0;
        Hesk::sBreakGameLoop_507B78 = 0;
        Hesk::pPauseMenu_5080E0 = nullptr;
        sEvents.clear();
    }

    void TearDown() override
    {
        // The pause menu pointer may refer to one of the objects destroyed below, so it is cleared
        // first.
        Hesk::pPauseMenu_5080E0 = nullptr;
        while (Hesk::gBaseGameObject_list_9F2DF0 && !Hesk::gBaseGameObject_list_9F2DF0->IsEmpty())
        {
            BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0);
            Hesk::gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            obj->mRefCount = 0;
            obj->Vdtor(1);
        }
        // Nothing here removes the loader from the list: the loop ends because a loader's
        // destruction does so.
        while (Hesk::gLoadingFiles && !Hesk::gLoadingFiles->IsEmpty())
        {
            Hesk::gLoadingFiles->ItemAt(0)->Vdtor(1);
        }
        sLiveObjects.clear();
        Hesk::DeleteObjectList(Hesk::gLoadingFiles);
        Hesk::DeleteObjectList(Hesk::gObjList_animations_505564);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::sNumCamSwappers_507668 = 0;
        Hesk::sBreakGameLoop_507B78 = 0;
        // The recorder is a member of the fixture, so the global pointer has to be set back before
        // the fixture goes away. Its files are closed before the temporary folder is destroyed.
        mAutoPlayer.CloseFiles();
        SetGameAutoPlayer(mSavedAutoPlayer);
    }

    static void RunFrames(s32 count)
    {
        for (s32 i = 0; i < count; i++)
        {
            Hesk::Game_Loop_RunOneFrame();
        }
    }

    // The sync ids recorded so far, without those of the event pump.
    std::vector<u32> SyncIds() const
    {
        const std::vector<u8> bytes = Fixtures::ReadFileBytes(mRecording);
        std::vector<u32> ids;
        for (const Fixtures::RecordAt& record : Fixtures::ReadHeskRecords(bytes))
        {
            // Only records with this tag carry a sync id, in the first word of their payload. The
            // others become 0, which is dropped below together with the event pump's 3 and 17.
            const u32 id = record.tag == 0xF00DF00D ? Fixtures::GetU32(bytes, record.payloadOffset) : 0;
            if (id != 0 && id != 3 && id != 17)
            {
                ids.push_back(id);
            }
        }
        return ids;
    }

    Fixtures::TempDir mFolder;
    std::string mRecording;
    Hesk::GameAutoPlayer mAutoPlayer;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
};

// The sync ids of one ordinary frame in the order the loop passes them, which is not numeric: 14
// comes between 9 and 10.
const std::vector<u32> kFrame = {4, 5, 6, 7, 8, 9, 14, 10, 11, 12};

TEST_F(HeskGameLoopTest, AFrameRunsItsPassesBetweenItsSyncPoints)
{
    MakeObject("a", true);
    MakeObject("b");

    RunFrames(2);

    std::vector<u32> expected = kFrame;
    expected.insert(expected.end(), kFrame.begin(), kFrame.end());
    EXPECT_EQ(SyncIds(), expected);
    EXPECT_EQ(sEvents, (std::vector<std::string>{"update a", "update b", "render a", "update a", "update b", "render a"}));
    EXPECT_EQ(Hesk::gnFrameCount_507670, 2);
}

TEST_F(HeskGameLoopTest, DuringACameraSwapOnlyMarkedObjectsUpdateAndTimeStands)
{
    FakeObject* normal = MakeObject("normal");
    FakeObject* swapAware = MakeObject("swap");
    swapAware->mFlags.Set(BaseGameObject::kUpdateDuringCameraSwap);

    Hesk::sNumCamSwappers_507668 = 1;
    RunFrames(2);
    EXPECT_EQ(normal->mUpdates, 0);
    EXPECT_EQ(swapAware->mUpdates, 2);
    EXPECT_EQ(Hesk::gnFrameCount_507670, 0);
    // An ordinary frame without 7 and 12, which are not passed while a swapper is counted.
    const std::vector<u32> swapFrame = {4, 5, 6, 8, 9, 14, 10, 11};
    std::vector<u32> expected = swapFrame;
    expected.insert(expected.end(), swapFrame.begin(), swapFrame.end());
    EXPECT_EQ(SyncIds(), expected);

    Hesk::sNumCamSwappers_507668 = 0;
    RunFrames(1);
    EXPECT_EQ(normal->mUpdates, 1);
    EXPECT_EQ(Hesk::gnFrameCount_507670, 1);
}

TEST_F(HeskGameLoopTest, UpdateDelayOfThreeSkipsThreeFramesAndUpdatesOnTheFourth)
{
    FakeObject* obj = MakeObject("late");
    obj->mUpdateDelay = 3;

    // Each skipped frame takes one off the delay, 3 to 0, and the frame that brings it to 0 does
    // not update the object yet.
    RunFrames(3);
    EXPECT_EQ(obj->mUpdates, 0);
    EXPECT_EQ(obj->mUpdateDelay, 0);
    RunFrames(1);
    EXPECT_EQ(obj->mUpdates, 1);
}

TEST_F(HeskGameLoopTest, AnEventRaisedInOneFrameIsReadThroughoutTheNextAndGoneInTheOneAfter)
{
    // The fixture does not reset the event state, so an alarm from elsewhere is cleared here.
    Hesk::sEventPtrs_4FF9A8 = {};
    Hesk::sEventsToUse_4FFA48 = 0;
    // The listener updates before and after the raiser in every frame.
    std::vector<BaseGameObject*> heard;
    const auto listen = [&heard](FakeObject&) { heard.push_back(Hesk::Event_Get_417250(Hesk::kEventAlarm)); };
    FakeObject* before = MakeObject("before");
    before->mOnUpdate = listen;
    FakeObject* raiser = MakeObject("raiser");
    raiser->mOnUpdate = [](FakeObject& self) {
        // The count goes up after the updates, so it is 1 during the second frame.
        if (Hesk::gnFrameCount_507670 == 1)
        {
            Hesk::Event_Broadcast_417220(Hesk::kEventAlarm, &self);
        }
    };
    FakeObject* after = MakeObject("after");
    after->mOnUpdate = listen;

    RunFrames(4);
    // Two readings a frame. The second frame raises the alarm, yet even the listener after the
    // raiser reads null; both listeners get the raiser in the third frame and null again in the
    // fourth.
    const std::vector<BaseGameObject*> expected = {nullptr, nullptr, nullptr, nullptr, raiser, raiser, nullptr, nullptr};
    EXPECT_EQ(heard, expected);
}

TEST_F(HeskGameLoopTest, ADeadObjectStaysWhileHeldAndGoesInTheFirstPassAfterItIsLetGo)
{
    FakeObject* held = MakeObject("held", true);
    FakeObject* holder = MakeObject("holder");
    holder->Hold(held);
    held->SetDead();

    RunFrames(3);
    EXPECT_TRUE(IsAlive(held));
    EXPECT_EQ(held->mUpdates, 0);
    EXPECT_EQ(held->mRenders, 0);
    EXPECT_FALSE(held->mFlags.Get(BaseGameObject::kBeingDrawn));

    // The holder lets go during the update pass, and the same frame's delete pass then finds the
    // count at 0. Clearing mHeld keeps the holder's destructor from touching the freed object.
    holder->mOnUpdate = [](FakeObject& self) {
        self.mHeld->mRefCount--;
        self.mHeld = nullptr;
    };
    // Taken out by hand so that the drawable list keeps no pointer to the object once the frame
    // has destroyed it.
    Hesk::gObjList_drawables_504618->Remove_Item(held);
    RunFrames(1);
    EXPECT_FALSE(IsAlive(held));
    EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size(), 1);
}

TEST_F(HeskGameLoopTest, ThePauseMenuMetInTheUpdatePassRunsAfterTheDeletePass)
{
    // The pause menu is made first and would update first as an ordinary object. Instead the
    // update pass leaves it out, and it runs once, after the destruction of the object that died
    // in this frame.
    FakeObject* pause = MakeObject("pause");
    Hesk::pPauseMenu_5080E0 = pause;
    FakeObject* doomed = MakeObject("doomed");
    doomed->mOnUpdate = [](FakeObject& self) { self.SetDead(); };

    RunFrames(1);
    EXPECT_EQ(sEvents, (std::vector<std::string>{"update doomed", "destroy doomed", "update pause"}));
    EXPECT_EQ(pause->mUpdates, 1);
}

TEST_F(HeskGameLoopTest, AFileLoaderIsUpdatedAndDestroyedInTheSameVisitOnceDeadAndUnheld)
{
    // A loading file whose update marks it dead at once.
    class FakeLoader : public Hesk::LoadingFile
    {
    public:
        ~FakeLoader() override
        {
            sEvents.push_back("destroy loader");
            sLiveObjects.erase(this);
        }
        void VUpdate() override
        {
            sEvents.push_back("update loader");
            SetDead();
        }
    };
    FakeLoader* loader = Hesk::hesk_new<FakeLoader>();
    // The loader joins gLoadingFiles here, not the object list. It is made before the ordinary
    // object yet updates after it, as loaders have their turn after the object updates.
    loader->ctor_41E8A0(0, 1, nullptr, nullptr, nullptr);
    sLiveObjects.insert(loader);
    MakeObject("object");

    RunFrames(1);
    EXPECT_EQ(sEvents, (std::vector<std::string>{"update object", "update loader", "destroy loader"}));
    EXPECT_EQ(Hesk::gLoadingFiles->Size(), 0);
    EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size(), 1) << "a loader is not in the object list";
}

TEST_F(HeskGameLoopTest, TheLoopEndsOnItsBreakFlagWithSyncThirteenAndOnAnEmptyListWithout)
{
    Hesk::Game_Loop_437630();
    EXPECT_TRUE(SyncIds().empty()) << "an empty list runs no frame";

    FakeObject* quitter = MakeObject("quitter");
    // The break flag set in the second update does not cut that frame short: its sync points are
    // recorded to the end, and only then comes 13.
    quitter->mOnUpdate = [](FakeObject& self) {
        if (self.mUpdates == 2)
        {
            Hesk::sBreakGameLoop_507B78 = 1;
        }
    };
    Hesk::Game_Loop_437630();
    std::vector<u32> expected = kFrame;
    expected.insert(expected.end(), kFrame.begin(), kFrame.end());
    expected.push_back(13);
    EXPECT_EQ(SyncIds(), expected);
    EXPECT_FALSE(IsAlive(quitter)) << "the end of the loop destroys what no one holds";
}

TEST_F(HeskGameLoopTest, TheEndOfTheLoopDestroysHeldObjectsOnceTheirHoldersHaveGone)
{
    FakeObject* quitter = MakeObject("quitter");
    quitter->mOnUpdate = [](FakeObject&) { Hesk::sBreakGameLoop_507B78 = 1; };
    FakeObject* target = MakeObject("target");
    FakeObject* holder = MakeObject("holder");
    // The target stands before its holder in the list, so it is still held when first met. The
    // holder's destruction brings its count to 0, and it can go after that.
    holder->Hold(target);
    // A reference that no listed object gives back.
    FakeObject* leaked = MakeObject("leaked");
    // No destructor takes this count down, so waiting for 0 would never end. The loop destroys the
    // object all the same and logs the count that was left.
    leaked->mRefCount = 1;

    Fixtures::LogCapture log;
    Hesk::Game_Loop_437630();

    EXPECT_TRUE(sLiveObjects.empty());
    EXPECT_TRUE(Hesk::gBaseGameObject_list_9F2DF0->IsEmpty());
    EXPECT_TRUE(log.Contains("Object of type 0 still held (1) at the end of the run"));
}

TEST(HeskGameLoopRenderTest, DeadObjectsLoseBeingDrawnAndDrawablesGainIt)
{
    Hesk::DynamicArrayT<BaseGameObject> list;
    list.ctor_4043E0(4);
    // These fakes live on the stack and skip ctor_487E10, so they enter only the local list. The
    // null ordering table passed below is no problem, as FakeObject's VRender ignores it.
    FakeObject drawn;
    drawn.mFlags.Set(BaseGameObject::kDrawable);
    FakeObject dead;
    dead.mFlags.Set(BaseGameObject::kDrawable);
    dead.mFlags.Set(BaseGameObject::kBeingDrawn);
    dead.SetDead();
    // In the list but without kDrawable: being listed is not enough to be rendered.
    FakeObject hidden;
    list.Push_Back(&drawn);
    list.Push_Back(&dead);
    list.Push_Back(&hidden);

    Hesk::Game_RenderObjects(&list, nullptr);

    EXPECT_EQ(drawn.mRenders, 1);
    EXPECT_TRUE(drawn.mFlags.Get(BaseGameObject::kBeingDrawn));
    EXPECT_EQ(dead.mRenders, 0);
    EXPECT_FALSE(dead.mFlags.Get(BaseGameObject::kBeingDrawn));
    EXPECT_EQ(hidden.mRenders, 0);
    list.dtor_404440();
}

} // namespace

} // namespace HeskGameLoopTests
