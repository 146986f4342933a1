// The sample's gas room as the game loop builds it: the rock room's open door to it, the door back,
// the vent over the floor on the always-on switch, which soon takes the hiss, and the laughing-gas
// cloud over the room's right-hand part at full strength, which makes the workers laugh and fills
// its pixels from the first frame.
#include "Effects/LaughingGas.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/GasEmitter.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace GasRoomSceneTests {

namespace {

using GasRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(GasRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHoldsWithItsDoorsOpen)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
         {"vents", CountOfClass<GasEmitter>},
         {"laughing gases", CountOfType<LaughingGas, MivoTypes::eLaughingGas_31>}},
        {{Fixtures::kSampleGasCamera, {2, 1, 1}}, {Fixtures::kSampleRockCamera, {3, 0, 0}}}));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleGasRoom, GasRoomTableTest,
                         ::testing::Values(Fixtures::kSampleGasCamera, Fixtures::kSampleRockCamera));

class GasRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleGasCamera>
{
protected:
    template <class T>
    static T* Only(const std::vector<T*>& found)
    {
        return found.size() == 1 ? found.front() : nullptr;
    }
};

TEST_F(GasRoomTest, TheVentHangsOverTheFloorOnTheAlwaysOnSwitchAndSoonTakesTheHiss)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    GasEmitter* vent = Only(Fixtures::ObjectsOfClass<GasEmitter>());
    ASSERT_NE(vent, nullptr);
    EXPECT_EQ(vent->mPosX, FP(Fixtures::SampleVentX()));
    EXPECT_EQ(vent->mPosY, FP(Fixtures::SampleVentY()));
    EXPECT_LT(Fixtures::SampleVentY(), Fixtures::SampleRoomFloorY(Fixtures::kSampleGasCamera));
    EXPECT_EQ(vent->mSwitchId, 1);
    EXPECT_EQ(vent->mColour, Fixtures::kSampleVentColour);
    EXPECT_TRUE(RunUntil([vent] { return sMainGasEmitter_5BD4C8 == vent; }, 40)) << "it puffs and hisses";
}

TEST_F(GasRoomTest, TheCloudCoversTheRoomsRightHandPartAtFullStrengthFromTheFirstFrame)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    LaughingGas* gas = Only(Fixtures::ObjectsOfType<LaughingGas>(MivoTypes::eLaughingGas_31));
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->mLaughing, 1);
    EXPECT_GE(gas->mStrength.fpValue, 0x10000);
    EXPECT_EQ(gLaughingGasOn_5C1BA4, 1);
    // Its area in screen pixels of the room's camera: right of the vent, down to the floor.
    const Fixtures::SampleRectangle area = Fixtures::SampleLaughingGasArea();
    const s16 cellLeft = static_cast<s16>(3 * 375);
    const s16 cellTop = static_cast<s16>(4 * 260);
    EXPECT_EQ(gas->mLeft, (area.left - cellLeft) * 40 / 23);
    EXPECT_EQ(gas->mRight, (area.right - cellLeft) * 40 / 23);
    EXPECT_EQ(gas->mTop, area.top - cellTop);
    EXPECT_EQ(gas->mBottom, area.bottom - cellTop);
    EXPECT_GT(gas->mLeft, ((Fixtures::SampleVentX() - cellLeft) * 40 / 23));
    EXPECT_LE(gas->mRight, 640);
    EXPECT_LE(gas->mBottom, 240);
    s32 lit = 0;
    for (s32 i = 0; i < gas->mColumns * gas->mRows; ++i)
    {
        lit += gas->mPixels[i] != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, gas->mColumns * gas->mRows / 2);
}

} // namespace

} // namespace GasRoomSceneTests
