/*
 * Drives the hero as a state machine: the number in mCurrentMotion picks a handler from a table,
 * and the handler reads input, moves him along a collision line or through the air, and writes the
 * next number. Update_449DC0 calls that handler once a frame, then settles what follows from it:
 * hits, a delayed voice, the new animation, timed powers and the restart save. A handler therefore
 * need not set frames itself, since the update compares the motion before and after. The animation
 * ids, handlers, names and resource slot ranges all go by the same motion number and must change
 * together. Globals hold the active hero, with a placeholder when there is none, and the character
 * under control.
 */
#include "Hero/Jex.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/Grid.hpp"
#include "Core/LedgeGrabDirection.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/StaticData.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/InvisibleEffect.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Shadow.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Hazards/BoomMachine.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hazards/ThrowableTotalIndicator.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Mechanisms/PullRingRope.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Menus/QwCheat.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <new>
#include <string>

using namespace JexMotionSupport;

namespace {

// The placeholder: a hero's worth of memory holding a default-initialised hero that no constructor
// builds and no destructor touches. It is in no list and holds no id.
alignas(Jex) unsigned char sJexPlaceholderStorage[sizeof(Jex)];

Jex* MakePlaceholder()
{
    // Placement new puts the object into static storage, so no heap memory is involved and the
    // pointer must not be deleted.
    return new (sJexPlaceholderStorage) Jex();
}

// The same id that sJex_motion_anim_ids gives motions 0 and 3. Both lie in slot 1, which is why
// the constructor starts the animation from that slot while the first motion is 3.
constexpr s16 kStandingAnimId = 271;
constexpr s32 kMaxAnimWidth = 135;
constexpr s32 kMaxAnimHeight = 80;
constexpr s16 kHeroLayer = 32;
// With kStartYOffset this places a new hero relative to the current camera; he begins in the fall
// motion and finds his floor from there.
constexpr s32 kStartGridColumn = 4;
constexpr s32 kStartYOffset = 120;

// Bits 10 to 18 of the pressed word, nine commands. A press of one of them sends the idle hero to
// motion 11 with the whole word kept in mInputLatch.
constexpr s32 kSpeechBits = 0x7FC00;
// The low four bits of the held word; fly mode moves while one of them is down.
constexpr u32 kDirectionBits = 0xF;

// Resources construction loads (and keeps) besides the animation slots.
struct OwnedResource
{
    const char* file;
    s32 id;
};
// Two ids from one file. They are also the ids of animation slots 7 and 6, so the blocks kept here
// are the ones those slots look up later.
constexpr OwnedResource kBundleResources[] = {{"JEXNOYRB.BND", 20}, {"JEXNOYRB.BND", 19}};
// Slot 0 is filled from this file, both in the constructor and in Load_Basic_Resources_44D460.
constexpr const char* kBasicFile = "JEXBSIC.BAN";
constexpr s32 kBasicResId = 10;
constexpr s32 kBloodAnimId = 516;
// The animation of most of the well motions, for example 76 and 79. Its record tells the
// constructor which file slot 15 needs.
constexpr s32 kWellAnimId = 92;
constexpr s32 kWellSlot = 15;
// The ids of slots 13, 10, 16 and 9. Construction asks for their files but leaves those slots
// null; MotionToAnimResource_44AAB0 fills a slot when a motion calls for it.
constexpr OwnedResource kLoadedNotKept[] = {
    {"JEXEDGE.BAN", 43}, {"JEXKNFD.BAN", 27}, {"JEXOMM.BAN", 48}, {"JEXKNBK.BAN", 26}};
constexpr OwnedResource kOwnedResources[] = {
    {"OMMFLARE.BAN", 312}, {"SQBSMK.BAN", 354}, {"DUST.BAN", 303},
};
constexpr OwnedResource kShadowResource = {"SHADOW.BAN", 2035};
constexpr OwnedResource kLaterOwnedResources[] = {{"DEADFLR.BAN", 349}, {"DOVBASIC.BAN", 60}, {"SPOTLITE.BAN", 316}};

constexpr s16 kRingSound = 17;
constexpr s16 kRingVolume = 25;
constexpr s32 kRingPitch = 2650;
// Tested as the global frame modulo 32, so rings come at frames such as 64 and 96, however long
// ago the power was gained.
constexpr s32 kRingEveryFrames = 32;
// The chant's sequence-table row, and the sound of a throwable picked up.
constexpr u16 kChantSeqRow = 10;
constexpr s16 kPickUpSound = 28;
// How long the healing power lasts once both entry flags have been collected; see the end of
// Update_449DC0.
constexpr s32 kHealingPowerFrames = 200000;
// The power is given on this level, after it has been entered once from kHealingFromLevelA and
// once from kHealingFromLevelB, in either order.
constexpr s16 kHealingLevel = 2;
constexpr s16 kHealingFromLevelA = 7;
constexpr s16 kHealingFromLevelB = 11;
// The current level before a first level is loaded. Coming from it does not count as leaving a
// level, so throwables and the fart power are kept.
constexpr s16 kNoLevel = -1;
constexpr s16 kFirstLevel = 1;
constexpr s32 kFirstLevelVoice = 3;
constexpr s32 kFirstLevelVoiceDelay = 35;

// Worker voices the hero says by himself.
constexpr s16 kVoiceLaugh = 5;
constexpr s16 kVoiceComfort = 8;
constexpr s16 kVoiceSad = 14;
constexpr s16 kVoiceHappy = 28;
constexpr s16 kVoiceLoudVolume = 80;
// The third worker event that saddens the hero; it has no name of its own.
constexpr s16 kEventSaddening = 15;

// Counted from the start of the path record, header included. It equals kSoftLandingSwitchOffset,
// but the two belong to different record types and may not be merged.
constexpr u8 kWellScaleOffset = 16;
constexpr u8 kSoftLandingSwitchOffset = 16;

// The record's scale field matches the sprite scale: 0 with 1.0, 1 with 0.5.
bool WellScaleMatches(const Path_TLV* pWell, FixedPoint spriteScale)
{
    // A field other than 0 or 1 matches nothing, nor does a sprite scale other than 1.0 or 0.5, so
    // a hero in between cannot enter a well.
    const s16 scale = ReadRecordField<s16>(pWell, kWellScaleOffset);
    return (scale == 0 && FP_Equal(spriteScale, FP(1))) || (scale == 1 && FP_Equal(spriteScale, FP_FromDouble(0.5)));
}

u8** LoadedAnim(s32 resourceId, u16 addUseCount)
{
    // With addUseCount 1 the caller takes a reference and owes a FreeResource_49C330; with 0 it
    // merely asks whether the block is there. Null means it is not loaded.
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId),
                                                     addUseCount, 0);
}

// Loads the file unless a block of the id is loaded already.
void LoadIfAbsent(const char* file, s32 resourceId)
{
    // The query adds no use count. Whoever wants to hold the block afterwards has to call
    // LoadedAnim with 1 or add it to the object's resources.
    if (!LoadedAnim(resourceId, 0))
    {
        ResourceManager::LoadResourceFile_49C170(file, nullptr);
    }
}

} // namespace

// Stands for "no hero", so readers of the active hero get an object instead of null. dtor_44B380
// recognises it by this pointer.
Jex* spJex_554D5C = MakePlaceholder();
// Initialisers in one source file run in order of definition, so spJex_554D5C is set by now. Moved
// above it, this pointer would start as null.
Jex* sActiveHero_5C1B68 = spJex_554D5C;
BaseGameObject* sControlledCharacter_5C1B8C = nullptr;

// Rows begin with a level number, followed by the colour; SetTint_425600 gets the level along with
// the table. The row with -1 closes it and has to stay last.
const TintEntry sJexTintTable[] = {
    {1, 102, 102, 102}, {2, 102, 102, 80},  {3, 120, 90, 120},  {4, 102, 70, 90},   {5, 120, 102, 82},
    {6, 102, 102, 102}, {7, 102, 70, 90},   {8, 102, 102, 102}, {9, 102, 102, 102}, {10, 102, 102, 102},
    {11, 120, 90, 120}, {12, 120, 102, 82}, {13, 102, 102, 102}, {14, 120, 90, 80}, {-1, 102, 102, 102},
};

// Indexed by resource slot, in the same order as sJexAnimFileNames: slot 12 is id 42 and
// JEXHOIST.BAN. Jex_MotionResourceSlot returns the index.
const std::array<s32, Jex::kAnimResourceSlots> sJexAnimResourceIds = {
    10, 55, 11, 12, 13, 14, 19, 20, 21, 26, 27, 28, 42, 43, 45, 47, 48, 53, 113, 117, 515, 118,
};

// After construction these names serve the fatal message for a missing block; a motion change
// takes a block that is already loaded and does not read the file.
const std::array<const char*, Jex::kAnimResourceSlots> sJexAnimFileNames = {
    "JEXBASIC.BAN", "JEXBSIC1.BAN", "JEXPULL.BAN",  "JEXPICK.BAN", "JEXBOMB.BAN",  "JEXTHROW.BAN",
    "JEXSMASH.BAN", "JEXFALL.BAN",  "JEXSTONE.BAN", "JEXKNBK.BAN", "JEXKNFD.BAN",  "JEXKNOKZ.BAN",
    "JEXHOIST.BAN", "JEXEDGE.BAN",  "JEXDOOR.BAN",  "JEXWELL.BAN", "JEXOMM.BAN",   "JEXLIFT.BAN",
    "JEXCAR.BAN",   "JEXMORPH.BAN", "JEXWORK.BAN",  "JEXGAS.BAN",
};

// Maps a motion to the slot whose file holds its frames, or -1 for a number outside 0 to 129. The
// ranges are scanned upwards and the first one whose end is not below the motion wins: 71 passes
// the ends 11, 64 and 70, stops at 74 and gives slot 9.
s16 Jex_MotionResourceSlot(s16 motion)
{
    struct Range
    {
        // The last motion of the range, inclusive; the range starts just after the previous
        // entry's end.
        s16 last;
        s16 slot;
    };
    // Must stay sorted by last. An entry out of order would be hidden by a larger end before it,
    // and its motions would get the wrong file.
    static constexpr Range kRanges[] = {
        {11, 1},  {64, 0},   {70, 12},  {74, 9},   {83, 15},  {84, 6},   {85, 7},   {90, 8},   {98, 13},
        {99, 2},  {100, 4},  {103, 10}, {108, 5},  {110, 11}, {111, 3},  {113, 16}, {115, 14}, {118, 18},
        {120, 19}, {125, 17}, {128, 20}, {129, 21},
    };
    // Without this test a negative motion would satisfy the first range and come back as slot 1.
    if (motion < 0)
    {
        return -1;
    }
    for (const Range& range : kRanges)
    {
        if (motion <= range.last)
        {
            return range.slot;
        }
    }
    // Reached for motions above 129, the end of the last range.
    return -1;
}

// Motion 103 shows the knock-forward animation of its own file.
const std::array<s32, Jex::kMotionCount> sJex_motion_anim_ids = {
    271, 375, 354, 271, 356, 357, 355, 350, 352, 351, // 0-9
    353, 82,  83,  270, 268, 269, 269, 259, 261, 349, // 10-19
    34,  35,  75,  73,  74,  276, 277, 55,  53,  54,  // 20-29
    280, 279, 84,  275, 282, 76,  282, 262, 33,  372, // 30-39
    346, 348, 366, 367, 368, 369, 370, 371, 361, 362, // 40-49
    363, 364, 365, 85,  86,  87,  259, 259, 259, 259, // 50-59
    259, 88,  283, 80,  81,  52,  49,  48,  48,  51,  // 60-69
    50,  273, 266, 67,  57,  94,  92,  92,  93,  92,  // 70-79
    92,  93,  92,  92,  36,  265, 47,  45,  46,  47,  // 80-89
    45,  373, 373, 42,  43,  44,  89,  90,  91,  274, // 90-99
    79,  272, 58,  272, 68,  72,  69,  70,  71,  38,  // 100-109
    39,  56,  256, 257, 40,  41,  65,  65,  66,  78,  // 110-119
    77,  63,  62,  59,  64,  60,  378, 376, 377, 37,  // 120-129
};

