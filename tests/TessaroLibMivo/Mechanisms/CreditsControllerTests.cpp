/*
 * Builds credits controllers directly, through their factory and inside a running game loop, and
 * checks which camera change they ask the global map for and when. One fixture moves the frame
 * counter by hand and reads the pending request straight from the map. The other loads a fixture
 * level, runs real frames and records requests through a frame observer. Both share the map, the
 * frame counter and the flag that marks a living controller, so these are set before a test and
 * put back or cleared after it.
 */
#include "Mechanisms/CreditsController.hpp"

#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactory.hpp"
#include "Map/Path.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Psx/Psx.hpp"
#include "Build/GameDataNames.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/CreditsLevel.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleScene.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace CreditsControllerTests {

namespace {

// The defaulted comparison lets single requests and whole vectors of them be compared in one
// assertion, and the test library finds PrintTo by argument lookup to show the values when they
// differ.
struct Request
{
    s16 level;
    s16 path;
    s16 camera;
    CameraSwapEffects effect;

    bool operator==(const Request&) const = default;
    friend void PrintTo(const Request& r, std::ostream* os)
    {
        *os << "(" << r.level << ", " << r.path << ", " << r.camera << ", effect " << static_cast<s32>(r.effect) << ")";
    }
};

Request Pending()
{
    return {gMap_5C3030.nextLevel, gMap_5C3030.nextPath, gMap_5C3030.nextCamera, gMap_5C3030.swapEffect};
}

class CreditsControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The map and the frame counter are process-wide, so their values are kept for TearDown.
        // The flag is simply cleared: left at 1, it would make the factory refuse to build a
        // controller.
        mSavedMap = gMap_5C3030;
        mSavedFrame = sGnFrame_5C1B84;
        sDoesCreditsControllerExist_5C1B90 = 0;
        gMap_5C3030 = Map{};
        gMap_5C3030.Reset_4805D0();
    }

    void TearDown() override
    {
        gMap_5C3030 = mSavedMap;
        sGnFrame_5C1B84 = mSavedFrame;
        sDoesCreditsControllerExist_5C1B90 = 0;
    }

    // The map has to stand at the wanted place before the constructor runs, because the controller
    // takes its camera from there. Calling the constructor directly also goes round the factory's
    // one-at-a-time rule, so one test can build a controller per case.
    CreditsController* Controller(s16 path, s16 camera)
    {
        gMap_5C3030.currentLevel = 16;
        gMap_5C3030.currentPath = path;
        gMap_5C3030.currentCamera = camera;
        auto* controller = mObjects.Adopt(mivo_new<CreditsController>());
        Path_TLV record{};
        controller->ctor_418A10(&record, 1);
        return controller;
    }

    // As a member it outlives TearDown, so the adopted controllers are destroyed after the map and
    // counter have been put back.
    Fixtures::ScopedObjectList mObjects;
    Map mSavedMap;
    u32 mSavedFrame = 0;
};

