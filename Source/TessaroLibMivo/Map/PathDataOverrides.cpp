#include "Map/PathDataOverrides.hpp"

void Path_Set_NewData_FromLvls()
{
}
