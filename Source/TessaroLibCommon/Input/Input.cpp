/*
 * Turns the keyboard's key states and a gamepad's stick and buttons into one 32-bit command word,
 * using tables that hold the command bits bound to each key and button. Input_SetKeyState_4EDD80
 * records key changes, and Input_Read_Pad_4FA9C0 asks the installed callback for the word, which
 * Input_Init_491BC0 sets to the conversion routine here. Querying a key also clears its latch bit,
 * so the order of queries decides which caller sees a short tap. Remapping and the settings
 * functions edit the same binding tables, and the display names are derived from those, so
 * Input_Init_Names_491870 has to run after a binding changes. A non-zero word needs pad reading
 * enabled, input enabled and the application active.
 */
#include "Input/Input.hpp"

#include "Input/InputJoystick.hpp"
#include "Input/Settings.hpp"
#include "Sys/SysMessagePump.hpp"
#include "Sys/SysWindow.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

u8 sInputKeyStates_BD2F60[kVirtualKeyCount] = {};
bool sInputEnabled_BBB9D0 = false;

InputCallback sInputCallbackFunc_BD1870 = nullptr;
// Kept between reads: when no callback is set, Input_Read_Pad_4FA9C0 returns this value again.
u32 sLastPad_Input_BD1878 = 0;
bool sReadPadEnable_BD1874 = false;

u32 sKeyboardBindings_5C9930[kVirtualKeyCount] = {};
u32 sGamePadBindings_5C98E0[kGamePadButtonCount] = {};
// Indexed by button number, in the order of kButtonNames. One button may carry several commands:
// button 1 (A) has 0x100200, which is bits 9 and 20.
const u32 sDefaultGamepadBindings_55EA2C[kGamePadButtonCount] = {0x20,     0x100200, 0x80,      0x200100, 0x800000,
                                                                 0x10,     0x1000000, 0x40,     0,        0x180000};
// Each entry is null for a key without a name, or points to a literal in kKeyNames or to a slot of
// sCharacterNames. Code that reads it has to allow for null.
const char* sKeyNames_5C9394[kVirtualKeyCount] = {};
const char* sJoyButtonNames_5C9908[kGamePadButtonCount] = {};
u8 sAllowedGameKeys_5C9D30[kVirtualKeyCount] = {};
char sKeyboardDisplayKeyNames_5C9E30[32][kDisplayNameSize] = {};
char sGamepadDisplayKeyNames_5C9798[32][kDisplayNameSize] = {};

s32 sJoystickEnabled_5C9F70 = 0;
u16 sCurrentControllerIndex_5C1BBE = 0;