TEST_F(CreditsControllerTest, EveryHundredAndSixtyFramesTheNextCameraFromPathTwoToPathOneThenTheMenu)
{
    struct Case
    {
        s16 path;
        s16 camera; // where the controller was built
        Request request;
        s16 cameraAfter;
    };
    // Path 2 ends at camera 22 and goes on to path 1, camera 1; path 1 ends at camera 36 and goes
    // to level 0. In that last case the controller's own count still moves on to 37, although the
    // request names camera 1.
    const Case cases[] = {
        {2, 1, {16, 2, 2, CameraSwapEffects::eBottomToTop_3}, 2},
        {2, 21, {16, 2, 22, CameraSwapEffects::eBottomToTop_3}, 22},
        {2, 22, {16, 1, 1, CameraSwapEffects::eBottomToTop_3}, 1},
        {1, 1, {16, 1, 2, CameraSwapEffects::eBottomToTop_3}, 2},
        {1, 35, {16, 1, 36, CameraSwapEffects::eBottomToTop_3}, 36},
        {1, 36, {0, 1, 1, CameraSwapEffects::eInstantChange_0}, 37},
        // Any path but 2 is the last one.
        {3, 10, {16, 1, 11, CameraSwapEffects::eBottomToTop_3}, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "path " << c.path << ", camera " << c.camera);
        sGnFrame_5C1B84 = 500;
        CreditsController* controller = Controller(c.path, c.camera);
        EXPECT_EQ(controller->mCamera, c.camera);
        EXPECT_EQ(sDoesCreditsControllerExist_5C1B90, 1);
        // The case before left a request pending, which would fail the first check in the loop
        // below.
        gMap_5C3030.changeState = 0;
        gMap_5C3030.freeAnimsOnChange = 0;
        // Built at frame 500, the controller must stay quiet for the 160 updates from 500 to 659.
        // The update at 660 makes the request and sets the next one for 660 + 160 = 820.
        for (; sGnFrame_5C1B84 < 660; ++sGnFrame_5C1B84)
        {
            controller->vUpdate();
            ASSERT_EQ(gMap_5C3030.changeState, 0) << "frame " << sGnFrame_5C1B84;
        }
        controller->vUpdate();
        ASSERT_EQ(gMap_5C3030.changeState, 2);
        EXPECT_EQ(Pending(), c.request);
        EXPECT_EQ(gMap_5C3030.movieId, 0);
        EXPECT_EQ(gMap_5C3030.freeAnimsOnChange, 1);
        EXPECT_EQ(controller->mCamera, c.cameraAfter);
        EXPECT_EQ(controller->mNextCameraFrame, 820);
    }
}

TEST_F(CreditsControllerTest, TheFlagLastsAsLongAsTheControllerAndKeepsASecondOneFromBeingBuilt)
{
    gMap_5C3030.currentPath = 1;
    Path_TLV record{};
    record.mTlvType = TlvTypes::CreditsController_62;
    {
        // The inner scope makes the controller die before the last check, which needs to see the
        // flag after its destruction.
        Fixtures::ScopedObjectList objects;
        Factory_CreditsController_4D6D60(&record, nullptr, TlvItemInfoUnion{1}, LoadMode::ConstructObject_0);
        ASSERT_EQ(gBaseGameObject_list_BB47C4->Size(), 1);
        EXPECT_NE(dynamic_cast<CreditsController*>(gBaseGameObject_list_BB47C4->ItemAt(0)), nullptr);
        EXPECT_EQ(sDoesCreditsControllerExist_5C1B90, 1);
        // A different record info makes no difference: the flag alone keeps the list at one
        // object.
        Factory_CreditsController_4D6D60(&record, nullptr, TlvItemInfoUnion{2}, LoadMode::ConstructObject_0);
        EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 1);
        // Adopting the object the factory built has it destroyed at the closing brace, and that
        // clears the flag.
        objects.Adopt(gBaseGameObject_list_BB47C4->ItemAt(0));
    }
    EXPECT_EQ(sDoesCreditsControllerExist_5C1B90, 0);
}

