// The lever's path record (kind 17) as its constructor reads it: the record alone in the camera's
// cell over the path world's floors, the lever built from it, pulled from either side (also while
// it is busy), some frames of it, perhaps a hero's death, and screen changes within the path and
// out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 the frame of
// the first pull (0xFF: none; bit 7 pulls from the left), byte 3 the frame of a second pull, byte
// 4 the frame in which the hero dies (0xFF: never). The rest, at most 16 bytes, is the record's
// payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Events/Events.hpp"
#include "Mechanisms/Lever.hpp"

namespace lever_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 5;
constexpr s32 kFrames = 16;
constexpr u8 kNone = 0xFF;

Fuzz::PathWorld::World* sWorld = nullptr;

void PullAt(Lever* lever, u8 when, s32 frame)
{
    if (when != kNone && (when & 0x7F) == frame)
    {
        lever->vPull_4D6050((when & 0x80) ? 1 : 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PulledSwitchWorld::InitOnceWithPulledSwitches();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fuzz::PulledSwitchWorld::UseRecordOfInput(*sWorld, 17, 176, 200, data, size, kHeadBytes);

    Fuzz::RunOneInput([&] {
        auto* lever = Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, TlvTypes::Switch_17, &Lever::ctor_4D5860);
        if (!lever)
        {
            return;
        }
        const s32 leverId = lever->mObjectId;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            // Gone after a death: nothing is left to pull.
            lever = static_cast<Lever*>(sObjectIds_5C1B70.Find_449CF0(leverId));
            if (lever)
            {
                PullAt(lever, data[2], frame);
                PullAt(lever, data[3], frame);
                if (frame == data[4])
                {
                    Event_Broadcast_422BC0(kEventDeathReset, lever);
                }
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace lever_records_fuzzer
