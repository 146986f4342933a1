#pragma once

#include "Core/Types.hpp"

#include <cstddef>

// What the two games' camera changes agree on. Each game reads the numbers as its own
// enumerations of swap effects and camera slots, whose values are the same.

// The swap effect that the wipe index (0 to 8) of a path-transition or door record asks for.
inline constexpr s16 kWipeIndexSwapEffects[] = {5, 2, 1, 4, 3, 8, 6, 7, 11};
inline constexpr std::size_t kWipeIndexCount = sizeof(kWipeIndexSwapEffects) / sizeof(kWipeIndexSwapEffects[0]);

// The camera slot (3 left, 4 right, 1 up, 2 down) an object leaving in a map direction (0 left,
// 1 right, 2 up, 3 down) goes to; -1 for any other direction.
inline constexpr s16 CameraSlotOfMapDirection(s16 direction)
{
    constexpr s16 kSlots[] = {3, 4, 1, 2};
    return direction >= 0 && direction < 4 ? kSlots[direction] : -1;
}
