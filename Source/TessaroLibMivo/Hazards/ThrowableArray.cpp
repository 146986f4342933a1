/*
 * Keeps the stock of throwable items as a single count, together with the animations and palettes
 * its current kind needs. Add_49A7A0 takes those resources, and Remove_49AA00 lowers the count and
 * marks the stock dead when nothing is left. When a screen change brings another kind,
 * vScreenChange_49AAA0 releases the old resources and sets kReloadPending, and vUpdate_49AA50 then
 * loads and takes the new ones. Bits in mStateBits record what is held, so that nothing is taken
 * twice.
 */
#include "Hazards/ThrowableArray.hpp"

#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Errors/Errors.hpp"
#include "Hazards/ThrowableKinds.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <span>
#include <string>

// Set by the constructor and cleared by the destructor of the same stock, so users must expect
// null.
ThrowableArray* gpThrowableArray_5D1E2C = nullptr;

namespace {

constexpr s32 kHeroPickUpAnim = 12;
constexpr s32 kHeroThrowAnim = 14;

struct KindResource
{
    u32 type;
    s32 id;
};

// The resource and file tables of a kind must agree: Add_49A7A0 takes these ids and relies on the
// files to have brought them in.
constexpr KindResource kBoneResources[] = {{ResourceManager::Resource_Anim, 591}};
constexpr KindResource kMarkedGrenadeResources[] = {
    {ResourceManager::Resource_Anim, 365},
    {ResourceManager::Resource_Anim, 6005},
    {ResourceManager::Resource_Palt, 6005},
};
constexpr KindResource kGrenadeResources[] = {
    {ResourceManager::Resource_Anim, 301},  {ResourceManager::Resource_Anim, 25},
    {ResourceManager::Resource_Anim, 576},  {ResourceManager::Resource_Anim, 365},
    {ResourceManager::Resource_Anim, 6005}, {ResourceManager::Resource_Palt, 6005},
};
constexpr KindResource kMeatResources[] = {{ResourceManager::Resource_Anim, 2023}};
constexpr KindResource kRockResources[] = {{ResourceManager::Resource_Anim, 350}, {ResourceManager::Resource_Palt, 350}};

// What the inventory holds while items of the kind exist.
std::span<const KindResource> ResourcesOfKind(s16 kind)
{
    switch (kind)
    {
        case ThrowableKind::kBone:
            return kBoneResources;
        case ThrowableKind::kMarkedGrenade:
            return kMarkedGrenadeResources;
        case ThrowableKind::kGrenade:
            return kGrenadeResources;
        case ThrowableKind::kMeat:
            return kMeatResources;
        case ThrowableKind::kRock:
            return kRockResources;
        // An unknown kind gets an empty list, so nothing is held for it.
        default:
            return {};
    }
}

// A file and the animation that tells whether it is already in memory.
struct KindFile
{
    const char* name;
    s32 animId;
};

constexpr KindFile kHeroFiles[] = {{"JEXPICK.BAN", kHeroPickUpAnim}, {"JEXTHROW.BAN", kHeroThrowAnim}};
constexpr KindFile kBoneFiles[] = {{"BONE.BAN", 591}};
constexpr KindFile kMarkedGrenadeFiles[] = {{"METAL.BAN", 365}, {"GRENADE.BAN", 6005}};
constexpr KindFile kGrenadeFiles[] = {
    {"EXPLO2.BAN", 301}, {"JEXBLOW.BAN", 25}, {"DOGBLOW.BAN", 576}, {"METAL.BAN", 365}, {"GRENADE.BAN", 6005},
};
constexpr KindFile kMeatFiles[] = {{"MEAT.BAN", 2023}};
constexpr KindFile kRockFiles[] = {{"PUIROCK.BAN", 350}};

std::span<const KindFile> FilesOfKind(s16 kind)
{
    switch (kind)
    {
        case ThrowableKind::kBone:
            return kBoneFiles;
        case ThrowableKind::kMarkedGrenade:
            return kMarkedGrenadeFiles;
        case ThrowableKind::kGrenade:
            return kGrenadeFiles;
        case ThrowableKind::kMeat:
            return kMeatFiles;
        case ThrowableKind::kRock:
            return kRockFiles;
        default:
            return {};
    }
}

// Queues the files whose animation is not in memory; true when any was queued.
bool QueueMissing(std::span<const KindFile> files)
{
    bool queued = false;
    for (const KindFile& file : files)
    {
        // Only animations are looked up; a palette counts as present when its animation is.
        if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(file.animId),
                                                       0, 0))
        {
            ResourceManager::LoadResourceFile_49C130(file.name, nullptr, nullptr, nullptr);
            queued = true;
        }
    }
    return queued;
}

