/*
 * Builds the id one decimal digit per character: "S012.SEQ" gives 3012, because 'S' is 83 and
 * leaves 3.
 */
#include "Resources/SequenceNameHash.hpp"

#include <cstddef>
#include <cstring>

s32 SequenceNameHash(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length == 0)
    {
        // Nothing to read: the terminator is the only character.
        return 0;
    }

    // The last character is never looked at.
    const std::size_t count = length - 1 < 8 ? length - 1 : 8;
    u32 result = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        char c = name[i];
        if (c == '.')
        {
            break;
        }

        s32 digit = 0;
        if (c >= '0' && c <= '9')
        {
            digit = c - '0';
            if (i == 0 && digit == 0)
            {
                // A leading '0' would vanish from the number, so it counts as 9: "01.X" gives 91.
                digit = 9;
            }
        }
        else
        {
            if (c >= 'a' && c <= 'z')
            {
                c = static_cast<char>(c - 'a' + 'A');
            }
            // Letters are folded to upper case first, so case doesn't change the id; other
            // characters use their raw code.
            digit = static_cast<s8>(c) % 10;
        }
        result = result * 10 + static_cast<u32>(digit);
    }
    return static_cast<s32>(result);
}
