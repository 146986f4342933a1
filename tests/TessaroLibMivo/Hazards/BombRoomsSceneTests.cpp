// The sample's bomb rooms as the game loop builds them: the unexploded bomb, the timed mine and the
// land mine on the bomb room's floor, each where the hero's press reaches it from his place and
// his box does not touch it, and the place he waits at out of the timed mine's blast; the rock
// room's falling rock, which drops, smashes and drops again; the set room's explosion set, which
// waits for its lever's switch alone and then trembles and drops rocks across its area. No other
// room of the sample holds a set or touches its switch.
#include "Core/Grid.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Explosion.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Hazards/FallingItem.hpp"
#include "Hazards/Mine.hpp"
#include "Hazards/TimedMine.hpp"
#include "Hazards/UXB.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace BombRoomsSceneTests {

namespace {

constexpr u16 kExplosionSetKind = 95;
// The bomb blast's reach either side of its place, on the full-size plane.
constexpr s32 kBlastReach = 113;

template <class T>
T* Only(MivoTypes type)
{
    const std::vector<T*> found = Fixtures::ObjectsOfType<T>(type);
    return found.size() == 1 ? found.front() : nullptr;
}

// The bombardment's flag outlives its set: each test leaves it as it found it.
class BombardmentGuard
{
public:
    BombardmentGuard() = default;
    ~BombardmentGuard() { bEnabled_5C1BB6 = mSaved; }
    BombardmentGuard(const BombardmentGuard&) = delete;
    BombardmentGuard& operator=(const BombardmentGuard&) = delete;

private:
    s16 mSaved = bEnabled_5C1BB6;
};

class BombRoomsTest : public RoomSceneTesting::CameraTableTest
{
protected:
    BombardmentGuard mGuard;
};

TEST_P(BombRoomsTest, EachRoomBuildsWhatTheCameraTableSaysItHoldsWithItsDoorsOpen)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(
        ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                       {"unexploded bombs", CountOfType<UXB, MivoTypes::eUXB_143>},
                                       {"timed mines", CountOfClass<TimedMine>},
                                       {"land mines", CountOfType<Mine, MivoTypes::eMine_88>},
                                       {"falling items", CountOfType<FallingItem, MivoTypes::eFallingItem_48>},
                                       {"levers", CountOfType<Lever, MivoTypes::eLever_139>},
                                       {"explosion sets", CountOfType<ExplosionSet, MivoTypes::eExplosionSet_18>}},
                                      {
                                          {Fixtures::kSampleBombCamera, {2, 1, 1, 1, 0, 0, 0}},
                                          {Fixtures::kSampleRockCamera, {3, 0, 0, 0, 1, 0, 0}},
                                          {Fixtures::kSampleSetCamera, {2, 0, 0, 0, 0, 1, 1}},
                                      }));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
    EXPECT_EQ(bEnabled_5C1BB6, 0) << "nothing enables the bombardment as a room comes";
}

INSTANTIATE_TEST_SUITE_P(SampleBombRooms, BombRoomsTest,
                         ::testing::Values(Fixtures::kSampleBombCamera, Fixtures::kSampleRockCamera,
                                           Fixtures::kSampleSetCamera));

using RoomSceneTesting::RoomTest;

using BombRoomTest = RoomTest<Fixtures::kSampleBombCamera>;

// The pick-up rectangle holds the point the crouching hero's press reaches from his place, a block
// ahead and a little over the floor; his box there does not reach the object's x.
void ExpectPressedFrom(const BaseZaduzGameObject& target, s32 pressX, const char* what)
{
    SCOPED_TRACE(what);
    const s32 floorY = FP_GetExponent(target.mPosY);
    const s32 reachX = pressX + FP_GetExponent(ScaleToGridSize_4498B0(target.mSpriteScale));
    const s32 reachY = floorY - 5;
    EXPECT_GE(reachX, FP_GetExponent(target.mInteractionRectX1));
    EXPECT_LE(reachX, FP_GetExponent(target.mInteractionRectX2));
    EXPECT_GE(reachY, FP_GetExponent(target.mInteractionRectY1));
    EXPECT_LE(reachY, FP_GetExponent(target.mInteractionRectY2));
    PSX_RECT box{};
    const_cast<BaseZaduzGameObject&>(target).vGetBoundingRect(&box, 1);
    EXPECT_LT(pressX, box.x) << "the hero's place lies outside its box";
}

