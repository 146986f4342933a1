// The sample's patrol room with the hero standing at its door to the possession room, in the
// guard's view: once its first pause is over the guard sees him, calls freeze, waits its
// shoot-on-sight delay and shoots its burst, which kills him.
#include "Creatures/Grox/Grox.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace PatrolShootingSceneTests {

namespace {

constexpr s16 kFreezeCall = 30;
constexpr s16 kShooting = 6;

class PatrolShootingTest : public RoomSceneTesting::RoomTest<Fixtures::kSamplePatrolCamera>
{
protected:
    // The hero standing on the room's floor at the door to the possession room, in view: the
    // character the guard looks for.
    static Jex* HeroInView()
    {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        hero->mPosX = FP_FromInteger(Fixtures::SampleToPossessDoorX());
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
    Jex* hero = HeroInView();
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

    // Its burst kills him: it waits over him, then gloats.
    ASSERT_TRUE(RunUntil([guard] { return guard->BrainIs(&Grox::Brain_KilledEnemy_10_4B35C0); }, 120));
    EXPECT_EQ(guard->mShotCount, Fixtures::kSamplePatrolNumShots);
    EXPECT_LE(FP_GetExponent(hero->mHealth), 0);
    ASSERT_TRUE(RunUntil([guard] { return guard->BrainIs(&Grox::Brain_EnemyDead_10_4B3460); }, 20));
}

} // namespace

} // namespace PatrolShootingSceneTests
