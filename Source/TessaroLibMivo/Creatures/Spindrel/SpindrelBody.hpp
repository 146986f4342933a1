#pragma once

// What the web spinner's object, motions, senses and brains share: who steers it, its wall height,
// the end of a motion and the objects its ids name. Only the family's own files include it.

#include "Creatures/BeastBody.hpp"
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Core/ObjectIds.hpp"
#include "Hero/Jex.hpp"

namespace SpindrelBody {

using namespace BeastBody;

// Walls, meat and prey are looked for this high above the feet, at full size.
inline constexpr s32 kWallHeight = 20;

inline FixedPoint Scaled(const Spindrel& spindrel, s32 units)
{
    return FP_Multiply(FP_FromInteger(units), spindrel.mSpriteScale);
}

inline FixedPoint WallHeight(const Spindrel& spindrel)
{
    return Scaled(spindrel, kWallHeight);
}

// A wall within the signed distance at the wall height.
inline bool WallAt(Spindrel& spindrel, FixedPoint distance)
{
    return spindrel.WallHit_408750(WallHeight(spindrel), distance) != 0;
}

inline bool IsControlled(const Spindrel& spindrel)
{
    return &spindrel == sControlledCharacter_5C1B8C;
}

// Steered and alive: the player decides.
inline bool PlayerDrives(const Spindrel& spindrel)
{
    return IsControlled(spindrel) && spindrel.mHealth > FixedPoint{};
}

// The motion is the current one and has reached its last frame.
inline bool MotionEnded(const Spindrel& spindrel, s16 motion)
{
    return spindrel.mCurrentMotion == motion && AtLastFrame(spindrel);
}

inline bool SameSpriteScale(const BaseAnimatedWithPhysicsGameObject& a, const BaseAnimatedWithPhysicsGameObject& b)
{
    return a.mSpriteScale == b.mSpriteScale;
}

// The object an id names, or none.
inline BaseGameObject* ObjectById(s32 id)
{
    if (id == -1)
    {
        return nullptr;
    }
    return sObjectIds_5C1B70.Find_449CF0(id);
}

// A new strand from 20 to 10 above it, named by mWebId; without room for one, mWebId is kept.
void HangStrand(Spindrel& spindrel);

} // namespace SpindrelBody
