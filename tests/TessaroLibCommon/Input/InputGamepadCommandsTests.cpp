/*
 * Checks that the buttons and axes of a gamepad turn into the right command words, and that a
 * command can be moved to another button. The fixture attaches a virtual pad, marks the app as
 * active and enables the joystick; each test then sets pad state through Sdl and looks at what the
 * conversion or remap call makes of it. The active flag, the auto player, the settings and the key
 * states are globals, so TearDown restores or resets them for the tests that follow.
 */
#include "Input/Input.hpp"

#include "Core/GameAutoPlayer.hpp"
#include "Input/InputJoystick.hpp"
#include "Input/Settings.hpp"
#include "Sdl/SdlGamepad.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sys/SysWindow.hpp"

#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace InputGamepadCommandsTests {

using namespace InputCommands;
using Sdl::GamepadAxis;
using Sdl::GamepadButton;

namespace {

// A virtual gamepad with the default bindings, chosen as the controller.
class InputGamepadCommandsTest : public ::testing::Test
{
protected:
    // GoogleTest runs TearDown even when SetUp skips or fails an ASSERT, and leaves out the test
    // body in both cases. The skip comes before the pad is attached, so mPad is still null then
    // and no global has been changed.
    void SetUp() override
    {
        ASSERT_TRUE(Sdl::Init(Sdl::kInitJoystick | Sdl::kInitGamepad)) << Sdl::LastError();
        if (Sdl::NumJoysticks() != 0)
        {
            GTEST_SKIP() << "a joystick is attached to this machine";
        }
        mPad = Sdl::AttachVirtualGamepad("Test Pad");
        ASSERT_NE(mPad, nullptr) << Sdl::LastError();

        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
        mSavedActive = sAppIsActivated_BBBA00;
        sAppIsActivated_BBBA00 = 1;
        Input_Init_491BC0();
        Input_Reset_492660();
        Input_SetJoyStickEnabled(true);
        ASSERT_TRUE(Input_JoyStickAvailable());
    }

    void TearDown() override
    {
        // The globals are saved only once mPad is set. With a null pad there is nothing to
        // restore, and writing the saved members back would store their null and 0 defaults.
        if (mPad)
        {
            // The input code lets go of the pad before its device is detached, and Sdl::Quit comes
            // last because both steps still use SDL.
            Input_CloseJoyStick();
            Sdl::DetachVirtualJoystick(mPad);
            Input_SetJoyStickEnabled(false);
            Input_InitKeyStateArray_4EDD60();
            Settings::ResetToDefaults();
            sAppIsActivated_BBBA00 = mSavedActive;
            SetGameAutoPlayer(mSavedAutoPlayer);
        }
        Sdl::Quit();
    }

    void Release()
    {
        // Counts through the enum values, so it relies on them running from 0 with eDpadRight the
        // highest one a case presses.
        for (s32 b = 0; b <= static_cast<s32>(GamepadButton::eDpadRight); b++)
        {
            Sdl::SetVirtualGamepadButton(mPad, static_cast<GamepadButton>(b), false);
        }
        // Covers the axes the cases move. A case that moves the right stick would need its axes
        // added here.
        for (GamepadAxis axis : {GamepadAxis::eLeftX, GamepadAxis::eLeftY, GamepadAxis::eLeftTrigger, GamepadAxis::eRightTrigger})
        {
            Sdl::SetVirtualGamepadAxis(mPad, axis, 0);
        }
    }

    static u32 Convert() { return static_cast<u32>(Input_Convert_KeyboardGamePadInput_To_Internal_Format_492150()); }

    Fixtures::TempDir mDir;
    // Built from mDir's path, so it must stay declared after mDir. Members are destroyed in
    // reverse order, so it also ends before the directory object does.
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
    Sdl::VirtualJoystick* mPad = nullptr;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
    s32 mSavedActive = 0;
};

} // namespace

