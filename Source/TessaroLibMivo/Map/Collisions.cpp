#include "Map/Collisions.hpp"

Collisions* sCollisions_DArray_5C1128 = nullptr;

void Collisions::dtor_4189F0()
{
}