// The index is the motion number, so an entry added or dropped in the middle shifts the ones after
// it. Update_449DC0 checks the range before it calls through this table.
const std::array<Jex::TJexMotionFn, Jex::kMotionCount> sJex_motion_table = {
    &Jex::Motion_0_Idle_44EEB0, &Jex::Motion_1_WalkLoop_44FBA0, &Jex::Motion_2_StandingTurn_451830,
    &Jex::Motion_3_Fall_459B60, &Jex::Motion_4_WalkToIdle_44FFC0, &Jex::Motion_5_MidWalkToIdle_450080,
    &Jex::Motion_6_WalkBegin_44FEE0, &Jex::Motion_7_Speak_45B140, &Jex::Motion_8_Speak_45B160,
    &Jex::Motion_9_Speak_45B180, &Jex::Motion_10_Fart_45B1A0, &Jex::Motion_11_ToSpeak_45B0A0,
    &Jex::Motion_12_Null_4569C0, &Jex::Motion_13_HoistBegin_452B20, &Jex::Motion_14_HoistIdle_452440,
    &Jex::Motion_15_HoistLand_452BA0, &Jex::Motion_16_LandSoft_45A360, &Jex::Motion_17_CrouchIdle_456BC0,
    &Jex::Motion_18_CrouchToStand_454600, &Jex::Motion_19_StandToCrouch_453DC0, &Jex::Motion_20_CrouchSpeak_454550,
    &Jex::jMotion_21_ToCrouchSpeak_4545E0, &Jex::Motion_22_RollBegin_4539A0, &Jex::Motion_23_RollLoop_453A90,
    &Jex::Motion_24_453D00, &Jex::Motion_25_RunSlideStop_451330, &Jex::Motion_26_RunTurn_451500,
    &Jex::Motion_27_HopBegin_4521C0, &Jex::Motion_28_HopMid_451C50, &Jex::Motion_29_HopLand_4523D0,
    &Jex::Motion_30_RunJumpBegin_4532E0, &Jex::Motion_31_RunJumpMid_452C10, &Jex::Motion_32_RunJumpLand_453460,
    &Jex::Motion_33_RunLoop_4508E0, &Jex::Motion_34_DunnoBegin_44ECF0, &Jex::Motion_35_DunnoEnd_44ED10,
    &Jex::Motion_36_Null_45BC50, &Jex::Motion_37_CrouchTurn_454390, &Jex::jMotion_38_RunToRoll_453A70,
    &Jex::Motion_39_StandingToRun_450D40, &Jex::Motion_40_SneakLoop_450550, &Jex::Motion_41_WalkToSneak_450250,
    &Jex::Motion_42_SneakToWalk_4503D0, &Jex::Motion_43_MidWalkToSneak_450380, &Jex::Motion_44_MidSneakToWalk_450500,
    &Jex::Motion_45_SneakBegin_4507A0, &Jex::Motion_46_SneakToIdle_450870, &Jex::jMotion_47_MidSneakToIdle_4508C0,
    &Jex::Motion_48_WalkToRun_4500A0, &Jex::Motion_49_MidWalkToRun_450200, &Jex::Motion_50_RunToWalk_450E20,
    &Jex::Motion_51_MidRunToWalk_450F50, &Jex::Motion_52_RunTurnToRun_451710, &Jex::Motion_53_RunTurnToWalk_451800,
    &Jex::Motion_54_RunJumpLandRun_4538F0, &Jex::Motion_55_RunJumpLandWalk_453970, &Jex::Motion_56_DeathDropFall_4591F0,
    &Jex::Motion_57_Dead_4589A0, &Jex::Motion_58_DeadPre_4593E0, &Jex::Motion_59_Null_459450,
    &Jex::Motion_60_Unused_4A3200, &Jex::Motion_61_TurnToRun_456530, &Jex::Motion_62_Punch_454750,
    &Jex::Motion_63_Sorry_454670, &Jex::Motion_64_AfterSorry_454730, &Jex::Motion_65_LedgeAscend_4548E0,
    &Jex::Motion_66_LedgeDescend_454970, &Jex::Motion_67_LedgeHang_454E20, &Jex::Motion_68_ToOffScreenHoist_454B80,
    &Jex::Motion_69_LedgeHangWobble_454EF0, &Jex::Motion_70_RingRopePullHang_455AF0, &Jex::Motion_71_Knockback_455090,
    &Jex::Motion_72_KnockbackGetUp_455340, &Jex::Motion_73_PushWall_4553A0, &Jex::Motion_74_RollingKnockback_455290,
    &Jex::Motion_75_JumpIntoWell_45C7B0, &Jex::Motion_76_ToInsideOfAWellLocal_45CA40,
    &Jex::Motion_77_ToWellShotOut_45D130, &Jex::Motion_78_WellBegin_45C810, &Jex::Motion_79_InsideWellLocal_45CA60,
    &Jex::Motion_80_WellShotOut_45D150, &Jex::jMotion_81_WellBegin_4017F8, &Jex::Motion_82_InsideWellExpress_45CC80,
    &Jex::Motion_83_WellExpressShotOut_45CF70, &Jex::Motion_84_FallLandDie_45A420, &Jex::jMotion_85_Fall_455070,
    &Jex::Motion_86_HandstoneBegin_45BD00, &Jex::Motion_87_HandstoneEnd_45C4F0,
    &Jex::Motion_88_GrenadeMachineUse_45C510, &Jex::Motion_89_BrewMachineBegin_4584C0,
    &Jex::Motion_90_BrewMachineEnd_4585B0, &Jex::Motion_91_FallingFromGrab_4557B0,
    &Jex::Motion_92_ForceDownFromHoist_455800, &Jex::Motion_93_WalkOffEdge_455970, &Jex::Motion_94_RunOffEdge_4559A0,
    &Jex::Motion_95_SneakOffEdge_4559C0, &Jex::Motion_96_HopToFall_4559E0, &Jex::Motion_97_RunJumpToFall_455A80,
    &Jex::Motion_98_RollOffEdge_455AA0, &Jex::Motion_99_LeverUse_455AC0, &Jex::Motion_100_SlapBomb_455B60,
    &Jex::Motion_101_KnockForward_455420, &Jex::Motion_102_RollingKnockForward_455310,
    &Jex::jMotion_103_KnockForwardGetUp_455380, &Jex::Motion_104_RockThrowStandingHold_455DF0,
    &Jex::Motion_105_RockThrowStandingThrow_456460, &Jex::Motion_106_RockThrowStandingEnd_455F20,
    &Jex::Motion_107_RockThrowCrouchingHold_454410, &Jex::Motion_108_RockThrowCrouchingThrow_454500,
    &Jex::Motion_109_ZShotRolling_455550, &Jex::Motion_110_ZShot_455670, &Jex::Motion_111_PickupItem_4564A0,
    &Jex::Motion_112_Chant_45B1C0, &Jex::Motion_113_ChantEnd_45BBE0, &Jex::Motion_114_DoorEnter_459470,
    &Jex::Motion_115_DoorExit_459A40, &Jex::Motion_116_MineCarEnter_458780, &Jex::Motion_117_InMineCar_4587C0,
    &Jex::Motion_118_MineCarExit_458890, &Jex::Motion_119_ToVortaal_45A990, &Jex::Motion_120_EndVortaal_45AB00,
    &Jex::Motion_121_LiftGrabBegin_45A600, &Jex::Motion_122_LiftGrabEnd_45A670, &Jex::Motion_123_LiftGrabIdle_45A6A0,
    &Jex::Motion_124_LiftUseUp_45A780, &Jex::Motion_125_LiftUseDown_45A7B0, &Jex::Motion_126_TurnWheelBegin_456700,
    &Jex::Motion_127_TurnWheelLoop_456750, &Jex::Motion_128_TurnWheelEnd_4569A0,
    &Jex::Motion_129_PoisonGasDeath_4565C0,
};

// In the same order as sJex_motion_table. A new motion needs an entry here, a handler, an
// animation id and a place in the slot ranges.
const std::array<const char*, Jex::kMotionCount> sJex_motion_names = {
    "Motion_0_Idle_44EEB0", "Motion_1_WalkLoop_44FBA0", "Motion_2_StandingTurn_451830", "Motion_3_Fall_459B60",
    "Motion_4_WalkToIdle_44FFC0", "Motion_5_MidWalkToIdle_450080", "Motion_6_WalkBegin_44FEE0",
    "Motion_7_Speak_45B140", "Motion_8_Speak_45B160", "Motion_9_Speak_45B180", "Motion_10_Fart_45B1A0",
    "Motion_11_Speak_45B0A0", "Motion_12_Null_4569C0", "Motion_13_HoistBegin_452B20", "Motion_14_HoistIdle_452440",
    "Motion_15_HoistLand_452BA0", "Motion_16_LandSoft_45A360", "Motion_17_CrouchIdle_456BC0",
    "Motion_18_CrouchToStand_454600", "Motion_19_StandToCrouch_453DC0", "Motion_20_CrouchSpeak_454550",
    "jMotion_21_ToCrouchSpeak_4545E0", "Motion_22_RollBegin_4539A0", "Motion_23_RollLoop_453A90",
    "Motion_24_453D00", "Motion_25_RunSlideStop_451330", "Motion_26_RunTurn_451500", "Motion_27_HopBegin_4521C0",
    "Motion_28_HopMid_451C50", "Motion_29_HopLand_4523D0", "Motion_30_RunJumpBegin_4532E0",
    "Motion_31_RunJumpMid_452C10", "Motion_32_RunJumpLand_453460", "Motion_33_RunLoop_4508E0",
    "Motion_34_DunnoBegin_44ECF0", "Motion_35_DunnoEnd_44ED10", "Motion_36_Null_45BC50",
    "Motion_37_CrouchTurn_454390", "jMotion_38_RunToRoll_453A70", "Motion_39_StandingToRun_450D40",
    "Motion_40_SneakLoop_450550", "Motion_41_WalkToSneak_450250", "Motion_42_SneakToWalk_4503D0",
    "Motion_43_MidWalkToSneak_450380", "Motion_44_MidSneakToWalk_450500", "Motion_45_SneakBegin_4507A0",
    "Motion_46_SneakToIdle_450870", "jMotion_47_MidSneakToIdle_4508C0", "Motion_48_WalkToRun_4500A0",
    "Motion_49_MidWalkToRun_450200", "Motion_50_RunToWalk_450E20", "Motion_51_MidRunToWalk_450F50",
    "Motion_52_RunTurnToRun_451710", "Motion_53_RunTurnToWalk_451800", "Motion_54_RunJumpLandRun_4538F0",
    "Motion_55_RunJumpLandWalk_453970", "Motion_56_DeathDropFall_4591F0", "Motion_57_Dead_4589A0",
    "Motion_58_DeadPre_4593E0", "Motion_59_Null_459450", "Motion_60_Unused_4A3200", "Motion_61_TurnToRun_456530",
    "Motion_62_Punch_454750", "Motion_63_Sorry_454670", "Motion_64_AfterSorry_454730",
    "Motion_65_LedgeAscend_4548E0", "Motion_66_LedgeDescend_454970", "Motion_67_LedgeHang_454E20",
    "Motion_68_ToOffScreenHoist_454B80", "Motion_69_LedgeHangWobble_454EF0", "Motion_70_RingRopePullHang_455AF0",
    "Motion_71_Knockback_455090", "Motion_72_KnockbackGetUp_455340", "Motion_73_PushWall_4553A0",
    "Motion_74_RollingKnockback_455290", "Motion_75_JumpIntoWell_45C7B0", "Motion_76_ToInsideOfAWellLocal_45CA40",
    "Motion_77_ToWellShotOut_45D130", "Motion_78_WellBegin_45C810", "Motion_79_InsideWellLocal_45CA60",
    "Motion_80_WellShotOut_45D150", "jMotion_81_WellBegin_4017F8", "Motion_82_InsideWellExpress_45CC80",
    "Motion_83_WellExpressShotOut_45CF70", "Motion_84_FallLandDie_45A420", "jMotion_85_Fall_455070",
    "Motion_86_HandstoneBegin_45BD00", "Motion_87_HandstoneEnd_45C4F0", "Motion_88_GrenadeMachineUse_45C510",
    "Motion_89_BrewMachineBegin_4584C0", "Motion_90_BrewMachineEnd_4585B0", "Motion_91_FallingFromGrab_4557B0",
    "Motion_92_ForceDownFromHoist_455800", "Motion_93_WalkOffEdge_455970", "Motion_94_RunOffEdge_4559A0",
    "Motion_95_SneakOffEdge_4559C0", "Motion_96_HopToFall_4559E0", "Motion_97_RunJumpToFall_455A80",
    "Motion_98_RollOffEdge_455AA0", "Motion_99_LeverUse_455AC0", "Motion_100_SlapBomb_455B60",
    "Motion_101_KnockForward_455420", "Motion_102_RollingKnockForward_455310", "jMotion_103_KnockForwardGetUp_455380",
    "Motion_104_RockThrowStandingHold_455DF0", "Motion_105_RockThrowStandingThrow_456460",
    "Motion_106_RockThrowStandingEnd_455F20", "Motion_107_RockThrowCrouchingHold_454410",
    "Motion_108_RockThrowCrouchingThrow_454500", "Motion_109_ZShotRolling_455550", "Motion_110_ZShot_455670",
    "Motion_111_PickupItem_4564A0", "Motion_112_Chant_45B1C0", "Motion_113_ChantEnd_45BBE0",
    "Motion_114_DoorEnter_459470", "Motion_115_DoorExit_459A40", "Motion_116_MineCarEnter_458780",
    "Motion_117_InMineCar_4587C0", "Motion_118_MineCarExit_458890", "Motion_119_ToVortaal_45A990",
    "Motion_120_EndVortaal_45AB00", "Motion_121_LiftGrabBegin_45A600", "Motion_122_LiftGrabEnd_45A670",
    "Motion_123_LiftGrabIdle_45A6A0", "Motion_124_LiftUseUp_45A780", "Motion_125_LiftUseDown_45A7B0",
    "Motion_126_TurnWheelBegin_456700", "Motion_127_TurnWheelLoop_456750", "Motion_128_TurnWheelEnd_4569A0",
    "Motion_129_PoisonGasDeath_4565C0",
};

// ---- Construction and destruction ---------------------------------------------------------------

