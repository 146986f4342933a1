/*
 * Drives the game loop over hand-made object lists, with fakes that count their updates, renders
 * and decodes. One group of tests steps single frames through RunFrames, while another lets
 * Game_Loop_467230 run until a hook or an empty list ends it. Within a frame the update pass goes
 * through the objects in list order, dead objects are deleted later, and the pause menu runs after
 * that. Fakes register in sLiveObjects when made and leave it in their destructors, which is how a
 * test sees that the loop deleted one.
 */
#include "Game/GameLoop.hpp"

#include "Animation/AnimationBase.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Game/GameMain.hpp"
#include "Game/GameRun.hpp"
#include "Menus/PauseMenu.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Sdl/SdlSystem.hpp"

#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace GameLoopTests {

namespace {

// Objects that are currently alive, so a test can tell whether the loop destroyed one.
std::set<const BaseGameObject*> sLiveObjects;

// Compares the address and never follows the pointer, so it can be asked about an object that has
// already been deleted.
bool IsAlive(const BaseGameObject* obj)
{
    return sLiveObjects.count(obj) != 0;
}

// An object whose behaviour a test supplies as a hook. The hook receives the object itself and can
// change its flags or act on a chosen update.
class FakeObject : public BaseGameObject
{
public:
    ~FakeObject() override
    {
        // As the animated base does: a drawn object takes itself off the drawable list.
        if (mOnDrawableList && gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        sLiveObjects.erase(this);
    }

    void vUpdate() override
    {
        // Counted before the hook runs, so a hook sees 1 on the first update and can use mUpdates
        // to pick the frame in which it acts.
        ++mUpdates;
        if (mOnUpdate)
        {
            mOnUpdate(*this);
        }
    }

    void vRender(PrimHeader** /*ot*/) override { ++mRenders; }

    // Joining the list and setting the flag go together. mOnDrawableList records it for the
    // destructor, which must take the pointer off again or the render pass would meet a deleted
    // object.
    void AddToDrawables()
    {
        mFlags.Set(kDrawable);
        gObjList_drawables_5C1124->Push_Back(this);
        mOnDrawableList = true;
    }

    s32 mUpdates = 0;
    s32 mRenders = 0;
    bool mOnDrawableList = false;
    std::function<void(FakeObject&)> mOnUpdate;
};

// The base constructor puts the object on the global object list, so creation order is update
// order in these tests. The object belongs to that list from then on: the loop or TearDown deletes
// it, not the test. A type used for T has to erase itself from sLiveObjects in its destructor, or
// IsAlive would go on reporting it.
template <class T = FakeObject>
T* MakeObject()
{
    T* obj = mivo_new<T>();
    obj->BaseGameObject_ctor_4DBFA0(1, 0);
    sLiveObjects.insert(obj);
    return obj;
}

// Overrides the update so that a run of the menu can be counted without the real menu's own update
// taking place.
class FakePauseMenu : public PauseMenu
{
public:
    ~FakePauseMenu() override { sLiveObjects.erase(this); }

    void vUpdate() override
    {
        ++mUpdates;
        if (mOnUpdate)
        {
            mOnUpdate();
        }
    }

    s32 mUpdates = 0;
    std::function<void()> mOnUpdate;
};

// Decoding is counted and nothing else: mFrameChangeCounter is not loaded again, so a fake that
// has reached 0 stays there. Tests keep these on the stack and must take them off the animation
// list before returning.
class FakeAnimation : public AnimationBase
{
public:
    void vDecode() override { ++mDecodes; }
    void vCleanUp() override {}
    s32 mDecodes = 0;
};

// A game run's lists and state without a window: frames are driven one at a time.
class GameLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sdl::Init(Sdl::kInitEvents);
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
        static_ObjectIds_init_43EC30();

        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(50);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(30);
        gFG1List_5D1E28 = Fixtures::NewList<BaseGameObject>(4);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(30);

        // No vertical-sync wait: frames run as fast as the test drives them.
        sCommandLine_NoFrameSkip_5CA4D1 = 1;
        gPsxDisplay_5C1130.ctor_41DC30();

        // These globals outlast a test, so each one starts from frame 0 with no camera swap, no
        // request to stop or skip, and no pause menu.
        sGnFrame_5C1B84 = 0;
        sNum_CamSwappers_5C1B66 = 0;
        sBreakGameLoop_5C2FE0 = 0;
        bSkipGameObjectUpdates_5C2FA0 = 0;
        pPauseMenu_5C9300 = nullptr;
    }

