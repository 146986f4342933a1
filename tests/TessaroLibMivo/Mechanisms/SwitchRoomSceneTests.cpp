// The sample's switch room as the game loop builds and runs it: entering its camera makes its door
// from the left camera, the hidden area, the two plates on the floor, the controller, the room's
// door closed with the lamp over it, the wheel, the timer, the syncer and the side door closed; the
// plates' switches set together open the room's door, and the wheel's and the timer's the side
// door. The left camera's door into the room stands open.
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/FootSwitch.hpp"
#include "Mechanisms/InvisibleSwitch.hpp"
#include "Mechanisms/MultiSwitchController.hpp"
#include "Mechanisms/StatusLight.hpp"
#include "Mechanisms/TimerTrigger.hpp"
#include "Mechanisms/WheelSyncer.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace SwitchRoomSceneTests {

namespace {

class SwitchRoomTest : public Fixtures::SampleSceneTest
{
protected:
    explicit SwitchRoomTest(int camera = Fixtures::kSampleSwitchRoomCamera)
        : SampleSceneTest(static_cast<s16>(camera))
    {
    }

    // The switches the tests set go back for the tests after them.
    void SetUp() override
    {
        mSavedSwitches = sSwitchStates_5C1A28;
        SampleSceneTest::SetUp();
    }

    void TearDown() override
    {
        SampleSceneTest::TearDown();
        sSwitchStates_5C1A28 = mSavedSwitches;
    }

    SwitchStates mSavedSwitches{};

    // Of the class, not dead, in list order (some of the room's devices have no type of their own).
    template <class T>
    static std::vector<T*> Live()
    {
        std::vector<T*> found = Fixtures::ObjectsOfClass<T>();
        found.erase(std::remove_if(found.begin(), found.end(), [](T* o) { return o->mFlags.Get(BaseGameObject::kDead); }),
                    found.end());
        return found;
    }

    template <class T>
    static T* Only()
    {
        const std::vector<T*> found = Live<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }

    // The live door at x; none without one.
    static Door* DoorAt(s16 x)
    {
        for (Door* door : Live<Door>())
        {
            if (FP_GetExponent(door->mPosX) == x)
            {
                return door;
            }
        }
        return nullptr;
    }

