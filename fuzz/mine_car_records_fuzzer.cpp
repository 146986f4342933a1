// The mine car's path record (kind 93) as its constructor reads it: the car built from the record
// in the camera's cell of a path with track along a floor, up a wall and under a ceiling at both
// sizes, the hero sitting in it (or not), living things it may run over, some frames of pad
// commands that drive it, a quick save of it and screen changes within the path and out of it.
//
// Input: byte 0 who is there (bits 0 to 2, see MineCarWorld::Populate; bit 3: the hero is not in
// the car at first), bytes 1 to 16 the pad script, one byte for every two frames (see
// MineCarWorld::Pad). The rest, at most 8 bytes, is the record's payload from offset 16, so that a
// short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "MineCarFuzzWorld.hpp"

#include "Mechanisms/MineCar.hpp"

namespace mine_car_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 17;
constexpr std::size_t kMostPayload = 8;
constexpr s32 kFrames = 32;

Fuzz::PathWorld::World* sWorld = nullptr;
namespace World = Fuzz::MineCarWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &World::InitOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fixtures::PathRecordDesc record = World::CarRecord(0);
    record.payload = Fuzz::PathWorld::PayloadOfInput(data, size, kHeadBytes, kMostPayload);
    sWorld->Use(World::Describe(record));

    Fuzz::RunOneInput([&] {
        Jex* hero = World::Populate(data[0]);
        if (data[0] & 0x8)
        {
            hero->mCurrentMotion = 0;
        }
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::MineCar_93, 0);
        if (!tlv)
        {
            return;
        }
        auto* car = Fuzz::PathWorld::Build<MineCar>([&](MineCar* obj) {
            obj->ctor_46BC80(tlv, static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv)), 0, 0, 0);
        });
        if (!car)
        {
            return;
        }
        World::Drive(hero, kFrames, [&](s32 n) { return data[1 + n]; });
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eMineCar_89, MineCar::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sInputObject_5BD4E0.mPads[0] = {};
    sWorld->Clear();
    return 0;
}

} // namespace mine_car_records_fuzzer
