// The records a patrolling guard reads as it walks: the guard's own (kind 15) and an enemy stopper
// (kind 47) ahead of it, with an invisible zone that may hide the hero, in the path world's camera.
// The guard is built, the hero stands before or behind it, and frames run with words, chants and
// shots raised as the input says.
//
// Input: byte 0 the frames to run (modulo 32), byte 1 the stopper's switch (0 off), byte 2 the
// stopper's payload bytes (modulo 5: a short one is too short for its fields), bytes 3 to 6 that
// payload (stop direction, switch id), byte 7 the hero's x offset from the guard (signed), byte 8
// flags (1 hero invisible, 2 invisible zone over the hero, 4 the hero steered, 8 the hero speaks,
// 16 the hero chants, 32 the hero shoots), then at most 64 bytes of the guard record's payload from
// offset 16.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Events/Events.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <cstring>

namespace grox_patrol_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 9;
constexpr std::size_t kMostPayload = 64;
constexpr s16 kLeft = 500;
constexpr s16 kTop = 180;
constexpr u16 kStopperSwitch = 30;

Fuzz::PathWorld::World* sWorld = nullptr;

void PutInHeap(s32 resourceId)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::GroxAnimation(resourceId)).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim,
                                                             static_cast<u32>(resourceId), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    for (const s32 id : {412, 413, 414})
    {
        PutInHeap(id);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const s32 frames = data[0] % 32;
    const u8 flags = data[8];
    const s16 heroX = static_cast<s16>(kLeft + 10 + static_cast<s8>(data[7]));

    Fixtures::PathRecordDesc guard =
        Fuzz::PathWorld::RecordOfInput(15, kLeft, kTop, kLeft + 20, kTop + 20, data, size, kHeadBytes, kMostPayload);
    std::int16_t boundId = 0;
    if (guard.payload.size() >= 42)
    {
        std::memcpy(&boundId, guard.payload.data() + 40, sizeof(boundId));
    }
    Fixtures::PathRecordDesc stopper =
        Fixtures::EnemyStopperRecordWithSwitch(kLeft + 40, kTop - 20, kLeft + 60, kTop + 20, 0, 0);
    stopper.payload.assign(data + 3, data + 3 + data[2] % 5);

    std::vector<Fixtures::PathRecordDesc> camera = {guard, stopper};
    if (flags & 2)
    {
        camera.push_back(Fixtures::InvisibleZoneRecord(static_cast<s16>(heroX - 30), 100, static_cast<s16>(heroX + 30),
                                                       Fuzz::PathWorld::kFloorY + 10));
    }
    sWorld->Use(Fuzz::PathWorld::Describe({{Fixtures::GroxBoundRecord(32, kLeft - 150, kTop, boundId)},
                                           camera,
                                           {Fixtures::GroxBoundRecord(45, kLeft + 150, kTop, boundId)}}));
    SwitchStates_Set_465FF0(kStopperSwitch, data[1] ? 1 : 0);

    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        hero->mPosX = FP_FromInteger(heroX);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        hero->mHealth = FP_FromInteger(1);
        if (flags & 1)
        {
            hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
        }
        if (flags & 4)
        {
            sControlledCharacter_5C1B8C = hero;
        }
        if (!Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::Grox_15, &Grox::ctor_4B1370))
        {
            return;
        }
        for (s32 frame = 0; frame < frames; frame++)
        {
            if (flags & 8)
            {
                Event_Broadcast_422BC0(kEventSpeaking, hero);
            }
            if (flags & 16)
            {
                Event_Broadcast_422BC0(kEventJexOhm, hero);
            }
            if (flags & 32)
            {
                Event_Broadcast_422BC0(kEventShooting, hero);
            }
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
    });
    sWorld->Clear();
    SwitchStates_Set_465FF0(kStopperSwitch, 0);
    return 0;
}

} // namespace grox_patrol_records_fuzzer
