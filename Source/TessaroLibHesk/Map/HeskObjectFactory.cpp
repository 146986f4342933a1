/*
 * Turns a level record into what its type needs, through a table of functions indexed by the type
 * number. The same function serves two kinds of call, told apart by loadMode: in a loading mode it
 * requests the files the record calls for, and in any other mode it goes on to construct. The
 * loading call has to come first, because constructing checks the files instead of fetching them.
 * The working factories in this code pass through one of two helpers, RecordOnly or
 * PlainObjectReady, which hold the whole mode decision. The factories keep no state between calls.
 */
#include "Map/HeskObjectFactory.hpp"

#include "Core/HeskMemory.hpp"
#include "Effects/HeskShadowZone.hpp"
#include "Map/HeskFactoryPlaceholders.hpp"
#include "Map/HeskFactoryRecord.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactoryFiles.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Mechanisms/HeskLiftMover.hpp"
#include "Mechanisms/HeskTrapDoor.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <algorithm>

namespace Hesk {

namespace {

// Bridges the enumerators to the plain s16 that the helpers and the resource rules take. The
// number is also the index into sFactoryTable, so the enumerator a factory passes has to carry the
// number of the entry that calls it.
constexpr s16 Type(TlvTypes type)
{
    return static_cast<s16>(type);
}

// The one working factory whose number has no enumerator.
constexpr s16 kOneShotSwitchIdSetterType = 85;

// Folds the two loading modes into one answer. No other value is rejected: whatever is not one of
// these two counts as constructing, so a new loading mode has to be added here, or the factories
// would start making objects during it.
bool IsLoadingMode(s16 loadMode)
{
    return loadMode == static_cast<s16>(LoadMode::QueueResources_1) ||
           loadMode == static_cast<s16>(LoadMode::LoadResourcesNow_2);
}

// The bytes a record must hold for a factory that reads no field of its own: the head and the
// fields its resource rules read.
s32 RecordBytesNeeded(s16 type)
{
    // Takes the larger of the two ends, so that a type whose rules read nothing past the head
    // still needs a whole head. As an illustration, with a head of 16 bytes, rules that end at 20
    // give 20, and rules that end at 0 give 16.
    return std::max(static_cast<s32>(sizeof(Path_TLV)), Factory_ResourceFieldsEnd(type));
}

// A record read only by the objects that use it: the loading modes fetch the files the hero needs
// for it; constructing makes nothing and frees the record for the next visit.
void RecordOnly(s16 type, Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Built before the mode is looked at, so the length rule holds for loading and constructing
    // alike and a short record is stopped before its fields are read.
    const FactoryRecord record(tlv, tlvInfo, RecordBytesNeeded(type));
    if (IsLoadingMode(loadMode))
    {
        // The mode is passed on because IsLoadingMode has merged the two loading modes, and the
        // request still has to tell queueing from loading now.
        Factory_RequestResources(type, record, loadMode);
        // Leaves before the reset below: a loading call does not touch the record's state, and it
        // does not use the map either.
        return;
    }
    // No object is made that could release the record later, so the factory does it at once. The
    // map is given the packed tlvInfo value and not the pointer, so tlvInfo has to belong to the
    // same record as tlv.
    map->TLV_Reset_446870(tlvInfo.all, -1, 0, 0);
}

// The loading modes request the type's files; otherwise its files are checked. True when the
// caller should allocate and construct the object.
bool PlainObjectReady(s16 type, Path_TLV* tlv, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Covers only the head and the fields of the resource rules. This view ends with the function,
    // so a factory whose constructor reads further into the record builds its own, with its own
    // length, before calling here.
    const FactoryRecord record(tlv, tlvInfo, RecordBytesNeeded(type));
    if (IsLoadingMode(loadMode))
    {
        Factory_RequestResources(type, record, loadMode);
        // False means that this was a loading call, not that something failed. The caller simply
        // returns, with nothing made and the record not reset.
        return false;
    }
    // Runs before the caller allocates, so if the check does not come back there is no object left
    // half made. It takes no mode, since it is reached only when constructing.
    Factory_CheckResources(type, record);
    return true;
}

} // namespace

// The position in the list is the type number; the trailing numbers are only comments, and the
// compiler does not compare them. Dropping entry 7, for example, would make type 8 call
// Factory_Null_482E70 instead of Factory_LiftPoint_4820F0, and shift everything after it. A type
// with nothing to do therefore keeps an entry with an empty function. Entries left off the end
// would become null pointers, while too many would not compile. Indexing does no range check, so
// the number has to be within the table beforehand.
TFactoryFn sFactoryTable[kFactoryTableSize] = {
    &Factory_ContinuePoint_Null_4817D0, // 0
    &Factory_PathTransition_Null_481720, // 1
    &Factory_ContinueZone_Null_481830, // 2
    &Factory_Hoist_487230, // 3
    &Factory_Edge_481730, // 4
    &Factory_DeathDrop_Null_4817B0, // 5
    &Factory_Door_481C80, // 6
    &Factory_ShadowZone_482080, // 7
    &Factory_LiftPoint_4820F0, // 8
    &Factory_Null_482E70, // 9
    &Factory_Null_483D90, // 10
    &Factory_WellExpress_483340, // 11
    &Factory_Dove_4834C0, // 12
    &Factory_RockSack_483680, // 13
    &Factory_ZBall_483890, // 14
    &Factory_FallingItem_483940, // 15
    &Factory_Null_482E90, // 16
    &Factory_Null_482E80, // 17
    &Factory_PullRingRope_483DA0, // 18
    &Factory_BackgroundAnimation_4840A0, // 19
    &Factory_Honey_4844A0, // 20
    &Factory_Null_484640, // 21
    &Factory_TimedMine_484650, // 22
    &Factory_Null_482EA0, // 23
    &Factory_Grox_482EC0, // 24
    &Factory_Durg_485030, // 25
    &Factory_Switch_485370, // 26
    &Factory_BellHammer_4854B0, // 27
    &Factory_StartController_Null_4817E0, // 28
    &Factory_SecurityOrb_485550, // 29
    &Factory_Null_4817F0, // 30
    &Factory_Null_487070, // 31
    &Factory_LiftQel_4857D0, // 32
    &Factory_Null_482EB0, // 33
    &Factory_BeeSwarmHole_485E20, // 34
    &Factory_Pulley_Null_481800, // 35
    &Factory_HoneySack_485EF0, // 36
    &Factory_JexStart_486050, // 37
    &Factory_YarbStart_Null_481810, // 38
    &Factory_Null_486140, // 39
    &Factory_YarbWall_487370, // 40
    &Factory_SlingQel_485A30, // 41
    &Factory_HoneyDrip_Null_481820, // 42
    &Factory_BeeNest_486150, // 43
    &Factory_Null_487080, // 44
    &Factory_Well_4834A0, // 45
    &Factory_Mine_4848D0, // 46
    &Factory_Uxb_484B70, // 47
    &Factory_Spindrel_4861F0, // 48
    &Factory_Bat_486630, // 49
    &Factory_RingQel_4858F0, // 50
    &Factory_MovieStone_Null_487430, // 51
    &Factory_BirdPortal_486710, // 52
    &Factory_BirdPortalExit_null_486700, // 53
    &Factory_BellSong_487450, // 54
    &Factory_TrapDoor_4868E0, // 55
    &Factory_RollingBall_486A60, // 56
    &Factory_GroxLeftBound_482520, // 57
    &Factory_InvisibleZone_Null_481840, // 58
    &Factory_RollingBallStopper_486B90, // 59
    &Factory_FootSwitch_486C60, // 60
    &Factory_SecurityClaw_486D50, // 61
    &Factory_MotionDector_486FD0, // 62
    &Factory_Null_4870A0, // 63
    &Factory_Null_481C70, // 64
    &Factory_Null_4870B0, // 65
    &Factory_GroxSpawner_482A00, // 66
    &Factory_ElectricWall_4874E0, // 67
    &Factory_LiftMover_487580, // 68
    &Factory_ChimeLock_4870D0, // 69
    &Factory_Yarb_4873D0, // 70
    &Factory_MeatSack_483790, // 71
    &Factory_Vorn_4863E0, // 72
    &Factory_FlintLockFire_487640, // 73
    &Factory_VornLeftBound_Null_481860, // 74
    &Factory_VornRightBound_Null_481870, // 75
    &Factory_GroxRightBound_4829D0, // 76
    &Factory_GroxPersist_Null_4829F0, // 77
    &Factory_Null_4870C0, // 78
    &Factory_EnemyStopper_Null_481880, // 79
    &Factory_Null_4871C0, // 80
    &Factory_InvisibleSwitch_481C10, // 81
    &Factory_WorkerQel_485B20, // 82
    &Factory_GroxZCover_Null_481850, // 83
    &Factory_DoorFlame_481E80, // 84
    &Factory_OneShotSwitchIdSetter_4871D0, // 85
    &Factory_MovingBomb_484E00, // 86
    &Factory_MovingBombStopper_Null_484DF0, // 87
    &Factory_MeatSaw_483F70, // 88
    &Factory_QelPathTrans_Null_4818B0, // 89
    &Factory_MenuController_481AC0, // 90
    &Factory_481FB0, // 91
    &Factory_HintFly_4819E0, // 92
    &Factory_VornNoFall_Null_481890, // 93
    &Factory_IdSplitter_4875E0, // 94
    &Factory_SecurityDoor_487790, // 95
    &Factory_Null_487440, // 96
    &Factory_GrenadeMachine_487860, // 97
    &Factory_LCD_481950, // 98
    &Factory_YarbPathTrans_Null_4818C0, // 99
    &Factory_HandStone_487480, // 100
    &Factory_CreditsController_481A50, // 101
    &Factory_Preloader_Null_4817A0, // 102
    &Factory_StatusBoard_487AF0, // 103
    &Factory_SwitchStateBooleanLogic_487B80, // 104
    &Factory_MusicTrigger_482020, // 105
    &Factory_LightEffect_484170, // 106
    &Factory_DurgSpawner_4851D0, // 107
    &Factory_GasCountDown_487BE0, // 108
    &Factory_RingCancel_4818D0, // 109
    &Factory_GasEmitter_484110, // 110
    &Factory_ZzzSpawner_487C80, // 111
    &Factory_BackgroundBostrel_487CE0, // 112
    &Factory_KillUnsavedQels_487DA0, // 113
    &Factory_SoftLanding_Null_4817C0, // 114
    &Factory_ResetPath_Null_4818A0, // 115
};

// ---- Empty ----


void Factory_ContinuePoint_Null_4817D0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
// An empty factory does nothing in any mode: no files are requested, no object is made, and the
// record is not reset. That last point sets it apart from RecordOnly, which also makes no object
// but does release the record when constructing.
void Factory_PathTransition_Null_481720(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_ContinueZone_Null_481830(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_DeathDrop_Null_4817B0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_482E70(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_483D90(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_482E90(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_482E80(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_484640(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_482EA0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_StartController_Null_4817E0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_4817F0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_487070(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_482EB0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Pulley_Null_481800(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_YarbStart_Null_481810(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_486140(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_HoneyDrip_Null_481820(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
// The suffixes do not follow the type numbers: this function is entry 44, while
// Factory_Null_487440 is entry 96. Only the table ties a function to its type.
void Factory_Null_487080(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_MovieStone_Null_487430(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_BirdPortalExit_null_486700(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_InvisibleZone_Null_481840(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_4870A0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_481C70(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_4870B0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_VornLeftBound_Null_481860(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_VornRightBound_Null_481870(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_GroxPersist_Null_4829F0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_4870C0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_EnemyStopper_Null_481880(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_4871C0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_GroxZCover_Null_481850(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
// Entry 87 is empty although the similarly named Factory_RollingBallStopper_486B90, entry 59, is a
// working factory. Similar names do not mean similar handling, so look at the body before treating
// two types alike.
void Factory_MovingBombStopper_Null_484DF0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_QelPathTrans_Null_4818B0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_VornNoFall_Null_481890(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Null_487440(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_YarbPathTrans_Null_4818C0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_Preloader_Null_4817A0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_SoftLanding_Null_4817C0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}
void Factory_ResetPath_Null_4818A0(Path_TLV*, Map*, TlvItemInfoUnion, s16) {}

// ---- Record only ----

void Factory_Edge_481730(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The number picks the resource rules and, through them, the record length that is required.
    // Another type's number here would still compile, but would request that type's files for this
    // record.
    RecordOnly(Type(TlvTypes::Edge_4), tlv, map, tlvInfo, loadMode);
}

void Factory_YarbWall_487370(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    RecordOnly(Type(TlvTypes::YarbWall_40), tlv, map, tlvInfo, loadMode);
}

void Factory_BellSong_487450(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The enumerator is named BellSongStone_54 and the function BellSong; the number 54 is what
    // joins them to the table entry.
    RecordOnly(Type(TlvTypes::BellSongStone_54), tlv, map, tlvInfo, loadMode);
}

void Factory_HandStone_487480(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    RecordOnly(Type(TlvTypes::HandStone_100), tlv, map, tlvInfo, loadMode);
}

// ---- Plain object ----

void Factory_Door_481C80(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The map parameter is unnamed here, as in the other factories of this group that do not hand
    // it to a constructor. PlainObjectReady needs no map because it never resets a record.
    if (PlainObjectReady(Type(TlvTypes::Door_6), tlv, tlvInfo, loadMode))
    {
        // Reached only outside the loading modes, after the check of the type's files has
        // returned. In a loading call the helper has already made the request and answered false.
        Factory_Placeholder("Hesk::Door");
    }
}

void Factory_ShadowZone_482080(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // ShadowZone reads fields of its own, so its full length is required on top of what the helper
    // asks for. Standing before the helper, this also applies to loading calls: a record too short
    // for the constructor is stopped before its files are requested, not later when the object is
    // made.
    const FactoryRecord record(tlv, tlvInfo, ShadowZoneRecord::kLength);
    if (PlainObjectReady(Type(TlvTypes::ShadowZone_7), tlv, tlvInfo, loadMode))
    {
        // The allocation can yield null, and then nothing is constructed and the factory returns
        // without resetting the record or reporting anything to its caller.
        if (ShadowZone* zone = hesk_new<ShadowZone>())
        {
            // Allocation and construction are two steps: the object must not be used until this
            // call has returned. The factory drops its pointer afterwards, so it takes no part in
            // the object's later life. tlvInfo goes along as a signed number, which lets the
            // object name its record.
            zone->ctor_435D30(record.Tlv(), map, static_cast<s32>(tlvInfo.all));
        }
    }
}

void Factory_RockSack_483680(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::RockSack_13), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::RockSack");
    }
}

void Factory_ZBall_483890(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::ZBall_14), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::ZBall");
    }
}

void Factory_FallingItem_483940(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::FallingItem_15), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::FallingItem");
    }
}

void Factory_PullRingRope_483DA0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::PullRingRope_18), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::PullRingRope");
    }
}

void Factory_BackgroundAnimation_4840A0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::BackgroundAnimation_19), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::BackgroundAnimation");
    }
}

void Factory_TimedMine_484650(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::TimedMine_22), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::TimedMine");
    }
}

void Factory_Grox_482EC0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Type 24 has its own entry and its own rules, apart from the spawner's 66. Changing the files
    // of one does not change what the other requests.
    if (PlainObjectReady(Type(TlvTypes::Grox_24), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Grox");
    }
}

void Factory_Durg_485030(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::Durg_25), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Durg");
    }
}

void Factory_Switch_485370(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Function and type are named differently here: Switch in the function, Lever in the
    // enumerator and the class name. Entry 26 is the common point.
    if (PlainObjectReady(Type(TlvTypes::Lever_26), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Lever");
    }
}

void Factory_BellHammer_4854B0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::BellHammer_27), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::BellHammer");
    }
}

void Factory_SecurityOrb_485550(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::SecurityOrb_29), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::SecurityOrb");
    }
}

void Factory_LiftQel_4857D0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Types 32, 50 and 82 all lead to the class name Hesk::Tallek, but each passes its own number,
    // so their resource rules and required lengths can differ. Merging the three factories would
    // lose that distinction.
    if (PlainObjectReady(Type(TlvTypes::LiftTallek_32), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Tallek");
    }
}

void Factory_BeeSwarmHole_485E20(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::BeeSwarmHole_34), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::BeeSwarmHole");
    }
}

void Factory_HoneySack_485EF0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::HoneySack_36), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::HoneySack");
    }
}

