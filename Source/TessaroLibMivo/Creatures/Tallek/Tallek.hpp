#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>
#include <optional>
#include <typeinfo>

struct Path_TLV;
class BirdPortal;
class Bullet;

// Offsets of `Path_Tallek` (46 bytes, every payload field s16). The fields at 26 and 28 are not read.
namespace TallekRecord {
inline constexpr s32 kLength = 46;
inline constexpr s32 kScale = 16; // 0 full, 1 half
inline constexpr s32 kJob = 18;
inline constexpr s32 kDirection = 20; // 0 faces left
inline constexpr s32 kVoicePitch = 22;
inline constexpr s32 kRescueSwitchId = 24;
inline constexpr s32 kPersistOffscreen = 30;
inline constexpr s32 kEmotion = 32;
inline constexpr s32 kBlind = 34;
inline constexpr s32 kAngrySwitchId = 36;
inline constexpr s32 kStopAfterWheelSwitch = 38;
inline constexpr s32 kCanBeSad = 40;
inline constexpr s32 kRingTimeout = 42; // bit 0 also: waits to be spoken to, for every job
inline constexpr s32 kGivesRingUnasked = 44;
} // namespace TallekRecord

enum class Qel_TLV_Emotion : s16
{
    eCalm_0 = 0,
    eAngry_1 = 1,
    eSad_2 = 2,
    eLaughing_3 = 3,
    eSick_4 = 4,
};

enum Qel_Emotion : s16
{
    eCalm_0 = 0,
    eAngry_1 = 1,
    eFurious_2 = 2,
    eSad_3 = 3,
    eDespairing_4 = 4,
    eCheerful_5 = 5,
    eLaughing_6 = 6,
    eSick_7 = 7,
};

enum QelAction : s16
{
    eHello_0 = 0,
    eFollowMe_1 = 1,
    eWait_2 = 2,
    eSpare_3 = 3,
    eStopIt_4 = 4,
    eSpare_5 = 5,
    eFart_6 = 6,
    eSlapped_7 = 7,
    eSorry_8 = 8,
    eAbuse_9 = 9,
    eComfort_10 = 10,
    eBumped_11 = 11,
    eLaugh_12 = 12,
    eJexDying_13 = 13,
    eQelDied_14 = 14,
    eBostrelNoise_15 = 15,
    eBostrelNoiseAgain_16 = 16,
    eNone_17 = 17,
};

// One answer: what the worker says and does, how it feels afterwards and where the listening
// brain goes next (0: no answer).
struct QelEmotionTableEntry
{
    s16 mSound;
    s16 mMotion;
    s16 mNewEmotion;
    s16 mNextSubState;
};

inline constexpr s32 kQelEmotionCount = 8;
inline constexpr s32 kQelActionCount = 17;
extern const QelEmotionTableEntry sQelEmotionTable[kQelEmotionCount * kQelActionCount];

Qel_Emotion TLV_Emo_To_Internal_Emo(Qel_TLV_Emotion emotion);

// The worker: works, listens to the hero, follows him and is rescued through bird portals.
class Tallek : public BaseZaduzGameObject
{
public:
    // The object as a worker, or null when it is none (whatever its type number says). The walks
    // of the living list that a greeting makes ask it of every worker: a plain worker is known by
    // its exact type, without the full search of the class tree.
    static Tallek* AsWorker(BaseGameObject* pObj)
    {
        if (!pObj)
        {
            return nullptr;
        }
        return typeid(*pObj) == typeid(Tallek) ? static_cast<Tallek*>(pObj) : dynamic_cast<Tallek*>(pObj);
    }

    using TTallekBrainFn = s16 (Tallek::*)();
    using TTallekMotionFn = void (Tallek::*)();

    static constexpr s16 kBrainCount = 10;
    static constexpr s16 kMotionCount = 60;
    static constexpr s16 kResourceSlots = 18;

    // The motions of M_Knockback_46_4742A0 and M_KnockbackGetUp_47_474380: a worker lying knocked
    // back, or getting up, is not punched again.
    static constexpr s16 kKnockbackMotion = 46;
    static constexpr s16 kKnockbackGetUpMotion = 47;

