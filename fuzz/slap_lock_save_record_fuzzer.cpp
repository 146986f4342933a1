// The slap lock's 24-byte save record as a quick load reads it: the lock rebuilt from it in the
// current path, perhaps beside a ring it finds again, frames in which the hero may punch it, a hero's
// death may reset it and the camera may change, and its record written back out before the path
// changes.
//
// Input: the record. It is read from a buffer of exactly 24 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The 25th byte
// picks the lock's record (Fuzz::SlapLockWorld::Describe), the 26th is what every switch reads at
// first, the 27th the hero (Fuzz::SlapLockWorld::MakeHero), the 28th to 30th the frames of the
// punch, the death and the camera change (0xFF: none), and bit 0 of the 31st leaves a flying ring
// that carries the saved identity of the record's ring field.

#include "FuzzSupport.hpp"
#include "SlapLockFuzzWorld.hpp"

#include "Effects/AbilityRing.hpp"

#include <cstring>

namespace slap_lock_save_record_fuzzer {

namespace {

constexpr s32 kFrames = 60;

namespace World = Fuzz::SlapLockWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    World::InitOnceWithFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, SlapLock::kSaveStateSize);
    const auto frameOf = [&in](std::size_t index) { return in.after.size() > index ? in.After(index) : World::kNever; };
    return World::RunInput(World::Describe(in.After(0)), in.After(1), [&](Fuzz::PathWorld::World& world) {
        Jex* hero = World::MakeHero(world, in.After(2));
        if (in.After(6) & 0x1)
        {
            s32 identity = 0;
            std::memcpy(&identity, in.record.data() + 16, sizeof(identity));
            if (AbilityRing* ring = AbilityRing::Factory_482F80(FP_FromInteger(World::kHeroX),
                                                                FP_FromInteger(150), RingTypes::eInvisibilityGive_10,
                                                                FP_FromInteger(1)))
            {
                // Still flying.
                ring->mFlags.Clear(BaseGameObject::kDead);
                ring->mTlvInfo = identity;
            }
        }
        SlapLock::CreateFromSaveState_43EA00(in.record.data(), in.bytesLeft);
        World::RunFrames(hero, kFrames, frameOf(3), frameOf(4), frameOf(5));
        World::SaveAndLeavePath();
    });
}

} // namespace slap_lock_save_record_fuzzer
