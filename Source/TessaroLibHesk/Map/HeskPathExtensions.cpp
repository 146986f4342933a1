/*
 * Defines a call that returns at once and changes nothing.
 */
#include "Map/HeskPathExtensions.hpp"

namespace Hesk {

void Path_Set_NewData_FromLvls()
{
}

} // namespace Hesk
