#pragma once

#include "Core/DynamicArray.hpp"
#include "Core/Types.hpp"

// One camera cell of the current path and the resources loaded for it. Loading is not built yet:
// a camera only holds its fields.
class Camera
{
public:
    void ctor_480DD0();
    void dtor_480E00();

    DynamicArrayT<u8*> cameraResources;
    u8** cameraImage = nullptr;
    s32 cameraResourceId = 0;
    s16 cameraCellX = 0;
    s16 cameraCellY = 0;
    s16 cameraPath = 0;
    s16 cameraLevel = 0;
    s16 cameraNumber = 0;
    char cameraFileName[16] = {};
    u16 cameraFlags = 0;
};