    enum BrainFlags : u16
    {
        kCanBeRebuilt = 0x1,
        kPersistsOffscreen = 0x2,
        kAlerted = 0x4,
        kBlind = 0x8,
        kFollowing = 0x10,
        kSelfAlerted = 0x20,
        kAtWheel = 0x40,
        kAngrySwitchDone = 0x80,
        kSicknessNoticed = 0x100,
        kStopAfterWheelSwitch = 0x200,
        kCanBeSad = 0x400,
        kSpeechMakesNoise = 0x800,
        kHeardBostrelBefore = 0x1000,
        kWillSigh = 0x2000,
        kWaitsToBeSpokenTo = 0x4000,
        kGivesRingUnasked = 0x8000,
    };
    enum BrainFlags2 : u16
    {
        kHeroHasRing = 0x1,
        kStandingUp = 0x2,
        kGoingToPortal = 0x4,
    };

    void ctor_474F30(Path_TLV* pTlv, s32 tlvInfo);
    ~Tallek() override { dtor_475B60(); }
    void dtor_475B60();

    void vUpdate() override { vUpdate_4757A0(); }
    void vUpdate_4757A0();
    void vScreenChanged() override { vScreenChanged_476F30(); }
    void vScreenChanged_476F30();
    // The worker's own slot: the animation of the current motion.
    virtual void vUpdateAnimRes() { vUpdateAnimRes_474D80(); }
    void vUpdateAnimRes_474D80();
    // The resource of the motion's slot; the lever and wheel slots are filled when first needed.
    u8** AnimBlockForMotion_474DC0(s16 motion);
    void SetPal_4772D0(Qel_Emotion emotion);
    void Sound_475EC0(s16 sound);
    // The turn-wheel brain's watch of its wheel's switch: the next sub-state.
    u16 WheelSwitchWatch();

    // Hearing and the shared brain helpers.
    s16 LastVoxcall_476FF0();
    bool CanRespond_4770B0();
    static u16 StableDelay_477570();
    void AddAlerted();
    void RemoveAlerted();
    bool CheckForPortal_4775E0();
    bool FindWheel_4777B0(FixedPoint x, FixedPoint y);
    bool StopAtWheel_477880();

    // Emotions and answers.
    static const QelEmotionTableEntry* ResponseTo_471730(Qel_Emotion emotion, QelAction action);
    s16 GetBrainSubStateResponse_477AF0(QelAction action);
    s32 GetResponseEntryIdx_471760() const;
    static const QelEmotionTableEntry* GetResponseEntry_471790(s32 index);
    s16 LaughingGasInCurrentScreen_4774A0();

    s16 Brain_0_GiveRings_470C10();
    s16 Brain_1_Chisel_47C5F0();
    s16 Brain_2_Scrub_47D270();
    s16 Brain_3_TurnWheel_47E0D0();
    s16 Brain_4_ListeningToJex_477B40();
    s16 Brain_5_ShrivelDeath_4714A0();
    s16 Brain_6_Escape_47A560();
    s16 Brain_7_FallAndSmackDeath_471600();
    s16 Brain_8_AngryWorker_47E910();
    s16 Brain_9_Sick_47A910();

    void M_Idle_0_4724E0();
    void M_WalkLoop_1_4728B0();
    void M_StandingTurn_2_472BF0();
    void M_Speak_472FA0();
    void M_WalkBegin_7_472AB0();
    void M_WalkToIdle_8_472B30();
    void M_MidWalkToIdle_9_472BD0();
    void M_LeverUse_10_473020();
    void M_Chisel_11_4732D0();
    void M_StartChisel_12_473500();
    void M_StopChisel_13_473530();
    void M_CrouchScrub_14_473560();
    void M_CrouchIdle_15_474040();
    void M_CrouchTurn_16_4740E0();
    void M_StandToCrouch_17_474120();
    void M_CrouchToStand_18_474150();
    void M_WalkToRun_19_473600();
    void M_MidWalkToRun_20_4736D0();
    void M_RunLoop_21_473720();
    void M_RunToWalk_22_4738E0();
    void M_MidRunToWalk_23_4739B0();
    void M_RunSlideStop_24_473A00();
    void M_RunSlideTurn_25_473AA0();
    void M_RunTurnToRun_26_473BB0();
    void M_SneakLoop_27_473C40();
    void M_MidWalkToSneak_28_473D60();
    void M_SneakToWalk_29_473E20();
    void M_WalkToSneak_30_473EE0();
    void M_MidSneakToWalk_31_473F30();
    void M_SneakBegin_32_473F80();
    void M_SneakToIdle_33_473FF0();
    void M_MidSneakToIdle_34_474020();
    void M_RunJumpBegin_35_474460();
    void M_RunJumpMid_36_474570();
    void M_StandToRun_37_4749A0();
    void M_Punch_38_474AA0();
    void M_HoistBegin_39_4748E0();
    void M_HoistLand_40_474780();
    void M_LandSoft1_41_474960();
    void M_LandSoft2_42_4743F0();
    void M_DunnoBegin_43_472790();
    void M_DunnoEnd_44_4727B0();
    void M_KnockForward_45_474180();
    void M_Knockback_46_4742A0();
    void M_KnockbackGetUp_47_474380();
    void M_WalkOffEdge_48_4743C0();
    void M_Fall_49_472C60();
    void M_Chant_50_473040();
    void M_ChantEnd_51_4730D0();
    void M_ToDuck_52_474A20();
    void M_Duck_53_474A40();
    void M_DuckToCrouch_54_474A80();
    void M_DuckKnockback_55_474250();
    void M_SlapOwnHead_56_4727D0();
    void M_TurnWheelBegin_57_474C00();
    void M_TurnWheelLoop_58_474CC0();
    void M_TurnWheelEnd_59_474D30();

