/*
 * Tests the joystick layer against virtual SDL devices: which device gets opened, how raw buttons,
 * triggers and sticks become the floats and bit mask of a read, how rumble strength rises and
 * fades, and how a mapping file is loaded. A test attaches devices, calls
 * Input_InitJoyStick_460080, sets raw state through Sdl and then reads. Reading is not passive: it
 * also sends the rumble and lowers its strength, so the number of reads matters. Device flags,
 * screen offsets and events are globals, which the fixture sets to a known state before each test.
 */
#include "Input/InputJoystick.hpp"

#include "Core/BaseGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Events/Events.hpp"
#include "Psx/Psx.hpp"
#include "Sdl/SdlGamepad.hpp"
#include "Sdl/SdlSystem.hpp"

#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace InputJoystickTests {

namespace {

using Sdl::GamepadAxis;
using Sdl::GamepadButton;

// The defaults are values no read should give: the sticks stay within -1 to 1 and the mask uses
// low bits. An output that Input_GetJoyState_460280 leaves unwritten therefore shows up in a
// comparison.
struct JoyState
{
    float leftX = -9.0f;
    float leftY = -9.0f;
    float rightX = -9.0f;
    float rightY = -9.0f;
    u32 buttons = 0xDEADBEEF;
};

// Each call with an open pad also moves the rumble on by one step, so an extra call in a rumble
// test shifts the strengths that follow.
JoyState ReadJoyState()
{
    JoyState s;
    Input_GetJoyState_460280(&s.leftX, &s.leftY, &s.rightX, &s.rightY, &s.buttons);
    return s;
}

// The joystick and game-controller systems run for each test; a real device on the machine
// would change what the list holds, so such a machine skips these tests.
class InputJoystickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Sdl::Init(Sdl::kInitJoystick | Sdl::kInitGamepad)) << Sdl::LastError();
        if (Sdl::NumJoysticks() != 0)
        {
            GTEST_SKIP() << "a joystick is attached to this machine";
        }
        // These globals outlive a test. The offsets and pending events matter because either can
        // raise the rumble strength during a read.
        sJoystickAvailable_5C2EF4 = false;
        sJoystickNumButtons_5C2EFC = 0;
        sGamepadCapFlags_5C2EF8 = 0;
        sScreenXOffSet_BD30E4 = 0;
        sScreenYOffset_BD30A4 = 0;
        Events_Reset_422D70();
    }

    void TearDown() override
    {
        // The opened pad is closed before its device is detached, and SDL shuts down last. This
        // also runs after a skip, when mAttached is empty.
        Input_CloseJoyStick();
        for (Sdl::VirtualJoystick* joystick : mAttached)
        {
            Sdl::DetachVirtualJoystick(joystick);
        }
        sScreenXOffSet_BD30E4 = 0;
        sScreenYOffset_BD30A4 = 0;
        Events_Reset_422D70();
        Sdl::Quit();
    }

    // Remembers the device so that TearDown detaches it. A failed attach is a non-fatal failure
    // and returns null, so tests that go on to use the pointer check it with ASSERT_NE.
    Sdl::VirtualJoystick* AttachGamepad(const char* name = "Test Pad")
    {
        Sdl::VirtualJoystick* joystick = Sdl::AttachVirtualGamepad(name);
        EXPECT_NE(joystick, nullptr) << Sdl::LastError();
        if (joystick)
        {
            mAttached.push_back(joystick);
        }
        return joystick;
    }

    // Gives a device that counts as a joystick but that the opening code turns down as not being a
    // game controller.
    Sdl::VirtualJoystick* AttachPlain()
    {
        Sdl::VirtualJoystick* joystick = Sdl::AttachVirtualPlainJoystick("Test Stick", 2, 3);
        EXPECT_NE(joystick, nullptr) << Sdl::LastError();
        if (joystick)
        {
            mAttached.push_back(joystick);
        }
        return joystick;
    }

    // Opens the virtual gamepad and brings the rumble strength back to 0.
    Sdl::VirtualJoystick* OpenGamepad()
    {
        Sdl::VirtualJoystick* pad = AttachGamepad();
        Input_InitJoyStick_460080();
        EXPECT_TRUE(Input_JoyStickAvailable());
        // A read takes 0.2 off the strength, so five reads bring even the full 1.0 down to 0; the
        // sixth is spare. Without this the rumble tests would not start from a known strength.
        for (int i = 0; i < 6; ++i)
        {
            ReadJoyState();
        }
        EXPECT_EQ(Input_RumbleStrength(), 0.0f);
        return pad;
    }

    std::vector<Sdl::VirtualJoystick*> mAttached;
};

