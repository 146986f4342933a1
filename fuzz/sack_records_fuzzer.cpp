// The rock sack's (kind 10), the meat sack's (kind 40) and the bone bag's (kind 94) path records as
// their constructors read them, over art that may be cut short around the hanging animation's frame
// table (which the rock sack and the bone bag write into): the record alone in the camera's cell on
// some level, the sack built from it, a hero at either size, perhaps in a running jump, standing at
// an offset from it, perhaps an inventory already counting, some frames of it with perhaps a hero's
// death, and screen changes within the path and out of it.
//
// Input: byte 0 the kind (modulo 3), byte 1 the level (modulo 17), bytes 2 and 3 the hero's x and y
// offsets from the sack (signed), byte 4 bit 0 no hero, bit 1 a half-size hero, bit 2 the hero in
// his running jump, bits 3 and 4 the inventory (0 none, else a count of the value less 1), bit 5
// the art cut short, byte 5 how far short: the art ends that many bytes before the end of the
// hanging table's header, byte 6 the frames run (modulo 32), byte 7 the frame of a hero's death
// (0xFF: never), byte 8 the random seed. The rest, at most 12 bytes, is the record's payload from
// offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ObjectIds.hpp"
#include "Hazards/BoneBag.hpp"
#include "Hazards/MeatSack.hpp"
#include "Hazards/RockSack.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/Jex.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/ThrowableSackFiles.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace sack_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 9;
constexpr std::size_t kMostPayload = 12;
constexpr s32 kMostFrames = 32;
constexpr s16 kRunJumpMidMotion = 31;
constexpr u32 kTableHeaderBytes = 8;

struct Kind
{
    TlvTypes record;
    s32 resourceId;
    s32 hanging;
    Fixtures::AnimResourceDesc (*art)();
};

const Kind kKinds[] = {
    {TlvTypes::RockSack_10, Fixtures::kRockSackResourceId, 806, &Fixtures::RockSackAnimation},
    {TlvTypes::MeatSack_40, Fixtures::kMeatSackResourceId, 789, &Fixtures::MeatSackAnimation},
    {TlvTypes::BoneBag_94, Fixtures::kBoneBagResourceId, 665, &Fixtures::BoneBagAnimation},
};

Fuzz::PathWorld::World* sWorld = nullptr;
std::vector<u8> sArt[3];

bool Listed(const BaseGameObject* obj)
{
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        if (gBaseGameObject_list_BB47C4->ItemAt(i) == obj)
        {
            return true;
        }
    }
    return false;
}

// The sack built from the camera's record of its kind. A record too short is refused before the
// sack enters the lists, and the sack is freed; art refused while its animation is set up leaves it
// listed, and the world's clearing destroys it.
template <class T>
ThrowableSack* BuildSack(TlvTypes type, void (T::*ctor)(Path_TLV*, s32))
{
    Path& path = sWorld->CurrentPath();
    Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(type, 0);
    T* sack = tlv ? mivo_new<T>() : nullptr;
    if (!sack)
    {
        return nullptr;
    }
    try
    {
        (sack->*ctor)(tlv, static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
    }
    catch (const Fuzz::RejectedInput&)
    {
        if (!Listed(sack))
        {
            mivo_delete_free_495540(sack);
        }
        throw;
    }
    return sack;
}

ThrowableSack* BuildSack(std::size_t kind)
{
    switch (kind)
    {
        case 0:
            return BuildSack(kKinds[0].record, &RockSack::ctor_49F100);
        case 1:
            return BuildSack(kKinds[1].record, &MeatSack::ctor_46A410);
        default:
            return BuildSack(kKinds[2].record, &BoneBag::ctor_4125C0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
    {
        sArt[i] = Fixtures::WriteAnimResource(kKinds[i].art()).bytes;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const std::size_t kind = data[0] % std::size(kKinds);
    const u8 who = data[4];

    // The sack's art for this input alone: whole, or ending up to 255 bytes before the end of the
    // hanging table's header.
    std::vector<u8> art = sArt[kind];
    if (who & 0x20)
    {
        const u32 tableEnd = static_cast<u32>(AnimRec_Mivo(kKinds[kind].hanging).mFrameTableOffset) + kTableHeaderBytes;
        art.resize(tableEnd - data[5]);
    }
    u8** artHandle = ResourceManager::Alloc_New_Resource_49BED0(
        ResourceManager::Resource_Anim, static_cast<u32>(kKinds[kind].resourceId), static_cast<u32>(art.size()));
    if (!artHandle)
    {
        std::abort();
    }
    std::memcpy(*artHandle, art.data(), art.size());

    sWorld->Use(Fuzz::PathWorld::Describe(
        {{},
         {Fuzz::PathWorld::RecordOfInput(static_cast<u16>(kKinds[kind].record), 500, 120, 531, Fuzz::PathWorld::kFloorY,
                                         data, size, kHeadBytes, kMostPayload)}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[1] % 17);
    sRandomSeed_5D1E10 = data[8];
    gpThrowableArray_5D1E2C = nullptr;

    Fuzz::RunOneInput([&] {
        const u8 inventory = (who >> 3) & 0x3;
        if (inventory)
        {
            if (auto* stock = mivo_new<ThrowableArray>())
            {
                stock->ctor_49A630();
                stock->Add_49A7A0(static_cast<s16>(inventory - 1));
            }
        }
        ThrowableSack* sack = BuildSack(kind);
        if (!sack)
        {
            return;
        }
        Jex* hero = nullptr;
        if (!(who & 0x1))
        {
            hero = Fuzz::PathWorld::MakeHero();
            hero->mPosX = FP_Add(sack->mPosX, FP_FromInteger(static_cast<s8>(data[2])));
            hero->mPosY = FP_Add(sack->mPosY, FP_FromInteger(static_cast<s8>(data[3])));
            if (who & 0x2)
            {
                hero->mSpriteScale = FP_FromDouble(0.5);
                hero->mScale = 0;
            }
            if (who & 0x4)
            {
                hero->mCurrentMotion = kRunJumpMidMotion;
            }
        }
        const s32 sackId = sack->mObjectId;
        // 0xFF lies past the last frame: no death.
        Fuzz::PathWorld::StepWithDeathAndScreenChange(sackId, data[6] % kMostFrames, data[7], kMostFrames, hero);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    gpThrowableArray_5D1E2C = nullptr;
    ResourceManager::FreeResource_49C330(artHandle);
    return 0;
}

} // namespace sack_records_fuzzer
