#include "Animation/AnimateAll.hpp"
#include "Animation/CopiedFramePlacement.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SharedAnimationRulesTests {

namespace {

struct FakeAnimation
{
    void Decode() { ++decodes; }
    u32 flags = 0x2;
    s16 mFrameChangeCounter = 0;
    s32 decodes = 0;
};

struct FakeList
{
    s32 Size() const { return static_cast<s32>(items.size()); }
    FakeAnimation* ItemAt(s32 i) const { return items[static_cast<std::size_t>(i)]; }
    std::vector<FakeAnimation*> items;
};

} // namespace

TEST(SharedAnimationRules, CopiedFramesFollowTheSourcesMirroringAndSwap)
{
    struct Case
    {
        bool flipX, flipY, swapXY;
        s32 x, y;
    };
    // From (100, 50): offset (-3, -5), size 10 x 6.
    const Case cases[] = {
        {false, false, false, 97, 45}, {true, false, false, 93, 45}, {false, true, false, 97, 49},
        {false, false, true, 95, 43},  {true, true, true, 99, 47},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.flipX << c.flipY << c.swapXY);
        const CopiedFramePlace place = PlaceCopiedFrame(100, 50, -3, -5, 10, 6, c.flipX, c.flipY, c.swapXY);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
    }
}

TEST(SharedAnimationRules, TheStepRunsTheCountersEachGameRuns)
{
    struct Case
    {
        FrameCounterRule rule;
        s16 counter;
        s16 after;
        s32 decodes;
    };
    const Case cases[] = {
        {FrameCounterRule::eNonZero, 1, 0, 1},  {FrameCounterRule::ePositive, 1, 0, 1},
        {FrameCounterRule::eNonZero, 3, 2, 0},  {FrameCounterRule::eNonZero, 0, 0, 0},
        {FrameCounterRule::eNonZero, -1, -2, 0}, {FrameCounterRule::ePositive, -1, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.counter);
        FakeAnimation anim;
        anim.mFrameChangeCounter = c.counter;
        FakeAnimation stopped;
        stopped.flags = 0;
        stopped.mFrameChangeCounter = 1;
        FakeAnimation afterNull;
        afterNull.mFrameChangeCounter = 1;
        FakeList list{{&stopped, &anim, nullptr, &afterNull}};
        AnimateAllOf(&list, &FakeAnimation::flags, 0x2u, &FakeAnimation::Decode, c.rule);
        EXPECT_EQ(anim.mFrameChangeCounter, c.after);
        EXPECT_EQ(anim.decodes, c.decodes);
        EXPECT_EQ(stopped.mFrameChangeCounter, 1);
        EXPECT_EQ(afterNull.mFrameChangeCounter, 1);
    }
}

} // namespace SharedAnimationRulesTests
