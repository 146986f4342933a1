#pragma once

#include "Core/Types.hpp"

#include <list>
#include <string>

// One line of the on-screen debug message list. Drawing the list, and what the timer and the
// value do there, belong to the debug tools.
struct DebugConsoleMessage
{
    std::string mText;
    // Frames the line is shown for.
    s32 mTimer = 0;
    // Starts at 250.
    s32 mValue = 0;
    s32 mRed = 0;
    s32 mGreen = 0;
    s32 mBlue = 0;
};

// Newest line first.
extern std::list<DebugConsoleMessage> sDebugConsoleMessages;

// Splits the text at '\n' (a text ending in '\n' gives a last, empty line) and puts each line at
// the front of the list, shown for 30 x seconds frames in the colour.
void DebugMsg_Push(const std::string& text, float seconds, s32 red, s32 green, s32 blue);
// The same in white.
void DebugMsg_PushWhite(const std::string& text, float seconds);

// A 24-bit colour packed as 5-6-5 bits (each channel truncated).
u16 RGB888_To_RGB565(u8 red, u8 green, u8 blue);
// high in the upper four bits, low below it, as one byte.
u8 PackNibbles(u8 low, u8 high);

// Text helpers of the console.
bool String_StartsWith(const std::string& text, const std::string& prefix);
// A-Z become a-z; every other byte stays.
std::string String_ToLower(const std::string& text);
// "0x" and the value's hexadecimal digits (lower case, no leading zeros).
std::string String_ToHex(u32 value);
// Control characters (below 32) and 127 become "\x" and two hexadecimal digits, so typed input can
// be shown and logged as it was.
std::string String_Escape(const std::string& text);
// A non-empty text of the digits 0-9 only.
bool String_IsNumber(const std::string& text);
