/*
 * Turns a path record's type number into a printable name by indexing one table. An entry's
 * position is its number, so numbers without an enumerator keep an empty string, and numbers
 * outside the table give the same empty string. The number -1 lies before the table and is
 * answered on its own.
 */
#include "Map/HeskTlvTypes.hpp"

namespace Hesk {

namespace {

// Indexed by type number; "" where the number has no enumerator.
constexpr const char* kTlvTypeNames[] = {
    "ContinuePoint_0",
    "PathTransition_1",
    "ContinueZone_2",
    "Hoist_3",
    "Edge_4",
    "DeathDrop_5",
    "Door_6",
    "ShadowZone_7",
    "LiftPoint_8",
    "", // 9
    "", // 10
    "WellLocal_11",
    "Dove_12",
    "RockSack_13",
    "ZBall_14",
    "FallingItem_15",
    "", // 16
    "", // 17
    "PullRingRope_18",
    "BackgroundAnimation_19",
    "Honey_20",
    "", // 21
    "TimedMine_22",
    "", // 23
    "Grox_24",
    "Durg_25",
    "Lever_26",
    "BellHammer_27",
    "StartController_28",
    "SecurityOrb_29",
    "", // 30
    "", // 31
    "LiftTallek_32",
    "", // 33
    "BeeSwarmHole_34",
    "Pulley_35",
    "HoneySack_36",
    "JexStart_37",
    "YarbStart_38",
    "", // 39
    "YarbWall_40",
    "SlingTallek_41",
    "HoneyDripTarget_42",
    "Bees_43",
    "", // 44
    "WellExpress_45",
    "Mine_46",
    "UXB_47",
    "Spindrel_48",
    "Bat_49",
    "RingTallek_50",
    "MovieStone_51",
    "BirdPortal_52",
    "BirdPortalExit_53",
    "BellSongStone_54",
    "TrapDoor_55",
    "RollingBall_56",
    "eGroxBoundLeft_57",
    "InvisibleZone_58",
    "RollingBallStopper_59",
    "FootSwitch_60",
    "SecurityClaw_61",
    "MotionDetector_62",
    "", // 63
    "", // 64
    "", // 65
    "GroxSpawner_66",
    "ElectricWall_67",
    "LiftMover_68",
    "ChimeLock_69",
    "Yarb_70",
    "MeatSack_71",
    "Vorn_72",
    "FlintLockFire_73",
    "VornLeftBound_74",
    "VornRightBound_75",
    "eGroxBoundRight_76",
    "eGroxPersist_77",
    "", // 78
    "EnemyStopper_79",
    "", // 80
    "InvisibleSwitch_81",
    "Tallek_82",
    "ZGroxCover_83",
    "DoorFlame_84",
    "", // 85
    "MovingBomb_86",
    "MovingBombStopper_87",
    "MeatSaw_88",
    "TallekPathTrans_89",
    "MenuController_90",
    "", // 91
    "HintFly_92",
    "VornNoFall_93",
    "TimerTrigger_94",
    "SecurityDoor_95",
    "DemoPlaybackStone_96",
    "BoomMachine_97",
    "LCDScreen_98",
    "YarbPathTrans_99",
    "HandStone_100",
    "CreditsController_101",
    "Preloader_102",
    "LCDStatusBoard_103",
    "SwitchStateBooleanLogic_104",
    "MusicTrigger_105",
    "LightEffect_106",
    "DurgSpawner_107",
    "GasCountDown_108",
    "RingCancel_109",
    "GasEmitter_110",
    "ZzzSpawner_111",
    "BackgroundBostrel_112",
    "KillUnsavedQels_113",
    "SoftLanding_114",
    "ResetPath_115",
};
// Held as s16, the type of the number looked up, so the range test compares like with like.
constexpr s16 kTlvTypeNameCount = static_cast<s16>(sizeof(kTlvTypeNames) / sizeof(kTlvTypeNames[0]));
// Numbers 0 to 115 make 116 entries. One entry dropped or added would shift the names after it,
// and this stops the build; two entries swapped would go unnoticed.
static_assert(kTlvTypeNameCount == 116);

} // namespace

// Each path gives a string literal, never null, so callers need neither test nor free it.
const char* TlvTypeName(s16 type)
{
    if (type == static_cast<s16>(TlvTypes::None_m1))
    {
        return "None_m1";
    }
    // The range is tested before the index: 115 gives ResetPath_115, while 116 and -2 give the
    // empty string.
    return type >= 0 && type < kTlvTypeNameCount ? kTlvTypeNames[type] : "";
}

} // namespace Hesk
