#pragma once

// The path the trap_door_save_record and lift_mover_save_record targets restore into, shared with
// their seed writers so that the seeds' record references name the records of that path: a trap
// door and a lift mover in the camera's cell.

#include "Mechanisms/LiftPoint.hpp"
#include "PathWorldFuzz.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/TrapDoorFiles.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::TrapDoorWorld {

inline constexpr u16 kDoorSwitch = 20;
inline constexpr u16 kMoverSwitch = 30;
inline constexpr s16 kLiftId = 3;
inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kDoorIndex = 0;
inline constexpr std::size_t kMoverIndex = 1;

// The scene byte's bits for the door's record: bit 1 self closing, bit 2 half size, bit 5 open at
// switch value 0 (else 1); for the mover's, bit 2 up.
inline Fixtures::PathResourceDesc Describe(u8 scene)
{
    const s16 selfClosing = (scene & 0x2) ? 1 : 0;
    const s16 half = (scene & 0x4) ? 1 : 0;
    const s16 openValue = (scene & 0x20) ? 0 : 1;
    return PathWorld::Describe(
        {{},
         {Fixtures::TrapDoorRecord(500, 170, 572, 211, kDoorSwitch, openValue, selfClosing, half, half, 3, 2),
          Fixtures::LiftMoverRecord(600, 100, 620, 140, kMoverSwitch, kLiftId, half)}});
}

// A lift that stands where the input says (0 between floors, 1 top, 2 bottom, 3 a middle floor
// movers ignore); movers only ask it and move it, and it never moves by itself.
class ScriptedLift : public LiftPoint
{
public:
    void Make(u8 liftId)
    {
        ctor_408240(0);
        SetType(MivoTypes::eLiftPoint_78);
        mLiftPointId = liftId;
    }
    void vUpdate() override {}
    void vScreenChanged() override { ScreenChanged_4DC0A0(); }
    void vMove_4626A0(FixedPoint /*xSpeed*/, FixedPoint ySpeed, s32 /*unused*/) override { mLastSpeed = ySpeed; }
    s16 vOnTopFloor_461890() override { return mWhere == 1 ? 1 : 0; }
    s16 vOnBottomFloor_4618F0() override { return mWhere == 2 ? 1 : 0; }
    s16 vOnAnyFloor_461920() override { return mWhere != 0 ? 1 : 0; }
    s16 vOnAFloorLiftMoverCanUse_461960() override { return mWhere == 1 || mWhere == 2 ? 1 : 0; }
    void vKeepOnMiddleFloor_461870() override {}

    u8 mWhere = 0;
    FixedPoint mLastSpeed;
};

// What every door target does once: the record targets' set-up, with the doors' animations of
// every level in the heap for the whole run.
inline PathWorld::World& InitOnceWithDoors()
{
    PathWorld::World& world = PathWorld::InitOnce({});
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::TrapDoorAnimationsOfBothKinds()).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(
        ResourceManager::Resource_Anim, Fixtures::kTrapDoorResourceId, static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return world;
}

} // namespace Fuzz::TrapDoorWorld
