#pragma once

#include "Core/Types.hpp"
#include "Map/LoadMode.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Map/TlvItemInfoUnion.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

class PathRecordIndex;

// The record kinds; the value is also the index of the kind's factory in a path's factory table.
enum class TlvTypes : s16
{
    None_m1 = -1,
    ContinuePoint_0 = 0,
    PathTransition_1 = 1,
    Hoist_2 = 2,
    Edge_3 = 3,
    DeathDrop_4 = 4,
    Door_5 = 5,
    Shadow_6 = 6,
    LiftPoint_7 = 7,
    ExpressWell_8 = 8,
    Dove_9 = 9,
    RockSack_10 = 10,
    FallingItem_11 = 11,
    PullRingRope_12 = 12,
    BackgroundAnimation_13 = 13,
    TimedMine_14 = 14,
    Grox_15 = 15,
    Durg_16 = 16,
    Switch_17 = 17,
    Null_18 = 18,
    SecurityOrb_19 = 19,
    Null_20 = 20,
    Pulley_21 = 21,
    JexStart_22 = 22,
    WellExpress_23 = 23,
    Mine_24 = 24,
    UXB_25 = 25,
    Spindrel_26 = 26,
    MovieHandStone_27 = 27,
    BirdPortal_28 = 28,
    PortalExit_29 = 29,
    TrapDoor_30 = 30,
    RollingRock_31 = 31,
    GroxBoundLeft_32 = 32,
    InvisibleZone_33 = 33,
    FootSwitch_34 = 34,
    ChantSuppressor_WithArms_35 = 35,
    MotionDetector_36 = 36,
    GroxSpawner_37 = 37,
    ElectricWall_38 = 38,
    LiftMover_39 = 39,
    MeatSack_40 = 40,
    Vorn_41 = 41,
    Null_42 = 42,
    VornLeftBound_43 = 43,
    VornRightBound_44 = 44,
    GroxBoundRight_45 = 45,
    GroxPersist_46 = 46,
    EnemyStopper_47 = 47,
    InvisibleSwitch_48 = 48,
    Tallek_49 = 49,
    ZGroxCover_50 = 50,
    DoorFlame_51 = 51,
    MovingBomb_52 = 52,
    Null_53 = 53,
    MainMenuController_54 = 54,
    Unused_55 = 55,
    Null_56 = 56,
    TimerTrigger_57 = 57,
    SecurityDoor_58 = 58,
    GrenadeMachine_59 = 59,
    LCD_60 = 60,
    HandStone_61 = 61,
    CreditsController_62 = 62,
    Null_63 = 63,
    StatusBoard_64 = 64,
    WheelSyncer_65 = 65,
    MusicTrigger_66 = 66,
    Light_67 = 67,
    DurgSpawner_68 = 68,
    GasCountdown_69 = 69,
    Unused_70 = 70,
    GasEmitter_71 = 71,
    ZzzSpawner_72 = 72,
    Bostrel_73 = 73,
    KillUnsavedTalleks_74 = 74,
    SoftLanding_75 = 75,
    Null_76 = 76,
    Water_77 = 77,
    Null_78 = 78,
    WorkWheel_79 = 79,
    Null_80 = 80,
    LaughingGas_81 = 81,
    FlyingGrox_82 = 82,
    Wurmel_83 = 83,
    Quibbs_84 = 84,
    SlamDoor_85 = 85,
    LevelLoader_86 = 86,
    DemoSpawnPoint_87 = 87,
    Teleporter_88 = 88,
    QuibbSpawner_89 = 89,
    Drill_90 = 90,
    ColorfulMeter_91 = 91,
    FlyingGroxSpawner_92 = 92,
    MineCar_93 = 93,
    BoneBag_94 = 94,
    ExplosionSet_95 = 95,
    MultiSwitchController_96 = 96,
    StatusLight_97 = 97,
    SlapLock_98 = 98,
    SpindrelWebLine_99 = 99,
    Alarm_100 = 100,
    BrewMachine_101 = 101,
    VornSpawner_102 = 102,
    NakedGrox_103 = 103,
    GroxGetPants_104 = 104,
    GroxGetWings_105 = 105,
    Greeter_106 = 106,
    NakedGroxButton_107 = 107,
    BostrelSwitch_108 = 108,
    DoorBlocker_109 = 109,
    TorturedTallek_110 = 110,
    TrainDoor_111 = 111,
};

