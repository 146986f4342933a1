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
#include "Events/Events.hpp"
#include "Mechanisms/PullRingRope.hpp"

namespace pull_ring_rope_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 6;
constexpr s32 kFrames = 20;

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
    World::UseRecordOfInput(*sWorld, 12, 20, 60, data, size, kHeadBytes);

    Fuzz::RunOneInput([&] {
        auto* ring = World::BuildFromRecord(*sWorld, TlvTypes::PullRingRope_12, &PullRingRope::ctor_49B2D0);
        if (!ring)
        {
            return;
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
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace pull_ring_rope_records_fuzzer
