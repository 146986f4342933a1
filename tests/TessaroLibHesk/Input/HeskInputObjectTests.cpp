/*
 * Checks how shared command bits and the first game's pad bits turn into each other, how commands
 * get their key names and bindings, and how the input object behaves frame by frame. In the frame
 * tests scripted shared pads go through Update, which fills pad 0's held, pressed, released and
 * direction fields, and a playing demo puts its own words in their place. Much of the state is
 * global (active controller, frame count, gamepad switch, name tables, key states), so the
 * fixtures set what they rely on before each test. The frame count must move on after each update,
 * as it does in the game loop.
 */
#include "Input/HeskInputObject.hpp"

#include "Game/HeskGameLoop.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Hesk/HeskDemoBlock.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace HeskInputObjectTests {

namespace {

namespace Shared = ::InputCommands;
using namespace Hesk::InputCommands;
using Fixtures::HeskDemoWord;

constexpr u16 kL2 = eSpeakSecondModifier;
constexpr u16 kL1 = eSpeakFirstModifier;

struct SharedCase
{
    u32 shared;
    u16 pad;
};

struct PadCase
{
    u32 pad;
    u32 shared;
};

} // namespace

// A voice command becomes a modifier plus a face button, and just one such pair is produced
// however many are asked for. Plain buttons and back are added to the pair, but the cheat bit is
// dropped when a pair or back is present: eVoxcall8 with eCheatToggle gives only kL2 | eAction.
TEST(HeskInputConversionTest, SharedCommandsBecomePadBits)
{
    const SharedCase cases[] = {
        {0, 0},
        {Shared::eUp, eUp},
        {Shared::eRight, eRight},
        {Shared::eDown, eDown},
        {Shared::eLeft, eLeft},
        {Shared::eRun, eRun},
        {Shared::eJump, eJump},
        {Shared::eSneak, eSneak},
        {Shared::eThrow, eThrow},
        {Shared::eFart, eFartRoll},
        {Shared::eAction, eAction},
        {Shared::eBack, eBack},
        {Shared::eConfirm, eConfirm},
        {Shared::ePause, ePause},
        {Shared::eVoxcall1, kL1 | eJump},
        {Shared::eVoxcall2, kL1 | eAction},
        {Shared::eVoxcall3, kL1 | eFartRoll},
        {Shared::eVoxcall4, kL1 | eThrow},
        {Shared::eVoxcall5, kL2 | eFartRoll},
        {Shared::eVoxcall6, kL2 | eJump},
        {Shared::eVoxcall7, kL2 | eThrow},
        {Shared::eVoxcall8, kL2 | eAction},
        {Shared::eCheatToggle, eCheat},
        // Nothing of their own here.
        {Shared::eChant | Shared::eSpeak1 | Shared::eSpeak2, 0},
        // One combination at most, the first in speak order; then back before the cheat key.
        {Shared::eVoxcall1 | Shared::eVoxcall5, kL1 | eJump},
        {Shared::eVoxcall4 | Shared::eVoxcall2, kL1 | eAction},
        {Shared::eVoxcall8 | Shared::eVoxcall6, kL2 | eJump},
        {Shared::eVoxcall8 | Shared::eCheatToggle, kL2 | eAction},
        {Shared::eBack | Shared::eCheatToggle, eBack},
        {Shared::eVoxcall7 | Shared::eBack, kL2 | eThrow | eBack},
        {Shared::eUp | Shared::eRight | Shared::eRun, eUp | eRight | eRun},
    };
    for (const SharedCase& c : cases)
    {
        EXPECT_EQ(Hesk::ConvertSharedToPadBits(c.shared), c.pad) << std::hex << "shared 0x" << c.shared;
    }
}

