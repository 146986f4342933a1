/*
 * Turns text into timed, coloured lines at the front of one shared list, and holds small helpers
 * for text, colours and bytes. A push converts the duration once, splits the text and logs each
 * line before storing it.
 */
#include "Menus/DebugMsg.hpp"

#include "Core/StringUtils.hpp"
#include "Logging/Logging.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

std::list<DebugConsoleMessage> sDebugConsoleMessages;

namespace {

// 30 frames a second; a duration that no s32 holds is limited rather than converted undefined.
s32 SecondsToFrames(float seconds)
{
    const double frames = 30.0 * static_cast<double>(seconds);
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(frames))
    {
        return 0;
    }
    if (frames >= static_cast<double>(std::numeric_limits<s32>::max()))
    {
        return std::numeric_limits<s32>::max();
    }
    if (frames <= static_cast<double>(std::numeric_limits<s32>::min()))
    {
        return std::numeric_limits<s32>::min();
    }
    // The cast truncates towards zero: 0.05 seconds gives 1.5 and so 1 frame.
    return static_cast<s32>(frames);
}

} // namespace

void DebugMsg_Push(const std::string& text, float seconds, s32 red, s32 green, s32 blue)
{
    const s32 frames = SecondsToFrames(seconds);
    for (const std::string& line : String_Split(text, '\n'))
    {
        LOG_INFO(line);
        // Pushing to the front reverses a text's own lines: "a\nb" leaves b ahead of a.
        sDebugConsoleMessages.push_front(DebugConsoleMessage{line, frames, 250, red, green, blue});
    }
}

void DebugMsg_PushWhite(const std::string& text, float seconds)
{
    DebugMsg_Push(text, seconds, 255, 255, 255);
}

u16 RGB888_To_RGB565(u8 red, u8 green, u8 blue)
{
    // White gives 31 * 2048 + 63 * 32 + 31 = 65535.
    return static_cast<u16>((red / 8u) * 2048u + (green / 4u) * 32u + blue / 8u);
}

u8 PackNibbles(u8 low, u8 high)
{
    return static_cast<u8>((high << 4) | low);
}

bool String_StartsWith(const std::string& text, const std::string& prefix)
{
    // compare stops at the end of a shorter text, which then differs; an empty prefix matches.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string String_ToLower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

std::string String_ToHex(u32 value)
{
    char digits[16] = {};
    std::snprintf(digits, sizeof(digits), "%x", value);
    return std::string("0x") + digits;
}

std::string String_Escape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        // Where char is signed, bytes from 128 up would be negative and pass as control
        // characters.
        const u8 byte = static_cast<u8>(c);
        if (byte < 32 || byte == 127)
        {
            char code[8] = {};
            std::snprintf(code, sizeof(code), "\\x%02x", byte);
            escaped += code;
        }
        else
        {
            escaped += c;
        }
    }
    return escaped;
}

bool String_IsNumber(const std::string& text)
{
    if (text.empty())
    {
        return false;
    }
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
    }
    return true;
}
