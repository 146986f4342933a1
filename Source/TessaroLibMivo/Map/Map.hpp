#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class LevelIds : s16
{
    eNone = -1,
    eMenu_0 = 0,
    eLevel1_1 = 1,
    eLevel2_2 = 2,
    eLevel3_3 = 3,
    eLevel4_4 = 4,
    eLevel5_5 = 5,
    eLevel6_6 = 6,
    eLevel7_7 = 7,
    eLevel8_8 = 8,
    eLevel9_9 = 9,
    eLevel10_10 = 10,
    eLevel11_11 = 11,
    eLevel12_12 = 12,
    eLevel13_13 = 13,
    eLevel14_14 = 14,
    eLevel15_15 = 15,
    eCredits_16 = 16,
};

// A camera cell relative to the current one.
enum class CameraPos : s16
{
    eCamInvalid_m1 = -1,
    eCamCurrent_0 = 0,
    eCamTop_1 = 1,
    eCamBottom_2 = 2,
    eCamLeft_3 = 3,
    eCamRight_4 = 4,
};

enum class CameraSwapEffects : s16
{
    eInstantChange_0 = 0,
};

// The second game's record of where play is. Of the level load only the opening of the first
// level's archive is built: the map holds its fields and performs no camera change.
class Map
{
public:
    // Puts every field back to its start value.
    void Reset_4805D0();
    // Starts play at a level: records the target and opens the level's archive.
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
    // Cell of the current camera in the path's camera grid.
    s16 camCellX = 0;
    s16 camCellY = 0;
};

extern Map gMap_5C3030;

// Static initialisation: resets the map and shuts it down at process exit.
void static_map_init_4802D0();