// The 16-byte head of every path record, followed by the payload of its kind. Records are walked
// in place in their path's "Path" resource.
struct Path_TLV
{
    static constexpr u8 kFlagExists = 0x01;     // its object exists
    static constexpr u8 kFlagUsedUp = 0x02;     // not created again
    static constexpr u8 kFlagLastInCell = 0x04; // last record of its cell's chain

    u8 mFlags;
    u8 mTlvState; // kept by the object across its destruction and re-creation
    s16 mLength;  // head included
    TlvTypes mTlvType;
    u16 mUnused;
    PSX_Point mTopLeft;     // both corners are inside the record's rectangle
    PSX_Point mBottomRight;
};
static_assert(sizeof(Path_TLV) == 16);

// The current path's records. A "Path" resource is checked the first time it becomes current or is
// fetched to mark a record, so every walk afterwards stays inside it; what the check found is kept
// while the heap keeps the block under its handle, and a block that takes the handle over is checked
// anew. Kept with the check, an index of each chain's records by kind lets a search for one kind
// pass over the others.
class Path
{
public:
    void ctor_4DB170();
    void dtor_4DB1A0();
    void Free_4DB1C0();
    // Fatal when the data or the resource is malformed.
    void Init_4DB200(const PathData* pPathData, LevelIds level, s16 path, s16 camera, u8** ppPathRes);

    // Passes the records of a cell to their kinds' factories; a cell outside the grid has none.
    void Loader_4DB800(s16 xpos, s16 ypos, LoadMode loadMode, TlvTypes typeToLoad);

    Path_TLV* Get_First_TLV_For_Offsetted_Camera_4DB610(s16 dx, s16 dy);
    static Path_TLV* Next_TLV_4DB6A0(Path_TLV* pTlv);
    Path_TLV* TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes type, s16 dx);
    static Path_TLV* TLV_Next_Of_Type_4DB720(Path_TLV* pTlv, TlvTypes type);
    Path_TLV* TLV_Get_At_4DB4B0(s16 x1, s16 y1, s16 x2, s16 y2, TlvTypes type);
    Path_TLV* TLV_Get_At_4DB290(Path_TLV* pAfter, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2);

    // Null unless the reference names a record start of the current level and path.
    Path_TLV* TLV_From_Offset_Lvl_Cam_4DB770(u32 tlvInfo);
    u32 TLVInfo_From_TLVPtr_4DB7C0(Path_TLV* pTlv);

    // Marks a record of any path of the map's current level; a reference that names no record
    // does nothing.
    static void TLV_Reset_4DB8E0(u32 tlvInfo, s16 state, s8 bSetExists, s8 bSetUsedUp);
    // Frees every record of a path of the map's current level.
    static void Reset_TLVs_4DBCF0(u16 pathId);
    static void Start_Sounds_For_Objects_In_Camera_4CBAF0(CameraPos pos, s16 dx, s16 dy);

    s16 pathLevel = 0;
    s16 pathNumber = 0;
    s16 pathCamera = 0;
    u16 cellsAcross = 0;
    u16 cellsDown = 0;
    const PathData* currentPathData = nullptr;
    u8** pathResource = nullptr; // holds one reference

private:
    // The index entry of the cell holding a centre given as twice its coordinates; -1 when that cell
    // has no records or lies outside the grid.
    s32 CellEntryAtCentre(s32 sumX, s32 sumY) const;
    // Its first record, or null.
    Path_TLV* FirstRecordAtCentre(s32 sumX, s32 sumY) const;
    // The index kept with the check of the block under pathResource, or null (a handle from outside
    // the heap, or a block not checked with this object offset): then the chains are walked.
    const PathRecordIndex* RecordIndex();
    const PathRecordIndex* FindRecordIndex();
    // TLV_Get_At_4DB4B0's search after a record that is not the last of its chain.
    Path_TLV* OfKindAfter(Path_TLV* pTlv, TlvTypes type, s32 left, s32 top, s32 right, s32 bottom);

    // The index last found; used while it still describes the block. Indexes stay where they are.
    const PathRecordIndex* mRecordIndex = nullptr;
};

extern Path* sPath_dword_BB47C0;