TEST_F(InputGamepadCommandsTest, ButtonsAndAxesGiveCommandWords)
{
    constexpr s16 kFull = 32767;
    // Each row gives the state of the whole pad and the exact word expected, so an extra command
    // bit fails a row just as a missing one does. North alone gives eJump | eBack; with the left
    // shoulder it gives eSpeak1 | eVoxcall1; with d-pad left held as well, jump and back return
    // and the word is gone. The dead zone row moves the stick 6000 of 32767, about 0.18 of its
    // travel.
    const struct
    {
        const char* name;
        std::vector<GamepadButton> buttons;
        std::vector<std::pair<GamepadAxis, s16>> axes;
        u32 word;
    } cases[] = {
        {"nothing", {}, {}, 0},
        {"west", {GamepadButton::eWest}, {}, eAction},
        {"south", {GamepadButton::eSouth}, {}, eFart | eConfirm},
        {"east", {GamepadButton::eEast}, {}, eThrow},
        {"north", {GamepadButton::eNorth}, {}, eJump | eBack},
        {"right shoulder", {GamepadButton::eRightShoulder}, {}, eRun},
        {"right trigger", {}, {{GamepadAxis::eRightTrigger, kFull}}, eSneak},
        {"start", {GamepadButton::eStart}, {}, ePause | eConfirm},
        {"stick left and up", {}, {{GamepadAxis::eLeftX, -kFull}, {GamepadAxis::eLeftY, -kFull}}, eLeft | eUp},
        {"stick inside the dead zone", {}, {{GamepadAxis::eLeftX, 6000}}, 0},
        {"d-pad", {GamepadButton::eDpadDown, GamepadButton::eDpadRight}, {}, eDown | eRight},
        // Speak 1 (LB) with a face button says a word; the face button's own command is dropped.
        {"speak 1 + north", {GamepadButton::eLeftShoulder, GamepadButton::eNorth}, {}, eSpeak1 | eVoxcall1},
        {"speak 1 + west", {GamepadButton::eLeftShoulder, GamepadButton::eWest}, {}, eSpeak1 | eVoxcall2},
        {"speak 1 + south", {GamepadButton::eLeftShoulder, GamepadButton::eSouth}, {}, eSpeak1 | eVoxcall3},
        {"speak 1 + east", {GamepadButton::eLeftShoulder, GamepadButton::eEast}, {}, eSpeak1 | eVoxcall4},
        // Speak 2 (LT).
        {"speak 2 + south", {GamepadButton::eSouth}, {{GamepadAxis::eLeftTrigger, kFull}}, eSpeak2 | eVoxcall5},
        {"speak 2 + north", {GamepadButton::eNorth}, {{GamepadAxis::eLeftTrigger, kFull}}, eSpeak2 | eVoxcall6},
        {"speak 2 + east", {GamepadButton::eEast}, {{GamepadAxis::eLeftTrigger, kFull}}, eSpeak2 | eVoxcall7},
        {"speak 2 + west", {GamepadButton::eWest}, {{GamepadAxis::eLeftTrigger, kFull}}, eSpeak2 | eVoxcall8},
        // Two of the speak, run and sneak buttons chant.
        {"both speak buttons", {GamepadButton::eLeftShoulder}, {{GamepadAxis::eLeftTrigger, kFull}}, eChant | eSpeak1 | eSpeak2},
        {"run and sneak", {GamepadButton::eRightShoulder}, {{GamepadAxis::eRightTrigger, kFull}}, eChant | eRun | eSneak},
        // A direction held: no words and no chant, the buttons keep their own commands.
        {"speak 1 + north while moving", {GamepadButton::eLeftShoulder, GamepadButton::eNorth, GamepadButton::eDpadLeft}, {},
         eLeft | eSpeak1 | eJump | eBack},
    };

    for (const auto& c : cases)
    {
        // The rows share one pad, so whatever the row before held has to be let go first.
        Release();
        for (GamepadButton button : c.buttons)
        {
            Sdl::SetVirtualGamepadButton(mPad, button, true);
        }
        for (const auto& [axis, value] : c.axes)
        {
            Sdl::SetVirtualGamepadAxis(mPad, axis, value);
        }
        EXPECT_EQ(Convert(), c.word) << c.name;
    }
}

TEST_F(InputGamepadCommandsTest, RemappingAButton)
{
    // Speak commands may not go on the face buttons.
    Sdl::SetVirtualGamepadButton(mPad, GamepadButton::eNorth, true);
    // The remap takes its target from the button held on the pad, here north. It answers 0 and
    // eSpeak1 stays in its slot.
    EXPECT_EQ(Input_Remap_492680(eSpeak1), 0);
    EXPECT_EQ(sGamePadBindings_5C98E0[4], static_cast<u32>(eSpeak1));

    // Jump moves to Y's neighbour RB; Y keeps back, RB loses run.
    Release();
    Sdl::SetVirtualGamepadButton(mPad, GamepadButton::eRightShoulder, true);
    EXPECT_EQ(Input_Remap_492680(eJump), 2);
    // RB's slot is replaced as a whole, so eRun is gone rather than joined with eJump. Y's slot
    // goes from eJump | eBack to eBack: only the moved command is taken out of it.
    EXPECT_EQ(sGamePadBindings_5C98E0[5], static_cast<u32>(eJump));
    EXPECT_EQ(sGamePadBindings_5C98E0[3], static_cast<u32>(eBack));
    const char jumpGlyph[2] = {9, 0};
    EXPECT_STREQ(Input_GetButtonString_492530(jumpGlyph, 1), "RB");
}

} // namespace InputGamepadCommandsTests
