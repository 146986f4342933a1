/*
 * Keeps one SDL gamepad open and turns its state into two sticks, a button word and motor rumble.
 * Input_InitJoyStick_460080 picks the device and sets the shared handle; Input_GetJoyState_460280
 * then polls through it. A poll of an open gamepad also sends and fades the rumble, so the polling
 * rate decides how quickly a shake dies away. With no gamepad open, a poll writes zeros and leaves
 * the rumble strength as it was.
 */
#include "Input/InputJoystick.hpp"

#include "Logging/AutoLog.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Psx.hpp"
#include "Sdl/SdlGamepad.hpp"
#include "Sdl/SdlSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

bool sJoystickAvailable_5C2EF4 = false;
s32 sJoystickNumButtons_5C2EFC = 0;
s32 sGamepadCapFlags_5C2EF8 = 0;

namespace {

Sdl::Gamepad* sGamepad = nullptr;
// 0..1; set by the screen shake and fading by kRumbleDecay on every read.
float sRumbleStrength = 0.0f;
constinit InputShakeEventSource sShakeEventSource = nullptr;

constexpr float kStickDeadZone = 0.2f;
constexpr s16 kTriggerThreshold = 32;
// Screen offsets of this size or more rumble at full strength.
constexpr s32 kFullRumbleOffset = 30;
// From full strength the fade takes about five reads: 1.0, 0.8, 0.6, 0.4, 0.2, then 0.
constexpr float kRumbleDecay = 0.2f;
// Longer than the gap between frequent reads, so the motors run on from one read to the next, yet
// stop by themselves soon after reading ends.
constexpr u32 kRumbleMilliseconds = 200;

// Button n of the gamepad button word is bit n.
constexpr Sdl::GamepadButton kButtonTable[] = {
    Sdl::GamepadButton::eWest,          // 0 "X"
    Sdl::GamepadButton::eSouth,         // 1 "A"
    Sdl::GamepadButton::eEast,          // 2 "B"
    Sdl::GamepadButton::eNorth,         // 3 "Y"
    Sdl::GamepadButton::eLeftShoulder,  // 4 "LB"
    Sdl::GamepadButton::eRightShoulder, // 5 "RB"
};
// Bits 6 to 9 follow the six entries of kButtonTable, so a seventh entry there would share its bit
// with the left trigger.
constexpr u32 kLeftTriggerBit = 1u << 6;
constexpr u32 kRightTriggerBit = 1u << 7;
constexpr u32 kBackBit = 1u << 8;
constexpr u32 kStartBit = 1u << 9;

float StickAxis(Sdl::GamepadAxis axis)
{
    const float value = static_cast<float>(Sdl::GamepadAxisValue(sGamepad, axis) / 32767.0);
    // The dead zone cuts without rescaling, so the result jumps at its edge: raw 6553 gives 0, raw
    // 6554 gives about 0.2.
    return std::abs(value) <= kStickDeadZone ? 0.0f : value;
}

u32 ReadButtons()
{
    u32 buttons = 0;
    for (u32 i = 0; i < std::size(kButtonTable); ++i)
    {
        if (Sdl::GamepadButtonDown(sGamepad, kButtonTable[i]))
        {
            buttons |= 1u << i;
        }
    }
    // SDL reports the triggers as axes, so a threshold in raw axis units turns each into a button
    // bit.
    if (Sdl::GamepadAxisValue(sGamepad, Sdl::GamepadAxis::eLeftTrigger) > kTriggerThreshold)
    {
        buttons |= kLeftTriggerBit;
    }
    if (Sdl::GamepadAxisValue(sGamepad, Sdl::GamepadAxis::eRightTrigger) > kTriggerThreshold)
    {
        buttons |= kRightTriggerBit;
    }
    if (Sdl::GamepadButtonDown(sGamepad, Sdl::GamepadButton::eBack))
    {
        buttons |= kBackBit;
    }
    if (Sdl::GamepadButtonDown(sGamepad, Sdl::GamepadButton::eStart))
    {
        buttons |= kStartBit;
    }
    return buttons;
}

void Rumble()
{
    // The larger offset counts, whatever its sign: -15 across and 6 down give 15 / 30, a strength
    // of 0.5.
    const s32 offset = std::max(std::abs(sScreenXOffSet_BD30E4), std::abs(sScreenYOffset_BD30A4));
    if (offset > 0)
    {
        sRumbleStrength = static_cast<float>(std::min(offset, kFullRumbleOffset)) / kFullRumbleOffset;
    }
    else if (sShakeEventSource && sShakeEventSource())
    {
        sRumbleStrength = 1.0f;
    }

    // Sent at strength 0 as well, which stops the motors.
    const u16 motor = static_cast<u16>(sRumbleStrength * 0xFFFF);
    Sdl::RumbleGamepad(sGamepad, motor, motor, kRumbleMilliseconds);
    // Lowered after sending, so a new shake is felt at its full strength once;
    // Input_RumbleStrength then reports the lowered value.
    sRumbleStrength = std::max(0.0f, sRumbleStrength - kRumbleDecay);
}

} // namespace