void Jex::ctor_44AD10(s32 /*frameTableOffset*/, s32 /*arg2*/, s32 /*arg3*/)
{
    // Has to come first: the steps below use the base object, its flags and mResources.
    ctor_408240(kResourceArraySize);
    SetType(MivoTypes::eJex_69);
    mFlags.Set(kKeepOnDestroyAll);
    mTlvInfo = kNoRecordTlvInfo;
    Init_GameStates_43BF40();
    for (s16 i = 0; i < kResourceArraySize; ++i)
    {
        // The slots are filled by index later, and the size is checked in
        // Load_Basic_Resources_44D460, so the array must have its full length of nulls before
        // that.
        mResources.Push_Back(nullptr);
    }

    LoadIfAbsent(kBasicFile, kBasicResId);
    // Slots 0 and 1 take their references here, and MotionToAnimResource_44AAB0 leaves both in
    // place while it swaps the others.
    mResources.mItems[0] = LoadedAnim(kBasicResId, 1);
    LoadIfAbsent(sJexAnimFileNames[1], sJexAnimResourceIds[1]);
    mResources.mItems[1] = LoadedAnim(sJexAnimResourceIds[1], 1);
    for (const OwnedResource& res : kLoadedNotKept)
    {
        // No reference is taken for the hero here, so the matching slots stay null until a motion
        // fills them.
        LoadIfAbsent(res.file, res.id);
    }
    // The file comes from the animation's record, the slot's id from sJexAnimResourceIds. Both
    // must name the same block for the slot to be filled. A record without a file name is passed
    // over.
    const FlatAnimRecord well = AnimRec_Mivo(kWellAnimId);
    if (well.mBanName)
    {
        LoadIfAbsent(well.mBanName, well.mResourceId);
    }
    mResources.mItems[kWellSlot] = LoadedAnim(sJexAnimResourceIds[kWellSlot], 1);

    const auto loadAndKeep = [this](const char* file, s32 id) {
        // Load first, then register: Add_Resource_4DC130 is given just the id, so the block has to
        // be in memory by then.
        LoadIfAbsent(file, id);
        Add_Resource_4DC130(ResourceManager::Resource_Anim, id);
    };
    for (const OwnedResource& res : kBundleResources)
    {
        loadAndKeep(res.file, res.id);
    }
    for (const OwnedResource& res : kOwnedResources)
    {
        loadAndKeep(res.file, res.id);
    }
    const FlatAnimRecord blood = AnimRec_Mivo(kBloodAnimId);
    if (blood.mBanName)
    {
        loadAndKeep(blood.mBanName, blood.mResourceId);
    }
    loadAndKeep(kShadowResource.file, kShadowResource.id);
    for (const OwnedResource& res : kLaterOwnedResources)
    {
        loadAndKeep(res.file, res.id);
    }

    // Must agree with the block handed to Animation_Init_424E10 below. The first motion change
    // reads this number to decide which slot to let go.
    mAnimResourceSlot = 1;
    const FlatAnimRecord standing = AnimRec_Mivo(kStandingAnimId);
    // Without this block there are no frames to start with, so a missing file stops here with its
    // name rather than later inside the animation.
    u8** ppStanding = mResources.ItemAt(1);
    if (!ppStanding)
    {
        Sys_FatalError(("The hero's animation file " + std::string(sJexAnimFileNames[1]) + " (resource " +
                        std::to_string(sJexAnimResourceIds[1]) + ") is not loaded")
                           .c_str());
    }
    Animation_Init_424E10(standing.mFrameTableOffset, kMaxAnimWidth, kMaxAnimHeight, ppStanding, 1, 1);
    mAnimation.SetFrameCallbacks(kJex_Tallek_Anim_Frame_Fns);

    PSX_Point camera = {};
    gMap_5C3030.GetCurrentCamCoords_480680(&camera);
    // The x of grid column 4 and 120 below the camera's top. No floor is looked up here; motion 3
    // below lets him drop onto one.
    mPosX = FP(camera.x + XGrid_Index_To_XPos_4498F0(mSpriteScale, kStartGridColumn));
    mPosY = FP(camera.y + kStartYOffset);
    // The height a fall is measured from. Set to the start, it makes the first drop count from
    // here.
    mLastLineY = mPosY;
    mXDeceleration = FixedPoint{};
    mSpareValue = 0;
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCollisionLine = nullptr;
    mCurrentMotion = 3;
    // With -1, a hit keeps the motion ToKnockback_44E700 chooses; another value replaces it.
    mShotMotion = -1;
    mAnimation.mRenderLayer = kHeroLayer;
    mDestination[kFartPowerEntry] = 0;
    mThrowableCount = 0;
    // In this and the ids below, -1 means that no such object exists.
    mHandStoneFadeId = -1;
    mCircularFadeId = -1;
    mOrbWhirlWindId = -1;
    mPossessTargetId = -1;
    mThrowableId = -1;
    mPullRopeId = -1;
    mSlapTargetId = -1;
    mWorkWheelId = -1;
    mBirdPortalId = -1;
    // Two bits are cleared and the rest left as they were, unlike mJexFlags below, which is
    // assigned whole.
    mJexFlags2 &= static_cast<u16>(~(eEnteredFromLevel11 | eWriteRestartSave));
    mLivingFlags |= kCanSetOffExplosives;
    // eChantBlocked makes a chant button held during the start ineffective until it is let go.
    // eSoftLanding lets the first landing succeed from whatever height; Motion_16_LandSoft_45A360
    // takes it away again.
    mJexFlags = eChantBlocked | eSoftLanding;

    SetTint_425600(sJexTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel));
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mBlendMode = 0;
    mInputLatch = 0;
    mSavedMotionFrame = 0;
    mActionState = 0;
    mPowerExpiryFrame = 0;
    mHasVortaalPower = 0;
    mHasInvisibilityPower = 0;
    mInvisibleUntilFrame = 0;
    mInvisibleEffectId = -1;
    mMotionCounter = static_cast<s32>(sGnFrame_5C1B84);
    mPathRecord = nullptr;
    mMood = 0;
    // No voice is waiting; Update_449DC0 tests for -1.
    mPendingVoice = -1;
    mPendingVoiceFrame = 0;

    // Takes control from whoever had it. sActiveHero_5C1B68 is not set in this method.
    sControlledCharacter_5C1B8C = this;
    // If memory runs out he simply has no shadow, which is why users such as GrabLedge test
    // mShadow.
    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
}

void Jex::dtor_44B380()
{
    // The placeholder was never built: it owns nothing and is nobody's.
    if (this == spJex_554D5C)
    {
        return;
    }
    // Marks the object dead instead of deleting it, since other lists may still hold it. An id
    // that finds nothing is left as it is.
    const auto killById = [](s32& id) {
        if (BaseGameObject* obj = FindById(id))
        {
            obj->mFlags.Set(kDead);
            id = -1;
        }
    };
    // The chant sequence is started to repeat until stopped, so a hero removed in mid-chant would
    // leave it playing.
    SND_SEQ_Stop_4CAE60(kChantSeqRow);
    killById(mHandStoneFadeId);
    killById(mPullRopeId);
    killById(mCircularFadeId);
    killById(mOrbWhirlWindId);
    killById(mThrowableId);
    killById(mInvisibleEffectId);
    // The slap target and the possess target are not his to destroy; their ids are just forgotten.
    if (FindById(mSlapTargetId))
    {
        mSlapTargetId = -1;
    }
    if (FindById(mPossessTargetId))
    {
        mPossessTargetId = -1;
    }
    mWorkWheelId = -1;

    // Nothing may keep pointing at a hero that is gone; another hero may have taken over already.
    if (sActiveHero_5C1B68 == this)
    {
        // The placeholder takes over, so a reader finds an object and not freed memory.
        sActiveHero_5C1B68 = spJex_554D5C;
    }
    if (sControlledCharacter_5C1B8C == this)
    {
        // Unlike the active hero, control has no placeholder: null means that nobody is
        // controlled.
        sControlledCharacter_5C1B8C = nullptr;
    }
}

// ---- Resources -------------------------------------------------------------------------------------

u8** Jex::MotionToAnimResource_44AAB0(s16 motion)
{
    // Gives the block for a motion and moves the hero's reference with it. Going from motion 0 to
    // 71 changes slot 1 to slot 9 and takes a reference on id 26; going back to motion 0 releases
    // it and empties slot 9. Motions that share a slot, such as 71 and 74, change nothing.
    const s16 slot = Jex_MotionResourceSlot(motion);
    if (slot < 0 || motion >= kMotionCount)
    {
        LOG_ERROR("Motion is out of bounds !!! " << motion);
        return nullptr;
    }
    if (slot != static_cast<s16>(mAnimResourceSlot))
    {
        const s16 current = static_cast<s16>(mAnimResourceSlot);
        // Slots 0 and 1 are held for good, so they are excluded. The null test avoids a release
        // for a slot that was never filled.
        if (current != 0 && current != 1 && current < kAnimResourceSlots && mResources.mItems[current])
        {
            ResourceManager::FreeResource_49C330(mResources.ItemAt(current));
            // Nulled at once, so that a later pass cannot release the same reference twice.
            mResources.mItems[current] = nullptr;
        }
        if (slot != 0 && slot != 1)
        {
            // Takes the block if it is loaded and null if not; the file is not read here. The
            // check below turns a null into a fatal error.
            mResources.mItems[slot] = LoadedAnim(sJexAnimResourceIds[slot], 1);
        }
        mAnimResourceSlot = static_cast<u16>(slot);
    }
    u8** block = mResources.ItemAt(slot);
    // Both levels are tested, because the handle may exist while the data it points to is gone.
    if (!block || !*block)
    {
        Sys_FatalError(("The hero's animation file " + std::string(sJexAnimFileNames[slot]) + " (resource " +
                        std::to_string(sJexAnimResourceIds[slot]) + ") is not loaded for motion " +
                        std::to_string(motion))
                           .c_str());
    }
    return block;
}

void Jex::Load_Basic_Resources_44D460()
{
    // Counterpart of Free_Resources_44D420. If the block is still loaded nothing happens and slot
    // 0 keeps what it holds.
    if (!LoadedAnim(kBasicResId, 0))
    {
        ResourceManager::LoadResourceFile_49C170(kBasicFile, nullptr);
        if (mResources.Size() > 0)
        {
            mResources.mItems[0] = LoadedAnim(kBasicResId, 1);
        }
    }
}

void Jex::Free_Resources_44D420()
{
    if (mResources.Size() > 0 && mResources.mItems[0])
    {
        ResourceManager::FreeResource_49C330(mResources.ItemAt(0));
        // The null tells Load_Basic_Resources_44D460 and a second call here that no reference is
        // held.
        mResources.mItems[0] = nullptr;
    }
}

s16 Jex::IsStanding_449D30() const
{
    // The motions in which a screen shake may knock him over; in the others the shake is ignored.
    switch (mCurrentMotion)
    {
        case 0: case 2: case 7: case 8: case 9: case 10: case 11: case 34: case 35: case 99: case 104: case 105:
        case 106: case 112: case 113:
            return 1;
        default:
            return 0;
    }
}

void Jex::SetMotionAnimation(s16 motion)
{
    // Asked first because it also checks the range: an unknown motion returns null here, before
    // sJex_motion_anim_ids is indexed with it.
    u8** block = MotionToAnimResource_44AAB0(motion);
    if (!block)
    {
        return;
    }
    const FlatAnimRecord record = AnimRec_Mivo(sJex_motion_anim_ids[motion]);
    mAnimation.Set_Animation_Data_409C80(record.mFrameTableOffset, block);
}

// ---- Per-frame operations ---------------------------------------------------------------------------

void Jex::SchedulePendingVoice(s16 voice)
{
    // One voice can wait at a time, so a later call replaces an earlier one. The delay of 22 to 30
    // frames lets him react a moment after the event.
    mPendingVoice = voice;
    mPendingVoiceFrame = static_cast<s32>(sGnFrame_5C1B84) + Math_RandomRange_496AB0(22, 30);
}

