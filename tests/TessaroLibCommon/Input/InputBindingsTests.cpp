/*
 * Checks how keys become command words, how commands get their display names and how bindings are
 * changed. Each test starts from default bindings with the keyboard as the controller; keys are
 * pressed through Input_SetKeyState_4EDD80 and read back as the combined bits bound to them. The
 * binding tables, key state, active flag and current auto player outlive a test, so the fixture
 * sets them up afresh or puts them back.
 */
#include "Input/Input.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Input/InputJoystick.hpp"
#include "Input/Settings.hpp"
#include "Sys/SysWindow.hpp"

#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <string>

namespace InputBindingsTests {

using namespace InputCommands;

namespace {

// These are Windows virtual key codes, as are the hexadecimal keys in the tests, such as 0x25 to
// 0x28 for left, up, right and down. Letters and digits use their character codes.
constexpr s32 kVkBackspace = 0x08;
constexpr s32 kVkEsc = 0x1B;
constexpr s32 kVkSpace = 0x20;

// Bindings and names from a fresh initialisation in an empty folder (no settings file, no
// gamepad), with the keyboard as the controller and every key up.
class InputBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
        mSavedActive = sAppIsActivated_BBBA00;
        sAppIsActivated_BBBA00 = 1;
        Input_SetJoyStickEnabled(false);
        // The working directory is already the empty folder here, since the fixture's members are
        // built before SetUp runs, so there is no settings file to find.
        Input_Init_491BC0();
        Input_Reset_492660();
    }

    void TearDown() override
    {
        // A test may end with a key still down and the gamepad enabled, as the remapping test
        // does, and neither may reach the next test.
        Input_InitKeyStateArray_4EDD60();
        Input_SetJoyStickEnabled(false);
        Settings::ResetToDefaults();
        sAppIsActivated_BBBA00 = mSavedActive;
        SetGameAutoPlayer(mSavedAutoPlayer);
    }

    static u32 Convert() { return static_cast<u32>(Input_Convert_KeyboardGamePadInput_To_Internal_Format_492150()); }

    static std::string Name(u32 command, s32 device)
    {
        s32 bit = 0;
        // Finds the lowest set bit, so command must not be 0. The glyph is the bit number plus 1,
        // because bit 0 would otherwise give the terminator and an empty string; bit 4 becomes
        // character 5.
        while (!(command & (1u << bit)))
        {
            bit++;
        }
        const char glyph[2] = {static_cast<char>(bit + 1), 0};
        return Input_GetButtonString_492530(glyph, device);
    }

    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
    s32 mSavedActive = 0;
};

} // namespace

TEST_F(InputBindingsTest, HeldKeysGiveTheirCommandWords)
{
    const struct
    {
        std::vector<s32> keys;
        u32 word;
    } cases[] = {
        {{}, 0},
        {{kVkSpace}, eJump},
        {{'X'}, eFart | eConfirm},
        {{0x0D}, eFart | eConfirm},
        {{kVkEsc}, ePause | eBack},
        {{0x10, 0x11, 0x12, 'Z'}, eRun | eAction | eSneak | eThrow},
        {{'1', 0x68, '0'}, eVoxcall1 | eVoxcall8 | eChant},
        {{0x09, 'C', 0x21, 0x22, 0x2E}, eCheatToggle | 0x80000000u | ePageUp | ePageDown | eDelete},
        {{0x25, 0x26}, eLeft | eUp},
        // Opposite directions cancel each other.
        {{0x25, 0x27}, 0},
        {{0x26, 0x28, 0x27}, eRight},
        // Unbound keys add nothing.
        {{'Q', 0x70}, 0},
    };
    for (const auto& c : cases)
    {
        // Releases the keys of the case before, which would otherwise add their bits to this word.
        Input_InitKeyStateArray_4EDD60();
        for (s32 key : c.keys)
        {
            Input_SetKeyState_4EDD80(key, 1);
        }
        EXPECT_EQ(Convert(), c.word) << "case with " << c.keys.size() << " keys, word " << std::hex << c.word;
    }
}

