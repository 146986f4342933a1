/*
 * Declares the functions that turn a level's path records into objects, or into requests for the
 * resources those objects need, and the table that picks one of them by record type. A caller
 * looks up the record's type, then passes the record, the map, its reference and the mode; the
 * mode alone decides between loading and constructing. Types fall into four groups by how much
 * work they take: nothing, the record itself, one plain object, or special handling. The shared
 * signature lets one table hold them, so a factory with other parameters could not be stored in
 * it. Which files and ids a type needs is kept apart, in Factory_RequestResources and
 * Factory_CheckedResources.
 */
#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

// A forward declaration is enough because the factories take the map by pointer. Code that reaches
// into its members has to include the map's own header.
class Map;

// The record type is the index. The four groups below hold 40, 4, 56 and 16 functions, which
// together give types 0 to 115 one factory apiece. A type from 116 to 255 has a slot but no
// function to call, so it must be ruled out before calling through the table.
inline constexpr s32 kFactoryTableSize = 256;
// Types 0 to 115 have factories; the rest of the table is empty.
inline constexpr s32 kFactoryTypeCount = 116;

// Brings a path record to life, or loads what its object needs: the record, the map, the record's
// reference and the load mode (1 and 2 load, any other value constructs).
using TFactoryFn = void (*)(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode);

// One factory per record type; every present path carries a copy. Constant-initialised, so that the
// level table's static construction finds it filled whatever the order of initialisation.
extern TFactoryFn sFactoryTable[kFactoryTableSize];

