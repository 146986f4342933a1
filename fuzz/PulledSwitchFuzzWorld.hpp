#pragma once

// What the lever and pull ring record targets share: the path world of the record targets with the
// lever's and the ring's animations in the heap for the whole run, the record an input makes, the
// object built from it, and a creature that pulls.

#include "PathWorldFuzz.hpp"

#include "FuzzSupport.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "fixtures/Mivo/PulledSwitchFiles.hpp"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Fuzz::PulledSwitchWorld {

inline void KeepInHeap(s32 resourceId, const Fixtures::AnimResourceDesc& desc)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(resourceId), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

inline PathWorld::World& InitOnceWithPulledSwitches()
{
    PathWorld::World& world = PathWorld::InitOnce({});
    KeepInHeap(Fixtures::kLeverResourceId, Fixtures::LeverAnimation());
    KeepInHeap(Fixtures::kPullRingResourceId, Fixtures::PullRingAnimation());
    return world;
}

inline constexpr std::size_t kMostPayload = 16;
inline constexpr s16 kLevels = 17;

// The input's record of the kind alone in the camera's cell: its payload from offset 16 is what
// follows the head bytes, at most kMostPayload, so that a short input makes a record too short for
// its fields. Byte 0 picks the level (modulo kLevels), byte 1 what every switch reads at first.
inline void UseRecordOfInput(PathWorld::World& world, u16 kind, s16 top, s16 bottom, const std::uint8_t* data,
                             std::size_t size, std::size_t headBytes)
{
    world.Use(PathWorld::Describe({{}, {PathWorld::RecordOfInput(kind, 500, top, 541, bottom, data, size, headBytes,
                                                                 kMostPayload)}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % kLevels);
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
}

using PathWorld::BuildFromRecord;

// A creature at a place; its own update does nothing.
class Creature : public BaseAnimatedWithPhysicsGameObject
{
public:
    void Make(s32 x, s32 y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
    }
};

// Something that is not drawn and has no place.
class Bodiless : public BaseGameObject
{
public:
    void Make() { BaseGameObject_ctor_4DBFA0(1, 0); }
};

} // namespace Fuzz::PulledSwitchWorld
