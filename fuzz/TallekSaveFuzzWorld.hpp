#pragma once

// The path the tallek_save_record target restores workers into, shared with its seed writer so
// that the seeds' record keys name the records of that path.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <vector>

namespace Fuzz::TallekSaveWorld {

inline constexpr s16 kHeroX = 430;
inline constexpr s16 kWorkerX = 512;
// Cell and indices of the records: the worker, and an enemy stopper beside it.
inline constexpr std::size_t kWorkerCell = 1;
inline constexpr std::size_t kWorkerIndex = 0;
inline constexpr std::size_t kStopperIndex = 1;
// The workers' files the target keeps in the heap beside the hero's; the wheel's 515 is not there.
inline const std::vector<s32>& ResourceIds()
{
    static const std::vector<s32> ids = {511, 510, 514, 517, 512, 11};
    return ids;
}

// The worker's record: a chiseller at full size, or with bit 0 of kind at half size; bit 1 makes
// it a scrubber, bit 2 a ring giver, bit 3 a sick one.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    Fixtures::TallekFields fields;
    fields.scale = (kind & 1) ? 1 : 0;
    fields.job = (kind & 4) ? 3 : (kind & 2) ? 1 : 0;
    fields.emotion = (kind & 8) ? 4 : 0;
    fields.canBeSad = 1;
    return PathWorld::Describe({{},
                                {Fixtures::TallekRecord(kWorkerX, 100, kWorkerX, PathWorld::kFloorY + 10, fields),
                                 Fixtures::EnemyStopperRecord(600, 150, 610, 230)}});
}

} // namespace Fuzz::TallekSaveWorld
