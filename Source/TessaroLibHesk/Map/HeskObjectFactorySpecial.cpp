#include "Map/HeskObjectFactorySpecial.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMath.hpp"
#include "Core/HeskMemory.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Errors/Errors.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskFactoryPlaceholders.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskObjectFactoryFiles.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"
#include "Menus/HeskCreditsController.hpp"
#include "Menus/HeskMenu.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace Hesk {

namespace {

// ---- Record fields, as offsets from the record's start ----------------------------------------

constexpr s32 kHoistKind = 24;        // i16
constexpr s32 kLiftStartStop = 26;    // u16; 1: the lift starts at this stop
constexpr s32 kDoveCount = 24;        // i16
constexpr s32 kDoveExactPlace = 26;   // i16; 1: every dove at the top-left corner
constexpr s32 kDoveHalfScale = 28;    // i16; non-zero: far plane
constexpr s32 kBoundGroxId = 24;      // i16
constexpr s32 kGroxBoundId = 64;      // i16 of the guard's record
constexpr s32 kLightKind = 24;        // i16
constexpr s32 kRingCancelKind = 24;   // i16; non-zero: the destroyer form's ring
constexpr u16 kRingCancelWithKind = 28; // the record length that carries the kind

constexpr s32 kHeadEnd = static_cast<s32>(sizeof(Path_TLV));

// ---- Values ------------------------------------------------------------------------------------

constexpr s16 kHoistKindRocks = 2;
constexpr u8 kLiftStateRests = 0x2;
constexpr s32 kShaftXRange = 5; // stops of one shaft have top-left x less than this apart
constexpr s32 kShaftCellsSearched = 7;
constexpr s32 kDovePeckingAnim = 753;
constexpr s32 kDoveYOffset = 10;
constexpr s32 kRandomRange = 256;
constexpr s32 kJexStartXOffset = 12;
constexpr JexStartLook kJexStartLook = {55888, 85, 57, 55};
constexpr s32 kHoneyYOffset = 24;
constexpr s16 kBoundSearchColumns[] = {-2, -1, 0, 1, 2};
constexpr s16 kLightKindStar = 0;
constexpr s16 kLightKindLastDoorLight = 5;
constexpr s16 kTalleksInGame = 28;
// The paths on which a record without a kind cancels the destroyer form's ring.
struct LevelPath
{
    s16 level;
    s16 path;
};
constexpr LevelPath kVortaalRingPaths[] = {{4, 6}, {8, 4}};

constexpr s16 Type(TlvTypes type)
{
    return static_cast<s16>(type);
}

bool LoadsResources(s16 loadMode)
{
    return loadMode == static_cast<s16>(LoadMode::QueueResources_1) ||
           loadMode == static_cast<s16>(LoadMode::LoadResourcesNow_2);
}

// The record as far as the factory's own fields and the type's resource rules reach.
FactoryRecord RecordFor(TlvTypes type, Path_TLV* tlv, TlvItemInfoUnion tlvInfo, s32 fieldsEnd)
{
    return FactoryRecord(tlv, tlvInfo, std::max(fieldsEnd, Factory_ResourceFieldsEnd(Type(type))));
}

// For a factory that reads nothing of its record beyond the head: the record is still checked, so
// that a short one is refused before anything changes.
void CheckRecord(TlvTypes type, Path_TLV* tlv, TlvItemInfoUnion tlvInfo)
{
    RecordFor(type, tlv, tlvInfo, kHeadEnd);
}

// Another record of the same path, for reading its fields: its id is the known record's offset
// plus their distance.
FactoryRecord RelatedRecord(const FactoryRecord& known, Path_TLV* other, s32 fieldsEnd)
{
    const std::ptrdiff_t distance = reinterpret_cast<const u8*>(other) - reinterpret_cast<const u8*>(known.Tlv());
    const TlvItemInfoUnion info = TlvItemInfoUnion::Make(static_cast<u16>(known.Info().TlvOffset() + distance),
                                                         known.Info().LevelId(), known.Info().PathId());
    return FactoryRecord(other, info, fieldsEnd);
}

// The next record of the cell's chain with the length rule applied to it, or null after the last.
Path_TLV* NextInCell(Path_TLV* tlv)
{
    Path_TLV* next = Path_TLV::Next_446460(tlv);
    if (next)
    {
        Path_TLV::CheckLength(next);
    }
    return next;
}

// Where a factory would allocate and construct a class that is not built yet, once its checks have
// passed: what the constructor takes and what the factory sets on the new object are worked out,
// and the placeholder makes nothing.
template <class... Args>
void ConstructPlaceholder(const char* className, const Args&... /*constructorArguments*/)
{
    Factory_Placeholder(className);
}

void ResetRecord(Map* map, TlvItemInfoUnion tlvInfo)
{
    map->TLV_Reset_446870(tlvInfo.all, -1, 0, 0);
}

// ---- Lift points -------------------------------------------------------------------------------

bool LiftStandsWithin(const Map* map, const Path_TLV* stop)
{
    DynamicArrayT<BaseGameObject>* objects = gBaseGameObject_list_9F2DF0;
    for (s32 i = 0; objects && i < objects->Size(); ++i)
    {
        BaseGameObject* obj = objects->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // Only an animated object has a position; a type whose family is not built may carry the
        // id without being one.
        if (obj->IsDead() || obj->mTypeId != Types::eLiftPoint_51 || !obj->mFlags.Get(BaseGameObject::kIsAnimatedObject))
        {
            continue;
        }
        const auto* lift = static_cast<const BaseAnimatedWithPhysicsGameObject*>(obj);
        const s32 x = FP_GetExponent(lift->mPosX);
        if (stop->mTopLeft.x <= x && x <= stop->mBottomRight.x && lift->mLevelId == map->mCurrentLevel &&
            lift->mPathNumber == map->mCurrentPath)
        {
            return true;
        }
    }
    return false;
}

bool LiftRestsAt(const FactoryRecord& stop)
{
    const u8 state = stop.Tlv()->mTlvState;
    return (state & kLiftStateRests) != 0 || (state == 0 && stop.U16(kLiftStartStop) == 1);
}

// Every stop of a shaft is read through the stop's full layout.
constexpr s32 kLiftFieldsEnd = static_cast<s32>(sizeof(Path_LiftPoint));

} // namespace

