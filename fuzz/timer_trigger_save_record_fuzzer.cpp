// The timer trigger's 16-byte save record as a quick load reads it: the trigger rebuilt from it in
// the current path at a frame counter of the input's choosing, some frames of it with its input
// switch moved, and its record written back out.
//
// Input: the record. It is read from a buffer of exactly 16 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 17th byte,
// when there is one, sets the scene: bit 0 the input switch is on at first, bit 1 it is turned off
// halfway, bit 2 on again near the end, bit 3 a death reset in the last frame, bit 4 a camera change
// within the path halfway, bit 5 the frame counter starts just below the signed limit (else at
// 1000).

#include "FuzzSupport.hpp"
#include "WheelsFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Mechanisms/TimerTrigger.hpp"

#include <cstring>

namespace timer_trigger_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 16;
constexpr s32 kFrames = 24;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::WheelsWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &World::InitOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);

    sWorld->Use(World::Describe(0));
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    SwitchStates_Set_465FF0(World::kTimerInput, (scene & 0x1) ? 1 : 0);
    sGnFrame_5C1B84 = (scene & 0x20) ? 0x7FFFFFF8u : 1000u;
    Fuzz::RunOneInput([&] {
        TimerTrigger::CreateFromSaveState_4CDF70(in.record.data(), in.bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if ((scene & 0x2) && frame == kFrames / 2)
            {
                SwitchStates_Set_465FF0(World::kTimerInput, 0);
            }
            if ((scene & 0x4) && frame == kFrames - 4)
            {
                SwitchStates_Set_465FF0(World::kTimerInput, 1);
            }
            if ((scene & 0x8) && frame == kFrames - 1)
            {
                Event_Broadcast_422BC0(kEventDeathReset, gBaseGameObject_list_BB47C4->ItemAt(0));
            }
            if ((scene & 0x10) && frame == kFrames / 2)
            {
                Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eTimerTrigger_136, kRecordBytes);
    });
    sWorld->Clear();
    return 0;
}

} // namespace timer_trigger_save_record_fuzzer
