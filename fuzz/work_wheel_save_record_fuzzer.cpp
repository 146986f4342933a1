// The work wheel's 16-byte save record as a quick load reads it: the wheel rebuilt from it in the
// current path, some frames of it being turned and stopped, and its record written back out.
//
// Input: the record. It is read from a buffer of exactly 16 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 17th byte,
// when there is one, sets the scene: bit 0 a half-size wheel, bit 1 its record turns the switch
// off when it stops, bit 2 it is stopped halfway with the reset asked for, bit 3 it is started in
// the first frame, bit 4 a death reset in the last frame, bit 5 the camera is away from it.

#include "FuzzSupport.hpp"
#include "WheelsFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Mechanisms/WorkWheel.hpp"

#include <cstring>

namespace work_wheel_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 16;
constexpr s32 kFrames = 24;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::WheelsWorld;

WorkWheel* TheWheel()
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eWorkWheel_148 && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            return static_cast<WorkWheel*>(obj);
        }
    }
    return nullptr;
}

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

    sWorld->Use(World::Describe(scene));
    World::CameraAway(scene & 0x20);
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    Fuzz::RunOneInput([&] {
        WorkWheel::CreateFromSaveState_4E3B10(in.record.data(), in.bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (WorkWheel* wheel = TheWheel())
            {
                if ((scene & 0x8) && frame == 0)
                {
                    wheel->vStartTurning_4E3A20();
                }
                if ((scene & 0x4) && frame == kFrames / 2)
                {
                    wheel->vStopTurning_4E3A60(1);
                }
                if ((scene & 0x10) && frame == kFrames - 1)
                {
                    Event_Broadcast_422BC0(kEventDeathReset, wheel);
                }
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eWorkWheel_148, kRecordBytes);
    });
    sWorld->Clear();
    return 0;
}

} // namespace work_wheel_save_record_fuzzer
