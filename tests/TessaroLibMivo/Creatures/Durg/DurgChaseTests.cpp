// The dog's chase: whom it picks (kinds, reach, the targets other dogs took), giving up, the enemy
// stopper, eating a dead target, thrown bones, jumping at a target above and the wary stop.
#include "Core/SwitchStates.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Hazards/Bone.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "TessaroLibMivo/Creatures/Durg/HandBuiltDurg.hpp"
#include "fixtures/Mivo/BoneFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace DurgChaseTests {

namespace {

using namespace HandBuiltDurg;

// Sub-states of the chasing brain, as Think returns them and mBrainSubState holds them. One Think
// continues from the sub-state the last one returned, so the tests below walk the dog through a
// chain of these numbers. 17 and 19 appear there as bare numbers.
constexpr s16 kPause = 1;
constexpr s16 kRun = 2;
constexpr s16 kEatTarget = 7;
constexpr s16 kDoneEating = 8;
constexpr s16 kWary = 10;
constexpr s16 kGoForBone = 11;
constexpr s16 kWalkToBone = 12;
constexpr s16 kEatBone = 13;
constexpr s16 kTargetAbove = 15;
constexpr s16 kJumped = 16;
constexpr s16 kGaveUpJumping = 18;
constexpr s16 kStopped = 20;

// Fixture that adds bones, workers and ready-made chasers to the hand-built dog. The helpers write
// fields directly, so a test can start in the middle of a chase without playing the frames that
// lead there.
class DurgChaseTest : public HandBuiltDurgTest
{
protected:
    // The base goes first, since the bone animation is put into the heap only after the base has
    // set up. The throwable array starts out null for each test.
    void SetUp() override
    {
        HandBuiltDurgTest::SetUp();
        gpThrowableArray_5D1E2C = nullptr;
        mBoneArt = PutInHeap(Fixtures::WriteAnimResource(Fixtures::BoneAnimation()).bytes, Fixtures::kBoneResourceId);
    }

    // A dog chasing the creature, which it keeps (as one sent by a guard does).
    Durg* Chasing(BaseZaduzGameObject* target, s16 sub, FixedPoint x = FP(kX), bool left = false)
    {
        Durg* dog = Dog(x, left);
        dog->mBrainIndex = Durg::eBrainChasingJex_2;
        dog->mBrainSubState = sub;
        // These are the only two flags set here, so a test that needs another, such as
        // kStoppedOnLeft or kWaryOfThrows, must add it with |= to keep them.
        dog->mDurgFlags = Durg::kUncounted | Durg::kSentByGrox;
        // The target is held by object id, with -1 for none. A null target therefore gives a dog
        // that has to find someone itself.
        dog->mTargetId = target ? target->mObjectId : -1;
        return dog;
    }

    // A worker built by hand in the brain it is in.
    Tallek* Worker(s32 x, u16 brain)
    {
        // mivo_new only provides the object; ctor_408240 must run before any field is set, and the
        // position, scale and brain are written last so that they are the values the test sees.
        auto* worker = mivo_new<Tallek>();
        worker->ctor_408240(0);
        worker->SetType(MivoTypes::eTallek_110);
        worker->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                      LivingWorld::kFrameH, mAnim, 1, 1);
        worker->mPosX = FP(x);
        worker->mPosY = FP(kY);
        worker->mSpriteScale = FP(1);
        // Plane 1, where the dogs look. A creature on plane 0 is not found, as the search test
        // below shows.
        worker->mScale = 1;
        worker->mBrainIndex = brain;
        return worker;
    }

    // A bone in the state at the point.
    Bone* MakeBone(s32 x, s32 y, BoneStates state)
    {
        auto* bone = mivo_new<Bone>();
        bone->ctor_4112C0(FP(x), FP(y), 0);
        bone->mSpriteScale = FP(1);
        bone->mScale = 1;
        // The state is forced after construction, so a bone can be resting or in flight without
        // having been thrown.
        bone->mState = state;
        return bone;
    }

    // The throwable array is cleared here as well as in SetUp, so a pointer set during a test does
    // not carry over. The path tables are initialised again last, after the base has torn down.
    void TearDown() override
    {
        HandBuiltDurgTest::TearDown();
        gpThrowableArray_5D1E2C = nullptr;
        Path_Init_Tables();
    }