// ---- What the factories hand to the objects they make -------------------------------------------

DoveLook DoveLookOf(const FactoryRecord& flock)
{
    const FlatAnimRecord anim = AnimRec_Hesk(kDovePeckingAnim);
    return DoveLook{anim.mFrameTableOffset, anim.mMaxW, anim.mMaxH, anim.mResourceId,
                    flock.S16(kDoveHalfScale) ? FP_FromDouble(0.5) : FP_FromInteger(1)};
}

FP_Point DovePlaceOf(const FactoryRecord& flock)
{
    const Path_TLV* tlv = flock.Tlv();
    s32 x = tlv->mTopLeft.x;
    s32 y = tlv->mTopLeft.y;
    if (flock.S16(kDoveExactPlace) != 1)
    {
        const s16 width = static_cast<s16>(tlv->mBottomRight.x - tlv->mTopLeft.x);
        const s16 height = static_cast<s16>(tlv->mBottomRight.y - tlv->mTopLeft.y);
        const s32 r1 = Math_NextRandom();
        const s32 r2 = Math_NextRandom();
        x += width * r1 / kRandomRange;
        y += height * r2 / kRandomRange;
    }
    return FP_Point{FP_FromInteger(x), FP_FromInteger(y + kDoveYOffset)};
}

JexStartLook JexStartLookOf()
{
    return kJexStartLook;
}

FP_Point JexStartPlaceOf(const FactoryRecord& start)
{
    const Path_TLV* tlv = start.Tlv();
    return FP_Point{FP_FromInteger(tlv->mTopLeft.x + kJexStartXOffset), FP_FromInteger(tlv->mTopLeft.y)};
}