s16 KindOfPath(LevelIds level, u16 path)
{
    // The overlay id is the low byte of the word: 0x0305 gives 5.
    return ThrowableKindOfOverlay(Path_Get_Bly_Record_460F30(level, path)->overlayWord & 0xFF);
}

// Asks the map, while KindOfPath asks the path tables. Files are loaded by the one and resources
// taken by the other, so both must name the same kind when a stock is filled.
s16 CurrentKind()
{
    return ThrowableKindOfOverlay(gMap_5C3030.overlayId);
}

[[noreturn]] void RecordFault(const char* field, s32 offset, const std::string& value, const char* expected)
{
    Quicksave_RecordFault("Throwable inventory", field, static_cast<std::size_t>(offset), value, expected);
}

} // namespace

void ThrowableArray::ctor_49A630()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eThrowableArray_102);
    mHeldAnimations.ctor_40CA60(0);
    // There is nothing to do per frame until a screen change leaves a reload pending.
    mFlags.Clear(kUpdatable);
    mCount = 0;
    mStateBits = 0;
    gpThrowableArray_5D1E2C = this;
}

void ThrowableArray::dtor_49A6F0()
{
    // Only one stock is meant to exist; another's end must not leave the global dangling or empty.
    if (gpThrowableArray_5D1E2C == this)
    {
        gpThrowableArray_5D1E2C = nullptr;
    }
    // The list holds bare pointers, so the animations are freed one by one before the list itself
    // goes.
    FreeResourceArray_49AEC0(&mHeldAnimations);
    mHeldAnimations.dtor_40CAD0();
}

void ThrowableArray::Add_49A7A0(s16 count)
{
    // A stock that ran out but still exists is revived by a new item, with the resources it still
    // holds.
    if (mFlags.Get(kDead))
    {
        mFlags.Clear(kDead);
    }

    if (mCount == 0 && !(mStateBits & kHeroAnimationsHeld))
    {
        for (const s32 id : {kHeroPickUpAnim, kHeroThrowAnim})
        {
            if (u8** anim = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                                      static_cast<u32>(id), 1, 0))
            {
                mHeldAnimations.Push_Back(anim);
            }
        }
        // Set even if a lookup found nothing, and no later call tries again, so the hero's files
        // must be in memory before the first call.
        mStateBits |= kHeroAnimationsHeld;
    }

    // True for an empty stock, or for a filled one after a change of kind.
    if ((mCount == 0 || (mStateBits & kReloadPending)) && !(mStateBits & kLevelResourcesHeld))
    {
        for (const KindResource& resource : ResourcesOfKind(CurrentKind()))
        {
            Add_Resource_4DC130(resource.type, resource.id);
        }
        mStateBits |= kLevelResourcesHeld;
    }

    mCount = static_cast<s16>(mCount + count);
}

// With 3 items, removing 2 leaves 1, and removing that one ends the stock. vScreenChange_49AAA0
// passes 0 just to reach the release at the end.
void ThrowableArray::Remove_49AA00(s16 count)
{
    mCount = static_cast<s16>(mCount - count);
    // Returns without releasing anything, which is what lets Add_49A7A0 revive the stock as it is.
    if (mCount <= 0)
    {
        mFlags.Set(kDead);
        return;
    }
    if ((mStateBits & kReloadPending) && (mStateBits & kLevelResourcesHeld))
    {
        FreeResourceArray_49AEC0(&mResources);
        // The bit must go with the resources, or Add_49A7A0 would take the new kind for already
        // held.
        mStateBits &= static_cast<u16>(~kLevelResourcesHeld);
    }
}

