#pragma once

// The path the durg targets build dogs in, shared with their seed writers so that the seeds'
// record references name the records of that path; and the dog's files put in the heap once.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/DurgFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::DurgWorld {

inline constexpr std::size_t kDurgCell = 1;
inline constexpr std::size_t kDurgIndex = 0;
inline constexpr std::size_t kStopperIndex = 1;
inline constexpr s16 kDurgX = 560;
inline constexpr s16 kHeroX = 640;

// The dog's record on the floor (bit 0 of kind asleep, bit 1 half size, bit 2 facing left), an
// enemy stopper ahead of it and a death drop beyond the floor's end.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    Fixtures::DurgFields fields;
    fields.startAsleep = (kind & 1) ? 1 : 0;
    fields.scale = (kind & 2) ? 1 : 0;
    fields.direction = (kind & 4) ? 0 : 1;
    fields.wakeThreshold = 2;
    fields.barkThresholdAdd = 2;
    fields.chaseThresholdAdd = 2;
    fields.angerSwitchId = 7;
    fields.boneEatingTime = 20;
    return PathWorld::Describe(
        {{},
         {Fixtures::DurgRecord(kDurgX, PathWorld::kFloorY - 10, kDurgX + 20, PathWorld::kFloorY, fields),
          Fixtures::EnemyStopperRecordWithSwitch(600, 150, 610, 230, 1, 7),
          Fixtures::PathRecordDesc{4, 0, 0, 700, 150, 740, 260, {}}}});
}

// The dog's five blocks, in the heap for the whole run.
inline void PutFilesInHeap()
{
    for (s32 block = 0; block < Fixtures::kDurgBlockCount; ++block)
    {
        const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::DurgBlockAnimation(block)).bytes;
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(
            ResourceManager::Resource_Anim, static_cast<u32>(Fixtures::kDurgFirstBlockResource + block),
            static_cast<u32>(bytes.size()));
        if (!handle)
        {
            std::abort();
        }
        std::memcpy(*handle, bytes.data(), bytes.size());
    }
}

} // namespace Fuzz::DurgWorld
