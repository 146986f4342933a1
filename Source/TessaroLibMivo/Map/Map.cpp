#include "Map/Map.hpp"

#include "Map/PathTables.hpp"
#include "Resources/LvlArchive.hpp"
#include "Screen/ScreenManager.hpp"

#include <cstdlib>

Map gMap_5C3030;

namespace {
void static_map_destruct_480330()
{
    gMap_5C3030.Shutdown_4804E0();
}
} // namespace

void static_map_init_4802D0()
{
    gMap_5C3030.Reset_4805D0();
    std::atexit(&static_map_destruct_480330);
}

void Map::Reset_4805D0()
{
    *this = Map{};
}

void Map::Init_4803F0(LevelIds level, s16 path, s16 camera, CameraSwapEffects /*effect*/, s16 /*movieId*/, s16 /*force*/)
{
    currentCamera = -1;
    currentPath = -1;
    currentLevel = -1;
    forceReload = 0;
    nextLevel = static_cast<s16>(level);
    nextPath = path;
    nextCamera = camera;
    changeState = 0;

    // The first step of the level load: files of the first level are found in its archive from now
    // on. The rest of the camera change (paths, cameras, objects) is not built yet.
    sLvlArchive_5BC520.Open_Archive_432E80(Path_Get_Lvl_Name(level));
}

void Map::Shutdown_4804E0()
{
    // The screen manager lives on the object list; the map only forgets it.
    pScreenManager_5BB5F4 = nullptr;
    sLvlArchive_5BC520.Free_433130();
    stru_5C3110.Free_433130();
    Reset_4805D0();
}

void Map::ScreenChange_480B80()
{
}
