// The unexploded bomb's path record (kind 25) as its constructor reads it: the input's record in
// the camera's cell, the bomb built from it, frames in which it is pressed, walked into, hurt, hit
// by a thrown item and told of a hero's death, then its record written out with the controlled
// character at it or far from it, and a change of camera and one of path.
//
// Input: byte 0 the record's state byte, byte 1 the level (modulo 17), bytes 2 to 5 the frames of
// the presses (little-endian, bit f frame f), bytes 6 to 8 the touch, the damage and the end
// (Fuzz::UXBWorld::Actions), bit 0 of byte 9 leaves the controlled character far from the bomb. The
// rest, at most 12 bytes, is the record's payload from offset 16, so that a short input makes a
// record too short for its fields.

#include "FuzzSupport.hpp"
#include "UXBFuzzWorld.hpp"

namespace uxb_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 10;
constexpr std::size_t kMostPayload = 12;
constexpr s16 kLevels = 17;

namespace World = Fuzz::UXBWorld;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &World::InitOnceWithFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fixtures::PathRecordDesc bomb =
        Fuzz::PathWorld::RecordOfInput(25, World::kBombX - 20, World::kBombTop, World::kBombX + 20,
                                       World::kBombTop + 40, data, size, kHeadBytes, kMostPayload);
    bomb.state = data[0];
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {bomb}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[1] % kLevels);
    World::Actions actions;
    actions.presses = static_cast<u32>(data[2]) | (static_cast<u32>(data[3]) << 8) |
                      (static_cast<u32>(data[4]) << 16) | (static_cast<u32>(data[5]) << 24);
    actions.touch = data[6];
    actions.damage = data[7];
    actions.end = data[8];
    sGnFrame_5C1B84 = 0;
    Fuzz::RunOneInput([&] {
        if (!Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::UXB_25, &UXB::ctor_4DE9A0))
        {
            return;
        }
        World::RunFrames(actions);
        World::SaveAndLeave((data[9] & 0x1) != 0);
    });
    sWorld->Clear();
    return 0;
}

} // namespace uxb_records_fuzzer
