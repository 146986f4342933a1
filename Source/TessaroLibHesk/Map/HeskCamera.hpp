#pragma once

#include "Core/HeskDynamicArray.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// One camera of the current path. Only the list of resources its objects need is built so far:
// the factory's loads fill it while the map walks the camera's path records.
class Camera
{
public:
    DynamicArrayT<u8*> mCamera_Resources;
};

// The camera whose resource list receives what the factory loads; set only while the map walks
// that camera's path records.
extern Camera* sCameraBeingLoaded_507C98;

} // namespace Hesk
