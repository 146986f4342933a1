#pragma once

// The path the quibb_save_record target restores critters into, shared with its seed writer so
// that the seeds' record references name the records of that path.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <vector>

namespace Fuzz::QuibbWorld {

inline constexpr std::size_t kQuibbCell = 1;
inline constexpr std::size_t kQuibbIndex = 0;
inline constexpr std::size_t kBoundIndex = 1;
inline constexpr s16 kQuibbX = 600;
inline constexpr s32 kResourceId = 306;

// The critter's record at full size moving right, or with bit 0 of kind at half size, bit 1
// moving left; bounds on both sides of it.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    Fixtures::QuibbFields fields;
    fields.scale = (kind & 1) ? 1 : 0;
    fields.startDirection = (kind & 2) ? 1 : 0;
    fields.moveTimeBase = 6;
    fields.switchId = 5;
    const s16 floor = fields.scale ? 180 : PathWorld::kFloorY;
    return PathWorld::Describe({{},
                                {Fixtures::QuibbRecord(kQuibbX - 5, floor - 20, kQuibbX + 5, floor, fields),
                                 Fixtures::LeftBoundRecord(560, 150, 570, 230),
                                 Fixtures::RightBoundRecord(630, 150, 640, 230)}});
}

inline const std::vector<s32>& ResourceIds()
{
    static const std::vector<s32> ids{kResourceId};
    return ids;
}

} // namespace Fuzz::QuibbWorld
