#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Creatures/BrainTable.hpp"
#include "Map/Collisions.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <cstddef>

enum class GroxSpeak : s8;
enum class TlvTypes : s16;
struct Path_TLV;
struct PrimHeader;

// Offsets of `Path_FlyingGrox` (48 bytes, every payload field s16). The flying-guard spawner's
// record (92) and the wings locker's (105) share the layout.
namespace FlyingGroxRecord {
inline constexpr s32 kLength = 48;
inline constexpr s32 kScale = 16; // 1 half, anything else full
inline constexpr s32 kStartState = 18;
inline constexpr s32 kStartDelay = 20;
inline constexpr s32 kPatrolPauseMax = 22;
inline constexpr s32 kPatrolPauseMin = 24;
inline constexpr s32 kStartDirection = 26; // 0 faces left and travels toward the line's end
inline constexpr s32 kPanicDelay = 28;
inline constexpr s32 kGiveUpChaseDelay = 30;
inline constexpr s32 kSpottedDelay = 32;
inline constexpr s32 kListenTime = 36;
inline constexpr s32 kSpawnSwitchId = 38;
inline constexpr s32 kGrenadeDelay = 40;
inline constexpr s32 kMaxVelocity = 42;
inline constexpr s32 kLaunchSwitchId = 44;
inline constexpr s32 kConfinedToPath = 46;
} // namespace FlyingGroxRecord

// The armed guard that hovers on a jet pack: it patrols and chases along chains of flight lines,
// and flies freely while the hero possesses it.
class FlyingGrox : public BaseZaduzGameObject
{
public:
    using TFlyingGroxBrainFn = void (FlyingGrox::*)();
    using TFlyingGroxMotionFn = void (FlyingGrox::*)();

    static constexpr s16 kBrainCount = 18;
    static constexpr s16 kMotionCount = 26;
    static constexpr s16 kResourceSlots = 9;
    static constexpr s16 kBobTableCount = 4;

    enum FlyFlags : u16
    {
        kSpeechPending = 0x1,
        // Stopping at the end of the run: the path move does not pass onto a neighbour line.
        kBraking = 0x2,
        kHasThrowSpot = 0x4,
        // Toward the current line's end point and its next line.
        kForward = 0x8,
        kThrowRequested = 0x10,
        kTurnRequested = 0x20,
        kLeverRequested = 0x40,
        kChantHeld = 0x100,
        kSpeakRequested = 0x200,
        kNoPreviousLine = 0x400,
        kNoNextLine = 0x800,
        // A possessed guard is destroyed by a path change.
        kConfinedToPath = 0x1000,
    };

    // ---- object, update and tables ----
    // The key 0xFFFF is no key: the base keeps its own id's.
    void ctor_4342B0(Path_TLV* pTlv, s32 tlvInfo);
    ~FlyingGrox() override { dtor_434990(); }
    void dtor_434990();

    void vUpdate() override { vUpdate_434AD0(); }
    void vUpdate_434AD0();
    void vRender(PrimHeader** ppOt) override { vRender_435130(ppOt); }
    void vRender_435130(PrimHeader** ppOt);
    void vScreenChanged() override { vScreenChanged_434C10(); }
    void vScreenChanged_434C10();
    // Every motion change goes through here and switches the animation at once.
    void vSetMotion(s16 motion) override { vSetMotion_43B1B0(motion); }
    void vSetMotion_43B1B0(s16 motion);
    void vUpdateAnimRes_4350A0();
    u8** ResBlockForMotion_4350F0(s32 motion);

    // In one of the free-flight brains (possessed, being possessed or released, flying to a lever,
    // rising from a crawler).
    s16 IsPossessed_436A90();

    void SetBrain(TFlyingGroxBrainFn fn)
    {
        mBrain.Set(fn);
    }

    bool BrainIs(TFlyingGroxBrainFn fn) const
    {
        return mBrain.Is(fn);
    }

    // The brain as the save record stores it, and back; an index outside the table is refused.
    s16 BrainSaveIndex() const;
    bool SetBrainFromSaveIndex(s32 index);
    void RunBrain();

    // A field of the record's copy.
    s16 RecordField(s32 offset) const;
    bool FacesLeft() const;
    // ---- end of object, update and tables ----