    void TearDown() override
    {
        pPauseMenu_5C9300 = nullptr;
        // Objects go before the lists, since a drawn FakeObject still removes itself from the
        // drawable list as it is destroyed. Each entry is taken off before its delete, and a null
        // entry does no harm.
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
        Fixtures::DeleteList(gObjList_animations_5C1A24);
        Fixtures::DeleteList(gFG1List_5D1E28);
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        Fixtures::DeleteList(gBaseGameObject_list_BB47C4);
        sCommandLine_NoFrameSkip_5CA4D1 = 0;
        sNum_CamSwappers_5C1B66 = 0;
    }


    // Runs exactly the given number of frames, whatever each of them returns.
    static void RunFrames(s32 count)
    {
        for (s32 i = 0; i < count; i++)
        {
            Game_Loop_RunOneFrame();
        }
    }
};

TEST_F(GameLoopTest, UpdateDelayOfThreeSkipsThreePassesAndUpdatesOnTheFourth)
{
    FakeObject* obj = MakeObject();
    obj->SetUpdateDelay(3);

    // Each of these passes uses up one step of the delay instead of updating: 3, 2, 1, 0. The pass
    // that brings it to 0 does not update yet, so the first update comes in the fourth.
    RunFrames(3);
    EXPECT_EQ(obj->mUpdates, 0);
    EXPECT_EQ(obj->UpdateDelay(), 0);

    RunFrames(1);
    EXPECT_EQ(obj->mUpdates, 1);
}

TEST_F(GameLoopTest, ObjectsNotUpdatableOrDeadAreNotUpdated)
{
    FakeObject* notUpdatable = MakeObject();
    notUpdatable->mFlags.Clear(BaseGameObject::kUpdatable);
    FakeObject* dead = MakeObject();
    dead->mFlags.Set(BaseGameObject::kDead);
    dead->mFlags.Set(BaseGameObject::kBeingDrawn); // keeps it from the delete pass
    FakeObject* normal = MakeObject();

    RunFrames(1);

    EXPECT_EQ(notUpdatable->mUpdates, 0);
    EXPECT_EQ(dead->mUpdates, 0);
    EXPECT_EQ(normal->mUpdates, 1);
}

// The flag is raised in the middle of the pass, so it affects objects further down the list, and
// loader must be made before later. The missed update is not made up: later stays one behind.
TEST_F(GameLoopTest, SkipFlagStopsLaterObjectsOnlyForThatFrame)
{
    FakeObject* loader = MakeObject();
    FakeObject* later = MakeObject();
    loader->mOnUpdate = [](FakeObject& self) {
        if (self.mUpdates == 1)
        {
            bSkipGameObjectUpdates_5C2FA0 = 1;
        }
    };

    RunFrames(1);
    EXPECT_EQ(loader->mUpdates, 1);
    EXPECT_EQ(later->mUpdates, 0);

    RunFrames(1);
    EXPECT_EQ(bSkipGameObjectUpdates_5C2FA0, 0);
    EXPECT_EQ(loader->mUpdates, 2);
    EXPECT_EQ(later->mUpdates, 1);
}

TEST_F(GameLoopTest, DuringCameraSwapOnlyMarkedObjectsUpdateAndTimeStands)
{
    FakeObject* normal = MakeObject();
    FakeObject* swapAware = MakeObject();
    swapAware->mFlags.Set(BaseGameObject::kUpdateDuringCameraSwap);

    FakeAnimation anim;
    anim.mAnimFlags = AnimationBase::eBit2_Animate;
    // With 1 left on the counter, a single animation step would decode at once, so a step wrongly
    // taken during the swap could not go unnoticed.
    anim.mFrameChangeCounter = 1;
    gObjList_animations_5C1A24->Push_Back(&anim);

    sNum_CamSwappers_5C1B66 = 1;
    RunFrames(2);
    EXPECT_EQ(normal->mUpdates, 0);
    EXPECT_EQ(swapAware->mUpdates, 2);
    EXPECT_EQ(sGnFrame_5C1B84, 0u);
    EXPECT_EQ(anim.mFrameChangeCounter, 1);
    EXPECT_EQ(anim.mDecodes, 0);

    // With the swap over, one frame makes up for nothing: the frame counter goes to 1, not 3, and
    // the animation takes the one step it had left, from 1 to 0, and decodes.
    sNum_CamSwappers_5C1B66 = 0;
    RunFrames(1);
    EXPECT_EQ(normal->mUpdates, 1);
    EXPECT_EQ(swapAware->mUpdates, 3);
    EXPECT_EQ(sGnFrame_5C1B84, 1u);
    EXPECT_EQ(anim.mFrameChangeCounter, 0);
    EXPECT_EQ(anim.mDecodes, 1);

    gObjList_animations_5C1A24->Remove_Item_40CB60(&anim);
}

