/*
 * A camera starts without an image, takes one when its file load completes, and releases it with
 * the attached resources in dtor_480E00.
 */
#include "Map/Camera.hpp"

#include "Resources/ResourceManager.hpp"

void Camera::ctor_480DD0()
{
    cameraResources.ctor_40CA60(3);
    cameraFlags &= ~kFileLoaded;
    cameraImage = nullptr;
}

void Camera::dtor_480E00()
{
    ResourceManager::FreeResource_49C330(cameraImage);
    cameraImage = nullptr;
    while (!cameraResources.IsEmpty())
    {
        u8** handle = cameraResources.ItemAt(0);
        if (!handle)
        {
            break;
        }
        ResourceManager::FreeResource_49C330(handle);
        cameraResources.Remove_Item_40CB60(handle);
    }
    cameraResources.dtor_40CAD0();
}

void Camera::On_Loaded_480ED0(Camera* pCamera)
{
    // The flag is set whether or not the image is found, so it does not prove that cameraImage is
    // non-null.
    pCamera->cameraFlags |= kFileLoaded;
    pCamera->cameraImage = ResourceManager::GetLoadedResource_49C2A0(
        ResourceManager::Resource_Bits, static_cast<u32>(pCamera->cameraResourceId), 1, 0);
}
