#pragma once

// The path the bird_portal_save_record target restores portals into, shared with its seed writer
// so that the seeds' record references name the records of that path.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PortalFiles.hpp"

#include <vector>

namespace Fuzz::BirdPortalWorld {

inline constexpr s32 kHeroX = 450;
// A destroyer portal at full size.
inline constexpr u8 kDefaultKind = 2;
// Cells and indices of the records.
inline constexpr std::size_t kPortalCell = 1;
inline constexpr std::size_t kPortalIndex = 0;
inline constexpr std::size_t kDeathDropIndex = 1;
inline constexpr std::size_t kExitCell = 2;

// The portal's record picked by kind: the portal type its value modulo 3, half size with bit 2.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    Fixtures::BirdPortalFields fields;
    fields.portalType = static_cast<s16>((kind & 3) % 3);
    fields.scale = (kind & 4) ? 1 : 0;
    fields.workersNeeded = fields.portalType == 0 ? 0 : 3;
    fields.exitLevel = 0;
    fields.exitPath = 1;
    fields.exitCamera = 2;
    return PathWorld::Describe({{},
                                {Fixtures::BirdPortalRecord(560, 100, 600, 230, fields),
                                 Fixtures::DeathDropRecord(400, 100, 420, 230)},
                                {Fixtures::BirdPortalExitRecord(900, 100, 940, 230, 0, 0)}});
}

// The portal's files, and those a destroyer portal's restore asks for.
inline std::vector<s32> ResourceIds()
{
    std::vector<s32> ids = Fixtures::BirdPortalResourceIds();
    ids.push_back(355);
    ids.push_back(117);
    return ids;
}

} // namespace Fuzz::BirdPortalWorld