FP_Point HoneyPlaceOf(const FactoryRecord& honey)
{
    const Path_TLV* tlv = honey.Tlv();
    return FP_Point{FP_FromInteger(tlv->mTopLeft.x + (tlv->mBottomRight.x - tlv->mTopLeft.x) / 2),
                    FP_FromInteger(tlv->mTopLeft.y + kHoneyYOffset)};
}

Path_TLV* LiftStopOf(Map* map, const FactoryRecord& stop)
{
    if (LiftRestsAt(stop))
    {
        return stop.Tlv();
    }
    for (s32 j = 1; j <= kShaftCellsSearched; ++j)
    {
        // Row offsets 0, +1, -1, +2, -2, +3, -3.
        const s16 rowOffset = static_cast<s16>((j / 2) * (j % 2 == 0 ? 1 : -1));
        for (Path_TLV* other = map->Get_First_TLV_For_Offsetted_Camera_4463B0(0, rowOffset); other;
             other = NextInCell(other))
        {
            if (other->mTlvType != Type(TlvTypes::LiftPoint_8) ||
                std::abs(other->mTopLeft.x - stop.Tlv()->mTopLeft.x) >= kShaftXRange)
            {
                continue;
            }
            if (LiftRestsAt(RelatedRecord(stop, other, kLiftFieldsEnd)))
            {
                return other;
            }
        }
    }
    return stop.Tlv();
}

Path_TLV* Factory_FindGroxForBound(Map* map, s16 columnOffset, const FactoryRecord& bound)
{
    const s16 groxId = bound.S16(kBoundGroxId);
    for (Path_TLV* other = map->Get_First_TLV_For_Offsetted_Camera_4463B0(columnOffset, 0); other;
         other = NextInCell(other))
    {
        if (other->mTlvType != Type(TlvTypes::Grox_24))
        {
            continue;
        }
        if (RelatedRecord(bound, other, kGroxBoundId + 2).S16(kGroxBoundId) == groxId &&
            !BitField8_TlvFlags::Get(other->mFlags, Path_TLV::kFlagUsedUp))
        {
            return other;
        }
    }
    return nullptr;
}

// ---- The factories -----------------------------------------------------------------------------

void Factory_Hoist_487230(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::Hoist_3, tlv, tlvInfo, kHoistKind + 2);
    if (LoadsResources(loadMode))
    {
        Factory_RequestResources(Type(TlvTypes::Hoist_3), record, loadMode);
        return;
    }
    if (record.S16(kHoistKind) == kHoistKindRocks)
    {
        ConstructPlaceholder("Hesk::HoistRocksEffect", tlv, tlvInfo);
        return;
    }
    ResetRecord(map, tlvInfo);
}

void Factory_LiftPoint_4820F0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::LiftPoint_8, tlv, tlvInfo, kLiftFieldsEnd);
    if (LoadsResources(loadMode))
    {
        Factory_RequestResources(Type(TlvTypes::LiftPoint_8), record, loadMode);
        return;
    }
    // One lift per shaft: a lift standing at this stop is the shaft's.
    if (LiftStandsWithin(map, tlv))
    {
        ResetRecord(map, tlvInfo);
        return;
    }
    Factory_CheckResources(Type(TlvTypes::LiftPoint_8), record);
    Path_LiftPoint* stop = LiftPointRecord(LiftStopOf(map, record));
    if (LiftPoint* lift = hesk_new<LiftPoint>())
    {
        lift->ctor_434710(stop, map, static_cast<s32>(tlvInfo.all));
    }
}

void Factory_WellExpress_483340(Path_TLV* tlv, Map* /*map*/, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::WellLocal_11, tlv, tlvInfo, kHeadEnd);
    if (LoadsResources(loadMode))
    {
        Factory_RequestResources(Type(TlvTypes::WellLocal_11), record, loadMode);
        return;
    }
    Factory_CheckResources(Type(TlvTypes::WellLocal_11), record);
    ConstructPlaceholder("Hesk::Well", tlv, FP_FromInteger(tlv->mTopLeft.x), FP_FromInteger(tlv->mTopLeft.y),
                         tlvInfo);
}

void Factory_Well_4834A0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    Factory_WellExpress_483340(tlv, map, tlvInfo, loadMode);
}

