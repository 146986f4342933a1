// A first-game lift shaft as a level's path holds it: two stop records (type 8), a pulley record
// (type 35) and a lift motor's record (type 68), each of a length and with fields from the input,
// in the first cell of level 1's path 20 with the map on it and the lift's files in the heap. The
// stop's factory makes the lift, the motor's factory the motor; then the switch is on and the lift
// is worked for a few frames, so that it searches its stops and the motor drives it, and
// everything is destroyed again. A record too short for its layout must end in the fatal error.
//
// Input: byte 0 how many field bytes the first stop has (modulo 11), bytes 1 to 10 its fields from
// offset 24 (lift id, start point, an unread word, stop type, scale); byte 11 the second stop's
// field bytes, bytes 12 to 21 its fields, byte 22 its y below the first (times 4); byte 23 the
// motor's field bytes (modulo 7), bytes 24 to 29 its fields (switch id, lift id, direction); byte
// 30 the y speed the lift is worked with (s8); byte 31 the pulley's x from the first stop's (s8,
// 0 for no pulley). Missing bytes are zero.

#include "FuzzSupport.hpp"

#include "Core/HeskEvents.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathTables.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"
#include "Psx/VramAllocator.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "fixtures/Hesk/HeskLiftFiles.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace hesk_lift_records_fuzzer {

