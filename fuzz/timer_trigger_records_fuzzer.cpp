// The timer trigger's path record (kind 57) as its constructor reads it: the record alone in the
// camera's cell, the trigger built from it, its input switch moved away and back at frames of the
// input's choosing, a camera change within the path while it runs, perhaps a hero's death, its
// record written out, and screen changes within the path and out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 the frame
// its input switch is moved away from its rest (0xFF: never), byte 3 the frame it is moved back
// (0xFF: never), byte 4 the frame in which the hero dies (0xFF: never), byte 5 the frame of a
// camera change within the path (0xFF: never). The rest, at most 16 bytes, is the record's payload
// from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "WheelsFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Mechanisms/TimerTrigger.hpp"

namespace timer_trigger_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 6;
constexpr s32 kFrames = 24;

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
    Fuzz::PulledSwitchWorld::UseRecordOfInput(*sWorld, 57, 100, 140, data, size, kHeadBytes);
    // The frame counter starts where a long game may have it, so fire frames wrap.
    sGnFrame_5C1B84 = 0x7FFFFFF0u + data[1];

    Fuzz::RunOneInput([&] {
        auto* trigger = Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, TlvTypes::TimerTrigger_57,
                                                                 &TimerTrigger::ctor_4CDC20);
        if (!trigger)
        {
            return;
        }
        const s32 triggerId = trigger->mObjectId;
        const u16 input = trigger->mInputSwitchId;
        const s8 rest = static_cast<s8>(trigger->mRestValue);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame == data[2])
            {
                SwitchStates_Set_465FF0(input, static_cast<s8>(rest + 1));
            }
            if (frame == data[3])
            {
                SwitchStates_Set_465FF0(input, rest);
            }
            trigger = static_cast<TimerTrigger*>(sObjectIds_5C1B70.Find_449CF0(triggerId));
            if (trigger && frame == data[4])
            {
                Event_Broadcast_422BC0(kEventDeathReset, trigger);
            }
            if (frame == data[5])
            {
                Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        // A quick save, another camera of the path, then another path.
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eTimerTrigger_136, TimerTrigger::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace timer_trigger_records_fuzzer
