#pragma once

// The path world of the door_records target, with the door art of every level (resource 2012)
// and the train door's (2013) in the heap for the whole run.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/DoorFiles.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::DoorWorld {

inline void KeepInHeap(const Fixtures::AnimResourceDesc& desc, s32 resourceId)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(resourceId),
                                                             static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

inline PathWorld::World& InitOnce()
{
    PathWorld::World& world = PathWorld::InitOnce({});
    KeepInHeap(Fixtures::DoorArtAnimation(), Fixtures::kDoorArtResourceId);
    KeepInHeap(Fixtures::TrainDoorAnimation(), Fixtures::kTrainDoorResourceId);
    return world;
}

} // namespace Fuzz::DoorWorld