void Factory_Dove_4834C0(Path_TLV* tlv, Map* /*map*/, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::Dove_12, tlv, tlvInfo, kDoveHalfScale + 2);
    if (LoadsResources(loadMode))
    {
        return;
    }
    Factory_CheckResources(Type(TlvTypes::Dove_12), record);
    const s16 count = record.S16(kDoveCount);
    for (s16 i = 0; i < count; ++i)
    {
        // The dove is not built yet: its placeholder stands in for a dove that was allocated, and
        // the dove's draws are still taken, so that a recording keeps its random sequence.
        const DoveLook look = DoveLookOf(record);
        ConstructPlaceholder("Hesk::Dove", look.frameTableOffset, look.maxW, look.maxH, look.resourceId, tlvInfo,
                             look.scale);
        [[maybe_unused]] const FP_Point place = DovePlaceOf(record);
    }
}

void Factory_Honey_4844A0(Path_TLV* tlv, Map* /*map*/, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::Honey_20, tlv, tlvInfo, kHeadEnd);
    if (LoadsResources(loadMode))
    {
        Factory_RequestResources(Type(TlvTypes::Honey_20), record, loadMode);
        return;
    }
    Factory_CheckResources(Type(TlvTypes::Honey_20), record);
    const FP_Point place = HoneyPlaceOf(record);
    // The honey keeps its record id, to give the record back when it goes.
    ConstructPlaceholder("Hesk::Honey", place.x, place.y, tlvInfo);
}

void Factory_JexStart_486050(Path_TLV* tlv, Map* /*map*/, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::JexStart_37, tlv, tlvInfo, kHeadEnd);
    if (LoadsResources(loadMode) || gAttract_507698)
    {
        return;
    }
    if (!pPauseMenu_5080E0)
    {
        // The placeholder leaves pPauseMenu_5080E0 null.
        ConstructPlaceholder("Hesk::PauseMenu");
    }
    // An existing hero is neither moved nor replaced.
    if (sActiveHero_507678)
    {
        return;
    }
    Jex* hero = hesk_new<Jex>();
    if (!hero)
    {
        return;
    }
    sActiveHero_507678 = hero;
    const JexStartLook look = JexStartLookOf();
    hero->ctor_420770(look.frameTableOffset, look.maxW, look.maxH, look.resourceId);
    const FP_Point place = JexStartPlaceOf(record);
    hero->mPosX = place.x;
    hero->mPosY = place.y;
}

void Factory_GroxLeftBound_482520(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::eGroxBoundLeft_57, tlv, tlvInfo, kBoundGroxId + 2);
    if (LoadsResources(loadMode))
    {
        Factory_RequestResources(Type(TlvTypes::eGroxBoundLeft_57), record, loadMode);
        return;
    }
    Factory_CheckResources(Type(TlvTypes::eGroxBoundLeft_57), record);
    BitField8_TlvFlags::Clear(tlv->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
    for (const s16 columnOffset : kBoundSearchColumns)
    {
        if (Path_TLV* grox = Factory_FindGroxForBound(map, columnOffset, record))
        {
            // Its own camera does not make it a second time.
            BitField8_TlvFlags::Set(grox->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
            ConstructPlaceholder("Hesk::Grox", grox, tlvInfo);
            return;
        }
    }
}

void Factory_GroxRightBound_4829D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    Factory_GroxLeftBound_482520(tlv, map, tlvInfo, loadMode);
}

void Factory_Yarb_4873D0(Path_TLV* tlv, Map* /*map*/, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::Yarb_70, tlv, tlvInfo, kHeadEnd);
    if (LoadsResources(loadMode))
    {
        Factory_RequestResources(Type(TlvTypes::Yarb_70), record, loadMode);
        return;
    }
    // Stands for Yarb::Spawn_410E90(tlvInfo), which makes the mount and sets gYarb_507680.
    ConstructPlaceholder("Hesk::Yarb", tlvInfo);
    if (gYarb_507680)
    {
        gYarb_507680->mPosX = FP_FromInteger(tlv->mTopLeft.x);
        gYarb_507680->mPosY = FP_FromInteger(tlv->mTopLeft.y);
    }
}

