// The door blocker's (kind 109) and the tortured worker's (kind 110) path records as the factory
// entries and the constructors read them: the record alone in the camera's cell, the object built
// from it as its factory entry builds it (the worker's builds nothing while the record's state byte
// is set),
// frames in which the input turns switches on and off and the object is drawn, perhaps a hero's
// death, and screen changes within the path and out of it.
//
// Input: byte 0 picks the kind (even: the blocker, odd: the worker), byte 1 what every switch reads
// at first, byte 2 the record's state byte, byte 3 the frame counter at the start, bytes 4 to 6 24
// bits of switch toggles (bit f turns the switches 2 + (f mod 8) + 8k over in frame f), byte 7 the
// frame of a hero's death (0xFF: never), byte 8 the random seed. The rest, at most 8 bytes, is the
// record's payload from offset 16, so that a short input makes a record too short for its fields.

#include "DrillFuzzWorld.hpp"
#include "FuzzSupport.hpp"

#include "Map/ObjectFactory.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/DoorBlocker.hpp"
#include "Mechanisms/TorturedTallek.hpp"

#include <cstring>

namespace door_blocker_tortured_tallek_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 9;
constexpr std::size_t kMostPayload = 8;
constexpr s32 kFrames = 40;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::DrillWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &World::InitOnceWithFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const bool worker = data[0] & 0x1;
    const TlvTypes kind = worker ? TlvTypes::TorturedTallek_110 : TlvTypes::DoorBlocker_109;
    const MivoTypes type = worker ? MivoTypes::eTorturedTallek_141 : MivoTypes::eDoorBlocker_34;
    const u32 toggles = data[4] | (static_cast<u32>(data[5]) << 8) | (static_cast<u32>(data[6]) << 16);

    Fixtures::PathRecordDesc record =
        Fuzz::PathWorld::RecordOfInput(static_cast<u16>(kind), 500, 120, 530, 200, data, size, kHeadBytes, kMostPayload);
    record.state = data[2];
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
    sGnFrame_5C1B84 = data[3];
    sRandomSeed_5D1E10 = data[8];

    Fuzz::RunOneInput([&] {
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(kind, 0);
        if (!tlv)
        {
            return;
        }
        if (worker && tlv->mTlvState != 0)
        {
            // Its entry builds nothing: the worker was freed.
            Factory_TorturedTallek_4D8430(tlv, &path, TlvItemInfoUnion{path.TLVInfo_From_TLVPtr_4DB7C0(tlv)},
                                          LoadMode::ConstructObject_0);
        }
        else if (worker)
        {
            Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, kind, &TorturedTallek::ctor_47BC60);
        }
        else
        {
            Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, kind, &DoorBlocker::ctor_41F0A0);
        }
        // 0xFF lies past the last frame: no death.
        World::RunFrames(type, toggles, kFrames, data[7]);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace door_blocker_tortured_tallek_records_fuzzer