// The numbered steps depend on their order. The handler runs in step 6, and what follows reads
// what it left: position, motion and flags. Frozen or flying ends the update before the handler; a
// restore or death in the handler ends it right after.
void Jex::Update_449DC0()
{
    // 1.
    if (gJexBulletProof_5C1BDA)
    {
        // The invulnerable hero also loses the electrocuted mark, which would otherwise keep him
        // out of doors and wells.
        mLivingFlags &= static_cast<u16>(~kElectrocuted);
        mHealth = FP(1);
    }

    // 2. The first frame after a restore finds the line and the objects again.
    if (mLivingFlags & kRestoredFromSave)
    {
        // Cleared before the handler runs, so finding it set again in step 7 means that a save was
        // restored during this very update.
        mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
        // A save holds the line's type and not its pointer; -1 says he stood on no line.
        if (mSavedLineType != -1)
        {
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            // A vertical probe from 20 above to 20 below him, limited to lines of the saved type:
            // type 4 gives the mask 0x10. The "& 31" keeps the shift within 32 bits. If nothing is
            // hit, he goes on without a line from the save.
            if (Raycast(mPosX, FP_Subtract(mPosY, FP(20)), mPosX, FP_Add(mPosY, FP(20)), &line, &hitX, &hitY,
                        1u << (mSavedLineType & 31)))
            {
                mCollisionLine = line;
                mPosX = hitX;
                mPosY = hitY;
            }
            mSavedLineType = -1;
        }
        // Ids saved by an earlier run do not fit the objects of this one, so they are looked up
        // anew. mInvisibleEffectId is left out because a new effect is made just below.
        for (s32* id : {&mPlatformId, &mHandStoneFadeId, &mCircularFadeId, &mBirdPortalId, &mOrbWhirlWindId,
                        &mPossessTargetId, &mThrowableId, &mPullRopeId, &mSlapTargetId, &mWorkWheelId})
        {
            *id = BaseGameObject::Find_Flags_4DC170(*id);
        }
        if (mLivingFlags & kInvisible)
        {
            if (mInvisibleUntilFrame == 0)
            {
                // Step 16 ignores an end of 0, so an unset one would leave him invisible without
                // limit. Restored at frame 500, it becomes 502 and the effect is told to fade at
                // 503.
                mInvisibleUntilFrame = static_cast<s32>(sGnFrame_5C1B84) + 2;
            }
            if (InvisibleEffect* effect = mivo_new<InvisibleEffect>())
            {
                effect->ctor_45F280(this);
                mInvisibleEffectId = effect->mObjectId;
                // The effect begins at full strength, because he was already invisible when the
                // save was made.
                effect->InstantInvisibility_45FA00();
            }
        }
    }

    // 3.
    if (mJexFlags & eFrozen)
    {
        // Steps 1 and 2 have run by now, so a frozen hero still gets his line and objects back
        // after a restore.
        return;
    }

    // 4.
    if (gJexBulletProof_5C1BDA)
    {
        mHealth = FP(1);
    }
    if (!Input_IsChanting_45F260())
    {
        // One frame with the chant button up is enough to allow chanting again.
        mJexFlags &= static_cast<u16>(~eChantBlocked);
        mChantReleased = 1;
    }
    const s32 rescuedLessKilled = sRescuedTalleks_5C1BC2 - sKilledTalleks_5C1BC0;
    // 5 when more were rescued than killed, 3 when fewer, 0 when equal: 4 rescued and 6 killed
    // gives -2 and so 3.
    mMood = rescuedLessKilled >= 1 ? 5 : (rescuedLessKilled < 0 ? 3 : 0);

    // 5. Fly mode: no handler, no collision, no fall.
    if (sQwCheat_FlyingEnabled_5C2C08 && this == sControlledCharacter_5C1B8C)
    {
        vOnTrapDoorOpen();
        // Keeps the measured fall near zero while he flies, so the drop after fly mode counts from
        // about where it ended.
        mLastLineY = mPosY;
        mJexFlags &= static_cast<u16>(~eDead);
        // A fall motion is left behind, so once fly mode is off he drops until he meets a floor.
        mCurrentMotion = 85;
        mCollisionLine = nullptr;
        if (Held(kDirectionBits))
        {
            // Direction angles come in steps of 32, one for each table entry: 32 to 63 gives index
            // 1.
            const s32 octant = Input().mPads[sCurrentControllerIndex_5C1BBE].mDir / 32;
            mVelocityX = sJexFlyVelX[octant];
            mVelocityY = sJexFlyVelY[octant];
            if (Held(Cmd::eRun))
            {
                // Running triples the horizontal speed but only doubles the vertical one.
                mVelocityX = FP_Multiply(FP(3), sJexFlyVelX[octant]);
                mVelocityY = FP_Multiply(FP(2), sJexFlyVelY[octant]);
            }
            mPosX = FP_Add(mPosX, mVelocityX);
            mPosY = FP_Add(mPosY, mVelocityY);
            // From here to the end of the branch he is held inside the map, from 0 to the size
            // less 1 on both axes. No collision would stop him otherwise.
            if (FP_Less(mPosX, FixedPoint{}))
            {
                mPosX = FixedPoint{};
            }
            if (FP_Less(mPosY, FixedPoint{}))
            {
                mPosY = FixedPoint{};
            }
            PSX_Point size = {};
            gMap_5C3030.Get_map_size_480640(&size);
            const FixedPoint maxX = FP_Subtract(FP(size.x), FP(1));
            const FixedPoint maxY = FP_Subtract(FP(size.y), FP(1));
            if (FP_Greater(mPosX, maxX))
            {
                mPosX = maxX;
            }
            if (FP_Greater(mPosY, maxY))
            {
                mPosY = maxY;
            }
        }
        else
        {
            // Without a direction he stops dead instead of drifting on.
            mVelocityX = FixedPoint{};
            mVelocityY = FixedPoint{};
        }
        SetActiveCameraDelayedFromDir_408C40();
        // The rest of the update is skipped, so voices, power timers and the restart save wait
        // until fly mode ends.
        return;
    }

    // 6. A motion that no table holds (a save, a shot motion or the console may give one) runs
    // nothing and makes the hero find his floor again.
    mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
    // Taken before the handler, so that steps 8 and 12 can tell what it changed.
    const s16 motionBefore = mCurrentMotion;
    const FixedPoint xBefore = mPosX;
    const FixedPoint yBefore = mPosY;
    if (mCurrentMotion < 0 || mCurrentMotion >= kMotionCount)
    {
        LOG_ERROR("Motion is out of bounds !!! " << mCurrentMotion);
        // The flag makes step 12 load the animation of the replacement motion in this same frame.
        mCurrentMotion = 3;
        mLivingFlags |= kMotionChanged;
    }
    else
    {
        (this->*sJex_motion_table[mCurrentMotion])();
    }

    // 7.
    if ((mLivingFlags & kRestoredFromSave) || (mJexFlags & eDead))
    {
        // He is now in another state than the one the frame began with, so the values taken before
        // the handler no longer say anything about him.
        return;
    }

    // 8.
    if (mCollisionLine)
    {
        // On a line he stands at a whole height: 120.75 becomes 120. In the air the fraction is
        // kept, as falls need it.
        mPosY = FP_Floor(mPosY);
    }
    if (FP_NotEqual(mPosX, xBefore) || FP_NotEqual(mPosY, yBefore))
    {
        // Looked up anew only after a move. It overwrites whatever record the handler stored in
        // the same frame, so a handler that both stores a record and moves him ends up with the
        // first record at the new place.
        mPathRecord = TlvAfter(nullptr, mPosX, mPosY);
        vOn_TLV_Collision(mPathRecord);
    }

    // 9. Shot.
    if (mLivingFlags & kHitPending)
    {
        // Read before the call, because ToKnockback_44E700 may change the member. The knockback
        // does its own work first, then the shot's motion, if there is one, takes its place.
        const s16 shotMotion = mShotMotion;
        ToKnockback_44E700(1, 1);
        if (shotMotion != -1)
        {
            mCurrentMotion = shotMotion;
        }
        mNextMotion = 0;
        // A switch that was waiting is dropped; otherwise step 13 would put the old motion back
        // over the knockback.
        mJexFlags &= static_cast<u16>(~eDeferredMotionSwitch);
        mShotMotion = 0;
        mLivingFlags &= static_cast<u16>(~kHitPending);
        mLivingFlags |= kMotionChanged;
    }

    // 10.
    if (Event_Get_422C00(kEventScreenShake) && FP_Greater(mHealth, FixedPoint{}) && IsStanding_449D30())
    {
        // A shake disturbs a living hero in a standing motion and nobody else.
        ToKnockback_44E700(1, 0);
    }

    // 11. A voice of his own is said on camera or not at all.
    if (mPendingVoice != -1 && static_cast<s32>(sGnFrame_5C1B84) >= mPendingVoiceFrame)
    {
        // Motion 112 and the speaking motions 7 to 10 also silence the voice, since he is already
        // making a sound of his own.
        if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0) &&
            mCurrentMotion != 112 && mCurrentMotion != 7 && mCurrentMotion != 8 && mCurrentMotion != 9 &&
            mCurrentMotion != 10)
        {
            // From idle, or from motion 12, he gets a gesture to go with the voice. In other
            // motions he just speaks, so a run or a climb is not broken off.
            if (mCurrentMotion == 0 || mCurrentMotion == 12)
            {
                mLivingFlags |= kMotionChanged;
                if (mPendingVoice == kVoiceLaugh || mPendingVoice == kVoiceHappy)
                {
                    mCurrentMotion = 10;
                }
                else if (mPendingVoice == kVoiceSad)
                {
                    mCurrentMotion = 34;
                }
                else
                {
                    mCurrentMotion = 9;
                }
            }
            if (mPendingVoice == kVoiceLaugh)
            {
                // Told to the others so that they can react to the laugh.
                Event_Broadcast_422BC0(kEventTallekLaugh, this);
            }
            Tallek_SFX_457EC0(mPendingVoice, mPendingVoice == kVoiceHappy ? kVoiceLoudVolume : 0, 0, this);
        }
        // Reached whether it was said or not; a voice that was due at a bad moment is dropped and
        // not tried again.
        mPendingVoice = -1;
    }

    // 12.
    if (motionBefore != mCurrentMotion || (mLivingFlags & kMotionChanged))
    {
        // The flag forces a reload even when the number is unchanged, as when a knockback restarts
        // the same motion.
        mLivingFlags &= static_cast<u16>(~kMotionChanged);
        // Motion 12 keeps the picture it finds, and a dead hero keeps his last one.
        if (mCurrentMotion != 12 && !(mJexFlags & eDead))
        {
            SetMotionAnimation(mCurrentMotion);
            mAnimSetFrame = static_cast<s32>(sGnFrame_5C1B84);
            if (motionBefore == 12 || motionBefore == 60)
            {
                // Motions 12 and 60 interrupt another one, so the next animation goes on from the
                // saved frame and not from its start.
                mAnimation.SetFrame_409D50(mSavedMotionFrame);
            }
        }
    }

    // 13.
    if (mJexFlags & eDeferredMotionSwitch)
    {
        // Enters a motion in the middle. A low hoist, for example, asks for motion 65 at frame 12.
        // It follows step 12 and so overrides the animation chosen there.
        mCurrentMotion = mSavedMotion;
        if (mCurrentMotion >= 0 && mCurrentMotion < kMotionCount)
        {
            SetMotionAnimation(mCurrentMotion);
        }
        else
        {
            LOG_ERROR("Motion is out of bounds !!! " << mCurrentMotion);
            mCurrentMotion = 3;
            mLivingFlags |= kMotionChanged;
        }
        mAnimSetFrame = static_cast<s32>(sGnFrame_5C1B84);
        // Has to follow the change of animation, because the number counts frames of the new one.
        mAnimation.SetFrame_409D50(mSavedMotionFrame);
        mJexFlags &= static_cast<u16>(~eDeferredMotionSwitch);
    }

    // 14.
    if (static_cast<s32>(sGnFrame_5C1B84) >= mHealthRegainFrame && FP_Greater(mHealth, FixedPoint{}))
    {
        // Past the regain frame a wound heals at once to full health. A health of 0 stays 0, so
        // this does not bring the dead back.
        mHealth = FP(1);
    }

    // 15.
    if (mPowerExpiryFrame > 0 && (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) &&
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        // Checked while he is drawn and on camera. A power that runs out elsewhere therefore stays
        // until he is seen again.
        if (static_cast<s32>(sGnFrame_5C1B84) >= mPowerExpiryFrame)
        {
            if (mHasVortaalPower > 0)
            {
                // Must come before the timer is cleared; the resources are held for as long as the
                // power is.
                Free_Vortaal_Resources_45AA90();
            }
            mPowerExpiryFrame = 0;
        }
        else if (sGnFrame_5C1B84 % kRingEveryFrames == 0)
        {
            PSX_RECT rect = {};
            vGetBoundingRect(&rect, 1);
            // The first match wins, in the order of the tests below, so the ring shows one kind
            // even if several powers are held.
            RingTypes kind = RingTypes::ePower_0;
            if (mHasVortaalPower)
            {
                kind = RingTypes::eTransformation_4;
            }
            else if (mHasInvisibilityPower)
            {
                kind = RingTypes::eInvisibility_7;
            }
            else if (mJexFlags & eHealingPower)
            {
                kind = RingTypes::eHealing_14;
            }
            // The rectangle's w and h are its right and bottom edges, so the sum halved is the
            // centre: 100 and 140 give 120.
            AbilityRing::Factory_482F80(FP((rect.x + rect.w) / 2), FP((rect.y + rect.h) / 2), kind, mSpriteScale);
            SFX_Play_46FBA0(static_cast<SoundEffect>(kRingSound), kRingVolume, kRingPitch, FP(1));
        }
    }

    // 16.
    if (mInvisibleUntilFrame > 0 && mInvisibleUntilFrame < static_cast<s32>(sGnFrame_5C1B84))
    {
        BaseGameObject* effect = FindById(mInvisibleEffectId);
        // The timer is cleared only when the effect is really found; otherwise the search is
        // repeated next frame. The type test guards the cast in case the id belongs to something
        // else.
        if (effect && effect->Type() == MivoTypes::eInvisibleEffect_75)
        {
            mInvisibleUntilFrame = 0;
            static_cast<InvisibleEffect*>(effect)->BecomeVisible_45FA30();
        }
    }

    // 17.
    if ((mJexFlags & eEnteredFromLevel7) && (mJexFlags2 & eEnteredFromLevel11) &&
        gMap_5C3030.currentLevel == kHealingLevel)
    {
        // Both marks are needed and both are used up here, so the power has to be earned by both
        // routes again. Another power held at this moment is replaced.
        mPowerExpiryFrame = static_cast<s32>(sGnFrame_5C1B84) + kHealingPowerFrames;
        mHasVortaalPower = 0;
        mHasInvisibilityPower = 0;
        mJexFlags2 &= static_cast<u16>(~eEnteredFromLevel11);
        mJexFlags &= static_cast<u16>(~eEnteredFromLevel7);
        mJexFlags |= eHealingPower;
    }

    // 18.
    if (Event_Get_422C00(kEventTallekDied))
    {
        // This and the two voices below share one waiting place, and the last event tested wins:
        // with a death and a comfort in the same frame, the comfort voice is the one kept.
        SchedulePendingVoice(kVoiceSad);
        if (MusicTrigger* trigger = mivo_new<MusicTrigger>())
        {
            trigger->ctor_47FF10(1, 0, 90, 0);
        }
    }
    if (Event_Get_422C00(kEventTallekComfort))
    {
        SchedulePendingVoice(kVoiceComfort);
    }
    if (Event_Get_422C00(kEventSaddening))
    {
        SchedulePendingVoice(kVoiceSad);
    }

    // 19.
    if (mJexFlags2 & eWriteRestartSave)
    {
        // Cleared before the block is written and done last, so that the save describes him after
        // the whole frame has been settled.
        mJexFlags2 &= static_cast<u16>(~eWriteRestartSave);
        WriteRestartBlock();
    }
}

