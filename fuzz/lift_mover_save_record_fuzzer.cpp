// The lift mover's 12-byte save record as a quick load reads it: the mover rebuilt from it in the
// current path, some frames of it driving a lift whose floors change as it is moved, and its record
// written back out.
//
// Input: the record. It is read from a buffer of exactly 12 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 13th byte,
// when there is one, sets the scene: bit 0 a lift with the mover's lift id, bit 1 it stands at
// the top floor (else the bottom), bit 2 the mover's record goes up, bit 3 the switch is on at
// first and goes off halfway, bit 4 the lift dies halfway, bit 5 a death reset in the last frame,
// bit 6 the lift arrives only halfway. Following bytes, when there are some, say per frame where
// the lift is (bits 0 and 1: between floors, top, bottom, an ignored middle floor).

#include "FuzzSupport.hpp"
#include "TrapDoorFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Mechanisms/LiftMover.hpp"

#include <cstring>
#include <span>

namespace lift_mover_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 12;
constexpr s32 kFrames = 12;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::TrapDoorWorld;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);
    const std::span<const u8> script = in.after.empty() ? in.after : in.after.subspan(1);

    sWorld->Use(World::Describe(scene));
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    SwitchStates_Set_465FF0(World::kMoverSwitch, (scene & 0x8) ? 1 : 0);
    Fuzz::RunOneInput([&] {
        World::ScriptedLift* lift = nullptr;
        s32 liftId = -1;
        const auto makeLift = [&] {
            lift = mivo_new<World::ScriptedLift>();
            lift->Make(static_cast<u8>(World::kLiftId));
            lift->mWhere = (scene & 0x2) ? 1 : 2;
            liftId = lift->mObjectId;
        };
        if ((scene & 0x1) && !(scene & 0x40))
        {
            makeLift();
        }
        LiftMover::CreateFromSaveState_40D180(in.record.data(), in.bytesLeft);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame == kFrames / 2)
            {
                if ((scene & 0x1) && (scene & 0x40))
                {
                    makeLift();
                }
                if (scene & 0x8)
                {
                    SwitchStates_Set_465FF0(World::kMoverSwitch, 0);
                }
                if (lift && (scene & 0x10))
                {
                    lift->mFlags.Set(BaseGameObject::kDead);
                }
            }
            if (lift && static_cast<std::size_t>(frame) < script.size())
            {
                lift->mWhere = script[frame] & 0x3;
            }
            if ((scene & 0x20) && frame == kFrames - 1)
            {
                Event_Broadcast_422BC0(kEventDeathReset, gBaseGameObject_list_BB47C4->ItemAt(0));
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
            // A lift the delete pass took is gone for the script too.
            if (lift && !sObjectIds_5C1B70.Find_449CF0(liftId))
            {
                lift = nullptr;
            }
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eLiftMover_9, kRecordBytes);
    });
    sWorld->Clear();
    return 0;
}

} // namespace lift_mover_save_record_fuzzer
