#pragma once

// What the lever and pull ring record targets share: the path world of the record targets with the
// lever's and the ring's animations in the heap for the whole run, the record an input makes, the
// object built from it, and a creature that pulls.

#include "PathWorldFuzz.hpp"

#include "FuzzSupport.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "fixtures/PulledSwitchFiles.hpp"

#include <algorithm>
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
    Fixtures::PathRecordDesc record;
    record.kind = kind;
    record.left = 500;
    record.top = top;
    record.right = 541;
    record.bottom = bottom;
    record.payload.assign(data + headBytes, data + headBytes + std::min(size - headBytes, kMostPayload));
    world.Use(PathWorld::Describe({{}, {record}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % kLevels);
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
}

// The object built by its constructor from the camera's first record of the type; none without the
// record or room for the object. An input its constructor rejects frees it.
template <class T>
inline T* BuildFromRecord(PathWorld::World& world, TlvTypes type, void (T::*ctor)(Path_TLV*, s32))
{
    Path& path = world.CurrentPath();
    Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(type, 0);
    if (!tlv)
    {
        return nullptr;
    }
    const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
    auto* obj = mivo_new<T>();
    if (!obj)
    {
        return nullptr;
    }
    try
    {
        (obj->*ctor)(tlv, info);
    }
    catch (const RejectedInput&)
    {
        mivo_delete_free_495540(obj);
        throw;
    }
    return obj;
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
