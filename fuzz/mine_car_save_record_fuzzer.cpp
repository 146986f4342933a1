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

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kRecordBytes = 104;
constexpr std::size_t kMostScript = 16;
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
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);
    const u8 who = size > kRecordBytes ? data[kRecordBytes] : 0;
    std::vector<u8> script(kMostScript, 0);
    if (size > kRecordBytes + 1)
    {
        std::memcpy(script.data(), data + kRecordBytes + 1, std::min(size - kRecordBytes - 1, kMostScript));
    }

    sWorld->Use(World::Describe(World::CarRecord((who & 0x8) ? 1 : 0)));
    Fuzz::RunOneInput([&] {
        Jex* hero = World::Populate(who);
        MineCar::CreateFromSaveState_467740(record.data(), bytesLeft);
        World::HeroToCarSize(hero);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            World::Pad(hero, script[static_cast<std::size_t>(frame / 2)]);
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eMineCar_89, kRecordBytes);
    });
    sInputObject_5BD4E0.mPads[0] = {};
    sWorld->Clear();
    return 0;
}
