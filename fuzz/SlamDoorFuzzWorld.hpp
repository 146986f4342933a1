#pragma once

// The path the slam_door_save_record target restores into, shared with its seed writer so that
// the seeds' record references name the records of that path: a slam door, and a door blocker of
// another kind, in the camera's cell.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/SlamDoorFiles.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::SlamDoorWorld {

inline constexpr u16 kDoorSwitch = 40;
inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kDoorIndex = 0;
inline constexpr std::size_t kBlockerIndex = 1;
// The door's middle and the floor it finds below its record.
inline constexpr s16 kDoorX = 513;

// The scene byte's bits for the door's record: bit 1 start closed, bit 2 half size, bit 3 upside
// down, bit 4 vanish once opened.
inline Fixtures::PathResourceDesc Describe(u8 scene)
{
    const s16 startClosed = (scene & 0x2) ? 1 : 0;
    const s16 half = (scene & 0x4) ? 1 : 0;
    const s16 upsideDown = (scene & 0x8) ? 1 : 0;
    const s16 vanish = (scene & 0x10) ? 1 : 0;
    return PathWorld::Describe(
        {{},
         {Fixtures::SlamDoorRecord(500, PathWorld::kFloorY - 12, 526, PathWorld::kFloorY + 20, startClosed, half,
                                   kDoorSwitch, upsideDown, vanish),
          Fixtures::DoorBlockerRecord(600, 100, 620, 160, 3, 0)}});
}

// The record targets' set-up, with the doors' animations of every level in the heap for the run.
inline PathWorld::World& InitOnceWithDoors()
{
    PathWorld::World& world = PathWorld::InitOnce({});
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::SlamDoorAnimationsOfBothKinds()).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(
        ResourceManager::Resource_Anim, Fixtures::kSlamDoorResourceId, static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return world;
}

} // namespace Fuzz::SlamDoorWorld
