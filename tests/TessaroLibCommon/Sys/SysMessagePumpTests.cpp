/*
 * Pushes events into SDL's queue, runs one pump call and checks what is left in globals: key
 * states, the last typed key, quick-save requests, options, the gamepad count and the quit flag.
 * Events pushed together are handled as one batch. The save-menu typing tests skip the queue and
 * call the key handlers directly. These globals outlive a test, so they are reset around the
 * tests, and an open save menu has to be closed again because it diverts keys from the game to
 * typing.
 */
#include "Sys/SysMessagePump.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Game/GameLoop.hpp"
#include "Input/Input.hpp"
#include "Input/Settings.hpp"
#include "Sdl/SdlEvents.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sdl/SdlWindow.hpp"
#include "Sys/SysWindow.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace SysMessagePumpTests {

namespace {

// SDL scancodes name key positions in the USB keyboard numbering: letters start at 4 and F1 is 58,
// so F5 is 58 + 4 = 62.
constexpr s32 kScancodeA = 4;
constexpr s32 kScancode1 = 30;
constexpr s32 kScancodeF5 = 62;
constexpr s32 kScancodeF6 = 63;
constexpr s32 kScancodeF10 = 67;
constexpr s32 kScancodeF11 = 68;
constexpr s32 kScancodeF12 = 69;

struct ScancodeCase
{
    s32 scancode;
    s32 key;
};

std::ostream& operator<<(std::ostream& out, const ScancodeCase& c)
{
    return out << "scancode " << c.scancode << " -> " << c.key;
}

class ScancodeTableTest : public ::testing::TestWithParam<ScancodeCase>
{
};

TEST_P(ScancodeTableTest, GivesTheWindowsKeyCode)
{
    EXPECT_EQ(ScancodeToVirtualKey(GetParam().scancode), GetParam().key) << "scancode " << GetParam().scancode;
}

// Keypad and top-row digits share codes: scancodes 30 and 89 both give 97, so a key code no longer
// tells which 1 was pressed. The last rows probe the gaps between ranges and both outsides, -1 and
// 512, where the answer must be 0 and not a read outside the table.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScancodeTableTest,
    ::testing::Values(
        // letters, both number rows (keypad codes), keypad 0
        ScancodeCase{4, 65}, ScancodeCase{16, 77}, ScancodeCase{29, 90}, ScancodeCase{30, 97}, ScancodeCase{38, 105},
        ScancodeCase{39, 96}, ScancodeCase{89, 97}, ScancodeCase{97, 105}, ScancodeCase{98, 96},
        // editing and punctuation
        ScancodeCase{40, 13}, ScancodeCase{88, 13}, ScancodeCase{41, 27}, ScancodeCase{42, 8}, ScancodeCase{43, 9},
        ScancodeCase{44, 32}, ScancodeCase{45, 109}, ScancodeCase{86, 109}, ScancodeCase{53, 192},
        ScancodeCase{54, 188}, ScancodeCase{55, 190}, ScancodeCase{56, 226}, ScancodeCase{57, 20},
        // function keys and the block above the arrows
        ScancodeCase{58, 112}, ScancodeCase{62, 116}, ScancodeCase{69, 123}, ScancodeCase{70, 42},
        ScancodeCase{71, 145}, ScancodeCase{72, 19}, ScancodeCase{73, 45}, ScancodeCase{74, 36},
        ScancodeCase{75, 33}, ScancodeCase{76, 46}, ScancodeCase{77, 35}, ScancodeCase{78, 34},
        // arrows
        ScancodeCase{79, 39}, ScancodeCase{80, 37}, ScancodeCase{81, 40}, ScancodeCase{82, 38},
        // modifiers, left and right
        ScancodeCase{224, 17}, ScancodeCase{228, 17}, ScancodeCase{225, 16}, ScancodeCase{229, 16},
        ScancodeCase{226, 18}, ScancodeCase{230, 18}, ScancodeCase{227, 91}, ScancodeCase{231, 92},
        // not in the table
        ScancodeCase{0, 0}, ScancodeCase{3, 0}, ScancodeCase{46, 0}, ScancodeCase{52, 0}, ScancodeCase{83, 0},
        ScancodeCase{85, 0}, ScancodeCase{87, 0}, ScancodeCase{99, 0}, ScancodeCase{223, 0}, ScancodeCase{232, 0},
        ScancodeCase{512, 0}, ScancodeCase{-1, 0}));