// A concrete, otherwise empty game object, used as the source of a broadcast event.
class PlainObject final : public BaseGameObject
{
public:
    ~PlainObject() override = default;
};

} // namespace

TEST_F(InputJoystickTest, WithoutAJoystickNothingOpensAndReadsAreZero)
{
    // Starts with another bit set to show that opening adds bit 0 and keeps the rest: 0x10 becomes
    // 0x11. This happens even though no device is found.
    sGamepadCapFlags_5C2EF8 = 0x10;
    {
        Fixtures::LogCapture log;
        Input_InitJoyStick_460080();
        EXPECT_TRUE(log.Contains("[ENTER] Input_InitJoyStick_460080"));
        EXPECT_TRUE(log.Contains("SDL_NumJoysticks: 0"));
        EXPECT_TRUE(log.Contains("[EXIT]  Input_InitJoyStick_460080"));
        EXPECT_FALSE(log.Contains("Controller name is"));
    }
    EXPECT_FALSE(sJoystickAvailable_5C2EF4);
    EXPECT_FALSE(Input_JoyStickAvailable());
    EXPECT_EQ(sGamepadCapFlags_5C2EF8, 0x11);

    const JoyState s = ReadJoyState();
    EXPECT_EQ(s.leftX, 0.0f);
    EXPECT_EQ(s.leftY, 0.0f);
    EXPECT_EQ(s.rightX, 0.0f);
    EXPECT_EQ(s.rightY, 0.0f);
    EXPECT_EQ(s.buttons, 0u);
    // Nothing was read from a gamepad.
    EXPECT_EQ(sGamepadCapFlags_5C2EF8, 0x11);
    // Both this count and the flags are filled in by a read from an open pad, so here they keep
    // their earlier values.
    EXPECT_EQ(sJoystickNumButtons_5C2EFC, 0);
}

TEST_F(InputJoystickTest, OpensTheFirstGamepadAfterAPlainJoystick)
{
    AttachPlain();
    AttachGamepad("Test Pad One");
    AttachGamepad("Test Pad Two");

    Fixtures::LogCapture log;
    Input_InitJoyStick_460080();
    // The count takes in all devices, the plain one too. Item 0 is passed over with a log line,
    // item 1 is opened and the search ends there, which is why the second pad's name never
    // appears.
    EXPECT_TRUE(log.Contains("SDL_NumJoysticks: 3"));
    EXPECT_TRUE(log.Contains("Item 0 is not a game controller"));
    EXPECT_TRUE(log.Contains("Controller name is Test Pad One"));
    EXPECT_FALSE(log.Contains("Test Pad Two"));
    EXPECT_TRUE(sJoystickAvailable_5C2EF4);
    // Only bit 0 is looked at after opening; the full flags and the button count are checked after
    // the first read.
    EXPECT_EQ(sGamepadCapFlags_5C2EF8 & 1, 1);

    ReadJoyState();
    EXPECT_EQ(sGamepadCapFlags_5C2EF8, 0xFFFF);
    EXPECT_EQ(sJoystickNumButtons_5C2EFC, 15);
}

TEST_F(InputJoystickTest, OpeningAgainStillReadsTheGamepad)
{
    Sdl::VirtualJoystick* pad = AttachGamepad();
    Input_InitJoyStick_460080();
    Input_InitJoyStick_460080();
    ASSERT_TRUE(Input_JoyStickAvailable());

    ASSERT_TRUE(Sdl::SetVirtualGamepadButton(pad, GamepadButton::eSouth, true));
    EXPECT_EQ(ReadJoyState().buttons, 1u << 1);

    // South is still held on the virtual pad, so the 0 that follows comes from the closed state
    // and not from a released button.
    Input_CloseJoyStick();
    EXPECT_FALSE(Input_JoyStickAvailable());
    EXPECT_EQ(ReadJoyState().buttons, 0u);
}

