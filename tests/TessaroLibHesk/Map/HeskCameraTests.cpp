/*
 * Follows the reference counts of a camera's resources through construction, loading and
 * destruction. Three resources are allocated, two of them are handed to the camera in the way a
 * loaded file hands over its parts, and the counts are read from the resource headers before and
 * after. The count has to return to the 1 it had on allocation.
 */
#include "Map/HeskCamera.hpp"

#include "Core/HeskMemory.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <gtest/gtest.h>

namespace HeskCameraTests {

namespace {

using Hesk::Camera;
using Hesk::ResourceManager;

s32 RefsOf(u8** handle)
{
    return ResourceManager::Get_Header_455620(handle)->mRefCount;
}

TEST(HeskCameraTest, ItTakesItsPictureWhenLoadedAndGivesEverythingBackAtItsEnd)
{
    ResourceManager::Init_454DA0();
    u8** picture = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Bits, 111, 64);
    u8** other = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Bits, 112, 64);
    u8** layer = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_FG1, 1110, 64);
    ASSERT_TRUE(picture && other && layer);
    ASSERT_EQ(RefsOf(picture), 1);

    Camera* camera = Hesk::hesk_new<Camera>();
    // Set beforehand so that the later check proves the constructor clears the bit.
    camera->mCameraFlags = Camera::kLoaded;
    camera->ctor_4446E0();
    EXPECT_EQ(camera->mCameraFlags & Camera::kLoaded, 0);
    EXPECT_EQ(camera->mCameraBitsHandle, nullptr);
    EXPECT_EQ(camera->mCamera_Resources.Size(), 0);

    // The file's parts come in with a reference each.
    camera->mResourceId = 111;
    // Raises the picture's count from 1 to 2 for the list entry; On_Loaded_4447A0 adds the third
    // for mCameraBitsHandle.
    ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Bits, 111, 1, 0);
    camera->mCamera_Resources.Push_Back(picture);
    ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_FG1, 1110, 1, 0);
    camera->mCamera_Resources.Push_Back(layer);
    camera->On_Loaded_4447A0();
    EXPECT_EQ(camera->mCameraFlags & Camera::kLoaded, Camera::kLoaded);
    EXPECT_EQ(camera->mCameraBitsHandle, picture) << "its own resource id, not camera 112's";
    EXPECT_EQ(RefsOf(picture), 3);

    // The destructor must run before the memory is freed, since it gives the references back.
    camera->dtor_444700();
    Hesk::hesk_delete_free_447540(camera);
    EXPECT_EQ(RefsOf(picture), 1) << "the picture's and the list's references are given back";
    EXPECT_EQ(RefsOf(layer), 1);
    EXPECT_EQ(RefsOf(other), 1);
}

} // namespace

} // namespace HeskCameraTests
