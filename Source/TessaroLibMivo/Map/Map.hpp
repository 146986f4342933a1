#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class LevelIds : s16
{
    eNone = -1,
    eMenu_0 = 0,
    eCredits_16 = 16,
};

enum class CameraSwapEffects : s16
{
    eInstantChange_0 = 0,
};

// The second game's record of where play is. Level loading is not built yet: the map holds its
// fields and performs no change.
class Map
{
public:
    // Puts every field back to its start value.
    void Reset_4805D0();
    // Starts play at a level; here it only records the target.
    void Init_4803F0(LevelIds level, s16 path, s16 camera, CameraSwapEffects effect, s16 movieId, s16 force);
    void Shutdown_4804E0();
    // Performs a pending camera, path or level change; no change is ever pending yet.
    void ScreenChange_480B80();

    s16 currentLevel = -1;
    s16 currentPath = -1;
    s16 currentCamera = -1;
    s16 changeState = 0;
    s16 forceReload = 0;
    s16 nextLevel = -1;
    s16 nextPath = -1;
    s16 nextCamera = -1;
    // World position of the current camera cell's top-left corner; the screen manager keeps its address.
    FP_Point cameraWorld;
};

extern Map gMap_5C3030;

// Static initialisation: resets the map and shuts it down at process exit.
void static_map_init_4802D0();
