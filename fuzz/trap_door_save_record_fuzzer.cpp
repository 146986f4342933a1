// The trap door's 12-byte save record as a quick load reads it: the door rebuilt from it in the
// current path, some frames of it with its switch going on and off, a rider told when it opens,
// and its record written back out before a screen change.
//
// Input: the record. It is read from a buffer of exactly 12 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 13th byte,
// when there is one, sets the scene: bit 0 the switch reads the open value at first, bits 1, 2
// and 5 pick the door's record (self closing, half size, open value 0), bit 3 the switch changes
// halfway, bit 4 the screen change goes to another path, bit 6 a living object rides the door.

#include "FuzzSupport.hpp"
#include "TrapDoorFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Mechanisms/TrapDoor.hpp"

#include <cstring>
#include <vector>

namespace trap_door_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 12;
constexpr s32 kFrames = 12;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::TrapDoorWorld;

class Rider : public BaseZaduzGameObject
{
public:
    void vOnTrapDoorOpen() override
    {
        if (auto* door = static_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(mPlatformId)))
        {
            door->vRemoveCount(this);
        }
        mPlatformId = -1;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &World::InitOnceWithDoors();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, kRecordBytes);
    const u8 scene = in.After(0);
    const s8 openValue = (scene & 0x20) ? 0 : 1;

    sWorld->Use(World::Describe(scene));
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    SwitchStates_Set_465FF0(World::kDoorSwitch, (scene & 0x1) ? openValue : static_cast<s8>(7));
    Fuzz::RunOneInput([&] {
        TrapDoor::CreateFromSaveState_4DDED0(in.record.data(), in.bytesLeft);
        std::vector<TrapDoor*> doors;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == MivoTypes::eTrapDoor_142)
            {
                doors.push_back(static_cast<TrapDoor*>(obj));
            }
        }
        if ((scene & 0x40) && !doors.empty())
        {
            auto* rider = mivo_new<Rider>();
            rider->ctor_408240(0);
            rider->mPlatformId = doors[0]->mObjectId;
            rider->mCollisionLine = doors[0]->mPlatformCollisionLine;
            doors[0]->vAddCount(rider);
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if ((scene & 0x8) && frame == kFrames / 2)
            {
                const bool open = SwitchStates_Get_466020(World::kDoorSwitch) == openValue;
                SwitchStates_Set_465FF0(World::kDoorSwitch, open ? static_cast<s8>(7) : openValue);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::SaveAndChangePath(MivoTypes::eTrapDoor_142, kRecordBytes, scene & 0x10);
    });
    sWorld->Clear();
    return 0;
}

} // namespace trap_door_save_record_fuzzer
