// The sample's crawling guard room: what it holds, the sleeper staying asleep with nobody about,
// and the button's press opening the room's closed door. The scene has no hero.
#include "Core/SwitchStates.hpp"
#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"
#include "Creatures/CrawlingGroxButton.hpp"
#include "Creatures/GroxGetPantsAndWings.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace CrawlingGuardRoomSceneTests {

namespace {

using CrawlingGuardRoomTableTest = RoomSceneTesting::CameraTableTest;

// The counts of a camera's row stand in the order of the named columns, so {2, 1, 1, 1} reads as
// two doors, one crawling guard, one button and one locker.
TEST_P(CrawlingGuardRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
         {"crawling guards", CountOfType<CrawlingGrox, MivoTypes::eCrawlingGrox_26>},
         {"buttons", CountOfType<CrawlingGroxButton, MivoTypes::eCrawlingGroxButton_16>},
         {"lockers", CountOfType<GroxGetPantsAndWings, MivoTypes::eGroxGetPantsAndWings_80>}},
        {{Fixtures::kSampleCrawlingGuardCamera, {2, 1, 1, 1}}});
}

INSTANTIATE_TEST_SUITE_P(SampleCrawlingGuardRoom, CrawlingGuardRoomTableTest,
                         ::testing::Values(Fixtures::kSampleCrawlingGuardCamera));

class CrawlingGuardRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleCrawlingGuardCamera>
{
protected:
    // The room holds two doors, so the one the button works is picked by its switch id. The first
    // match wins; without one the result is null, which the caller has to check. The door stays
    // owned by the game.
    static Door* DoorOfSwitch(u16 switchId)
    {
        for (Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
        {
            if (door->mSwitchId == switchId)
            {
                return door;
            }
        }
        return nullptr;
    }
};

TEST_F(CrawlingGuardRoomTest, TheSleeperSleepsOnAndThePressedButtonOpensTheClosedDoor)
{
    // Stops here if building the room has already failed fatally, before anything below reaches
    // for its objects.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<CrawlingGrox*> guards = Fixtures::ObjectsOfType<CrawlingGrox>(MivoTypes::eCrawlingGrox_26);
    // Has to hold before guards[0] is read. The reference taken from it, like the door pointer
    // below, is used across all later frames, so both objects must live through the test.
    ASSERT_EQ(guards.size(), 1u);
    CrawlingGrox& guard = *guards[0];
    EXPECT_EQ(guard.mPosX, FP_FromInteger(Fixtures::SampleCrawlingGuardX()));
    ASSERT_NE(guard.mCollisionLine, nullptr) << "on the floor";
    EXPECT_NEAR(FP_GetDouble(guard.mPosY), Fixtures::SampleCrawlingGuardFloorY(), 0.5);
    Door* opened = DoorOfSwitch(Fixtures::kSampleCrawlingGuardButtonSwitch);
    ASSERT_NE(opened, nullptr);
    // Checked before the press, so that the open state at the end can only have come about during
    // the test.
    EXPECT_EQ(opened->mState, Door::eClosed_1);

    const std::vector<CrawlingGroxButton*> buttons =
        Fixtures::ObjectsOfType<CrawlingGroxButton>(MivoTypes::eCrawlingGroxButton_16);
    ASSERT_EQ(buttons.size(), 1u);
    // Within the reach of a crawling guard a step right of the sleeper.
    EXPECT_EQ(buttons[0]->mPosX, FP_FromInteger(Fixtures::SampleCrawlingGuardButtonX()));
    // Smaller y is higher up: with a floor at 240, say, the button would have to lie above 220.
    EXPECT_LT(FP_GetExponent(buttons[0]->mPosY), Fixtures::SampleCrawlingGuardFloorY() - 20);

    // Brain and motion are checked after each of the 30 frames, so a guard that wakes briefly and
    // falls asleep again is caught too.
    for (s32 frame = 0; frame < 30; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        EXPECT_TRUE(guard.BrainIs(&CrawlingGrox::Brain_0_Sleeping_419DE0)) << frame;
        EXPECT_EQ(guard.mCurrentMotion, 9) << frame;
    }
    EXPECT_EQ(opened->mState, Door::eClosed_1);

    // With no hero to press it, the button is used directly. The press takes effect in the
    // button's next update, so a frame has to run before the switch is read.
    buttons[0]->UseButton_414C60();
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleCrawlingGuardButtonSwitch), 1);
    // Ends early once the door is open. The check after the loop tells that from running out of
    // the 60 frames.
    for (s32 frame = 0; frame < 60 && opened->mState != Door::eOpen_0; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    EXPECT_EQ(opened->mState, Door::eOpen_0);
    EXPECT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleCrawlingGuardCamera);
}

} // namespace

} // namespace CrawlingGuardRoomSceneTests
