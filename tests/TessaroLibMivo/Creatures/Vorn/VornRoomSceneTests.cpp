// The sample's territorial beast room as the game loop builds it: a ledge with the door back, the
// chanting place and a lever, out of the beasts' sight; below it a beast between its two bounds and
// a spawner on the lever's switch, whose beast comes beside the first on the switch and frees the
// switch once it is gone.
#include "Core/SwitchStates.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Creatures/VornSpawner.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace VornRoomSceneTests {

namespace {

using VornRoomTableTest = RoomSceneTesting::CameraTableTest;

// Runs once for each camera given to the suite below. The loop over the doors would check nothing
// on an empty list, so it leans on the count of one door asserted before it.
TEST_P(VornRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    // The expected numbers match the named counters by position: doors, levers, beasts, spawners.
    // A counter added to the first list needs its number at the same place in the camera's row.
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
         {"levers", CountOfType<Lever, MivoTypes::eLever_139>},
         {"beasts", CountOfType<Vorn, MivoTypes::eVorn_112>},
         {"spawners", CountOfType<VornSpawner, MivoTypes::eVornSpawner_113>}},
        {{Fixtures::kSampleVornCamera, {1, 1, 1, 1}}}));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

// The one camera run here is the one with a row of expected counts above.
INSTANTIATE_TEST_SUITE_P(SampleVornRoom, VornRoomTableTest, ::testing::Values(Fixtures::kSampleVornCamera));

using VornRoomTest = RoomSceneTesting::RoomTest<Fixtures::kSampleVornCamera>;

// Leaves out beasts already flagged dead but still listed, and keeps the list's order, which the
// callers use through front() and back(). The pointers are borrowed, so fetch them again after
// running frames in which a beast may go.
std::vector<Vorn*> LiveVorns()
{
    std::vector<Vorn*> live;
    for (Vorn* vorn : Fixtures::ObjectsOfType<Vorn>(MivoTypes::eVorn_112))
    {
        if (!vorn->mFlags.Get(BaseGameObject::kDead))
        {
            live.push_back(vorn);
        }
    }
    return live;
}

TEST_F(VornRoomTest, TheBeastStandsOnTheFloorBetweenItsBoundsBelowTheLedgeWithTheLever)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<Vorn*> vorns = LiveVorns();
    ASSERT_EQ(vorns.size(), 1u);
    const Vorn* vorn = vorns.front();
    EXPECT_NE(vorn->mCollisionLine, nullptr);
    EXPECT_NEAR(FP_GetDouble(vorn->mPosY), Fixtures::SampleVornFloorY(), 0.5) << "on the floor, not the ledge";
    // Whole units are compared and the bounds themselves are excluded: a beast 0.75 right of the
    // left bound has the bound's own whole part and fails.
    EXPECT_GT(FP_GetExponent(vorn->mPosX), Fixtures::SampleVornLeftBoundX());
    EXPECT_LT(FP_GetExponent(vorn->mPosX), Fixtures::SampleVornRightBoundX());
    EXPECT_GT(Fixtures::SampleVornLeftBoundX(), Fixtures::SampleVornLedgeRightX()) << "the bounds keep it off the ledge";
    EXPECT_EQ(vorn->mSpriteScale, FP_FromInteger(1));
    EXPECT_EQ(vorn->mLeftPauseMin, Fixtures::kSampleVornPauseMin);
    EXPECT_EQ(vorn->mRightPauseMax, Fixtures::kSampleVornPauseMax);
    EXPECT_EQ(vorn->mAttackDelay, Fixtures::kSampleVornAttackDelay);
    EXPECT_EQ(vorn->mAttackSpinTime, Fixtures::kSampleVornAttackSpinTime);
    EXPECT_TRUE(vorn->BrainIs(&Vorn::Brain_0_Patrol_4AA630));
    // A beast sees only what stands lower than 45 above its feet: the ledge is higher.
    EXPECT_GT(Fixtures::kSampleVornLedgeAbove, 45);

    const std::vector<Lever*> levers = Fixtures::ObjectsOfType<Lever>(MivoTypes::eLever_139);
    ASSERT_EQ(levers.size(), 1u);
    EXPECT_NEAR(FP_GetDouble(levers.front()->mPosY), Fixtures::SampleVornLedgeY(), 0.5) << "on the ledge";
    EXPECT_LT(FP_GetExponent(levers.front()->mPosX), Fixtures::SampleVornLedgeRightX());
    // The chanting place comes before the lever, in the order in which the recorded fight steps to
    // them.
    EXPECT_LT(Fixtures::SampleVornChantX(), Fixtures::SampleVornPullX());

    const std::vector<VornSpawner*> spawners = Fixtures::ObjectsOfType<VornSpawner>(MivoTypes::eVornSpawner_113);
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners.front()->mSwitchId, Fixtures::kSampleVornSwitch);
    EXPECT_EQ(spawners.front()->mState, VornSpawner::eWaiting_0);
}