TEST_F(InputBindingsTest, AKeyTappedBetweenTwoReadsCountsOnce)
{
    Input_SetKeyState_4EDD80(kVkSpace, 1);
    Input_SetKeyState_4EDD80(kVkSpace, 0);
    // A press is remembered until the next read even if the key is up again by then, so a short
    // tap is not lost. The second read finds the key up and no press waiting.
    EXPECT_EQ(Convert(), static_cast<u32>(eJump));
    EXPECT_EQ(Convert(), 0u);
}

TEST_F(InputBindingsTest, NoCommandsWhileDisabledOrInactive)
{
    Input_SetKeyState_4EDD80(kVkSpace, 1);
    // Space stays down throughout, so each 0 comes from the block alone, and the last read shows
    // that the held key still counts once both blocks are lifted.
    Input_DisableInputForPauseMenuAndDebug_4EDDC0();
    EXPECT_EQ(Convert(), 0u);
    Input_EnableInput_4EDDD0();
    sAppIsActivated_BBBA00 = 0;
    EXPECT_EQ(Convert(), 0u);
    sAppIsActivated_BBBA00 = 1;
    EXPECT_EQ(Convert(), static_cast<u32>(eJump));
}

TEST_F(InputBindingsTest, DisplayNamesComeFromTheBindings)
{
    const struct
    {
        u32 command;
        std::string keyboard;
        std::string gamepad;
    } cases[] = {
        {eUp, "\x10", ""},
        {eRight, "\x13", ""},
        {eRun, "shift", "RB"},
        {eAction, "ctrl", "X"},
        {eSneak, "alt", "RT"},
        {eThrow, "Z", "B"},
        {eJump, "space", "Y"},
        // The highest-numbered key wins: X (0x58) over Enter (0x0D); numpad 1 over 1.
        {eFart, "X", "A"},
        {eVoxcall1, "1", "LB+Y"},
        {eVoxcall2, "2", "LB+X"},
        {eVoxcall3, "3", "LB+A"},
        {eVoxcall4, "4", "LB+B"},
        {eVoxcall5, "5", "LT+A"},
        {eVoxcall6, "6", "LT+Y"},
        {eVoxcall7, "7", "LT+B"},
        {eVoxcall8, "8", "LT+X"},
        {eChant, "0", "LB+LT"},
        {eConfirm, "X", "A"},
        {eBack, "esc", "Y"},
        {eSpeak1, "", "LB"},
        {eSpeak2, "", "LT"},
        {eDelete, "del", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Name(c.command, 0), c.keyboard) << std::hex << c.command;
        EXPECT_EQ(Name(c.command, 1), c.gamepad) << std::hex << c.command;
        // Device 2 prefers the gamepad name and falls back to the keyboard: eUp has no button
        // name, so its key name is given.
        EXPECT_EQ(Name(c.command, 2), c.gamepad.empty() ? c.keyboard : c.gamepad) << std::hex << c.command;
    }
}

TEST_F(InputBindingsTest, NameLookupsIgnoreCase)
{
    EXPECT_EQ(Input_GetKeyboardKeyCode_492CA0("SPACE"), kVkSpace);
    EXPECT_EQ(Input_GetKeyboardKeyCode_492CA0("z"), 'Z');
    // The numpad 1 key has this name too. This lookup takes the first match, while a display name
    // comes from the highest-numbered key bound to the command.
    EXPECT_EQ(Input_GetKeyboardKeyCode_492CA0("1"), '1') << "the first key with the name";
    EXPECT_EQ(Input_GetKeyboardKeyCode_492CA0("\\"), 0);
    EXPECT_EQ(Input_GetKeyboardKeyCode_492CA0("nokey"), -1);
    EXPECT_EQ(Input_GetGamePadCode_492CF0("lb"), 4);
    EXPECT_EQ(Input_GetGamePadCode_492CF0(""), 8) << "the first button without a name";
    EXPECT_EQ(Input_GetGamePadCode_492CF0("Z"), -1);
    EXPECT_EQ(Input_LoadSettingsIni_GetInputCommand_492B80("Speak2"), eSpeak2);
    EXPECT_EQ(Input_LoadSettingsIni_GetInputCommand_492B80("buttons"), 0u);
}