void ThrowableArray::vUpdate_49AA50()
{
    if (mStateBits & kReloadPending)
    {
        // The files come first so that the resources are there to take. Adding 0 keeps the count,
        // and kReloadPending may be cleared only afterwards, because a stock with items takes
        // resources only while it is set.
        LoadRockTypes_49AB30(static_cast<LevelIds>(gMap_5C3030.currentLevel), static_cast<u16>(gMap_5C3030.currentPath));
        Add_49A7A0(0);
        mStateBits &= static_cast<u16>(~kReloadPending);
        mFlags.Clear(kUpdatable);
    }
}

void ThrowableArray::vScreenChange_49AAA0()
{
    if (gMap_5C3030.nextLevel == static_cast<s16>(LevelIds::eMenu_0) ||
        gMap_5C3030.nextLevel == static_cast<s16>(LevelIds::eCredits_16))
    {
        mFlags.Set(kDead);
        return;
    }
    // With the same kind on both sides the held resources still fit, and the count carries over.
    if (ThrowableKindOfOverlay(gMap_5C3030.GetOverlayId_480710()) == CurrentKind())
    {
        return;
    }
    // The change is announced twice; the first time has done the work.
    if (mStateBits & kReloadPending)
    {
        return;
    }
    // kReloadPending has to be set before Remove_49AA00, which releases the old kind only then.
    // Loading waits for the update, which goes by the map's current level and path and not the
    // next ones.
    mFlags.Set(kUpdatable);
    mStateBits |= kReloadPending;
    Remove_49AA00(0);
}

// The kind is not saved, as it follows from the path the game is loaded into.
s32 ThrowableArray::vGetSaveState_49B2A0(u8* pBuffer)
{
    ThrowableArray_State state{};
    state.mType = static_cast<s16>(MivoTypes::eThrowableArray_102);
    state.mCount = mCount;
    std::memcpy(pBuffer, &state, sizeof(state));
    return kSaveStateSize;
}

s32 ThrowableArray::CreateFromSaveState_49B200(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        RecordFault("length", 0, std::to_string(in.Remaining()) + " bytes", "needs 4");
    }
    in.Skip(2);
    const s16 count = in.S16();
    // A live stock never holds fewer than none: a removal below one ends it.
    if (count < 0)
    {
        RecordFault("count", 2, std::to_string(count), "below 0");
    }

    // Has to come before Add_49A7A0, which does not load files. A count of 0 is accepted and gives
    // an empty stock that holds its resources all the same.
    LoadRockTypes_49AB30(static_cast<LevelIds>(gMap_5C3030.currentLevel), static_cast<u16>(gMap_5C3030.currentPath));
    auto* stock = mivo_new<ThrowableArray>();
    if (stock)
    {
        stock->ctor_49A630();
        stock->Add_49A7A0(count);
    }
    return kSaveStateSize;
}

void LoadRockTypes_49AB30(LevelIds level, u16 path)
{
    const s16 kind = KindOfPath(level, path);
    // Both calls are made before the results are combined; written straight into the ||, the
    // second would be skipped whenever the first queued a file.
    const bool heroQueued = QueueMissing(kHeroFiles);
    const bool kindQueued = QueueMissing(FilesOfKind(kind));
    // The loading loop is entered only when something was queued, so a path whose files are all in
    // memory costs no wait.
    if ((heroQueued || kindQueued) && pResourceManager_5C1BB0)
    {
        pResourceManager_5C1BB0->LoadingLoop_465590(0);
    }
}

// Leaves the array empty but usable, so it can be filled again and a second call does nothing.
void FreeResourceArray_49AEC0(DynamicArrayT<u8*>* pArray)
{
    while (!pArray->IsEmpty())
    {
        ResourceManager::FreeResource_49C330(pArray->ItemAt(0));
        pArray->RemoveAt(0);
    }
}