TEST_F(BombRoomTest, TheBombsLieOnTheFloorWhereThePressReachesThemAndTheWaitingPlaceIsOutOfTheBlast)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const s32 floorY = Fixtures::SampleRoomFloorY(Fixtures::kSampleBombCamera);
    UXB* bomb = Only<UXB>(MivoTypes::eUXB_143);
    const std::vector<TimedMine*> timed = Fixtures::ObjectsOfClass<TimedMine>();
    Mine* mine = Only<Mine>(MivoTypes::eMine_88);
    ASSERT_TRUE(bomb && mine);
    ASSERT_EQ(timed.size(), 1u);

    struct Row
    {
        const char* what;
        const BaseZaduzGameObject* object;
        s32 x;
    };
    for (const Row& row : {Row{"bomb", bomb, Fixtures::SampleBombX()}, Row{"timed mine", timed[0], Fixtures::SampleTimedMineX()},
                           Row{"land mine", mine, Fixtures::SampleMineX()}})
    {
        EXPECT_EQ(FP_GetExponent(row.object->mPosX), row.x) << row.what;
        EXPECT_EQ(FP_GetExponent(row.object->mPosY), floorY) << row.what << " on the floor";
    }
    EXPECT_TRUE(bomb->mState == UXB::eArmedResting_0 || bomb->mState == UXB::eArmedFlashing_1) << bomb->mState;
    EXPECT_EQ(bomb->mPatternLength, Fixtures::kSampleBombPatternLength);
    EXPECT_EQ(bomb->mPattern, Fixtures::kSampleBombPattern);
    EXPECT_EQ(timed[0]->mFuse, Fixtures::kSampleTimedMineFuse);
    EXPECT_EQ(timed[0]->mState, TimedMine::eIdle_0);
    EXPECT_EQ(mine->mGoingOff, 0);

    ExpectPressedFrom(*bomb, Fixtures::SampleBombPressX(), "the bomb");
    ExpectPressedFrom(*timed[0], Fixtures::SampleTimedMinePressX(), "the timed mine");

    // From the door back the places lie a step apart: the bomb's, two more to the door on and one
    // to the timed mine's; he waits for the blast a step left of the door on, and never reaches
    // the land mine's box.
    EXPECT_EQ(Fixtures::SampleBombPressX() - Fixtures::SampleBombDoorX(), 50);
    EXPECT_EQ(Fixtures::SampleToRockDoorX() - Fixtures::SampleBombPressX(), 100);
    EXPECT_EQ(Fixtures::SampleTimedMinePressX() - Fixtures::SampleToRockDoorX(), 50);
    EXPECT_GT(Fixtures::SampleTimedMineX() - (Fixtures::SampleToRockDoorX() - 50), kBlastReach);
    PSX_RECT mineBox{};
    mine->vGetBoundingRect(&mineBox, 1);
    EXPECT_LT(Fixtures::SampleTimedMinePressX() + 50, mineBox.x) << "a step past his last place is still short of it";
}

using RockRoomTest = RoomTest<Fixtures::kSampleRockCamera>;

TEST_F(RockRoomTest, TheRockDropsSmashesOnTheFloorAndDropsAgain)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    FallingItem* rock = Only<FallingItem>(MivoTypes::eFallingItem_48);
    ASSERT_TRUE(rock);
    EXPECT_EQ(FP_GetExponent(rock->mPosX), Fixtures::SampleRockX());
    const FixedPoint startY = rock->mStartY;
    EXPECT_EQ(rock->mSwitchId, 1) << "the always-on switch";
    EXPECT_EQ(rock->mDropCount, 0) << "endless";

    // Three falls, each ending in a smash on the floor, each starting again from the top.
    s32 smashes = 0;
    s32 lowest = 0;
    s16 previous = rock->mState;
    for (s32 frame = 0; frame < 600 && smashes < 3; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        rock = Only<FallingItem>(MivoTypes::eFallingItem_48);
        ASSERT_TRUE(rock) << "still there at frame " << frame;
        lowest = std::max(lowest, FP_GetExponent(rock->mPosY));
        if (previous == FallingItem::eSmashed_4 && rock->mState == FallingItem::eWaitForSwitch_0)
        {
            ++smashes;
            EXPECT_NEAR(lowest, Fixtures::SampleRoomFloorY(Fixtures::kSampleRockCamera), 1) << "smashed on the floor";
            EXPECT_EQ(rock->mPosY.fpValue, startY.fpValue) << "back at the top";
            lowest = 0;
        }
        previous = rock->mState;
    }
    EXPECT_EQ(smashes, 3);
}