// This is not the exact inverse of the other conversion. kL1 | eJump gives eVoxcall1 and also
// eJump and eSpeak1, because no rule hides another, and both modifiers together give eChant, which
// the other direction turns into 0.
TEST(HeskInputConversionTest, PadBitsBecomeSharedCommands)
{
    const PadCase cases[] = {
        {0, 0},
        {eUp, Shared::eUp},
        {eRight, Shared::eRight},
        {eDown, Shared::eDown},
        {eLeft, Shared::eLeft},
        {eRun, Shared::eRun},
        {eJump, Shared::eJump},
        {eSneak, Shared::eSneak},
        {eThrow, Shared::eThrow},
        {eFartRoll, Shared::eFart},
        {eAction, Shared::eAction},
        {eBack, Shared::eBack},
        {eConfirm, Shared::eConfirm},
        {ePause, Shared::ePause},
        {eCheat, Shared::eCheatToggle},
        {kL1, Shared::eSpeak1},
        {kL2, Shared::eSpeak2},
        // Every rule that applies: the buttons' own commands come along with the combination.
        {kL1 | kL2, Shared::eChant | Shared::eSpeak1 | Shared::eSpeak2},
        {kL1 | eJump, Shared::eVoxcall1 | Shared::eJump | Shared::eSpeak1},
        {kL1 | eAction, Shared::eVoxcall2 | Shared::eAction | Shared::eSpeak1},
        {kL1 | eFartRoll, Shared::eVoxcall3 | Shared::eFart | Shared::eSpeak1},
        {kL1 | eThrow, Shared::eVoxcall4 | Shared::eThrow | Shared::eSpeak1},
        {kL2 | eFartRoll, Shared::eVoxcall5 | Shared::eFart | Shared::eSpeak2},
        {kL2 | eJump, Shared::eVoxcall6 | Shared::eJump | Shared::eSpeak2},
        {kL2 | eThrow, Shared::eVoxcall7 | Shared::eThrow | Shared::eSpeak2},
        {kL2 | eAction, Shared::eVoxcall8 | Shared::eAction | Shared::eSpeak2},
        {0x41, 0x4000 + 0x200 + 0x1000000},
    };
    for (const PadCase& c : cases)
    {
        EXPECT_EQ(Hesk::ConvertPadBitsToShared(c.pad), c.shared) << std::hex << "pad 0x" << c.pad;
    }
}

// The group number has up in bit 0, right in bit 1, down in bit 2 and left in bit 3. The angle is
// a byte with 256 steps to the circle, counted from right through up: group 3, up and right, gives
// 0x20, and group 12, down and left, gives 0xA0. Opposite directions and groups of three or more
// give 0, which is also the answer for right and for nothing held.
TEST(HeskInputConversionTest, DirectionTableByGroupOfUpRightDownLeft)
{
    const u8 expected[16] = {0, 0x40, 0, 0x20, 0xC0, 0, 0xE0, 0, 0x80, 0x60, 0, 0, 0xA0, 0, 0, 0};
    for (u32 group = 0; group < 16; ++group)
    {
        EXPECT_EQ(Hesk::PadDirectionOf(group), expected[group]) << "group " << group;
    }
    // 0x13 & 0xF is 3, up and right again.
    EXPECT_EQ(Hesk::PadDirectionOf(0x13), 0x20) << "only the low four bits count";
}

// Fills the global name tables so that a returned string shows both which table was read and which
// bit was looked up.
class HeskButtonNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A name per bit: "k<bit>" on the keyboard, "g<bit>" on the gamepad but for the jump bit.
        for (s32 bit = 0; bit < 32; ++bit)
        {
            std::snprintf(sKeyboardDisplayKeyNames_5C9E30[bit], kDisplayNameSize, "k%d", bit);
            std::snprintf(sGamepadDisplayKeyNames_5C9798[bit], kDisplayNameSize, "g%d", bit);
        }
        // Bit 8 is the jump command, code 9. Its empty gamepad name is what the fallback test
        // needs.
        sGamepadDisplayKeyNames_5C9798[8][0] = '\0';
        ::Input_SetJoyStickEnabled(false);
    }
};

