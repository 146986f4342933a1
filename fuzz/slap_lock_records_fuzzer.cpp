// The slap lock's path record (kind 98) as its constructor, its blow and its orb's whirlwind read
// it: the input's record in the camera's cell with a door after it and another in the cell below,
// the lock built from it, the hero a block left of it, frames in which the hero may punch it, a
// hero's death may reset it and the camera may change, and the records of the lock and the
// whirlwind written out before the path changes.
//
// Input: byte 0 what every switch reads at first, byte 1 the record's state byte, byte 2 the hero
// (Fuzz::SlapLockWorld::MakeHero), byte 3 the frame of the punch, byte 4 the frame of a hero's
// death, byte 5 the frame of a camera change (0xFF: none of them), byte 6 the doors (bit 0 the
// camera's door is half size, the rest the id of the door below), byte 7 the frame counter at the
// start. The rest, at most 16 bytes, is the record's payload from offset 16, so that a short input
// makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "SlapLockFuzzWorld.hpp"

namespace slap_lock_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 8;
constexpr std::size_t kMostPayload = 16;
constexpr s32 kFrames = 120;

namespace World = Fuzz::SlapLockWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    World::InitOnceWithFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fixtures::PathRecordDesc lock = Fuzz::PathWorld::RecordOfInput(
        98, World::kLockLeft, World::kLockTop, World::kLockRight, World::kLockBottom, data, size, kHeadBytes,
        kMostPayload);
    lock.state = data[1];
    const Fixtures::PathResourceDesc scene = Fuzz::PathWorld::Describe(World::Cells(lock, data[6]));
    return World::RunInput(scene, data[0], [&](Fuzz::PathWorld::World& world) {
        sGnFrame_5C1B84 = data[7];
        Jex* hero = World::MakeHero(world, data[2]);
        if (!Fuzz::PathWorld::BuildFromRecord(world, TlvTypes::SlapLock_98, &SlapLock::ctor_43DC80))
        {
            return;
        }
        World::RunFrames(hero, kFrames, data[3], data[4], data[5]);
        World::SaveAndLeavePath();
    });
}

} // namespace slap_lock_records_fuzzer
