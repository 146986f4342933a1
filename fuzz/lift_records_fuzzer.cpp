// A lift's floor record (kind 7) and a pulley record (kind 21) as a level's path holds them: the
// lift built from the floor, looking up the camera rows for its pulley, then sent along for a few
// frames so that it meets its floor again.
//
// Input: bytes 0 to 7 the floor's rectangle (four s16, x1, y1, x2, y2), bytes 8 to 19 its payload
// from offset 16 (lift id, start point, an unread word, stop type, scale, movers' flag), byte 20
// how much of that payload the record holds (modulo 13, rounded up to whole words by the path's
// layout), bytes 21 to 28 the pulley's rectangle, byte 29 the pulley's cell (0 none, 1 the floor's,
// 2 the one below), byte 30 the y speed (s8) and byte 31 the x speed (s8). Missing bytes are zero.
// Both records go into the camera's cell of the small path of PathWorldFuzz.hpp, the others empty.

#include "FuzzSupport.hpp"
#include "LiftFuzzWorld.hpp"

#include "Mechanisms/LiftPoint.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lift_records_fuzzer {

namespace {

constexpr std::size_t kInputBytes = 32;
constexpr s32 kFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

s16 S16At(const std::vector<u8>& in, std::size_t at)
{
    return static_cast<s16>(in[at] | (in[at + 1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::LiftWorld::InitOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> in(kInputBytes, 0);
    std::memcpy(in.data(), data, std::min(size, kInputBytes));

    Fixtures::PathRecordDesc floor =
        Fixtures::LiftPointRecord(S16At(in, 0), S16At(in, 2), S16At(in, 4), S16At(in, 6), 0, 0, 0);
    floor.payload.assign(in.begin() + 8, in.begin() + 20);
    floor.payload.resize(in[20] % 13);
    const Fixtures::PathRecordDesc pulley =
        Fixtures::PulleyRecord(S16At(in, 21), S16At(in, 23), S16At(in, 25), S16At(in, 27));
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(Fuzz::PathWorld::kCellsAcross *
                                                             Fuzz::PathWorld::kCellsDown);
    cells[Fuzz::LiftWorld::kCell] = {floor};
    const u8 pulleyCell = in[29] % 3;
    if (pulleyCell)
    {
        cells[pulleyCell == 1 ? Fuzz::LiftWorld::kCell : Fuzz::LiftWorld::kCell + Fuzz::PathWorld::kCellsAcross]
            .push_back(pulley);
    }
    const FixedPoint ySpeed = FP_FromInteger(static_cast<s8>(in[30]));
    const FixedPoint xSpeed = FP_FromInteger(static_cast<s8>(in[31]));

    sWorld->Use(Fuzz::PathWorld::Describe(cells));
    Fuzz::RunOneInput([&] {
        Path_TLV* record = sWorld->CurrentPath().TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::LiftPoint_7, 0);
        if (!record)
        {
            return;
        }
        auto* lift = mivo_new<LiftPoint>();
        if (!lift)
        {
            return;
        }
        lift->ctor_461030(record, static_cast<s32>(sWorld->CurrentPath().TLVInfo_From_TLVPtr_4DB7C0(record)));
        const s32 id = lift->mObjectId;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (auto* alive = static_cast<LiftPoint*>(sObjectIds_5C1B70.Find_449CF0(id)))
            {
                alive->vMove_4626A0(xSpeed, ySpeed, 0);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
    });
    sWorld->Clear();
    return 0;
}

} // namespace lift_records_fuzzer
