#include "Creatures/Dove.hpp"

void Dove_static_ctor_41F3A0()
{
}