namespace {
constexpr u8 kKeyDown = 0x80;
constexpr u8 kKeyLatched = 0x01;
constexpr s32 kVirtualKeyF2 = 0x71;
constexpr s32 kVirtualKeyBackspace = 0x08;
constexpr s32 kVirtualKeyEsc = 0x1B;

// Bits a remapped key or button keeps: pause, confirm, back and the unnamed C-key command.
constexpr u32 kBitsKeptOnRemap = 0x80000 | 0x100000 | 0x200000 | 0x80000000;

struct KeyBinding
{
    s32 key;
    u32 bits;
};

// Ends at key 0.
constexpr KeyBinding kDefaultKeyboardBindings[] = {
    {0x25, 0x4},        {0x27, 0x8},        {0x26, 0x1},        {0x28, 0x2},        {0x11, 0x20},
    {0x12, 0x40},       {0x10, 0x10},       {0x20, 0x100},      {0x5A, 0x80},       {0x58, 0x100200},
    {0x1B, 0x280000},   {0x0D, 0x100200},   {0x09, 0x400000},   {0x31, 0x400},      {0x32, 0x800},
    {0x33, 0x1000},     {0x34, 0x2000},     {0x35, 0x4000},     {0x36, 0x8000},     {0x37, 0x10000},
    {0x38, 0x20000},    {0x30, 0x40000},    {0x61, 0x400},      {0x62, 0x800},      {0x63, 0x1000},
    {0x64, 0x2000},     {0x65, 0x4000},     {0x66, 0x8000},     {0x67, 0x10000},    {0x68, 0x20000},
    {0x60, 0x40000},    {0x43, 0x80000000}, {0x21, 0x20000000}, {0x22, 0x40000000}, {0x2E, 0x10000000},
    {0, 0},
};

// Names of the keys that have one; the letters, digits and numpad digits are filled in by range.
struct KeyName
{
    s32 key;
    const char* name;
};

// The first four names are single arrow glyphs, 0x10 to 0x13 for up, down, left and right, the
// same characters Input_Init_Names_491870 writes for command bits 0 to 3.
constexpr KeyName kKeyNames[] = {
    {0x26, "\x10"},  {0x28, "\x11"},  {0x25, "\x12"}, {0x27, "\x13"},  {0x10, "shift"}, {0x11, "ctrl"},
    {0x0D, "enter"}, {0x1B, "esc"},  {0x08, "bkspc"}, {0x2D, "ins"},  {0x2E, "del"},   {0x24, "home"},
    {0x23, "end"},   {0x21, "pgup"}, {0x22, "pgdn"},  {0x20, "space"}, {0x12, "alt"},  {0x09, "tab"},
    {0x6C, ","},     {0x6E, "."},    {0x00, "\\"},
};

// The position is the button's bit number in the gamepad's button word, so the order has to match
// the binding tables and the face-button tables, which treat 0 to 3 as X, A, B and Y.
constexpr const char* kButtonNames[kGamePadButtonCount] = {"X", "A", "B", "Y", "LB", "RB", "LT", "RT", "", ""};

// Keys that may be bound from the keyboard; Esc is handled by remapping separately.
constexpr s32 kAllowedKeys[] = {0x10, 0x11, 0x12, 0x08, 0x2D, 0x2E, 0x24, 0x23, 0x21, 0x22, 0x20, 0x39, 0x6C, 0x6E, 0x00};

// Single-character names by code, so each name has storage of its own.
char sCharacterNames[kVirtualKeyCount][2] = {};

bool IsKeyInRange(s32 key)
{
    return key >= 0 && key < kVirtualKeyCount;
}

void SetCharacterName(s32 key, char character)
{
    sCharacterNames[key][0] = character;
    sCharacterNames[key][1] = 0;
    sKeyNames_5C9394[key] = sCharacterNames[key];
}

void InitKeyNames()
{
    for (const char*& name : sKeyNames_5C9394)
    {
        name = nullptr;
    }
    for (s32 key = 0x41; key <= 0x5A; key++)
    {
        SetCharacterName(key, static_cast<char>(key));
    }
    for (s32 key = 0x30; key <= 0x39; key++)
    {
        SetCharacterName(key, static_cast<char>(key));
    }
    // The numpad digits get the same names as the digit row: 0x61 becomes '0' + 1, which is "1",
    // just like 0x31. A lookup by name therefore finds the digit row, whose codes are lower.
    for (s32 key = 0x60; key <= 0x68; key++)
    {
        SetCharacterName(key, static_cast<char>('0' + key - 0x60));
    }
    for (const KeyName& entry : kKeyNames)
    {
        sKeyNames_5C9394[entry.key] = entry.name;
    }

    std::memset(sAllowedGameKeys_5C9D30, 0, sizeof(sAllowedGameKeys_5C9D30));
    for (s32 key = 0x41; key <= 0x5A; key++)
    {
        sAllowedGameKeys_5C9D30[key] = 1;
    }
    for (s32 key : kAllowedKeys)
    {
        sAllowedGameKeys_5C9D30[key] = 1;
    }

    for (s32 i = 0; i < kGamePadButtonCount; i++)
    {
        sJoyButtonNames_5C9908[i] = kButtonNames[i];
    }
}

// Replaces both tables completely, so bindings set earlier are lost. Several keys may share a
// command, as 0x31 and 0x61 both give 0x400.
void SetDefaultBindings()
{
    std::memset(sKeyboardBindings_5C9930, 0, sizeof(sKeyboardBindings_5C9930));
    for (const KeyBinding* binding = kDefaultKeyboardBindings; binding->key != 0; binding++)
    {
        sKeyboardBindings_5C9930[binding->key] = binding->bits;
    }
    std::memcpy(sGamePadBindings_5C98E0, sDefaultGamepadBindings_55EA2C, sizeof(sGamePadBindings_5C98E0));
}

// Copies at most the table's width, always terminated.
void SetDisplayName(char (&entry)[kDisplayNameSize], const char* name)
{
    std::snprintf(entry, sizeof(entry), "%s", name ? name : "");
}

// The caller must pass a button from 0 to kGamePadButtonCount - 1, as the index is not checked.
const char* ButtonName(s32 button)
{
    const char* name = sJoyButtonNames_5C9908[button];
    return name ? name : "";
}

void ClearBits(u32* bindings, s32 count, u32 bits)
{
    for (s32 i = 0; i < count; i++)
    {
        bindings[i] &= ~bits;
    }
}

struct GamepadState
{
    float leftX = 0.0f;
    float leftY = 0.0f;
    float rightX = 0.0f;
    float rightY = 0.0f;
    u32 buttons = 0;
};

// The state starts at zero, so a value that the joystick call does not write reads as a centred
// stick or no buttons.
GamepadState ReadGamepad()
{
    GamepadState state;
    Input_GetJoyState_460280(&state.leftX, &state.leftY, &state.rightX, &state.rightY, &state.buttons);
    return state;
}

// The first index whose name equals the name ignoring case, or -1.
s32 FindName(const char* const* names, s32 count, const char* name)
{
    if (!name)
    {
        return -1;
    }
    for (s32 i = 0; i < count; i++)
    {
        if (names[i] && strcasecmp(names[i], name) == 0)
        {
            return i;
        }
    }
    return -1;
}

// Drops the bits of buttons beyond the number the gamepad reports: with 4 buttons the mask is (1
// << 4) - 1 = 0xF. From 32 buttons on the word passes unmasked, because shifting a 32-bit value by
// 32 is undefined.
u32 HeldButtonsOfCount(u32 buttons)
{
    const s32 count = sJoystickNumButtons_5C2EFC;
    if (count <= 0)
    {
        return 0;
    }
    return count >= 32 ? buttons : buttons & ((1u << count) - 1);
}
} // namespace