TEST_F(InputJoystickTest, ButtonsAndTriggersSetTheirBits)
{
    Sdl::VirtualJoystick* pad = OpenGamepad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(ReadJoyState().buttons, 0u);

    struct ButtonCase
    {
        GamepadButton button;
        u32 bit;
    };
    // The face buttons take bits 0 to 3, the shoulders 4 and 5, back and start 8 and 9. Bits 6 and
    // 7 are left for the triggers. The d-pad gives no bit because it acts on the left stick
    // values.
    const ButtonCase buttons[] = {
        {GamepadButton::eWest, 1u << 0},          {GamepadButton::eSouth, 1u << 1},
        {GamepadButton::eEast, 1u << 2},          {GamepadButton::eNorth, 1u << 3},
        {GamepadButton::eLeftShoulder, 1u << 4},  {GamepadButton::eRightShoulder, 1u << 5},
        {GamepadButton::eBack, 1u << 8},          {GamepadButton::eStart, 1u << 9},
        {GamepadButton::eDpadUp, 0},              {GamepadButton::eDpadLeft, 0},
    };
    for (const ButtonCase& c : buttons)
    {
        SCOPED_TRACE(static_cast<int>(c.button));
        ASSERT_TRUE(Sdl::SetVirtualGamepadButton(pad, c.button, true));
        EXPECT_EQ(ReadJoyState().buttons, c.bit);
        // Let go before the next row, which expects its own bit alone.
        ASSERT_TRUE(Sdl::SetVirtualGamepadButton(pad, c.button, false));
    }

    struct TriggerCase
    {
        GamepadAxis axis;
        s16 value;
        u32 bits;
    };
    // A trigger counts as held from just above rest: 32 / 32767 is about 0.00098 and gives no bit,
    // 33 / 32767 is about 0.00101 and does. The left trigger rows end at 0, so its bit cannot leak
    // into the right trigger rows.
    const TriggerCase triggers[] = {
        {GamepadAxis::eLeftTrigger, 32767, 1u << 6}, {GamepadAxis::eLeftTrigger, 33, 1u << 6},
        {GamepadAxis::eLeftTrigger, 32, 0},          {GamepadAxis::eLeftTrigger, 0, 0},
        {GamepadAxis::eRightTrigger, 32767, 1u << 7}, {GamepadAxis::eRightTrigger, 33, 1u << 7},
        {GamepadAxis::eRightTrigger, 32, 0},
    };
    for (const TriggerCase& c : triggers)
    {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(Sdl::SetVirtualGamepadAxis(pad, c.axis, c.value));
        EXPECT_EQ(ReadJoyState().buttons, c.bits);
    }

    // Held together, each keeps its own bit.
    Sdl::SetVirtualGamepadButton(pad, GamepadButton::eWest, true);
    Sdl::SetVirtualGamepadButton(pad, GamepadButton::eStart, true);
    Sdl::SetVirtualGamepadAxis(pad, GamepadAxis::eRightTrigger, 32767);
    EXPECT_EQ(ReadJoyState().buttons, (1u << 0) | (1u << 7) | (1u << 9));
}

