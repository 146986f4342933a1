#pragma once

// The terms the beast's brains share beyond its body's: its grid, walls toward other objects, the
// camera, the turn, the voice words it answers, the chant and the lift. Only the beast's brain files
// include it.

#include "Creatures/Vorn/VornBody.hpp"

class LiftPoint;

namespace VornMind {

using namespace VornBody;

// The sub-states one brain hands another over to.
inline constexpr s16 kPatrolStart = 0;
inline constexpr s16 kPatrolHowling = 4;
inline constexpr s16 kChaseStandOff = 1;
inline constexpr s16 kFightStart = 0;
// A possessed beast is charged only this long after it is first howled at.
inline constexpr s32 kPossessedChargeDelay = 90;

inline FixedPoint Blocks(const Vorn& vorn, s32 count)
{
    return GridBlock(vorn) * FP_FromInteger(count);
}

// A wall between the beast and the object, at the beast's wall height.
inline bool WallToward(Vorn& vorn, const BaseAnimatedWithPhysicsGameObject& obj)
{
    return WallAt(vorn, obj.mPosX - vorn.mPosX);
}

// A wall the given number of grid blocks ahead, the way the beast faces.
inline bool WallAhead(Vorn& vorn, s32 blocks)
{
    return WallAt(vorn, Ahead(vorn, Blocks(vorn, blocks)));
}

inline bool InCamera(const BaseAnimatedWithPhysicsGameObject& obj)
{
    return InActiveCamera(obj);
}

// Check_IsOnEndOfLine_408E90's direction: 1 left, 0 right.
inline s16 FacingDirection(const Vorn& vorn)
{
    return FacesLeft(vorn) ? 1 : 0;
}

inline bool IsInvisible(const BaseZaduzGameObject& obj)
{
    return (obj.mLivingFlags & BaseZaduzGameObject::kInvisible) != 0;
}

inline bool Standing(const Vorn& vorn)
{
    return vorn.mCurrentMotion == Vorn::eStand_0;
}

inline Vorn* VornById(s32 id)
{
    return dynamic_cast<Vorn*>(LivingById(id));
}

// A turn in camera is asked of the motions; out of it the beast turns at once, unseen.
void Turn(Vorn& vorn);

// Reads the new voice word into mLastWordHeard: true when it is one the beast answers and it has
// answers left.
bool WordTest(Vorn& vorn);

// The hero's chant, heard where the beast stands.
bool ChantHeard(const Vorn& vorn);

// The lift the beast rides, none when it rides none or something else.
LiftPoint* LiftRidden(const Vorn& vorn);

} // namespace VornMind
