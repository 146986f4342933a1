#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Creatures/BrainTable.hpp"
#include "Map/Path.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <array>
#include <cstddef>

struct PrimHeader;
class Bullet;
struct SfxDefinition;

// A word of the boss's speech. Values 12 to 254 are no word; 255 in a boss's queue is none.
enum class BostrelSpeak : u8
{
    eHey_0 = 0,
    eDoIt_1 = 1,
    eStayHere_2 = 2,
    eCommere_3 = 3,
    eAllOYa_4 = 4,
    eRemark_5 = 5,
    eHelp_6 = 6,
    eLaugh_7 = 7,
    eKillEm_8 = 8,
    eHurt_9 = 9,
    eSpare_10 = 10,
    eSpare_11 = 11,
    eNone_255 = 255,
};

// The boss's record (type 73): 44 bytes, every payload field s16.
struct Path_Bostrel : Path_TLV
{
    s16 mScale;           // 0 full, 1 half, other values keep the previous plane
    s16 mStartDirection;  // 1 faces left
    s16 mBehaviour;       // 1 walks to and fro
    s16 mScreamHelpDelay; // frames from the first fright to the first cry for help
    s16 mHelpSwitchId;
    s16 mToCalmDelay;
    s16 mSpawnSwitchId; // 0: present at once
    s16 mSpawnType;     // 1 a block left, 2 a block right, 3 with sparks
    s16 mSpawnDelay;
    s16 mKind;
    s16 mDeathSwitchId;
    s16 mPlayMovieSwitchId;
    s16 mMovieId;
    s16 mPadding;
};
static_assert(sizeof(Path_Bostrel) == 44);

namespace BostrelRecord {
inline constexpr s32 kLength = 44;
} // namespace BostrelRecord

// What tells the kinds of boss apart.
struct BostrelKindInfo
{
    const char* mArchive;
    s32 mAnimResourceId;
    s32 mSecondResourceId;
    s32 mIdleAnimId;
    s16 mMaxW;
    s16 mMaxH;
    s16 mKeptPaletteEntry;
    s16 mGibType;
};

// The boss: walks, mutters, panics and cries for help, and speaks the guards' orders when possessed.
class Bostrel : public BaseZaduzGameObject
{
public:
    using TBostrelBrainFn = s16 (Bostrel::*)();
    using TBostrelMotionFn = void (Bostrel::*)();

    static constexpr s16 kBrainCount = 6;
    static constexpr s16 kMotionCount = 25;
    static constexpr s16 kKindCount = 4;

    void ctor_43F030(Path_TLV* pTlv, s32 tlvInfo);
    ~Bostrel() override { dtor_43F570(); }
    void dtor_43F570();
    void Init_43F260();

