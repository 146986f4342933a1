// The hero's motion table: one handler and one animation per motion, the pad keys the handlers
// test, and what happens to a motion past the table.
#include "Animation/AnimResources.hpp"
#include "Hero/HeskJex.hpp"
#include "Input/HeskInputKeys.hpp"
#include "TessaroLibHesk/Hero/HeskJexMotionWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Hesk/HeskJexFiles.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace HeskJexMotionTableTests {

namespace {

using namespace HeskJexMotionTestSupport;
using Hesk::Jex;

TEST(HeskJexMotionTable, EachMotionHasItsOwnHandler)
{
    ASSERT_EQ(Hesk::sJex_motion_table.size(), 165u);
    ASSERT_EQ(Hesk::sJex_motion_anim_ids.size(), 165u);
    for (std::size_t i = 0; i < Hesk::sJex_motion_table.size(); ++i)
    {
        ASSERT_NE(Hesk::sJex_motion_table[i], nullptr) << i;
        for (std::size_t j = 0; j < i; ++j)
        {
            ASSERT_NE(Hesk::sJex_motion_table[i], Hesk::sJex_motion_table[j]) << i << " and " << j;
        }
    }
    const struct
    {
        s16 motion;
        Jex::TJexMotionFn handler;
    } rows[] = {
        {0, &Jex::Motion_0_Idle_423520},          {1, &Jex::Motion_1_WalkLoop_423F90},
        {2, &Jex::Motion_2_StandingTurn_426040},  {72, &Jex::Motion_72_PushWall_4292A0},
        {101, &Jex::Motion_101_LeverUse_429970},  {159, &Jex::Motion_159_Idle_RubEyes_423360},
        {164, &Jex::Motion_164_PoisonGasDeath_42A120},
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ(Hesk::sJex_motion_table[static_cast<std::size_t>(r.motion)], r.handler) << r.motion;
    }
}

TEST(HeskJexMotionTable, AnimationIdsOfPinnedMotions)
{
    const struct
    {
        s16 motion;
        s32 anim;
    } rows[] = {
        {0, 271},   {1, 375},   {2, 354},   {3, 271},   {4, 356},   {5, 356},   {6, 355},   {15, 302},
        {36, 282},  {37, 300},  {38, 76},   {59, 259},  {72, 67},   {102, 305}, {126, 329}, {130, 271},
        {140, 296}, {141, 296}, {159, 339}, {160, 340}, {161, 341}, {164, 37},
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ(Hesk::sJex_motion_anim_ids[static_cast<std::size_t>(r.motion)], r.anim) << r.motion;
    }
}

// The sample's files: every motion finds its animation's frame table in the block of the slot it
// plays from, also where its row names another block (the standing row serves three slots).
TEST(HeskJexMotionTable, EachMotionsAnimationIsInItsSlotsBlock)
{
    for (s16 motion = 0; motion < Jex::kMotionCount; ++motion)
    {
        const s32 animId = Hesk::sJex_motion_anim_ids[static_cast<std::size_t>(motion)];
        const u32 resourceId = static_cast<u32>(Jex::SlotResourceId(Jex::MotionResourceSlot(motion)));
        const u32 offset = static_cast<u32>(AnimRec_Hesk(animId).mFrameTableOffset);
        bool found = false;
        for (const Fixtures::AnimFrameTable& table : Fixtures::HeskJexAnimResource(resourceId).tables)
        {
            found = found || table.offset == offset;
        }
        EXPECT_TRUE(found) << "motion " << motion << ", animation " << animId << ", block " << resourceId;
    }
}

TEST(HeskJexMotionTable, PadKeys)
{
    namespace K = Hesk::InputKeys;
    const struct
    {
        const char* key;
        u16 value;
        u16 expected;
    } keys[] = {
        {"right", K::kRight, 0x2000}, {"left", K::kLeft, 0x8000},   {"up", K::kUp, 0x1000},
        {"down", K::kDown, 0x4000},   {"hop", K::kHop, 0x10},       {"run", K::kRun, 0x8},
        {"sneak", K::kSneak, 0x2},    {"roll", K::kRoll, 0x40},     {"throw", K::kThrow, 0x20},
        {"action", K::kAction, 0x80}, {"first speak", K::kSpeakFirst, 0x4}, {"second speak", K::kSpeakSecond, 0x1},
        {"left or right", K::kLeftOrRight, 0xA000}, {"speak enablers", K::kSpeakEnablers, 0x5},
    };
    for (const auto& k : keys)
    {
        EXPECT_EQ(k.value, k.expected) << k.key;
    }
}

using HeskJexMotionTableTest = HeskJexMotionTest;

// A motion written from outside the table's range ends the game naming it, before any call
// through the table.
TEST_F(HeskJexMotionTableTest, AMotionPastTheTableIsFatal)
{
    Jex* hero = Hero();
    for (const s16 motion : {s16{165}, s16{-1}, s16{0x7FFF}})
    {
        hero->mCurrentMotion = motion;
        const std::string fatal = Fixtures::FatalOf([&] { hero->VUpdate(); });
        EXPECT_NE(fatal.find(std::to_string(motion)), std::string::npos) << fatal;
    }
    hero->mCurrentMotion = 15;
    EXPECT_EQ(Fixtures::FatalOf([&] { hero->VUpdate(); }), "");
}

// A placeholder motion says so once and leaves the hero idle.
TEST_F(HeskJexMotionTableTest, MotionsToComeIdle)
{
    ::Logging::ForgetNotImplementedWarningsForTests();
    Fixtures::LogCapture log;
    for (const s16 motion : {s16{7}, s16{7}, s16{133}})
    {
        Jex* hero = Hero();
        hero->mCurrentMotion = motion;
        hero->mSpeedX = FP(3);
        (hero->*Hesk::sJex_motion_table[static_cast<std::size_t>(motion)])();
        EXPECT_EQ(hero->mCurrentMotion, 0);
        EXPECT_EQ(hero->mSpeedX, FixedPoint{});
    }
    s32 said = 0;
    for (const std::string& line : log.Lines())
    {
        said += line.find("Not implemented") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 2) << "once for each of the two handlers";
}

// Falling off a ledge after a knockback slides on, slowed each frame by 0.67 at his scale, never
// past standing still.
TEST_F(HeskJexMotionTableTest, AFallSlowsTheSlideByTheFallsSlowDown)
{
    const struct
    {
        FixedPoint scale;
        FixedPoint speed;
        FixedPoint after;
    } cases[] = {
        {kFullScale, FP(2), FP(2) - FP_Rounded(0.67)},
        {kFullScale, -FP(2), -FP(2) + FP_Rounded(0.67)},
        {kHalfScale, FP(2), FP(2) - FP_Multiply(kHalfScale, FP_Rounded(0.67))},
        {kFullScale, FP_Rounded(0.5), FixedPoint{}},
        {kFullScale, -FP_Rounded(0.5), FixedPoint{}},
    };
    for (const auto& c : cases)
    {
        Jex* hero = Hero(c.scale);
        hero->mCurrentLine = nullptr;
        hero->mPosY = FP(kFloorY - 100);
        hero->mCurrentMotion = 3;
        hero->mVelXDecay = FP_Rounded(0.67);
        hero->mSpeedX = c.speed;
        hero->Motion_3_Fall_42E7F0();
        EXPECT_EQ(hero->mSpeedX, c.after);
    }
}

} // namespace

} // namespace HeskJexMotionTableTests
