#pragma once

#include "Core/StringSplit.hpp"
#include "Core/Types.hpp"

// Copies a zero-terminated menu or screen text into output for the font: the bytes 1 to 25 are
// replaced by the name of the key or button bound to command bit (byte - 1), 26 and 27 become
// the glyphs 21 and 20, and 224 to 255 move down to 0 to 31. With a gamepad in use, a command
// that has no button name gets the key name when useKeyboardFallback is non-zero, else nothing.
// At most capacity - 1 bytes are written, then the terminator; a text that does not fit is cut
// there (a name in the middle included). A capacity of 0 or less writes nothing.
void String_FormatString_4969D0(const char* input, char* output, s32 capacity, s8 useKeyboardFallback);
