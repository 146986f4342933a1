/*
 * Clamps saved times and counts in 64-bit arithmetic, so that adding the reach to a frame counter
 * near a 32-bit limit cannot overflow.
 */
#include "Core/SavedTime.hpp"

#include "Game/GameLoop.hpp"

#include <algorithm>
#include <limits>

namespace {

constexpr s64 kLowest = static_cast<s64>(std::numeric_limits<s32>::min()) + kSavedTimeReach;
constexpr s64 kHighest = static_cast<s64>(std::numeric_limits<s32>::max()) - kSavedTimeReach;

} // namespace

s32 SavedFrameTime(s32 saved)
{
    const s64 now = static_cast<s32>(sGnFrame_5C1B84);
    // At frame 1000 a saved 2000000000 comes back as 1000 + 2^28 = 268436456.
    const s64 lowest = std::clamp(now - kSavedTimeReach, kLowest, kHighest);
    const s64 highest = std::clamp(now + kSavedTimeReach, kLowest, kHighest);
    return static_cast<s32>(std::clamp<s64>(saved, lowest, highest));
}

s32 SavedCount(s32 saved)
{
    return static_cast<s32>(std::clamp<s64>(saved, kLowest, kHighest));
}