// Window-layer state back to its start for each test.
class MessagePumpTest : public ::testing::Test
{
protected:
    // The queue exists only after Sdl::Init, so draining follows it; emptying it here keeps an
    // earlier test's events out of this test's first pump.
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(Sdl::Init(Sdl::kInitEvents));
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
        Drain();
        Input_InitKeyStateArray_4EDD60();
        Settings::ResetToDefaults();
        setSaveMenuOpen(false);
        sIsAKeyDown_BD309C = 0;
        sLastPressedKey_BD30A0 = 0;
        sQuicksave_SaveNextFrame_5CA4D8 = 0;
        sQuicksave_LoadNextFrame_5CA4D9 = 0;
        sJoystickCount = 0;
        sJoystickEnabled_5C9F70 = 0;
        // The pump does not clear this flag, so one test's quit request would make later pumps
        // return 1.
        sQuitRequested = false;
        mWindowBefore = sHwnd_BBB9F4;
    }

    void TearDown() override
    {
        setSaveMenuOpen(false);
        Settings::ResetToDefaults();
        // A window the test made is closed again.
        if (sHwnd_BBB9F4 != mWindowBefore)
        {
            Sdl::DestroyWindow(sHwnd_BBB9F4);
            sHwnd_BBB9F4 = mWindowBefore;
        }
    }

    // Handle found by SetUp; a different one in TearDown means the test made its own window.
    SDL_Window* mWindowBefore = nullptr;

    // Events SDL queued on its own (none expected headless) must not disturb the counts.
    static void Drain()
    {
        Sdl::Event ignored;
        while (Sdl::PollEvent(ignored))
        {
        }
    }

    // For key events the value is the scancode, for gamepad events the device's number.
    // ASSERT_TRUE returns from this helper only: after a failed push the test is marked as failed
    // but runs on.
    static void Push(u32 type, s32 value = 0)
    {
        Sdl::Event event;
        event.type = type;
        event.value = value;
        ASSERT_TRUE(Sdl::PushEvent(event));
    }

    static void PressAndRelease(s32 scancode)
    {
        Push(Sdl::kEventKeyDown, scancode);
        Push(Sdl::kEventKeyUp, scancode);
    }
};

TEST_F(MessagePumpTest, KeyDownAndUpDriveTheKeyStateArray)
{
    Push(Sdl::kEventKeyDown, kScancodeA);
    EXPECT_EQ(Sys_PumpMessages_4EE4F4(), 0);
    EXPECT_EQ(Sys_IsAnyKeyDown_4EDDF0(), 0); // only the save menu's typing sets it
    EXPECT_NE(Input_GetKeyState_4EDD20('A'), 0);

    Push(Sdl::kEventKeyUp, kScancodeA);
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(Input_GetKeyState_4EDD20('A'), 0);
    EXPECT_EQ(sLastPressedKey_BD30A0, 0);
}

TEST_F(MessagePumpTest, SaveMenuTypingUsesTheModifiersTheKeyCameWith)
{
    // Shift was held when 1 went down but is already up by the time the batch is handled.
    setSaveMenuOpen(true);
    // The live state says no shift, while the event carries left shift. A pump that asked SDL for
    // the current modifiers would type '1' here.
    Sdl::SetKeyModState(0);
    Sdl::Event event;
    event.type = Sdl::kEventKeyDown;
    event.value = kScancode1;
    event.modifiers = Sdl::kModLeftShift;
    ASSERT_TRUE(Sdl::PushEvent(event));
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(sLastPressedKey_BD30A0, '!');
}

