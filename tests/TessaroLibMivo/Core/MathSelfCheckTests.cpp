#include "Core/MathSelfCheck.hpp"

#include "Math/Math.hpp"

#include <gtest/gtest.h>

namespace MathSelfCheckTests {

namespace {

// Runs the start-up check the way start-up does: a failed assertion throws. It must leave the
// seed where it was, or a recording made after start-up would not repeat.
TEST(MathSelfCheckTest, PassesWithThrowOnFailureAndLeavesTheSeed)
{
    const u8 savedSeed = sRandomSeed_5D1E10;
    Mivo_SetRndSeed(123);

    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::MathSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);

    EXPECT_FALSE(threw);
    EXPECT_EQ(123, sRandomSeed_5D1E10);
    Mivo_SetRndSeed(savedSeed);
}

} // namespace

} // namespace MathSelfCheckTests
