#pragma once

// The path the crawling_grox_save_record target restores crawling guards into, shared with its seed
// writer so that the seeds' record references name the records of that path.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <vector>

namespace Fuzz::CrawlingGroxWorld {

inline constexpr s32 kHeroX = 480;
// Cell and indices of the records: the crawling guard, a death drop ahead of it and an enemy
// stopper (a record of another kind).
inline constexpr std::size_t kGuardCell = 1;
inline constexpr std::size_t kGuardIndex = 0;
inline constexpr std::size_t kStopperIndex = 2;
inline constexpr s16 kGuardX = 600;
inline constexpr s16 kPanicSwitch = 40;

// The guard's record at full size, or with bit 0 of kind at half size; bit 1 starts it awake, bit
// 2 lets it come back after its death.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    Fixtures::CrawlingGroxFields f;
    f.scale = (kind & 1) ? 1 : 0;
    f.startState = (kind & 2) ? 2 : 0;
    f.crawlDirection = 2;
    f.panicSwitchId = kPanicSwitch;
    f.respawnOnDeath = (kind & 4) ? 1 : 0;
    const s16 top = f.scale ? 170 : 190;
    return PathWorld::Describe({{},
                                {Fixtures::CrawlingGroxRecord(kGuardX - 10, top, kGuardX + 10, 230, f),
                                 Fixtures::DeathDropRecord(660, 150, 670, 230),
                                 Fixtures::EnemyStopperRecord(700, 150, 710, 230)}});
}

} // namespace Fuzz::CrawlingGroxWorld