void Input_SetKeyState_4EDD80(s32 key, s8 down)
{
    // Key codes come from the window layer's table, but a recording can carry any value.
    if (!IsKeyInRange(key))
    {
        return;
    }
    if (down)
    {
        sInputKeyStates_BD2F60[key] = kKeyDown | kKeyLatched;
    }
    else
    {
        // A key pressed and released before anyone asked goes from 0x81 to 0x01, so the tap is
        // still there for Input_IsVKPressed_4EDD40.
        sInputKeyStates_BD2F60[key] &= kKeyLatched;
    }
}

bool Input_IsVKPressed_4EDD40(s32 key)
{
    if (!IsKeyInRange(key))
    {
        return false;
    }
    const u8 state = sInputKeyStates_BD2F60[key];
    if (!state)
    {
        return false;
    }
    // A held key goes from 0x81 to 0x80 and keeps reporting true, while a finished tap goes from
    // 0x01 to 0 and is reported just once.
    sInputKeyStates_BD2F60[key] = state & ~kKeyLatched;
    return true;
}

// Unlike Input_IsVKPressed_4EDD40, this returns 0 for a key already released, yet still clears its
// latch, so that tap is gone for later queries. The down bit comes back as -128 in an s8, so
// compare the result with 0 and do not test for a positive value.
s8 Input_GetKeyState_4EDD20(s32 key)
{
    if (!IsKeyInRange(key))
    {
        return 0;
    }
    const u8 state = sInputKeyStates_BD2F60[key];
    sInputKeyStates_BD2F60[key] = state & ~kKeyLatched;
    return static_cast<s8>(state & kKeyDown);
}

void Input_InitKeyStateArray_4EDD60()
{
    std::memset(sInputKeyStates_BD2F60, 0, sizeof(sInputKeyStates_BD2F60));
}

void Input_EnableInput_4EDDD0()
{
    sInputEnabled_BBB9D0 = true;
}

void Input_DisableInputForPauseMenuAndDebug_4EDDC0()
{
    sInputEnabled_BBB9D0 = false;
}

u8 Input_GetInputEnabled_4EDDE0()
{
    return sInputEnabled_BBB9D0 ? 1 : 0;
}

void Input_Reset_492660()
{
    Input_EnableInput_4EDDD0();
    Input_InitKeyStateArray_4EDD60();
}