// A step lowers the counter and decodes when it reaches 0. slow goes from 2 to 1 without a decode,
// then from 1 to 0 with one. A counter already at 0 means stopped and must not go below it, and
// notAnimating lacks the animate bit, so its counter stands still.
TEST_F(GameLoopTest, AnimationsStepOnlyWhenAnimatingAndCounting)
{
    FakeAnimation stopped;
    stopped.mAnimFlags = AnimationBase::eBit2_Animate;
    stopped.mFrameChangeCounter = 0;
    FakeAnimation notAnimating;
    notAnimating.mFrameChangeCounter = 1;
    FakeAnimation slow;
    slow.mAnimFlags = AnimationBase::eBit2_Animate;
    slow.mFrameChangeCounter = 2;
    for (AnimationBase* anim : {static_cast<AnimationBase*>(&stopped), static_cast<AnimationBase*>(&notAnimating),
                                static_cast<AnimationBase*>(&slow)})
    {
        gObjList_animations_5C1A24->Push_Back(anim);
    }

    RunFrames(1);
    EXPECT_EQ(slow.mFrameChangeCounter, 1);
    EXPECT_EQ(slow.mDecodes, 0);
    RunFrames(1);
    EXPECT_EQ(slow.mDecodes, 1);

    EXPECT_EQ(stopped.mFrameChangeCounter, 0);
    EXPECT_EQ(stopped.mDecodes, 0);
    EXPECT_EQ(notAnimating.mFrameChangeCounter, 1);
    EXPECT_EQ(notAnimating.mDecodes, 0);

    // The animations are locals of this test, so their pointers have to leave the list before they
    // go out of scope.
    while (!gObjList_animations_5C1A24->IsEmpty())
    {
        gObjList_animations_5C1A24->RemoveAt(0);
    }
}

// kBeingDrawn holds a dead object back from the delete pass. Rendering releases it for a dead
// object on the drawable list, so drawnDead goes in this frame. markedDead is not on that list, so
// its mark stays and so does the object.
TEST_F(GameLoopTest, DeadDrawnObjectIsDeletedInTheSameFrameButAnUndrawnOneStillMarkedIsKept)
{
    FakeObject* drawnDead = MakeObject();
    drawnDead->AddToDrawables();
    drawnDead->mFlags.Set(BaseGameObject::kBeingDrawn);
    drawnDead->mFlags.Set(BaseGameObject::kDead);

    FakeObject* markedDead = MakeObject();
    markedDead->mFlags.Set(BaseGameObject::kBeingDrawn);
    markedDead->mFlags.Set(BaseGameObject::kDead);

    FakeObject* drawnAlive = MakeObject();
    drawnAlive->AddToDrawables();

    RunFrames(1);

    EXPECT_FALSE(IsAlive(drawnDead));
    // Of the two drawables one is left, because the deleted object took itself off the list in its
    // destructor.
    EXPECT_EQ(gObjList_drawables_5C1124->Size(), 1);
    ASSERT_TRUE(IsAlive(markedDead));
    EXPECT_EQ(markedDead->mRenders, 0);
    EXPECT_TRUE(drawnAlive->mFlags.Get(BaseGameObject::kBeingDrawn));
    EXPECT_EQ(drawnAlive->mRenders, 1);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 2);
}

TEST_F(GameLoopTest, PauseMenuFoundInUpdatePassRunsOnceAfterTheDeletePass)
{
    FakeObject* doomed = MakeObject();
    doomed->mFlags.Set(BaseGameObject::kDead);

    FakePauseMenu* pause = MakeObject<FakePauseMenu>();
    // The loop knows the menu by this pointer, so it must be set before the frame for the menu to
    // be held back from the ordinary pass.
    pPauseMenu_5C9300 = pause;
    bool doomedGoneWhenPauseRan = false;
    // Looks at doomed from inside the menu's update, since after the frame it would be gone
    // whichever of the two came first.
    pause->mOnUpdate = [&] { doomedGoneWhenPauseRan = !IsAlive(doomed); };

    FakeObject* after = MakeObject();

    RunFrames(1);
    EXPECT_EQ(pause->mUpdates, 1);
    EXPECT_TRUE(doomedGoneWhenPauseRan);
    // Coming across the menu does not cut the pass short: objects behind it in the list are
    // updated as usual.
    EXPECT_EQ(after->mUpdates, 1);

    // Not updated in the pass (where it only asks), so one run per frame.
    RunFrames(1);
    EXPECT_EQ(pause->mUpdates, 2);
}

// A delay counts for the menu as for other objects: the first frame uses it up and the second runs
// the menu.
TEST_F(GameLoopTest, PauseMenuWithAnUpdateDelayDoesNotRun)
{
    FakePauseMenu* pause = MakeObject<FakePauseMenu>();
    pPauseMenu_5C9300 = pause;
    pause->SetUpdateDelay(1);

    RunFrames(1);
    EXPECT_EQ(pause->mUpdates, 0);
    RunFrames(1);
    EXPECT_EQ(pause->mUpdates, 1);
}

