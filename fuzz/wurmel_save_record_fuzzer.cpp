// The crawler's 180-byte save record as a quick load reads it, through the quick-load table: the
// crawler rebuilt from it in the current path, some frames of it beside the hero, drawn, and its
// record written back out.
//
// Input: the record. It is read from a buffer of exactly 180 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 181st byte,
// when there is one, picks the path's crawler record (see WurmelFuzzWorld); a 182nd the frames to
// run (modulo 32, 16 without it). The crawler's files are in the heap.

#include "FuzzSupport.hpp"
#include "WurmelFuzzWorld.hpp"

#include "Creatures/Wurmel/Wurmel.hpp"
#include "Hero/Jex.hpp"

namespace wurmel_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 180;
constexpr s32 kDefaultFrames = 16;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::WurmelWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput input(data, size, kRecordBytes);
    const u8 kind = input.After(0);
    const s32 frames = input.after.size() > 1 ? input.After(1) % 32 : kDefaultFrames;

    sWorld->Use(Fuzz::WurmelWorld::Describe(kind));
    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::WurmelWorld::HeroAt(*sWorld, Fuzz::WurmelWorld::kHeroX);
        Fuzz::PathWorld::LoadRunAndSave(input, MivoTypes::eWurmel_50, hero, frames, true);
    });
    sWorld->Clear();
    return 0;
}

} // namespace wurmel_save_record_fuzzer
