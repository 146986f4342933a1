#pragma once

// Whether a hero facing one way may take a ledge, by the record's grab word. Both games' hoist and
// edge records carry this word (each at its own offset) with the same meaning.

#include "Core/Types.hpp"

// A hoist's word: 0 the hero must face left, 1 right, any other value either way.
constexpr bool HoistGrabAllowsFacing(s16 grab, bool facingLeft)
{
    return !((grab == 0 && !facingLeft) || (grab == 1 && facingLeft));
}

// An edge's word: 0 left, 1 right, 2 either way; any other value never.
constexpr bool EdgeGrabAllowsFacing(s16 grab, bool facingLeft)
{
    return (grab == 0 && facingLeft) || (grab == 1 && !facingLeft) || grab == 2;
}