// The pad word is turned into shared bits first, and the first of them in the naming order
// decides. That order isn't bit order: with eAction and eFartRoll both set, code 10 wins over code
// 6. Words that match nothing in the order get code 1, the same name as up.
TEST_F(HeskButtonNameTest, TheFirstSharedBitInNamingOrderNamesTheCommand)
{
    const struct
    {
        u32 pad;
        s32 code; // the shared one-character key code: bit number plus 1
    } cases[] = {
        {eUp, 1},
        {eDown, 2},
        {eLeft, 3},
        {eRight, 4},
        {eRun, 5},
        {eJump, 9},
        {eSneak, 7},
        {eThrow, 8},
        {eFartRoll, 10},
        {eAction, 6},
        {kL1 | kL2, 19},
        {kL1, 24},
        {kL2, 25},
        {eConfirm, 21},
        {eBack, 22},
        // The naming order, where two bits are set.
        {eUp | eDown, 1},
        {eRun | eSneak, 5},
        {eSneak | eJump, 9},
        {eSneak | eThrow, 7},
        {eAction | eFartRoll, 10},
        {eAction | kL1 | kL2, 6},
        {kL2 | eConfirm, 25},
        {eConfirm | eBack, 21},
        // L2 and cross: fart comes before the second speak modifier; speak 5 has no name.
        {0x41, 10},
        // Not in the naming order: pause, the cheat key, nothing.
        {ePause, 1},
        {eCheat, 1},
        {0, 1},
    };
    for (const auto& c : cases)
    {
        // Codes count from 1 and the name tables from 0: eRun has code 5, so its name is k4.
        EXPECT_EQ(std::string(Hesk::Input_GetButtonString_Ex(c.pad, false)), "k" + std::to_string(c.code - 1))
            << std::hex << "pad 0x" << c.pad;
    }
}

// The flag matters only when the gamepad is in use and has no name for the command. Jump then
// gives an empty string without the flag and the keyboard's k8 with it, while run has a gamepad
// name and stays g4.
TEST_F(HeskButtonNameTest, WithTheGamepadInUseTheFlagFallsBackToTheKey)
{
    EXPECT_EQ(std::string(Hesk::Input_GetButtonString_44F1C0(eRun)), "k4") << "keyboard: the key";
    ::Input_SetJoyStickEnabled(true);
    EXPECT_EQ(std::string(Hesk::Input_GetButtonString_Ex(eRun, false)), "g4");
    EXPECT_EQ(std::string(Hesk::Input_GetButtonString_Ex(eJump, false)), "") << "no button for jump";
    EXPECT_EQ(std::string(Hesk::Input_GetButtonString_Ex(eJump, true)), "k8");
    EXPECT_EQ(std::string(Hesk::Input_GetButtonString_44F1C0(eJump)), "k8") << "the plain name has the flag";
}

// Remapping takes a pad word but binds shared commands, so one key can receive several bits at
// once. X is marked as allowed and as down beforehand, which gives the remap a key to find.
TEST(HeskInputRemapTest, RemapsThePadCommandsSharedCommands)
{
    ::Input_SetJoyStickEnabled(false);
    Input_Reset_492660();
    sAllowedGameKeys_5C9D30[u8{'X'}] = 1;
    Input_SetKeyState_4EDD80('X', 1);
    // L1 and triangle: speak 1, jump and the first speak modifier all move to X.
    EXPECT_EQ(Hesk::Input_Remap_44F300(kL1 | eJump), 1);
    // The mask limits the check to the three expected bits and leaves other bits in the binding
    // out of it.
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'X'}] & (Shared::eVoxcall1 | Shared::eJump | Shared::eSpeak1),
              Shared::eVoxcall1 | Shared::eJump | Shared::eSpeak1);
    // Key states are global, so X must not stay down for the tests that follow.
    Input_InitKeyStateArray_4EDD60();
}

namespace {

// The first game's input object over scripted shared pads, one frame at a time.
class HeskInputObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed start keeps demo timing independent of the tests run before: the first Frame
        // call runs as frame 100, the second as 101.
        Hesk::gnFrameCount_507670 = 100;
        // The active controller is static and some tests switch it to the second one, so each test
        // starts again from the first.
        Hesk::InputObject::SetCurrentController(false);
        mInput.InitPad_4331A0(1);
        ::Input() = ::InputObject{};
    }

    // One frame: the loop updates the input, then counts the frame.
    void Frame(u32 shared0, u32 shared1 = 0)
    {
        mPads.mPads[0] = shared0;
        mPads.mPads[1] = shared1;
        mInput.Update(mPads);
        Hesk::gnFrameCount_507670++;
    }

    Hesk::InputObject mInput;
    Fixtures::ScriptedPads mPads;
};

} // namespace