    // ---- flight ----
    // Lines gathered about some of the guard's rays and the types among them, kept while its rays
    // stay inside them and the lines stay as they were.
    struct GatheredLines
    {
        Collisions::RayRegion region;
        // Bit t for each line of type t (modulo 32) gathered, as the ray masks name them.
        u32 types = 0;
        const Collisions* from = nullptr;
        u32 generation = 0;
        bool kept = false;
    };
    // The lines near a free flight's bump rays, gathered with room to fly on.
    using FlightNearLines = GatheredLines;
    // Makes the collision line the guard's line, at the distance along it where the guard is.
    void AttachToLine();
    // 0 for a null line, else 1 after taking the line's geometry, neighbours and bounds.
    s16 SetLine(PathLine* pLine);
    // Moves lineDistance by the signed distance along the chain; the point reached goes to pOut.
    void MoveAlongPath(FixedPoint distance, FP_Point* pOut);
    // Sets pathAcceleration and the travel direction; 1 when the guard has come to rest at the end of
    // its run.
    s16 DecidePathAcceleration(s16 stopAtBounds);
    TlvTypes FindLeftOrRightBound_43B0A0(FixedPoint x, FixedPoint y);
    void Movement_4396E0();
    // The bump tests; their rays go among the lines near the frame's flight when given them, else
    // among all the path's lines.
    s16 CollisionUp_43A640(FixedPoint velY, const FlightNearLines* pNearLines = nullptr);
    s16 CollisionDown_43A9E0(FixedPoint velY, const FlightNearLines* pNearLines = nullptr);
    s16 CollisionLeftRight_43AC80(FixedPoint velX, const FlightNearLines* pNearLines = nullptr);
    // Tests set this to have the free flight's bump rays each go through every line, as the
    // gathered lines must answer them.
    static inline bool sPlainFlightRays = false;
    s16 IsFacingMovementDirection_43A510();
    s16 IsTurning_436AE0();
    // The lines of the types the sight and floor rays look for, near the guard's view of its target,
    // gathered with room to move on: the guard looks at its target every frame, and most lines are
    // of other types.
    using SightLines = GatheredLines;
    // 1 when the view from self to other is clear; its ray goes among the lines kept in pSightLines
    // when given them, gathering them again when they no longer answer it.
    static s32 IsWallBetween_43A550(BaseZaduzGameObject* pSelf, BaseZaduzGameObject* pOther,
                                    SightLines* pSightLines = nullptr);
    // A ray among the sight lines when they are still those of the path as it is, else among all the
    // path's lines; the answer is Raycast_417A60's either way.
    static s32 RayAmongSightLines(const SightLines* pSightLines, FixedPoint x1, FixedPoint y1, FixedPoint x2,
                                  FixedPoint y2, PathLine** ppLine, FixedPoint* pHitX, FixedPoint* pHitY, u32 mask);
    // The free flight's whole speed: the square root of the integer part of the 16.16 sum of squares.
    static s32 WholeSpeed(FixedPoint vx, FixedPoint vy);
    // a / b as the fixed-point division gives it. The flight divides by whole speeds, lengths and
    // widths: by a whole number of magnitude 1 to 255 that long division is exact, the magnitudes'
    // quotient, and is done as one division instead of three.
    static FixedPoint Divide(FixedPoint a, FixedPoint b);
    // ---- end of flight ----

    // ---- brains ----
    void Brain_0_Inactive_4355B0();
    void Brain_1_Death_4364E0();
    void Brain_2_Moving_4356D0();
    void Brain_3_GetAlerted_435750();
    void Brain_4_ChasingEnemy_435BC0();
    void Brain_5_Idle_435820();
    void Brain_6_VoxcallToMoving_435940();
    void Brain_7_PanicMoving_435990();
    void Brain_8_PanicIdle_435AC0();
    void Brain_9_SpottedEnemy_435E40();
    void Brain_10_LaunchingGrenade_435F10();
    void Brain_11_JexDead_435FD0();
    void Brain_12_Possessed_436040();
    void Brain_13_Possession_4360F0();
    void Brain_14_DePossession_436180();
    void Brain_15_FlyingGroxSpawn_4362C0();
    void Brain_17_FromCrawlingGrox_4355E0();

    void ToMoving_435720();
    void ToPanicIdle_435B50();
    void ToPanicMoving_435A50();
    void ToChase_435E10();
    void ToSpottedEnemy_435E70();
    void ToAlerted_4357E0();
    void ToJexDead_436010();
    void ToLaunchingGrenade_435F50();
    void ToChantShake_436270();
    void ToPossesed_436130();
    void ToPlayerControlled_4360C0();
    void PatrolDelay_435860();
    s16 CanChase_436850(BaseZaduzGameObject* pTarget);
    s16 CanHearJex_4369C0();
    // What the patrol brains react to: 1 when it changed the brain.
    s16 PatrolReaction();
    // A bombing spot on the line (x1, y1, x2, y2); with compute set, its distance along the current
    // line goes to throwSpotDistance.
    s16 FindThrowSpotOnLine(const PSX_RECT* pLine, s16 compute);
    // The nearest neighbour line along the chain with a bombing spot: sets the travel direction.
    s32 FindThrowSpotOnNeighbourLines();
    // Travel along the current line the way that points closer to the hero.
    void ChooseChaseDirection();
    // ---- end of brains ----

