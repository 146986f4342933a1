#pragma once

#include "Animation/HeskAnimation.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// The owners of the frame-callback table's entries, in table order.
enum class FrameCallbackOwner : u32
{
    eJex_0 = 0,
    eGrox_1 = 1,
    eDurg_2 = 2,
    eZBall_3 = 3,
};

inline constexpr u32 kFrameCallbackTableSize = 4;

// The hero's throw, the armed guard's shot, the guard dog's bite and the swinging ball's smack.
extern const TFrameCallBackType kFrameCallbackTable[kFrameCallbackTableSize];

// Points the owner's animation at its own entry, so that callback index 0 of its frames is its
// own callback; it reaches only the entries from there to the table's end.
void SetOwnFrameCallbacks(Animation& animation, FrameCallbackOwner owner);

// The point a callback's data word carries, relative to the owner in unscaled game units: s16 x
// in the low half, s16 y in the high half.
struct FrameCallbackPoint
{
    FixedPoint x;
    FixedPoint y;
};
FrameCallbackPoint FrameCallbackPointOf(u32 word);

} // namespace Hesk
