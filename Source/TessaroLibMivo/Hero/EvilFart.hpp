#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

// The possessable gas cloud the hero lets out after a brew machine has served him. Not built yet:
// it dies at once.
class EvilFart : public BaseZaduzGameObject
{
public:
    // Everything is taken from the active hero.
    void ctor_422E30();
};
