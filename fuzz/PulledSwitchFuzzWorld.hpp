#pragma once

// What the lever and pull ring record targets share: the path world of the record targets with the
// lever's and the ring's animations in the heap for the whole run, and a creature that pulls.

#include "PathWorldFuzz.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "fixtures/PulledSwitchFiles.hpp"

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
