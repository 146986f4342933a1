/*
 * Console lines that act on the hero are run against one built by the Jex fixture, with the result
 * read from his state, the message list and the recorded sounds. The motion test covers numbers
 * that are accepted, numbers without an animation and a number out of range. The ring test checks
 * the sound and then removes the ring it made. Messages are global, so they are cleared around
 * each test and again before each motion line.
 */
#include "Menus/DebugConsoleCommands.hpp"

#include "Effects/AbilityRing.hpp"
#include "Menus/DebugMsg.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DebugConsoleMotionTests {

namespace {

class DebugConsoleMotionTest : public JexTesting::JexTest
{
protected:
    void SetUp() override
    {
        JexTesting::JexTest::SetUp();
        sDebugConsoleMessages.clear();
    }
    void TearDown() override
    {
        sDebugConsoleMessages.clear();
        JexTesting::JexTest::TearDown();
    }
};

TEST_F(DebugConsoleMotionTest, TheHerosMotionIsSetWhenItsAnimationIsThere)
{
    Jex* hero = MakeHero();
    sControlledCharacter_5C1B8C = hero;
    // Starts at a motion none of the cases ask for, so that "motion 0" shows as a real change.
    hero->mCurrentMotion = 5;

    // The cases share one hero and depend on their order: the two refused lines expect 1 because
    // "motion 1" ran just before them.
    const struct
    {
        const char* line;
        s16 motion;
        const char* message;
    } cases[] = {
        {"motion 0", 0, "Set motion to 0"},
        {"motion 1", 1, "Set motion to 1"},
        // Past the hero's motions there is no animation: he keeps the one he has.
        {"motion 200", 1, "Cannot set motion to 200! Resource NULL"},
        {"motion 32767", 1, "Cannot set motion to 32767! Resource NULL"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        sDebugConsoleMessages.clear();
        DebugConsole_ExecuteLine(c.line);
        EXPECT_EQ(c.motion, hero->mCurrentMotion);
        // Must stop the test on failure, since front() on an empty list is undefined.
        ASSERT_EQ(1u, sDebugConsoleMessages.size());
        const DebugConsoleMessage& msg = sDebugConsoleMessages.front();
        EXPECT_EQ(c.message, msg.mText);
        EXPECT_EQ(150, msg.mTimer);
        EXPECT_EQ(127, msg.mRed);
        EXPECT_EQ(127, msg.mGreen);
        EXPECT_EQ(0, msg.mBlue);
    }

    // A number outside what a motion can be is refused before the hero is asked.
    sDebugConsoleMessages.clear();
    // 40000 is above 32767, the largest s16, so it fails as a number. 32767 itself passes that
    // check and fails later, for want of an animation.
    DebugConsole_ExecuteLine("motion 40000");
    EXPECT_EQ(1, hero->mCurrentMotion);
    ASSERT_EQ(1u, sDebugConsoleMessages.size());
    EXPECT_EQ("Invalid number: 40000", sDebugConsoleMessages.front().mText);
}

// "ring" emits its ring at the hero and plays sound 17 at volume 25, pitch 2650.
TEST_F(DebugConsoleMotionTest, ARingPlaysItsSound)
{
    Jex* hero = MakeHero();
    sControlledCharacter_5C1B8C = hero;
    // Created before the command runs so that the ring's sound is recorded.
    Fixtures::SoundCalls sounds;
    DebugConsole_ExecuteLine("ring 0");
    EXPECT_EQ(sounds.Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{17, 25, 2650, 0x10000}}));
    for (AbilityRing* ring : Fixtures::ObjectsOfType<AbilityRing>(MivoTypes::eAbilityRing_104))
    {
        // Taken off the object list before the delete, so that the list is not left pointing at a
        // freed ring.
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(ring);
        delete ring;
    }
}

} // namespace

} // namespace DebugConsoleMotionTests
