/*
 * Holds, for each record type, the animation files to request while loading and the animation ids
 * that must be present when the object is constructed. Two switches over the type carry this: one
 * sends requests to the resource manager at once, the other collects ids that are then checked one
 * by one. Both read the same bits, kinds and jobs from the record at fixed offsets, and both may
 * depend on the map's current level, so a change on one side usually needs its counterpart on the
 * other. A set bit in a record means that a resource is left out. The guard types take a path of
 * their own, which can also be entered with the bits alone.
 */
#include "Map/HeskObjectFactoryFiles.hpp"

#include "Errors/Errors.hpp"
#include "Map/HeskFactoryFileNames.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Resources/HeskResourceLists.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Resources/HeskSharedResourceLists.hpp"

#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace Hesk {

namespace {

using List = ResourceManager::ResourcesToLoadList;

// Brings an enumerator to the s16 in which record types are passed around, so that the two can be
// compared directly.
constexpr s16 T(TlvTypes type)
{
    return static_cast<s16>(type);
}

// Where each type keeps the bits, kind or job its resource rules read.
constexpr s32 kGroxBitsOffset = 80;      // types 24 and 66, u16
// The two bound types keep the guard's bits far earlier in the record than types 24 and 66 do.
// Reading at the wrong one of the two offsets would give unrelated data, so GroxBits picks it by
// type.
constexpr s32 kGroxBoundBitsOffset = 26; // types 57 and 76, u16
constexpr s32 kTimedMineBitsOffset = 32; // i16
constexpr s32 kMineBitsOffset = 30;      // i16
constexpr s32 kUxbBitsOffset = 32;       // 32 bits
constexpr s32 kSecurityOrbBitsOffset = 26;
constexpr s32 kSecurityClawBitsOffset = 30;
constexpr s32 kMovingBombBitsOffset = 34; // i16
constexpr s32 kBoomMachineBitsOffset = 28;
constexpr s32 kLightKindOffset = 24;
constexpr s32 kTallekJobOffset = 26;
constexpr s32 kBirdPortalKindOffset = 36;

// Disabled-resource bits of the bombs and security devices.
constexpr u32 kNoJexBlow = 0x1;
constexpr u32 kNoDurgBlow = 0x2;
constexpr u32 kNoYarbBlow = 0x4;
constexpr u32 kNoMetalDebris = 0x10;
constexpr u32 kNoSecondExplosion = 0x20;

// The armed guard's.
constexpr u16 kNoGroxLever = 0x1;
constexpr u16 kNoGroxLift = 0x2;
constexpr u16 kNoGroxExtra = 0x4;
constexpr u16 kNoGroxSleep = 0x40;
constexpr u16 kNoGroxKnockForward = 0x80;
constexpr u16 kNoGroxEdge = 0x100;
constexpr u16 kNoGroxSmash = 0x200;
constexpr u16 kNoGroxBeat = 0x400;

constexpr s16 kBirdPortalDestroyerKind = 2;

// Read afresh at every call, so the map's level must already be the one being loaded when
// resources are requested or checked.
s16 CurrentLevel()
{
    return gMap_507BA8.mCurrentLevel;
}

// Compares against the list in turn; an empty list gives false.
bool OnLevel(std::initializer_list<s16> levels)
{
    const s16 level = CurrentLevel();
    for (const s16 l : levels)
    {
        if (l == level)
        {
            return true;
        }
    }
    return false;
}

bool OnPaletteLevel()
{
    return OnLevel({5, 6});
}

bool IsLoadingMode(s16 loadMode)
{
    return loadMode == static_cast<s16>(LoadMode::QueueResources_1) ||
           loadMode == static_cast<s16>(LoadMode::LoadResourcesNow_2);
}

// ---- Level variants --------------------------------------------------------------------------------

const FactoryFile& DoorFile()
{
    // The lists do not overlap, so their order does not matter, and an unlisted level such as 5
    // gets variant D. The check for doors uses the same four ids whichever file was chosen, so a
    // new variant has to supply those ids too.
    if (OnLevel({1, 12, 13}))
    {
        return kFileDoorA;
    }
    if (OnLevel({2}))
    {
        return kFileDoorB;
    }
    if (OnLevel({8, 9, 15}))
    {
        return kFileDoorC;
    }
    return kFileDoorD;
}

// Holds references and copies nothing, so the files named here must outlive the pair; it is meant
// to be built and used on the spot.
struct LiftFiles
{
    const FactoryFile& mRope;
    const FactoryFile& mLift;
};

LiftFiles LiftPointFiles()
{
    // Rope and lift vary separately. Levels 8, 9 and 15 share rope C but split between lifts C and
    // E, while level 2 shares rope D with the unlisted levels and has a lift of its own.
    if (OnLevel({1, 12, 13}))
    {
        return {kFileRopeA, kFileLiftA};
    }
    if (OnLevel({2}))
    {
        return {kFileRopeD, kFileLiftB};
    }
    if (OnLevel({8}))
    {
        return {kFileRopeC, kFileLiftC};
    }
    if (OnLevel({9, 15}))
    {
        return {kFileRopeC, kFileLiftE};
    }
    return {kFileRopeD, kFileLiftD};
}

struct PullRingFiles
{
    const FactoryFile& mRope;
    const FactoryFile& mRing;
};

PullRingFiles PullRingRopeFiles()
{
    // The level groups differ from those of the lifts: level 15 is not listed here and so takes
    // rope D, where a lift on that level takes rope C. The helpers cannot be merged without
    // changing which files are loaded.
    if (OnLevel({1, 12, 13}))
    {
        return {kFileRopeA, kFilePullRingA};
    }
    if (OnLevel({8, 9}))
    {
        return {kFileRopeC, kFilePullRingD};
    }
    return {kFileRopeD, kFilePullRingD};
}

const FactoryFile& LeverFile()
{
    // Levels 5 and 6 take variant A here, although doors, lifts, pull rings and trap doors give
    // them variant D.
    if (OnLevel({1, 5, 6, 12, 13}))
    {
        return kFileLeverA;
    }
    if (OnLevel({2}))
    {
        return kFileLeverB;
    }
    return kFileLeverD;
}

const FactoryFile& TrapDoorFile()
{
    if (OnLevel({1, 12, 13}))
    {
        return kFileTrapDoorA;
    }
    if (OnLevel({8, 9, 15}))
    {
        return kFileTrapDoorC;
    }
    return kFileTrapDoorD;
}

// Falling items and hoist drops: levels 1 and 13 are the barrel-and-meat levels.
bool OnBarrelLevel()
{
    return OnLevel({1, 13});
}

// ---- Requests ------------------------------------------------------------------------------------

// A bundle's resource list, built on its first request and kept for the program's lifetime.
template <const auto& Pairs>
List* BundleList()
{
    // The length comes from the array itself, so adding a pair to a bundle resizes its list with
    // no count to keep in step.
    constexpr s32 kCount = static_cast<s32>(std::size(Pairs));
    // Each bundle array is a separate template argument and so gets its own static list. Two types
    // that name the same bundle share one list.
    static ResourcesToLoadListN<kCount> list;
    // The static initialiser is what makes the constructor run just once, on the first request. It
    // has to come after the list it fills.
    static ResourcesToLoadListN<kCount>* const built = list.ctor(Pairs);
    return built->template As<List>();
}

// The guard's two lists are built at start-up and shared with the second game's pairs; they have
// the layout of every other list.
template <s32 N>
List* SharedList(ResourcePairList<N>& list)
{
    // These asserts are what the cast below rests on: count and items must start at the same
    // offsets and an element must have the same size. If either layout changes, compilation stops
    // instead of the resource manager reading wrong entries.
    static_assert(offsetof(List, mCount) == offsetof(ResourcePairList<N>, mCount));
    static_assert(offsetof(List, mItems) == offsetof(ResourcePairList<N>, mItems));
    static_assert(sizeof(List::mItems[0]) == sizeof(ResourcePair));
    return reinterpret_cast<List*>(&list);
}

// The loading mode's requests, each skipped when its disabled-resource bit is set (skip is that
// bit's value).
class Requests
{
public:
    // The mode is cast without a test, so build this from a loading mode, as Factory_GroxResources
    // does after asking IsLoadingMode.
    explicit Requests(s16 loadMode)
        : mMode(static_cast<LoadMode>(loadMode))
    {
    }

