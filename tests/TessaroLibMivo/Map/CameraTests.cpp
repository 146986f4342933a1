/*
 * Checks which resource references a camera takes and gives back. Loading adds one to the matching
 * image, and destruction releases that image and whatever is attached in cameraResources. The
 * tests call the static load callback directly, with no file request, and read the outcome from
 * the reference counts in the resource headers. Each test runs dtor_480E00 itself, because
 * teardown only frees the camera's memory.
 */
#include "Map/Camera.hpp"

#include "Core/MivoMemory.hpp"
#include "Resources/ResourceManager.hpp"

#include <gtest/gtest.h>

namespace CameraTests {

namespace {

class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sResources_Pending_Loading_AB49F4 = 0;
        ResourceManager::Init_49BCE0();
        mCamera = mivo_new<Camera>();
        mCamera->ctor_480DD0();
    }

    void TearDown() override
    {
        mivo_delete_free_495540(mCamera);
        ResourceManager::Init_49BCE0();
    }

    static u8** Resource(u32 type, u32 id)
    {
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(type, id, 64);
        EXPECT_NE(handle, nullptr);
        return handle;
    }

    static s16 RefCount(u8** handle) { return ResourceManager::Get_Header_49C410(handle)->mRefCount; }

    Camera* mCamera = nullptr;
};

TEST_F(CameraTest, ConstructionLeavesItUnloaded)
{
    EXPECT_EQ(mCamera->cameraFlags & Camera::kFileLoaded, 0);
    EXPECT_EQ(mCamera->cameraImage, nullptr);
    EXPECT_EQ(mCamera->cameraResources.mCapacity, 3);
    EXPECT_TRUE(mCamera->cameraResources.IsEmpty());
    mCamera->dtor_480E00();
}

TEST_F(CameraTest, DestroyingACameraNeverLoadedReleasesNothing)
{
    // Has the type and id the camera names, so a destructor that looked the image up without a
    // load would change this count.
    u8** image = Resource(ResourceManager::Resource_Bits, 125);
    mCamera->cameraResourceId = 125;
    mCamera->dtor_480E00();
    EXPECT_EQ(RefCount(image), 1);
    EXPECT_EQ(mCamera->cameraResources.mItems, nullptr);
    EXPECT_EQ(mCamera->cameraImage, nullptr);
}

TEST_F(CameraTest, OnLoadedTakesTheImageWithAReference)
{
    u8** image = Resource(ResourceManager::Resource_Bits, 1207);
    // A second image under another id: the match must be made by id, not by type alone.
    Resource(ResourceManager::Resource_Bits, 1206);
    mCamera->cameraResourceId = 1207;

    Camera::On_Loaded_480ED0(mCamera);
    EXPECT_NE(mCamera->cameraFlags & Camera::kFileLoaded, 0);
    EXPECT_EQ(mCamera->cameraImage, image);
    // One reference from the allocation and one taken by the camera.
    EXPECT_EQ(RefCount(image), 2);

    mCamera->dtor_480E00();
    EXPECT_EQ(RefCount(image), 1);
}

TEST_F(CameraTest, AFileWithoutItsImageLeavesTheImageNull)
{
    // The id matches but the type does not. The camera still counts as loaded, with no image.
    Resource(ResourceManager::Resource_Anim, 1207);
    mCamera->cameraResourceId = 1207;
    Camera::On_Loaded_480ED0(mCamera);
    EXPECT_NE(mCamera->cameraFlags & Camera::kFileLoaded, 0);
    EXPECT_EQ(mCamera->cameraImage, nullptr);
    mCamera->dtor_480E00();
}

TEST_F(CameraTest, DestructionReleasesEveryAttachedResource)
{
    u8** first = Resource(ResourceManager::Resource_Anim, 1);
    u8** second = Resource(ResourceManager::Resource_Anim, 2);
    // The camera gives back one reference per attached handle, so each needs one of its own: 1 to
    // 2 here, back to 1 below.
    ResourceManager::Inc_Ref_Count_49C310(first);
    ResourceManager::Inc_Ref_Count_49C310(second);
    mCamera->cameraResources.Push_Back(first);
    mCamera->cameraResources.Push_Back(second);

    mCamera->dtor_480E00();
    EXPECT_EQ(RefCount(first), 1);
    EXPECT_EQ(RefCount(second), 1);
    EXPECT_EQ(mCamera->cameraResources.Size(), 0);
}

} // namespace

} // namespace CameraTests
