// The territorial beast's 160-byte save record as a quick load reads it, through the quick-load
// table: the beast rebuilt from it in the current path, some frames of it beside the hero, and its
// record written back out.
//
// Input: the record. It is read from a buffer of exactly 160 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 161st byte,
// when there is one, picks the path's beast record and spawner (see VornFuzzWorld); a 162nd the
// frames to run (modulo 32, 16 without it). The beast's files are in the heap.

#include "FuzzSupport.hpp"
#include "VornFuzzWorld.hpp"

#include "Creatures/Vorn/Vorn.hpp"
#include "Hero/Jex.hpp"

namespace vorn_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 160;
constexpr s32 kDefaultFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::VornWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput input(data, size, kRecordBytes);
    const u8 kind = input.After(0);
    const s32 frames = input.after.size() > 1 ? input.After(1) % 32 : kDefaultFrames;

    sWorld->Use(Fuzz::VornWorld::Describe(kind));
    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::VornWorld::HeroAt(*sWorld, Fuzz::VornWorld::kHeroX);
        Fuzz::PathWorld::LoadRunAndSave(input, MivoTypes::eVorn_112, hero, frames, false);
    });
    sWorld->Clear();
    return 0;
}

} // namespace vorn_save_record_fuzzer
