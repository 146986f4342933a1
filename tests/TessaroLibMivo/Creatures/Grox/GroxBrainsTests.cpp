/*
 * Checks that a guard's brain, its save index, its debug name and its function data agree with one
 * another. The brain table and the function data are two arrays read with the same index, so an
 * entry added or moved in one without the other fails here. The first tests send indices through a
 * guard and read them back, including refused ones and a brain that has no entry. The later ones
 * run the empty brains and count their warnings in the captured log, and look up a brain in a
 * table that lacks it, which must end the process.
 */
#include "Creatures/Grox/Grox.hpp"
#include "Logging/Logging.hpp"
#include "TessaroLibMivo/Core/LogToStderr.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace GroxBrainsTests {

namespace {

s32 CountLines(const Fixtures::LogCapture& log, const std::string& a, const std::string& b)
{
    // Both texts must stand in the same line, in either order; a line with only one of them does
    // not count.
    const auto lines = log.Lines();
    return static_cast<s32>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    }));
}

TEST(GroxBrains, EveryBrainSavesAsItsOwnIndexAndComesBack)
{
    Grox guard;
    for (s32 index = 0; index < Grox::kBrainCount; index++)
    {
        ASSERT_TRUE(guard.SetBrainFromSaveIndex(index));
        EXPECT_TRUE(guard.BrainIs(sGrox_brain_table[index])) << index;
        EXPECT_EQ(guard.BrainSaveIndex(), index);
        // Addresses are compared, so the lookup has to return the very entry at this index and not
        // another with the same contents.
        EXPECT_EQ(&GetOriginalFn(sGrox_brain_table[index], sGroxBrainFunctionData), &sGroxBrainFunctionData[index]);
    }
}

TEST(GroxBrains, AnIndexOutsideTheTableIsRefusedAndLeavesTheBrain)
{
    Grox guard;
    guard.SetBrain(&Grox::Brain_Walking_21_4BE0C0);
    for (s32 index : {-1, 36, 32767})
    {
        EXPECT_FALSE(guard.SetBrainFromSaveIndex(index)) << index;
        EXPECT_TRUE(guard.BrainIs(&Grox::Brain_Walking_21_4BE0C0));
    }
}

TEST(GroxBrains, ABrainInNoEntrySavesAsZero)
{
    Grox guard;
    // 0 is also the index of Brain_Death_0, so a saved 0 does not tell a brain without an entry
    // from that one.
    EXPECT_EQ(guard.BrainSaveIndex(), 0);
}

TEST(GroxBrains, DebugNamesFollowTheFunctionsExceptTheRenamedFive)
{
    const struct
    {
        s32 index;
        const char* name;
    } cases[] = {
        {0, "Brain_Death_0"},
        {4, "Brain_ListeningToBostrel_4"},
        {5, "Brain_Empty_5"},
        {10, "Brain_EnemyDead_10"},
        {11, "Brain_KilledEnemy_10"},
        {17, "Brain_Chasing2_17"},
        {18, "Brain_Chasing1_18"},
        {28, "Brain_ShootingFromBackground_28"},
        {30, "Brain_SpottedEnemyFromBackground_30"},
        {33, "Brain_Paused_33"},
        {35, "Brain_GameEnder_35"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(sGroxBrainFunctionData[c.index].mName, c.name);
        EXPECT_TRUE(sGroxBrainFunctionData[c.index].mOurFn == sGrox_brain_table[c.index]) << c.index;
    }
}

TEST(GroxBrains, AnEmptyBrainWarnsOnceUnderItsOwnNameAndReturnsZero)
{
    const struct
    {
        s32 index;
        const char* function;
    } cases[] = {
        {5, "Grox::Brain_Empty_5_4B3220"},   {6, "Grox::Brain_Empty_6_4B3420"},
        {8, "Grox::Brain_Empty_8_4B3120"},   {9, "Grox::Brain_Empty_9_4B3440"},
        {26, "Grox::Brain_Empty_26_4BF620"}, {27, "Grox::Brain_Empty_27_4BF600"},
    };
    // The warning comes once per function, so earlier runs in the same process must be forgotten
    // or the count could be 0.
    Logging::ForgetNotImplementedWarningsForTests();
    Fixtures::LogCapture log;
    Grox guard;
    for (const auto& c : cases)
    {
        ASSERT_TRUE(guard.SetBrainFromSaveIndex(c.index));
        for (s32 frame = 0; frame < 3; frame++)
        {
            // 77 is written before each frame so that a 0 afterwards must come from this run of
            // the brain.
            guard.mBrainSubState = 77;
            guard.RunBrain();
            EXPECT_EQ(guard.mBrainSubState, 0) << c.function;
        }
        EXPECT_EQ(CountLines(log, c.function, "Not implemented"), 1) << c.function;
    }
}

TEST(GroxBrainsDeathTest, ABrainMissingFromTheTableEndsTheProgram)
{
    const BrainFunctionData<Grox, s16> withoutWalking[] = {
        {&Grox::Brain_Death_0_4BBFB0, "Brain_Death_0"},
        {&Grox::Brain_Paused_33_4B8DD0, "Brain_Paused_33"},
    };
    EXPECT_DEATH(
        {
            SendLogToStderr();
            GetOriginalFn(&Grox::Brain_Walking_21_4BE0C0, withoutWalking);
        },
        "GetOriginalFn.*Couldn't find brain in the brain table!");
}

} // namespace

} // namespace GroxBrainsTests
