#include "Map/HeskMap.hpp"

#include <cstdlib>

namespace Hesk {

Map gMap_507BA8;

namespace {
void dtor_static_443E60()
{
    gMap_507BA8.Shutdown_443F90();
}
} // namespace

void Map::ctor_static_443E10()
{
    gMap_507BA8 = Map{};
    std::atexit(&dtor_static_443E60);
}

s16 sMap_bDoPurpleLightEffect_507C9C = 0;

void Map::Init_443EE0(LevelIds level, s16 path, s16 camera, CameraSwapEffects /*swapEffect*/, s16 /*movieId*/,
                      s16 /*force*/)
{
    mCurrentLevel = static_cast<s16>(level);
    mCurrentPath = path;
    mCurrentCamera = camera;
    mNextLevel = static_cast<s16>(level);
    mNextPath = path;
    mNextCamera = camera;
}

void Map::Shutdown_443F90()
{
    *this = Map{};
}

void Map::ScreenChange_4444D0()
{
}

} // namespace Hesk