TEST_F(InputBindingsTest, BindingAKeyOrButtonMovesTheCommand)
{
    Input_SetKeyboardBinding_493180("q", eJump);
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'Q'}], static_cast<u32>(eJump));
    EXPECT_EQ(sKeyboardBindings_5C9930[kVkSpace], 0u);
    Input_SetKeyboardBinding_493180("nokey", eThrow);
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'Z'}], static_cast<u32>(eThrow)) << "an unknown key changes nothing";

    Input_SetGamePadBinding_4931D0("RB", eJump);
    // Index 5 is RB. The command is added to what the button already has, so run stays.
    EXPECT_EQ(sGamePadBindings_5C98E0[5], eRun | eJump);
    EXPECT_EQ(sGamePadBindings_5C98E0[3], static_cast<u32>(eBack)) << "Y keeps back, loses jump";
    // Unlike the keyboard call, an unknown name still takes the command away: B, at index 2, had
    // only throw and ends at 0.
    Input_SetGamePadBinding_4931D0("nobutton", eThrow);
    EXPECT_EQ(sGamePadBindings_5C98E0[2], 0u) << "an unknown button leaves the command on none";
}

TEST_F(InputBindingsTest, RemappingFromTheKeyboard)
{
    // A key: the command moves there; the key's own bits go, except pause, confirm, back and C's.
    Input_SetKeyState_4EDD80('X', 1);
    // The result tells the outcomes apart: 1 for bound, 0 for no usable key, -1 for backspace,
    // which clears the command, and -2 for escape, which leaves the binding as it was.
    EXPECT_EQ(Input_Remap_492680(eJump), 1);
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'X'}], eJump | eConfirm);
    EXPECT_EQ(sKeyboardBindings_5C9930[kVkSpace], 0u);
    EXPECT_EQ(sKeyboardBindings_5C9930[0x0D], static_cast<u32>(eConfirm)) << "fart went from every key";
    EXPECT_EQ(Name(eJump, 0), "X");
    Input_InitKeyStateArray_4EDD60();

    // Keys that may not be bound are passed over.
    Input_SetKeyState_4EDD80('1', 1);
    EXPECT_EQ(Input_Remap_492680(eThrow), 0);
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'Z'}], static_cast<u32>(eThrow));
    Input_InitKeyStateArray_4EDD60();

    Input_SetKeyState_4EDD80(kVkBackspace, 1);
    EXPECT_EQ(Input_Remap_492680(eThrow), -1);
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'Z'}], 0u);
    EXPECT_EQ(Name(eThrow, 0), "");
    Input_InitKeyStateArray_4EDD60();

    Input_SetKeyState_4EDD80(kVkEsc, 1);
    EXPECT_EQ(Input_Remap_492680(eRun), -2);
    EXPECT_EQ(sKeyboardBindings_5C9930[0x10], static_cast<u32>(eRun));
    Input_InitKeyStateArray_4EDD60();

    EXPECT_EQ(Input_Remap_492680(eRun), 0) << "nothing pressed";

    Input_SetKeyState_4EDD80('Q', 1);
    Input_DisableInputForPauseMenuAndDebug_4EDDC0();
    EXPECT_EQ(Input_Remap_492680(eRun), 0);
    Input_EnableInput_4EDDD0();

    // With the gamepad as the controller a key binds nothing.
    Input_SetJoyStickEnabled(true);
    // Q is still down from the step above, so this 0 comes from the choice of controller and not
    // from a missing key press.
    EXPECT_EQ(Input_Remap_492680(eRun), 0);
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'Q'}], 0u);
}

} // namespace InputBindingsTests
