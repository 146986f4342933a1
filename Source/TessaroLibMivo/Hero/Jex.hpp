#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

class BaseGameObject;

// The hero. Not built yet: a hero dies at once, though it is the active and controlled character
// until its destructor hands both back. The class holds only what the map reads and writes.
class Jex : public BaseZaduzGameObject
{
public:
    // Entry 13 is the target door id: the door (or teleporter) the hero comes out of after a camera
    // change.
    static constexpr s32 kTargetDoorIdEntry = 13;
    // The hero belongs to no path record.
    static constexpr s32 kNoRecordTlvInfo = -65536;

    ~Jex() override { dtor_44B380(); }

    // Callers pass the walk animation's frame table and 85, 57, 55; none of them is used.
    void ctor_44AD10(s32 frameTableOffset, s32 arg2, s32 arg3, s32 arg4);
    void dtor_44B380();

    s16 mDestination[14] = {};
};

// The hero, or spJex_554D5C (null) while there is none.
extern Jex* sActiveHero_5C1B68;
extern Jex* spJex_554D5C;
extern BaseGameObject* sControlledCharacter_5C1B8C;