// The log shows translated key codes: scancode 62 becomes 116 and 63 becomes 117. F5 must leave
// the load request at 0.
TEST_F(MessagePumpTest, F5AndF6RequestQuickSaveAndLoad)
{
    Fixtures::LogCapture log;
    PressAndRelease(kScancodeF5);
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(sQuicksave_SaveNextFrame_5CA4D8, 1);
    EXPECT_EQ(sQuicksave_LoadNextFrame_5CA4D9, 0);
    EXPECT_TRUE(log.Contains("Save next frame for 116"));

    PressAndRelease(kScancodeF6);
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(sQuicksave_LoadNextFrame_5CA4D9, 1);
    EXPECT_TRUE(log.Contains("Load next frame for 117"));
}

// The start values are asserted first because a toggle's outcome depends on them. If the release
// toggled as well, down and up in one batch would cancel out. The second batch holds F10 alone, so
// keep_aspect must stay false.
TEST_F(MessagePumpTest, F10AndF11ToggleTheirOptions)
{
    ASSERT_FALSE(Settings::filter_screen);
    ASSERT_TRUE(Settings::keep_aspect);

    PressAndRelease(kScancodeF10);
    PressAndRelease(kScancodeF11);
    Sys_PumpMessages_4EE4F4();
    EXPECT_TRUE(Settings::filter_screen);
    EXPECT_FALSE(Settings::keep_aspect);

    PressAndRelease(kScancodeF10);
    Sys_PumpMessages_4EE4F4();
    EXPECT_FALSE(Settings::filter_screen);
    EXPECT_FALSE(Settings::keep_aspect);
}

TEST_F(MessagePumpTest, F12TogglesFullscreenOfTheWindow)
{
    ASSERT_TRUE(Sdl::Init(Sdl::kInitVideo | Sdl::kInitEvents));
    ASSERT_EQ(Sys_WindowClass_Register_4EE22F("JEX_WINCLASS", "test", 32, 64, 640, 480), 0);
    if (!Sys_GetWindowHandle_4EE180())
    {
        GTEST_SKIP() << "no window under this video driver: " << Sdl::LastError();
    }
    EXPECT_EQ(Sys_IsAppActive_4EDF30(), 1);
    // Making a window can queue events of its own; they are dropped so that the next pump handles
    // just the F12 press.
    Drain();
    ASSERT_FALSE(Sdl::IsFullscreen(Sys_GetWindowHandle_4EE180()));

    PressAndRelease(kScancodeF12);
    Sys_PumpMessages_4EE4F4();
    EXPECT_TRUE(Sdl::IsFullscreen(Sys_GetWindowHandle_4EE180()));

    PressAndRelease(kScancodeF12);
    Sys_PumpMessages_4EE4F4();
    EXPECT_FALSE(Sdl::IsFullscreen(Sys_GetWindowHandle_4EE180()));
}

// SetUp does not reset the active flag. Losing focus first and regaining it second leaves the flag
// at 1 for later tests.
TEST_F(MessagePumpTest, FocusEventsTrackWhetherTheAppIsActive)
{
    Push(Sdl::kEventWindowFocusLost);
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(Sys_IsAppActive_4EDF30(), 0);

    Push(Sdl::kEventWindowFocusGained);
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(Sys_IsAppActive_4EDF30(), 1);
}

