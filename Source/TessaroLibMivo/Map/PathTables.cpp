#include "Map/PathTables.hpp"

#include <cstdio>

const char* Path_Get_Lvl_Name(LevelIds /*level*/)
{
    return nullptr;
}

const char* Path_Get_Lvl_Prefix(LevelIds /*level*/)
{
    return nullptr;
}

void Path_Format_CameraName_460FB0(char* out, LevelIds level, s16 path, s16 camera)
{
    const char* prefix = Path_Get_Lvl_Prefix(level);
    // Numbers above two digits would not fit the caller's 13 bytes; such names are cut there.
    char name[64] = {};
    std::snprintf(name, sizeof(name), "%sP%02dC%02d.CAM", prefix ? prefix : "", path, camera);
    std::snprintf(out, 13, "%.12s", name);
}