void Input_SetCallback_4FA910(InputCallback callback)
{
    sInputCallbackFunc_BD1870 = callback;
}

void Input_Pads_Reset_4FA960()
{
    sLastPad_Input_BD1878 = 0;
    sReadPadEnable_BD1874 = true;
}

s32 Input_Read_Pad_4FA9C0(s32 pad)
{
    if (!sReadPadEnable_BD1874)
    {
        return 0;
    }

    // F2 is queried on each enabled read, whichever pad is asked for. The two conditions below
    // turn away pad 0 while it is held and pad 1 while it is not, and they leave the stored last
    // word as it was.
    const bool f2Held = Input_GetKeyState_4EDD20(kVirtualKeyF2) != 0;
    if ((pad == 0 && f2Held) || (pad == 1 && !f2Held))
    {
        return 0;
    }

    if (sInputCallbackFunc_BD1870)
    {
        sLastPad_Input_BD1878 = static_cast<u32>(sInputCallbackFunc_BD1870());
    }
    return static_cast<s32>(sLastPad_Input_BD1878);
}

// Clears both the character and the key-down flag, so a second call returns 0 until they are set
// again.
u32 Input_GetLastPressedKey_492610()
{
    if (!sIsAKeyDown_BD309C)
    {
        return 0;
    }
    const u32 key = static_cast<u32>(sLastPressedKey_BD30A0);
    sLastPressedKey_BD30A0 = 0;
    sIsAKeyDown_BD309C = 0;
    return key;
}

s32 Input_Convert_KeyboardGamePadInput_To_Internal_Format_492150()
{
    using namespace InputCommands;

    // Returns before any key is queried, so latches survive. A key tapped while input is off can
    // still show up in the first word after it is turned on, unless Input_Reset_492660 clears the
    // states in between.
    if (!sInputEnabled_BBB9D0 || !sAppIsActivated_BBBA00)
    {
        return 0;
    }

    u32 word = 0;
    for (s32 key = 0; key < kVirtualKeyCount; key++)
    {
        // The binding is tested first so that keys without a command are not queried and keep
        // their latch for other callers.
        if (sKeyboardBindings_5C9930[key] && Input_IsVKPressed_4EDD40(key))
        {
            word |= sKeyboardBindings_5C9930[key];
        }
    }

    // The gamepad adds to the word built from the keyboard; bound keys go on working while it is
    // enabled.
    if (sJoystickEnabled_5C9F70)
    {
        const GamepadState pad = ReadGamepad();
        const float leftX = pad.leftX;
        const float leftY = pad.leftY;
        u32 buttons = pad.buttons;

        // A pad with few buttons runs by pushing the stick far.
        if ((sGamepadCapFlags_5C2EF8 & 1) && sJoystickNumButtons_5C2EFC <= 4 && std::fabs(leftX) >= 0.75f)
        {
            word |= eRun;
        }
        // Stick values from -0.05 to 0.05 count as centred. Negative X is left and negative Y is
        // up.
        if (leftX < -0.05f)
        {
            word |= eLeft;
        }
        else if (leftX > 0.05f)
        {
            word |= eRight;
        }
        if (leftY < -0.05f)
        {
            word |= eUp;
        }
        else if (leftY > 0.05f)
        {
            word |= eDown;
        }

        // Speech combinations are formed only while no direction is in the word, and that includes
        // directions from the keyboard. With a direction present, the speak buttons just add their
        // own bound bits in the last loop.
        if (!(word & (eUp | eDown | eLeft | eRight)))
        {
            s32 chantButtons = 0;
            bool speak1 = false;
            bool speak2 = false;
            for (s32 button = 0; button < kGamePadButtonCount; button++)
            {
                if (!(buttons & (1u << button)))
                {
                    continue;
                }
                const u32 binding = sGamePadBindings_5C98E0[button];
                speak1 |= (binding & eSpeak1) != 0;
                speak2 |= (binding & eSpeak2) != 0;
                chantButtons += (binding & eSpeak1) ? 1 : 0;
                chantButtons += (binding & eSpeak2) ? 1 : 0;
                chantButtons += (binding & eRun) ? 1 : 0;
                chantButtons += (binding & eSneak) ? 1 : 0;
            }

            // Counts the speak, run and sneak commands among the held buttons, so two of them
            // chant, as does one button bound to two. The buttons are not masked here, so the last
            // loop adds their own commands beside eChant.
            if (chantButtons >= 2)
            {
                word |= eChant;
            }
            else if (speak1 || speak2)
            {
                // With a speak button held the face buttons say words instead of their own commands.
                static constexpr u32 kSpeak1Words[4] = {eVoxcall2, eVoxcall3, eVoxcall4, eVoxcall1};
                // Both tables are indexed by face button: X, A, B, Y. Holding the second speak
                // button with A says word 5. Input_Init_Names_491870 has the inverse tables, so a
                // change here needs the matching change there.
                static constexpr u32 kSpeak2Words[4] = {eVoxcall8, eVoxcall5, eVoxcall7, eVoxcall6};
                // Only one of the two flags can be set at this point, since both together would
                // have counted as a chant.
                const u32* words = speak1 ? kSpeak1Words : kSpeak2Words;
                for (s32 button = 0; button < 4; button++)
                {
                    if (buttons & (1u << button))
                    {
                        word |= words[button];
                    }
                }
                // Masks out the four face buttons so the loop below does not add their normal
                // commands to the word. The speak button's own bit is still added, provided it is
                // not a face button.
                buttons &= ~0xFu;
            }
        }

        for (s32 button = 0; button < kGamePadButtonCount; button++)
        {
            if (buttons & (1u << button))
            {
                word |= sGamePadBindings_5C98E0[button];
            }
        }
    }

    // Opposite directions cancel each other.
    if ((word & (eUp | eDown)) == (eUp | eDown))
    {
        // This runs after both devices are merged, so the left key together with the stick pushed
        // right gives neither direction.
        word &= ~(eUp | eDown);
    }
    if ((word & (eLeft | eRight)) == (eLeft | eRight))
    {
        word &= ~(eLeft | eRight);
    }
    return static_cast<s32>(word);
}