// ---- Empty: nothing in any mode (HeskObjectFactory.cpp) ----
void Factory_ContinuePoint_Null_4817D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 0
// The forty types in this group have no case in Factory_RequestResources or
// Factory_CheckedResources either. Giving one of them an object that needs resources therefore
// takes entries in both of those as well as a body for its factory.
void Factory_PathTransition_Null_481720(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 1
void Factory_ContinueZone_Null_481830(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 2
void Factory_DeathDrop_Null_4817B0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 5
void Factory_Null_482E70(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 9
void Factory_Null_483D90(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 10
// The suffixes do not follow the type order here: 482E90 serves type 16 and 482E80 serves type 17.
// The trailing number is the table index, so go by that when filling or changing an entry.
void Factory_Null_482E90(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 16
void Factory_Null_482E80(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 17
void Factory_Null_484640(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 21
void Factory_Null_482EA0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 23
void Factory_StartController_Null_4817E0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 28
void Factory_Null_4817F0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 30
void Factory_Null_487070(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 31
void Factory_Null_482EB0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 33
void Factory_Pulley_Null_481800(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 35
void Factory_YarbStart_Null_481810(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 38
void Factory_Null_486140(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 39
void Factory_HoneyDrip_Null_481820(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 42
void Factory_Null_487080(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 44
void Factory_MovieStone_Null_487430(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 51
// The lower-case null is part of the symbol, so the definition and the table entry have to spell
// it the same way to link.
void Factory_BirdPortalExit_null_486700(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 53
void Factory_InvisibleZone_Null_481840(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 58
void Factory_Null_4870A0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 63
void Factory_Null_481C70(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 64
void Factory_Null_4870B0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 65
void Factory_VornLeftBound_Null_481860(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 74
void Factory_VornRightBound_Null_481870(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 75
void Factory_GroxPersist_Null_4829F0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 77
void Factory_Null_4870C0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 78
void Factory_EnemyStopper_Null_481880(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 79
void Factory_Null_4871C0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 80
void Factory_GroxZCover_Null_481850(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 83
void Factory_MovingBombStopper_Null_484DF0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 87
void Factory_QelPathTrans_Null_4818B0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 89
void Factory_VornNoFall_Null_481890(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 93
void Factory_Null_487440(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 96
void Factory_YarbPathTrans_Null_4818C0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 99
void Factory_Preloader_Null_4817A0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 102
void Factory_SoftLanding_Null_4817C0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 114
void Factory_ResetPath_Null_4818A0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 115

// ---- Record only: the hero's files for using the record; construct resets it (HeskObjectFactory.cpp) ----
void Factory_Edge_481730(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 4
// Types 4, 40 and 100 have files to request but no ids to check, and type 54 has neither. A change
// to what these four load thus has no matching check list to update.
void Factory_YarbWall_487370(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 40
void Factory_BellSong_487450(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 54
void Factory_HandStone_487480(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 100

// ---- Plain object: request, or check, allocate and construct (HeskObjectFactory.cpp) ----
void Factory_Door_481C80(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 6
// Type 7 has no entry among the requests or the checks. The same holds in this group for types 19,
// 68, 81, 85, 92, 94, 104, 105, 110 and 111.
void Factory_ShadowZone_482080(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 7
void Factory_RockSack_483680(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 13
// Type 14's files are requested on level 4 alone; on another level its request case does nothing.
void Factory_ZBall_483890(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 14
void Factory_FallingItem_483940(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 15
void Factory_PullRingRope_483DA0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 18
void Factory_BackgroundAnimation_4840A0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 19
// Type 22's resources depend on a bit field inside the record, which ends 34 bytes in.
// Factory_ResourceFieldsEnd gives that figure, and the record must reach that far before its
// resources are asked for or checked.
void Factory_TimedMine_484650(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 22
// Types 24 and 66 share one set of files and ids and keep the disabling bits at the same offset,
// 80, so both need a record of at least 82 bytes.
void Factory_Grox_482EC0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 24
void Factory_Durg_485030(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 25
void Factory_Switch_485370(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 26
// Type 27 has an id to check but no request of its own, and so have types 41, 62, 67 and 69 in
// this group. Their animations must already be loaded on behalf of something else when the check
// runs.
void Factory_BellHammer_4854B0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 27
void Factory_SecurityOrb_485550(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 29
// The record-type enumerators use other words for some of these: type 32 is LiftTallek_32 there,
// type 82 is Tallek_82 and type 97 is BoomMachine_97. Match a factory to its resource cases by
// number rather than by name.
void Factory_LiftQel_4857D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 32
// Type 34 requests files but has no ids to check. Types 14, 26, 43, 98, 103, 108 and 112 are the
// same in this group.
void Factory_BeeSwarmHole_485E20(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 34
void Factory_HoneySack_485EF0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 36
void Factory_SlingQel_485A30(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 41
void Factory_BeeNest_486150(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 43
void Factory_Mine_4848D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 46
void Factory_Uxb_484B70(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 47
void Factory_Spindrel_4861F0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 48
void Factory_Bat_486630(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 49
void Factory_RingQel_4858F0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 50
// Type 52 looks at a kind stored in the record: kind 2 needs a second bundle and one more file,
// and three extra ids are then checked.
void Factory_BirdPortal_486710(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 52
void Factory_TrapDoor_4868E0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 55
void Factory_RollingBall_486A60(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 56
void Factory_RollingBallStopper_486B90(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 59
void Factory_FootSwitch_486C60(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 60
void Factory_SecurityClaw_486D50(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 61
void Factory_MotionDector_486FD0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 62
void Factory_GroxSpawner_482A00(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 66
void Factory_ElectricWall_4874E0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 67
void Factory_LiftMover_487580(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 68
void Factory_ChimeLock_4870D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 69
void Factory_MeatSack_483790(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 71
void Factory_Vorn_4863E0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 72
void Factory_FlintLockFire_487640(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 73
void Factory_InvisibleSwitch_481C10(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 81
void Factory_WorkerQel_485B20(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 82
void Factory_DoorFlame_481E80(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 84
void Factory_OneShotSwitchIdSetter_4871D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 85
void Factory_MovingBomb_484E00(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 86
void Factory_MeatSaw_483F70(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 88
void Factory_HintFly_4819E0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 92
void Factory_IdSplitter_4875E0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 94
void Factory_SecurityDoor_487790(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 95
void Factory_GrenadeMachine_487860(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 97
void Factory_LCD_481950(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 98
void Factory_StatusBoard_487AF0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 103
void Factory_SwitchStateBooleanLogic_487B80(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 104
void Factory_MusicTrigger_482020(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 105
// Requests the same bundle and file as type 25 and checks the same five ids, in a different order.
// A change to one type's resources normally has to be made to the other's.
void Factory_DurgSpawner_4851D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 107
void Factory_GasCountDown_487BE0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 108
void Factory_GasEmitter_484110(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 110
void Factory_ZzzSpawner_487C80(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 111
void Factory_BackgroundBostrel_487CE0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 112

// ---- Special (HeskObjectFactorySpecial.cpp) ----
void Factory_Hoist_487230(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 3
void Factory_LiftPoint_4820F0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 8
// The names cross over: the enumerator for type 11 is WellLocal_11, and WellExpress_45 belongs to
// the factory below that is marked 45. Both types share one request case and one check case, so
// their files and ids are the same.
void Factory_WellExpress_483340(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 11
void Factory_Dove_4834C0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 12
void Factory_Honey_4844A0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 20
void Factory_JexStart_486050(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 37
void Factory_Well_4834A0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 45
// Types 57 and 76 use the same files and ids as types 24 and 66, but their disabling bits sit at
// offset 26, so 28 bytes of record are enough.
void Factory_GroxLeftBound_482520(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 57
void Factory_Yarb_4873D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 70
void Factory_GroxRightBound_4829D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 76
void Factory_MenuController_481AC0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 90
void Factory_481FB0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 91
void Factory_CreditsController_481A50(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 101
void Factory_LightEffect_484170(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 106
void Factory_RingCancel_4818D0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 109
// Type 113 has no entry among the requests or the checks, and neither have types 37, 91, 101 and
// 109 in this group.
void Factory_KillUnsavedQels_487DA0(Path_TLV* tlv, Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode); // 113

} // namespace Hesk