    // ---- motions and control ----
    void M_Idle_0_4385E0();
    void M_HorizontalMovement_1_4386A0();
    void M_IdleToTurn_2_4388B0();
    void M_DownMovement_3_438AA0();
    void M_DownMovementToTurn_4_438CC0();
    void M_UpMovement_5_438DD0();
    void M_UpMovementToTurn_6_439030();
    void M_LeverPull_7_439150();
    void M_Voxcall_8_4391D0();
    void M_Possession_9_434290();
    void M_EndHorizontalMovement_10_4387D0();
    void M_BeginUpMovement_11_438E40();
    void M_HorizontalToDownMovement_12_438B10();
    void M_UpToHorizontalMovement_13_438F60();
    void M_DownToHorizontalMovement_14_438BF0();
    void M_QuickTurn_15_4387F0();
    void M_IdleToHorizontalMovement_16_438730();
    void M_BeginDownMovement_17_438B80();
    void M_EndDownMovement_18_438C90();
    void M_DownKnockback_19_4390D0();
    void M_UpKnockback_20_439110();
    void M_EndUpMovement_21_438EB0();
    void M_InstantUpXTurn_22_438EE0();
    void M_InstantDownXTurn_23_438F20();
    void M_HorizontalToUpMovement_24_438D60();
    void M_TurnToHorizontalMovement_25_4389E0();

    void HandlePlayerControls_439340();
    // Queues a word for the speech motion; ignored while the guard speaks.
    void Say_436A50(GroxSpeak word, s16 pitch);
    void vPossessed() override { vPossessed_434FB0(); }
    void vPossessed_434FB0();
    // ---- end of motions and control ----

    // ---- grenades, levers and bursting ----
    s16 CanThrowGrenade_43A490();
    void ThrowGrenade_43A1E0();
    // 1 when a lever was found and the approach began.
    s16 TryPullLever_439DB0();
    void PullLever_436450();
    void BlowUp_436510();
    // ---- end of grenades, levers and bursting ----

    // ---- saves ----
    static constexpr s32 kSaveStateSize = 172;
    // Nothing (0) while the guard is not to be saved, else the 172-byte record; the bytes it does
    // not write keep what the buffer held.
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_43B1E0(pBuffer); }
    s32 vGetSaveState_43B1E0(u8* pBuffer);
    // A guard rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 172. Nothing is built when its record is not in the current path, and a brain outside
    // the table is the first. A short record, a record of another kind, or a motion, bob, queued
    // word or line the guard cannot have is fatal before anything is built; a frame past its
    // motion's table is fatal once the built guard (then marked dead) knows the table.
    static s32 CreateFromSaveState_437E40(const u8* pBuffer, std::size_t bytesLeft);
    // ---- end of saves ----

    // ---- flight helpers ----
    bool OnLastFrame() const;
    // Toggles the facing.
    void Turn();
    void StopBob();
    void StartBob(s16 table);
    // From sideways flight: down, up, stop, on, or the quick turn.
    void ChooseFromSideways();
    // At the end of the motions that lead into downward flight.
    void FromSidewaysIntoDown();
    // ---- end of flight helpers ----

    // ---- damage and blowing up ----
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_434C90(pFrom); }
    // 0 when the hit is ignored (a background shot at a guard in cover), else 1.
    s16 vTakeDamage_434C90(BaseGameObject* pFrom);
    // In the death brain: nothing that kills touches the guard any more.
    bool Dying() const;
    void BlowUpWithExplosion();
    // ---- end of damage and blowing up ----

    u8 mPathRecordCopy[FlyingGroxRecord::kLength] = {};
    // The key of the record the guard was built from (the base's may be its own id).
    s32 mGuardTlvInfo = 0;
    s32 mBrainTimer = 0;
    s32 mNextGrenadeFrame = 0;
    s32 mNextBumpVoiceFrame = 0;
    s32 mLeverId = -1;
    s16 mVoicePitch = 0;
    s16 mSpeechPitch = 0;
    u8 mLaunchSwitchId = 0;
    u8 mSpeechWord = 0;
    u16 mFlyFlags = 0;
    s16 mStartBoundType = 0;
    s16 mEndBoundType = 0;
    FixedPoint mMoveDirX{};
    FixedPoint mMoveDirY{};
    FixedPoint mPathSpeed{};
    FixedPoint mPathAcceleration{};
    FixedPoint mLineDistance{};
    FixedPoint mLineLength{};
    FixedPoint mLineX1{};
    FixedPoint mLineY1{};
    FixedPoint mLineX2{};
    FixedPoint mLineY2{};
    FixedPoint mLineAngle{};
    FixedPoint mLineReverseAngle{};
    FixedPoint mThrowSpotDistance{};
    FixedPoint mLeverPointX{};
    FixedPoint mLeverPointY{};
    s32 mReservedWords[4] = {};
    s16 mReservedShort = 0;
    PathLine* mNextLine = nullptr;
    PathLine* mPreviousLine = nullptr;
    u16 mTintedPalette[64] = {};
    PSX_RECT mPaletteRect{};
    s16 mLastTintR = 0;
    s16 mLastTintG = 0;
    s16 mLastTintB = 0;
    FixedPoint mBobOffset{};
    // Raw 16.16 values, ended by one above 990.
    const s32* mBobTable = nullptr;
    s16 mBobTableIndex = 0;
    s32 mBobStep = 0;
    FixedPoint mPathX{};
    FixedPoint mPathY{};
    s16 mReturnLevel = 0;
    s16 mReturnPath = 0;
    s16 mReturnCamera = 0;
    FixedPoint mMaxSpeed{};
    FixedPoint mDeceleration{};
    FixedPoint mAcceleration{};

