/*
 * Tests how InputObject turns pad words into held, pressed and released commands and a direction
 * for each frame, how it converts between console pad bits and commands, and how recorded demo
 * words replace live input on pad 0. Tests feed it through scripted pads, one Update a frame. Demo
 * timing follows the global frame counter, so the fixture sets that to a fixed start and moves it
 * on after each update.
 */
#include "Input/InputObject.hpp"

#include "Game/GameLoop.hpp"
#include "Input/InputCommands.hpp"
#include "fixtures/Common/ScriptedPads.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace InputObjectTests {

using namespace InputCommands;

namespace {

using Fixtures::ScriptedPads;

class InputObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedFrame = sGnFrame_5C1B84;
        sGnFrame_5C1B84 = 100;
    }
    void TearDown() override { sGnFrame_5C1B84 = mSavedFrame; }

    // Runs one game frame. The counter goes up after Update, so the first call sees frame 100;
    // without that step a demo command would never run out.
    void Frame(u32 pad0, u32 pad1 = 0)
    {
        mPads.mPads[0] = pad0;
        mPads.mPads[1] = pad1;
        mInput.Update(mPads);
        sGnFrame_5C1B84++;
    }

    InputObject mInput;
    ScriptedPads mPads;
    u32 mSavedFrame = 0;
};

// Packs one demo command: pad bits in the upper 16 bits, the length in frames in the lower 15, and
// the end mark in bit 15. A length of 3 with the mark gives a low half of 0x8003. Lengths must
// stay below 0x8000 or they would set the mark themselves.
u32 DemoWord(u32 padBits, u32 frames, bool last = false)
{
    return (padBits << 16) | frames | (last ? 0x8000u : 0u);
}

} // namespace

TEST(InputConversionTest, ConsolePadBitsToCommands)
{
    // L1 or L2 turns a face button into a word and drops the button's own command: triangle alone
    // is eJump, with L1 eVoxcall1, with L2 eVoxcall6. Directions pass through beside a word, but
    // not beside a chant.
    const struct
    {
        u32 pad;
        u32 command;
    } cases[] = {
        {0, 0},
        {PsxPadBits::eUp | PsxPadBits::eLeft, eUp | eLeft},
        {PsxPadBits::eDown | PsxPadBits::eRight, eDown | eRight},
        {PsxPadBits::eR1, eRun},
        {PsxPadBits::eR2 | PsxPadBits::eSquare, eSneak | eAction},
        {PsxPadBits::eTriangle | PsxPadBits::eCircle | PsxPadBits::eCross, eJump | eThrow | eFart},
        {PsxPadBits::eL1 | PsxPadBits::eTriangle, eVoxcall1},
        {PsxPadBits::eL1 | PsxPadBits::eSquare | PsxPadBits::eCircle, eVoxcall2 | eVoxcall4},
        {PsxPadBits::eL1 | PsxPadBits::eCross, eVoxcall3},
        {PsxPadBits::eL2 | PsxPadBits::eCross, eVoxcall5},
        {PsxPadBits::eL2 | PsxPadBits::eTriangle, eVoxcall6},
        {PsxPadBits::eL2 | PsxPadBits::eCircle, eVoxcall7},
        {PsxPadBits::eL2 | PsxPadBits::eSquare | PsxPadBits::eUp, eVoxcall8 | eUp},
        // Two shoulder buttons: the chant alone, whatever else is held.
        {PsxPadBits::eL1 | PsxPadBits::eL2, eChant},
        {PsxPadBits::eR1 | PsxPadBits::eR2 | PsxPadBits::eUp | PsxPadBits::eCross, eChant},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(InputObject::PsxButtonsToKeyboardInput_45EE40(c.pad), c.command) << std::hex << c.pad;
    }
}