class SetRoomTest : public RoomTest<Fixtures::kSampleSetCamera>
{
protected:
    BombardmentGuard mGuard;
};

TEST_F(SetRoomTest, TheSetWaitsForItsLeverSwitchThenTremblesAndDropsRocksAcrossItsArea)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_TRUE(pExplosionSet_5BBF68);
    const Fixtures::SampleRectangle area = Fixtures::SampleSetArea();
    EXPECT_EQ(pExplosionSet_5BBF68->mAreaLeft, area.left);
    EXPECT_EQ(pExplosionSet_5BBF68->mAreaTop, area.top);
    EXPECT_EQ(pExplosionSet_5BBF68->mAreaWidth, area.right - area.left);
    EXPECT_EQ(pExplosionSet_5BBF68->mSwitchId, Fixtures::kSampleSetSwitch);

    // Left alone it stays still: nothing falls, nothing trembles.
    for (s32 i = 0; i < 60; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
    }
    EXPECT_EQ(bEnabled_5C1BB6, 0);
    EXPECT_TRUE(Fixtures::ObjectsOfType<FallingItem>(MivoTypes::eFallingItem_48).empty());

    // The lever's switch on: the set is enabled, and after its start delay rocks drop a block in
    // from the area's left edge, two blocks apart, back at the first place once the next would lie
    // past the right edge.
    SwitchStates_Do_Operation_465F00(Fixtures::kSampleSetSwitch, SwitchOp::eSetTrue_0);
    std::vector<s32> drops;
    s32 blasts = 0;
    std::vector<s16> shakes;
    for (s32 frame = 0; frame < 200 && drops.size() < 5; ++frame)
    {
        const std::size_t before = Fixtures::ObjectsOfType<FallingItem>(MivoTypes::eFallingItem_48).size();
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        shakes.push_back(pExplosionSet_5BBF68 ? pExplosionSet_5BBF68->mShakeIndex : -1);
        const std::vector<FallingItem*> items = Fixtures::ObjectsOfType<FallingItem>(MivoTypes::eFallingItem_48);
        if (items.size() > before)
        {
            drops.push_back(FP_GetExponent(items.back()->mPosX) - area.left);
        }
        blasts += static_cast<s32>(Fixtures::ObjectsOfClass<Explosion>().size());
    }
    EXPECT_EQ(bEnabled_5C1BB6, 1);
    EXPECT_EQ(drops, (std::vector<s32>{25, 75, 125, 25, 75}));
    EXPECT_GT(blasts, 0) << "the first level's bombardment blows up between the drops";
    ASSERT_GE(shakes.size(), 9u);
    EXPECT_EQ(std::vector<s16>(shakes.begin(), shakes.begin() + 9), (std::vector<s16>{0, 1, 2, 3, 4, 5, 6, 7, 6}))
        << "enabled by the update that sees the switch, the frame trembles from the next";
}

// Only the set room holds a set's record: no other run of the sample makes the set whose switch
// would enable the bombardment.
TEST(BombRoomsTableTest, OnlyTheSetRoomHoldsAnExplosionSetRecord)
{
    std::vector<int> setCameras;
    for (const Fixtures::SampleCameraHoldings& camera : Fixtures::SampleCameraTable())
    {
        for (const Fixtures::PathRecordDesc& record : camera.records)
        {
            if (record.kind == kExplosionSetKind)
            {
                setCameras.push_back(camera.number);
            }
        }
    }
    EXPECT_EQ(setCameras, std::vector<int>{Fixtures::kSampleSetCamera});
}

} // namespace

} // namespace BombRoomsSceneTests