// The fixture credits level entered at path 2's first camera, as the best ending enters it, and
// run through the game loop: each path's record builds the controller that steps its cameras.
class CreditsRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game files have to be in the folder and the disc emulation reset before the scene
        // starts, since starting it loads the level from them.
        Sdl::Init(Sdl::kInitEvents);
        Fixtures::WriteGameMarkers(mDir.path(), GameDataNames::kMivoGame);
        Fixtures::WriteCreditsLevel(mDir.path());
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        mSavedFrame = sGnFrame_5C1B84;
        sDoesCreditsControllerExist_5C1B90 = 0;
        sRequests.clear();
        mScene.Start(LevelIds::eCredits_16, 2, 1, false, true);
        // A fatal assertion inside Start returns from Start alone, so the failure has to be looked
        // for here to stop the set-up.
        ASSERT_FALSE(HasFatalFailure());
        Game_SetFrameObserverForTests(&Observe);
        // There is no window: the frames are made but not presented.
        mSavedEndOfFrame = PSX_EMU_GetCallBack(1);
        PSX_EMU_SetCallBack_4F9430(1, [](u32 flags) { return flags == 0 ? 1 : 0; });
    }

    void TearDown() override
    {
        // The callback and the observer are global hooks and must not outlive this test; the
        // loop's break flag is cleared because Observe sets it to end the run.
        PSX_EMU_SetCallBack_4F9430(1, mSavedEndOfFrame);
        Game_SetFrameObserverForTests(nullptr);
        mScene.Stop();
        sGnFrame_5C1B84 = mSavedFrame;
        sDoesCreditsControllerExist_5C1B90 = 0;
        sBreakGameLoop_5C2FE0 = 0;
    }

    struct Seen
    {
        u32 frame;
        Request request;
        s16 controllers;
    };

    // Each frame on the screen: the change asked for in it, if any. The menu level is not in the
    // folder: its request ends the run there.
    static void Observe()
    {
        if (gMap_5C3030.changeState != 2)
        {
            return;
        }
        // Recorded before the menu check, so that the final request is in the list too.
        sRequests.push_back({sGnFrame_5C1B84, Pending(), sDoesCreditsControllerExist_5C1B90});
        if (gMap_5C3030.nextLevel == static_cast<s16>(LevelIds::eMenu_0))
        {
            // Clearing the state withdraws the request before the loop acts on it, and the break
            // flag makes the loop report its end.
            gMap_5C3030.changeState = 0;
            sBreakGameLoop_5C2FE0 = 1;
        }
    }

    // Static because the observer is a plain function with no fixture to reach; SetUp empties it
    // for that reason.
    static inline std::vector<Seen> sRequests;

    // mDir has to come before mCwd, whose initializer uses its path. Destruction runs the other
    // way, so the working directory is released while the folder still exists.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
    Fixtures::SampleScene mScene;
    u32 mSavedFrame = 0;
    PsxEmuCallback mSavedEndOfFrame = nullptr;
};

TEST_F(CreditsRunTest, EnteredOnPathTwoTheCreditsStepEvery160FramesAndEndAtTheMenusFirstCamera)
{
    EXPECT_EQ(sDoesCreditsControllerExist_5C1B90, 1) << "built with the first camera";
    // 58 requests 160 counted frames apart need 9280 counts. The limit of 19200 leaves room for
    // frames in which the counter stands still, and turns a run that never ends into a failed
    // comparison.
    constexpr s32 kMostFrames = 160 * 60 * 2;
    s32 frames = 0;
    while (frames < kMostFrames && !Game_Loop_RunOneFrame())
    {
        ++frames;
    }

    std::vector<Request> expected;
    // Camera 1 of path 2 is where the run starts, so it is never asked for; path 1 is entered by a
    // request and its list starts at 1. That gives 21 + 36 requests, and the menu makes 58.
    for (s16 camera = 2; camera <= 22; ++camera)
    {
        expected.push_back({16, 2, camera, CameraSwapEffects::eBottomToTop_3});
    }
    for (s16 camera = 1; camera <= 36; ++camera)
    {
        expected.push_back({16, 1, camera, CameraSwapEffects::eBottomToTop_3});
    }
    expected.push_back({0, 1, 1, CameraSwapEffects::eInstantChange_0});

    std::vector<Request> requests;
    for (const Seen& seen : sRequests)
    {
        requests.push_back(seen.request);
    }
    ASSERT_EQ(requests, expected);
    for (std::size_t i = 0; i < sRequests.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The frame counter stands still while a camera swaps.
        EXPECT_EQ(sRequests[i].frame, 160u * (i + 1));
        // One controller at each request, also after the move to path 1, shows that the old one
        // had gone before the new path's record built its own.
        EXPECT_EQ(sRequests[i].controllers, 1);
    }
    // Each change was made: the loop stood on path 1's last camera when it asked for the menu.
    EXPECT_EQ(gMap_5C3030.currentLevel, 16);
    EXPECT_EQ(gMap_5C3030.currentPath, 1);
    EXPECT_EQ(gMap_5C3030.currentCamera, 36);
}

} // namespace

} // namespace CreditsControllerTests
