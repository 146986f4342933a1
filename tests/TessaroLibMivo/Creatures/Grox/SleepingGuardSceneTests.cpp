// The sample's left camera: its half-size guard asleep on the floor, snoring a rising letter behind
// its head at each breath in and out.
#include "Creatures/Grox/Grox.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SleepingGuardSceneTests {

namespace {

class LeftCameraTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleLeftCamera>
{
};

TEST_F(LeftCameraTest, TheGuardSleepsAndSnoresTwiceAMinute)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleLeftCamera);
    const std::vector<Grox*> guards = Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125);
    ASSERT_EQ(guards.size(), 1u);
    const Grox* guard = guards.front();

    std::vector<s32> snoredAt;
    std::size_t letters = Fixtures::ObjectsOfType<SnoozeParticle>(MivoTypes::eSnoozeParticle_124).size();
    for (s32 frame = 0; frame < 125; ++frame)
    {
        const s32 now = static_cast<s32>(sGnFrame_5C1B84);
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        const std::vector<SnoozeParticle*> made = Fixtures::ObjectsOfType<SnoozeParticle>(MivoTypes::eSnoozeParticle_124);
        if (made.size() > letters)
        {
            snoredAt.push_back(now % 60);
            // Behind the head of a half-size guard that faces left, 5 above its feet (at full
            // size 20 behind and 10 above).
            EXPECT_EQ(made.back()->mStartX, FP_Add(guard->mPosX, FP(10)));
            EXPECT_EQ(made.back()->mStartY, FP_Subtract(guard->mPosY, FP(5)));
        }
        letters = made.size();
        ASSERT_EQ(guard->mCurrentMotion, 32) << "asleep";
    }
    ASSERT_GE(snoredAt.size(), 3u);
    for (const s32 at : snoredAt)
    {
        EXPECT_TRUE(at == 0 || at == 20) << at;
    }
}

} // namespace

} // namespace SleepingGuardSceneTests
