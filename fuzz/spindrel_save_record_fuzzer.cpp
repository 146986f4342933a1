// The web spinner's 120-byte save record as a quick load reads it, through the quick-load table: the
// Spindrel rebuilt from it in the current path, some frames of it beside the hero, and its record
// written back out.
//
// Input: the record. It is read from a buffer of exactly 120 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 121st byte,
// when there is one, picks the path's Spindrel record (see SpindrelFuzzWorld); a 122nd the frames to
// run (modulo 32, 16 without it). The Spindrel's files are in the heap.

#include "FuzzSupport.hpp"
#include "SpindrelFuzzWorld.hpp"

#include "Creatures/Spindrel/Spindrel.hpp"
#include "Hero/Jex.hpp"

namespace spindrel_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 120;
constexpr s32 kDefaultFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::SpindrelWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput input(data, size, kRecordBytes);
    const u8 kind = input.After(0);
    const s32 frames = input.after.size() > 1 ? input.After(1) % 32 : kDefaultFrames;

    sWorld->Use(Fuzz::SpindrelWorld::Describe(kind));
    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::SpindrelWorld::HeroAt(*sWorld, Fuzz::SpindrelWorld::kHeroX);
        Fuzz::PathWorld::LoadRunAndSave(input, MivoTypes::eSpindrel_96, hero, frames, false);
    });
    sWorld->Clear();
    return 0;
}

} // namespace spindrel_save_record_fuzzer