void Factory_MenuController_481AC0(Path_TLV* tlv, Map* /*map*/, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::MenuController_90, tlv, tlvInfo, kHeadEnd);
    if (gMainMenuInstanceCount_9F2DE0 != 0)
    {
        return;
    }
    if (LoadsResources(loadMode))
    {
        Factory_RequestResources(Type(TlvTypes::MenuController_90), record, loadMode);
        return;
    }
    Factory_CheckResources(Type(TlvTypes::MenuController_90), record);
    ConstructPlaceholder("Hesk::Menu", tlv, tlvInfo);
}

void Factory_481FB0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 /*loadMode*/)
{
    CheckRecord(static_cast<TlvTypes>(91), tlv, tlvInfo);
    LOG_ERROR("lvl = " << map->mCurrentLevel << " path = " << map->mCurrentPath << " camera = "
                       << map->mCurrentCamera);
    Sys_FatalError("Didn't expect Factory_481FB0 to ever be used. Please report this to the developers and "
                   "send them the log.");
}

void Factory_CreditsController_481A50(Path_TLV* tlv, Map* /*map*/, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    CheckRecord(TlvTypes::CreditsController_101, tlv, tlvInfo);
    if (LoadsResources(loadMode) || gCreditsControllerExists_507684)
    {
        return;
    }
    if (CreditsController* credits = hesk_new<CreditsController>())
    {
        credits->ctor_40CFC0(tlv, tlvInfo);
    }
}

void Factory_LightEffect_484170(Path_TLV* tlv, Map* /*map*/, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const FactoryRecord record = RecordFor(TlvTypes::LightEffect_106, tlv, tlvInfo, kLightKind + 2);
    const s16 kind = record.S16(kLightKind);
    if (kind < kLightKindStar || kind > kLightKindLastDoorLight)
    {
        return;
    }
    if (LoadsResources(loadMode))
    {
        Factory_RequestResources(Type(TlvTypes::LightEffect_106), record, loadMode);
        return;
    }
    Factory_CheckResources(Type(TlvTypes::LightEffect_106), record);
    ConstructPlaceholder(kind == kLightKindStar ? "Hesk::LightEffect" : "Hesk::DoorLight", tlv, tlvInfo);
}

void Factory_RingCancel_4818D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const bool hasKind = tlv->mLength == kRingCancelWithKind;
    const FactoryRecord record =
        RecordFor(TlvTypes::RingCancel_109, tlv, tlvInfo, hasKind ? kRingCancelKind + 2 : kHeadEnd);
    if (LoadsResources(loadMode))
    {
        return;
    }
    bool vortaalRing = false;
    if (hasKind)
    {
        vortaalRing = record.S16(kRingCancelKind) != 0;
    }
    else
    {
        vortaalRing = std::any_of(std::begin(kVortaalRingPaths), std::end(kVortaalRingPaths), [&](LevelPath at) {
            return at.level == map->mCurrentLevel && at.path == map->mCurrentPath;
        });
    }
    if (Jex* hero = sActiveHero_507678)
    {
        if (vortaalRing)
        {
            if (hero->mPowerRingTimer && hero->mHasVortaalPower)
            {
                hero->Free_Vortaal_Resources_42F4C0();
                hero->mPowerRingTimer = 0;
            }
        }
        else if (!hero->mHasVortaalPower)
        {
            hero->mPowerRingTimer = 0;
        }
    }
    ResetRecord(map, tlvInfo);
}

void Factory_KillUnsavedQels_487DA0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    CheckRecord(TlvTypes::KillUnsavedQels_113, tlv, tlvInfo);
    if (LoadsResources(loadMode) || gbKillUnsavedQelsDone_5076CC || !map->mEnteredOtherLevelOrPath)
    {
        return;
    }
    gbKillUnsavedQelsDone_5076CC = 1;
    sKilledTalleks_5076BC = static_cast<s16>(kTalleksInGame - sRescuedTalleks_5076C0);
    map->TLV_Reset_446870(tlvInfo.all, -1, 0, 1);
}

} // namespace Hesk
