#pragma once

#include "Core/Types.hpp"

#include <cstddef>

// A camera's file name, the same in both games: the level's prefix (none when null), "P", the path
// and "C", the camera, each number of at least two digits, then ".CAM". Its first eight characters
// name the camera in its path's camera grid. The name is cut to fit the buffer with its zero; gives
// the number of characters written.
s32 FormatCameraFileName(char* out, std::size_t outSize, const char* prefix, s16 path, s16 camera);