    // ---- listening ----
    s16 Brain_ListeningToJex_State_0();
    s16 Brain_ListeningToJex_State_1();
    s16 Brain_ListeningToJex_State_2();
    s16 Brain_ListeningToJex_State_3();
    s16 Brain_ListeningToJex_State_4();
    s16 Brain_ListeningToJex_State_5();
    s16 Brain_ListeningToJex_State_6();
    s16 Brain_ListeningToJex_State_7();
    s16 Brain_ListeningToJex_State_8();
    s16 Brain_ListeningToJex_State_9();
    s16 Brain_ListeningToJex_State_10();
    s16 Brain_ListeningToJex_State_11();
    s16 Brain_ListeningToJex_State_12();
    s16 Brain_ListeningToJex_State_13();
    s16 Brain_ListeningToJex_State_14();
    s16 Brain_ListeningToJex_State_15();
    s16 Brain_ListeningToJex_State_16();
    s16 Brain_ListeningToJex_State_17();
    s16 Brain_ListeningToJex_State_18();
    s16 Brain_ListeningToJex_State_19();
    s16 Brain_ListeningToJex_State_20();
    s16 Brain_ListeningToJex_State_21();
    s16 Brain_ListeningToJex_State_22();
    bool WantsToTurn();
    s16 GoTurnWheel();
    // ---- end of listening ----
    // ---- locomotion ----
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_472350(); }
    void vOnTrapDoorOpen_472350();
    void CheckFloorGone_472320();
    void CheckKnockedOntoABomb_4723C0();
    void ToStand_4724A0();
    void MoveOnLine_4720D0();
    void ReduceXVelocityBy_472260(FixedPoint amount);
    void ToKnockback_473190();
    s16 IsMotionUnknown_4730F0();
    // The gaits' speeds for the worker's size, pointing the way it faces.
    FixedPoint WalkSpeed() const;
    FixedPoint RunSpeed() const;
    FixedPoint SneakSpeed() const;
    // ---- end of locomotion ----
    // ---- damage, possession and slaps ----
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_476270(pFrom); }
    s16 vTakeDamage_476270(BaseGameObject* pFrom);
    void vPossessed() override { vPossessed_4774F0(); }
    void vPossessed_4774F0();
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOnTlvCollision_476EA0(pTlv); }
    void vOnTlvCollision_476EA0(Path_TLV* pTlv);
    void TakeASlap_476090(BaseGameObject* pSlapper);
    void HurtSound_475DB0();
    s16 FacingTarget_473140(BirdPortal* pPortal);
    // ---- end of damage, possession and slaps ----

    // ---- saves ----
    static constexpr s32 kSaveStateSize = 136;
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_47B080(pBuffer); }
    // Writes the Tallek_State record (the buffer need not be aligned; the bytes the record leaves
    // out keep what the buffer held): 136, or 0 while electrocuted.
    s32 vGetSaveState_47B080(u8* pBuffer);
    // A worker rebuilt from its save record (bytesLeft: what remains of the save image from it).
    // Nothing is built when the record's path record is not in the current path; a record that is
    // short, names a record of another kind, or holds a brain, motion, frame, emotion, action or
    // answer the worker cannot have, is fatal before anything is built.
    static s32 CreateFromSaveState_4717C0(const u8* pBuffer, std::size_t bytesLeft);
    // The first update's restore step alone, for the tests: the line, its platform, the portal and
    // the wheel found again.
    void RestoreStepForTests() { FindAfterRestore(); }
    // ---- end of saves ----

    // -1 for an object that no constructor of ours made: its destruction then resets no record.
    s32 mTallekTlvInfo = -1;
    s32 mBirdPortalId = -1;
    s16 mAngrySwitchId = 0;
    s32 mBrainTimer2 = 0;
    s32 mAngryTimer = 0;
    FixedPoint mXVelocitySlowBy{};
    s16 mVoicePitch = 0;
    s32 mLastVoxcallCounter = -1;
    s32 mWorkWheelId = -1;
    s16 mAngryWorkerSound = -1;
    s16 mSavedXOffset = 0;
    s32 mRingTimeout = 0;
    s16 mRingKind = 0;
    u16 mBrainFlags = 0;
    u16 mBrainFlags2 = 0;
    s16 mReturnSubState = 0;
    s16 mRescueSwitchId = 0;
    s16 mIdleCounter = 0;
    s16 mPendingAction = eNone_17;
    s16 mEmotion = eCalm_0;
    s16 mRememberedWord = -1;
    s16 mQueuedMotion = 0;
    const QelEmotionTableEntry* mResponseEntry = nullptr;
    u16 mBrainIndex = 0;
    u16 mBrainSubState = 0;
    s16 mApplyPendingMotion = 0;
    s32 mBrainTimer = 0;
    s32 mWheelSwitchTimer = 0;

