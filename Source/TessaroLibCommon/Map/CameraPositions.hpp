#pragma once

#include "Core/Types.hpp"

// The camera slots around the current one, the directions a map change moves in and the ways a new
// camera's picture appears, the same in both games.

// A camera cell relative to the current one.
enum class CameraPos : s16
{
    eCamInvalid_m1 = -1,
    eCamCurrent_0 = 0,
    eCamTop_1 = 1,
    eCamBottom_2 = 2,
    eCamLeft_3 = 3,
    eCamRight_4 = 4,
    eCamNone_5 = 5, // the hero's death reset is under way
};

// How the new camera's picture appears after a change.
enum class CameraSwapEffects : s16
{
    eInstantChange_0 = 0,
    eRightToLeft_1 = 1,
    eLeftToRight_2 = 2,
    eBottomToTop_3 = 3,
    eTopToBottom_4 = 4,
    ePlay1FMV_5 = 5,
    eVerticalSplit_6 = 6,
    eHorizontalSplit_7 = 7,
    eBoxOut_8 = 8,
    ePlay2FMVs_9 = 9,
    ePlay3FMVs_10 = 10,
    // A movie first, then the camera shown at once by the map itself, without a swapper.
    ePlay1FMVThenInstant_11 = 11,
};

// Where a change to a neighbouring camera goes.
enum class MapDirections : s16
{
    eMapLeft_0 = 0,
    eMapRight_1 = 1,
    eMapTop_2 = 2,
    eMapBottom_3 = 3,
};
