// The sample's patrol room with the hero standing at its door back, in the guard's view: once its
// first pause is over the guard sees him, calls freeze, waits its shoot-on-sight delay and shoots.
#include "Creatures/Grox/Grox.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/ObjectList.hpp"
#include "fixtures/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace PatrolShootingSceneTests {

namespace {

constexpr s16 kFreezeCall = 30;
constexpr s16 kShooting = 6;

class PatrolShootingTest : public RoomSceneTesting::RoomTest<Fixtures::kSamplePatrolCamera>
{
protected:
    // The hero standing on the room's floor at its door back, the character the guard looks for.
    static Jex* HeroAtTheDoorBack()
    {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        hero->mPosX = FP_FromInteger(Fixtures::SamplePatrolDoorX());
        hero->mPosY = FP_FromInteger(Fixtures::SamplePatrolFloorY());
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }

    static Grox* Guard()
    {
        const std::vector<Grox*> guards = Fixtures::ObjectsOfType<Grox>(MivoTypes::eGrox_125);
        return guards.size() == 1 ? guards.front() : nullptr;
    }
};

TEST_F(PatrolShootingTest, TheGuardSeesTheHeroAfterItsPauseCallsFreezeAndShootsAfterItsDelay)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSamplePatrolCamera);
    HeroAtTheDoorBack();
    Grox* guard = Guard();
    ASSERT_NE(guard, nullptr);
    const s32 pauseOver = guard->mBrainTimer;

    // Inactive, it sees only what stands within a block; then it pauses at its left bound, facing
    // him, and sees him.
    ASSERT_TRUE(RunUntil([guard] { return !guard->BrainIs(&Grox::Brain_Inactive_32_4B9430); }, 400));
    EXPECT_GE(static_cast<s32>(sGnFrame_5C1B84), pauseOver);
    ASSERT_TRUE(RunUntil([guard] { return guard->BrainIs(&Grox::Brain_SpottedEnemy_7_4B3240); }, 5));
    const s32 spotted = static_cast<s32>(sGnFrame_5C1B84) - 1;
    EXPECT_EQ(guard->mBrainTimer, spotted + Fixtures::kSamplePatrolShootOnSightDelay);
    ASSERT_TRUE(RunUntil([guard] { return guard->mCurrentMotion == kFreezeCall; }, 10));

    // The wait is over: it shoots.
    ASSERT_TRUE(RunUntil([guard] { return guard->BrainIs(&Grox::Brain_Shooting_29_4BF750); },
                         Fixtures::kSamplePatrolShootOnSightDelay + 2));
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84) - 1, spotted + Fixtures::kSamplePatrolShootOnSightDelay);
    EXPECT_EQ(guard->mShotCount, 0);
    ASSERT_TRUE(RunUntil([guard] { return guard->mCurrentMotion == kShooting; }, 40));
}

} // namespace

} // namespace PatrolShootingSceneTests