    // Takes the masked bit itself, not a true or false. It is narrowed to s16, so a disabling bit
    // has to lie within the low 16: 0x400 survives, but 0x10000 would turn into 0 and the file
    // would be requested although its bit was set.
    void File(const FactoryFile& file, u32 skip = 0) const
    {
        ResourceManager::LoadResource_446C90(file.mName, file.mSingle.mResourceType, file.mSingle.mResourceId, mMode,
                                             static_cast<s16>(skip));
    }

    template <const auto& Pairs>
    void Bundle(const FactoryFile& file, u32 skip = 0) const
    {
        // The file name and the pair list are independent, which lets one list serve several level
        // variants of a file, as the doors and lifts do. The bit skips the bundle as a whole.
        ResourceManager::LoadResourcesFromList_446E80(file.mName, BundleList<Pairs>(), mMode,
                                                      static_cast<s16>(skip));
    }

    // For lists that exist already and are passed in, where Bundle builds its own. The list is
    // handed on by pointer, not copied.
    void Shared(const FactoryFile& file, List* list, u32 skip = 0) const
    {
        ResourceManager::LoadResourcesFromList_446E80(file.mName, list, mMode, static_cast<s16>(skip));
    }

private:
    LoadMode mMode;
};

// The explosion deaths that a bomb or security device may cause, each under its bit.
void RequestBlows(const Requests& r, u32 bits)
{
    r.File(kFileJexBlow, bits & kNoJexBlow);
    r.File(kFileDurgBlow, bits & kNoDurgBlow);
    r.File(kFileYarbBlow, bits & kNoYarbBlow);
}

void RequestBlowPalettes(const Requests& r)
{
    // Takes no bits, so both palettes are requested even when the matching explosion files are
    // disabled.
    r.File(kFileJexBlowPalette);
    r.File(kFileDurgBlowPalette);
}

// Timed mines, mines and unexploded bombs.
template <const auto& BombPairs>
void RequestBomb(const Requests& r, u32 bits, const FactoryFile& palette, const FactoryFile& bundle)
{
    // The bits govern the explosion deaths alone. The bomb's own bundle and the explosion are
    // requested whatever the record says, and the palettes depend on the level, not on the record.
    RequestBlows(r, bits);
    if (OnPaletteLevel())
    {
        r.File(palette);
        RequestBlowPalettes(r);
    }
    r.Bundle<BombPairs>(bundle);
    r.Bundle<kExplosionBundle>(kFileExplosion);
}

// Security orbs and claws after their own two files.
void RequestSecurityBlows(const Requests& r, u32 bits)
{
    // Uses five bits in all: 0x1, 0x2 and 0x4 for the deaths, then 0x10 and 0x20 for the debris
    // and the second explosion.
    RequestBlows(r, bits);
    r.File(kFileMetalDebris, bits & kNoMetalDebris);
    r.File(kFileSecondExplosion, bits & kNoSecondExplosion);
}

void RequestGrox(const Requests& r, u16 bits)
{
    // Eight bits guard the optional files. With 0x41 the lever and sleep files are skipped and the
    // other six are requested. The guard's own list, its explosion and the shadow carry no bit, so
    // they are requested even if all eight are set. GroxChecks applies the same bits to the ids
    // and has to change along with this.
    r.File(kFileGroxLever, bits & kNoGroxLever);
    r.File(kFileGroxLift, bits & kNoGroxLift);
    r.File(kFileGroxSleep, bits & kNoGroxSleep);
    r.File(kFileGroxEdge, bits & kNoGroxEdge);
    r.File(kFileGroxSmash, bits & kNoGroxSmash);
    r.File(kFileGroxBeat, bits & kNoGroxBeat);
    r.File(kFileGroxKnockForward, bits & kNoGroxKnockForward);
    r.Shared(kFileGroxExtra, SharedList(sGroxExtraResources), bits & kNoGroxExtra);
    r.Shared(kFileGrox, SharedList(sGroxResources));
    r.File(kFileGroxBlow);
    r.File(kFileShadow);
    if (OnPaletteLevel())
    {
        r.File(kFileGroxPalette);
    }
}

u16 GroxBits(s16 type, const FactoryRecord& record)
{
    // Expects one of the four guard types. A different type would fall through to offset 80, which
    // need not lie inside its record, so callers test IsGroxType first.
    const bool bound = type == T(TlvTypes::eGroxBoundLeft_57) || type == T(TlvTypes::eGroxBoundRight_76);
    return record.U16(bound ? kGroxBoundBitsOffset : kGroxBitsOffset);
}

// Has to agree with the guard cases in Factory_ResourceFieldsEnd. A type added here alone would be
// read at the guard's offsets without its record being required to reach them.
bool IsGroxType(s16 type)
{
    return type == T(TlvTypes::Grox_24) || type == T(TlvTypes::GroxSpawner_66) ||
           type == T(TlvTypes::eGroxBoundLeft_57) || type == T(TlvTypes::eGroxBoundRight_76);
}

void RequestLightEffect(const Requests& r, s16 kind)
{
    switch (kind)
    {
        case 0:
            r.File(kFileLightStar);
            break;
        case 1:
            r.File(kFileLightGoldGlow);
            break;
        case 2:
            r.File(kFileLightGreenGlow);
            break;
        case 3:
            r.File(kFileLightFlintGlow);
            break;
        // Kinds 4 and 5 both need the two hub files. A kind outside 0 to 5 requests nothing, and
        // the check for this type adds no id for it either.
        case 4:
        case 5:
            r.File(kFileHubLight);
            r.File(kFileHubRedLight);
            break;
        default:
            break;
    }
}

void RequestTallek(const Requests& r, s16 job)
{
    r.File(kFileJexBasic1);
    r.File(kFileJexBasic);
    r.File(kFileJexKnockForward);
    r.File(kFileJexKnockBack);
    r.File(kFileJexEdge);
    r.File(kFileShadow);
    // The six files above are common to every job. Job 0 adds the chisel and the work bundle, job
    // 1 the work bundle alone, and job 2 the lotus bundle; another value adds nothing.
    switch (job)
    {
        case 0:
            r.File(kFileTallekChisel);
            r.Bundle<kTallekWorkBundle>(kFileTallekWork);
            break;
        case 1:
            r.Bundle<kTallekWorkBundle>(kFileTallekWork);
            break;
        case 2:
            r.Bundle<kTallekLotusBundle>(kFileTallekLotus);
            break;
        default:
            break;
    }
}

// ---- Checks --------------------------------------------------------------------------------------

class Checks
{
public:
    Checks& Add(std::initializer_list<u32> ids)
    {
        for (const u32 id : ids)
        {
            // Tested before each write, so that an overlong list stops with an error and does not
            // run past the fixed array. The guard with no bits set needs 16 entries, so the
            // capacity cannot be lower than that.
            if (mChecks.mCount >= FactoryChecks::kCapacity)
            {
                Sys_FatalError("Factory_CheckedResources: more checks than a type makes");
            }
            mChecks.mIds[mChecks.mCount++] = id;
        }
        return *this;
    }

