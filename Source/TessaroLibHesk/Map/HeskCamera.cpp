/*
 * Ties a camera's picture and resource list to its lifetime: loading sets the flag and fetches the
 * picture handle, and teardown gives both back. The constructor must run first, since teardown
 * relies on a null or valid picture handle and a set-up list.
 */
#include "Map/HeskCamera.hpp"

#include "Resources/HeskResourceManager.hpp"

namespace Hesk {

Camera* sCameraBeingLoaded_507C98 = nullptr;

namespace {

constexpr s16 kInitialResourceCapacity = 10;

} // namespace

Camera* Camera::ctor_4446E0()
{
    mCamera_Resources.ctor_4043E0(kInitialResourceCapacity);
    mCameraFlags = static_cast<s16>(mCameraFlags & ~kLoaded);
    mCameraBitsHandle = nullptr;
    return this;
}

void Camera::dtor_444700()
{
    if (mCameraBitsHandle)
    {
        ResourceManager::FreeResource_455550(mCameraBitsHandle);
        mCameraBitsHandle = nullptr;
    }
    while (!mCamera_Resources.IsEmpty())
    {
        u8** handle = mCamera_Resources.ItemAt(0);
        if (!handle)
        {
            break;
        }
        // The entry leaves the list before its resource is freed; the loop relies on the list
        // shrinking.
        mCamera_Resources.Remove_Item(handle);
        ResourceManager::FreeResource_455550(handle);
    }
    mCamera_Resources.dtor_404440();
}

void Camera::On_Loaded_4447A0()
{
    mCameraFlags = static_cast<s16>(mCameraFlags | kLoaded);
    mCameraBitsHandle =
        ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Bits, static_cast<u32>(mResourceId), 1, 0);
}

} // namespace Hesk
