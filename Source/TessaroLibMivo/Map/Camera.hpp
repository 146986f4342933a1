#pragma once

#include "Core/DynamicArray.hpp"
#include "Core/Types.hpp"

// One camera cell of the current path: its camera file and the resources loaded for it (its
// background image and those of the objects in its cell), released when the camera goes.
class Camera
{
public:
    // Memory is zero-filled by the allocation; the map fills the fields after ctor_480DD0.
    Camera() = default;

    void ctor_480DD0();
    // Releases the image and every attached resource, then the array; the map frees the memory.
    void dtor_480E00();

    // Completion of a queued load of the camera file: marks it loaded and takes its image.
    static void On_Loaded_480ED0(Camera* pCamera);

    static constexpr u16 kFileLoaded = 0x1;

    DynamicArrayT<u8*> cameraResources;
    // The "Bits" resource, or null until loaded (and after a load that lacked it).
    u8** cameraImage = nullptr;
    // path * 100 + camera number: the image's id inside the camera file.
    s32 cameraResourceId = 0;
    s16 cameraCellX = 0;
    s16 cameraCellY = 0;
    s16 cameraPath = 0;
    s16 cameraLevel = 0;
    s16 cameraNumber = 0;
    // 8 characters and ".CAM", zero-terminated.
    char cameraFileName[16] = {};
    u16 cameraFlags = 0;
};