TEST(InputConversionTest, CommandsToConsolePadBits)
{
    // The way back gives the button pair that makes the command. Triangle is 0x10 and L1 0x04, so
    // eVoxcall1 is 0x14; eChant is L1 and L2 together, 0x05.
    const struct
    {
        u32 command;
        u8 pad;
    } cases[] = {
        {eChant, 0x05},
        {eJump, 0x10},
        {eThrow, 0x20},
        {eFart, 0x40},
        {eAction, 0x80},
        {eVoxcall1, 0x14},
        {eVoxcall2, 0x84},
        {eVoxcall3, 0x44},
        {eVoxcall4, 0x24},
        {eVoxcall5, 0x41},
        {eVoxcall6, 0x11},
        {eVoxcall7, 0x21},
        {eVoxcall8, 0x81},
        {eJump | eFart, 0x50},
        // Only eight pad bits fit: directions, run and sneak are lost.
        {eUp | eLeft | eRun | eSneak, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(static_cast<u8>(InputObject::KeyboardInputToPsxButtons_45EF70(static_cast<s32>(c.command))), c.pad)
            << std::hex << c.command;
    }
}

TEST_F(InputObjectTest, HeldPressedReleasedAndDirection)
{
    Frame(eUp | eRight | eJump, eFart);
    EXPECT_EQ(mInput.mPads[0].mHeld, eUp | eRight | eJump);
    EXPECT_EQ(mInput.mPads[0].mPressed, eUp | eRight | eJump);
    EXPECT_EQ(mInput.mPads[0].mReleased, 0u);
    EXPECT_EQ(mInput.mPads[0].mDir, 32);
    EXPECT_EQ(mInput.mPads[1].mPressed, static_cast<u32>(eFart));

    // Pressed holds the bits that are new since the last frame, released those that went away. Up
    // is held in both frames, so it is in neither.
    Frame(eUp | eAction);
    EXPECT_EQ(mInput.mPads[0].mPrevious, eUp | eRight | eJump);
    EXPECT_EQ(mInput.mPads[0].mPressed, static_cast<u32>(eAction));
    EXPECT_EQ(mInput.mPads[0].mReleased, eRight | eJump);
    EXPECT_EQ(mInput.mPads[0].mDir, 64);
    EXPECT_EQ(mInput.mPads[1].mReleased, static_cast<u32>(eFart));
    // Only eAction of the two is held: one matching bit is enough.
    EXPECT_TRUE(mInput.IsHeld(eAction | eThrow));
    EXPECT_TRUE(mInput.IsPressed(eAction));
    EXPECT_TRUE(mInput.IsReleased(eJump));
    EXPECT_FALSE(mInput.IsHeld(eJump));

    // The direction is an angle with 256 steps to the circle, counted from right through up: 64 is
    // up, 128 left, 192 down, diagonals halfway between. Opposite directions cancel out. No
    // direction gives 0 as well, the same as right, so mDir alone cannot tell the two apart.
    const struct
    {
        u32 held;
        u8 dir;
    } directions[] = {
        {0, 0},
        {eRight, 0},
        {eUp, 64},
        {eUp | eLeft, 96},
        {eLeft, 128},
        {eDown | eLeft, 160},
        {eDown, 192},
        {eDown | eRight, 224},
        {eUp | eDown, 0},
        {eLeft | eRight | eUp, 64},
    };
    for (const auto& d : directions)
    {
        Frame(d.held);
        EXPECT_EQ(mInput.mPads[0].mDir, d.dir) << d.held;
    }
}

TEST_F(InputObjectTest, DemoCommandsDrivePadZeroUntilTheEndMark)
{
    // The first two words are not played; commands begin at the third.
    std::vector<u32> demo = {0xAAAA, 0xBBBB, DemoWord(PsxPadBits::eRight, 2), DemoWord(PsxPadBits::eCross, 1),
                             DemoWord(PsxPadBits::eTriangle, 3, true)};
    u32* data = demo.data();
    mInput.SetDemoResource_45F1E0(&data, static_cast<u32>(demo.size()));
    EXPECT_TRUE(mInput.Is_Demo_Playing_45F220());

    // Frames 100 and 101: right; 102: cross; 103 reads the last command, which ends the demo.
    Frame(0, eJump);
    EXPECT_EQ(mInput.mPads[0].mHeld, static_cast<u32>(eRight));
    EXPECT_EQ(mInput.mPads[1].mHeld, static_cast<u32>(eJump)) << "pad 1 stays live";
    Frame(0);
    EXPECT_EQ(mInput.mPads[0].mHeld, static_cast<u32>(eRight));
    Frame(0);
    EXPECT_EQ(mInput.mPads[0].mHeld, static_cast<u32>(eFart));
    EXPECT_EQ(mInput.mPads[0].mPressed, static_cast<u32>(eFart));
    EXPECT_EQ(mInput.mPads[0].mReleased, static_cast<u32>(eRight));
    Frame(0);
    // The word with the end mark is not played: its triangle never shows up as eJump, and pad 0 is
    // back on live input, which is 0.
    EXPECT_FALSE(mInput.Is_Demo_Playing_45F220());
    EXPECT_EQ(mInput.mPads[0].mHeld, 0u);
}

TEST_F(InputObjectTest, TouchingTheControlsEndsTheDemoAndLeavesTheRestOfTheFrame)
{
    std::vector<u32> demo = {0, 0, DemoWord(PsxPadBits::eRight, 50)};
    u32* data = demo.data();
    mInput.SetDemoResource_45F1E0(&data, static_cast<u32>(demo.size()));
    bLongerTimeoutToNextDemo_5C1B9A = 1;
    // Pad 1 input does not end a demo; the next frame does it with input on pad 0. The command
    // lasts 50 frames, so it cannot have run out by itself.
    Frame(0, eFart);
    ASSERT_EQ(mInput.mPads[0].mHeld, static_cast<u32>(eRight));

    Frame(eJump, eAction);
    EXPECT_FALSE(mInput.Is_Demo_Playing_45F220());
    EXPECT_EQ(bLongerTimeoutToNextDemo_5C1B9A, 0);
    EXPECT_EQ(mInput.mPads[0].mHeld, static_cast<u32>(eJump)) << "the real input of that frame is used";
    EXPECT_EQ(mInput.mPads[0].mPressed, static_cast<u32>(eRight)) << "pressed, released and direction are left as they were";
    EXPECT_EQ(mInput.mPads[1].mHeld, static_cast<u32>(eFart)) << "pad 1 is not updated in that frame";
}

TEST_F(InputObjectTest, DemoDataWithoutAnEndMarkStopsAtItsLastWord)
{
    std::vector<u32> demo = {0, 0, DemoWord(PsxPadBits::eRight, 1)};
    u32* data = demo.data();
    mInput.SetDemoResource_45F1E0(&data, static_cast<u32>(demo.size()));
    Frame(0);
    EXPECT_TRUE(mInput.Is_Demo_Playing_45F220());
    // The one-frame command is used up and the word count given with the data is reached, so
    // playback ends instead of reading past the vector.
    Frame(0);
    EXPECT_FALSE(mInput.Is_Demo_Playing_45F220());
    EXPECT_EQ(mInput.mPads[0].mHeld, 0u);
}

} // namespace InputObjectTests
