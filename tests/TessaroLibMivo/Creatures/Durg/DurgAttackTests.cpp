// A whole dog from its record, frame after frame: the hero standing close angers an awake dog of low
// thresholds until it barks, runs at him and leaps; a guard's call takes a chasing dog off.
#include "Core/Voxcall.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/Creatures/Durg/DurgWorld.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace DurgAttackTests {

namespace {

using namespace DurgWorld;

// Gives each test its own Voxcall behind the global pointer, so words pushed in one test are not
// heard in another.
class DurgAttackTest : public DurgWorldTest
{
protected:
    void SetUp() override
    {
        DurgWorldTest::SetUp();
        mSavedVoxcall = pEventSystem_5BC11C;
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        sGnFrame_5C1B84 = 1001;
    }

    void TearDown() override
    {
        DurgWorldTest::TearDown();
        // Put back after the base teardown, so the global still points at this test's Voxcall
        // while the world is taken down.
        pEventSystem_5BC11C = mSavedVoxcall;
    }

    // A bare hero standing at the point, the active hero and the controlled character.
    Jex* Hero(s32 x)
    {
        auto* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mAnim, 1, 1);
        hero->mPosX = FP(x);
        hero->mPosY = FP(kFloorY);
        hero->mHealth = FP(1);
        hero->mSpriteScale = FP(1);
        hero->mScale = 1;
        hero->mJexFlags = 0;
        // The dog looks for the active hero while the world follows the controlled character, so
        // both globals get the same object.
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        mHero = hero;
        return hero;
    }

    // The counter goes up before the dog's frame, so the first step of a test runs as frame 1002.
    static void Step(Durg* dog)
    {
        sGnFrame_5C1B84++;
        Frame(dog);
    }

    Voxcall* mVoxcall = nullptr;
    Jex* mHero = nullptr;

private:
    Voxcall* mSavedVoxcall = nullptr;
};

TEST_F(DurgAttackTest, TheHeroCloseByAngersAnAwakeDogUntilItBarksRunsAtHimAndLeaps)
{
    Fixtures::DurgFields fields;
    // The thresholds add up: waking at 1, barking at 1 + 4 = 5, chasing at 5 + 20 = 25. The dog
    // therefore needs an anger of at least 26 to run.
    fields.wakeThreshold = 1;
    fields.barkThresholdAdd = 4;
    fields.chaseThresholdAdd = 20;
    Durg* dog = BuildOnFloor(fields);
    Jex* hero = Hero(kStartX + 90);
    EXPECT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1);

    std::set<s16> motions;
    std::vector<u16> brains;
    s32 frames = 0;
    // The limit of 400 turns a dog that does not leap into a failed check below instead of an
    // endless loop.
    for (; frames < 400 && dog->mCurrentMotion != Durg::eJumpForwards_18; ++frames)
    {
        Step(dog);
        motions.insert(dog->mCurrentMotion);
        // A brain is noted when it changes, so the list shows the path taken: a return from
        // chasing to idle would add a third entry and fail.
        if (brains.empty() || brains.back() != dog->mBrainIndex)
        {
            brains.push_back(dog->mBrainIndex);
        }
    }
    EXPECT_EQ(dog->mCurrentMotion, Durg::eJumpForwards_18) << "after " << frames << " frames";
    EXPECT_EQ(brains, (std::vector<u16>{Durg::eBrainIdle_1, Durg::eBrainChasingJex_2}));
    EXPECT_TRUE(motions.count(Durg::eAngryBark_14));
    EXPECT_TRUE(motions.count(Durg::eRun_2));
    EXPECT_EQ(dog->mTargetId, hero->mObjectId);
    EXPECT_GT(dog->mAnger, fields.wakeThreshold + fields.barkThresholdAdd + fields.chaseThresholdAdd);
    // The active hero goes back to the standing one before teardown, so the global does not keep
    // this test's hero.
    sActiveHero_5C1B68 = spJex_554D5C;
}

TEST_F(DurgAttackTest, AChasingDogCalledByTheControlledGuardListensToItUnlessItListensToNoGuard)
{
    for (bool listens : {true, false})
    {
        SCOPED_TRACE(listens ? "listens to guards" : "listens to none");
        Durg* dog = Spawn(FP(1), listens ? 1 : 0, 50);
        LivingWorld::Living* guard = Controlled(FP(kStartX + 60), FP(kFloorY), MivoTypes::eGrox_125);
        // The first step shows the dog chasing before a word is spoken, so the change after the
        // next step comes from the call.
        Step(dog);
        EXPECT_EQ(dog->mBrainIndex, Durg::eBrainChasingJex_2);
        mVoxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(28));
        Step(dog);
        EXPECT_EQ(dog->mBrainIndex, listens ? Durg::eBrainListeningToGrox_0 : Durg::eBrainChasingJex_2);
        EXPECT_EQ(dog->mListenedGroxId, listens ? guard->mObjectId : -1);
        Destroy(dog);
        Destroy(guard);
        // The guard is gone, so the global must not carry its address into the second pass.
        sControlledCharacter_5C1B8C = nullptr;
    }
}

} // namespace

} // namespace DurgAttackTests
