#pragma once

namespace Hesk {

// Applies the path-data extensions that the level archives carry. Not built yet: the compiled
// paths stay as they are.
void Path_Set_NewData_FromLvls();

} // namespace Hesk