    // The id unless its disabled-resource bit is set.
    Checks& Unless(u32 bits, u32 bit, std::initializer_list<u32> ids)
    {
        // The whole list stands or falls with one bit: if kNoGroxExtra is set, none of its three
        // ids is added.
        if (!(bits & bit))
        {
            Add(ids);
        }
        return *this;
    }

    template <std::size_t N>
    Checks& AddAll(const ResourcePair (&pairs)[N])
    {
        for (const ResourcePair& pair : pairs)
        {
            // The pair's resource type is dropped, because RunChecks asks for animations
            // throughout. This therefore suits bundles made up of animations.
            Add({pair.mResourceId});
        }
        return *this;
    }

    // Returns a copy, so the result stays valid after the local collector is gone.
    FactoryChecks Done() const { return mChecks; }

private:
    FactoryChecks mChecks;
};

FactoryChecks GroxChecks(u16 bits)
{
    // Ten ids hang on the eight bits, three of them on kNoGroxExtra, and the last six are checked
    // regardless. Bits of 0 give 16 checks; 0x7C7, with all eight set, gives 6.
    Checks c;
    c.Unless(bits, kNoGroxLever, {419});
    c.Unless(bits, kNoGroxLift, {420});
    c.Unless(bits, kNoGroxExtra, {417, 344, 28});
    c.Unless(bits, kNoGroxSleep, {413});
    c.Unless(bits, kNoGroxEdge, {415});
    c.Unless(bits, kNoGroxSmash, {416});
    c.Unless(bits, kNoGroxBeat, {426});
    c.Unless(bits, kNoGroxKnockForward, {418});
    c.Add({319, 360, 2035, 423, 412, 414});
    return c.Done();
}

// The explosion deaths checked after a bomb's own ids; the mount's has no check.
void CheckBlows(Checks& c, u32 bits)
{
    c.Unless(bits, kNoJexBlow, {25});
    c.Unless(bits, kNoDurgBlow, {576});
}

void CheckSecurityBlows(Checks& c, u32 bits)
{
    // For a security orb with bits 0x10 the list becomes 2006, 355, 25, 576 and 301: its own two
    // ids, both deaths, no debris, then the second explosion.
    CheckBlows(c, bits);
    c.Unless(bits, kNoMetalDebris, {365});
    c.Unless(bits, kNoSecondExplosion, {301});
}

void RunChecks(const FactoryChecks& checks)
{
    // Goes through the ids in the order they were added, and an id that was added twice is checked
    // twice.
    for (s32 i = 0; i < checks.mCount; ++i)
    {
        ResourceManager::CheckResourceIsLoaded(ResourceManager::Resource_Anim, checks.mIds[i]);
    }
}

} // namespace

