// The unexploded bomb's 24-byte save record as a quick load reads it: the bomb rebuilt from it in
// the current path beside a death drop, frames in which it is pressed, walked into, hurt, hit by a
// thrown item and told of a hero's death, then its record written back out with the controlled
// character at it or far from it, and a change of camera and one of path.
//
// Input: the record. It is read from a buffer of exactly 24 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. The 25th byte
// picks the bomb's record (Fuzz::UXBWorld::FieldsOfScene), the 26th to 29th the frames of the
// presses (little-endian, bit f frame f), the 30th to 32nd the touch, the damage and the end
// (Fuzz::UXBWorld::Actions), bit 0 of the 33rd leaves the controlled character far from the bomb,
// and the 34th is the frame counter at the start.

#include "FuzzSupport.hpp"
#include "UXBFuzzWorld.hpp"

namespace uxb_save_record_fuzzer {

namespace {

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
    const Fuzz::SaveRecordInput in(data, size, UXB::kSaveStateSize);
    sWorld->Use(World::Describe(in.After(0)));
    World::Actions actions;
    actions.presses = static_cast<u32>(in.After(1)) | (static_cast<u32>(in.After(2)) << 8) |
                      (static_cast<u32>(in.After(3)) << 16) | (static_cast<u32>(in.After(4)) << 24);
    actions.touch = in.after.size() > 5 ? in.After(5) : 0x7F;
    actions.damage = in.after.size() > 6 ? in.After(6) : 0xFF;
    actions.end = in.after.size() > 7 ? in.After(7) : 0x3F;
    sGnFrame_5C1B84 = in.After(9);
    Fuzz::RunOneInput([&] {
        UXB::CreateFromSaveState_4DFAE0(in.record.data(), in.bytesLeft);
        World::RunFrames(actions);
        World::SaveAndLeave((in.After(8) & 0x1) != 0);
    });
    sWorld->Clear();
    return 0;
}

} // namespace uxb_save_record_fuzzer
