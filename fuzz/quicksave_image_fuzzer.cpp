// A save image as a quick load or a ".sav" file hands it over: the check, then for an image it
// takes the tear-down, the world info and the switches, the object records through the load
// table and the path records' bytes as the camera change restores them, some frames of what came
// back, and a quick save of the result.
//
// Input: the image; a shorter input is padded with zero bytes, a longer one cut. The path holds a
// greeter, a bird portal and its exit, a door and a switch resetter (QuicksaveFuzzWorld.hpp); the
// hero's, the greeter's and the portal's files are in the resource heap.

#include "FuzzSupport.hpp"
#include "QuicksaveFuzzWorld.hpp"

#include "Game/GameLoop.hpp"
#include "Menus/Quicksave.hpp"

#include <algorithm>
#include <cstring>

namespace quicksave_image_fuzzer {

namespace {

constexpr s32 kFrames = 8;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce(Fuzz::QuicksaveWorld::ResourceIds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static u8 image[kQuicksaveImageBytes];
    static u8 saved[kQuicksaveImageBytes];
    std::memset(image, 0, sizeof(image));
    std::memcpy(image, data, std::min(size, sizeof(image)));

    sWorld->Use(Fuzz::QuicksaveWorld::Describe());
    Fuzz::RunOneInput([&] {
        if (!Quicksave_LoadFromMemory_4C95A0(image, "fuzz input"))
        {
            return;
        }
        Fuzz::QuicksaveWorld::RestorePendingAndStep(kFrames);
        Quicksave_SaveToMemory_4C91A0(saved);
    });
    gMap_5C3030.pendingObjectStates = nullptr;
    gMap_5C3030.changeState = 0;
    bSkipGameObjectUpdates_5C2FA0 = 0;
    sWorld->Clear();
    return 0;
}

} // namespace quicksave_image_fuzzer