// The new object lands at the end of the list while the pass is under way. It gets its update
// because the pass goes by the list's current size; a size taken at the start would leave it out
// until the next frame.
TEST_F(GameLoopTest, ObjectCreatedDuringUpdatePassIsUpdatedInTheSamePass)
{
    FakeObject* spawner = MakeObject();
    FakeObject* spawned = nullptr;
    spawner->mOnUpdate = [&](FakeObject& self) {
        if (self.mUpdates == 1)
        {
            spawned = MakeObject();
        }
    };

    RunFrames(1);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->mUpdates, 1);
}

// The frame in which the hook asks to stop is still finished and counted, hence 3. The sweep at
// the end of the loop also deletes objects marked kKeepOnDestroyAll, which DestroyObjects_4A1F20
// leaves alone.
TEST_F(GameLoopTest, LoopEndsWhenToldToAndDestroysEveryObject)
{
    FakeObject* quitter = MakeObject();
    FakeObject* kept = MakeObject();
    kept->mFlags.Set(BaseGameObject::kKeepOnDestroyAll);
    quitter->mOnUpdate = [](FakeObject& self) {
        if (self.mUpdates == 3)
        {
            sBreakGameLoop_5C2FE0 = 1;
        }
    };

    Game_Loop_467230();

    EXPECT_EQ(sGnFrame_5C1B84, 3u);
    EXPECT_TRUE(gBaseGameObject_list_BB47C4->IsEmpty());
    EXPECT_FALSE(IsAlive(quitter));
    EXPECT_FALSE(IsAlive(kept));
}

TEST_F(GameLoopTest, FinalSweepGetsPastANullEntryInFront)
{
    FakeObject* quitter = MakeObject();
    // Clearing kUpdatable matters because the object moves further down the list that is being
    // walked: the same pass would reach it again and run the hook a second time.
    quitter->mOnUpdate = [](FakeObject& self) {
        // A null entry at the front hides every object from a sweep that stops at null.
        self.mFlags.Set(BaseGameObject::kUpdatable, false);
        // Turns a list of one object into null followed by that object: the pointer is first
        // copied to the end, then its old place is nulled, so it is still listed once.
        gBaseGameObject_list_BB47C4->Push_Back(gBaseGameObject_list_BB47C4->ItemAt(0));
        gBaseGameObject_list_BB47C4->mItems[0] = nullptr;
        sBreakGameLoop_5C2FE0 = 1;
    };

    Game_Loop_467230();

    EXPECT_TRUE(gBaseGameObject_list_BB47C4->IsEmpty());
    EXPECT_FALSE(IsAlive(quitter));
}

// No stop is asked for here. The object dies in its second update, the delete pass of that frame
// empties the list, and the loop ends with two frames counted.
TEST_F(GameLoopTest, LoopEndsWhenTheObjectListRunsEmpty)
{
    FakeObject* obj = MakeObject();
    obj->mOnUpdate = [](FakeObject& self) {
        if (self.mUpdates == 2)
        {
            self.mFlags.Set(BaseGameObject::kDead);
        }
    };

    Game_Loop_467230();

    EXPECT_FALSE(IsAlive(obj));
    EXPECT_EQ(sGnFrame_5C1B84, 2u);
}

// The two objects to go lie side by side between two that stay. A sweep that stepped on after a
// removal, without looking again at the place just refilled, could pass over one of them.
TEST_F(GameLoopTest, DestroyObjectsKeepsOnlyObjectsMarkedToStay)
{
    FakeObject* keptA = MakeObject();
    keptA->mFlags.Set(BaseGameObject::kKeepOnDestroyAll);
    FakeObject* goneA = MakeObject();
    FakeObject* goneB = MakeObject();
    FakeObject* keptB = MakeObject();
    keptB->mFlags.Set(BaseGameObject::kKeepOnDestroyAll);

    DestroyObjects_4A1F20();

    EXPECT_TRUE(IsAlive(keptA));
    EXPECT_TRUE(IsAlive(keptB));
    EXPECT_FALSE(IsAlive(goneA));
    EXPECT_FALSE(IsAlive(goneB));
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 2);
}

// Uses no fixture, as it needs no lists. The measuring state is global, so the numbers hold only
// if nothing in the process has called the function before. Ten frames in half a second make 20.
TEST(GameFrameRateTest, FirstMeasureIsTakenOnTheFirstCall)
{
    // The first call measures over a 500 ms window ending now: 10 frames give 20 fps.
    EXPECT_DOUBLE_EQ(Calculate_FPS_495250(10), 20.0);
    EXPECT_EQ(sFrameDiff_5CA4DC, 10);
}

} // namespace

} // namespace GameLoopTests