// Pressed and released come from comparing held with the previous frame's word. In the second
// frame right was already held, so only up counts as pressed. When all directions are let go in
// the fourth, the three of them show up as released.
TEST_F(HeskInputObjectTest, LivePlayConvertsTheSharedPadZero)
{
    Frame(Shared::eRight);
    EXPECT_EQ(mInput.mPads[0].mHeld, eRight);
    EXPECT_EQ(mInput.mPads[0].mPressed, eRight);
    EXPECT_EQ(mInput.GetDir(), 0);

    Frame(Shared::eRight | Shared::eUp);
    EXPECT_EQ(mInput.mPads[0].mHeld, eRight | eUp);
    EXPECT_EQ(mInput.mPads[0].mPrevious, eRight);
    EXPECT_EQ(mInput.mPads[0].mPressed, eUp);
    // GetDir counts in eighths of a circle: 0x20 / 0x20 is 1.
    EXPECT_EQ(mInput.GetDir(), 1) << "up-right";
    EXPECT_EQ(mInput.mPads[0].mPreviousDir, 0);

    // Three directions at once: the shared table's answer (up), not the pad table's (none).
    Frame(Shared::eRight | Shared::eUp | Shared::eLeft);
    // 2 is the eighth for 0x40, up. Up, right and left make group 11 in the pad table, which would
    // give 0.
    EXPECT_EQ(mInput.GetDir(), 2);

    Frame(Shared::eVoxcall5);
    EXPECT_EQ(mInput.mPads[0].mHeld, kL2 | eFartRoll);
    EXPECT_EQ(mInput.mPads[0].mReleased, eRight | eUp | eLeft);

    Frame(Shared::ePause, Shared::eBack);
    EXPECT_EQ(mInput.GetHeld(), ePause);
    EXPECT_EQ(mInput.GetHeld_Pad(1), 0) << "pad 1's held word is never filled";
    EXPECT_EQ(mInput.mPads[1].mPressed, 0);
}

// The pad fields are written directly, without an update, so only the queries are tested.
// Selectors 0 and 1 name a pad, 2 means the active one, and others, such as 7 or -1, fall back to
// pad 0. The forms without a selector also follow the active pad.
TEST_F(HeskInputObjectTest, QueriesTakeThePadSelector)
{
    mInput.mPads[0].mHeld = eJump | eRun;
    mInput.mPads[0].mPressed = eJump;
    mInput.mPads[0].mReleased = eThrow;
    mInput.mPads[1].mHeld = eAction;
    mInput.mPads[1].mPressed = eAction;
    mInput.mPads[1].mDir = 0xC0;

    EXPECT_TRUE(mInput.IsAnyHeld(eJump | eAction));
    EXPECT_TRUE(mInput.IsAllHeld(eJump | eRun));
    EXPECT_FALSE(mInput.IsAllHeld(eJump | eAction));
    EXPECT_TRUE(mInput.IsAllPressed(eJump));
    EXPECT_FALSE(mInput.IsAllPressed(eJump | eRun));
    EXPECT_TRUE(mInput.IsAnyReleased(eThrow));
    EXPECT_TRUE(mInput.IsAnyPressed_Pad(1, eAction));
    EXPECT_FALSE(mInput.IsAnyPressed_Pad(0, eAction));
    EXPECT_TRUE(mInput.IsAnyHeld_Pad(7, eRun)) << "an unknown selector is pad 0";
    EXPECT_TRUE(mInput.IsAllHeld_Pad(2, eJump | eRun)) << "the active pad";
    EXPECT_FALSE(mInput.IsAnyReleased_Pad(1, eThrow));

    // From here the same calls answer from pad 1: GetHeld gives eAction where pad 0 still has
    // eJump and eRun.
    Hesk::InputObject::SetCurrentController(true);
    EXPECT_TRUE(Hesk::InputObject::IsCurrentControllerSecond());
    EXPECT_EQ(mInput.GetHeld(), eAction);
    EXPECT_EQ(mInput.GetPressed(), eAction);
    EXPECT_EQ(mInput.GetReleased(), 0);
    EXPECT_EQ(mInput.GetDir(), 6) << "down";
    EXPECT_EQ(mInput.GetHeld_Pad(2), eAction);
    EXPECT_EQ(mInput.GetPressed_Pad(0), eJump);
    EXPECT_EQ(Hesk::InputObject::PadSelectorToIndex(-1), 0);
}

