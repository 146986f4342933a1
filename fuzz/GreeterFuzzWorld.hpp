#pragma once

// The path the greeter_save_record target restores greeters into, shared with its seed writer so
// that the seeds' record references name the records of that path.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/GreeterFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <vector>

namespace Fuzz::GreeterWorld {

inline constexpr s32 kHeroX = 480;
// Cell and indices of the records: the greeter between its bounds, a stopper and a death drop.
inline constexpr std::size_t kGreeterCell = 1;
inline constexpr std::size_t kGreeterIndex = 0;
inline constexpr std::size_t kStopperIndex = 3;
inline constexpr s16 kGreeterX = 600;

// The greeter's record at full size, or with scale bit 0 of kind at half size; bit 1 makes it face
// left at the start.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    const s16 scale = (kind & 1) ? 1 : 0;
    const s16 top = scale ? 170 : 190;
    return PathWorld::Describe({{},
                                {Fixtures::GreeterRecord(590, top, 610, 230, scale, (kind & 2) ? 1 : 0, 5),
                                 Fixtures::LeftBoundRecord(520, 150, 530, 230),
                                 Fixtures::RightBoundRecord(680, 150, 690, 230),
                                 Fixtures::EnemyStopperRecord(700, 150, 710, 230),
                                 Fixtures::DeathDropRecord(730, 150, 740, 230)}});
}

// The greeter's files and those its restore asks for.
inline const std::vector<s32>& ResourceIds()
{
    return Fixtures::GreeterResourceIds();
}

} // namespace Fuzz::GreeterWorld