void Factory_SlingQel_485A30(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Unlike types 32, 50 and 82, this one names a class of its own, Hesk::SlingTallek.
    if (PlainObjectReady(Type(TlvTypes::SlingTallek_41), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::SlingTallek");
    }
}

void Factory_BeeNest_486150(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The enumerator is Bees_43 while the class name is Hesk::BeeNest; the separate type 34 stands
    // for Hesk::BeeSwarmHole.
    if (PlainObjectReady(Type(TlvTypes::Bees_43), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::BeeNest");
    }
}

void Factory_Mine_4848D0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::Mine_46), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Mine");
    }
}

void Factory_Uxb_484B70(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::UXB_47), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::UXB");
    }
}

void Factory_Spindrel_4861F0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::Spindrel_48), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Spindrel");
    }
}

void Factory_Bat_486630(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::Bat_49), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Bat");
    }
}

void Factory_RingQel_4858F0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::RingTallek_50), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Tallek");
    }
}

void Factory_BirdPortal_486710(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::BirdPortal_52), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::BirdPortal");
    }
}

void Factory_TrapDoor_4868E0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The same order as for ShadowZone: TrapDoorRecord::kLength is required first, in all modes,
    // and the helper then applies the length of the resource rules. The two are separate checks,
    // so the record has to satisfy the longer one.
    const FactoryRecord record(tlv, tlvInfo, TrapDoorRecord::kLength);
    if (PlainObjectReady(Type(TlvTypes::TrapDoor_55), tlv, tlvInfo, loadMode))
    {
        // A null result skips the construction, because ctor_488010 is a member call and needs an
        // object to run on.
        if (TrapDoor* door = hesk_new<TrapDoor>())
        {
            // Uses the pointer from the record that was checked against kLength, so the
            // constructor may read fields up to that length. This factory names its map parameter
            // because the door is given the map.
            door->ctor_488010(record.Tlv(), map, static_cast<s32>(tlvInfo.all));
        }
    }
}

