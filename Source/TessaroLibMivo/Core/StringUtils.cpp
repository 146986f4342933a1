/*
 * Walks the input once: a placeholder byte is expanded to a button name, any other byte goes
 * through FontByte, and both paths share one write limit. A null input gives an empty string; a
 * null output is left alone.
 */
#include "Core/StringUtils.hpp"

#include "Input/Input.hpp"

namespace {

constexpr u8 kFirstButtonPlaceholder = 1;
constexpr u8 kLastButtonPlaceholder = 25;
constexpr u8 kFirstShiftedByte = 224;

enum ButtonNameDevice : s32
{
    kKeyboardNames = 0,
    kGamepadNamesOnly = 1,
    kGamepadNamesElseKeyboard = 2,
};

u8 FontByte(u8 in)
{
    switch (in)
    {
        case 26:
            return 21;
        case 27:
            return 20;
        default:
            break;
    }
    if (in >= kFirstShiftedByte)
    {
        // The sum wraps in 8 bits: 224 + 32 = 256 becomes 0, and 255 becomes 31.
        return static_cast<u8>(in + 32);
    }
    return in;
}

} // namespace

void String_FormatString_4969D0(const char* input, char* output, s32 capacity, s8 useKeyboardFallback)
{
    if (!output || capacity <= 0)
    {
        return;
    }

    const s32 device = sJoystickEnabled_5C9F70 == 0 ? kKeyboardNames : (useKeyboardFallback ? kGamepadNamesElseKeyboard : kGamepadNamesOnly);

    // One byte is always kept for the terminator; a name that does not fit is cut and ends the copy.
    const s32 limit = capacity - 1;
    s32 written = 0;
    for (const char* p = input; p && *p != '\0' && written < limit; ++p)
    {
        // Plain char may be signed; bytes from 224 up would then be negative and miss the range
        // test.
        const u8 in = static_cast<u8>(*p);
        if (in >= kFirstButtonPlaceholder && in <= kLastButtonPlaceholder)
        {
            // Name bytes are copied as they are, without FontByte, and a null name adds nothing.
            for (const char* name = Input_GetButtonString_492530(p, device); name && *name != '\0' && written < limit; ++name)
            {
                output[written++] = *name;
            }
            continue;
        }
        output[written++] = static_cast<char>(FontByte(in));
    }
    output[written] = '\0';
}