    u8** mBoneArt = nullptr;
};

// With no target and nobody in view the dog falls back on the controlled character, but only at
// full size. At half size it drops the chase, which also clears its anger and returns 0, the first
// sub-state of the idle brain.
TEST_F(DurgChaseTest, WithNoOneToChaseAndTheControlledCharacterInTheBackgroundTheDogGoesIdle)
{
    Jex* hero = Hero(kX + 500, kY, LivingWorld::Half());
    sControlledCharacter_5C1B8C = hero;
    Durg* dog = Chasing(nullptr, kRun);
    dog->mAnger = 40;
    EXPECT_EQ(Think(dog), 0);
    EXPECT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1);
    EXPECT_EQ(dog->mAnger, 0);
    EXPECT_EQ(dog->mTargetId, -1);
    EXPECT_EQ(dog->mNextMotion, Durg::eIdle_0);

    // Full size, it is taken when nothing is in view.
    hero->mSpriteScale = FP(1);
    Durg* other = Chasing(nullptr, kPause);
    // A timer 100 frames ahead holds the dog in the pause, so the only thing this Think can change
    // is whom it chases.
    other->mTimer = Now() + 100;
    EXPECT_EQ(Think(other), kPause);
    EXPECT_EQ(other->mTargetId, hero->mObjectId);
    // A failed EXPECT does not leave the test, so this line is reached even when a check above
    // fails.
    sActiveHero_5C1B68 = spJex_554D5C;
}

TEST_F(DurgChaseTest, ATargetGoneSinceLastFrameSendsTheDogBackToIdle)
{
    LivingWorld::Living* target = Creature(MivoTypes::eJex_69, kX + 60);
    Durg* dog = Chasing(target, kRun);
    dog->mAnger = 40;
    // The dog keeps the id of the destroyed target, not a pointer. The next Think finds no living
    // object for that id and must end the chase instead of touching freed memory.
    Destroy(target);
    EXPECT_EQ(Think(dog), 0);
    EXPECT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1);
    EXPECT_EQ(dog->mAnger, 0);
    EXPECT_EQ(dog->mTargetId, -1);
}