void Factory_RollingBall_486A60(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::RollingBall_56), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::RollingBall");
    }
}

void Factory_RollingBallStopper_486B90(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // A working type of its own, not a part of type 56: it requests and checks files by the rules
    // for 59 and never calls the rolling ball's factory.
    if (PlainObjectReady(Type(TlvTypes::RollingBallStopper_59), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::RollingBallStopper");
    }
}

void Factory_FootSwitch_486C60(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::FootSwitch_60), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::FootSwitch");
    }
}

void Factory_SecurityClaw_486D50(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::SecurityClaw_61), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::SecurityClaw");
    }
}

void Factory_MotionDector_486FD0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::MotionDetector_62), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::MotionDetector");
    }
}

void Factory_GroxSpawner_482A00(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The spawner does not go through Factory_Grox_482EC0. Any files needed for what it spawns
    // have to come from the rules for type 66, or from another record.
    if (PlainObjectReady(Type(TlvTypes::GroxSpawner_66), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::GroxSpawner");
    }
}

void Factory_ElectricWall_4874E0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::ElectricWall_67), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::ElectricWall");
    }
}

void Factory_LiftMover_487580(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The motor reads its whole record: a short one is refused before anything is requested.
    const FactoryRecord whole(tlv, tlvInfo,
                              std::max(RecordBytesNeeded(Type(TlvTypes::LiftMover_68)),
                                       static_cast<s32>(sizeof(Path_LiftMover))));
    // By now the record is known to hold both the rule fields and all of Path_LiftMover. The
    // single check above takes the larger length: if the rules needed 24 bytes and the struct 28,
    // for instance, the record would have to hold 28. The helper repeats only the smaller
    // requirement.
    if (PlainObjectReady(Type(TlvTypes::LiftMover_68), tlv, tlvInfo, loadMode))
    {
        // On null the call ends quietly, like the other two factories that allocate: no object,
        // and the record is left as it was.
        if (LiftMover* mover = hesk_new<LiftMover>())
        {
            // The constructor gets the record wrapped in a LiftMoverRecord instead of a bare
            // pointer, and unlike ShadowZone and TrapDoor it is given no map. The wrapper is built
            // from whole, so it rests on the full-length check and not on the shorter one inside
            // the helper.
            mover->ctor_4054E0(LiftMoverRecord(whole.Tlv()), static_cast<s32>(tlvInfo.all));
        }
    }
}

