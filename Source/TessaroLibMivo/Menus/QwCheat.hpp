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

// Built on memory that is not zero-filled.
template <>
struct MivoNewZeroFills<QwCheat> : std::false_type
{
};
