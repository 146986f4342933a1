#pragma once

// The path the bostrel_save_record target restores bosses into, shared with its seed writer so that
// the seeds' record references name the records of that path.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

namespace Fuzz::BostrelSaveWorld {

// Cell and indices of the records: the boss over the floor, a death drop to its right and an enemy
// stopper (a record of another kind).
inline constexpr std::size_t kBossCell = 1;
inline constexpr std::size_t kBossIndex = 0;
inline constexpr std::size_t kStopperIndex = 2;
inline constexpr s16 kBossX = 500;
inline constexpr s16 kDropX = 640;

// The boss's record of the kind (its value modulo 6, so that kinds 4 and 5 outside the table come
// too), at half size with bit 3 of shape, waiting for switch 1 (always on) with bit 4, for switch 7
// with bit 5, facing left with bit 6.
inline Fixtures::PathResourceDesc Describe(u8 shape)
{
    Fixtures::BostrelFields f;
    f.kind = static_cast<s16>((shape & 7) % 6);
    f.scale = (shape & 8) ? 1 : 0;
    f.spawnSwitchId = (shape & 16) ? 1 : ((shape & 32) ? 7 : 0);
    f.spawnDelay = 3;
    f.startDirection = (shape & 64) ? 1 : 0;
    f.helpSwitchId = 9;
    f.deathSwitchId = 10;
    f.playMovieSwitchId = 11;
    const s16 top = f.scale ? 160 : 180;
    return PathWorld::Describe({{},
                                {Fixtures::BostrelRecord(kBossX - 10, top, kBossX + 10, top + 20, f),
                                 Fixtures::DeathDropRecord(kDropX, 150, kDropX + 20, 230),
                                 Fixtures::EnemyStopperRecord(700, 150, 710, 230)}});
}

} // namespace Fuzz::BostrelSaveWorld
