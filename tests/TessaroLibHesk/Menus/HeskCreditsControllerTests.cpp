/*
 * Drives the credits controller frame by frame and checks when it asks the map for another camera
 * and when it ends the game loop. Make builds a controller on a chosen camera, Run stands in for
 * both the loop and the map while it records each change, and Destroy undoes Make. They share the
 * global map, object list, frame counter and break flag, so a test that runs several controllers
 * has to reset these in between.
 */
#include "Menus/HeskCreditsController.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Map/HeskMap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskCreditsControllerTests {

namespace {

using namespace Hesk;

constexpr s32 kStartFrame = 1000;

// One camera change the controller asked the map for, with the frame it asked in and whether the
// loop was told to end.
struct Change
{
    s32 frame;
    s16 level;
    s16 path;
    s16 camera;
    CameraSwapEffects effect;
    bool breaksLoop;

    bool operator==(const Change&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Change& change)
{
    return out << "{frame " << change.frame << ", level " << change.level << " path " << change.path << " camera "
               << change.camera << " effect " << static_cast<s32>(change.effect)
               << (change.breaksLoop ? ", loop ends}" : "}");
}

class HeskCreditsControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedObjects = gBaseGameObject_list_9F2DF0;
        gBaseGameObject_list_9F2DF0 = NewObjectList<BaseGameObject>(4);
        gMap_507BA8.mCurrentLevel = static_cast<s16>(LevelIds::eCredits_10);
        gMap_507BA8.mCurrentPath = CreditsController::kCreditsPath;
        gMap_507BA8.mChangeState = 0;
        gnFrameCount_507670 = kStartFrame;
        sBreakGameLoop_507B78 = 0;
        gCreditsControllerExists_507684 = 0;
    }

    void TearDown() override
    {
        // Has to come before the list is deleted, because it takes the controller out of that
        // list. It does nothing if the test has already destroyed its controller.
        Destroy();
        DeleteObjectList(gBaseGameObject_list_9F2DF0);
        gBaseGameObject_list_9F2DF0 = mSavedObjects;
        sBreakGameLoop_507B78 = 0;
    }

    CreditsController* Make(s16 startCamera)
    {
        // Set before construction: the controller gets no camera argument and takes its start
        // camera from the map.
        gMap_507BA8.mCurrentCamera = startCamera;
        mController = hesk_new<CreditsController>();
        mController->ctor_40CFC0(nullptr, TlvItemInfoUnion{});
        return mController;
    }

    void Destroy()
    {
        if (mController)
        {
            gBaseGameObject_list_9F2DF0->Remove_Item(mController);
            mController->Vdtor(1);
            mController = nullptr;
        }
    }

    // Frame after frame, the controller's update and, when it asked for a change, the map carried
    // it out; until the loop is told to end or the frames run out.
    std::vector<Change> Run(s32 frames)
    {
        std::vector<Change> changes;
        for (s32 i = 0; i < frames && !sBreakGameLoop_507B78; ++i)
        {
            mController->VUpdate();
            if (gMap_507BA8.mChangeState == 2)
            {
                // Recorded in the same pass as the update and before the counter moves on, so the
                // change that ends the loop is still caught, with breaksLoop true.
                changes.push_back({gnFrameCount_507670, gMap_507BA8.mNextLevel, gMap_507BA8.mNextPath,
                                   gMap_507BA8.mNextCamera, gMap_507BA8.mSwapEffect, sBreakGameLoop_507B78 != 0});
                gMap_507BA8.mCurrentCamera = gMap_507BA8.mNextCamera;
                // Left at 2, the same change would be recorded again on the next frame.
                gMap_507BA8.mChangeState = 0;
            }
            ++gnFrameCount_507670;
        }
        return changes;
    }

    static Change Credits(s32 frame, s16 camera, bool breaksLoop = false)
    {
        return {frame, static_cast<s16>(LevelIds::eCredits_10), 1, camera, CameraSwapEffects::eBottomToTop_3, breaksLoop};
    }

    DynamicArrayT<BaseGameObject>* mSavedObjects = nullptr;
    CreditsController* mController = nullptr;
};

TEST_F(HeskCreditsControllerTest, CamerasFollowSixtyFramesApartWipedFromTheBottomThenCameraOneEndsTheLoop)
{
    struct Case
    {
        s16 startCamera;
        std::vector<Change> expected;
    };
    std::vector<Change> fromOne;
    for (s16 camera = 2; camera <= 24; ++camera)
    {
        // Camera 2 is due at frame 1060 and camera 24 at 2380; camera 1 then follows at 2440 and
        // ends the loop.
        fromOne.push_back(Credits(kStartFrame + 60 * (camera - 1), camera));
    }
    fromOne.push_back(Credits(kStartFrame + 60 * 24, 1, true));
    const Case cases[] = {
        {1, fromOne},
        // The last credits camera: its first step already ends the game.
        {24, {Credits(kStartFrame + 60, 1, true)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("from camera " + std::to_string(c.startCamera));
        Make(c.startCamera);
        // The longest case needs 1440 frames; the limit of 1800 keeps a controller that fails to
        // end the loop from running forever.
        EXPECT_EQ(Run(60 * 30), c.expected);
        EXPECT_EQ(mController->mCurrentCamera, 1);
        Destroy();
        // Run returns at once while the flag is set, and the expected frames count from 1000, so
        // both go back before the next case.
        sBreakGameLoop_507B78 = 0;
        gnFrameCount_507670 = kStartFrame;
    }
}

TEST_F(HeskCreditsControllerTest, ItIsAnObjectOfTheListAndTheExistsFlagFollowsItsLife)
{
    Make(7);
    EXPECT_EQ(gCreditsControllerExists_507684, 1);
    EXPECT_EQ(gBaseGameObject_list_9F2DF0->Size(), 1);
    EXPECT_EQ(gBaseGameObject_list_9F2DF0->ItemAt(0), mController);
    EXPECT_EQ(mController->mCurrentCamera, 7);
    // The timer holds the absolute frame of the next change, here 1060, not a countdown.
    EXPECT_EQ(mController->mNextCameraTimer, kStartFrame + 60);
    Destroy();
    EXPECT_EQ(gCreditsControllerExists_507684, 0);
}

} // namespace

} // namespace HeskCreditsControllerTests