    void vUpdate() override { vUpdate_43F770(); }
    void vUpdate_43F770();
    void vRender(PrimHeader** ppOt) override { vRender_4406C0(ppOt); }
    void vRender_4406C0(PrimHeader** ppOt);
    void vScreenChanged() override { vScreenChanged_440110(); }
    void vScreenChanged_440110();
    void vPossessed() override { vPossessed_440160(); }
    void vPossessed_440160();
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOn_TLV_Collision_4404A0(pTlv); }
    void vOn_TLV_Collision_4404A0(Path_TLV* pTlv);
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_444120(); }
    void vOnTrapDoorOpen_444120();

    // Current motion = motion with its animation (restarted at frame 0, same resource); reset
    // clears the next motion.
    void SetAnim_43F9C0(s16 motion, s16 reset);
    // The end of a life: gone, or (with a spawn switch) waiting to appear again.
    void ToDead_43F640();
    // The footstep points the small critters read.
    void Update_Quibb_WatchPoints_440600();

    void SetBrain(TBostrelBrainFn fn) { mBrain.Set(fn); }
    bool BrainIs(TBostrelBrainFn fn) const { return mBrain.Is(fn); }
    // The brain as the save record stores it (the first entry that matches), and back; an index
    // outside the table is refused.
    s16 BrainSaveIndex() const;
    bool SetBrainFromSaveIndex(s32 index);

    // The kind whose animations and tables the boss uses: kinds outside 0 to 3 use kind 0's.
    s16 KindRow() const;

    // Brains.
    s16 Brain_0_Calm_WalkAround_440B40();
    s16 Brain_1_Panic_4412F0();
    s16 Brain_2_Slapped_441720();
    s16 Brain_3_PlayerControlled_441A30();
    s16 Brain_4_Death_442010();
    s16 Brain_5_WaitToSpawn_442490();

    s16 ShouldPanic_440200(s16 evenIfNotFacing);
    static s32 IsLineOfSightBetween_4403B0(Bostrel* pBoss, BaseZaduzGameObject* pObj);
    void SpeakRandomish_4405D0();

    // Speech, sounds and input.
    static void Speak_444640(Bostrel* pBoss, BostrelSpeak word);
    static void PlaySound_Voxcall_444AF0(BostrelSpeak word, s16 volume, s16 pitch, Bostrel* pBoss);
    static void PlaySound_4447D0(s32 index, Bostrel* pBoss);
    void HandleInput_443BB0();

    // Movement.
    s16 DoMovement_444190();
    void FollowLine_443EB0();
    void GetOnPlatforms_444060();
    s16 PathBlocked_4442F0(FixedPoint unused, s16 checkBounds);
    void SlowDown_444700(FixedPoint amount);
    void ToStand_443B70();

    // Motions.
    void M_Idle_0_442D10();
    void M_Walk_1_442D30();
    void M_Turn_2_442F10();
    void M_KnockBack_3_442F40();
    void M_Jump_4_443030();
    void M_JumpToFall_5_4434C0();
    void M_WalkToFall_6_4434E0();
    void M_Fall_7_443510();
    void M_DeathFall_8_443760();
    void M_Land_9_443790();
    void M_ChantShake_10_443B50();
    void M_Speak1_11_4437D0();
    void M_Speak2_12_4438F0();
    void M_LongLaugh_13_443930();
    void M_BeginWalk_14_443950();
    void M_EndWalk_15_443970();
    void M_StandToJump_16_4439B0();
    void M_JumpToStand_17_4439D0();
    void M_WalkToJump_18_443A00();
    void M_JumpToWalk_19_443A30();
    void M_KnockBackStandBegin_20_442FC0();
    void M_GetShot_21_443A60();
    void M_KnockBackStandEnd_22_443010();
    void M_Speak3_23_443910();
    void M_EndSingleStep_24_443990();

    u16 mTintedPalette[64] = {};
    PSX_RECT mPaletteRect{};
    s16 mLastTintR = 0;
    s16 mLastTintG = 0;
    s16 mLastTintB = 0;
    // Every setting is read from this copy.
    Path_Bostrel mPathRecordCopy{};
    s32 mBrainTimer = 0;
    FixedPoint mFallDeceleration{};
    FixedPoint mPreviousY{};
    s16 mHurtPitch = 0;
    s16 mPossessedDuringChant = 0;
    s16 mReturnLevel = 0;
    s16 mReturnPath = 0;
    s16 mReturnCamera = 0;
    BostrelSpeak mSpeechWord = BostrelSpeak::eNone_255;
    s32 mRandomSpeakTimer = 0;
    s32 mRandomTurnTimer = 0;
    s32 mLastThreatFrame = 0;
    s16 mBroadcastHelp = 0;
    s32 mShotKnockbackTime = 0;
    s32 mShotExplodeTime = 0;
    s32 mFadeId = -1;
    s16 mBrainSubState = 0;
    s16 mStepCount = 0;
    u32 mBostrelTlvInfo = 0;

    // The grid block of the boss's plane, its facing, and the push from a wall it walks into.
    FixedPoint GridBlock() const;
    bool FacingLeft() const;
    FixedPoint AwayFromWall() const;
    // The player steers the boss (controlled and alive); a brain does otherwise.
    bool PlayerInControl() const;
    // The held commands of the current controller.
    static u32 HeldInput();
    bool AnimAtLastFrame() const;

private:
    CreatureBrain<Bostrel, s16> mBrain;

    // ---- Input of the possessed boss ----
public:
    // The player's words and steps, read only while the possessed boss is under control (brain 3,
    // sub-state 1, not teleporting); they become the next motion and the queued word.
    void ReadPlayerInput();
    // Starts the next motion, whoever chose it; a walk or jump into a wall a block ahead waits.
    void ApplyNextMotion();
    // ---- End of the input of the possessed boss ----

    // ---- saves and damage ----
public:
    static constexpr s32 kSaveStateSize = 144;

    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_444B90(pBuffer); }
    // Writes the Bostrel_State record (the buffer need not be aligned); 0 while electrocuted.
    s32 vGetSaveState_444B90(u8* pBuffer);
    // A boss rebuilt from a save record (bytesLeft: what remains of the save image from it).
    // Nothing is built when its record is not in the current path; a record that is short, or holds
    // a motion, frame, brain, word or type the boss cannot have, is fatal before anything is built.
    static s32 CreateFromSaveState_442830(const u8* pBuffer, std::size_t bytesLeft);

    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_43FA40(pFrom); }
    // Always 1; ignored in the death brain.
    s16 vTakeDamage_43FA40(BaseGameObject* pFrom);

private:
    void ShotByBullet(const Bullet& bullet);
    // ---- End of saves and damage ----
};

extern const BostrelKindInfo sBostrelKinds[Bostrel::kKindCount];
extern const s32 sBostrel_motion_anim_ids[Bostrel::kKindCount][Bostrel::kMotionCount];
extern const Bostrel::TBostrelMotionFn sBostrel_motion_table[Bostrel::kMotionCount];
extern const Bostrel::TBostrelBrainFn sBostrel_brain_table[Bostrel::kBrainCount];
extern const BrainFunctionData<Bostrel, s16> sBostrel_brain_function_data[Bostrel::kBrainCount];

// Per-frame x velocity of the walk; the jump's are sBostrelJumpVelX and sBostrelJumpVelY.
extern const std::array<FixedPoint, 18> sBostrelWalkVelocity;
// The table of each motion (null: no velocity) and its length.
struct BostrelMotionVelocity
{
    const FixedPoint* mValues;
    s32 mCount;
};
extern const BostrelMotionVelocity sBostrel_motion_velocity[Bostrel::kMotionCount];

// Where the sparks of a boss appearing with sparks go, around its feet.
extern const PSX_Point sBostrelSpawnSparkOffsets[8];

// The twelve words and the three body sounds (footstep, landing, knocked back).
extern const SfxDefinition sBostrelSpeakSfx[12];
extern const SfxDefinition sBostrelSfx[3];