TEST_F(InputJoystickTest, SticksAreScaledWithADeadZone)
{
    Sdl::VirtualJoystick* pad = OpenGamepad();
    ASSERT_NE(pad, nullptr);

    struct AxisCase
    {
        s16 value;
        float expected;
    };
    // Outside the dead zone the result is the raw value over 32767, without stretching the range
    // that remains: 6600 gives about 0.201, not a value near 0. The row with 0 must stay last, as
    // it centres the axis before the next one is tested.
    const AxisCase cases[] = {
        {32767, 1.0f},
        {16384, 16384.0f / 32767.0f},
        {-16384, -16384.0f / 32767.0f},
        {6553, 0.0f},   // 0.19998: inside the dead zone
        {-6553, 0.0f},
        {6600, 6600.0f / 32767.0f},
        {-6600, -6600.0f / 32767.0f},
        {0, 0.0f},
    };
    const GamepadAxis axes[] = {GamepadAxis::eLeftX, GamepadAxis::eLeftY, GamepadAxis::eRightX, GamepadAxis::eRightY};
    for (GamepadAxis axis : axes)
    {
        for (const AxisCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "axis " << static_cast<int>(axis) << " value " << c.value);
            ASSERT_TRUE(Sdl::SetVirtualGamepadAxis(pad, axis, c.value));
            const JoyState s = ReadJoyState();
            const float values[] = {s.leftX, s.leftY, s.rightX, s.rightY};
            for (int i = 0; i < 4; ++i)
            {
                // Uses the enum value as an index, so GamepadAxis has to number the four stick
                // axes 0 to 3 in the order of values. The other three axes must read 0, which
                // shows that no axis spills into another.
                EXPECT_FLOAT_EQ(values[i], i == static_cast<int>(axis) ? c.expected : 0.0f);
            }
            EXPECT_EQ(s.buttons, 0u);
        }
    }
}

TEST_F(InputJoystickTest, DpadOverridesTheLeftStick)
{
    Sdl::VirtualJoystick* pad = OpenGamepad();
    ASSERT_NE(pad, nullptr);
    Sdl::SetVirtualGamepadAxis(pad, GamepadAxis::eLeftX, -20000);
    Sdl::SetVirtualGamepadAxis(pad, GamepadAxis::eLeftY, 20000);
    Sdl::SetVirtualGamepadAxis(pad, GamepadAxis::eRightX, 20000);

    struct DpadCase
    {
        bool up, down, left, right;
        float x, y;
    };
    const float stickX = -20000.0f / 32767.0f;
    const float stickY = 20000.0f / 32767.0f;
    // A d-pad direction replaces just its own axis, and the other one keeps the stick value: right
    // alone gives x 1.0 while y stays at about 0.61. Up is -1 and down is 1. The right stick is
    // held off centre throughout to show that the d-pad leaves it alone.
    const DpadCase cases[] = {
        {false, false, false, false, stickX, stickY},
        {false, false, false, true, 1.0f, stickY},
        {false, false, true, false, -1.0f, stickY},
        {true, false, false, false, stickX, -1.0f},
        {false, true, false, false, stickX, 1.0f},
        // Right wins over left, up over down.
        {true, true, true, true, 1.0f, -1.0f},
    };
    for (const DpadCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.up << c.down << c.left << c.right);
        Sdl::SetVirtualGamepadButton(pad, GamepadButton::eDpadUp, c.up);
        Sdl::SetVirtualGamepadButton(pad, GamepadButton::eDpadDown, c.down);
        Sdl::SetVirtualGamepadButton(pad, GamepadButton::eDpadLeft, c.left);
        Sdl::SetVirtualGamepadButton(pad, GamepadButton::eDpadRight, c.right);
        const JoyState s = ReadJoyState();
        EXPECT_FLOAT_EQ(s.leftX, c.x);
        EXPECT_FLOAT_EQ(s.leftY, c.y);
        EXPECT_FLOAT_EQ(s.rightX, 20000.0f / 32767.0f);
        EXPECT_EQ(s.buttons, 0u);
    }
}

