#include "Map/Map.hpp"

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
}

void Map::Shutdown_4804E0()
{
    // The screen manager lives on the object list; the map only forgets it.
    pScreenManager_5BB5F4 = nullptr;
    Reset_4805D0();
}

void Map::ScreenChange_480B80()
{
}