void Input_SetShakeEventSource(InputShakeEventSource source)
{
    sShakeEventSource = source;
}

void Input_InitJoyStick_460080()
{
    Logging::AutoLog autoLog(__FUNCTION__);

    // Opening again (a gamepad was connected) must not leave the earlier handle open.
    Input_CloseJoyStick();

    // Mappings are optional: SDL knows the common gamepads without the file.
    Sdl::AddGamepadMappingsFromFile("gamecontrollerdb.txt");

    sJoystickAvailable_5C2EF4 = false;
    sGamepadCapFlags_5C2EF8 |= 1;

    const s32 count = Sdl::NumJoysticks();
    LOG_INFO("SDL_NumJoysticks: " << count);

    // A joystick that is no gamepad, or one that fails to open, passes the turn to the next index;
    // if none opens, the handle stays null.
    for (s32 i = 0; i < count; ++i)
    {
        if (!Sdl::IsGamepad(i))
        {
            LOG_INFO("Item " << i << " is not a game controller");
            continue;
        }
        sGamepad = Sdl::OpenGamepad(i);
        if (sGamepad)
        {
            LOG_INFO("Controller name is " << Sdl::GamepadName(sGamepad));
            sJoystickAvailable_5C2EF4 = true;
            break;
        }
        LOG_ERROR("Could not open SDL GamePad " << i << " " << Sdl::LastError());
    }
}

void Input_CloseJoyStick()
{
    Sdl::CloseGamepad(sGamepad);
    // Polls test this handle and not the availability flag, so it must not outlive the closed
    // gamepad.
    sGamepad = nullptr;
    sJoystickAvailable_5C2EF4 = false;
}

void Input_GetJoyState_460280(float* leftX, float* leftY, float* rightX, float* rightY, u32* buttons)
{
    float lx = 0.0f;
    float ly = 0.0f;
    float rx = 0.0f;
    float ry = 0.0f;
    u32 pressed = 0;

    if (sGamepad)
    {
        sJoystickNumButtons_5C2EFC = Sdl::GamepadJoystickButtonCount(sGamepad);
        sGamepadCapFlags_5C2EF8 = 0xFFFF;

        lx = StickAxis(Sdl::GamepadAxis::eLeftX);
        ly = StickAxis(Sdl::GamepadAxis::eLeftY);
        rx = StickAxis(Sdl::GamepadAxis::eRightX);
        ry = StickAxis(Sdl::GamepadAxis::eRightY);

        // The d-pad replaces the stick one axis at a time, at full deflection. Right wins over
        // left and up over down if both are reported. Up is -1 because SDL's vertical stick axes
        // grow downwards.
        if (Sdl::GamepadButtonDown(sGamepad, Sdl::GamepadButton::eDpadRight))
        {
            lx = 1.0f;
        }
        else if (Sdl::GamepadButtonDown(sGamepad, Sdl::GamepadButton::eDpadLeft))
        {
            lx = -1.0f;
        }
        if (Sdl::GamepadButtonDown(sGamepad, Sdl::GamepadButton::eDpadUp))
        {
            ly = -1.0f;
        }
        else if (Sdl::GamepadButtonDown(sGamepad, Sdl::GamepadButton::eDpadDown))
        {
            ly = 1.0f;
        }

        pressed = ReadButtons();
        Rumble();
    }

    // A caller may pass null for an output it does not need.
    if (leftX)
    {
        *leftX = lx;
    }
    if (leftY)
    {
        *leftY = ly;
    }
    if (rightX)
    {
        *rightX = rx;
    }
    if (rightY)
    {
        *rightY = ry;
    }
    if (buttons)
    {
        *buttons = pressed;
    }
}

bool Input_JoyStickAvailable()
{
    return sJoystickAvailable_5C2EF4;
}

float Input_RumbleStrength()
{
    return sRumbleStrength;
}
