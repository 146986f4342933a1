#pragma once

#include "Core/Types.hpp"
#include "Map/CameraPositions.hpp"
#include "Math/FixedPoint.hpp"

// How both games' living objects keep the camera with the controlled character and keep their
// speed across a change of plane.

// No camera is asked for.
inline constexpr s16 kNoCameraDirection = -1;

// The map direction (0 left, 1 right, 2 up, 3 down) of the camera the controlled character asks
// for when its box lies past an edge of the current camera and it moves on through that edge;
// kNoCameraDirection otherwise, and when it is inside or moving back.
s16 CameraDirectionLeavingThrough(CameraPos edge, FixedPoint speedX, FixedPoint speedY);

// The x speed after a path change put the object on another plane before its animation drew at
// the new scale: doubled from half to full size, halved from full to half; else as it is.
FixedPoint SpeedForNewScale(FixedPoint speedX, FixedPoint scale, FixedPoint drawnScale);
