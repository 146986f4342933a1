/*
 * Declares the entries that turn a level's records into resource requests or live objects,
 * together with the table that picks the entry for a record. Path::Loader_4DB800 walks the chain
 * of records of one cell, uses each record's mTlvType as the index into the path's factoryTable
 * and calls the entry it finds with the record, the path, a packed reference and the load mode. A
 * null slot, or a kind past the end of the table, is passed over. In mode 0 the record's flags are
 * set before the call, so that a later walk over the same cell does not build it twice. The
 * reference outlives the call: Path::TLV_Reset_4DB8E0 takes it to find the record again.
 */
#pragma once

#include "Core/Types.hpp"
#include "Map/LoadMode.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"

// ---- The factory -------------------------------------------------------------------------------

// The entries, by record kind. In load modes 1 and 2 an entry asks for the resources its object
// will need; in mode 0 it builds the object from the record.
void Factory_ContinuePoint_4D6970(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// The entries share one signature because Loader_4DB800 calls them through TPathFunctionFn. pTlv
// points straight into the Path resource and holds only until the heap moves that block, which an
// allocation inside an entry may cause. Loader_4DB800 therefore works out its own record pointer
// again from the offset after the call.
void Factory_PathTransition_4D68A0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// tlvInfo packs the record's offset from the object block with the level and path numbers. A
// record at offset 0x120 on level 5, path 3 gives TlvOffset 0x120, LevelId 5 and PathId 3. The
// path check refuses offsets above 0xFFFF, so the 16-bit field loses nothing.
void Factory_Hoist_4D9E90(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// In mode 0 the record already carries kFlagExists and kFlagUsedUp when its entry runs. An entry
// cannot read those flags to learn whether the object was there before; Loader_4DB800 has made
// that test already.
void Factory_Edge_4D68C0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// In modes 1 and 2 the flags are neither tested nor set, so a record reaches its entry on each
// such walk, even while its object is alive. Requests made there must bear being repeated.
void Factory_DeathDrop_4D6930(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// Loader_4DB800 does not take the flags back after the call. If an entry builds nothing in mode 0,
// its record stays marked until TLV_Reset_4DB8E0 or Reset_TLVs_4DBCF0 clears it, and later walks
// skip it.
void Factory_Door_4D6F00(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Shadow_4D7200(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_LiftPoint_4D7250(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_ExpressWell_4D7D90(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Dove_4D7E90(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_RockSack_4D8040(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_FallingItem_4D81B0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_PullRingRope_4D8320(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_BackgroundAnimation_4D84F0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_TimedMine_4D87C0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Grox_4D7BC0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Durg_4D8B20(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Switch_4D8CF0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// Entries of this name hold their place in the kind order. Counted from 0 this one is at 18; if it
// were dropped from a list filled by position, records of kind 18 would go to
// Factory_SecurityOrb_4D8D80, which belongs at 19, and every later kind would be off by one as
// well.
void Factory_Null_4D69E0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_SecurityOrb_4D8D80(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Null_4D6A00(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Pulley_4D6A20(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_JexStart_4D9030(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_WellExpress_4D7E60(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Mine_4D8890(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_UXB_4D8960(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Spindrel_4D9190(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_MovieHandStone_4D9F50(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_BirdPortal_4D9AA0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_PortalExit_4D9A80(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_TrapDoor_4D9B90(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_RollingRock_4D9C70(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// An entry cannot count on the other records of its cell having been handled. When Loader_4DB800
// is given a type other than None_m1, it calls only the entry of that kind and steps over the rest
// of the chain.
void Factory_GroxBoundLeft_4D7740(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_InvisibleZone_4D6A40(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_FootSwitch_4D9D00(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_ChantSuppressor_WithArms_4D9E10(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_MotionDetector_4D9E40(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_GroxSpawner_4D79F0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_ElectricWall_4DA020(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_LiftMover_4DA090(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_MeatSack_4D8140(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// After the call Loader_4DB800 reads mFlags and mLength from the record to find the next one. An
// entry must leave the length and kFlagLastInCell as they are, or the walk lands inside a record
// or runs past the end of the chain.
void Factory_Vorn_4D9200(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Null_4DA130(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_VornLeftBound_4D6A80(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_VornRightBound_4D6AA0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_GroxBoundRight_4D79A0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_GroxPersist_4D79D0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_EnemyStopper_4D6AC0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_InvisibleSwitch_4D6E40(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Tallek_4D8EC0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_ZGroxCover_4D6A60(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_DoorFlame_4D70D0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_MovingBomb_4D8A50(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Null_4D8A30(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_MainMenuController_4D6DB0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// Counted from 0 this entry is at 55. Only its position ties it to a record kind, since the
// dispatch goes by number and not by name.
void Factory_4D7160(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Null_4D6AE0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_TimerTrigger_4DA0E0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_SecurityDoor_4DA150(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_GrenadeMachine_4DA1C0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_LCD_4D6CF0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_HandStone_4D9FA0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_CreditsController_4D6D60(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Null_4D6910(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_StatusBoard_4DA3C0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_WheelSyncer_4DA430(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_MusicTrigger_4D71B0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Light_4D8590(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// An entry may end with the path's resource gone. Loader_4DB800 tests for that as soon as the call
// returns and stops, so the remaining records of the cell are not visited in that walk.
void Factory_DurgSpawner_4D8BB0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_GasCountdown_4DA480(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_4D6C50(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_GasEmitter_4D8540(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_ZzzSpawner_4DA500(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Bostrel_4DA550(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_KillUnsavedTalleks_4DA6E0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_SoftLanding_4D6950(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Null_4D6B00(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Water_4DA730(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Null_4DA7C0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_WorkWheel_4D6B20(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Null_4DA850(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_LaughingGas_4DA870(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_FlyingGrox_4D92E0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Wurmel_4D8C30(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// Within one cell the entries run in the order of the chain, not by kind: the walk starts at the
// cell's index entry and moves on by each record's mLength until it meets kFlagLastInCell.
void Factory_Quibbs_4DA950(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_SlamDoor_4DA9C0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_LevelLoader_4D6BB0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_DemoSpawnPoint_4D6990(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Teleporter_4DAA90(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_QuibbSpawner_4DAB50(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Drill_4DABC0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_ColorfulMeter_4DAC60(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_FlyingGroxSpawner_4D9440(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_MineCar_4DACD0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_BoneBag_4D80B0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_ExplosionSet_4DADC0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_MultiSwitchController_4D6C00(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// Loader_4DB800 passes neither a null record nor a null path: it returns before the walk when the
// path has no data or no resource, or when the cell lies outside the grid.
void Factory_StatusLight_4DA7E0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_SlapLock_4DAF20(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_SpindrelWebLine_4D9120(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_Alarm_4DAF90(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_BrewMachine_4DA2B0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_VornSpawner_4D9270(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_NakedGrox_4D95A0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_GroxGetPants_4D9700(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_GroxGetWings_4D9900(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// An object that keeps tlvInfo can hand it to TLV_Reset_4DB8E0. With 0 for both bSetExists and
// bSetUsedUp the record may be built again; with 1 for both it stays out. A state of -1 leaves
// mTlvState alone. The call does nothing when the reference names a level other than the current
// one.
void Factory_Greeter_4DAFE0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_NakedGroxButton_4DB100(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_BostrelSwitch_4DA670(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_DoorBlocker_4DAAE0(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
void Factory_TorturedTallek_4D8430(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);
// The last entry, at 111, which is kFactoryEntryCount - 1. A further entry would take slot 112, so
// the count and the table have to grow together, and the paths' copies must be made from the grown
// table. Until then a record of kind 112 finds a null slot and builds nothing, though a walk in
// mode 0 still marks it.
void Factory_TrainDoor_4D6E90(Path_TLV* pTlv, Path* pPath, TlvItemInfoUnion tlvInfo, LoadMode loadMode);

// Builds the laughing gas unless a gas object exists already (one at a time).
void Create_Gas_4DA8B0(Layer layer, s32 kind, Path_TLV* pTlv, TlvItemInfoUnion tlvInfo);

// Slots 0 to 111 hold the entries, in kind order.
inline constexpr s32 kFactoryEntryCount = 112;

// Slot k builds records of kind k; slots 112 to 255 are empty. Every path's factory table is a copy.
extern const TPathFunctionFn kObjectFactoryTable[kFactoryTableSize];
