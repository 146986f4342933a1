/*
 * Builds a camera's file name with one bounded snprintf call.
 */
#include "Map/CameraFileName.hpp"

#include <cstdio>

s32 FormatCameraFileName(char* out, std::size_t outSize, const char* prefix, s16 path, s16 camera)
{
    if (outSize == 0)
    {
        return 0;
    }
    const int wanted = std::snprintf(out, outSize, "%sP%02dC%02d.CAM", prefix ? prefix : "", path, camera);
    if (wanted < 0)
    {
        out[0] = '\0';
        return 0;
    }
    // snprintf returns the uncut length: 12 wanted in a buffer of 8 gives 7.
    return static_cast<s32>(static_cast<std::size_t>(wanted) < outSize ? static_cast<std::size_t>(wanted) : outSize - 1);
}
