// The falling item's path record (kind 11) and the explosion set's (kind 95) as their constructor
// and set-up read them: both records in the camera's cell over the path world's floors, the item
// built from its record and the set made and set up by its factory entry, things in the item's way
// to hurt or to stop it, frames in which the input turns switches on and off, the alarm may start
// the set and everything is drawn, perhaps a hero's death, and screen changes within the path and
// out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 the scene
// (bit 0 a creature under the item that takes blows, bit 1 it is half size, bit 2 a mine car there,
// bit 3 a drill there, bit 4 a web-spinner beside it, bit 5 a bombardment already on, bit 6 the
// alarm starts the set in frame 5, bit 7 a second set made by code), byte 3 the frame counter at
// the start, bytes 4 and 5 16 bits of switch toggles (bit f turns the switches 2 + (f mod 8) + 8k
// over in frame f), byte 6 the frame of a hero's death and byte 7 that of a camera change within
// the path (0xFF: never), byte 8 the records (low 4 bits the item record's payload bytes, at most
// 10; bit 4 no item record, bit 5 no set record), bytes 9 and 10 the item record's and the set's
// width over 2 (signed), byte 11 the mine car's draw offset across (signed). Then the item record's
// payload from offset 16, and the rest, at most 18 bytes, the set record's, so that short inputs
// make records too short for their fields.

#include "DrillFuzzWorld.hpp"
#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Animation/AnimResources.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Hazards/FallingItem.hpp"
#include "Map/LoadMode.hpp"
#include "Map/ObjectFactory.hpp"
#include "Mechanisms/Drill.hpp"
#include "fixtures/Mivo/BurstFiles.hpp"
#include "fixtures/Mivo/ExplosionFiles.hpp"
#include "fixtures/Mivo/FallingItemFiles.hpp"

#include <algorithm>
#include <cstring>

namespace falling_set_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 12;
constexpr std::size_t kMostItemPayload = 10;
constexpr std::size_t kMostSetPayload = 18;
constexpr s32 kFrames = 60;
constexpr s32 kAlarmFrame = 5;
constexpr s16 kItemX = 520;
constexpr s16 kItemTop = 40;
constexpr s16 kItemBottom = 190;
constexpr s16 kSetLeft = 450;
constexpr s16 kSetTop = 20;
constexpr s16 kThingsY = 150;
constexpr s32 kNever = 0xFF;

Fuzz::PathWorld::World* sWorld = nullptr;

namespace Drills = Fuzz::DrillWorld;

// A drill coming down through the item's way, free-running.
Fixtures::PathRecordDesc DrillInTheWay()
{
    Fixtures::DrillFields f;
    f.onPauseMin = 1;
    f.onPauseMax = 2;
    f.onSpeed = 6;
    return Fixtures::DrillRecord(kItemX - 12, 60, kItemX + 30, kThingsY, f);
}

BaseGameObject* FirstOfType(MivoTypes type)
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == type)
        {
            return obj;
        }
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Drills::InitOnceWithFiles();
    Fixtures::AnimResourceDesc both;
    Fixtures::AddFallingItemTables(both, false);
    Fixtures::AddFallingItemTables(both, true);
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kFallingItemResourceId, both);
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kLargeExplosionResourceId, Fixtures::ExplosionAnimation(false));
    for (const s32 animId : Fixtures::BurstAnimIds())
    {
        Fuzz::PulledSwitchWorld::KeepInHeap(AnimRec_Mivo(animId).mResourceId, Fixtures::BurstAnimResource(animId));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u8 scene = data[2];
    const u32 toggles = data[4] | (static_cast<u32>(data[5]) << 8);
    const s32 deathFrame = data[6] == kNever ? Drills::kNoDeath : data[6];
    const s32 screenFrame = data[7] == kNever ? kFrames : data[7];
    const u8 records = data[8];
    const std::size_t itemPayload = std::min<std::size_t>(records & 0xF, kMostItemPayload);
    const bool withItem = !(records & 0x10);
    const bool withSet = !(records & 0x20);
    const s16 itemRight = static_cast<s16>(kItemX + 2 * static_cast<s8>(data[9]));
    const s16 setRight = static_cast<s16>(kSetLeft + 2 * static_cast<s8>(data[10]));

    std::vector<Fixtures::PathRecordDesc> cell;
    if (withItem)
    {
        cell.push_back(Fuzz::PathWorld::RecordOfInput(11, kItemX, kItemTop, itemRight, kItemBottom, data, size,
                                                      kHeadBytes, itemPayload));
    }
    if (withSet)
    {
        const std::size_t setStart = std::min(size, kHeadBytes + itemPayload);
        cell.push_back(Fuzz::PathWorld::RecordOfInput(95, kSetLeft, kSetTop, setRight, 60, data, size, setStart,
                                                      kMostSetPayload));
    }
    if (scene & 0x8)
    {
        cell.push_back(DrillInTheWay());
    }
    sWorld->Use(Fuzz::PathWorld::Describe({{}, cell}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % 17);
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
    sGnFrame_5C1B84 = data[3];
    bEnabled_5C1BB6 = (scene & 0x20) ? 1 : 0;

    Fuzz::RunOneInput([&] {
        const bool half = scene & 0x2;
        if (scene & 0x1)
        {
            mivo_new<Drills::Victim>()->Make(kItemX, kThingsY, half, MivoTypes::eNone_0, 0, true);
        }
        if (scene & 0x4)
        {
            auto* car = mivo_new<Drills::Victim>();
            car->Make(kItemX + 4, kThingsY, false, MivoTypes::eMineCar_89, 0, false);
            car->mDrawOffsetX = static_cast<s8>(data[11]);
        }
        if (scene & 0x10)
        {
            mivo_new<Drills::Victim>()->Make(kItemX - 14, kThingsY, half, MivoTypes::eSpindrel_96, 0, true);
        }
        if (scene & 0x8)
        {
            Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::Drill_90, &Drill::ctor_4200D0);
        }

        // Each record's refusal is the input's verdict on that record alone: the other one's object
        // and the frames go on.
        Path& path = sWorld->CurrentPath();
        Fuzz::RunOneInput([&] {
            if (Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::ExplosionSet_95, 0))
            {
                Factory_ExplosionSet_4DADC0(tlv, &path, TlvItemInfoUnion{path.TLVInfo_From_TLVPtr_4DB7C0(tlv)},
                                            LoadMode::ConstructObject_0);
            }
        });
        if (scene & 0x80)
        {
            if (auto* second = mivo_new<ExplosionSet>())
            {
                second->ctor_414CA0();
            }
        }
        Fuzz::RunOneInput([&] {
            Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::FallingItem_11, &FallingItem::ctor_4272C0);
        });

        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Drills::ToggleSwitches(toggles, frame);
            if (frame == kAlarmFrame && (scene & 0x40) && pExplosionSet_5BBF68)
            {
                pExplosionSet_5BBF68->Start_415300();
            }
            if (frame == deathFrame)
            {
                BaseGameObject* teller = FirstOfType(MivoTypes::eFallingItem_48);
                if (!teller)
                {
                    teller = pExplosionSet_5BBF68;
                }
                if (teller)
                {
                    Event_Broadcast_422BC0(kEventDeathReset, teller);
                }
            }
            if (frame == screenFrame)
            {
                Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
            Drills::RenderEveryObjectOfType(MivoTypes::eFallingItem_48);
            Drills::RenderEveryObjectOfType(MivoTypes::eExplosionSet_18);
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    bEnabled_5C1BB6 = 0;
    return 0;
}

} // namespace falling_set_records_fuzzer
