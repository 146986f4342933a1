#pragma once

// The web spinner's bite, shared by its attacks and its hisses. Only the family's own files include it.

#include "Creatures/Spindrel/Spindrel.hpp"

class BaseGameObject;
class BaseZaduzGameObject;

namespace SpindrelBite {

// What of its own rectangle a bite covers: the attacks reach only the half in front of its centre,
// a hiss its whole body.
enum class Reach
{
    eFrontHalf,
    eWholeBody,
};

// The target lies in the bite: its rectangle meets the reach, it is on the same plane (the same
// sprite scale), and no wall stands between them at the bite's height.
bool InReach(Spindrel& spindrel, BaseZaduzGameObject& target, Reach reach);

// The target, when it is a living object in reach, takes damage from the Spindrel: true when it was
// bitten. A null or non-living target is not.
bool Bite(Spindrel& spindrel, BaseGameObject* target, Reach reach);

} // namespace SpindrelBite