private:
    // The restore's second look: the line of the saved type under the worker, its portal and wheel.
    void FindAfterRestore();
    // Puts the worker on the platform whose rectangle overlaps its own moved 5 down.
    void AttachToPlatformBelow();
    // The portal's hand-over when this worker stops going to it.
    void LeavePortalCount(BirdPortal* pPortal);
    BirdPortal* FindPortal() const;
    // ---- leaving work, anger and sickness ----
    // Gets the worker up from chiselling, crouching or ducking; whether it asked for a motion.
    bool LeaveWorkPose();
    // One of the hero's words from hello to sympathy on the worker's plane, or -1.
    s16 AngryWordHeard();
    // A work-wheel record covers the worker's point.
    bool AngryAtWheel();
    s16 AngryBackToWork();
    s16 AngryReplyTo(s16 word);
    s16 SickCrouching();
    // ---- end of leaving work, anger and sickness ----
    // ---- listening ----
    bool IsChiseller() const;
    s16 GoBackToWork();
    s16 GoToWork();
    // Looks the answer to the action up and holds it: its next sub-state, or this one when it is 0.
    s16 Answer(QelAction action);
    void ApplyEmotionRule();
    bool IsBelowTheScreen() const;
    bool IsInCurrentCamera();
    FixedPoint GridBlock() const;
    // Ahead: left when the animation is mirrored.
    FixedPoint BlockAhead() const;
    bool FacesHero();
    bool HeroNear(s32 blocks);
    bool WallWithin(FixedPoint distance);
    s16 ListeningWord(s16 word, bool wallTowardsHero);
    s16 SlappedOrBumpedWhileFollowing();
    std::optional<s16> AnswerPendingOrStopPunch(bool anyMotion);
    // ---- end of listening ----
    // ---- locomotion ----
    bool FacingLeft() const;
    bool AtLastFrame() const;
    bool WallAhead();
    // A walker meeting a wall stands; otherwise it goes on along its line.
    void StandAtWallElseMoveOnLine();
    void Noise();
    void Footstep(s16 sound);
    void ToggleFacing();
    // One frame of falling, and the landing or the knock it ends in.
    void FallStep();
    // Rises or leaps off the floor: leaves the platform and the line.
    void LeaveFloor(s16 motion);
    // Runs a transition's handler; when it reached the motion, it starts at the frame instead.
    void StartLater(void (Tallek::*handler)(), s16 motion, s16 frame);
    // ---- end of locomotion ----
    // ---- damage by kind ----
    s16 ShotByBullet(Bullet* pBullet);
    // A crusher's kill; 0 for a worker already dead.
    s16 CrushKill(BaseGameObject* pFrom);
    s16 BlastHit();
    void BlownToGibs();
    void BittenByBeast(BaseGameObject* pFrom);
    // The default row: knocked down and sent back to work.
    void HitByOther(BaseGameObject* pFrom);
    // A sick worker sheltered by a tortured worker over it.
    bool ShelteredWhileSick();
    // The death by a knock forward that leaves the body lying: the shrivel brain takes over.
    void KilledAndKnocked();
    // ---- end of damage by kind ----

    // ---- greetings and events at work ----
    // The greeting: all 'ya, or hello to the one worker that answers, at the hero's scale.
    bool IsGreeted(s16 word);
    s16 StandUpFromWork(s16 gettingUp);
    // Lets another worker stand up once this one has left its getting-up sub-state.
    void ReleaseStandingUp(s16 gettingUp);
    void TakeOverGreeting(s16 word);
    bool SeesWorkEvent(s16 event, s16 gettingUp, s16 alsoNot);
    QelAction WorkEventAction(s16 event);
    void FeelWorkEvent(QelAction action, s16 gettingUp, bool askStand);
    // Abuse, a dead worker and a boss's noise (the wheel turner hears no deaths).
    void ReactToWorkEvents(bool selectAllThenFeel, bool wheel, s16 gettingUp, s16 alsoNot);
    void LaughAtWork(s16 gettingUp, bool askStand);
    void WatchAngrySwitch(bool anyTimer);
    // To the listening brain, or the sad worker's sigh first; its next sub-state.
    s16 HandOverFromWork(bool sighOrAngry);
    s16 SelfAlertAtWork();
    bool WantsToSigh();
    // ---- end of greetings and events at work ----
};