// The order matters. Key names have to exist before a name can be looked up, the defaults would
// overwrite bindings loaded from the settings file if they came later, and the display names are
// built from the final bindings.
void Input_Init_491BC0()
{
    InitKeyNames();
    Input_InitJoyStick_460080();
    SetDefaultBindings();
    Input_LoadSettingsIni_492D40();
    Input_Init_Names_491870();
    Input_SetCallback_4FA910(Input_Convert_KeyboardGamePadInput_To_Internal_Format_492150);
}

void Input_Init_Names_491870()
{
    using namespace InputCommands;

    std::memset(sKeyboardDisplayKeyNames_5C9E30, 0, sizeof(sKeyboardDisplayKeyNames_5C9E30));
    // The directions are the font's arrow glyphs.
    for (s32 bit = 0; bit < 4; bit++)
    {
        sKeyboardDisplayKeyNames_5C9E30[bit][0] = static_cast<char>(0x10 + bit);
    }
    for (s32 bit = 4; bit < 32; bit++)
    {
        // Scans from the highest key code and stops at the first match, so one name is shown when
        // several keys share a command. By default bit 9 is on both 0x58 and 0x0D, and the display
        // shows "X" instead of "enter".
        for (s32 key = kVirtualKeyCount - 1; key >= 0; key--)
        {
            if (sKeyboardBindings_5C9930[key] & (1u << bit))
            {
                SetDisplayName(sKeyboardDisplayKeyNames_5C9E30[bit], sKeyNames_5C9394[key]);
                break;
            }
        }
    }

    std::memset(sGamepadDisplayKeyNames_5C9798, 0, sizeof(sGamepadDisplayKeyNames_5C9798));
    s32 speak1Button = -1;
    s32 speak2Button = -1;
    for (s32 button = 0; button < kGamePadButtonCount; button++)
    {
        const u32 binding = sGamePadBindings_5C98E0[button];
        char combined[kDisplayNameSize] = {};
        if (binding & eSpeak1)
        {
            speak1Button = button;
            // Entry i is the face button that says word i + 1, so slots 10 to 13 get Y, X, A and
            // B. With the speak command on LB, slot 10 reads "LB+Y". Text longer than 9 characters
            // is cut off.
            static constexpr s32 kFaceButtons[4] = {3, 0, 1, 2};
            for (s32 i = 0; i < 4; i++)
            {
                std::snprintf(combined, sizeof(combined), "%s+%s", ButtonName(button), ButtonName(kFaceButtons[i]));
                SetDisplayName(sGamepadDisplayKeyNames_5C9798[10 + i], combined);
            }
        }
        else if (binding & eSpeak2)
        {
            speak2Button = button;
            static constexpr s32 kFaceButtons[4] = {1, 3, 2, 0};
            for (s32 i = 0; i < 4; i++)
            {
                std::snprintf(combined, sizeof(combined), "%s+%s", ButtonName(button), ButtonName(kFaceButtons[i]));
                SetDisplayName(sGamepadDisplayKeyNames_5C9798[14 + i], combined);
            }
        }
        // When several buttons carry the same bit, the highest-numbered one wins, because each
        // later button overwrites the slot.
        for (s32 bit = 0; bit < 32; bit++)
        {
            if (binding & (1u << bit))
            {
                SetDisplayName(sGamepadDisplayKeyNames_5C9798[bit], ButtonName(button));
            }
        }
    }

    if (speak1Button >= 0 && speak2Button >= 0)
    {
        char chant[kDisplayNameSize] = {};
        std::snprintf(chant, sizeof(chant), "%s+%s", ButtonName(speak1Button), ButtonName(speak2Button));
        SetDisplayName(sGamepadDisplayKeyNames_5C9798[18], chant);
    }
    // Slot 20 is set to button 1's name whatever the loop wrote. By default bit 20 is on buttons 1
    // and 9, and the loop would have left the name of button 9.
    SetDisplayName(sGamepadDisplayKeyNames_5C9798[20], ButtonName(1));
}

