#pragma once

// The shaft the lift targets build lifts in, shared with their seed writers so that the seeds'
// record references name the records of that path: three floors of lift 1 in the camera's cell
// (1, 0), top, middle and bottom, and a pulley above them. The lift's files and the hero's lift
// motions stay in the resource heap for the whole run.

#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/LiftFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <vector>

namespace Fuzz::LiftWorld {

inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kTopIndex = 0;
inline constexpr std::size_t kMiddleIndex = 1;
inline constexpr std::size_t kBottomIndex = 2;
inline constexpr std::size_t kPulleyIndex = 3;
inline constexpr s16 kLeft = 494;
inline constexpr s16 kRight = 630;
inline constexpr s32 kX = 562;
inline constexpr s16 kTopY = 40;
inline constexpr s16 kMiddleY = 120;
inline constexpr s16 kBottomY = 200;
// The platform stands this far below its floor's line.
inline constexpr s32 kBelowLine = 31;

// The floors at full size, or at half size with scale bit 0 of kind.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    const s16 scale = (kind & 1) ? 1 : 0;
    return PathWorld::Describe({{},
                                {Fixtures::LiftPointRecord(kLeft, kTopY, kRight, kTopY + 30, 1, 1, 0, scale),
                                 Fixtures::LiftPointRecord(kLeft, kMiddleY, kRight, kMiddleY + 30, 1, 0, 2, scale),
                                 Fixtures::LiftPointRecord(kLeft, kBottomY, kRight, kBottomY + 30, 1, 0, 1, scale),
                                 Fixtures::PulleyRecord(560, 10, 570, 20)}});
}

// The hero's lift motions, which the lift holds while he is near.
inline const std::vector<s32>& ResourceIds()
{
    static const std::vector<s32> ids = {53};
    return ids;
}

// What every lift target does once: the record targets' set-up, with the hero's lift motions and
// the lift's files kept in the heap.
inline PathWorld::World& InitOnce()
{
    PathWorld::World& world = PathWorld::InitOnce(ResourceIds());
    static Fixtures::LiftResourcesInHeap files;
    return world;
}

} // namespace Fuzz::LiftWorld