// Draws him unless he is inside a well.
void Jex::vRender_44B580(PrimHeader** ppOt)
{
    if (!(mJexFlags & eDead))
    {
        // A dead hero keeps the scale his animation already has, so a death that changes it is not
        // undone on each draw.
        mAnimation.mSpriteScale = mSpriteScale;
    }
    // In these motions he is inside the well and must not be seen.
    if (mCurrentMotion != 76 && mCurrentMotion != 79 && mCurrentMotion != 82)
    {
        Render_424B90(ppOt);
    }
}

// Called while gMap_5C3030 still holds the old level and path as current and the new ones as next.
// Comparing the two decides what he carries over.
void Jex::vScreenChanged_44D240()
{
    const s16 currentLevel = gMap_5C3030.currentLevel;
    const s16 nextLevel = gMap_5C3030.nextLevel;
    if (this == sControlledCharacter_5C1B8C)
    {
        // A hero who is not under control stays behind in his own level and path.
        mLevelId = nextLevel;
        mPathId = gMap_5C3030.nextPath;
    }
    if (nextLevel != currentLevel)
    {
        if (nextLevel == kFirstLevel && !gAttract_5C1BA0)
        {
            // The opening voice goes through the same waiting place as his other voices, so
            // Update_449DC0 says it 35 frames later if he is on camera.
            mPendingVoice = kFirstLevelVoice;
            mPendingVoiceFrame = static_cast<s32>(sGnFrame_5C1B84) + kFirstLevelVoiceDelay;
        }
        SetTint_425600(sJexTintTable, static_cast<LevelIds>(nextLevel));
        if (currentLevel != kNoLevel)
        {
            if (mThrowableCount > 0 && gpThrowableArray_5D1E2C)
            {
                // Throwables do not go from one level to the next. They do survive a change of
                // path within the level.
                gpThrowableArray_5D1E2C->Remove_49AA00(mThrowableCount);
                mThrowableCount = 0;
            }
            if (mPowerExpiryFrame > 0 && mHasVortaalPower)
            {
                // Has to come before the timer is cleared, because a running timer is part of the
                // test for held resources.
                Free_Vortaal_Resources_45AA90();
            }
            mPowerExpiryFrame = 0;
        }
        if (nextLevel == kHealingLevel)
        {
            if (currentLevel == kHealingFromLevelA)
            {
                // Remembers one half of the route; the half for level 11 sits in the other flag
                // word. Update_449DC0 gives the power when it finds both.
                mJexFlags |= eEnteredFromLevel7;
            }
            if (currentLevel == kHealingFromLevelB)
            {
                mJexFlags2 |= eEnteredFromLevel11;
            }
        }
        if (nextLevel == 16 || nextLevel == 0)
        {
            // These two levels have no hero in them, so he is removed.
            mFlags.Set(kDead);
        }
    }
    if (nextLevel != currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        // A new path alone is enough to end a timed power, and below it also ends the fart power.
        mPowerExpiryFrame = 0;
        if (currentLevel != kNoLevel)
        {
            mDestination[kFartPowerEntry] = 0;
        }
    }
    if (nextLevel != currentLevel && !(mLivingFlags & kRestoredFromSave))
    {
        // The counts belong to the level being left. During a restore they are kept, since they
        // then belong to the save.
        std::memset(sSavedKilledQelsPerHollet_5C1B50, 0, sizeof(sSavedKilledQelsPerHollet_5C1B50));
    }
}

// ---- Helpers -----------------------------------------------------------------------------------------

void Jex::ReleaseFart(s32 smokeBehind, s32 smokeUp)
{
    // With the fart power he leaves an object that can be possessed; without it, just smoke behind
    // him.
    if (mDestination[kFartPowerEntry])
    {
        // The power is spent on a possessable fart; its files go with it.
        mDestination[kFartPowerEntry] = 0;
        Create_Fart_421D20();
        if (mResources.Size() > kFartResourceSlot && mResources.mItems[kFartResourceSlot])
        {
            ResourceManager::FreeResource_49C330(mResources.ItemAt(kFartResourceSlot));
            // Nulled with the release, so the reference is given back once even if this runs
            // again.
            mResources.mItems[kFartResourceSlot] = nullptr;
        }
        return;
    }
    // Offsets are for full scale and shrink with him: 12 behind becomes 6 at scale 0.5. Behind
    // means to the right when he faces left.
    const FixedPoint dx = Scaled(mSpriteScale, smokeBehind);
    const FixedPoint px = FacingLeft() ? FP_Add(mPosX, dx) : FP_Subtract(mPosX, dx);
    New_Smoke_Particles_426C70(px, FP_Subtract(mPosY, Scaled(mSpriteScale, smokeUp)),
                               FP_Multiply(FP_FromDouble(0.5), mSpriteScale), 3, 32, 128, 32);
}

FixedPoint Jex::GridSize() const
{
    return ScaleToGridSize_4498B0(mSpriteScale);
}

bool Jex::FacingLeft() const
{
    // The sprite is drawn facing right, so a flipped one faces left. This flag is the one record
    // of his facing.
    return (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

u32 Jex::FloorMask() const
{
    // One bit per line type: type 0 for full scale and type 4 for half scale. He can stand only on
    // the floors of his own scale.
    return mScale == 1 ? 0x1u : 0x10u;
}

void Jex::MovementNoise()
{
    Event_Broadcast_422BC0(kEventNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);
}

void Jex::LeavePlatform()
{
    // The cast gives null both for a lost id and for an object that is no platform. The count is
    // taken back before the id is forgotten, since the platform cannot be found afterwards.
    if (auto* platform = dynamic_cast<PlatformBase*>(FindById(mPlatformId)))
    {
        platform->vRemoveCount(this);
    }
    mPlatformId = -1;
}

void Jex::AttachToPlatformUnder(s16 x1, s16 y1, s16 x2, s16 y2)
{
    // Reports each touched object to OnPlatformTouched. The box is given by its two corners.
    if (ObjList_5C1B78)
    {
        vOnCollisionWith(PSX_Point{x1, y1}, PSX_Point{x2, y2}, ObjList_5C1B78, 1,
                         static_cast<TCollisionCallBack>(&Jex::OnPlatformTouched));
    }
}

void Jex::ToIdle_44E6B0()
{
    // The common way back to motion 0. The input latches are emptied so that a key remembered
    // during the last motion does not act in idle. mNextMotion is not touched.
    mXDeceleration = FixedPoint{};
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mMotionCounter = static_cast<s32>(sGnFrame_5C1B84);
    mCurrentMotion = 0;
    mInputLatch = 0;
    mInputLatch2 = 0;
    MapFollowMe_408D10(1);
}

s16 Jex::ToLeftRightMovement_44E340()
{
    // Starts a sideways motion from a stand. Returns 1 when he turns, moves or crouches under
    // something, and 0 when nothing is held, when he is not under control or when a wall stops
    // him.
    mVelocityY = FixedPoint{};
    if (this != sControlledCharacter_5C1B8C)
    {
        return 0;
    }
    const bool left = FacingLeft();
    if ((left && Held(Cmd::eRight)) || (!left && Held(Cmd::eLeft)))
    {
        // The turn comes first; the walk starts from idle afterwards if the key is still held.
        mCurrentMotion = 2;
        return 1;
    }
    if (!Held(Cmd::eRight | Cmd::eLeft))
    {
        return 0;
    }
    const FixedPoint grid = GridSize();
    const FixedPoint signedGrid = left ? FP_Negate(grid) : grid;
    // Run is tested before sneak and wins if both are held. The speeds are a fourth, a tenth and a
    // ninth of a grid step per frame for run, sneak and walk.
    if (Held(Cmd::eRun))
    {
        mVelocityX = FP_Divide(signedGrid, FP(4));
        mCurrentMotion = 39;
    }
    else if (Held(Cmd::eSneak))
    {
        mVelocityX = FP_Divide(signedGrid, FP(10));
        mCurrentMotion = 45;
    }
    else
    {
        mVelocityX = FP_Divide(signedGrid, FP(9));
        mCurrentMotion = 6;
    }
    // Two probes one grid step ahead, at chest and at shin height. Both free: he goes. Only the
    // upper one blocked: he crouches, as there is room to pass below. The lower one blocked: he
    // pushes the wall.
    const bool highWall = WallHit_408750(Scaled(mSpriteScale, 50), signedGrid) != 0;
    const bool lowWall = WallHit_408750(Scaled(mSpriteScale, 20), signedGrid) != 0;
    if (!lowWall)
    {
        if (highWall)
        {
            mCurrentMotion = 19;
        }
        return 1;
    }
    // Motion 73 is set although 0 is returned, so Motion_0_Idle_44EEB0 goes on to its other keys
    // and one of them may still replace it.
    PushWall_44E890();
    return 0;
}

void Jex::MoveForward_44E9A0()
{
    // Moves him along his line by mVelocityX and handles what comes at its end. When the line runs
    // out, this changes mCurrentMotion to a fall, so callers must look at the motion again before
    // they go on.
    const FixedPoint xBefore = mPosX;
    if (mCollisionLine)
    {
        // Updates x and y in place and returns the line he is on afterwards, or null past the end.
        mCollisionLine = mCollisionLine->MoveOnLine_418260(&mPosX, &mPosY, mVelocityX);
    }
    auto* platform = dynamic_cast<PlatformBase*>(FindById(mPlatformId));
    const bool full = mScale == 1;
    // He stays up only on a floor or platform line of his own scale. Another type counts as no
    // ground.
    if (mCollisionLine &&
        (full ? (mCollisionLine->mLineType == kFloorFull || mCollisionLine->mLineType == PlatformBase::kFullScaleLineType)
              : (mCollisionLine->mLineType == kFloorHalf ||
                 mCollisionLine->mLineType == PlatformBase::kHalfScaleLineType)))
    {
        if (mCollisionLine->mLineType == PlatformBase::kFullScaleLineType ||
            mCollisionLine->mLineType == PlatformBase::kHalfScaleLineType)
        {
            // He leaves the old platform's count before joining one below. The box is moved 5 down
            // and right so that it reaches the platform under his feet.
            if (platform)
            {
                platform->vRemoveCount(this);
            }
            mPlatformId = -1;
            PSX_RECT rect = {};
            vGetBoundingRect(&rect, 1);
            AttachToPlatformUnder(rect.x, static_cast<s16>(rect.y + 5), static_cast<s16>(rect.w + 5),
                                  static_cast<s16>(rect.h + 5));
        }
        else
        {
            // Plain floor: a platform he may have stepped off has to stop counting him.
            LeavePlatform();
        }
        return;
    }

    // From here on there is nothing under him. The line must be null, or the falling motion and
    // the rounding in Update_449DC0 would treat him as standing.
    mCollisionLine = nullptr;
    LeavePlatform();
    mInputLatch = 0;
    // The fall matches the way he was moving: walking gives 93, rolling 98, running 94, and
    // everything else 95.
    switch (mCurrentMotion)
    {
        case 1: case 4: case 5: case 6:
            mCurrentMotion = 93;
            break;
        case 22: case 23: case 24: case 38:
            mCurrentMotion = 98;
            break;
        case 33: case 39:
            mCurrentMotion = 94;
            break;
        default:
            mCurrentMotion = 95;
            break;
    }
    // How fast Motion_3_Fall_459B60 brakes his sideways speed on the way down.
    mXDeceleration = FP_FromDouble(0.3);
    // Taken from the old x, since the move along the line may have stopped at its end. At 400 with
    // speed 2.5 he leaves at 402.5, clear of the edge.
    mPosX = FP_Add(xBefore, mVelocityX);
    // The fall is measured from this height when he lands.
    mLastLineY = mPosY;
}

void Jex::MoveWithVelocity_450FA0(FixedPoint deceleration)
{
    // Braking is scaled, so at half size he slides half as far.
    mVelocityX = Math_BrakeTowardZero(mVelocityX, FP_Multiply(mSpriteScale, deceleration));
    // Integer division cuts toward zero on both sides, so 0.75 and -0.75 both count as standing
    // still. A shift would turn the second into -1 and make him creep left.
    if (mVelocityX.fpValue / 0x10000 != 0)
    {
        MoveForward_44E9A0();
    }
}

void Jex::PushWall_44E890()
{
    mVelocityX = FixedPoint{};
    mCurrentMotion = 73;
    Environment_SFX_457A40(9, 0, 0x7FFF, this);
}

s32 Jex::Is_Celling_Above_44E8D0()
{
    // Looks from 5 to 45 above his feet, the latter scaled, for a ceiling line of his own scale. A
    // hit means he cannot stand up here.
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    return Raycast(mPosX, FP_Subtract(mPosY, FP(5)), mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, 45)), &line, &hitX,
                   &hitY, mScale == 1 ? 0x8u : 0x80u);
}

bool Jex::HoistRecordScaleMatches(const Path_TLV* pHoist) const
{
    // The record counts the other way round than mScale: field 0 goes with mScale 1, and field 1
    // with mScale 0. Other field values match both.
    const s16 scale = ReadRecordField<s16>(pHoist, kHoistScaleOffset);
    return !((scale == 0 && mScale == 0) || (scale == 1 && mScale == 1));
}

bool Jex::EdgeRecordScaleMatches(const Path_TLV* pEdge) const
{
    // The same rule as for a hoist, but this record stores the field in four bytes.
    const s32 scale = ReadRecordField<s32>(pEdge, kEdgeScaleOffset);
    return !((scale == 0 && mScale == 0) || (scale == 1 && mScale == 1));
}

bool Jex::HoistRecordFacingMatches(const Path_TLV* pHoist) const
{
    return HoistGrabAllowsFacing(ReadRecordField<s16>(pHoist, kHoistGrabOffset), FacingLeft());
}

bool Jex::EdgeRecordFacingMatches(const Path_TLV* pEdge) const
{
    return EdgeGrabAllowsFacing(ReadRecordField<s16>(pEdge, kEdgeGrabOffset), FacingLeft());
}

