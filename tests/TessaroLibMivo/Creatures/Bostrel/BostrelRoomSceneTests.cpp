// The sample's pacing room: what it holds, the boss standing on its floor where its record says,
// seeing the hero in front of it, and walking to and fro along its floor.
#include "Creatures/Bostrel/Bostrel.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace BostrelRoomSceneTests {

namespace {

using BostrelRoomTableTest = RoomSceneTesting::CameraTableTest;

TEST_P(BostrelRoomTableTest, TheRoomBuildsWhatTheCameraTableSaysItHolds)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(ExpectWhatTheTableSaysItHolds(
        {{"doors", CountOfType<Door, MivoTypes::eDoor_33>}, {"bosses", CountOfType<Bostrel, MivoTypes::eBostrel_67>}},
        {{Fixtures::kSampleBostrelCamera, {1, 1}}}));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleBostrelRoom, BostrelRoomTableTest, ::testing::Values(Fixtures::kSampleBostrelCamera));

constexpr s32 kUnit = 0x10000;

class BostrelRoomTest : public RoomSceneTesting::RoomTest<Fixtures::kSampleBostrelCamera>
{
protected:
    // The room's one boss after the first frame; null (a failure) without it.
    Bostrel* TheBoss()
    {
        if (Game_Loop_RunOneFrame())
        {
            ADD_FAILURE() << "the loop asked to quit";
            return nullptr;
        }
        const std::vector<Bostrel*> bosses = Fixtures::ObjectsOfType<Bostrel>(MivoTypes::eBostrel_67);
        EXPECT_EQ(bosses.size(), 1u);
        return bosses.empty() ? nullptr : bosses.front();
    }

    // The hero standing on the room's floor at x, the character the boss looks for.
    static Jex* HeroAt(s16 x)
    {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        hero->mPosX = FP_FromInteger(x);
        hero->mPosY = FP_FromInteger(Fixtures::SampleBostrelFloorY());
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;
        return hero;
    }
};

TEST_F(BostrelRoomTest, TheBossStandsOnTheFloorFacingLeftAndCanBePossessed)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<Bostrel*> bosses = Fixtures::ObjectsOfType<Bostrel>(MivoTypes::eBostrel_67);
    ASSERT_EQ(bosses.size(), 1u);
    const Bostrel* boss = bosses.front();
    EXPECT_EQ(FP_GetExponent(boss->mPosX), Fixtures::SampleBostrelX());
    // The floor probe from the record's top finds the floor and leaves the boss a fraction above it.
    const s32 floor = Fixtures::SampleBostrelFloorY() * kUnit;
    EXPECT_LT(boss->mPosY.fpValue, floor);
    EXPECT_GT(boss->mPosY.fpValue, floor - kUnit);
    EXPECT_NE(boss->mCollisionLine, nullptr);
    EXPECT_NE(boss->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX, 0u);
    EXPECT_NE(boss->mLivingFlags & BaseZaduzGameObject::kCanBePossessed, 0);
    EXPECT_TRUE(boss->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(boss->mPathRecordCopy.mBehaviour, 1);
    EXPECT_EQ(boss->mPathRecordCopy.mHelpSwitchId, static_cast<s16>(Fixtures::kSampleBostrelHelpSwitch));
}

// Facing left from the middle of the floor, the boss with the hero two steps to its left or right.
struct SightCase
{
    const char* what;
    s16 dx;
    s16 panics;
};

class BostrelRoomSightTest : public BostrelRoomTest, public ::testing::WithParamInterface<SightCase>
{
};

TEST_P(BostrelRoomSightTest, TheBossOnItsFloorSeesTheHeroInFrontOfItAndNotBehindIt)
{
    const SightCase& c = GetParam();
    ASSERT_FALSE(HasFatalFailure());
    Bostrel* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    Jex* hero = HeroAt(static_cast<s16>(Fixtures::SampleBostrelX() + c.dx));
    EXPECT_EQ(Bostrel::IsLineOfSightBetween_4403B0(boss, hero), 1) << "the floor does not hide him";
    EXPECT_EQ(boss->ShouldPanic_440200(0), c.panics);
    // Its brain, in the frames after, takes fright only at the hero it faces, and says "hey".
    bool panicked = false;
    for (int frame = 0; frame < 10 && !panicked; ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        panicked = boss->BrainIs(&Bostrel::Brain_1_Panic_4412F0);
    }
    EXPECT_EQ(panicked, c.panics != 0);
    if (panicked)
    {
        EXPECT_EQ(boss->mSpeechWord, BostrelSpeak::eHey_0);
    }
}

INSTANTIATE_TEST_SUITE_P(SampleBostrelRoom, BostrelRoomSightTest,
                         ::testing::Values(SightCase{"inFront", -100, 1}, SightCase{"behind", 100, 0}),
                         [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.what); });

TEST_F(BostrelRoomTest, TheBossWalksToAndFroAlongItsFloor)
{
    Bostrel* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    const s32 startX = boss->mPosX.fpValue;
    const s32 floor = Fixtures::SampleBostrelFloorY() * kUnit;
    s32 leftmost = startX;
    s32 rightmost = startX;
    int turns = 0;
    bool facedLeft = (boss->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    bool walkedRight = false;
    for (int frame = 0; frame < 900; ++frame)
    {
        const s32 before = boss->mPosX.fpValue;
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_NE(boss->mCollisionLine, nullptr) << "frame " << frame;
        ASSERT_GT(boss->mPosY.fpValue, floor - kUnit) << "frame " << frame;
        ASSERT_LE(boss->mPosY.fpValue, floor) << "frame " << frame;
        const bool facesLeft = (boss->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
        turns += facesLeft != facedLeft ? 1 : 0;
        facedLeft = facesLeft;
        walkedRight = walkedRight || boss->mPosX.fpValue > before;
        leftmost = std::min(leftmost, boss->mPosX.fpValue);
        rightmost = std::max(rightmost, boss->mPosX.fpValue);
    }
    EXPECT_TRUE(walkedRight);
    EXPECT_GE(turns, 2);
    // Out from the middle towards either end of its floor.
    EXPECT_LT(leftmost, startX - 100 * kUnit);
    EXPECT_GT(rightmost, startX + 100 * kUnit);
    EXPECT_TRUE(boss->BrainIs(&Bostrel::Brain_0_Calm_WalkAround_440B40)) << "no one frightened it";
}

} // namespace

} // namespace BostrelRoomSceneTests