// Everything InitPad must restore is first put into a different state, so that none of the checks
// can pass merely because a value had never changed.
TEST_F(HeskInputObjectTest, InitPadZeroesThePadsAndStopsTheDemo)
{
    Fixtures::HeskDemoBlock demo({HeskDemoWord(eJump, 5)});
    mInput.SetDemoRes_433470(demo.Handle());
    // This frame reads the demo's word, which leaves jump held and a face direction of 0x40 on pad
    // 0 for InitPad to wipe.
    Frame(0);
    mInput.mPads[1].mReleased = eAction;
    sReadPadEnable_BD1874 = false;
    sLastPad_Input_BD1878 = 7;
    Input_DisableInputForPauseMenuAndDebug_4EDDC0();

    mInput.InitPad_4331A0(1);
    EXPECT_FALSE(mInput.IsDemoPlaying_4334A0());
    EXPECT_EQ(mInput.mPads[0].mHeld, 0);
    EXPECT_EQ(mInput.mPads[0].mFaceDir, 0);
    EXPECT_EQ(mInput.mPads[1].mReleased, 0);
    EXPECT_TRUE(sReadPadEnable_BD1874);
    EXPECT_EQ(sLastPad_Input_BD1878, 0u);
    EXPECT_TRUE(Input_GetInputEnabled_4EDDE0());
}

// Starting at frame 100, the first word covers frames 100 to 104, the second covers 105, and the
// word marked 0x8000 is read at 106.
TEST_F(HeskInputObjectTest, ADemoWordHoldsItsButtonsForItsFrames)
{
    Fixtures::HeskDemoBlock demo(
        {HeskDemoWord(eJump, 5), HeskDemoWord(eUp | eRight | eThrow | eJump, 1), HeskDemoWord(eAction, 0x8000)});
    mInput.SetDemoRes_433470(demo.Handle());
    ASSERT_TRUE(mInput.IsDemoPlaying_4334A0());

    for (int i = 0; i < 5; ++i)
    {
        Frame(0);
        EXPECT_EQ(mInput.GetHeld(), eJump) << "frame " << i;
        // Against the live previous word (nothing), so the held button is pressed every frame.
        EXPECT_EQ(mInput.GetPressed(), eJump) << "frame " << i;
        EXPECT_EQ(mInput.mPads[0].mFaceDir, 0x40) << "frame " << i << ": triangle is the face group's up";
    }
    Frame(0);
    EXPECT_EQ(mInput.GetHeld(), eUp | eRight | eThrow | eJump);
    EXPECT_EQ(mInput.mPads[0].mDir, 0x20);
    EXPECT_EQ(mInput.GetDir(), 1);
    // The face buttons use the same direction table as the arrows. Jump is the group's up and
    // throw its right, so the two together give 0x20.
    EXPECT_EQ(mInput.mPads[0].mFaceDir, 0x20);
    EXPECT_EQ(mInput.mPads[0].mPreviousFaceDir, 0x40);
    // The closing word has not been reached yet: a word is read only once the one before it has
    // used up its frames.
    EXPECT_TRUE(mInput.IsDemoPlaying_4334A0());

    // The last word ends the demo as it is read, and its buttons are not applied.
    Frame(0);
    EXPECT_FALSE(mInput.IsDemoPlaying_4334A0());
    EXPECT_EQ(mInput.GetHeld(), 0);
    EXPECT_EQ(mInput.mPads[0].mReleased, 0) << "the live previous word had nothing";
}

// If reading began one word too early, the planted word would hold eAction instead of eJump.
TEST_F(HeskInputObjectTest, TheFirstDemoWordIsWord2051)
{
    // A word of its own just before it, in the bytes a demo leaves unread.
    std::vector<u8> data = Fixtures::HeskDemoData({HeskDemoWord(eJump, 3)});
    const u32 before = HeskDemoWord(eAction, 3);
    std::memcpy(data.data() + (Fixtures::kHeskDemoFirstInputWord - 1) * 4, &before, 4);
    Fixtures::HeskDemoBlock demo(data, 0);
    mInput.SetDemoRes_433470(demo.Handle());
    Frame(0);
    EXPECT_EQ(mInput.GetHeld(), eJump);
}