void Factory_ChimeLock_4870D0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::ChimeLock_69), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::ChimeLock");
    }
}

void Factory_MeatSack_483790(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::MeatSack_71), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::MeatSack");
    }
}

void Factory_Vorn_4863E0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::Vorn_72), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Vorn");
    }
}

void Factory_FlintLockFire_487640(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::FlintLockFire_73), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::FlintLockFire");
    }
}

void Factory_InvisibleSwitch_481C10(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::InvisibleSwitch_81), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::InvisibleSwitch");
    }
}

void Factory_WorkerQel_485B20(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The plain enumerator Tallek_82 belongs to the worker only; the lift and ring variants have
    // their own numbers, 32 and 50.
    if (PlainObjectReady(Type(TlvTypes::Tallek_82), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::Tallek");
    }
}

void Factory_DoorFlame_481E80(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::DoorFlame_84), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::DoorFlame");
    }
}

void Factory_OneShotSwitchIdSetter_4871D0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // The constant is passed directly because there is no enumerator to put through Type. It has
    // to stay equal to this function's place in sFactoryTable, which is 85.
    if (PlainObjectReady(kOneShotSwitchIdSetterType, tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::OneShotSwitchIdSetter");
    }
}

void Factory_MovingBomb_484E00(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Traced for type 86: in LoadResourcesNow_2 the table calls this function, the helper requests
    // the files and returns false, and the call is over. In the later constructing call the same
    // entry runs again, the files are checked, the helper returns true and the body is entered.
    if (PlainObjectReady(Type(TlvTypes::MovingBomb_86), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::MovingBomb");
    }
}

void Factory_MeatSaw_483F70(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::MeatSaw_88), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::MeatSaw");
    }
}

