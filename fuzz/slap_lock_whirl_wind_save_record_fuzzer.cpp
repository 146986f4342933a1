// The orb whirlwind's 4-byte save record as a quick load reads it: the switch it names set at once
// and nothing built, then a few frames of the path world.
//
// Input: the record. It is read from a buffer of exactly 4 bytes, padded with zero bytes; a shorter
// input is read with only its own length left, as at the end of a save file. The 5th byte is what
// every switch reads at first.

#include "FuzzSupport.hpp"
#include "SlapLockFuzzWorld.hpp"

#include <cstdlib>

namespace slap_lock_whirl_wind_save_record_fuzzer {

namespace {

constexpr s32 kFrames = 4;

namespace World = Fuzz::SlapLockWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    World::InitOnceWithFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, SlapLockWhirlWind::kSaveStateSize);
    return World::RunInput(World::Describe(0), in.After(0), [&](Fuzz::PathWorld::World&) {
        const s32 objects = gBaseGameObject_list_BB47C4->Size();
        SlapLockWhirlWind::CreateFromSaveState_43DC20(in.record.data(), in.bytesLeft);
        if (gBaseGameObject_list_BB47C4->Size() != objects)
        {
            // The record rebuilds no whirlwind.
            std::abort();
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
    });
}

} // namespace slap_lock_whirl_wind_save_record_fuzzer
