// The slam door's 8-byte save record as a quick load reads it: the door rebuilt from it in the
// current path from its path record, some frames of it with its switch changing and a living
// object caught inside it, and its record written back out before a screen change.
//
// Input: the record. It is read from a buffer of exactly 8 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 9th byte,
// when there is one, sets the scene: bit 0 the switch reads 1 at first, bits 1 to 4 pick the
// door's record (start closed, half size, upside down, vanish once opened), bit 5 the switch
// changes every third frame, bit 6 a living object stands in the door, bit 7 the screen change
// goes to another path. A 10th byte gives that object's type id, its scale (bit 0 of an 11th)
// and its x offset from the door's middle (a 12th, signed).

#include "FuzzSupport.hpp"
#include "SlamDoorFuzzWorld.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Hazards/SlamDoor.hpp"

#include <cstring>

namespace slam_door_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 8;
constexpr s32 kFrames = 12;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace World = Fuzz::SlamDoorWorld;

// A living object drawn with the door's own closed frame.
class Caught : public BaseZaduzGameObject
{
public:
    void Make(MivoTypes type, FixedPoint x, FixedPoint scale)
    {
        ctor_408240(0);
        SetType(type);
        const FlatAnimRecord rec = AnimRec_Mivo(820);
        u8** res = Add_Resource_4DC130(ResourceManager::Resource_Anim, Fixtures::kSlamDoorResourceId);
        Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, res, 1, 1);
        mPosX = x;
        mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        mSpriteScale = scale;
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

    sWorld->Use(World::Describe(scene));
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    SwitchStates_Set_465FF0(World::kDoorSwitch, (scene & 0x1) ? 1 : 0);
    Fuzz::RunOneInput([&] {
        SlamDoor::CreateFromSaveState_4C08B0(in.record.data(), in.bytesLeft);
        if (scene & 0x40)
        {
            auto* caught = mivo_new<Caught>();
            const FixedPoint scale = (in.After(2) & 0x1) ? FP_FromDouble(0.5) : FP_FromInteger(1);
            const s32 x = World::kDoorX + static_cast<s8>(in.After(3));
            caught->Make(static_cast<MivoTypes>(in.After(1)), FP_FromInteger(x), scale);
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if ((scene & 0x20) && frame % 3 == 2)
            {
                SwitchStates_Set_465FF0(World::kDoorSwitch, SwitchStates_Get_466020(World::kDoorSwitch) ? 0 : 1);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::SaveAndChangePath(MivoTypes::eSlamDoor_122, kRecordBytes, scene & 0x80);
    });
    sWorld->Clear();
    return 0;
}

} // namespace slam_door_save_record_fuzzer
