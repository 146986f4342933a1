#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/MivoMemory.hpp"

// The debug cheat overlay. Its property list and drawing are not built yet: the overlay is an
// object of the list that does nothing.
class QwCheat : public BaseGameObject
{
public:
    void ctor_4153C0();
    // The property list outlives the overlay object.
    static void ClearProperties_415390();
};

// Debug fly mode for the hero, and throwables that never run out.
extern s16 sQwCheat_FlyingEnabled_5C2C08;
extern s16 gInfiniteGrenades_5C1BDE;
// Offsets in whole pixels that the overlay's properties may add to some drawing positions; 0
// until changed there.
extern s16 sTweakX_5C1BD0;
extern s16 sTweakY_5C1BD4;

// Built on memory that is not zero-filled.
template <>
struct MivoNewZeroFills<QwCheat> : std::false_type
{
};
