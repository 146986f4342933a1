// The first game's trap-door record (type 55) as its factory and constructor read it: the record
// alone in cell 0 of level 1's path 20, a "Path" block the fixture writer lays out with its spare
// line slots, the door's file in the heap, and the door built from the record, some frames of it
// with its switch set from the input, a screen change to another path and its destruction.
//
// Input: byte 0 is what every switch reads at first, byte 1 the value the door's switch is given
// half way; the rest, at most 14 bytes, is the record's fields from offset 24, so that a short
// input makes a record too short for its fields (the factory's fatal error).

#include "FuzzSupport.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathTables.hpp"
#include "Mechanisms/HeskTrapDoor.hpp"
#include "Psx/VramAllocator.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"
#include "fixtures/Hesk/HeskPathRecords.hpp"
#include "fixtures/Hesk/HeskTrapDoorFile.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace hesk_trap_door_records_fuzzer {

namespace {

constexpr s16 kLevel = 1;
constexpr s16 kPath = 20;
constexpr std::size_t kHeadBytes = 2;
constexpr std::size_t kMostFields = Hesk::TrapDoorRecord::kLength - sizeof(Hesk::Path_TLV);
constexpr s32 kFrames = 40;

std::vector<u8> sDoorAnimation;

void DestroyObjects()
{
    Hesk::DynamicArrayT<Hesk::BaseGameObject>* objects = Hesk::gBaseGameObject_list_9F2DF0;
    while (!objects->IsEmpty())
    {
        Hesk::BaseGameObject* object = objects->ItemAt(0);
        objects->RemoveAt_SwapLast(0);
        object->mRefCount = 0;
        object->Vdtor(1);
    }
}

void FreeLines()
{
    if (Hesk::sCollisions_DArray_504C6C)
    {
        Hesk::sCollisions_DArray_504C6C->dtor_40CFB0();
        Hesk::hesk_delete(Hesk::sCollisions_DArray_504C6C);
        Hesk::sCollisions_DArray_504C6C = nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);
    Hesk::gPsxDisplay_504C78.mBufferIndex = 0;
    Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(20);
    Hesk::gBaseZaduzGameObjects_4FC8A0 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    Hesk::ObjListPlatforms_50766C = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
    Hesk::ObjList_5009E0 = Hesk::NewObjectList<Hesk::ResourceManager::ResourceManager_FileRecord>(10);
    sDoorAnimation = Fixtures::WriteAnimResource(Fixtures::HeskTrapDoorAnimation(0), Fixtures::EncodeSharedFramePixels)
                         .bytes;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const s8 switches = static_cast<s8>(data[0]);
    const s8 later = static_cast<s8>(data[1]);

    Fixtures::HeskPathRecord record = Fixtures::HeskRecordOfType(Hesk::TlvTypes::TrapDoor_55, 400, 300, 461, 330);
    record.fields.assign(data + kHeadBytes, data + kHeadBytes + std::min(size - kHeadBytes, kMostFields));

    Hesk::ResourceManager::Init_454DA0();
    Hesk::gMap_507BA8 = Hesk::Map{};
    Hesk::sEventPtrs_4FF9A8 = {};
    Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
    desc.chains = {{record}};
    u8** handle = nullptr;
    try
    {
        handle = Fixtures::LoadHeskPathBlock(kLevel, kPath, desc);
    }
    catch (const std::invalid_argument&)
    {
        return 0;
    }
    Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 0);
    Hesk::gMap_507BA8.mNextLevel = kLevel;
    Hesk::gMap_507BA8.mNextPath = kPath;
    const Hesk::PathBlyRec* row = Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(kLevel), kPath);
    const u32 blockSize = Hesk::ResourceManager::Get_Header_455620(handle)->mSize -
                          static_cast<u32>(sizeof(Hesk::ResourceManager::Header));
    Hesk::Collisions::Factory_40CEC0(row->mCollisionInfo, *handle, blockSize);
    u8** door = Hesk::ResourceManager::Alloc_New_Resource_454F20(
        Hesk::ResourceManager::Resource_Anim, Hesk::TrapDoor::kAnimResourceId, static_cast<u32>(sDoorAnimation.size()));
    if (!door)
    {
        FreeLines();
        return 0;
    }
    std::memcpy(*door, sDoorAnimation.data(), sDoorAnimation.size());
    std::memset(&Hesk::sSwitchStates_505568, switches, sizeof(Hesk::sSwitchStates_505568));

    const Hesk::PathData& path = *Hesk::gMap_507BA8.mPathData;
    const u16 offset = static_cast<u16>(Fixtures::HeskPathIndexEntries(desc).at(0));
    auto* tlv = reinterpret_cast<Hesk::Path_TLV*>(*handle + path.mObjectOffset + offset);
    const auto tlvInfo = Hesk::TlvItemInfoUnion::Make(offset, kLevel, kPath);

    Fuzz::RunOneInput([&] {
        Hesk::Factory_TrapDoor_4868E0(tlv, &Hesk::gMap_507BA8, tlvInfo, static_cast<s16>(Hesk::LoadMode::Construct_0));
        Hesk::DynamicArrayT<Hesk::BaseGameObject>* objects = Hesk::gBaseGameObject_list_9F2DF0;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame == kFrames / 2)
            {
                std::memset(&Hesk::sSwitchStates_505568, later, sizeof(Hesk::sSwitchStates_505568));
            }
            Hesk::Events_Reset_Active_417320();
            for (s32 i = 0; i < objects->Size(); ++i)
            {
                Hesk::BaseGameObject* object = objects->ItemAt(i);
                object->VUpdate();
                if (object->mTypeId == Hesk::Types::eTrapDoor_98)
                {
                    static_cast<Hesk::TrapDoor*>(object)->mAnimation.VDecode_403550();
                }
            }
        }
        Hesk::gMap_507BA8.mNextPath = kPath + 1;
        for (s32 i = 0; i < objects->Size(); ++i)
        {
            objects->ItemAt(i)->VScreenChanged();
        }
    });
    DestroyObjects();
    FreeLines();
    return 0;
}

} // namespace hesk_trap_door_records_fuzzer