extern const Tallek::TTallekBrainFn sTallek_brain_table[Tallek::kBrainCount];
extern const Tallek::TTallekMotionFn sTallek_motion_table[Tallek::kMotionCount];
extern const s32 sTallek_motion_anim_ids[Tallek::kMotionCount];

extern s16 sAlertedQelCount_5C3010;
extern s16 sGoingToBirdPortalQelCount_5C3012;
extern s16 sDelayIdx_5C3014;
extern s16 sIsQelStandingUp_5C3018;

// ---- the save record ----
// The worker's save record, little-endian as the save image holds it; the mSkip fields are bytes
// the writer leaves as the image held them.
struct Tallek_State
{
    s16 mType;
    s16 mSkip2;
    FixedPoint mPosX;
    FixedPoint mPosY;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    s16 mPathId;
    s16 mLevelId;
    FixedPoint mSpriteScale;
    s16 mRed;
    s16 mGreen;
    s16 mBlue;
    s16 mFlipX;
    s16 mAnimMotion;
    s16 mCurrentFrame;
    s16 mFrameChangeCounter;
    u8 mAnimRender;
    u8 mDrawable;
    FixedPoint mHealth;
    s16 mCurrentMotion;
    s16 mNextMotion;
    s16 mLastLineY;
    s16 mLineType;
    s32 mSkip56;
    u8 mPossessable;
    u8 mIsControlled;
    s16 mSkip62;
    s32 mTlvInfo;
    FixedPoint mXVelocitySlowBy;
    s32 mZero72;
    s32 mBirdPortalTlvInfo;
    s16 mAngrySwitchId;
    s16 mSkip82;
    s32 mBrainTimer2;
    s32 mAngryTimer;
    s16 mZero92;
    s16 mVoicePitch;
    s32 mWorkWheelTlvInfo;
    s32 mZero100;
    s16 mAngryWorkerSound;
    s16 mSavedXOffset;
    u16 mFlags1;
    u16 mFlags2;
    s16 mReturnSubState;
    s16 mIdleCounter;
    s16 mPendingAction;
    s16 mEmotion;
    s16 mRememberedWord;
    s16 mQueuedMotion;
    u16 mBrainIndex;
    u16 mBrainSubState;
    s32 mBrainTimer;
    s32 mResponseIndex;
};
static_assert(sizeof(Tallek_State) == Tallek::kSaveStateSize);
static_assert(offsetof(Tallek_State, mAnimRender) == 42);
static_assert(offsetof(Tallek_State, mHealth) == 44);
static_assert(offsetof(Tallek_State, mPossessable) == 60);
static_assert(offsetof(Tallek_State, mTlvInfo) == 64);
static_assert(offsetof(Tallek_State, mBirdPortalTlvInfo) == 76);
static_assert(offsetof(Tallek_State, mWorkWheelTlvInfo) == 96);
static_assert(offsetof(Tallek_State, mFlags1) == 108);
static_assert(offsetof(Tallek_State, mBrainIndex) == 124);
static_assert(offsetof(Tallek_State, mResponseIndex) == 132);
// ---- end of the save record ----