// The first argument of FindTarget_4C33C0 is 0 for a dog hunting on its own and 1 for one sent by
// a guard. Being sent adds the worker at work and the armed guard; a bone is refused both ways.
TEST_F(DurgChaseTest, TheKindsADogChasesOnItsOwnAndWhenSentByAGuard)
{
    const struct
    {
        const char* what;
        MivoTypes type;
        // Read only in the worker rows. Brain 4 makes the worker fair game for a lone dog, brain 0
        // does not.
        u16 workerBrain;
        bool onItsOwn;
        bool sent;
    } cases[] = {
        {"hero", MivoTypes::eJex_69, 0, true, true},
        {"crawling guard", MivoTypes::eCrawlingGrox_26, 0, true, true},
        {"flying guard", MivoTypes::eFlyingGrox_54, 0, true, true},
        {"boss", MivoTypes::eBostrel_67, 0, true, true},
        {"worker following the hero", MivoTypes::eTallek_110, 4, true, true},
        {"worker at work", MivoTypes::eTallek_110, 0, false, true},
        {"armed guard", MivoTypes::eGrox_125, 0, false, true},
        {"a bone", MivoTypes::eBone_11, 0, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A worker row needs a real Tallek, because its brain decides the result; a plain creature
        // of the right type does for the others.
        BaseZaduzGameObject* obj = c.type == MivoTypes::eTallek_110
                                       ? static_cast<BaseZaduzGameObject*>(Worker(kX + 100, c.workerBrain))
                                       : Creature(c.type, kX + 100);
        Durg* dog = Dog();
        EXPECT_EQ(dog->FindTarget_4C33C0(0, 0), c.onItsOwn ? obj : nullptr);
        EXPECT_EQ(dog->FindTarget_4C33C0(1, 0), c.sent ? obj : nullptr);
        // Nor the guard it listens to.
        dog->mListenedGroxId = obj->mObjectId;
        // Tried on each row, so even the hero is passed over once his id is the one the dog
        // listens to.
        EXPECT_EQ(dog->FindTarget_4C33C0(1, 0), nullptr);
        // Both go before the next row, or the next dog would find this row's creature in view as
        // well.
        Destroy(dog);
        Destroy(obj);
    }
}

// The second argument picks the reach: 0 looks 368 ahead only, 1 looks 368 behind, 240 below and
// two widths ahead. Touching boxes count. With 5 for each box, a creature at 368 + 10 = 378 is
// just seen and one at 379 is not.
TEST_F(DurgChaseTest, TheSearchLooksACameraAheadAndAWideOneAllRound)
{
    // The test figure's box reaches 5 either side of its position and 20 above it.
    const struct
    {
        const char* what;
        s32 dx;
        s32 dy;
        s16 plane;
        bool narrow;
        bool wide;
    } cases[] = {
        {"ahead", 300, 0, 1, true, true},
        {"boxes touching at the reach", 368 + 10, 0, 1, true, true},
        {"just beyond the reach", 368 + 11, 0, 1, false, true},
        {"behind", -100, 0, 1, false, true},
        {"behind, touching the wide reach", -(368 + 10), 0, 1, false, true},
        {"behind, beyond the wide reach", -(368 + 11), 0, 1, false, false},
        {"below, touching the wide reach", 50, 240 + 20, 1, false, true},
        {"below, beyond the wide reach", 50, 240 + 21, 1, false, false},
        {"far ahead within the wide reach", 2 * 368 + 10, 0, 1, false, true},
        {"above", 50, -200, 1, false, true},
        {"on the other plane", 50, 0, 0, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LivingWorld::Living* obj = Creature(MivoTypes::eJex_69, kX + c.dx, kY + c.dy);
        obj->mScale = c.plane;
        Durg* dog = Dog();
        EXPECT_EQ(dog->FindTarget_4C33C0(0, 0), c.narrow ? obj : nullptr);
        EXPECT_EQ(dog->FindTarget_4C33C0(0, 1), c.wide ? obj : nullptr);
        Destroy(dog);
        Destroy(obj);
    }
}

// Creation order matters here: the first dog is made before the second, and the near creature
// before the far one, so the far one is the last met.
TEST_F(DurgChaseTest, ASecondDogPrefersACreatureTheFirstDoesNotChaseButFallsBackOnIt)
{
    // Targets count as taken from the dog on in the living-object list.
    Durg* first = Chasing(nullptr, kRun);
    Durg* second = Dog();
    LivingWorld::Living* near = Creature(MivoTypes::eJex_69, kX + 40);
    first->mTargetId = near->mObjectId;
    // The only creature in view is taken, yet it is returned: a taken target is a fallback, not a
    // refusal.
    EXPECT_EQ(second->FindTarget_4C33C0(0, 0), near);

    LivingWorld::Living* far = Creature(MivoTypes::eCrawlingGrox_26, kX + 200);
    // A free creature 200 away beats a taken one 40 away, so distance does not decide.
    EXPECT_EQ(second->FindTarget_4C33C0(0, 0), far);
    first->mTargetId = far->mObjectId;
    // Moving the first dog to the far creature frees the near one, since only the current target
    // of a dog counts.
    EXPECT_EQ(second->FindTarget_4C33C0(0, 0), near);
    // Its own target counts as taken too: with both taken, the last in view.
    second->mTargetId = near->mObjectId;
    EXPECT_EQ(second->FindTarget_4C33C0(0, 0), far);
}

TEST_F(DurgChaseTest, TheTakenTargetsAreTenAtMost)
{
    // Eleven dogs, each chasing one of eleven creatures in view, and the dog that looks after them
    // in the list: the first ten targets are taken, the eleventh not. That one comes first of the
    // creatures, so that the last one met, the fallback, is a taken one.
    std::vector<Durg*> dogs;
    for (s32 i = 0; i < 11; ++i)
    {
        dogs.push_back(Chasing(nullptr, kRun, FP(kX - 300)));
    }
    Durg* dog = Dog();
    LivingWorld::Living* eleventh = Creature(MivoTypes::eJex_69, kX + 150);
    // The last dog holds the eleventh target. Were there no limit of ten, this creature would
    // count as taken too, and the search would fall back on the last one met, at kX + 110.
    dogs[10]->mTargetId = eleventh->mObjectId;
    for (s32 i = 0; i < 10; ++i)
    {
        dogs[static_cast<std::size_t>(i)]->mTargetId = Creature(MivoTypes::eJex_69, kX + 20 + 10 * i)->mObjectId;
    }
    EXPECT_EQ(dog->FindTarget_4C33C0(0, 0), eleventh);
}

// A chase entered at sub-state 0 clears what an earlier one left behind. Effort and bone id start
// at 50 and 77 so that the reset to 0 and -1 shows.
TEST_F(DurgChaseTest, AChaseStartsWithTheLeapSoundAndAPauseOfOneToThreeFramesPlusTheChaseDelay)
{
    LivingWorld::Living* target = Creature(MivoTypes::eJex_69, kX + 200);
    Durg* dog = Chasing(target, 0);
    dog->mChaseDelay = 12;
    dog->mJumpEffort = 50;
    dog->mBoneId = 77;
    const u8 seed = PositionOf([](u8) { return true; });
    // The seed is set twice: once to draw the expected pause, once so that the dog draws the same
    // number. This holds only while the pause is the first draw the dog makes in that Think.
    Mivo_SetRndSeed(seed);
    const s16 pause = Math_RandomRange_496AB0(1, 3);
    Mivo_SetRndSeed(seed);
    EXPECT_EQ(Think(dog), kPause);
    EXPECT_EQ(DogSounds(), std::vector<s32>{static_cast<s32>(DurgSound::eLeap_8)});
    // A draw of 1 to 3 plus the delay of 12 gives a pause of 13 to 15 frames.
    EXPECT_EQ(dog->mTimer, Now() + pause + 12);
    EXPECT_EQ(dog->mJumpEffort, 0);
    EXPECT_EQ(dog->mBoneId, -1);

    At(dog->mTimer - 1);
    EXPECT_EQ(Think(dog), kPause);
    // The pause ends on the timer's own frame, not the one after.
    At(dog->mTimer);
    EXPECT_EQ(Think(dog), kRun);
    EXPECT_EQ(dog->mNextMotion, Durg::eRun_2);
}

TEST_F(DurgChaseTest, AWallAheadOfARunningDogStopsItUntilTheWayIsClear)
{
    World({LivingWorld::Wall(kX + 30, kY - 60, kY)});
    LivingWorld::Living* target = Creature(MivoTypes::eJex_69, kX + 200);
    Durg* dog = Chasing(target, kRun);
    dog->mCurrentMotion = Durg::eRun_2;
    dog->mVelocityX = FP(8);
    // Raised beforehand to show that stopping while facing right clears it.
    dog->mDurgFlags |= Durg::kStoppedOnLeft;
    EXPECT_EQ(Think(dog), 19);
    EXPECT_EQ(dog->mNextMotion, Durg::eStopRunning_6);
    EXPECT_FALSE(dog->mDurgFlags & Durg::kStoppedOnLeft);

    // Standing at the wall: its own number, then it waits as a stopped dog does.
    dog->mCurrentMotion = Durg::eIdle_0;
    dog->mVelocityX = FixedPoint{};
    // A byte not divisible by 64 is the case in which the dog simply keeps waiting. The index
    // moving on by one shows that the wait draws exactly one byte a Think; the cast lets it wrap
    // from 255 to 0.
    const u8 position = PositionOf([](u8 b) { return b % 64 != 0; });
    sDurgRandomIdx_BAF7F0 = position;
    EXPECT_EQ(Think(dog), 19);
    EXPECT_EQ(sDurgRandomIdx_BAF7F0, static_cast<u8>(position + 1));
    // The target passes to its left: the chase goes on.
    target->mPosX = FP(kX - 100);
    EXPECT_EQ(Think(dog), kRun);

    // Across from the wall, the way ahead is clear.
    Durg* turned = Chasing(target, 19, FP(kX), true);
    // This dog faces left towards the target now at kX - 100, so the wall 30 to its right does not
    // hold it.
    EXPECT_EQ(Think(turned), kRun);
}

// Only the first row stops the dog: the stopper must be set to the right, its switch on, and the
// dog running right. The other rows each change one of these.
TEST_F(DurgChaseTest, AnEnemyStopperToTheRightWithItsSwitchOnStopsARunningDog)
{
    constexpr u16 kSwitch = 9;
    const struct
    {
        const char* what;
        s16 direction;
        s32 switchValue;
        bool runsLeft;
        bool stops;
    } cases[] = {
        {"set to the right, switch on", 1, 1, false, true},
        {"set to the right, switch off", 1, 0, false, false},
        {"set to the left", 0, 1, false, false},
        {"set both ways", 2, 1, false, false},
        {"running left", 1, 1, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The stopper a block ahead of the dog, on either side.
        const s16 x = static_cast<s16>(c.runsLeft ? kX - 35 : kX + 25);
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(9);
        records[1].push_back(Fixtures::EnemyStopperRecordWithSwitch(x, kY - 40, static_cast<s16>(x + 10), kY,
                                                                    c.direction, kSwitch));
        World({}, records);
        SwitchStates_Set_465FF0(kSwitch, static_cast<s8>(c.switchValue));
        LivingWorld::Living* target = Creature(MivoTypes::eJex_69, c.runsLeft ? kX - 200 : kX + 200);
        Durg* dog = Chasing(target, kRun, FP(kX), c.runsLeft);
        dog->mCurrentMotion = Durg::eRun_2;
        dog->mVelocityX = c.runsLeft ? FP(-8) : FP(8);
        dog->mDurgFlags |= Durg::kStoppedOnLeft;
        EXPECT_EQ(Think(dog), c.stops ? kStopped : kRun);
        // A next motion of -1 means none was asked for, so the dog simply keeps running.
        EXPECT_EQ(dog->mNextMotion, c.stops ? Durg::eStopRunning_6 : -1);
        if (c.stops)
        {
            EXPECT_FALSE(dog->mDurgFlags & Durg::kStoppedOnLeft);
            // It waits, standing, until the target passes to its left.
            dog->mCurrentMotion = Durg::eIdle_0;
            dog->mVelocityX = FixedPoint{};
            EXPECT_EQ(Think(dog), kStopped);
            target->mPosX = FP(kX - 30);
            EXPECT_EQ(Think(dog), kRun);
        }
        Destroy(dog);
        Destroy(target);
    }
}

// Both endings lead through the same steps: eating, done eating, then idle with the anger cleared.
TEST_F(DurgChaseTest, ADeadTargetCloseByIsEatenForNinetyFramesOrUntilItStopsShowingThenTheDogIdles)
{
    for (bool vanishes : {false, true})
    {
        SCOPED_TRACE(vanishes ? "the body vanishes" : "the time runs out");
        LivingWorld::Living* body = Creature(MivoTypes::eJex_69, kX + 40);
        body->mHealth = FixedPoint{};
        Durg* dog = Chasing(body, kRun);
        dog->mAnger = 40;
        EXPECT_EQ(Think(dog), kEatTarget);
        EXPECT_EQ(dog->mTimer, Now() + 90);

        EXPECT_EQ(Think(dog), kEatTarget);
        // Eating is set as the current motion at once, not queued as the next one.
        EXPECT_EQ(dog->mCurrentMotion, Durg::eEating_20);
        const s32 until = dog->mTimer;
        if (vanishes)
        {
            // The clock stays put in this case, so only the body no longer being drawn can end the
            // meal.
            body->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        else
        {
            // On the timer's own frame the dog still eats; it takes the frame after to finish. The
            // bone meal below ends on the timer itself.
            At(until);
            EXPECT_EQ(Think(dog), kEatTarget);
            At(until + 1);
        }
        EXPECT_EQ(Think(dog), kDoneEating);
        EXPECT_EQ(dog->mNextMotion, Durg::eIdle_0);
        // The idle motion is only queued yet. The dog stays in this sub-state until the current
        // motion really is idle, and only then leaves the brain.
        EXPECT_EQ(Think(dog), kDoneEating);
        dog->mCurrentMotion = Durg::eIdle_0;
        EXPECT_EQ(Think(dog), 0);
        EXPECT_EQ(dog->mBrainIndex, Durg::eBrainIdle_1);
        EXPECT_EQ(dog->mAnger, 0);
        Destroy(dog);
        Destroy(body);
        // The first pass has moved the clock beyond its timer, so the second starts again from a
        // fixed frame.
        At(1000);
    }
}

// A bone draws the dog off a live target. The distances are in blocks of 25: at 60 the bone is
// within four blocks (100) but beyond a block and a half (37.5).
TEST_F(DurgChaseTest, AThrownBoneInViewIsFetchedAndEatenForTheEatingTimeThenRemoved)
{
    LivingWorld::Living* target = Creature(MivoTypes::eJex_69, kX + 300);
    Durg* dog = Chasing(target, kRun);
    dog->mBoneEatingTime = 40;
    Bone* bone = MakeBone(kX + 60, kY, BoneStates::eWaitForPickUp_3);
    EXPECT_EQ(Think(dog), kGoForBone);
    EXPECT_EQ(dog->mBoneId, bone->mObjectId);

    // Standing with no wall ahead, it runs for it; running within four blocks, it stops.
    EXPECT_EQ(Think(dog), kGoForBone);
    EXPECT_EQ(dog->mNextMotion, Durg::eRun_2);
    dog->mCurrentMotion = Durg::eRun_2;
    EXPECT_EQ(Think(dog), kWalkToBone);
    EXPECT_EQ(dog->mNextMotion, Durg::eStopRunning_6);

    // Walking up to it: beyond a block and a half it walks on, within it stops and eats.
    dog->mCurrentMotion = Durg::eIdle_0;
    EXPECT_EQ(Think(dog), kWalkToBone);
    EXPECT_EQ(dog->mNextMotion, Durg::eWalk_1);
    // Moved to 30 from the bone, inside the 37.5 at which walking turns into eating.
    dog->mPosX = FP(kX + 30);
    EXPECT_EQ(Think(dog), kEatBone);
    EXPECT_EQ(dog->mTimer, Now() + 40);
    EXPECT_EQ(Think(dog), kEatBone);
    EXPECT_EQ(dog->mNextMotion, Durg::eEating_20);
    At(dog->mTimer - 1);
    EXPECT_EQ(Think(dog), kEatBone);
    EXPECT_FALSE(bone->mFlags.Get(BaseGameObject::kDead));
    At(dog->mTimer);
    EXPECT_EQ(Think(dog), kRun);
    // The bone is only marked dead here, so it can still be read. The dog forgets its id in the
    // same Think and returns to running after its first target.
    EXPECT_TRUE(bone->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(dog->mBoneId, -1);
    EXPECT_EQ(dog->mNextMotion, Durg::eIdle_0);
}

// The limit of 50 in height applies to a resting bone, at 50 but not at 51. One in flight is taken
// even 120 above.
TEST_F(DurgChaseTest, TheBonesADogGoesFor)
{
    const struct
    {
        const char* what;
        s32 dx;
        s32 dy;
        BoneStates state;
        bool taken;
    } cases[] = {
        {"resting in view", 60, 0, BoneStates::eWaitForPickUp_3, true},
        {"never thrown", 60, 0, BoneStates::eWaitToBeThrown_0, false},
        {"out of the camera", 250, 0, BoneStates::eWaitForPickUp_3, false},
        {"51 above, resting", 60, -51, BoneStates::eWaitForPickUp_3, false},
        {"50 above, resting", 60, -50, BoneStates::eWaitForPickUp_3, true},
        {"far above, in flight", 60, -120, BoneStates::eThrown_4, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Durg* dog = Dog();
        Bone* bone = MakeBone(kX + c.dx, kY + c.dy, c.state);
        EXPECT_EQ(dog->FindBone_4C25B0(), c.taken ? bone : nullptr);
        Destroy(dog);
        Destroy(bone);
    }
}

// At 80 above, the dog alternates between sizing up the target and jumping, and each landing adds
// to its effort. At 100 it gives up for a while; at 40 above, the target no longer counts as
// above.
TEST_F(DurgChaseTest, ATargetAboveMakesTheDogJumpUpUntilItsEffortRunsOut)
{
    LivingWorld::Living* target = Creature(MivoTypes::eJex_69, kX + 40, kY - 80);
    Durg* dog = Chasing(target, kRun);
    dog->mCurrentMotion = Durg::eRun_2;
    EXPECT_EQ(Think(dog), kTargetAbove);

    dog->mCurrentMotion = Durg::eIdle_0;
    EXPECT_EQ(Think(dog), kJumped);
    EXPECT_EQ(dog->mNextMotion, Durg::eJumpUpwards_19);
    dog->mCurrentMotion = Durg::eJumpUpwards_19;
    // While the jump motion still plays nothing changes; the landing is noticed only once the
    // current motion is idle.
    EXPECT_EQ(Think(dog), kJumped);
    dog->mCurrentMotion = Durg::eIdle_0;
    // A remainder above 30 makes the added effort plainly visible. It lies between 31 and 63, so
    // one jump cannot wear the dog out.
    const u8 position = PositionOf([](u8 b) { return b % 64 > 30; });
    sDurgRandomIdx_BAF7F0 = position;
    EXPECT_EQ(Think(dog), kTargetAbove);
    EXPECT_EQ(dog->mJumpEffort, ByteAt(position) % 64);

    // Spent: it raises its head, growling first when its draw from 0 to 100 is below 20.
    for (const s32 value : {19, 20})
    {
        s32 seed = 0;
        // Finds a position in the random table whose byte gives the wanted draw from 0 to 100,
        // which is the byte modulo 101. Used as the seed, it makes that draw come next.
        while (sRandomBytes_546744[seed] % 101 != value)
        {
            ++seed;
        }
        dog->mJumpEffort = 100;
        dog->mCurrentMotion = Durg::eIdle_0;
        dog->mBrainSubState = kTargetAbove;
        Mivo_SetRndSeed(static_cast<u8>(seed));
        EXPECT_EQ(Think(dog), kGaveUpJumping) << value;
        // The growl replaces the current motion at once, while raising the head is queued behind
        // it in both cases.
        EXPECT_EQ(dog->mCurrentMotion, value < 20 ? Durg::eGrowl_23 : Durg::eIdle_0) << value;
        EXPECT_EQ(dog->mNextMotion, Durg::eMoveHeadUpwards_5) << value;
        // After the last pass this leaves the dog facing a target above again, ready for the
        // give-up check that follows.
        dog->mBrainSubState = kTargetAbove;
    }

    // Each give-up takes 20 away.
    dog->mJumpEffort = 100;
    dog->mCurrentMotion = Durg::eIdle_0;
    EXPECT_EQ(Think(dog), kGaveUpJumping);
    EXPECT_EQ(dog->mNextMotion, Durg::eMoveHeadUpwards_5);
    dog->mCurrentMotion = Durg::eIdle_0;
    EXPECT_EQ(Think(dog), kTargetAbove);
    // 100 - 20 = 80, seen once the dog is back from the give-up with its motion idle.
    EXPECT_EQ(dog->mJumpEffort, 80);

    // The target comes down.
    target->mPosY = FP(kY - 40);
    EXPECT_EQ(Think(dog), 17);
    EXPECT_EQ(dog->mTimer, Now() + dog->mChaseDelay);
}

// The wary flag works once: it halts the running dog for 90 frames and is cleared when the wait
// ends.
TEST_F(DurgChaseTest, AWaryDogStopsOnceForAHeroHoldingAThrowable)
{
    Jex* hero = Hero(kX + 150);
    hero->mCurrentMotion = 104;
    Durg* dog = Chasing(hero, kRun);
    dog->mDurgFlags |= Durg::kWaryOfThrows;
    dog->mCurrentMotion = Durg::eRun_2;
    EXPECT_EQ(Think(dog), kWary);
    EXPECT_EQ(dog->mNextMotion, Durg::eStopRunning_6);
    EXPECT_EQ(dog->mTimer, Now() + 90);

    dog->mCurrentMotion = Durg::eIdle_0;
    // A byte not divisible by 16 is the draw on which the waiting dog jumps up on the spot.
    sDurgRandomIdx_BAF7F0 = PositionOf([](u8 b) { return b % 16 != 0; });
    EXPECT_EQ(Think(dog), kWary);
    EXPECT_EQ(dog->mNextMotion, Durg::eJumpUpwards_19);
    // One frame beyond the timer, as with eating a body, the wait is over and the flag goes.
    At(dog->mTimer + 1);
    EXPECT_EQ(Think(dog), kRun);
    EXPECT_FALSE(dog->mDurgFlags & Durg::kWaryOfThrows);

    hero->mCurrentMotion = 107;
    dog->mCurrentMotion = Durg::eRun_2;
    // Cleared so that a motion left from the wait does not carry into the last check. With the
    // flag gone, the hero's motion no longer stops the dog.
    dog->mNextMotion = -1;
    EXPECT_EQ(Think(dog), kRun);
    sActiveHero_5C1B68 = spJex_554D5C;
}

} // namespace

} // namespace DurgChaseTests