    static bool Drawn(const Door* door) { return door->mAnimation.mAnimFlags & AnimationBase::eBit3_Render; }
};

class LeftCameraRoomDoorTest : public SwitchRoomTest
{
protected:
    LeftCameraRoomDoorTest()
        : SwitchRoomTest(Fixtures::kSampleLeftCamera)
    {
    }
};

TEST_F(SwitchRoomTest, TheRoomBuildsItsDevicesInOrderOnTheUpperCamerasFloor)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleSwitchRoomCamera);
    const s16 floorY = Fixtures::SampleUpperFloorY();

    // Left to right, clear of one another: the hero standing at one is in no record of the next.
    const std::vector<s16> order = {
        static_cast<s16>(Fixtures::SampleRoomDoorX() + Fixtures::kSampleDoorHalfWidth), Fixtures::SampleHiddenLeftX(),
        Fixtures::SampleHiddenRightX(), Fixtures::SamplePlateAX(), Fixtures::SamplePlateBX(),
        Fixtures::SampleRoomInnerDoorX(), Fixtures::SampleWheelX(),
        static_cast<s16>(Fixtures::SampleSideDoorX() - Fixtures::kSampleDoorHalfWidth), Fixtures::SampleSideDoorX(),
        Fixtures::SampleRoomFloorRightX()};
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_LT(Fixtures::SampleRoomInnerDoorX() + Fixtures::kSampleDoorHalfWidth, Fixtures::SampleWheelX() - 12);
    EXPECT_GT(Fixtures::SampleSideDoorX() - Fixtures::kSampleDoorHalfWidth, Fixtures::SampleWheelX() + 12);

    // The door from the left camera stands open; the room's and the side door are closed and drawn.
    Door* entry = DoorAt(Fixtures::SampleRoomDoorX());
    Door* inner = DoorAt(Fixtures::SampleRoomInnerDoorX());
    Door* side = DoorAt(Fixtures::SampleSideDoorX());
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(entry->mState, Door::eOpen_0);
    EXPECT_EQ(inner->mState, Door::eClosed_1);
    EXPECT_EQ(side->mState, Door::eClosed_1);
    EXPECT_TRUE(Drawn(inner));
    EXPECT_TRUE(Drawn(side));
    EXPECT_EQ(inner->mSwitchId, Fixtures::kSampleRoomDoorSwitch);
    EXPECT_EQ(side->mSwitchId, Fixtures::kSampleSideDoorSwitch);

    InvisibleSwitch* hidden = Only<InvisibleSwitch>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->mSwitchId, Fixtures::kSampleHiddenSwitch);
    EXPECT_EQ(hidden->mAction, 0) << "sets it";
    EXPECT_EQ(hidden->mDelay, Fixtures::kSampleHiddenDelay);
    EXPECT_EQ(hidden->mSetOffAlarm, 1);
    EXPECT_LE(hidden->mY1, floorY);
    EXPECT_GE(hidden->mY2, floorY);

    // The plates stand on the floor at their places, toggling, for the hero alone.
    const std::vector<FootSwitch*> plates = Live<FootSwitch>();
    ASSERT_EQ(plates.size(), 2u);
    const std::vector<std::vector<s32>> expected = {
        {Fixtures::SamplePlateAX(), floorY, Fixtures::kSamplePlateASwitch},
        {Fixtures::SamplePlateBX(), floorY, Fixtures::kSamplePlateBSwitch}};
    for (std::size_t i = 0; i < plates.size(); ++i)
    {
        EXPECT_EQ((std::vector<s32>{FP_GetExponent(plates[i]->mPosX), FP_GetExponent(plates[i]->mPosY),
                                    plates[i]->mSwitchId}),
                  expected[i]);
        EXPECT_EQ(plates[i]->mAction, 2);
        EXPECT_EQ(plates[i]->mTriggerBy, FootSwitch::eJex_0);
        EXPECT_EQ(plates[i]->mState, FootSwitch::eWaitForStepOnMe_0);
    }

    MultiSwitchController* controller = Only<MultiSwitchController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->mOutputSwitchId, Fixtures::kSampleRoomDoorSwitch);
    EXPECT_EQ(controller->mAction, 2);
    EXPECT_EQ(controller->mTimeLimit, Fixtures::kSampleRoomTimeLimit);
    EXPECT_EQ(std::vector<u16>(std::begin(controller->mInputSwitchIds), std::end(controller->mInputSwitchIds)),
              (std::vector<u16>{Fixtures::kSamplePlateASwitch, Fixtures::kSamplePlateBSwitch, 1, 1, 1, 1}));

    // The lamp hangs over the room's door, 56 above the floor (as the floor ray's hit puts it, a
    // fraction above the line).
    StatusLight* lamp = Only<StatusLight>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(FP_GetExponent(lamp->mPosX), Fixtures::SampleRoomInnerDoorX());
    EXPECT_NEAR(FP_GetExponent(lamp->mPosY), floorY - 56, 1);
    EXPECT_EQ(lamp->mInputSwitchId, Fixtures::kSampleRoomDoorSwitch);
    EXPECT_EQ(std::vector<u16>(std::begin(lamp->mLinkedSwitchIds), std::end(lamp->mLinkedSwitchIds)),
              (std::vector<u16>{Fixtures::kSamplePlateASwitch, Fixtures::kSamplePlateBSwitch, 0, 0, 0}));

    // The wheel hangs where the hero standing under it reaches up (50 above his feet).
    WorkWheel* wheel = Only<WorkWheel>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(FP_GetExponent(wheel->mPosX), Fixtures::SampleWheelX());
    EXPECT_EQ(FP_GetExponent(wheel->mPosY), floorY - 40);
    EXPECT_EQ(wheel->mSwitchId, Fixtures::kSampleWheelSwitch);
    EXPECT_EQ(wheel->mActivationTime, Fixtures::kSampleWheelActivationTime);
    EXPECT_EQ(wheel->mOffTime, 0);
    EXPECT_EQ(wheel->mTurnOffWhenStopped, 0) << "a wheel the hero has turned stays on";

    TimerTrigger* timer = Only<TimerTrigger>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->mInputSwitchId, Fixtures::kSamplePlateASwitch);
    EXPECT_EQ(timer->mDelay, Fixtures::kSampleTimerDelay);
    EXPECT_EQ(timer->mOutputSwitchIds, (std::array<s16, 4>{Fixtures::kSampleTimerSwitch, 0, 0, 0}));

    WheelSyncer* syncer = Only<WheelSyncer>();
    ASSERT_NE(syncer, nullptr);
    EXPECT_EQ(syncer->mMode, WheelSyncer::eAllOn_0);
    EXPECT_EQ(syncer->mOutputSwitchId, Fixtures::kSampleSideDoorSwitch);
    EXPECT_EQ((std::vector<u16>{syncer->mInputSwitchId1, syncer->mInputSwitchId2, syncer->mInputSwitchId3,
                                syncer->mInputSwitchId4, syncer->mInputSwitchId5, syncer->mInputSwitchId6}),
              (std::vector<u16>{Fixtures::kSampleWheelSwitch, Fixtures::kSampleTimerSwitch, 1, 1, 1, 1}));
}

