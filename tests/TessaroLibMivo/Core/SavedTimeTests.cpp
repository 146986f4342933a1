#include "Core/SavedTime.hpp"

#include "Game/GameLoop.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace SavedTimeTests {

namespace {

constexpr s32 kMin = std::numeric_limits<s32>::min();
constexpr s32 kMax = std::numeric_limits<s32>::max();
constexpr s32 kReach = kSavedTimeReach;

class SavedTimeTest : public ::testing::Test
{
protected:
    void TearDown() override { sGnFrame_5C1B84 = mFrame; }

    u32 mFrame = sGnFrame_5C1B84;
};

TEST_F(SavedTimeTest, AFrameTimeStaysWithinReachOfTheFrameCounterAndAwayFromTheLimits)
{
    const struct
    {
        u32 frame;
        s32 saved;
        s32 restored;
    } cases[] = {
        // What the game writes comes back as it is: a delay ahead, long past, a marker.
        {1000, 1040, 1040},
        {1000, 0, 0},
        {1000, -1, -1},
        {1000, 1000 + kReach, 1000 + kReach},
        {1000, 1000 - kReach, 1000 - kReach},
        // Beyond the reach: to its edge.
        {1000, 1001 + kReach, 1000 + kReach},
        {1000, kMax, 1000 + kReach},
        {1000, kMin, 1000 - kReach},
        {0, kMin, -kReach},
        // A frame counter near the limits: never nearer them than the reach.
        {static_cast<u32>(kMax), kMax, kMax - kReach},
        {static_cast<u32>(kMax), 0, kMax - kReach},
        {0x80000000u, kMin, kMin + kReach},
        {0x80000000u, 5, kMin + kReach},
    };
    for (const auto& c : cases)
    {
        sGnFrame_5C1B84 = c.frame;
        EXPECT_EQ(SavedFrameTime(c.saved), c.restored) << "frame " << c.frame << ", saved " << c.saved;
    }
}

TEST_F(SavedTimeTest, ACountKeepsEveryValueButThoseNearTheLimits)
{
    const struct
    {
        s32 saved;
        s32 restored;
    } cases[] = {
        {0, 0},
        {-1, -1},
        {7, 7},
        {kMax - kReach, kMax - kReach},
        {kMin + kReach, kMin + kReach},
        {kMax, kMax - kReach},
        {kMin, kMin + kReach},
    };
    // The frame counter plays no part.
    for (const u32 frame : {0u, 1000u, 0x80000000u})
    {
        sGnFrame_5C1B84 = frame;
        for (const auto& c : cases)
        {
            EXPECT_EQ(SavedCount(c.saved), c.restored) << "frame " << frame << ", saved " << c.saved;
        }
    }
}

} // namespace

} // namespace SavedTimeTests
