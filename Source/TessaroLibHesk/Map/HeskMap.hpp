#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's level, path and camera manager. Only the start is built so far: it records
// where the game begins, and there are no cameras, paths or changes yet.
class Map
{
public:
    // Static construction of gMap_507BA8; its destructor is registered for process exit.
    static void ctor_static_443E10();

    void Init_443EE0(s16 level, s16 path, s16 camera, s16 swapEffect, s16 movieId, s16 force);
    void Shutdown_443F90();
    void ScreenChange_4444D0();
    void Start_Sounds_For_Objects_In_Near_Cameras_4467D0();

    s16 mCurrentLevel = -1;
    s16 mCurrentPath = -1;
    s16 mCurrentCamera = -1;
    s16 mNextLevel = -1;
    s16 mNextPath = -1;
    s16 mNextCamera = -1;
};

extern Map gMap_507BA8;

} // namespace Hesk
