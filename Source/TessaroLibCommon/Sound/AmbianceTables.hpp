#pragma once

#include "Map/CameraPositions.hpp"

// Both games keep three tables of the ambiences sounding from the neighbouring cameras; this is the
// one that a camera position sounds from: above and below share one, and the current camera and
// cameras further away have none (null).
template <class Table>
Table* AmbianceTableOf(CameraPos position, Table* topBottom, Table* left, Table* right)
{
    switch (position)
    {
        case CameraPos::eCamTop_1:
        case CameraPos::eCamBottom_2:
            return topBottom;
        case CameraPos::eCamLeft_3:
            return left;
        case CameraPos::eCamRight_4:
            return right;
        default:
            return nullptr;
    }
}