// Sets the switch directly, so no hero or lever pull is needed, and follows one whole cycle: off,
// called, alive, gone.
TEST_F(VornRoomTest, TheLeversSwitchCallsTheSpawnersBeastBesideTheFirstAndItsGoingFreesTheSwitch)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    Fixtures::SoundCalls sounds;
    // The call is recognised by the address of its table entry, so other sounds the room makes do
    // not count.
    const SfxDefinition* call = &sSfxEntries_55C2A0[VornSpawner::kSpawnSound];
    // Counts afresh over the whole record at each use, so the result is a running total: 0 before
    // the switch, then 1 up to the end.
    const auto heard = [&] {
        return std::count_if(sounds.Definitions().begin(), sounds.Definitions().end(),
                             [call](const Fixtures::SoundCalls::Definition& d) { return d.def == call; });
    };
    // A condition that is never true makes this a plain wait of ten frames, and false is the
    // expected result.
    ASSERT_FALSE(RunUntil([] { return false; }, 10));
    EXPECT_EQ(heard(), 0) << "nothing while the switch is off";
    ASSERT_EQ(LiveVorns().size(), 1u);

    SwitchStates_Set_465FF0(Fixtures::kSampleVornSwitch, 1);
    ASSERT_TRUE(RunUntil([&] { return heard() == 1; }, 5));
    const std::vector<Vorn*> vorns = LiveVorns();
    ASSERT_EQ(vorns.size(), 2u);
    // Takes the newcomer to be last in the list; the position and record checks below would show
    // it if the order were different.
    Vorn* called = vorns.back();
    EXPECT_EQ(FP_GetExponent(called->mPosX) > FP_GetExponent(vorns.front()->mPosX), true) << "right of the first";
    EXPECT_NEAR(FP_GetDouble(called->mPosY), Fixtures::SampleVornFloorY(), 0.5) << "on the same floor";
    EXPECT_NE(vorns.front()->vOnSameYLevel(called), 0);
    // Both beasts have the same type, so the map record tells them apart: the called one's leads
    // back to the spawner.
    const Path_TLV* record = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(called->mVornTlvInfo));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mTlvType, TlvTypes::VornSpawner_102) << "it carries the spawner's record";

    // With the switch still on, five more frames must bring no further call.
    ASSERT_FALSE(RunUntil([] { return false; }, 5));
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleVornSwitch), 1) << "on while the beast lives";
    EXPECT_EQ(heard(), 1);

    // Flagging it dead skips the fight and the death motion. The loop may remove the object in the
    // frames that follow, so the pointer is not used again.
    called->mFlags.Set(BaseGameObject::kDead);
    ASSERT_FALSE(RunUntil([] { return false; }, 2));
    EXPECT_EQ(SwitchStates_Get_466020(Fixtures::kSampleVornSwitch), 0) << "free for the next call";
    // Turning the switch off must not itself set off another call.
    EXPECT_EQ(heard(), 1);
}

} // namespace

} // namespace VornRoomSceneTests
