#pragma once

// The path the grox_save_record target restores guards into, shared with its seed writer so that
// the seeds' record keys name the records of that path.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <vector>

namespace Fuzz::GroxSaveWorld {

inline constexpr s16 kHeroX = 430;
inline constexpr s16 kGuardX = 500;
// Cell and indices of the records: the guard between its bounds, with a persist record.
inline constexpr std::size_t kGuardCell = 1;
inline constexpr std::size_t kGuardIndex = 0;
inline constexpr std::size_t kPersistIndex = 1;

// The guard's record at full size, or with bit 0 of kind at half size; bit 1 leaves out every file
// its disabledResources can name.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    Fixtures::GroxFields fields;
    fields.scale = (kind & 1) ? 1 : 0;
    fields.startDirection = 1;
    fields.disabledResources = (kind & 2) ? 0x7FF : 0;
    return PathWorld::Describe({{Fixtures::GroxBoundRecord(32, 370, 180, 0)},
                                {Fixtures::GroxPathRecord(kGuardX, 180, fields),
                                 Fixtures::GroxBoundRecord(46, kGuardX + 40, 180, 0)},
                                {Fixtures::GroxBoundRecord(45, 900, 180, 0)}});
}

} // namespace Fuzz::GroxSaveWorld