s32 Factory_ResourceFieldsEnd(s16 type)
{
    // Gives the offset just past the last field that the resource rules read, so a caller can tell
    // whether a record is long enough. A 2-byte field at 80 gives 82, and the 32-bit field at 32
    // gives 36. A new rule that reads the record needs a case here too.
    switch (static_cast<TlvTypes>(type))
    {
        case TlvTypes::Grox_24:
        case TlvTypes::GroxSpawner_66:
            return kGroxBitsOffset + 2;
        case TlvTypes::eGroxBoundLeft_57:
        case TlvTypes::eGroxBoundRight_76:
            return kGroxBoundBitsOffset + 2;
        case TlvTypes::TimedMine_22:
            return kTimedMineBitsOffset + 2;
        case TlvTypes::Mine_46:
            return kMineBitsOffset + 2;
        case TlvTypes::UXB_47:
            return kUxbBitsOffset + 4;
        case TlvTypes::SecurityOrb_29:
            return kSecurityOrbBitsOffset + 2;
        case TlvTypes::SecurityClaw_61:
            return kSecurityClawBitsOffset + 2;
        case TlvTypes::MovingBomb_86:
            return kMovingBombBitsOffset + 2;
        case TlvTypes::BoomMachine_97:
            return kBoomMachineBitsOffset + 2;
        case TlvTypes::LightEffect_106:
            return kLightKindOffset + 2;
        case TlvTypes::Tallek_82:
            return kTallekJobOffset + 2;
        case TlvTypes::BirdPortal_52:
            return kBirdPortalKindOffset + 2;
        default:
            // The rules for the remaining types read nothing from the record, so the common header
            // is sufficient.
            return static_cast<s32>(sizeof(Path_TLV));
    }
}

