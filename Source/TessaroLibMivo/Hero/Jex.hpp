#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

class BaseGameObject;

// The hero. Not built yet: no hero is ever created, so the pointers to it stay null. The class holds
// only what the map reads and writes.
class Jex : public BaseZaduzGameObject
{
public:
    // Entry 13 is the target door id: the door (or teleporter) the hero comes out of after a camera
    // change.
    static constexpr s32 kTargetDoorIdEntry = 13;

    s16 mDestination[14] = {};
};

extern Jex* sActiveHero_5C1B68;
extern Jex* spJex_554D5C;
extern BaseGameObject* sControlledCharacter_5C1B8C;