namespace {

constexpr s16 kLevel = 1;
constexpr s16 kPath = 20;
constexpr std::size_t kInputBytes = 32;
constexpr s32 kFrames = 24;
constexpr s16 kStopX = 100;
constexpr s16 kStopY = 100;

void MakeLists()
{
    Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(50);
    Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(50);
    Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(50);
    Hesk::gBaseZaduzGameObjects_4FC8A0 = Hesk::NewObjectList<Hesk::BaseGameObject>(50);
    Hesk::ObjListPlatforms_50766C = Hesk::NewObjectList<Hesk::BaseGameObject>(50);
    Hesk::ObjList_5009E0 = Hesk::NewObjectList<Hesk::ResourceManager::ResourceManager_FileRecord>(10);
}

// What may hold a lift first, then the lifts, then their ropes.
void DestroyObjects()
{
    auto* list = Hesk::gBaseGameObject_list_9F2DF0;
    for (const s32 pass : {0, 1, 2})
    {
        for (s32 i = 0; i < list->Size();)
        {
            Hesk::BaseGameObject* obj = list->ItemAt(i);
            const s32 rank = obj->mTypeId == Hesk::Types::eLiftPoint_51 ? 1 : obj->mTypeId == Hesk::Types::eRope_73 ? 2 : 0;
            if (rank != pass)
            {
                ++i;
                continue;
            }
            list->RemoveAt_SwapLast(i);
            obj->mRefCount = 0;
            obj->Vdtor(1);
        }
    }
}

Fixtures::HeskPathRecord Record(Hesk::TlvTypes type, s16 y, const u8* fields, std::size_t fieldBytes)
{
    Fixtures::HeskPathRecord record;
    record.type = static_cast<s16>(type);
    record.x1 = kStopX;
    record.y1 = y;
    record.x2 = kStopX + 60;
    record.y2 = static_cast<s16>(y + 30);
    record.fields.assign(fields, fields + fieldBytes);
    return record;
}

void RunFactory(Hesk::TFactoryFn factory, Hesk::Path_TLV* tlv, TlvItemInfoUnion info)
{
    factory(tlv, &Hesk::gMap_507BA8, info, static_cast<s16>(Hesk::LoadMode::Construct_0));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    MakeLists();
    Hesk::sLvlArchive_4FFD60 = Hesk::LvlArchive{};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> in(kInputBytes, 0);
    std::memcpy(in.data(), data, std::min(size, kInputBytes));

    const s16 secondY = static_cast<s16>(kStopY + 4 * in[22]);
    std::vector<Fixtures::HeskPathRecord> chain = {
        Record(Hesk::TlvTypes::LiftPoint_8, kStopY, &in[1], in[0] % 11u),
        Record(Hesk::TlvTypes::LiftPoint_8, secondY, &in[12], in[11] % 11u),
        Record(Hesk::TlvTypes::LiftMover_68, kStopY, &in[24], in[23] % 7u),
    };
    if (const s8 pulleyX = static_cast<s8>(in[31]))
    {
        Fixtures::HeskPathRecord pulley = Record(Hesk::TlvTypes::Pulley_35, kStopY - 40, nullptr, 0);
        pulley.x1 = static_cast<s16>(kStopX + pulleyX);
        chain.push_back(pulley);
    }

    Hesk::ResourceManager::Init_454DA0();
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);
    Hesk::gMap_507BA8 = Hesk::Map{};
    Hesk::SwitchStates_ClearAll();
    Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
    desc.chains = {chain};
    u8** handle = nullptr;
    try
    {
        handle = Fixtures::LoadHeskPathBlock(kLevel, kPath, desc);
        Fixtures::PutHeskLiftResourcesInHeap();
    }
    catch (const std::exception&)
    {
        return 0;
    }
    Fixtures::PutHeskMapOnCell(kLevel, kPath, 0, 0);
    Hesk::gMap_507BA8.mNextLevel = kLevel;
    Hesk::gMap_507BA8.mNextPath = kPath;
    const Hesk::PathBlyRec* row = Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(kLevel), kPath);
    const std::vector<u8> block = Fixtures::WriteHeskPathBlock(desc);
    Hesk::Collisions::Factory_40CEC0(row->mCollisionInfo, *handle, static_cast<u32>(block.size()));

    const Hesk::PathData& path = *Hesk::gMap_507BA8.mPathData;
    const std::vector<s32> entries = Fixtures::HeskPathIndexEntries(desc);
    const s8 ySpeed = static_cast<s8>(in[30]);
    Fuzz::RunOneInput([&] {
        // The records as the engine's checked chain reaches them: one the block's check cut off
        // (an odd length leaves the next one unaligned) is not there.
        const u8* objects = *handle + path.mObjectOffset;
        Hesk::Path_TLV* stop = nullptr;
        Hesk::Path_TLV* motor = nullptr;
        for (auto* tlv = reinterpret_cast<Hesk::Path_TLV*>(*handle + path.mObjectOffset + entries.at(0)); tlv;
             tlv = Hesk::Path_TLV::Next_446460(tlv))
        {
            if (!stop && tlv->mTlvType == static_cast<s16>(Hesk::TlvTypes::LiftPoint_8))
            {
                stop = tlv;
            }
            if (!motor && tlv->mTlvType == static_cast<s16>(Hesk::TlvTypes::LiftMover_68))
            {
                motor = tlv;
            }
        }
        const auto infoOf = [&](const Hesk::Path_TLV* tlv) {
            return TlvItemInfoUnion::Make(static_cast<u16>(reinterpret_cast<const u8*>(tlv) - objects), kLevel, kPath);
        };
        if (stop)
        {
            RunFactory(&Hesk::Factory_LiftPoint_4820F0, stop, infoOf(stop));
        }
        if (motor)
        {
            RunFactory(&Hesk::Factory_LiftMover_487580, motor, infoOf(motor));
        }
        for (s32 i = 0; i < 256; ++i)
        {
            Hesk::SwitchStates_Set(static_cast<u16>(i), 1);
        }
        auto* list = Hesk::gBaseGameObject_list_9F2DF0;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            for (s32 i = 0; i < list->Size(); ++i)
            {
                Hesk::BaseGameObject* obj = list->ItemAt(i);
                if (obj->mTypeId == Hesk::Types::eLiftPoint_51 && frame < kFrames / 2)
                {
                    static_cast<Hesk::LiftPoint*>(obj)->Move_435740({}, FP_FromInteger(ySpeed), 0);
                }
                if (!obj->IsDead())
                {
                    obj->VUpdate();
                }
            }
            Hesk::Events_Reset_Active_417320();
        }
        for (s32 i = 0; i < list->Size(); ++i)
        {
            list->ItemAt(i)->VScreenChanged();
        }
    });
    Fuzz::RunOneInput([] { DestroyObjects(); });
    if (Hesk::sCollisions_DArray_504C6C)
    {
        Hesk::sCollisions_DArray_504C6C->dtor_40CFB0();
        Hesk::hesk_delete(Hesk::sCollisions_DArray_504C6C);
        Hesk::sCollisions_DArray_504C6C = nullptr;
    }
    Hesk::gBaseZaduzGameObjects_4FC8A0->mCount = 0;
    Hesk::ObjListPlatforms_50766C->mCount = 0;
    Hesk::gObjList_animations_505564->mCount = 0;
    Hesk::gObjList_drawables_504618->mCount = 0;
    return 0;
}

} // namespace hesk_lift_records_fuzzer
