// The trap door's and the lift mover's path records (kinds 30 and 39) as their constructors read
// them: the record alone in the camera's cell, the object built from it, some frames of it with
// its switch going on and off, and a screen change.
//
// Input: byte 0 picks the kind (bit 0: the lift mover, else the trap door) and, in bit 1, a lift
// for the mover with the lift id of byte 1; byte 2 is what every switch reads at first. The rest,
// at most 32 bytes, is the record's payload from offset 16, so that a short input makes a record
// too short for its fields.

#include "FuzzSupport.hpp"
#include "TrapDoorFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Mechanisms/LiftMover.hpp"
#include "Mechanisms/TrapDoor.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace trap_door_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 3;
constexpr std::size_t kMostPayload = 32;
constexpr s32 kFrames = 10;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::TrapDoorWorld;

// Builds into memory that is freed again when the record is rejected half way.
template <class T, class Construct>
void Build(Construct&& construct)
{
    T* obj = mivo_new<T>();
    if (!obj)
    {
        return;
    }
    try
    {
        construct(obj);
    }
    catch (const Fuzz::RejectedInput&)
    {
        mivo_delete_free_495540(obj);
        throw;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &World::InitOnceWithDoors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const bool mover = data[0] & 0x1;
    const bool withLift = data[0] & 0x2;
    const u8 liftId = data[1];
    const s8 switches = static_cast<s8>(data[2]);

    Fixtures::PathRecordDesc record;
    record.kind = mover ? 39 : 30;
    record.left = 500;
    record.top = 170;
    record.right = 572;
    record.bottom = 211;
    record.payload.assign(data + kHeadBytes, data + kHeadBytes + std::min(size - kHeadBytes, kMostPayload));
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    std::memset(&sSwitchStates_5C1A28, switches, sizeof(sSwitchStates_5C1A28));

    Fuzz::RunOneInput([&] {
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(static_cast<TlvTypes>(record.kind), 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        if (mover)
        {
            if (withLift)
            {
                auto* lift = mivo_new<World::ScriptedLift>();
                lift->Make(liftId);
                lift->mWhere = static_cast<u8>(data[2] & 0x3);
            }
            Build<LiftMover>([&](LiftMover* obj) { obj->ctor_40CCD0(tlv, info); });
        }
        else
        {
            Build<TrapDoor>([&](TrapDoor* obj) { obj->ctor_4DD570(tlv, &gMap_5C3030, info); });
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame == kFrames / 2)
            {
                std::memset(&sSwitchStates_5C1A28, static_cast<s8>(switches ^ 1), sizeof(sSwitchStates_5C1A28));
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
    });
    sWorld->Clear();
    return 0;
}

} // namespace trap_door_records_fuzzer
