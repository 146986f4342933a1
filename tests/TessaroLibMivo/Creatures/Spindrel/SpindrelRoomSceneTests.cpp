// The sample's web room as the game loop builds it: a web line from the camera's top down to the
// floor, a web spinner on patrol beside it on that floor and a pull ring over it, and right of them
// the ledge with the door back, which runs on through the two cameras beyond.
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/LevelSound.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace SpindrelRoomSceneTests {

namespace {

constexpr s32 kCellHeight = 260;
constexpr s32 kCellWidth = 375;
constexpr s32 kScreenHeight = 240;

using SpindrelRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(SpindrelRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
         {"web lines", CountOfType<SpindrelWebLine, MivoTypes::eSpindrelWebLine_146>},
         {"web spinners", CountOfType<Spindrel, MivoTypes::eSpindrel_96>},
         {"rings", CountOfType<PullRingRope, MivoTypes::ePullRingRope_103>}},
        {{Fixtures::kSampleSpindrelCamera, {1, 1, 1, 1}},
         {Fixtures::kSampleSpindrelWalkCamera, {0, 0, 0, 0}},
         {Fixtures::kSampleSpindrelFarCamera, {1, 0, 0, 0}}}));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleSpindrelRoom, SpindrelRoomTableTest,
                         ::testing::Values(Fixtures::kSampleSpindrelCamera, Fixtures::kSampleSpindrelWalkCamera,
                                           Fixtures::kSampleSpindrelFarCamera));

// From the start camera, so that the hero and the files he loads (the shine's among them) are there
// when the room's camera is loaded, as they are when he walks in through its door.
class SpindrelRoomTest : public Fixtures::SampleSceneTest
{
protected:
    SpindrelRoomTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    // The hero standing at the room's door back on the ledge, the room's camera loaded.
    void EnterAtTheDoorBack()
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_NE(Hero(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120));
        gMap_5C3030.SetActiveCam_480D30(kSceneLevel, kScenePath, static_cast<s16>(Fixtures::kSampleSpindrelCamera),
                                        CameraSwapEffects::eInstantChange_0, 0, 0);
        ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSampleSpindrelCamera; }, 20));
        Hero()->mPosX = FP_FromInteger(Fixtures::SampleSpindrelDoorX());
        Hero()->mPosY = FP_FromInteger(Fixtures::SampleSpindrelLedgeY() - 10);
        Hero()->mCollisionLine = nullptr;
        // A short drop onto the ledge, not a fall from the start camera's floor.
        Hero()->mLastLineY = Hero()->mPosY;
        Hero()->mCurrentMotion = 3;
        Hero()->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120)) << Hero()->mCurrentMotion;
        ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleSpindrelCamera);
    }
};

SpindrelWebLine* TheWebLine()
{
    const std::vector<SpindrelWebLine*> lines = Fixtures::ObjectsOfType<SpindrelWebLine>(MivoTypes::eSpindrelWebLine_146);
    return lines.size() == 1 ? lines.front() : nullptr;
}

Spindrel* TheSpindrel()
{
    const std::vector<Spindrel*> spindrels = Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96);
    return spindrels.size() == 1 ? spindrels.front() : nullptr;
}

Fixtures::SampleCamera WebCell()
{
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        if (camera.number == Fixtures::kSampleSpindrelCamera)
        {
            return camera;
        }
    }
    return {};
}