private:
    CreatureBrain<FlyingGrox, void> mBrain;
    // The last brain found in the table, which is not looked up again while it runs.
    TFlyingGroxBrainFn mBrainInTable = nullptr;

public:
    FlightNearLines mNearLines;
    // The last search along the chain for a bombing spot on a neighbour line: its answer holds while
    // the guard's lines stay as they were and the spots kept below hold, as the guard stays on one
    // line for a few frames and the hero stands still.
    struct ChainSearchMemo
    {
        const PathLine* current = nullptr;
        const PathLine* next = nullptr;
        const PathLine* previous = nullptr;
        bool foundForward = false;
        bool takenBackward = false;
        bool kept = false;
    };
    ChainSearchMemo mChainSearch;
    // Which lines offer a bombing spot by the hero, found as the searches along the chain first meet
    // them and kept while the hero, the guard's scale and the lines stay as they were: a guard that
    // comes onto another line walks the same lines again. With them, which lines link to the slot
    // after or before their own, kept while the lines stay as they were, so that a search passes a
    // run of such lines without a spot a word of them at a time. The lines in slots past kSlots are
    // tested and followed one by one.
    struct ChainSpots
    {
        static constexpr s32 kSlots = 2048;
        static constexpr s32 kWords = kSlots / 64;
        const Collisions* from = nullptr;
        u32 generation = 0;
        FixedPoint heroX{};
        FixedPoint heroY{};
        FixedPoint scale{};
        s32 slots = 0;
        bool kept = false;
        // Bit k: slot k's answer is known; and whether it offers a spot.
        u64 known[kWords] = {};
        u64 offers[kWords] = {};

        const Collisions* linksFrom = nullptr;
        u32 linksGeneration = 0;
        s32 linksSlots = 0;
        // Bit w: the links of word w's slots are known. Bit k of a word: slot k's next (previous)
        // link names slot k + 1 (k - 1), which exists.
        u32 linkWords = 0;
        u64 nextLinked[kWords] = {};
        u64 previousLinked[kWords] = {};
    };
    static_assert(ChainSpots::kWords <= 32);
    ChainSpots mChainSpots;
    SightLines mSightLines;
};

extern const s32 kFlyingGroxResourceIds[FlyingGrox::kResourceSlots];
extern const s32 sFlyingGrox_motion_anim_ids[FlyingGrox::kMotionCount];
// Writable, as the motions are looked up through it.
extern FlyingGrox::TFlyingGroxMotionFn sFlyingGrox_motion_table_5523A0[FlyingGrox::kMotionCount];
extern const FlyingGrox::TFlyingGroxBrainFn sFlyingGrox_brain_table[FlyingGrox::kBrainCount];
extern const BrainFunctionData<FlyingGrox, void> sFlyingGrox_brain_function_data[FlyingGrox::kBrainCount];
// Entry 0 is no table.
extern const s32* const sBobbingValuesTables_55257C[FlyingGrox::kBobTableCount];