void Factory_HintFly_4819E0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::HintFly_92), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::HintFly");
    }
}

void Factory_IdSplitter_4875E0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // IdSplitter in the function name and TimerTrigger in the enumerator and class name refer to
    // the same type, number 94. A search for only one of the names misses half of the places.
    if (PlainObjectReady(Type(TlvTypes::TimerTrigger_94), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::TimerTrigger");
    }
}

void Factory_SecurityDoor_487790(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::SecurityDoor_95), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::SecurityDoor");
    }
}

void Factory_GrenadeMachine_487860(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Here too the names differ, GrenadeMachine against BoomMachine, and 97 is the link between
    // them.
    if (PlainObjectReady(Type(TlvTypes::BoomMachine_97), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::BoomMachine");
    }
}

void Factory_LCD_481950(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::LCDScreen_98), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::LCDScreen");
    }
}

void Factory_StatusBoard_487AF0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Type 103 is separate from the LCDScreen type 98, with its own rules and class name, so a
    // change to one display does not carry over to the other.
    if (PlainObjectReady(Type(TlvTypes::LCDStatusBoard_103), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::LCDStatusBoard");
    }
}

void Factory_SwitchStateBooleanLogic_487B80(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::SwitchStateBooleanLogic_104), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::SwitchStateBooleanLogic");
    }
}