// Jumps up, toward a hoist if there is one. Without a hoist, or with one of the other scale, the
// plain jump remains.
void Jex::TryHoist_44ED30()
{
    mCurrentMotion = 13;
    const s32 x = FP_GetExponent(mPosX);
    const s32 y = FP_GetExponent(FP_Subtract(mPosY, FP(10)));
    Path_TLV* hoist = TlvAt(x, y, x, y, TlvTypes::Hoist_2);
    if (hoist)
    {
        // He faces away from the ledge, so he turns first. Motion_2_StandingTurn_451830 takes
        // mNextMotion at its end and the jump follows by itself.
        if (HoistRecordScaleMatches(hoist) && !HoistRecordFacingMatches(hoist) &&
            ReadRecordField<s16>(hoist, kHoistGrabOffset) != kGrabEither)
        {
            mNextMotion = 13;
            mCurrentMotion = 2;
        }
        mPathRecord = hoist;
    }
}

s16 Jex::HandleDoAction_455BD0()
{
    // Goes through the records at his feet and returns the motion for the first one that can be
    // used; the caller assigns it. Records of other kinds are skipped, and 34, the shrug, is the
    // answer when nothing can be done.
    const FixedPoint grid = GridSize();
    for (Path_TLV* tlv = TlvAfter(nullptr, mPosX, mPosY); tlv; tlv = TlvAfter(tlv, mPosX, mPosY))
    {
        switch (tlv->mTlvType)
        {
            case TlvTypes::ExpressWell_8:
            case TlvTypes::WellExpress_23:
                mPathRecord = tlv;
                return 78;
            case TlvTypes::Switch_17:
            {
                // The lever is expected one grid step in front of him, not where he stands.
                const FixedPoint leverX = FacingLeft() ? FP_Subtract(mPosX, grid) : FP_Add(mPosX, grid);
                auto* lever = static_cast<Lever*>(
                    FindObjectOfType_425180(MivoTypes::eLever_139, leverX, FP_Subtract(mPosY, FP(5))));
                // The argument is 1 when the lever is to his right. A lever that refuses the pull
                // gives the shrug.
                if (lever && lever->vPull_4D6050(FP_Less(mPosX, lever->mPosX) ? 1 : 0))
                {
                    return 99;
                }
                return 34;
            }
            case TlvTypes::GrenadeMachine_59:
            {
                auto* machine = static_cast<BoomMachine*>(FindObjectOfType_425180(
                    MivoTypes::eBoomMachine_66, mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, 25))));
                // The button is pressed at once, before motion 88 is shown. A machine that is off
                // is left alone.
                if (machine && machine->vIsButtonOn_445DF0())
                {
                    machine->vHandleButton_445F00();
                    return 88;
                }
                return 34;
            }
            default:
                break;
        }
    }
    return 34;
}

void Jex::PickUpThrowabe_Or_PressBomb_454090(FixedPoint x, s16 y, s16 bAtOnce)
{
    // Finds what lies at the point and starts the right motion for it. With bAtOnce the pick-up is
    // done here; without it the target's id is left for the motion to finish.
    BaseAnimatedWithPhysicsGameObject* target = nullptr;
    if (gBaseGameObject_list_BB47C4)
    {
        const s32 px = FP_GetExponent(x);
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            // The flag must be tested before the cast below, as the list also holds objects
            // without an interaction rectangle.
            if (!obj->mFlags.Get(kInteractive) || !obj->mFlags.Get(kIsZaduzObject))
            {
                continue;
            }
            auto* living = static_cast<BaseZaduzGameObject*>(obj);
            const s32 x1 = FP_GetExponent(living->mInteractionRectX1);
            const s32 y1 = FP_GetExponent(living->mInteractionRectY1);
            const s32 x2 = FP_GetExponent(living->mInteractionRectX2);
            const s32 y2 = FP_GetExponent(living->mInteractionRectY2);
            // The edges count as inside. The search goes on after a hit, so the last match in the
            // list is taken.
            if (px >= x1 && px <= x2 && y >= y1 && y <= y2)
            {
                target = living;
                mSlapTargetId = obj->mObjectId;
            }
        }
    }
    if (!target)
    {
        return;
    }
    switch (target->Type())
    {
        case MivoTypes::eTimedMine_10:
        case MivoTypes::eUXB_143:
            // Bombs are slapped, not carried.
            mCurrentMotion = 100;
            if (bAtOnce)
            {
                mSlapTargetId = -1;
            }
            break;
        case MivoTypes::eBone_11:
        case MivoTypes::eGrenade_65:
        case MivoTypes::eMeat_84:
        case MivoTypes::eRock_105:
        {
            mCurrentMotion = 111;
            auto* throwable = dynamic_cast<BaseThrowable*>(target);
            // The count rises before the indicator is built, so the indicator shows the new total:
            // 2 held and 3 found gives 5.
            mThrowableCount = static_cast<s8>(mThrowableCount + (throwable ? throwable->vGetCount() : 0));
            // One indicator at a time; a second would be drawn over the first.
            if (!bThrowableIndicatorExists_5C112C)
            {
                if (auto* indicator = mivo_new<ThrowableTotalIndicator>())
                {
                    // It rises and goes, as the throws' counts do: one that hovered would stay over
                    // the spot until the camera changes.
                    indicator->ctor_431CB0(mPosX, FP_Subtract(FP(y), Scaled(mSpriteScale, 30)),
                                           static_cast<Layer>(mAnimation.mRenderLayer), mAnimation.mSpriteScale,
                                           mThrowableCount, 1);
                }
            }
            if (bAtOnce)
            {
                SFX_Play_46FA90(static_cast<SoundEffect>(kPickUpSound), 0, mSpriteScale);
                // The object is told directly, and he stays crouching in motion 17 because the
                // pick-up motion is skipped.
                target->vOnPickUpOrSlapped();
                mSlapTargetId = -1;
                mCurrentMotion = 17;
            }
            break;
        }
        case MivoTypes::eMine_88:
            // A mine is not picked up or slapped here, so it must not stay as the target.
            mSlapTargetId = -1;
            break;
        default:
            break;
    }
}

s32 Jex::NearDoorIsOpen_44EE10()
{
    // Finds the door object that belongs to a door record. Where none is near, the answer is open,
    // so a record without an object can still be entered.
    if (!gBaseGameObject_list_BB47C4)
    {
        return 1;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->Type() != MivoTypes::eDoor_33 || !obj->mFlags.Get(kIsAnimatedObject))
        {
            continue;
        }
        auto* door = static_cast<Door*>(obj);
        // Near means less than 15 to the side and less than 20 in height. The first such door
        // decides.
        if (FP_Less(FP_Abs(FP_Subtract(mPosX, door->mPosX)), FP(15)) &&
            FP_Less(FP_Abs(FP_Subtract(mPosY, door->mPosY)), FP(20)))
        {
            return door->vIsOpen_41EB00();
        }
    }
    return 1;
}

s32 Jex::RunTryEnterDoor_451220()
{
    // Entry from a run waits for frame 4 of the animation, so that a held Up key does not cut off
    // its start.
    if (!Held(Cmd::eUp) || (mLivingFlags & kElectrocuted) || mAnimation.mCurrentFrame < 4)
    {
        return 0;
    }
    const s32 x = FP_GetExponent(mPosX);
    const s32 y = FP_GetExponent(mPosY);
    Path_TLV* door = TlvAt(x, y, x, y, TlvTypes::Door_5);
    if (door && NearDoorIsOpen_44EE10())
    {
        mPathRecord = door;
        // The door motion counts its steps in mActionState and has to begin at 0.
        mActionState = 0;
        mCurrentMotion = 114;
        // He is put in the middle of the record: 100 to 124 gives 112. The camera call follows
        // because x has jumped.
        mPosX = FP(WholeCentre(door->mTopLeft.x, door->mBottomRight.x));
        MapFollowMe_408D10(1);
        return 1;
    }
    return 0;
}

s32 Jex::RunTryEnterWell_451060()
{
    if (!Held(Cmd::eUp) || (mLivingFlags & kElectrocuted) || mAnimation.mCurrentFrame < 4)
    {
        return 0;
    }
    const s32 x = FP_GetExponent(mPosX);
    const s32 y = FP_GetExponent(mPosY);
    const bool teleporting = (mLivingFlags & kTeleporting) != 0;
    // Tries the ExpressWell record first, with motion 78, then the WellExpress one, with motion
    // 81. While he teleports both are refused.
    Path_TLV* well = TlvAt(x, y, x, y, TlvTypes::ExpressWell_8);
    s16 motion = 78;
    if (!well || !WellScaleMatches(well, mSpriteScale) || teleporting)
    {
        well = TlvAt(x, y, x, y, TlvTypes::WellExpress_23);
        motion = 81;
        if (!well || !WellScaleMatches(well, mSpriteScale) || teleporting)
        {
            return 0;
        }
    }
    // He walks in. Motion_3_Fall_459B60 sets the flag when he drops in, so an old value must not
    // remain.
    mJexFlags &= static_cast<u16>(~eDroppedIntoWell);
    mPathRecord = well;
    mCurrentMotion = motion;
    return 1;
}

s32 Jex::TryEnterMineCar_4569E0()
{
    if (!Held(Cmd::eUp) || !gBaseZaduzGameObjects_5C1B7C)
    {
        return 0;
    }
    // Mine cars are objects, so they are found by touch and not by a path record.
    PSX_RECT mine = {};
    vGetBoundingRect(&mine, 1);
    const FixedPoint halfGrid = FP_Divide(GridSize(), FP(2));
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseAnimatedWithPhysicsGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!obj)
        {
            break;
        }
        // He is in this list himself, and a car that is not drawn cannot be entered.
        if (obj == this || !(obj->mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
        {
            continue;
        }
        PSX_RECT rect = {};
        obj->vGetBoundingRect(&rect, 1);
        const bool overlaps = BoundingRectsOverlap(rect, mine);
        // Touching is not enough: the car must have his scale and its x must be within half a grid
        // step, or he would be seen jumping to it.
        if (overlaps && FP_Equal(obj->mSpriteScale, mSpriteScale) && obj->Type() == MivoTypes::eMineCar_89 &&
            FP_Less(FP_Abs(FP_Subtract(mPosX, obj->mPosX)), halfGrid))
        {
            mActionState = 0;
            mCurrentMotion = 116;
            // The w of the rectangle is its right edge, so this is the car's middle.
            mPosX = FP(WholeCentre(rect.x, rect.w));
            MapFollowMe_408D10(1);
            return 1;
        }
    }
    return 0;
}

PullRingRope* Jex::GetPullRope_44D120()
{
    // Finds a rope he could reach from where he stands, or null.
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj->Type() != MivoTypes::ePullRingRope_103 || !obj->mFlags.Get(kIsAnimatedObject))
        {
            continue;
        }
        auto* rope = static_cast<PullRingRope*>(obj);
        // Compared before the position, since a rope in the other plane may lie over him on the
        // screen.
        if (!FP_Equal(rope->mSpriteScale, mSpriteScale))
        {
            continue;
        }
        PSX_RECT rect = {};
        rope->vGetBoundingRect(&rect, 1);
        const FixedPoint top = FP_Subtract(mPosY, Scaled(mSpriteScale, 75));
        // The rope's y must lie above his feet and at most 75 up, scaled. With his feet at 300
        // that is 225 to just under 300 at full scale, and 262.5 to just under 300 at half scale.
        // His x must be strictly inside the rope's width.
        if (FP_GreaterEqual(rope->mPosY, top) && FP_Less(rope->mPosY, mPosY) && FP_Greater(mPosX, FP(rect.x)) &&
            FP_Less(mPosX, FP(rect.w)))
        {
            return rope;
        }
    }
    return nullptr;
}

void Jex::Calc_Well_Velocity_45C530(s16 x1, s16 y1, s16 x2, s16 y2)
{
    // Works out the speed that throws him out of a well so that he comes down at x2, y2. A target
    // coordinate of 0 or less means that the axis has no target.
    PSX_Point start = {};
    gMap_5C3030.Get_Jex_Spawn_Pos_4806D0(&start);
    const FixedPoint scale = mSpriteScale;
    // The pull per frame; 1.8 is also what Motion_3_Fall_459B60 passes for its fall.
    const FixedPoint gravity = FP_Equal(scale, FP(1)) ? FP_FromDouble(1.8) : FP_FromDouble(0.9);
    const s32 distance = x2 - x1;
    const s32 startY = start.y + y1;
    // The sideways speed used when there is no x to aim at.
    const FixedPoint fixedLaunch = FP_Multiply(FP_FromDouble(2.796), scale);

    // The target lies below the start, as y grows downwards. The upward speed is then fixed and
    // only the sideways one is worked out.
    if (y2 > 0 && startY < y2)
    {
        const FixedPoint h = FP(y2 - startY);
        const FixedPoint rim = Scaled(scale, 41);
        const FixedPoint e = FP_LessEqual(h, rim) ? FixedPoint{} : FP_Subtract(h, rim);
        // An estimate of the frames in flight: 20.01, and one more for every 20 of drop beyond the
        // first 41. At full scale a drop of 141 leaves 100, so 5 more, 25.01 in all; a distance of
        // 250 then needs a speed of about 10.
        const FixedPoint n = FP_Add(FP_Divide(e, Scaled(scale, 20)), FP_FromDouble(20.01));
        mVelocityX = x2 <= 0 ? fixedLaunch : FP_Divide(FP(distance - start.x), n);
        mVelocityY = FP_Multiply(FP_FromDouble(-16.1), scale);
        return;
    }
    const s32 h = y2 <= 0 ? 0 : startY - y2;
    // The target is level or higher: he must rise by the difference and by 80 more, scaled, to
    // clear the rim.
    const FixedPoint height = FP_Add(Scaled(scale, 80), FP(h));
    const FixedPoint root =
        Math_SquareRoot_FP_496E90(FP_Add(FP_Multiply(FP_Multiply(FP(8), gravity), height), FP_Multiply(gravity, gravity)));
    // The speed v that rises by the height H when g is taken off each frame, from v(v + g) / 2g =
    // H. At full scale with no difference, H is 80, the root is about 33.99, and v is about 16.1,
    // the same as the fixed speed above.
    const FixedPoint v = FP_Multiply(FP_Subtract(root, gravity), FP_FromDouble(0.5));
    const FixedPoint t = FP_Divide(v, gravity);
    mVelocityY = FP_Negate(v);
    // The rise takes v / g frames, about 8.9 in that example, and 8.9 more are allowed for coming
    // down.
    mVelocityX = x2 <= 0 ? fixedLaunch : FP_Divide(FP(distance - start.x), FP_Add(t, FP_FromDouble(8.9)));
}