TEST_F(SpindrelRoomTest, TheWebLineHangsFromTheCamerasTopToTheFloorWithTheSpindrelOnPatrolBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(EnterAtTheDoorBack());
    EXPECT_EQ(Hero()->mPosY, FP_FromInteger(Fixtures::SampleSpindrelLedgeY())) << "on the ledge";
    const SpindrelWebLine* web = TheWebLine();
    ASSERT_NE(web, nullptr);
    const s32 cameraTop = WebCell().cellY * kCellHeight;
    EXPECT_EQ(web->mTop, cameraTop) << "from the camera's top";
    EXPECT_EQ(web->mBottom, Fixtures::SampleSpindrelFloorY()) << "to the floor";
    EXPECT_LT(web->mBottom, cameraTop + kScreenHeight) << "the floor is in view";
    EXPECT_EQ(FP_GetExponent(web->mPosX), Fixtures::SampleSpindrelWebX());
    EXPECT_EQ(web->mSegmentHeight, 15);
    EXPECT_EQ(web->mSegmentCount, (web->mSegmentHeight + web->mBottom - web->mTop) / web->mSegmentHeight);
    EXPECT_FALSE(web->mFlags.Get(BaseGameObject::kDead));

    const Spindrel* spindrel = TheSpindrel();
    ASSERT_NE(spindrel, nullptr);
    EXPECT_NE(spindrel->mCollisionLine, nullptr);
    EXPECT_NEAR(FP_GetDouble(spindrel->mPosY), Fixtures::SampleSpindrelFloorY(), 0.5) << "on the floor, below the ledge";
    EXPECT_EQ(FP_GetExponent(spindrel->mPosX), Fixtures::SampleSpindrelRecordX() + 12) << "on a place of the grid";
    EXPECT_EQ(spindrel->mSpriteScale, FP_FromInteger(1));
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
    // Beside the web, and clear of the ledge above: its frames reach 40 either side of it.
    const s32 x = FP_GetExponent(spindrel->mPosX);
    EXPECT_GT(x - 40, Fixtures::SampleSpindrelWebX());
    EXPECT_LT(x + 40, Fixtures::SampleSpindrelLedgeLeftX());
    EXPECT_LT(Fixtures::SampleSpindrelLedgeLeftX(), Fixtures::SampleSpindrelDoorX());

    // The ring hangs over the floor between it and the ledge, clear of both.
    const std::vector<PullRingRope*> rings = Fixtures::ObjectsOfType<PullRingRope>(MivoTypes::ePullRingRope_103);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings.front()->mPosY, FP_FromInteger(Fixtures::SampleSpindrelRingY()));
    EXPECT_EQ(FP_GetExponent(rings.front()->mPosX), Fixtures::SampleSpindrelRingX());
    EXPECT_EQ(Fixtures::SampleSpindrelFloorY() - Fixtures::SampleSpindrelRingY(), Fixtures::kSampleSpindrelRingAboveFloor);
    EXPECT_GT(Fixtures::SampleSpindrelRingX(), x);
    EXPECT_LT(Fixtures::SampleSpindrelRingX(), Fixtures::SampleSpindrelLedgeLeftX());

    // The walk the ledge allows: from the door back into the far camera, more than 750 from it.
    EXPECT_GT(Fixtures::SampleSpindrelFarX() - x, 750);
    EXPECT_LT(Fixtures::SampleSpindrelFarX(), Fixtures::SampleSpindrelLedgeRightX());
    EXPECT_EQ(Fixtures::SampleSpindrelFarX() / kCellWidth, WebCell().cellX + 2);
}

TEST_F(SpindrelRoomTest, TheShineReachesTheFloorAfterEachHalfOfTheLinesLengthAndSoundsItsNoteOfTheWebSpinnersProgram)
{
    Fixtures::SoundCalls sounds;
    ASSERT_NO_FATAL_FAILURE(EnterAtTheDoorBack());
    SpindrelWebLine* web = TheWebLine();
    ASSERT_NE(web, nullptr);
    const auto shines = [&sounds] {
        return std::count_if(sounds.Definitions().begin(), sounds.Definitions().end(),
                             [](const Fixtures::SoundCalls::Definition& d) {
                                 return d.def == &sSfxEntries_55C2A0[103] || d.def == &sSfxEntries_55C2A0[104];
                             });
    };
    ASSERT_TRUE(RunUntil([&] { return shines() == 1; }, 200));
    const u32 first = sGnFrame_5C1B84;
    EXPECT_EQ(web->mShineY, web->mTop) << "back at the top";
    ASSERT_TRUE(RunUntil([&] { return shines() == 2; }, 200));
    const s32 period = (web->mBottom - web->mTop) / web->mShineStep + 1;
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84 - first), period) << "from one sound to the next";
    for (const s32 entry : {103, 104})
    {
        const SfxDefinition& def = sSfxEntries_55C2A0[entry];
        EXPECT_EQ(def.mProgram, Fixtures::kSampleSpindrelProgram) << entry;
        EXPECT_GE(def.mNote, Fixtures::kSampleShineLowestNote) << entry;
        EXPECT_LE(def.mNote, Fixtures::kSampleShineHighestNote) << entry;
    }
}

} // namespace

} // namespace SpindrelRoomSceneTests
