// The drill's 20-byte save record as a quick load reads it: the drill rebuilt from it in the
// current path, frames of it in which switches turn on and off and it is drawn, a creature under
// it, and its record written back out before a screen change.
//
// Input: the record. It is read from a buffer of exactly 20 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The 21st byte
// picks the drill's record (Fuzz::DrillWorld::Describe), the 22nd is what every switch reads at
// first, the 23rd to 25th are 24 bits of switch toggles (bit f turns the switches 2 + (f mod 8) +
// 8k over in frame f) and bit 0 of the 26th puts a creature that takes a blow at the drill's home,
// bit 1 sends the screen change to another path.

#include "DrillFuzzWorld.hpp"
#include "FuzzSupport.hpp"

#include "Mechanisms/Drill.hpp"

#include <cstring>

namespace drill_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 20;
constexpr s32 kFrames = 32;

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
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);
    const u32 toggles = in.After(2) | (static_cast<u32>(in.After(3)) << 8) | (static_cast<u32>(in.After(4)) << 16);
    const u8 more = in.After(5);

    sWorld->Use(World::Describe(scene));
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(in.After(1)), sizeof(sSwitchStates_5C1A28));
    Fuzz::RunOneInput([&] {
        if (more & 0x1)
        {
            mivo_new<World::Victim>()->Make(492, 90, false, MivoTypes::eNone_0, 0, true);
        }
        Drill::CreateFromSaveState_421600(in.record.data(), in.bytesLeft);
        World::RunFrames(MivoTypes::eDrill_30, toggles, kFrames, World::kNoDeath);
        Fuzz::PathWorld::SaveAndChangePath(MivoTypes::eDrill_30, kRecordBytes, more & 0x2);
    });
    sWorld->Clear();
    return 0;
}

} // namespace drill_save_record_fuzzer