void Factory_MusicTrigger_482020(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::MusicTrigger_105), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::MusicTrigger");
    }
}

void Factory_DurgSpawner_4851D0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Like the Grox spawner, this passes its own number and not that of the Durg, type 25, so the
    // rules for 107 alone decide what this record requests.
    if (PlainObjectReady(Type(TlvTypes::DurgSpawner_107), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::DurgSpawner");
    }
}

void Factory_GasCountDown_487BE0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::GasCountDown_108), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::GasCountDown");
    }
}

void Factory_GasEmitter_484110(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::GasEmitter_110), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::GasEmitter");
    }
}

void Factory_ZzzSpawner_487C80(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    if (PlainObjectReady(Type(TlvTypes::ZzzSpawner_111), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::ZzzSpawner");
    }
}

void Factory_BackgroundBostrel_487CE0(Path_TLV* tlv, Map*, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    // Shows what has to stay in step when a plain type is added or renumbered: the entry's
    // position in sFactoryTable, the enumerator's value passed here, and the resource rules for
    // that number. For this type all three are 112.
    if (PlainObjectReady(Type(TlvTypes::BackgroundBostrel_112), tlv, tlvInfo, loadMode))
    {
        Factory_Placeholder("Hesk::BackgroundBostrel");
    }
}

} // namespace Hesk