// The result points into the display tables or to a literal, so the caller must not free it, and
// its text changes when Input_Init_Names_491870 rebuilds the tables.
const char* Input_GetButtonString_492530(const char* glyph, s32 device)
{
    if (!glyph)
    {
        return "";
    }
    // Glyphs 1 to 32 stand for the bits 0 to 31.
    const s32 bit = static_cast<u8>(glyph[0]) - 1;
    if (bit < 0 || bit >= 32)
    {
        return "";
    }

    if (device == 1 || device == 2)
    {
        if (sGamepadDisplayKeyNames_5C9798[bit][0])
        {
            return sGamepadDisplayKeyNames_5C9798[bit];
        }
        if (device == 1)
        {
            return "";
        }
    }
    return sKeyboardDisplayKeyNames_5C9E30[bit];
}

bool Input_JoyStickEnabled()
{
    return sJoystickEnabled_5C9F70 != 0;
}

void Input_SetJoyStickEnabled(bool enabled)
{
    sJoystickEnabled_5C9F70 = enabled ? 1 : 0;
}

// Takes the first held button, or failing that the first held key, in index order. Meant to be
// called repeatedly, as it returns 0 while nothing usable is held. The keys are scanned in gamepad
// mode too, so that Backspace and Esc work there.
s32 Input_Remap_492680(InputCommands::Enum command)
{
    if (!sInputEnabled_BBB9D0)
    {
        return 0;
    }

    const bool gamepad = sJoystickEnabled_5C9F70 != 0;
    if (gamepad)
    {
        u32 buttons = ReadGamepad().buttons;
        buttons = HeldButtonsOfCount(buttons);
        for (s32 button = 0; button < kGamePadButtonCount; button++)
        {
            if (!(buttons & (1u << button)))
            {
                continue;
            }
            // The face buttons say the words while a speak button is held, so no speak button there.
            if ((command & (InputCommands::eSpeak1 | InputCommands::eSpeak2)) && button < 4)
            {
                return 0;
            }
            // The button's former commands are removed from every button and are not moved
            // elsewhere. Binding 0x10 to button 0 (0x20 by default) clears 0x30 everywhere: button
            // 0 ends up with 0x10, button 5 loses it, and 0x20 is left on no button.
            ClearBits(sGamePadBindings_5C98E0, kGamePadButtonCount,
                      command | (sGamePadBindings_5C98E0[button] & ~kBitsKeptOnRemap));
            sGamePadBindings_5C98E0[button] |= command;
            Input_Init_Names_491870();
            return 2;
        }
    }

    for (s32 key = 0; key < kVirtualKeyCount; key++)
    {
        const bool allowed = sAllowedGameKeys_5C9D30[key] != 0;
        // Only keys that are down at this moment count, and each query drops the key's latch, so a
        // tap finished between two calls is not picked up.
        if (!(allowed || key == kVirtualKeyEsc) || !Input_GetKeyState_4EDD20(key))
        {
            continue;
        }

        // Backspace is in the allowed list, so this test has to come before the binding step, or
        // the key would be bound instead of unbinding the command. Only the active device's table
        // is cleared.
        if (key == kVirtualKeyBackspace)
        {
            Input_ResetBinding_4925A0(static_cast<s32>(command), gamepad ? 1 : 0);
            Input_Init_Names_491870();
            return -1;
        }
        if (key == kVirtualKeyEsc)
        {
            return -2;
        }
        if (gamepad || !allowed)
        {
            return 0;
        }
        // The mask is computed before anything is cleared. Binding 0x20 to the X key (0x100200)
        // clears 0x220 from all keys: X keeps 0x100000 and becomes 0x100020, Ctrl loses 0x20, and
        // Enter, which shared 0x200, is left with 0x100000.
        ClearBits(sKeyboardBindings_5C9930, kVirtualKeyCount, command | (sKeyboardBindings_5C9930[key] & ~kBitsKeptOnRemap));
        sKeyboardBindings_5C9930[key] |= command;
        Input_Init_Names_491870();
        return 1;
    }
    return 0;
}

