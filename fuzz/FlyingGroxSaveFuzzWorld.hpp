#pragma once

// What the flying guard's and its spawner's save-record targets share with their seed writers: the
// path world of the record targets with a chain of three flight lines across the camera's cell, the
// guard's record on its middle line, a spawner's record on its last line and a left bound at its
// start; the guard's own file in the heap; and a stand-in for the lever a saved guard names.

#include "PathWorldFuzz.hpp"

#include "Core/BaseGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/FlyingGroxFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstdlib>
#include <cstring>

namespace Fuzz::FlyingGroxSaveWorld {

inline constexpr std::size_t kCell = 1;
inline constexpr std::size_t kGuardIndex = 0;
inline constexpr std::size_t kSpawnerIndex = 1;
inline constexpr std::size_t kBoundIndex = 2;
inline constexpr s16 kLineY = 120;
// The chain's lines follow the path world's two floors.
inline constexpr s16 kFirstFlightLine = 2;
inline constexpr u16 kSpawnSwitch = 40;
inline constexpr u16 kLaunchSwitch = 41;
inline constexpr s32 kLeverKey = 0x01000123;

inline Fixtures::FlyingGroxFields GuardFields()
{
    Fixtures::FlyingGroxFields fields;
    fields.startState = 1;
    fields.startDelay = 4;
    fields.patrolPauseMax = 10;
    fields.patrolPauseMin = 5;
    fields.panicDelay = 20;
    fields.giveUpChaseDelay = 20;
    fields.spottedDelay = 5;
    fields.listenTime = 10;
    fields.spawnSwitchId = kSpawnSwitch;
    fields.grenadeDelay = 20;
    fields.maxVelocity = 3;
    fields.launchSwitchId = kLaunchSwitch;
    return fields;
}

inline Fixtures::PathResourceDesc Describe()
{
    Fixtures::PathResourceDesc desc =
        PathWorld::Describe({{},
                             {Fixtures::FlyingGroxRecord(540, kLineY - 20, 560, kLineY + 20, GuardFields()),
                              Fixtures::FlyingGroxSpawnerRecord(640, kLineY - 20, 660, kLineY + 20, GuardFields()),
                              Fixtures::GroxBoundRecord(32, 405, kLineY - 5, 0)}});
    for (const Fixtures::PathLineDesc& line :
         Fixtures::FlightLineChain({{400, kLineY}, {500, kLineY}, {600, kLineY}, {700, kLineY}}, kFirstFlightLine))
    {
        desc.lines.push_back(line);
    }
    return desc;
}

// The guard's own file, kept in the heap for the whole run.
inline void PutGuardFile()
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::FlyingGroxAnimation()).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(
        ResourceManager::Resource_Anim, static_cast<u32>(Fixtures::kFlyingGroxResource), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

// An object of no family that carries a record key: all a saved guard asks of its lever.
class KeyCarrier : public BaseGameObject
{
public:
    void Make(s32 tlvInfo)
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        mTlvInfo = tlvInfo;
    }
};

} // namespace Fuzz::FlyingGroxSaveWorld
