// The first game's camera pictures: the input is a "Bits" resource's data, put at the top of the
// first game's heap, so that a read past its end leaves the arena, and uploaded by the screen
// manager into the camera area of video memory.

#include "FuzzSupport.hpp"

#include "Core/HeskMemory.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hesk_camera_picture_fuzzer {

namespace {

using RM = Hesk::ResourceManager;

Hesk::ScreenManager* sScreen = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    sScreen = Hesk::hesk_new<Hesk::ScreenManager>();
    sScreen->mCameraVramRect = PSX_RECT{Hesk::ScreenManager::kCameraVramX, Hesk::ScreenManager::kCameraVramY,
                                        Hesk::ScreenManager::kCameraWidth, Hesk::ScreenManager::kCameraHeight};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > RM::kHeapSize / 2)
    {
        return 0;
    }
    Hesk::sResources_Pending_Loading_9F0E38 = 0;
    RM::Init_454DA0();
    u8** handle = RM::Allocate_New_Block_454FE0(static_cast<s32>(size + sizeof(RM::Header)), RM::eHighestFit);
    if (!handle)
    {
        std::fprintf(stderr, "hesk_camera_picture: no room for the input\n");
        std::abort();
    }
    RM::Header* header = RM::Get_Header_455620(handle);
    header->mResourceType = RM::Resource_Bits;
    header->mResourceId = 111;
    std::memset(*handle, 0, (size + 3) & ~std::size_t{3});
    std::memcpy(*handle, data, size);
    return Fuzz::RunOneInput([&] { sScreen->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(handle)); });
}

} // namespace hesk_camera_picture_fuzzer
