#include "Menus/DebugMsg.hpp"

#include "Core/StringUtils.hpp"

#include <cmath>
#include <limits>

std::list<DebugConsoleMessage> sDebugConsoleMessages;

namespace {

// 30 frames a second; a duration that no s32 holds is limited rather than converted undefined.
s32 SecondsToFrames(float seconds)
{
    const double frames = 30.0 * static_cast<double>(seconds);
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
    return static_cast<s32>(frames);
}

} // namespace

void DebugMsg_Push(const std::string& text, float seconds, s32 red, s32 green, s32 blue)
{
    const s32 frames = SecondsToFrames(seconds);
    for (const std::string& line : String_Split(text, '\n'))
    {
        sDebugConsoleMessages.push_front(DebugConsoleMessage{line, frames, 250, red, green, blue});
    }
}