void Input_ResetBinding_4925A0(s32 bits, s32 gamepad)
{
    if (gamepad)
    {
        ClearBits(sGamePadBindings_5C98E0, kGamePadButtonCount, static_cast<u32>(bits));
    }
    else
    {
        ClearBits(sKeyboardBindings_5C9930, kVirtualKeyCount, static_cast<u32>(bits));
    }
}

InputCommands::Enum Input_LoadSettingsIni_GetInputCommand_492B80(const char* key)
{
    using namespace InputCommands;
    struct NamedCommand
    {
        const char* name;
        Enum command;
    };
    // A settings key can name just these commands. Other names and a null key give 0, which the
    // caller has to tell apart from a real command.
    static constexpr NamedCommand kCommands[] = {
        {"run", eRun},       {"sneak", eSneak},   {"jump", eJump},       {"action", eAction},
        {"throw", eThrow},   {"fart", eFart},     {"speak1", eSpeak1},   {"speak2", eSpeak2},
    };
    if (key)
    {
        for (const NamedCommand& entry : kCommands)
        {
            if (strcasecmp(key, entry.name) == 0)
            {
                return entry.command;
            }
        }
    }
    return static_cast<Enum>(0);
}

s32 Input_GetKeyboardKeyCode_492CA0(const char* name)
{
    return FindName(sKeyNames_5C9394, kVirtualKeyCount, name);
}

s32 Input_GetGamePadCode_492CF0(const char* name)
{
    return FindName(sJoyButtonNames_5C9908, kGamePadButtonCount, name);
}

// Does not rebuild the display names. Input_Init_491BC0 does that after loading the settings; a
// caller at another time has to run Input_Init_Names_491870 itself.
void Input_SetKeyboardBinding_493180(const char* keyName, s32 bits)
{
    const s32 key = Input_GetKeyboardKeyCode_492CA0(keyName);
    if (key < 0)
    {
        return;
    }
    ClearBits(sKeyboardBindings_5C9930, kVirtualKeyCount, static_cast<u32>(bits));
    sKeyboardBindings_5C9930[key] |= static_cast<u32>(bits);
}

void Input_SetGamePadBinding_4931D0(const char* buttonName, s32 bits)
{
    // Clearing comes before the lookup, the reverse of the keyboard version, and this is what
    // makes an unknown button name unbind the command. Returning early on a failed lookup would
    // keep the old binding.
    ClearBits(sGamePadBindings_5C98E0, kGamePadButtonCount, static_cast<u32>(bits));
    const s32 button = Input_GetGamePadCode_492CF0(buttonName);
    if (button >= 0)
    {
        sGamePadBindings_5C98E0[button] |= static_cast<u32>(bits);
    }
}