// The count goes 0, 2, 1, 0. Plugging in switches gamepad input on, and it must go off only with
// the last removal, so it is still 1 while device 0 remains.
TEST_F(MessagePumpTest, UnpluggingTheOnlyGamepadTurnsGamepadInputOffButOneOfTwoKeepsItOn)
{
    Fixtures::LogCapture log;
    Push(Sdl::kEventJoystickAdded, 0);
    Push(Sdl::kEventJoystickAdded, 1);
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(sJoystickCount, 2);
    EXPECT_EQ(sJoystickEnabled_5C9F70, 1);
    EXPECT_TRUE(log.Contains("User just inserted joystick!"));

    Push(Sdl::kEventJoystickRemoved, 1);
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(sJoystickCount, 1);
    EXPECT_EQ(sJoystickEnabled_5C9F70, 1);
    EXPECT_TRUE(log.Contains("User just removed joystick!"));

    Push(Sdl::kEventJoystickRemoved, 0);
    Sys_PumpMessages_4EE4F4();
    EXPECT_EQ(sJoystickCount, 0);
    EXPECT_EQ(sJoystickEnabled_5C9F70, 0);
}

// The question goes to the log and the pump returns 1. No new event is pushed before the second
// call, so its 1 comes from the earlier request.
TEST_F(MessagePumpTest, CloseRequestWithoutABoxCountsAsQuitAndStaysQuit)
{
    Fixtures::LogCapture log;
    Push(Sdl::kEventQuit);
    EXPECT_EQ(Sys_PumpMessages_4EE4F4(), 1);
    EXPECT_TRUE(sQuitRequested);
    EXPECT_TRUE(log.Contains("Do you really want to quit?"));

    // Never cleared: later pumps keep reporting it.
    EXPECT_EQ(Sys_PumpMessages_4EE4F4(), 1);
}