void Jex::FollowLift_45A500()
{
    // A platform that is gone or has no physics leaves him as he is.
    auto* lift = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(FindById(mPlatformId));
    if (!lift)
    {
        return;
    }
    mVelocityY = lift->mVelocityY;
    if (lift->mFlags.Get(kDead))
    {
        // The lift is being removed, so he has to let go of it now; the flag tells the lift
        // motions why.
        vOnTrapDoorOpen();
        mJexFlags |= eLiftDied;
    }
    SetActiveCameraDelayedFromDir_408C40();
}

s16 Jex::MoveLiftUpOrDown_45A7E0(FixedPoint yVelocity)
{
    // Moves the lift and returns the motion to go on with: 124 up, 125 down, 123 waiting, 122
    // letting go. The lift can vanish between frames, and then 123 is the answer.
    BaseGameObject* found = FindById(mPlatformId);
    if (!found || found->Type() != MivoTypes::eLiftPoint_78)
    {
        return 123;
    }
    auto* lift = static_cast<LiftPoint*>(found);
    lift->vMove_4626A0(FixedPoint{}, yVelocity, 0);
    FollowLift_45A500();
    // While he is controlled, a new choice is made at frame 5 or at the last frame. In between the
    // current motion goes on, so his pulls stay whole.
    if (this == sControlledCharacter_5C1B8C && !(mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) &&
        mAnimation.mCurrentFrame != 5)
    {
        return mCurrentMotion;
    }
    // A positive speed is downwards. He stops at the bottom floor; before it he may go on or turn
    // back by the key held.
    if (FP_Greater(yVelocity, FixedPoint{}))
    {
        if (lift->vOnBottomFloor_4618F0())
        {
            return 123;
        }
        if (Held(Cmd::eDown))
        {
            return 125;
        }
        if (Held(Cmd::eUp))
        {
            return 124;
        }
    }
    else if (FP_Less(yVelocity, FixedPoint{}))
    {
        if (lift->vOnTopFloor_461890())
        {
            return 123;
        }
        if (Held(Cmd::eUp))
        {
            return 124;
        }
        if (Held(Cmd::eDown))
        {
            return 125;
        }
    }
    // Some other key is held at a floor with the lift at rest: he lets go.
    if (HeldWord() && lift->vOnAnyFloor_461920() && !(lift->mPlatformFlags & LiftPoint::kMoving))
    {
        return 122;
    }
    // Nothing is held, so the speed given at the top of this method is taken back and the lift
    // stops.
    lift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
    return 123;
}

// Searches a single point, as both corners of the box are the same.
Path_TLV* Jex::RecordAt(FixedPoint x, FixedPoint y, s32 type) const
{
    const s32 px = FP_GetExponent(x);
    const s32 py = FP_GetExponent(y);
    return TlvAt(px, py, px, py, static_cast<TlvTypes>(type));
}

// ---- Standing, turning and walking -------------------------------------------------------------------

void Jex::Motion_0_Idle_44EEB0()
{
    // 1. Chant.
    if (Input_IsChanting_45F260() && !(mJexFlags & eChantBlocked))
    {
        // With the power ready the chant goes straight to the transformation in motion 119;
        // otherwise it is the ordinary chant.
        if (mPowerExpiryFrame && mHasVortaalPower)
        {
            mCurrentMotion = 119;
        }
        else
        {
            // The chant reads this as a moment 90 frames ahead, not as a count.
            mMotionCounter = static_cast<s32>(sGnFrame_5C1B84) + 90;
            mCurrentMotion = 112;
            SND_SEQ_PlaySeq_4CA960(kChantSeqRow, 0, 1); // repeats until stopped
        }
        mActionState = 0;
        return;
    }

    // 2. Speech.
    const u32 pressed = PressedWord();
    if (pressed & kSpeechBits)
    {
        // Motion 11 runs before the words are spoken, and the key may be up by then, so the press
        // is kept.
        mInputLatch = static_cast<s32>(pressed);
        mCurrentMotion = 11;
        return;
    }

    // 3. Jump.
    if (Held(Cmd::eJump))
    {
        if (Held(Cmd::eUp))
        {
            TryHoist_44ED30();
        }
        else
        {
            mCurrentMotion = 27;
            if (BirdPortal* portal = vIntoBirdPortal(2))
            {
                // A portal in front turns the hop into a jump through it; the id lets the hop find
                // the portal again.
                mPortalSubState = 0;
                mBirdPortalId = portal->mObjectId;
            }
        }
        return;
    }

    // 4. Sideways.
    if (ToLeftRightMovement_44E340())
    {
        return;
    }

    // 5. Down.
    if (Held(Cmd::eDown))
    {
        BaseGameObject* platform = FindById(mPlatformId);
        if (platform && platform->Type() == MivoTypes::eLiftPoint_78 && mCollisionLine)
        {
            const s32 centre = (mCollisionLine->mRect.x + mCollisionLine->mRect.w) / 2;
            // He can take hold of the lift only near the middle of its line, within half a grid
            // step. The rectangle's x and w are the line's two ends, so 200 and 250 give 225.
            if (FP_Less(FP_Abs(FP_Subtract(mPosX, FP(centre))), FP_Divide(GridSize(), FP(2))))
            {
                mCurrentMotion = 121;
                return;
            }
        }
        const s32 x = FP_GetExponent(mPosX);
        // A hoist for climbing down begins below his feet, so the search is made 16 lower than for
        // other records.
        const s32 y = FP_GetExponent(mPosY) + 16;
        Path_TLV* hoist = TlvAt(x, y, x, y, TlvTypes::Hoist_2);
        if (!hoist)
        {
            mCurrentMotion = 19;
        }
        else if (HoistRecordScaleMatches(hoist))
        {
            // He climbs down at once if he faces the right way or the ledge takes both; otherwise
            // he turns first and mNextMotion carries the climb over. With a hoist of the other
            // scale the key does nothing.
            if (ReadRecordField<s16>(hoist, kHoistGrabOffset) == kGrabEither || HoistRecordFacingMatches(hoist))
            {
                mCurrentMotion = 66;
            }
            else
            {
                mNextMotion = 66;
                mCurrentMotion = 2;
            }
        }
        return;
    }

    // 6. Fart.
    if (pressed & Cmd::eFart)
    {
        // Sound and noise events come before the smoke, so sligs and others may hear it in the
        // same frame.
        Tallek_SFX_457EC0(7, 0, 0, this);
        if (pEventSystem_5BC11C)
        {
            pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(3));
        }
        MovementNoise();
        ReleaseFart(12, 24);
        mCurrentMotion = 10;
        return;
    }

    // 7. Up.
    if (Held(Cmd::eUp))
    {
        for (Path_TLV* tlv = TlvAfter(nullptr, mPosX, mPosY); tlv; tlv = TlvAfter(tlv, mPosX, mPosY))
        {
            switch (tlv->mTlvType)
            {
                case TlvTypes::Door_5:
                    // Holding Up waits at a closed door without repeating the shrug, since that
                    // needs a fresh press. Either way the door ends the search, and later records
                    // are not looked at.
                    if (NearDoorIsOpen_44EE10() && !(mLivingFlags & kElectrocuted))
                    {
                        mPathRecord = tlv;
                        mActionState = 0;
                        mCurrentMotion = 114;
                    }
                    else if (pressed & Cmd::eUp)
                    {
                        mCurrentMotion = 34;
                    }
                    return;
                case TlvTypes::ExpressWell_8:
                case TlvTypes::WellExpress_23:
                    if ((mLivingFlags & kTeleporting) || !WellScaleMatches(tlv, mSpriteScale))
                    {
                        // Leaves the switch, not the loop, so a record behind this one still gets
                        // its chance.
                        break;
                    }
                    mJexFlags &= static_cast<u16>(~eDroppedIntoWell);
                    mPathRecord = tlv;
                    mCurrentMotion = tlv->mTlvType == TlvTypes::ExpressWell_8 ? 78 : 81;
                    return;
                case TlvTypes::MovieHandStone_27:
                case TlvTypes::HandStone_61:
                    mPathRecord = tlv;
                    mCurrentMotion = 86;
                    mActionState = 0;
                    return;
                case TlvTypes::GrenadeMachine_59:
                {
                    auto* machine = static_cast<BoomMachine*>(FindObjectOfType_425180(
                        MivoTypes::eBoomMachine_66, mPosX, FP_Subtract(mPosY, Scaled(mSpriteScale, 25))));
                    if (machine)
                    {
                        machine->vHandleButton_445F00();
                        mCurrentMotion = 88;
                    }
                    else
                    {
                        mCurrentMotion = 34;
                    }
                    // The loop goes on here too, so a later record at the same spot may replace
                    // the motion.
                    break;
                }
                case TlvTypes::WorkWheel_79:
                {
                    bool taken = false;
                    const FixedPoint grid = GridSize();
                    for (s32 i = 0; gBaseZaduzGameObjects_5C1B7C && i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
                    {
                        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
                        if (!obj)
                        {
                            break;
                        }
                        // A worker of the same scale within one grid step both ways already has
                        // the wheel, and the hero leaves it to him.
                        if (obj->Type() == MivoTypes::eTallek_110 && obj->mScale == mScale &&
                            FP_Less(FP_Abs(FP_Subtract(obj->mPosX, mPosX)), grid) &&
                            FP_Less(FP_Abs(FP_Subtract(obj->mPosY, mPosY)), grid))
                        {
                            taken = true;
                            break;
                        }
                    }
                    if (!taken)
                    {
                        mCurrentMotion = 126;
                        BaseGameObject* wheel = FindObjectOfType_425180(MivoTypes::eWorkWheel_148, mPosX,
                                                                        FP_Subtract(mPosY, Scaled(mSpriteScale, 50)));
                        if (wheel)
                        {
                            mWorkWheelId = wheel->mObjectId;
                        }
                    }
                    break;
                }
                case TlvTypes::BrewMachine_101:
                    mCurrentMotion = 89;
                    mActionState = 0;
                    break;
                default:
                    break;
            }
        }
        // Mine cars and hoists come after the records, so a door or a well at the same spot is
        // preferred.
        if (TryEnterMineCar_4569E0())
        {
            return;
        }
        // The jump is tried only if no record has chosen a motion; otherwise it would overwrite
        // that choice.
        if (mCurrentMotion == 0)
        {
            TryHoist_44ED30();
        }
    }

    // 8. Throw or action.
    if ((pressed & Cmd::eThrow) && mCurrentMotion == 0)
    {
        if (mThrowableCount > 0 || gInfiniteGrenades_5C1BDE)
        {
            // Made 40 above his feet before the motion starts, so that the throwing motions find
            // it by its id.
            BaseThrowable* throwable = Make_Throwable_49AF30(mPosX, FP_Subtract(mPosY, FP(40)), 0);
            if (!throwable)
            {
                // The level names no kind of throwable: nothing to throw.
                mCurrentMotion = 34;
                // The count has not been touched yet, so nothing is lost.
                return;
            }
            mThrowableId = throwable->mObjectId;
            if (!bThrowableIndicatorExists_5C112C)
            {
                if (auto* indicator = mivo_new<ThrowableTotalIndicator>())
                {
                    const FixedPoint dx = Scaled(mSpriteScale, 15);
                    indicator->ctor_431CB0(FacingLeft() ? FP_Add(mPosX, dx) : FP_Subtract(mPosX, dx),
                                           FP_Subtract(mPosY, Scaled(mSpriteScale, 50)),
                                           static_cast<Layer>(mAnimation.mRenderLayer), mAnimation.mSpriteScale,
                                           mThrowableCount, 1);
                }
            }
            mCurrentMotion = 104;
            // Lowered after the indicator is built, which therefore shows the number with the one
            // now in his hand. With endless grenades nothing is taken.
            if (!gInfiniteGrenades_5C1BDE)
            {
                mThrowableCount--;
            }
        }
        else
        {
            mCurrentMotion = 34;
        }
    }
    else if (pressed & Cmd::eAction)
    {
        mCurrentMotion = HandleDoAction_455BD0();
    }
}

void Jex::Motion_2_StandingTurn_451830()
{
    const FixedPoint grid = GridSize();
    // A held run key cuts the turn short at frame 4 and goes straight into the run. The waiting
    // motion is dropped, as the player has chosen another.
    if (mAnimation.mCurrentFrame == 4 && Held(Cmd::eRun) && Held(Cmd::eLeft | Cmd::eRight))
    {
        mNextMotion = 0;
        mCurrentMotion = 61;
        // Flipped before the speed is set, because FacingLeft reads this flag and must give the
        // new side.
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        const FixedPoint speed = FP_Divide(grid, FP(4));
        mVelocityX = FacingLeft() ? FP_Negate(speed) : speed;
        return;
    }
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_457A40(9, 0, 0x7FFF, this);
    }
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        // The flag changes on the last frame, so during the whole turn he still counts as facing
        // the old way.
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
        // A hoist jump or a climb down may be waiting behind the turn.
        if (mNextMotion)
        {
            mCurrentMotion = mNextMotion;
            mNextMotion = 0;
        }
        else
        {
            ToIdle_44E6B0();
        }
    }
}

