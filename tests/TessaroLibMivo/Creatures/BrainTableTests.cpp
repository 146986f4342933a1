/*
 * Checks that a brain listed twice in a table can be saved as its first or its last index, and
 * that loading an index brings the brain back.
 */
#include "Creatures/BrainTable.hpp"

#include <gtest/gtest.h>

namespace BrainTableTests {

namespace {

// A table that lists one brain twice, as the flying guard's does.
struct Thinker
{
    void A() {}
    void B() {}
    void C() {}
};

using Fn = CreatureBrain<Thinker, void>::Fn;
const Fn kTable[] = {&Thinker::A, &Thinker::B, &Thinker::C, &Thinker::B};

TEST(BrainTable, ARepeatedBrainSavesAsItsFirstOrLastEntry)
{
    CreatureBrain<Thinker, void> brain;
    brain.Set(&Thinker::B);
    EXPECT_EQ(BrainToSaveIndex(brain, kTable, BrainIndexMatch::eFirst), 1);
    EXPECT_EQ(BrainToSaveIndex(brain, kTable, BrainIndexMatch::eLast), 3);

    ASSERT_TRUE(BrainFromSaveIndex(brain, kTable, 3));
    EXPECT_TRUE(brain.Is(&Thinker::B));
    EXPECT_FALSE(brain.Is(&Thinker::A));
    // The table holds four entries, so 4 is the first index past its end and must be refused.
    EXPECT_FALSE(BrainFromSaveIndex(brain, kTable, 4));
}

} // namespace

} // namespace BrainTableTests
