// The mine car's 104-byte save record as a quick load reads it: the car rebuilt from it in the
// current path (track along a floor, up a wall and under a ceiling at both sizes), some frames of
// pad commands that drive it with the hero sitting in it, living things it may run over, and its
// record written back out.
//
// Input: the record. It is read from a buffer of exactly 104 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. Byte 104, when
// there is one, says who is there (see MineCarWorld::Populate); the bytes after it, at most 16, are
// the pad script, one byte for every two frames (see MineCarWorld::Pad). The car's record in the
// path is at half size when bit 3 of byte 104 is set.

#include "FuzzSupport.hpp"
#include "MineCarFuzzWorld.hpp"

#include "Mechanisms/MineCar.hpp"

namespace mine_car_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 104;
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
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 who = in.After(0);

    sWorld->Use(World::Describe(World::CarRecord((who & 0x8) ? 1 : 0)));
    Fuzz::RunOneInput([&] {
        Jex* hero = World::Populate(who);
        MineCar::CreateFromSaveState_467740(in.record.data(), in.bytesLeft);
        World::Drive(hero, kFrames, [&](s32 n) { return in.After(static_cast<std::size_t>(1 + n)); });
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eMineCar_89, kRecordBytes);
    });
    sInputObject_5BD4E0.mPads[0] = {};
    sWorld->Clear();
    return 0;
}

} // namespace mine_car_save_record_fuzzer