TEST_F(InputJoystickTest, ScreenOffsetsSetTheRumbleStrength)
{
    Sdl::VirtualJoystick* pad = OpenGamepad();
    ASSERT_NE(pad, nullptr);

    struct OffsetCase
    {
        s32 x, y;
        u16 motor;
        float after;
    };
    // The rows fit a strength of the larger offset, sign dropped, over 30 and at most 1. For (-6,
    // 3) that is 0.2, sent as 0.2 * 65535 = 13107, and the step of 0.2 then leaves 0. The offsets
    // replace the old strength even when it is higher: the third row follows 0.8 but sends 0.5,
    // cut to 0x7FFF, and leaves 0.3.
    const OffsetCase cases[] = {
        {15, -40, 0xFFFF, 0.8f},
        {-30, 0, 0xFFFF, 0.8f},
        {0, 15, 0x7FFF, 0.3f},
        {-6, 3, 13107, 0.0f},
    };
    for (const OffsetCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        sScreenXOffSet_BD30E4 = c.x;
        sScreenYOffset_BD30A4 = c.y;
        ReadJoyState();
        u16 low = 1;
        u16 high = 1;
        ASSERT_TRUE(Sdl::LastVirtualRumble(pad, low, high));
        EXPECT_EQ(low, c.motor);
        EXPECT_EQ(high, c.motor);
        EXPECT_NEAR(Input_RumbleStrength(), c.after, 1e-5f);
    }
}

TEST_F(InputJoystickTest, ScreenShakeEventRumblesAtFullStrengthThenItFades)
{
    Sdl::VirtualJoystick* pad = OpenGamepad();
    ASSERT_NE(pad, nullptr);

    static_ObjectIds_init_43EC30();
    auto* pSource = mivo_new<PlainObject>();
    pSource->BaseGameObject_ctor_4DBFA0(0, 0);
    // The screen offsets are 0 here, so full strength in the next read can only come from this
    // event.
    Event_Broadcast_422BC0(kEventScreenShake, pSource);
    Events_Reset_Active_422DA0();

    ReadJoyState();
    u16 low = 0;
    u16 high = 0;
    ASSERT_TRUE(Sdl::LastVirtualRumble(pad, low, high));
    EXPECT_EQ(low, 0xFFFF);
    EXPECT_EQ(high, 0xFFFF);
    EXPECT_NEAR(Input_RumbleStrength(), 0.8f, 1e-5f);

    // Without offsets or the event the strength only fades, and the rumble follows it down to 0.
    Events_Reset_422D70();
    // Each read sends the present strength and then lowers it: 0.8 * 65535 = 52428 goes out and
    // 0.6 is left. The last two rows show that it stops at 0 and does not go negative.
    const u16 motors[] = {52428, 39321, 26214, 13107, 0, 0};
    const float after[] = {0.6f, 0.4f, 0.2f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        ReadJoyState();
        ASSERT_TRUE(Sdl::LastVirtualRumble(pad, low, high));
        // Repeated float subtraction can land the motor value one off, hence the tolerance. The
        // exact check for 0 after the loop makes sure the motor really ends at rest.
        EXPECT_NEAR(low, motors[i], 1);
        EXPECT_NEAR(high, motors[i], 1);
        EXPECT_NEAR(Input_RumbleStrength(), after[i], 1e-5f);
    }
    EXPECT_EQ(low, 0);

    delete pSource;
}

TEST_F(InputJoystickTest, MappingFileIsLoadedWhenPresent)
{
    Fixtures::TempDir dir;
    // The mapping file is looked up in the working directory, so a fresh one guarantees that it is
    // missing at first. Must come after dir, whose path it uses.
    Fixtures::ScopedWorkingDirectory cwd(dir.path());

    // Missing: nothing is added and opening goes on.
    const s32 before = Sdl::GamepadMappingCount();
    {
        Fixtures::LogCapture log;
        Input_InitJoyStick_460080();
        EXPECT_TRUE(log.Contains("SDL_NumJoysticks: 0"));
    }
    EXPECT_EQ(Sdl::GamepadMappingCount(), before);

    {
        // The inner block closes the stream, so the text is on disk before the next opening reads
        // it. The comment line adds no mapping, hence a count of one more. SDL takes only the
        // entries for the platform it runs on, here Linux.
        std::ofstream file(dir.path() / "gamecontrollerdb.txt");
        file << "# test mapping\n"
                "03000000aa5500001234000001000000,Test Mapping Pad,a:b0,b:b1,x:b2,y:b3,"
                "leftx:a0,lefty:a1,platform:Linux,\n";
    }
    Input_InitJoyStick_460080();
    EXPECT_EQ(Sdl::GamepadMappingCount(), before + 1);
}

} // namespace InputJoystickTests