void Jex::Motion_61_TurnToRun_456530()
{
    MovementNoise();
    // Tested before the step, so he is knocked back instead of entering the wall.
    if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX))
    {
        ToKnockback_44E700(1, 1);
        return;
    }
    MoveForward_44E9A0();
    // MoveForward_44E9A0 may have sent him over an edge, and that motion must not be replaced by
    // the run.
    if (mCurrentMotion == 61 && (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame))
    {
        mCurrentMotion = 33;
    }
}

void Jex::Motion_6_WalkBegin_44FEE0()
{
    // Keys are gathered here and carried on into the walk loop, so a jump tapped during the first
    // step still counts there.
    mInputLatch |= static_cast<s32>(HeldWord());
    MovementNoise();
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        mCurrentMotion = 1;
    }
    // Comes after the switch to motion 1, so a wall cancels the walk even on the last frame.
    if (WallHit_408750(Scaled(mSpriteScale, 50), mVelocityX) || WallHit_408750(Scaled(mSpriteScale, 20), mVelocityX))
    {
        ToIdle_44E6B0();
    }
    else
    {
        MoveForward_44E9A0();
    }
}

void Jex::Motion_1_WalkLoop_44FBA0()
{
    mInputLatch |= static_cast<s32>(HeldWord());
    MovementNoise();
    MoveForward_44E9A0();
    // He stepped off an edge and the fall has been chosen; the rest would undo it.
    if (mCurrentMotion != 1)
    {
        return;
    }
    const FixedPoint walk = FP_Divide(GridSize(), FP(9));
    // Set anew each frame, so a speed left over from a run or a sneak becomes a walk.
    mVelocityX = FacingLeft() ? FP_Negate(walk) : walk;

    const s16 frame = mAnimation.mCurrentFrame;
    // In a loop of two steps he can stop at frames 2 and 11 and change pace at 5 and 14, once for
    // each leg. That keeps the legs matching the next animation.
    if (frame == 2 || frame == 11)
    {
        // He looks one and a half grid steps ahead, since the stopping motion still carries him
        // forward.
        const FixedPoint ahead = FP_Multiply(FP_FromDouble(1.5), GridSize());
        const FixedPoint d = FacingLeft() ? FP_Negate(ahead) : ahead;
        bool stop = false;
        if ((FP_Greater(mVelocityX, FixedPoint{}) && Held(Cmd::eLeft)) ||
            (FP_Less(mVelocityX, FixedPoint{}) && Held(Cmd::eRight)))
        {
            stop = true;
        }
        else if (mInputLatch & Cmd::eJump)
        {
            // Stops first and then hops: Motion_4_WalkToIdle_44FFC0 reads this 28 at its end and
            // starts motion 27.
            mNextMotion = 28;
            stop = true;
        }
        else if (!Held(Cmd::eLeft | Cmd::eRight))
        {
            stop = true;
        }
        else if (WallHit_408750(Scaled(mSpriteScale, 50), d) || WallHit_408750(Scaled(mSpriteScale, 20), d))
        {
            stop = true;
        }
        if (stop)
        {
            mCurrentMotion = frame == 2 ? 5 : 4;
            // Cleared at the stop, so the same jump press is not used again by a later walk.
            mInputLatch = 0;
        }
    }
    else if (frame == 5 || frame == 14)
    {
        Environment_SFX_457A40(1, 0, 0x7FFF, this);
        MapFollowMe_408D10(1);
        if (Held(Cmd::eRun))
        {
            // Which foot is in front decides between the two animations of each change of pace.
            mCurrentMotion = frame == 5 ? 49 : 48;
        }
        else if (Held(Cmd::eSneak))
        {
            mCurrentMotion = frame == 5 ? 41 : 43;
        }
    }
}

void Jex::Motion_4_WalkToIdle_44FFC0()
{
    MovementNoise();
    MoveForward_44E9A0();
    if (mAnimation.mCurrentFrame == 0)
    {
        Environment_SFX_457A40(1, 0, 0x7FFF, this);
    }
    else if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        MapFollowMe_408D10(1);
        // The jump remembered by the walk loop is carried out here, with the same look for a
        // portal as in idle.
        if (mNextMotion == 28)
        {
            mNextMotion = 0;
            mCurrentMotion = 27;
            if (BirdPortal* portal = vIntoBirdPortal(2))
            {
                mPortalSubState = 0;
                mBirdPortalId = portal->mObjectId;
            }
        }
        else
        {
            ToIdle_44E6B0();
        }
    }
}

void Jex::Motion_5_MidWalkToIdle_450080()
{
    // The same behaviour with the other foot in front; the motions differ in their animation.
    Motion_4_WalkToIdle_44FFC0();
}

void Jex::Motion_34_DunnoBegin_44ECF0()
{
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        mCurrentMotion = 35;
    }
}

void Jex::Motion_35_DunnoEnd_44ED10()
{
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        ToIdle_44E6B0();
    }
}

void Jex::Motion_36_Null_45BC50()
{
}

// A pause: Update_449DC0 loads no animation on entering it and goes on from mSavedMotionFrame on
// leaving it.
void Jex::Motion_12_Null_4569C0()
{
}

void Jex::Motion_59_Null_459450()
{
}

// ---- The fall and the soft landing -------------------------------------------------------------------

void Jex::LandOnFloor(PathLine* pLine, FixedPoint hitX, FixedPoint hitY)
{
    // The y is rounded to the nearest whole number, so 240.5 becomes 241 and 240.4 becomes 240.
    // Setting the line is what makes him count as standing.
    mPosX = hitX;
    mPosY = FP_Floor(FP_Add(hitY, FP_FromDouble(0.5)));
    mCollisionLine = pLine;
}

void Jex::GrabLedge(Path_TLV* pRecord)
{
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // Searches from 10 above to 10 below the record's top for the floor that belongs to the ledge.
    // Without one there is no grab and he goes on falling.
    const s32 top = pRecord->mTopLeft.y;
    if (!Raycast(mPosX, FP(top - 10), mPosX, FP(top + 10), &line, &hitX, &hitY, FloorMask()))
    {
        return;
    }
    // He is placed on the upper floor while the animation shows him hanging below it, so the climb
    // need not move him.
    mPosY = hitY;
    mCollisionLine = line;
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    if (mShadow)
    {
        // His feet are now drawn below his position, so the shadow is taken from the bottom of the
        // frame.
        mShadow->mFlags |= Shadow::kFromFrameBottom;
    }
    HangOrClimbAfterGrab(pRecord);
}

void Jex::HangOrClimbAfterGrab(Path_TLV* pRecord)
{
    // A hoist lower than 70, scaled, has no room to hang: 40 high at full scale goes straight to
    // frame 12 of the climb, while 100 high hangs in motion 69. Edges hang whatever their height.
    if (pRecord->mTlvType == TlvTypes::Hoist_2 &&
        FP_Less(FP(pRecord->mBottomRight.y - pRecord->mTopLeft.y), Scaled(mSpriteScale, 70)))
    {
        mSavedMotion = 65;
        mSavedMotionFrame = 12;
        mJexFlags |= eDeferredMotionSwitch;
    }
    else
    {
        mCurrentMotion = 69;
    }
}

void Jex::Motion_3_Fall_459B60()
{
    // 1.
    mVelocityX = Math_BrakeTowardZero(mVelocityX, FP_Multiply(mXDeceleration, mSpriteScale));

    // 2.
    PathLine* line = nullptr;
    // The move through the air is made by InAirCollision_408810, which also reports a line he has
    // crossed; the position is new from here on.
    FixedPoint hitX;
    FixedPoint hitY;
    const s16 hit = InAirCollision_408810(&line, &hitX, &hitY, FP_FromDouble(1.8));
    SetActiveCameraDelayedFromDir_408C40();

    // 3.
    mPathRecord = RecordAt(mPosX, mPosY, static_cast<s32>(TlvTypes::ExpressWell_8));
    // One kind of well after the other; both are entered the same way from above.
    if (!mPathRecord)
    {
        mPathRecord = RecordAt(mPosX, mPosY, static_cast<s32>(TlvTypes::WellExpress_23));
    }
    if (mPathRecord && WellScaleMatches(mPathRecord, mSpriteScale) && FP_Greater(mHealth, FixedPoint{}))
    {
        // Marks that he dropped in, in contrast to walking in, where the flag is cleared.
        mJexFlags |= eDroppedIntoWell;
        mCurrentMotion = 75;
        return;
    }

    // 4.
    if (hit && line)
    {
        if (IsFloorType(line->mLineType))
        {
            // Placed on the floor before the height is measured, since the comparison below uses
            // the landing y.
            LandOnFloor(line, hitX, hitY);
            MapFollowMe_408D10(1);
            mMotionCounter = static_cast<s32>(sGnFrame_5C1B84) + 30;
            Path_TLV* soft = RecordAt(mPosX, mPosY, static_cast<s32>(TlvTypes::SoftLanding_75));
            const bool softRecord =
                soft && SwitchStates_Get_466020(static_cast<u16>(ReadRecordField<s16>(soft, kSoftLandingSwitchOffset)));
            const bool alive = FP_Greater(mHealth, FixedPoint{});
            // With the fall begun at 100, landing at 270 is 170 and harmless at full scale, while
            // 290 is 190 and kills. At half scale the limit is 90.
            const bool shortFall = FP_Less(FP_Subtract(mPosY, mLastLineY), Scaled(mSpriteScale, 180));
            // Three ways to survive: the one-time soft landing, a soft landing record whose switch
            // is on, or a short fall. The last two need him alive, unless he is invulnerable in a
            // short fall.
            if ((mJexFlags & eSoftLanding) || (softRecord && alive) || (shortFall && (alive || gJexBulletProof_5C1BDA)))
            {
                mCurrentMotion = 16;
            }
            else
            {
                mHealth = FixedPoint{};
                mCurrentMotion = 84;
                mHealthRegainFrame = static_cast<s32>(sGnFrame_5C1B84) + 900;
            }
            // Tells Motion_16_LandSoft_45A360 that he comes from a fall, so it plays the matching
            // sound.
            mSavedMotion = 3;
            const s16 x = static_cast<s16>(FP_GetExponent(mPosX));
            const s16 y = static_cast<s16>(FP_GetExponent(mPosY));
            // A box of 10 around his feet finds a platform he has landed on, so that it counts him
            // and carries him.
            AttachToPlatformUnder(static_cast<s16>(x - 10), static_cast<s16>(y - 10), static_cast<s16>(x + 10),
                                  static_cast<s16>(y + 10));
        }
        else if (IsWallType(line->mLineType))
        {
            mPosX = hitX;
            mPosY = hitY;
            // Taken to the point of contact first, so the knockback starts at the wall and not
            // inside it.
            ToKnockback_44E700(1, 1);
        }
        return;
    }

    // 5. Ledges are grabbed only while moving sideways.
    if (!FP_Greater(mHealth, FixedPoint{}))
    {
        // A dead hero falls past ledges.
        return;
    }
    const s32 x = FP_GetExponent(mPosX);
    // Searches the whole height of his body for an edge. An edge found here ends the search even
    // if it cannot be grabbed; a hoist is looked for only when there is none.
    Path_TLV* edge = TlvAt(x, FP_GetExponent(FP_Subtract(mPosY, Scaled(mSpriteScale, 75))), x, FP_GetExponent(mPosY),
                           TlvTypes::Edge_3);
    bool qualifies = false;
    if (edge)
    {
        mPathRecord = edge;
        qualifies = ReadRecordField<s16>(edge, kEdgeCanGrabOffset) == 1 && EdgeRecordScaleMatches(edge) &&
                    EdgeRecordFacingMatches(edge);
    }
    else
    {
        const s32 y = FP_GetExponent(FP_Subtract(mPosY, Scaled(mSpriteScale, 20)));
        mPathRecord = TlvAt(x, y, x, y, TlvTypes::Hoist_2);
        qualifies = mPathRecord && HoistRecordFacingMatches(mPathRecord) && HoistRecordScaleMatches(mPathRecord);
    }
    if (qualifies && FP_NotEqual(mVelocityX, FixedPoint{}))
    {
        // Moved to the middle of the record, because GrabLedge looks for the floor straight above
        // and below his x.
        mPosX = FP(WholeCentre(mPathRecord->mTopLeft.x, mPathRecord->mBottomRight.x));
        MapFollowMe_408D10(1);
        GrabLedge(mPathRecord);
    }
}

void Jex::Motion_16_LandSoft_45A360()
{
    if (mAnimation.mCurrentFrame == 2)
    {
        // The first landing after the start is silent; later ones can be heard. The flag is used
        // up just below, so the next fall can hurt him.
        if (!(mJexFlags & eSoftLanding))
        {
            MovementNoise();
        }
        mJexFlags &= static_cast<u16>(~eSoftLanding);
        Environment_SFX_457A40(mSavedMotion == 3 ? 5 : 6, 0, 0x7FFF, this);
        if (this != sControlledCharacter_5C1B8C)
        {
            // While another character is under control he goes back to chanting rather than to
            // idle.
            mCurrentMotion = 112;
        }
        if (Held(Cmd::eLeft | Cmd::eRight))
        {
            // A direction held on landing takes over at once, without waiting for the end of the
            // landing.
            ToLeftRightMovement_44E340();
        }
    }
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        ToIdle_44E6B0();
    }
}
