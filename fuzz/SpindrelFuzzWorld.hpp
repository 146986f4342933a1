#pragma once

// The path the spindrel targets build web spinners in, shared with their seed writers so that the
// seeds' record references name the records of that path; and the Spindrel's files put in the heap
// once.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/SpindrelFiles.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include "Creatures/Spindrel/Spindrel.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::SpindrelWorld {

inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kSpindrelIndex = 0;
inline constexpr std::size_t kStopperIndex = 1;
inline constexpr s16 kSpindrelX = 520;
inline constexpr s16 kHeroX = 700;
inline constexpr u16 kStopperSwitch = 7;
inline constexpr u16 kReleaseSwitch = 9;

// The Spindrel's fields of a kind: bit 0 half size, bits 1 to 3 the entrance (0 to 5), bit 4
// removed when far, bit 5 hisses first.
inline Fixtures::SpindrelFields FieldsOfKind(u8 kind)
{
    Fixtures::SpindrelFields fields;
    fields.scale = (kind & 1) ? 1 : 0;
    fields.entrance = static_cast<s16>(((kind >> 1) & 7) % 6);
    fields.deleteWhenFar = (kind & 16) ? 1 : 0;
    fields.hissBeforeAttack = (kind & 32) ? 1 : 0;
    fields.switchId = static_cast<s16>(kReleaseSwitch);
    fields.attackDelay = 2;
    fields.groupChaseDelay = 10;
    return fields;
}

// Records of the camera's cell: the Spindrel's, an enemy stopper on the stopper switch and a death
// drop beyond the floor's end.
inline std::vector<Fixtures::PathRecordDesc> CellRecords(const Fixtures::PathRecordDesc& spindrel)
{
    return {spindrel, Fixtures::EnemyStopperRecordWithSwitch(470, 150, 480, 230, 2, kStopperSwitch),
            Fixtures::DeathDropRecord(744, 150, 749, 259)};
}

inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    constexpr s16 kTop = PathWorld::kFloorY - 10;
    return PathWorld::Describe({{}, CellRecords(Fixtures::SpindrelRecord(kSpindrelX, kTop, kSpindrelX + 25,
                                                                         PathWorld::kFloorY, FieldsOfKind(kind)))});
}

inline void PutAnimInHeap(const std::vector<u8>& bytes, s32 id)
{
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, static_cast<u32>(id),
                                                             static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

// The Spindrel's eight blocks and the web's, in the heap for the whole run.
inline void PutFilesInHeap()
{
    for (std::size_t i = 0; i < kSpindrelAnimIds.size(); ++i)
    {
        PutAnimInHeap(Fixtures::WriteAnimResource(Fixtures::SpindrelSlotAnimation(kSpindrelAnimSlots[i])).bytes,
                      kSpindrelAnimIds[i]);
    }
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, Fixtures::kWebResourceId, 0, 0))
    {
        PutAnimInHeap(Fixtures::WriteAnimResource(Fixtures::WebResource()).bytes, Fixtures::kWebResourceId);
    }
}

// The hero standing on the floor at x, the controlled character.
inline Jex* HeroAt(PathWorld::World& world, s32 x)
{
    return PathWorld::ControlledHeroOnFloorAt(world, x);
}

} // namespace Fuzz::SpindrelWorld
