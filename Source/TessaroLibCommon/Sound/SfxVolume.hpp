#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// Both games' creatures soften their own sounds the same way: a volume of 0 takes the record's
// default, and an object on the half-size plane (sprite scale 0.5) is heard at two thirds.

inline constexpr FixedPoint kSfxHalfPlaneScale = FP_FromRaw(0x8000);

inline constexpr bool Sfx_OnHalfPlane(FixedPoint spriteScale)
{
    return FP_Equal(spriteScale, kSfxHalfPlaneScale);
}

inline constexpr s32 Sfx_OwnerVolume(s32 volume, s32 defaultVolume, bool onHalfPlane)
{
    if (volume == 0)
    {
        volume = defaultVolume;
    }
    if (onHalfPlane)
    {
        volume = volume * 2 / 3;
    }
    return volume;
}
