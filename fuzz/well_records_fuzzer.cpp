// The wells' path records (kinds 8 and 23) as the well's constructor reads them: the input's
// record alone in the camera's cell, the well built from it as the factory builds it, and some
// frames in which it may blow leaves, with a hero's death in one of them and a screen change in
// another.
//
// Input: byte 0 the record's kind (bit 0: the express well, kind 23, else the local well, kind 8),
// byte 1 what every switch reads at first, byte 2 where the wells' random index starts, byte 3
// the frame in which the hero dies (0xFF: never), byte 4 the frame of the screen change (0xFF:
// never). The rest, at most 36 bytes, is the record's payload from offset 16, so that a short
// input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/SwitchStates.hpp"
#include "Mechanisms/Well.hpp"

#include <cstring>

namespace well_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 5;
constexpr std::size_t kMostPayload = 36;
constexpr s32 kFrames = 24;
constexpr s16 kTop = 150;
// The factory builds a well five below its record's top.
constexpr s32 kWellBelowTop = 5;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u16 kind = (data[0] & 0x1) ? 23 : 8;
    sWorld->Use(Fuzz::PathWorld::Describe(
        {{}, {Fuzz::PathWorld::RecordOfInput(kind, 500, kTop, 541, 205, data, size, kHeadBytes, kMostPayload)}}));
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
    const u8 savedIndex = sWellRndSeed_563AA0;
    sWellRndSeed_563AA0 = data[2];

    Fuzz::RunOneInput([&] {
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0);
        if (!tlv)
        {
            return;
        }
        auto* well = Fuzz::PathWorld::Build<Well>([&](Well* obj) {
            obj->ctor_4E2BE0(tlv, FP_FromInteger(tlv->mTopLeft.x), FP_FromInteger(tlv->mTopLeft.y + kWellBelowTop),
                             static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
        });
        if (!well)
        {
            return;
        }
        Fuzz::PathWorld::StepWithDeathAndScreenChange(well->mObjectId, kFrames, data[3], data[4], nullptr);
    });
    sWellRndSeed_563AA0 = savedIndex;
    sWorld->Clear();
    return 0;
}

} // namespace well_records_fuzzer
