#include "Core/PrimitivesSelfCheck.hpp"

#include <gtest/gtest.h>

namespace PrimitivesSelfCheckTests {

namespace {

// Runs the start-up check the way start-up does: a failed assertion throws.
TEST(PrimitivesSelfCheckTest, PassesWithThrowOnFailure)
{
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::PrimitivesSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
}

} // namespace

} // namespace PrimitivesSelfCheckTests