void Factory_GroxResources(s16 loadMode, u16 disabledBits)
{
    // One entry for both phases: modes 1 and 2 request, and another value checks that the same
    // resources are there. Taking the bits directly lets it run without a record at hand.
    if (IsLoadingMode(loadMode))
    {
        RequestGrox(Requests(loadMode), disabledBits);
        return;
    }
    RunChecks(GroxChecks(disabledBits));
}

void Factory_RequestResources(s16 type, const FactoryRecord& record, s16 loadMode)
{
    // Guards leave before the switch, since their four types share one rule. Call this with a
    // loading mode: for a guard another mode would run the checks, while for the other types it
    // would go to the resource manager as it stands.
    if (IsGroxType(type))
    {
        Factory_GroxResources(loadMode, GroxBits(type, record));
        return;
    }

    const Requests r(loadMode);
    switch (static_cast<TlvTypes>(type))
    {
        case TlvTypes::Hoist_3:
            r.File(kFileJexHoist);
            if (OnBarrelLevel())
            {
                r.File(kFileHoistSparks);
            }
            else
            {
                // The hoist's extra file on levels 3 and 8 is considered only off the barrel
                // levels. Level 3 thus requests three files, level 1 two and level 5 two.
                if (OnLevel({3, 8}))
                {
                    r.File(kFileJexYarbEdge);
                }
                r.File(kFileHoistRocks);
            }
            break;

        case TlvTypes::Edge_4:
            r.File(kFileJexHoist);
            if (OnLevel({3, 8}))
            {
                r.File(kFileJexYarbEdge);
            }
            break;

        case TlvTypes::Door_6:
            r.File(kFileJexDoor);
            // The level chooses the file name, while the list of resources taken from it stays the
            // same.
            r.Bundle<kDoorBundle>(DoorFile());
            break;

        case TlvTypes::LiftPoint_8:
        {
            const LiftFiles files = LiftPointFiles();
            r.File(files.mRope);
            r.Bundle<kLiftBundle>(files.mLift);
            break;
        }

        case TlvTypes::WellLocal_11:
        case TlvTypes::WellExpress_45:
            r.File(kFileJexWell);
            r.File(kFileWellLeaves);
            break;

        case TlvTypes::RockSack_13:
            r.Bundle<kRockThrowBundle>(kFileRockThrow);
            if (OnPaletteLevel())
            {
                r.File(kFileSackPalette);
                r.File(kFileRockPalette);
            }
            break;

        case TlvTypes::ZBall_14:
            if (OnLevel({4}))
            {
                r.File(kFileZBall);
                r.File(kFileJexZBall);
            }
            break;

        case TlvTypes::FallingItem_15:
            if (OnBarrelLevel())
            {
                r.File(kFileFallingBarrel);
                r.File(kFileFallingStick);
                r.File(kFileShadow);
                r.File(kFileFallingMeat);
            }
            else
            {
                r.File(kFileFallingRock);
                r.File(kFileFallingStick);
                r.File(kFileShadow);
                r.File(kFileDebris);
            }
            break;

        case TlvTypes::PullRingRope_18:
        {
            const PullRingFiles files = PullRingRopeFiles();
            r.File(files.mRope);
            r.File(files.mRing);
            break;
        }

        case TlvTypes::Honey_20:
            r.File(kFileYarbHoney);
            r.File(kFileYarbStung);
            r.File(kFileHoney);
            break;

        case TlvTypes::TimedMine_22:
            // The cast to u16 prevents sign extension when the field is widened to 32 bits: a
            // stored -1 becomes 0xFFFF, not 0xFFFFFFFF.
            RequestBomb<kTimedMineBundle>(r, static_cast<u16>(record.S16(kTimedMineBitsOffset)),
                                          kFileTimedMinePalette, kFileTimedMine);
            break;

        case TlvTypes::Durg_25:
        case TlvTypes::DurgSpawner_107:
            r.Bundle<kDurgBundle>(kFileDurg);
            r.File(kFileDurgKnockForward);
            break;

        case TlvTypes::Lever_26:
            r.File(LeverFile());
            r.File(kFileJexPull);
            break;

        case TlvTypes::SecurityOrb_29:
            r.File(kFileSecurityOrb);
            r.File(kFileSpline);
            RequestSecurityBlows(r, record.U16(kSecurityOrbBitsOffset));
            break;

        case TlvTypes::LiftTallek_32:
            r.File(kFileJexBasic1);
            r.File(kFileJexLift);
            break;

        case TlvTypes::BeeSwarmHole_34:
            r.File(kFileJexStung);
            r.File(kFileWasps);
            if (OnLevel({3, 8}))
            {
                r.File(kFileYarbStung);
            }
            break;

        case TlvTypes::HoneySack_36:
            r.File(kFileHoney);
            break;

        case TlvTypes::YarbWall_40:
            r.File(kFileYarbKnockBack);
            r.File(kFileJexYarbKnockBack);
            break;

        case TlvTypes::Bees_43:
            r.Bundle<kSwarmHoleBundle>(kFileSwarmHole);
            r.File(kFileYarbStung);
            break;

        case TlvTypes::Mine_46:
            RequestBomb<kMineBundle>(r, static_cast<u16>(record.S16(kMineBitsOffset)), kFileMinePalette, kFileMine);
            break;

        case TlvTypes::UXB_47:
            // This type's field is a full 32 bits wide, unlike the 16-bit ones of the two mines,
            // which is why its end is 4 bytes past its offset.
            RequestBomb<kUxbBundle>(r, static_cast<u32>(record.S32(kUxbBitsOffset)), kFileUxbPalette, kFileUxb);
            break;

        case TlvTypes::Spindrel_48:
            r.Bundle<kSpindrelBundle>(kFileSpindrel);
            break;

        case TlvTypes::Bat_49:
            r.File(kFileBat);
            break;

        case TlvTypes::RingTallek_50:
            r.File(kFileJexBasic1);
            r.File(kFileJexPull);
            r.File(kFileJexChant);
            break;

        case TlvTypes::BirdPortal_52:
            r.Bundle<kBirdPortalBundle>(kFileBirdPortal);
            // The extra bundle and file go with kind 2. The check below tests the same constant,
            // so the ids it asks for are limited to portals that requested them.
            if (record.S16(kBirdPortalKindOffset) == kBirdPortalDestroyerKind)
            {
                r.Bundle<kDestroyerPortalBundle>(kFileDestroyerPortal);
                r.File(kFileSpline);
            }
            break;

        case TlvTypes::TrapDoor_55:
            r.File(TrapDoorFile());
            break;

        case TlvTypes::RollingBall_56:
            r.File(kFileRollingBall);
            r.File(kFileDebris);
            break;

        case TlvTypes::RollingBallStopper_59:
            r.File(kFileRollingBallStopper);
            break;

        case TlvTypes::FootSwitch_60:
            r.File(kFileFootSwitch);
            break;

        case TlvTypes::SecurityClaw_61:
            r.File(kFileSecurityClawOrb);
            r.File(kFileSpline);
            RequestSecurityBlows(r, record.U16(kSecurityClawBitsOffset));
            break;

        case TlvTypes::Yarb_70:
            r.Bundle<kYarbStartBundle>(kFileYarbStart);
            break;

        case TlvTypes::MeatSack_71:
            r.Bundle<kMeatThrowBundle>(kFileMeatThrow);
            if (OnPaletteLevel())
            {
                r.File(kFileSackPalette);
            }
            break;

        case TlvTypes::Vorn_72:
            r.Bundle<kVornBundle>(kFileVorn);
            break;

        case TlvTypes::FlintLockFire_73:
            r.File(kFileFire);
            break;

        case TlvTypes::Tallek_82:
            RequestTallek(r, record.S16(kTallekJobOffset));
            break;

        case TlvTypes::DoorFlame_84:
            r.File(kFileFire);
            r.File(kFileGlow);
            break;

        case TlvTypes::MovingBomb_86:
        {
            // No guard-dog explosion bit: the dog's palette is asked for, its animation never.
            const u32 bits = static_cast<u16>(record.S16(kMovingBombBitsOffset));
            r.File(kFileMovingBomb);
            r.File(kFileSecondExplosion);
            r.File(kFileMetalDebris);
            // Just two of the bits are looked at here. The second explosion and the debris are
            // requested without regard to the record, unlike those of the security devices.
            r.File(kFileJexBlow, bits & kNoJexBlow);
            r.File(kFileYarbBlow, bits & kNoYarbBlow);
            if (OnPaletteLevel())
            {
                RequestBlowPalettes(r);
            }
            break;
        }

        case TlvTypes::MeatSaw_88:
            r.File(kFileMeatSaw);
            r.File(kFileJexBlow);
            break;

        case TlvTypes::MenuController_90:
            r.Bundle<kMenuBundle>(kFileMenu);
            break;

        case TlvTypes::SecurityDoor_95:
            r.File(kFileSecurityDoor);
            break;

        case TlvTypes::BoomMachine_97:
            r.Bundle<kGrenadeThrowBundle>(kFileGrenadeThrow);
            r.File(kFileSecondExplosion);
            r.File(kFileJexBlow);
            r.File(kFileMetalDebris);
            // The one file that the record can turn off for this type; the files above it carry no
            // bit. The check follows suit, with 576 as its one conditional id.
            r.File(kFileDurgBlow, record.U16(kBoomMachineBitsOffset) & kNoDurgBlow);
            break;

        case TlvTypes::LCDScreen_98:
        case TlvTypes::LCDStatusBoard_103:
            r.File(kFileMessageFont);
            break;

        case TlvTypes::HandStone_100:
            r.File(kFileJexHandStone);
            r.File(kFileSpotlight);
            break;

        case TlvTypes::LightEffect_106:
            RequestLightEffect(r, record.S16(kLightKindOffset));
            break;

        case TlvTypes::GasCountDown_108:
            r.File(kFileMessageFont);
            r.File(kFileJexGassed);
            break;

        case TlvTypes::BackgroundBostrel_112:
            r.Bundle<kBackgroundBostrelBundle>(kFileBackgroundBostrel);
            r.File(kFileDurgBlow);
            r.File(kFileSecondExplosion);
            break;

        default:
            break;
    }
}

