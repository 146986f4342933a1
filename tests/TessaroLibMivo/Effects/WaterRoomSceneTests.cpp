// The sample's water room: what it holds, the stream flowing from its first update with its drops
// falling inside its area and splashing on the floor with splash sprites there, and the flame
// standing on the floor, burning with its glow and the fire sound. (Its sparks draw the hero's flash
// file, which comes with him: the scene is entered without him, and the recorded run shows them.)
#include "Animation/AnimResources.hpp"
#include "Effects/DoorFlame.hpp"
#include "Effects/FireBackgroundGlow.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Water.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace WaterRoomSceneTests {

namespace {

constexpr s32 kSplashAnimId = 704;

using WaterRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(WaterRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                   {"water streams", CountOfClass<Water>},
                                   {"door flames", CountOfClass<DoorFlame>}},
                                  {{Fixtures::kSampleWaterCamera, {1, 1, 1}}});
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleWaterRoom, WaterRoomTableTest, ::testing::Values(Fixtures::kSampleWaterCamera));

class WaterRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleWaterCamera>
{
};

TEST_F(WaterRoomTest, TheStreamFallsAndSplashesOnTheFloorAndTheFlameBurnsWithItsGlow)
{
    ASSERT_FALSE(HasFatalFailure());
    // The first frame makes the room's objects, the second updates them.
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<Water*> streams = Fixtures::ObjectsOfClass<Water>();
    const std::vector<DoorFlame*> flames = Fixtures::ObjectsOfClass<DoorFlame>();
    ASSERT_EQ(streams.size(), 1u);
    ASSERT_EQ(flames.size(), 1u);
    Water* stream = streams[0];
    DoorFlame* flame = flames[0];
    EXPECT_FALSE(stream->mFlags.Get(BaseGameObject::kDead)) << "its drop image is in the level's file";
    EXPECT_EQ(stream->mState, Water::kFlowing) << "its switch is on from the start";
    EXPECT_EQ(stream->mDropCount, Fixtures::kSampleWaterDrops);
    EXPECT_FALSE(flame->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(flame->mPosX, FP_FromInteger(Fixtures::SampleFlameRecordX() + 12));
    EXPECT_EQ(flame->mPosY, FP_FromInteger(Fixtures::SampleWaterFloorY())) << "standing on the floor";
    EXPECT_EQ(flame->mState, 1);
    EXPECT_TRUE(flame->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_NE(Fixtures::ObjectsOfClass<FireBackgroundGlow>().size(), 0u) << "its glow, made on its first update";
    EXPECT_EQ(pFlameControllingTheSound_5C2C6C, flame);

    const Fixtures::SampleRectangle area = Fixtures::SampleWaterArea();
    const FP_Point camera = *pScreenManager_5BB5F4->mCameraOffset;
    const s32 cameraX = FP_GetExponent(camera.x);
    const s32 cameraY = FP_GetExponent(camera.y);
    EXPECT_EQ(stream->mAreaY2, area.bottom - cameraY) << "the splash line is the floor";
    const s32 splashTable = AnimRec_Mivo(kSplashAnimId).mFrameTableOffset;
    bool splashed = false;
    bool sprites = false;
    s16 mostDrops = 0;
    for (s32 frame = 0; frame < 120; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleWaterCamera);
        mostDrops = std::max(mostDrops, stream->mLiveDrops);
        for (s32 i = 0; i < stream->mDropCount; ++i)
        {
            const WaterDrop& drop = stream->Drops()[i];
            if (!drop.enabled)
            {
                continue;
            }
            if (drop.kind == WaterDrop::kFalling)
            {
                // The drift is 0: a falling drop stays over the area, above the splash line.
                const s32 x = FP_GetExponent(drop.x) + cameraX;
                EXPECT_GE(x, area.left - 1);
                EXPECT_LE(x, area.right + 1);
                EXPECT_LE(FP_GetExponent(drop.y), stream->mAreaY2);
            }
            else
            {
                splashed = true;
            }
        }
        for (const Particle* particle : Fixtures::ObjectsOfClass<Particle>())
        {
            if (particle->mAnimation.mFrameTableOffset == static_cast<u32>(splashTable))
            {
                sprites = true;
                EXPECT_LE(std::abs(FP_GetExponent(particle->mPosY) - area.bottom), 2) << "on the floor";
            }
        }
        ASSERT_EQ(Fixtures::ObjectsOfClass<FireBackgroundGlow>().size(), 1u);
    }
    EXPECT_GT(mostDrops, Fixtures::kSampleWaterDrops / 4) << "in full flow";
    EXPECT_TRUE(splashed);
    EXPECT_TRUE(sprites);
    EXPECT_EQ(stream->mState, Water::kFlowing);
    EXPECT_EQ(pFlameControllingTheSound_5C2C6C, flame);
}

} // namespace

} // namespace WaterRoomSceneTests
