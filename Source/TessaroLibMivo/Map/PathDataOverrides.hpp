#pragma once

// Path data overrides from the level archives. Not built yet: no archive is read, nothing changes.
void Path_Set_NewData_FromLvls();