FactoryChecks Factory_CheckedResources(s16 type, const FactoryRecord& record)
{
    // The list is returned and not run, so this has no effect on the resource manager and can be
    // called just to look at what a type needs.
    if (IsGroxType(type))
    {
        return GroxChecks(GroxBits(type, record));
    }

    Checks c;
    switch (static_cast<TlvTypes>(type))
    {
        case TlvTypes::Door_6:
            c.Add({45, 2012, 2019, 2018});
            break;
        case TlvTypes::LiftPoint_8:
            // The rope's animation twice, as the lift has it.
            c.Add({1032, 53, 1000, 1000});
            break;
        case TlvTypes::WellLocal_11:
        case TlvTypes::WellExpress_45:
            c.Add({47, 341});
            break;
        case TlvTypes::Dove_12:
            c.Add({60});
            break;
        case TlvTypes::RockSack_13:
            c.Add({1002});
            break;
        case TlvTypes::FallingItem_15:
            // The level picks a single id, 6014 on levels 1 and 13 and 1105 elsewhere, and the
            // next three apply to both, giving four checks. It must be the same level as when the
            // files were requested.
            c.Add({OnBarrelLevel() ? 6014u : 1105u});
            c.Add({2007, 358, 2035});
            break;
        case TlvTypes::PullRingRope_18:
            c.Add({1014, 1000});
            break;
        case TlvTypes::Honey_20:
            c.Add({203, 204});
            break;
        case TlvTypes::TimedMine_22:
            c.Add({13, 1005, 1011, 300});
            // Adds up to two ids, so a timed mine has six checks with bits 0 and four with bits
            // 0x3.
            CheckBlows(c, static_cast<u16>(record.S16(kTimedMineBitsOffset)));
            break;
        case TlvTypes::Durg_25:
            c.Add({570, 571, 572, 573, 574});
            break;
        case TlvTypes::BellHammer_27:
            c.Add({1019});
            break;
        case TlvTypes::SecurityOrb_29:
            c.Add({2006, 355});
            CheckSecurityBlows(c, record.U16(kSecurityOrbBitsOffset));
            break;
        case TlvTypes::LiftTallek_32:
            c.Add({55, 53});
            break;
        case TlvTypes::HoneySack_36:
            // The wasps' animations are checked, never requested: they come from elsewhere.
            c.Add({1013, 61, 16, 337});
            break;
        case TlvTypes::SlingTallek_41:
            c.Add({508, 314});
            break;
        case TlvTypes::Mine_46:
            c.Add({13, 1105, 1036, 1040, 300});
            CheckBlows(c, static_cast<u16>(record.S16(kMineBitsOffset)));
            break;
        case TlvTypes::UXB_47:
            c.Add({13, 1037, 1011, 300});
            CheckBlows(c, static_cast<u32>(record.S32(kUxbBitsOffset)));
            break;
        case TlvTypes::Spindrel_48:
            // Uses the very array that the request loads, so the two cannot drift apart when the
            // bundle changes.
            c.AddAll(kSpindrelBundle);
            break;
        case TlvTypes::Bat_49:
            c.Add({63});
            break;
        case TlvTypes::RingTallek_50:
            c.Add({55, 11});
            break;
        case TlvTypes::BirdPortal_52:
            c.Add({313, 60});
            if (record.S16(kBirdPortalKindOffset) == kBirdPortalDestroyerKind)
            {
                c.Add({117, 121, 355});
            }
            break;
        case TlvTypes::TrapDoor_55:
            c.Add({1004});
            break;
        case TlvTypes::RollingBall_56:
            c.Add({2002, 1105});
            break;
        case TlvTypes::RollingBallStopper_59:
            c.Add({2003});
            break;
        case TlvTypes::FootSwitch_60:
            c.Add({2010});
            break;
        case TlvTypes::SecurityClaw_61:
            c.Add({2008, 355});
            CheckSecurityBlows(c, record.U16(kSecurityClawBitsOffset));
            break;
        case TlvTypes::MotionDetector_62:
            c.Add({349});
            break;
        case TlvTypes::ElectricWall_67:
            c.Add({6000});
            break;
        case TlvTypes::ChimeLock_69:
            c.Add({2005, 2024});
            break;
        case TlvTypes::MeatSack_71:
            c.Add({4002});
            break;
        case TlvTypes::Vorn_72:
            c.Add({710, 708, 706, 700, 705, 709, 704, 711, 701, 702, 703, 713});
            break;
        case TlvTypes::FlintLockFire_73:
            c.Add({2017, 2028, 304});
            break;
        case TlvTypes::Tallek_82:
        {
            const s16 job = record.S16(kTallekJobOffset);
            c.Add({55, 10, 27, 26, 43, 510, 514, 517});
            // Job 1 adds nothing to the eight common ids, and jobs 0 and 2 add one apiece. Unknown
            // jobs are checked like job 1, although their request leaves out the work bundle.
            if (job == 0)
            {
                c.Add({511});
            }
            else if (job == 2)
            {
                c.Add({516});
            }
            break;
        }
        case TlvTypes::DoorFlame_84:
            c.Add({304, 361});
            break;
        case TlvTypes::MovingBomb_86:
            c.Add({3006, 301, 365});
            // Tests the first death alone; the file under kNoYarbBlow is requested for this type
            // but has no id here.
            c.Unless(static_cast<u16>(record.S16(kMovingBombBitsOffset)), kNoJexBlow, {25});
            break;
        case TlvTypes::MeatSaw_88:
            c.Add({6003, 25});
            break;
        case TlvTypes::MenuController_90:
            c.Add({132, 8002, 367});
            break;
        case TlvTypes::SecurityDoor_95:
            c.Add({6027});
            break;
        case TlvTypes::BoomMachine_97:
            c.Add({6008, 6009, 21, 14, 12, 6005, 301, 25, 365});
            c.Unless(record.U16(kBoomMachineBitsOffset), kNoDurgBlow, {576});
            break;
        case TlvTypes::LightEffect_106:
            // Has to list the same kinds as RequestLightEffect. A kind added to one and not the
            // other would be loaded unchecked, or checked without having been requested here.
            switch (record.S16(kLightKindOffset))
            {
                case 0:
                    c.Add({1039});
                    break;
                case 1:
                    c.Add({6011});
                    break;
                case 2:
                    c.Add({6010});
                    break;
                case 3:
                    c.Add({6028});
                    break;
                case 4:
                case 5:
                    c.Add({6031, 6032});
                    break;
                default:
                    break;
            }
            break;
        case TlvTypes::DurgSpawner_107:
            c.Add({570, 572, 573, 574, 571});
            break;
        default:
            break;
    }
    return c.Done();
}

void Factory_CheckResources(s16 type, const FactoryRecord& record)
{
    // Collects first and checks afterwards, so the rules for a type live in one place whether a
    // caller wants the list or the check itself.
    RunChecks(Factory_CheckedResources(type, record));
}

} // namespace Hesk
