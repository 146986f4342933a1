// The door's and the train door's path records (kinds 5 and 111) as their constructors read them:
// the record alone in the camera's cell over the path world's floor, the door built from it in a
// level of the input's choosing, some frames with the hero walking through a door or not, the
// switches and the levels visited as the input sets them, a close behind the hero, and a screen
// change.
//
// Input: byte 0 bit 0 picks the train door (else the door), bit 1 a non-zero state byte, bits 2
// to 6 the level (0 to 31: past 15 only the overlay has door art), bit 7 the overlay with its own
// door art. Byte 1: bits 0 and 1 the hero (0 none, 1 walking into a door, 2 walking out, 3
// standing), bit 2 closes the door in the third frame, bits 3 to 5 the three levels visited. Byte
// 2 is what every switch reads at first; bytes 3 and 4 the hero's target door id. The rest, at
// most 56 bytes, is the record's payload from offset 16, so that a short input makes a record too
// short for its fields.

#include "DoorFuzzWorld.hpp"
#include "FuzzSupport.hpp"

#include "Core/SwitchStates.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/TrainDoor.hpp"

#include <algorithm>
#include <cstring>

namespace door_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 5;
constexpr std::size_t kMostPayload = 56;
constexpr s32 kFrames = 10;
constexpr s32 kCloseFrame = 2;
constexpr s32 kHeroStopsFrame = 4;

Fuzz::PathWorld::World* sWorld = nullptr;

// Builds into memory that is freed again when the record is rejected half way.
template <class T, class Construct>
T* Build(Construct&& construct)
{
    T* obj = mivo_new<T>();
    if (!obj)
    {
        return nullptr;
    }
    try
    {
        construct(obj);
    }
    catch (const Fuzz::RejectedInput&)
    {
        mivo_delete_free_495540(obj);
        throw;
    }
    return obj;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::DoorWorld::InitOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const bool train = data[0] & 0x1;
    const u8 heroKind = data[1] & 0x3;
    const bool close = data[1] & 0x4;
    const s8 switches = static_cast<s8>(data[2]);
    s16 target = 0;
    std::memcpy(&target, data + 3, sizeof(target));

    Fixtures::PathRecordDesc record;
    record.kind = train ? 111 : 5;
    record.state = (data[0] & 0x2) ? 1 : 0;
    record.left = 500;
    record.top = 120;
    record.right = 530;
    record.bottom = 230;
    record.payload.assign(data + kHeadBytes, data + kHeadBytes + std::min(size - kHeadBytes, kMostPayload));
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    gMap_5C3030.currentLevel = static_cast<s16>((data[0] >> 2) & 0x1F);
    gMap_5C3030.overlayId = (data[0] & 0x80) ? 108 : -1;
    std::memset(&sSwitchStates_5C1A28, switches, sizeof(sSwitchStates_5C1A28));
    sVisitedOssiworks_5C1C02 = (data[1] >> 3) & 1;
    sVisitedBarracks_5C1C04 = (data[1] >> 4) & 1;
    sVisitedParceloEnder_5C1C06 = (data[1] >> 5) & 1;

    Fuzz::RunOneInput([&] {
        Jex* hero = nullptr;
        if (heroKind != 0)
        {
            hero = mivo_new<Jex>();
            hero->ctor_408240(0);
            hero->mCurrentMotion = heroKind == 1 ? 114 : heroKind == 2 ? 115 : 0;
            hero->mDestination[Jex::kTargetDoorIdEntry] = target;
            sActiveHero_5C1B68 = hero;
        }
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(static_cast<TlvTypes>(record.kind), 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        Door* built = train ? Build<TrainDoor>([&](TrainDoor* obj) { obj->ctor_4DD090(tlv, info); })
                            : Build<Door>([&](Door* obj) { obj->ctor_41E250(tlv, info); });
        const s32 id = built ? built->mObjectId : -1;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame == kFrames / 2)
            {
                std::memset(&sSwitchStates_5C1A28, static_cast<s8>(switches ^ 1), sizeof(sSwitchStates_5C1A28));
            }
            if (hero && frame == kHeroStopsFrame)
            {
                hero->mCurrentMotion = 0;
            }
            if (close && frame == kCloseFrame)
            {
                if (auto* door = static_cast<Door*>(sObjectIds_5C1B70.Find_449CF0(id)))
                {
                    door->vClose_41EB50();
                }
            }
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
    });
    sWorld->Clear();
    return 0;
}

} // namespace door_records_fuzzer
