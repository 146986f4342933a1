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
