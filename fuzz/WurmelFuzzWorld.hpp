#pragma once

// The path the wurmel targets build crawlers in, shared with their seed writers so that the seeds'
// record references name the records of that path; and the crawler's files put in the heap once.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/WurmelFiles.hpp"

#include "Creatures/Wurmel/Wurmel.hpp"
#include "Hero/Jex.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::WurmelWorld {

inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kWurmelIndex = 0;
inline constexpr std::size_t kDropIndex = 1;
inline constexpr s16 kWurmelX = 560;
inline constexpr s16 kHeroX = 640;

// The crawler's fields of a kind: bit 0 half size, bit 1 asleep, bit 2 hanging by its tongue,
// bit 3 stays when far, bit 4 facing left.
inline Fixtures::WurmelFields FieldsOfKind(u8 kind)
{
    Fixtures::WurmelFields fields;
    fields.scale = (kind & 1) ? 1 : 0;
    fields.startsAsleep = (kind & 2) ? 1 : 0;
    fields.hangsByTongue = (kind & 4) ? 1 : 0;
    fields.staysWhenFar = (kind & 8) ? 1 : 0;
    fields.facing = (kind & 16) ? 0 : 1;
    return fields;
}

// Records of the camera's cell: the crawler's and a death drop beyond the floor's end.
inline std::vector<Fixtures::PathRecordDesc> CellRecords(const Fixtures::PathRecordDesc& wurmel)
{
    return {wurmel, Fixtures::DeathDropRecord(744, 150, 749, 259)};
}

inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    constexpr s16 kTop = PathWorld::kFloorY - 40;
    return PathWorld::Describe(
        {{}, CellRecords(Fixtures::WurmelRecord(kWurmelX, kTop, kWurmelX + 20, PathWorld::kFloorY, FieldsOfKind(kind)))});
}

// "WURMEL.BAN" and "WURMBLOW.BAN", in the heap for the whole run.
inline void PutFilesInHeap()
{
    const struct
    {
        s32 id;
        std::vector<u8> bytes;
    } files[] = {
        {Fixtures::kWurmelAnimResource, Fixtures::WriteAnimResource(Fixtures::WurmelAnimation()).bytes},
        {Fixtures::kWurmelBlowResource, Fixtures::WriteAnimResource(Fixtures::JexAnimResource(580)).bytes},
    };
    for (const auto& file : files)
    {
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                                 static_cast<u32>(file.id),
                                                                 static_cast<u32>(file.bytes.size()));
        if (!handle)
        {
            std::abort();
        }
        std::memcpy(*handle, file.bytes.data(), file.bytes.size());
    }
}

// The hero standing on the floor at x, the controlled character.
inline Jex* HeroAt(PathWorld::World& world, s32 x)
{
    return PathWorld::ControlledHeroOnFloorAt(world, x);
}

} // namespace Fuzz::WurmelWorld