TEST_F(SwitchRoomTest, BothPlatesSwitchesOpenTheRoomsDoorAndTheWheelsWithTheTimersTheSideDoor)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    SwitchStates_Set_465FF0(Fixtures::kSamplePlateASwitch, 1);
    SwitchStates_Set_465FF0(Fixtures::kSamplePlateBSwitch, 1);
    ASSERT_TRUE(RunUntil([] { return SwitchStates_Get_466020(Fixtures::kSampleRoomDoorSwitch) == 1; }, 5));
    ASSERT_TRUE(RunUntil([] {
        const Door* door = DoorAt(Fixtures::SampleRoomInnerDoorX());
        return door && door->mState == Door::eOpen_0;
    }, 60));

    // The wheel's switch alone leaves the side door shut; with the timer's it opens.
    SwitchStates_Set_465FF0(Fixtures::kSampleWheelSwitch, 1);
    ASSERT_FALSE(RunUntil([] { return DoorAt(Fixtures::SampleSideDoorX())->mState != Door::eClosed_1; }, 10));
    SwitchStates_Set_465FF0(Fixtures::kSampleTimerSwitch, 1);
    ASSERT_TRUE(RunUntil([] { return DoorAt(Fixtures::SampleSideDoorX())->mState == Door::eOpen_0; }, 60));
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleSideDoorSwitch), 1);
}

TEST_F(LeftCameraRoomDoorTest, TheDoorIntoTheRoomStandsOpenUndrawnAwayFromTheOtherRecords)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleLeftCamera);
    Door* door = DoorAt(Fixtures::SampleRoomEntryDoorX());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->mState, Door::eOpen_0);
    EXPECT_FALSE(Drawn(door));
    // Between the door back and the portal's exit, clear of both and of the hand stone.
    EXPECT_GT(Fixtures::SampleRoomEntryDoorX() - Fixtures::kSampleDoorHalfWidth,
              Fixtures::SampleTargetDoorX() + Fixtures::kSampleDoorHalfWidth);
    EXPECT_LT(Fixtures::SampleRoomEntryDoorX() + Fixtures::kSampleDoorHalfWidth, Fixtures::SamplePortalExitX() - 20);
    EXPECT_LT(Fixtures::SampleRoomEntryDoorX() + Fixtures::kSampleDoorHalfWidth,
              Fixtures::SampleHandStoneX() - Fixtures::kSampleHandStoneHalfWidth);
}

} // namespace

} // namespace SwitchRoomSceneTests