TEST_F(MessagePumpTest, ConfirmedQuitEndsTheProcessWithExitCodeZero)
{
    // The threadsafe style starts the test binary afresh and runs this test again in the child,
    // set-up included, which avoids forking a process that may have running threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 3 marks a pump that came back, so it cannot pass for the expected 0. The event is
    // pushed in the child, and the parent's queue and quit flag stay untouched.
    EXPECT_EXIT(
        {
            Push(Sdl::kEventQuit);
            SYS_EventsPump_494580();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

struct TypingCase
{
    s32 scancode;
    u32 modifiers;
    s32 typed;
};

std::ostream& operator<<(std::ostream& out, const TypingCase& c)
{
    return out << "scancode " << c.scancode << " mods " << c.modifiers << " -> " << c.typed;
}

class SaveMenuTypingTest : public ::testing::TestWithParam<TypingCase>
{
protected:
    void SetUp() override
    {
        Input_InitKeyStateArray_4EDD60();
        sIsAKeyDown_BD309C = 0;
        sLastPressedKey_BD30A0 = 0;
        setSaveMenuOpen(true);
    }
    void TearDown() override { setSaveMenuOpen(false); }
};

TEST_P(SaveMenuTypingTest, KeyBecomesTheTypedCharacter)
{
    const TypingCase& c = GetParam();
    KeyDownEventWithModifiers(c.scancode, c.modifiers);
    EXPECT_EQ(sLastPressedKey_BD30A0, c.typed);
    EXPECT_EQ(sIsAKeyDown_BD309C, 1);
    // Typing leaves the game's key states alone.
    EXPECT_EQ(Input_GetKeyState_4EDD20(ScancodeToVirtualKey(c.scancode)), 0);

    // Release clears both values, so a typed character can be read only while its key is down.
    KeyUpEvent(c.scancode);
    EXPECT_EQ(sLastPressedKey_BD30A0, 0);
    EXPECT_EQ(sIsAKeyDown_BD309C, 0);
}

// Key codes are not characters: the 1 key has code 97 and is typed as 49, '1', while the A key has
// code 65 and is typed as 97, 'a', unless shift or caps lock makes it 65. Space and backspace keep
// their key codes, 32 and 8.
INSTANTIATE_TEST_SUITE_P(
    Characters, SaveMenuTypingTest,
    ::testing::Values(TypingCase{kScancode1, Sdl::kModLeftShift, '!'},     // Shift+1
                      TypingCase{kScancode1, Sdl::kModRightShift, '!'},    //
                      TypingCase{89, Sdl::kModLeftShift, '!'},             // keypad 1 counts as a digit too
                      TypingCase{kScancode1, 0, '1'},                      //
                      TypingCase{kScancode1, Sdl::kModCapsLock, '1'},      // caps lock is not shift for digits
                      TypingCase{31, Sdl::kModLeftShift, '2'},             // Shift+2 stays a digit
                      TypingCase{39, 0, '0'},                              //
                      TypingCase{kScancodeA, Sdl::kModCapsLock, 'A'},      // caps lock A
                      TypingCase{kScancodeA, Sdl::kModLeftShift, 'A'},     //
                      TypingCase{kScancodeA, 0, 'a'},                      //
                      TypingCase{29, Sdl::kModRightShift, 'Z'},            //
                      TypingCase{45, 0, '-'},                              // minus
                      TypingCase{86, Sdl::kModLeftShift, '-'},             // keypad minus
                      TypingCase{44, 0, 32},                               // other keys stay key codes
                      TypingCase{42, 0, 8}));

// With the menu open, function keys must not be typed, request a quick save, toggle an option or
// mark a key as down. No fixture resets filter_screen here, so its check relies on the default,
// false.
TEST(SaveMenuTest, FunctionKeysAreIgnoredCompletely)
{
    Input_InitKeyStateArray_4EDD60();
    sIsAKeyDown_BD309C = 0;
    sLastPressedKey_BD30A0 = 0;
    sQuicksave_SaveNextFrame_5CA4D8 = 0;
    setSaveMenuOpen(true);

    KeyDownEventWithModifiers(kScancodeF5, 0);
    KeyDownEventWithModifiers(kScancodeF10, 0);

    EXPECT_EQ(sLastPressedKey_BD30A0, 0);
    EXPECT_EQ(sIsAKeyDown_BD309C, 0);
    EXPECT_EQ(sQuicksave_SaveNextFrame_5CA4D8, 0);
    EXPECT_FALSE(Settings::filter_screen);
    EXPECT_EQ(Input_GetKeyState_4EDD20(116), 0);
    setSaveMenuOpen(false);
}

} // namespace

namespace {

// A played-back name takes its case from the recorded shift and caps-lock events, never from the
// keyboard of the machine that plays it.
TEST(KeyEventModifiersTest, PlayedBackKeysTypeWithTheRecordedShiftAndCapsLock)
{
    constexpr s32 kA = 4;
    constexpr s32 kOne = 30;
    sKeyEventModifiers = 0;
    setSaveMenuOpen(true);
    // Makes the live keyboard disagree on purpose: a handler that read it would type '!' at the
    // step after the shift release, where '1' is expected.
    Sdl::SetKeyModState(Sdl::kModLeftShift | Sdl::kModCapsLock);
    // State carries from row to row, so their order matters. Shift (225 or 229) holds until its
    // release, whereas caps lock (57) flips on the press and ignores the release: after its first
    // press A gives 'A', after the second 'a'. Pressing these keys is recorded too, as their key
    // codes 16 and 20.
    const struct
    {
        s32 scancode;
        bool down;
        s32 typed; // 0: not a typing step
    } steps[] = {
        {kA, true, 'a'},   {kA, false, 0},    {225, true, 16}, {kA, true, 'A'},  {kOne, true, '!'},
        {225, false, 0},   {kOne, true, '1'}, {57, true, 20},  {57, false, 0},   {kA, true, 'A'},
        {57, true, 20},    {kA, true, 'a'},   {229, true, 16}, {kOne, true, '!'}, {229, false, 0},
    };
    for (const auto& s : steps)
    {
        if (s.down)
        {
            KeyDownEvent(s.scancode);
            EXPECT_EQ(sLastPressedKey_BD30A0, s.typed) << s.scancode;
        }
        else
        {
            KeyUpEvent(s.scancode);
        }
    }
    setSaveMenuOpen(false);
    Sdl::SetKeyModState(0);
    sKeyEventModifiers = 0;
}

} // namespace

} // namespace SysMessagePumpTests
