// The guard dog's 120-byte save record as a quick load reads it, through the quick-load table: the
// dog rebuilt from it in the current path, some frames of it beside the hero, and its record
// written back out.
//
// Input: the record. It is read from a buffer of exactly 120 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 121st byte,
// when there is one, picks the path's dog record (bit 0 asleep, bit 1 half size, bit 2 facing
// left); a 122nd the frames to run (modulo 32, 16 without it). The path holds the dog's record, an
// enemy stopper and a death drop; the dog's files are in the heap.

#include "DurgFuzzWorld.hpp"
#include "FuzzSupport.hpp"

#include "Creatures/Durg/Durg.hpp"
#include "Hero/Jex.hpp"

namespace durg_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 120;
constexpr s32 kDefaultFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::DurgWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput input(data, size, kRecordBytes);
    const u8 kind = input.After(0);
    const s32 frames = input.after.size() > 1 ? input.After(1) % 32 : kDefaultFrames;

    sWorld->Use(Fuzz::DurgWorld::Describe(kind));
    const s16 savedCount = sDurgCount_BAF7F2;
    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::ControlledHeroOnFloorAt(*sWorld, Fuzz::DurgWorld::kHeroX);
        Fuzz::PathWorld::LoadRunAndSave(input, MivoTypes::eDurg_126, hero, frames, false);
    });
    sWorld->Clear();
    sDurgCount_BAF7F2 = savedCount;
    return 0;
}

} // namespace durg_save_record_fuzzer