// The first word lasts 10 frames, so the demo would still hold jump in the third frame if the real
// throw did not end it.
TEST_F(HeskInputObjectTest, RealInputOnTheActivePadEndsTheDemoInThatFrame)
{
    Fixtures::HeskDemoBlock demo({HeskDemoWord(eJump, 10), HeskDemoWord(0, 0x8000)});
    mInput.SetDemoRes_433470(demo.Handle());
    Frame(0);
    Frame(0);
    EXPECT_EQ(mInput.GetHeld(), eJump);

    Frame(Shared::eThrow);
    EXPECT_FALSE(mInput.IsDemoPlaying_4334A0());
    EXPECT_EQ(mInput.GetHeld(), eThrow) << "this frame's real input";
    EXPECT_EQ(mInput.GetPressed(), eThrow);
    // Jump was held by the demo a frame earlier, yet it is not released: the edges compare live
    // words, and the live word before was empty.
    EXPECT_EQ(mInput.GetReleased(), 0) << "the shared input's own edges";
    // A second frame shows that live play simply carries on once the demo has ended.
    Frame(Shared::eThrow);
    EXPECT_EQ(mInput.GetHeld(), eThrow);
}

// Only held buttons on the active pad can end a demo. Here that is pad 1, so the throw on pad 0
// neither stops the demo nor survives: the demo's jump takes its place.
TEST_F(HeskInputObjectTest, WithPadOneActiveLiveInputOnPadZeroIsReplaced)
{
    Hesk::InputObject::SetCurrentController(true);
    Fixtures::HeskDemoBlock demo({HeskDemoWord(eJump, 10), HeskDemoWord(0, 0x8000)});
    mInput.SetDemoRes_433470(demo.Handle());
    Frame(Shared::eThrow);
    EXPECT_TRUE(mInput.IsDemoPlaying_4334A0()) << "pad 1's held word stays 0";
    EXPECT_EQ(mInput.GetHeld_Pad(0), eJump);
    EXPECT_EQ(mInput.mPads[0].mReleased, 0) << "the live previous word was nothing";
}

// Without a word marked 0x8000, the third frame looks for a second word past the end of the data.
// The demo must stop there with nothing held and a log line, not read on.
TEST_F(HeskInputObjectTest, ADemoWithoutALastWordEndsAtTheEndOfItsBlock)
{
    Fixtures::HeskDemoBlock demo({HeskDemoWord(eJump, 2)});
    mInput.SetDemoRes_433470(demo.Handle());
    Frame(0);
    Frame(0);
    EXPECT_EQ(mInput.GetHeld(), eJump);

    Fixtures::LogCapture log;
    Frame(0);
    EXPECT_FALSE(mInput.IsDemoPlaying_4334A0());
    EXPECT_EQ(mInput.GetHeld(), 0);
    EXPECT_TRUE(log.Contains("The demo's input ended without its last word"));
}

TEST_F(HeskInputObjectTest, BlocksShorterThanTheFirstInputWordEndAtOnce)
{
    // The save image alone; one short of the first input word; no data at all.
    const std::vector<std::size_t> sizes = {8192, Fixtures::kHeskDemoFirstInputWord * 4 + 3, 0};
    // With the first input word at 2051, the middle size is 2051 * 4 + 3 = 8207 bytes, one short
    // of the 8208 that word needs. The 0xFF filler has the end mark set too, so the log line tells
    // running out of data from reading a last word.
    for (const std::size_t size : sizes)
    {
        Fixtures::HeskDemoBlock demo(std::vector<u8>(size, 0xFF), 0);
        mInput.SetDemoRes_433470(demo.Handle());
        Fixtures::LogCapture log;
        Frame(0);
        EXPECT_FALSE(mInput.IsDemoPlaying_4334A0()) << size;
        EXPECT_EQ(mInput.GetHeld(), 0) << size;
        EXPECT_TRUE(log.Contains("The demo's input ended without its last word")) << size;
    }
}

} // namespace HeskInputObjectTests
