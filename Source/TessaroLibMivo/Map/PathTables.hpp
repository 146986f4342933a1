#pragma once

#include "Core/Types.hpp"
#include "Map/Map.hpp"

// The level and path tables. Not built yet: no level has an archive name or a file prefix.
const char* Path_Get_Lvl_Name(LevelIds level);
const char* Path_Get_Lvl_Prefix(LevelIds level);

// "<prefix>P<path>C<camera>.CAM" with two-digit numbers, into a buffer of at least 13 bytes.
void Path_Format_CameraName_460FB0(char* out, LevelIds level, s16 path, s16 camera);
