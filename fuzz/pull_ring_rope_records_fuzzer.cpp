// The pull ring rope's path record (kind 12) as its constructor reads it: the record alone in the
// camera's cell, the ring and its rope built from it, a puller taking hold and letting go (also at
// the wrong moments), the puller dying, some frames, perhaps a hero's death, and screen changes.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 the frame in
// which the puller takes hold (0xFF: never; bit 7 makes the puller a bodiless object), byte 3 the
// frame in which it lets go, byte 4 the frame in which it dies, byte 5 the frame in which the hero
// dies (0xFF: never, for each). The rest, at most 16 bytes, is the record's payload from offset 16,
// so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Mechanisms/PullRingRope.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kHeadBytes = 6;
constexpr std::size_t kMostPayload = 16;
constexpr s32 kFrames = 20;
constexpr s16 kLevels = 17;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::PulledSwitchWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &World::InitOnceWithPulledSwitches();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fixtures::PathRecordDesc record;
    record.kind = 12;
    record.left = 500;
    record.top = 20;
    record.right = 541;
    record.bottom = 60;
    record.payload.assign(data + kHeadBytes, data + kHeadBytes + std::min(size - kHeadBytes, kMostPayload));
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % kLevels);
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));

    Fuzz::RunOneInput([&] {
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::PullRingRope_12, 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        auto* ring = mivo_new<PullRingRope>();
        if (!ring)
        {
            return;
        }
        try
        {
            ring->ctor_49B2D0(tlv, info);
        }
        catch (const Fuzz::RejectedInput&)
        {
            mivo_delete_free_495540(ring);
            throw;
        }
        const s32 ringId = ring->mObjectId;

        BaseGameObject* puller = nullptr;
        if (data[2] & 0x80)
        {
            auto* bodiless = mivo_new<World::Bodiless>();
            bodiless->Make();
            puller = bodiless;
        }
        else
        {
            auto* creature = mivo_new<World::Creature>();
            creature->Make(FP_GetExponent(ring->mPosX), FP_GetExponent(ring->mPosY) + 60);
            puller = creature;
        }
        const s32 pullerId = puller->mObjectId;

        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            ring = static_cast<PullRingRope*>(sObjectIds_5C1B70.Find_449CF0(ringId));
            puller = sObjectIds_5C1B70.Find_449CF0(pullerId);
            if (ring)
            {
                if ((data[2] & 0x7F) == frame)
                {
                    ring->VPull(puller);
                }
                if (data[3] == frame)
                {
                    ring->vMarkAsPulled_49B610();
                }
                if (data[5] == frame)
                {
                    Event_Broadcast_422BC0(kEventDeathReset, ring);
                }
                // What the hero asks while he hangs on.
                ring->vIsNotBeingPulled_49BC90();
            }
            if (puller && data[4] == frame)
            {
                puller->mFlags.Set(BaseGameObject::kDead);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
    });
    sWorld->Clear();
    return 0;
}
