#pragma once

// What the beast's motions and brains share: its wall height, the walls ahead of it, who steers
// it, and the end of a motion. Only the beast's own files include it.

#include "Creatures/BeastBody.hpp"
#include "Creatures/Vorn/Vorn.hpp"

#include "Core/ObjectIds.hpp"
#include "Hero/Jex.hpp"

namespace VornBody {

using namespace BeastBody;

// Walls are tested this high above the feet, at full size.
inline constexpr s32 kWallHeight = 45;

// The beast's own voice words, which a possessed one's cries push and the others answer.
inline constexpr s16 kWordHowl = 53;
inline constexpr s16 kWordShriek = 54;

inline FixedPoint WallHeight(const Vorn& vorn)
{
    return FP_Multiply(FP_FromInteger(kWallHeight), vorn.mSpriteScale);
}

// A wall within the signed distance at the beast's wall height.
inline bool WallAt(Vorn& vorn, FixedPoint distance)
{
    return vorn.WallHit_408750(WallHeight(vorn), distance) != 0;
}

inline bool IsControlled(const Vorn& vorn)
{
    return &vorn == sControlledCharacter_5C1B8C;
}

inline bool IsPossessed(const BaseZaduzGameObject& obj)
{
    return (obj.mLivingFlags & BaseZaduzGameObject::kPossessed) != 0;
}

// The motion is the current one and has reached its last frame.
inline bool MotionEnded(const Vorn& vorn, s16 motion)
{
    return vorn.mCurrentMotion == motion && AtLastFrame(vorn);
}

// The living object an id names, or none (also for an id of another kind of object).
inline BaseZaduzGameObject* LivingById(s32 id)
{
    if (id == -1)
    {
        return nullptr;
    }
    return dynamic_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(id));
}

} // namespace VornBody
