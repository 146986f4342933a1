#pragma once

// What the work wheel's and the timer trigger's targets share: the path world of the record targets
// with the wheel's art and the hero's wheel motions in the heap for the whole run, and the path the
// save-record targets restore into, shared with their seed writers so that the seeds' record
// references name its records: a work wheel and a timer trigger in the camera's cell.

#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/WorkWheelFiles.hpp"

#include <vector>

namespace Fuzz::WheelsWorld {

inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kWheelIndex = 0;
inline constexpr std::size_t kTimerIndex = 1;
// The wheel's switch, its times, and the trigger's input and outputs.
inline constexpr u16 kWheelSwitch = 20;
inline constexpr u16 kWheelActivation = 3;
inline constexpr u16 kWheelOff = 12;
inline constexpr u16 kTimerInput = 30;
inline constexpr u16 kTimerDelay = 4;
// The wheel's record stands over the path world's floors.
inline constexpr s16 kWheelTop = 176;
inline constexpr s16 kWheelBottom = 200;

// Bit 0 of kind makes the wheel half size; bit 1 turns its switch off when it stops.
inline Fixtures::PathResourceDesc Describe(u8 kind)
{
    const s16 half = (kind & 0x1) ? 1 : 0;
    const s16 turnOff = (kind & 0x2) ? 1 : 0;
    return PathWorld::Describe(
        {{},
         {Fixtures::WorkWheelRecord(500, kWheelTop, 541, kWheelBottom, half, kWheelSwitch, kWheelActivation, kWheelOff,
                                    turnOff),
          Fixtures::TimerTriggerRecord(600, 100, 620, 140, kTimerInput, kTimerDelay,
                                       {kWheelSwitch, 0, 41, kTimerInput})}});
}

// The record targets' set-up, with the wheel's art and the hero's wheel motions kept in the heap.
inline PathWorld::World& InitOnce()
{
    PathWorld::World& world = PathWorld::InitOnce({Fixtures::kJexWorkResourceId});
    PulledSwitchWorld::KeepInHeap(Fixtures::kWorkWheelResourceId, Fixtures::WorkWheelAnimation());
    return world;
}

// Moves the map's camera one cell to the left of the records, or back onto them.
inline void CameraAway(bool away)
{
    const s32 cellX = away ? PathWorld::kCameraCellX - 1 : PathWorld::kCameraCellX;
    gMap_5C3030.camCellX = static_cast<s16>(cellX);
    gMap_5C3030.cameraWorldX = FP_FromInteger(cellX * PathWorld::kCellWidth);
}

} // namespace Fuzz::WheelsWorld
