#pragma once

// The path the vorn targets build territorial beasts and spawners in, shared with their seed writers
// so that the seeds' record references name the records of that path; and the beast's files put in
// the heap once.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/VornFiles.hpp"

#include "Creatures/Vorn/Vorn.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::VornWorld {

inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kVornIndex = 0;
inline constexpr std::size_t kSpawnerIndex = 1;
inline constexpr std::size_t kStopperIndex = 2;
inline constexpr s16 kVornX = 520;
inline constexpr s16 kSpawnerX = 620;
inline constexpr s16 kHeroX = 700;
inline constexpr u16 kStopperSwitch = 7;
inline constexpr u16 kSpawnerSwitch = 9;

// The beast's fields of a kind: bit 0 half size, bit 1 stays when far, bit 2 runs three times in
// four, bit 3 a short attack delay and grace.
inline Fixtures::VornFields FieldsOfKind(u8 kind)
{
    Fixtures::VornFields fields;
    fields.scale = (kind & 1) ? 1 : 0;
    fields.staysWhenFar = (kind & 2) ? 1 : 0;
    fields.patrolType = (kind & 4) ? 3 : 0;
    fields.attackDelay = (kind & 8) ? 2 : 30;
    fields.lostSightGrace = (kind & 8) ? 2 : 60;
    fields.leftMinDelay = 2;
    fields.leftMaxDelay = 6;
    fields.rightMinDelay = 2;
    fields.rightMaxDelay = 6;
    fields.attackSpinTime = 8;
    return fields;
}

// Records of the camera's cell: the beast's and the spawner's (of the kind), an enemy stopper on
// the stopper switch, the patrol's two bounds, a closed slam door, an electric wall's header and a
// death drop beyond the floor's end.
inline std::vector<Fixtures::PathRecordDesc> CellRecords(const Fixtures::PathRecordDesc& vorn,
                                                         const Fixtures::PathRecordDesc& spawner)
{
    return {vorn,
            spawner,
            Fixtures::EnemyStopperRecordWithSwitch(470, 150, 480, 230, 2, kStopperSwitch),
            Fixtures::LeftBoundRecord(430, 150, 440, 230),
            Fixtures::RightBoundRecord(720, 150, 730, 230),
            Fixtures::SlamDoorRecord(732, 150, 736, 230, 1, 0, 3),
            Fixtures::ElectricWallHeaderRecord(600, 200, 610, 215),
            Fixtures::DeathDropRecord(744, 150, 749, 259)};
}

inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    const Fixtures::VornFields fields = FieldsOfKind(kind);
    constexpr s16 kTop = PathWorld::kFloorY - 10;
    const Fixtures::PathRecordDesc vorn = Fixtures::VornRecord(kVornX, kTop, kVornX + 25, PathWorld::kFloorY, fields);
    const Fixtures::PathRecordDesc spawner = Fixtures::VornSpawnerRecord(
        kSpawnerX, kTop, kSpawnerX + 25, PathWorld::kFloorY, fields, kSpawnerSwitch, static_cast<u16>(kind % 3));
    return PathWorld::Describe({{}, CellRecords(vorn, spawner)});
}

// The beast's twelve blocks, in the heap for the whole run.
inline void PutFilesInHeap()
{
    for (s32 slot = 0; slot < Vorn::kResourceBlocks; ++slot)
    {
        if (kVornResourceIds[slot] == 0)
        {
            continue;
        }
        const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::VornSlotAnimation(slot)).bytes;
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(
            ResourceManager::Resource_Anim, static_cast<u32>(kVornResourceIds[slot]), static_cast<u32>(bytes.size()));
        if (!handle)
        {
            std::abort();
        }
        std::memcpy(*handle, bytes.data(), bytes.size());
    }
}

// The hero standing on the floor at x, the controlled character.
inline Jex* HeroAt(PathWorld::World& world, s32 x)
{
    return PathWorld::ControlledHeroOnFloorAt(world, x);
}

} // namespace Fuzz::VornWorld
