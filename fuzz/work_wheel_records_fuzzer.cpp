// The work wheel's path record (kind 79) as its constructor reads it: the record alone in the
// camera's cell over the path world's floors, the wheel built from it, started and stopped at
// frames of the input's choosing (also when it already turns or stands), some frames of it in view
// or not, perhaps a hero's death, its record written out, and screen changes within the path and out
// of it.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 the frame it
// is started (0xFF: never), byte 3 the frame it is stopped (0xFF: never; bit 7 asks for the switch
// to be reset), byte 4 the frame in which the hero dies (0xFF: never), byte 5 bit 0 the camera away
// from the wheel, bit 1 a second start after the stop. The rest, at most 16 bytes, is the record's
// payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "WheelsFuzzWorld.hpp"

#include "Events/Events.hpp"
#include "Mechanisms/WorkWheel.hpp"

#include <vector>

namespace work_wheel_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 6;
constexpr s32 kFrames = 40;
constexpr u8 kNone = 0xFF;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::WheelsWorld::InitOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fuzz::PulledSwitchWorld::UseRecordOfInput(*sWorld, 79, Fuzz::WheelsWorld::kWheelTop,
                                              Fuzz::WheelsWorld::kWheelBottom, data, size, kHeadBytes);
    Fuzz::WheelsWorld::CameraAway(data[5] & 0x1);

    Fuzz::RunOneInput([&] {
        auto* wheel =
            Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, TlvTypes::WorkWheel_79, &WorkWheel::ctor_4E35D0);
        if (!wheel)
        {
            return;
        }
        const s32 wheelId = wheel->mObjectId;
        const u8 stopFrame = data[3] == kNone ? kNone : static_cast<u8>(data[3] & 0x7F);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            // Gone after a death: nothing is left to turn.
            wheel = static_cast<WorkWheel*>(sObjectIds_5C1B70.Find_449CF0(wheelId));
            if (wheel)
            {
                if (frame == data[2] || ((data[5] & 0x2) && stopFrame != kNone && frame == stopFrame + 1))
                {
                    wheel->vStartTurning_4E3A20();
                }
                if (frame == stopFrame)
                {
                    wheel->vStopTurning_4E3A60((data[3] & 0x80) ? 1 : 0);
                }
                if (frame == data[4])
                {
                    Event_Broadcast_422BC0(kEventDeathReset, wheel);
                }
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        // A quick save, another camera of the path, then another path.
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eWorkWheel_148, WorkWheel::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace work_wheel_records_fuzzer
