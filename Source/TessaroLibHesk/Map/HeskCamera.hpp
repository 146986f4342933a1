#pragma once

#include "Core/HeskDynamicArray.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// One loaded camera of the current path: the resources its file and its objects brought in, and its
// picture. The map fills the ids and the name when it makes the camera; the resource loader calls
// On_Loaded_4447A0 once the camera's file is in.
class Camera
{
public:
    static constexpr s16 kLoaded = 0x1;
    static constexpr s32 kFileNameLength = 18;

    Camera* ctor_4446E0();
    // Releases the picture, then every resource of the list, then the list.
    void dtor_444700();
    // Marks the camera loaded and takes its "Bits" picture with a reference of its own.
    void On_Loaded_4447A0();

    DynamicArrayT<u8*> mCamera_Resources;
    u8** mCameraBitsHandle = nullptr;
    // The name's characters 3, 4, 6 and 7 as decimal digits, thousands first.
    s32 mResourceId = 0;
    s16 mCamera_X_Idx = 0;
    s16 mCamera_Y_Idx = 0;
    s16 mPath = 0;
    s16 mLevel = 0;
    // The map's current camera when the record was made.
    s16 mCamera = 0;
    char mFileName[kFileNameLength + 1] = {};
    s16 mCameraFlags = 0;
};

// The camera whose resource list receives what the factory loads; set only while the map walks
// that camera's path records.
extern Camera* sCameraBeingLoaded_507C98;

} // namespace Hesk
