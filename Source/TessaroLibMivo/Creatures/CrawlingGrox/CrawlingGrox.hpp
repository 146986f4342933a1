#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Creatures/BrainTable.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <cstddef>

class BaseGameObject;
struct Path_TLV;
struct PrimHeader;

// Offsets of `Path_CrawlingGrox` (28 bytes, every payload field s16).
namespace CrawlingGroxRecord {
inline constexpr s32 kLength = 28;
inline constexpr s32 kScale = 16; // 0 full, 1 half, others keep the base's values
inline constexpr s32 kStartState = 20; // 2 starts awake
inline constexpr s32 kCrawlDirection = 22; // 0 left, 1 right, 2 at random
inline constexpr s32 kPanicSwitchId = 24;
inline constexpr s32 kRespawnOnDeath = 26;
} // namespace CrawlingGroxRecord

// The save record, little-endian as the save image holds it. The pad fields are bytes the writer
// leaves as they were.
struct CrawlingGrox_State
{
    s16 mType;
    s16 mPad2;
    s32 mBaseTlvInfo;
    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mVelX;
    FixedPoint mVelY;
    s16 mPath;
    s16 mLevel;
    FixedPoint mSpriteScale;
    s16 mR;
    s16 mG;
    s16 mB;
    s16 mFacingLeft;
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
    u8 mPad60[4];
    u8 mIsControlled;
    u8 mPad65[3];
    s32 mTlvInfo;
    s32 mBrainIndex;
    u8 mPad76[4];
    s16 mBrainSubState;
    s16 mPad82;
    s32 mBrainTimer;
    FixedPoint mFallDeceleration;
    s16 mPad92;
    s16 mPossessedDuringChant;
    s16 mReturnLevel;
    s16 mReturnPath;
    s16 mReturnCamera;
    s16 mVoicePitch;
    u32 mSpareU32;
    s32 mButtonId;
    s32 mSpareId;
    s32 mTransformedId;
    u8 mSpeakWord;
    u8 mPad121;
    s16 mSpareCounter;
    s32 mNextSpeechTime;
};
static_assert(sizeof(CrawlingGrox_State) == 128);
static_assert(offsetof(CrawlingGrox_State, mSpriteScale) == 28);
static_assert(offsetof(CrawlingGrox_State, mHealth) == 48);
static_assert(offsetof(CrawlingGrox_State, mIsControlled) == 64);
static_assert(offsetof(CrawlingGrox_State, mTlvInfo) == 68);
static_assert(offsetof(CrawlingGrox_State, mBrainSubState) == 80);
static_assert(offsetof(CrawlingGrox_State, mPossessedDuringChant) == 94);
static_assert(offsetof(CrawlingGrox_State, mSpareU32) == 104);
static_assert(offsetof(CrawlingGrox_State, mSpeakWord) == 120);
static_assert(offsetof(CrawlingGrox_State, mNextSpeechTime) == 124);

// The guard without trousers who crawls on the floor: it sleeps or lies idle until its panic switch
// is set, then crawls about for a locker that turns it into a guard on foot or a flying guard. The
// hero can possess it.
class CrawlingGrox : public BaseZaduzGameObject
{
public:
    using TCrawlingGroxBrainFn = s16 (CrawlingGrox::*)();
    using TCrawlingGroxMotionFn = void (CrawlingGrox::*)();

    static constexpr s16 kBrainCount = 6;
    static constexpr s16 kMotionCount = 18;
    static constexpr s16 kResourceSlots = 2;
    static constexpr s32 kSaveStateSize = 128;
    static constexpr u8 kNoWord = 0xFF;

    // ---- object, update and tables ----
    void ctor_418C70(Path_TLV* pTlv, s32 tlvInfo);
    ~CrawlingGrox() override { dtor_418FE0(); }
    void dtor_418FE0();

    void vUpdate() override { vUpdate_419100(); }
    void vUpdate_419100();
    void vRender(PrimHeader** ppOt) override { vRender_419990(ppOt); }
    void vRender_419990(PrimHeader** ppOt);
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOn_TLV_Collision_419680(pTlv); }
    void vOn_TLV_Collision_419680(Path_TLV* pTlv);
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_41C580(); }
    void vOnTrapDoorOpen_41C580();

    // With resetNextMotion non-zero the next motion becomes -1.
    void Set_AnimAndMotion_419890(s16 motion, s16 resetNextMotion);
    // An empty slot 0 falls back to motion 0.
    void UpdateAnimBlock_419900();
    u8** GetAnimBlock_419950(s32 motion);
    // 1 when the next random byte is even.
    s16 NextRandom_4197D0();
    s16 PanicOn_419810();
    void ToIdle_41C070();
    // The first trousers or wings locker record at the guard's point, or null.
    Path_TLV* FindPantsOrWings_419750();
    // The crawling-guard button a little above the guard, or null.
    BaseGameObject* FindGroxButton_419840();

    void SetBrain(TCrawlingGroxBrainFn fn)
    {
        mBrain.Set(fn);
    }

    bool BrainIs(TCrawlingGroxBrainFn fn) const
    {
        return mBrain.Is(fn);
    }

    // The brain as the save record stores it, and back; an index outside the table is refused.
    s16 BrainSaveIndex() const;
    bool SetBrainFromSaveIndex(s32 index);
    // Runs the current brain once; its answer is the next sub-state.
    void RunBrain();

    s16 RecordField(s32 offset) const;
    bool FacesLeft() const;
    bool OnLastFrame() const;
    // ---- end of object, update and tables ----

    // ---- save record ----
    // Writes the CrawlingGrox_State record (the buffer need not be aligned); 0 while electrocuted.
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_41C9A0(pBuffer); }
    s32 vGetSaveState_41C9A0(u8* pBuffer);
    // A crawling guard rebuilt from a save record (bytesLeft: what remains of the save image from
    // it). Nothing is built when its record is not in the current path; a record that is short, or
    // holds a value the guard cannot have, is fatal.
    static s32 CreateFromSaveState_41AE80(const u8* pBuffer, std::size_t bytesLeft);
    // ---- end of save record ----

    // ---- motions, control and transformation ----
    void M_Idle_0_41B260();
    void M_UsingButton_1_41B890();
    void M_WakingUp_2_41BF00();
    void M_Crawling_3_41B280();
    void M_StartFalling_4_41B620();
    void M_Falling_5_41B650();
    void M_Landing_6_41B870();
    void M_ToShakingToIdle_7_41C010();
    void M_Speaking_8_41BF70();
    void M_Snoozing_9_41BD80();
    void M_PushingWall_10_41B400();
    void M_TurnAround_11_41B590();
    void M_Shaking_12_418C30();
    void M_Empty_13_418C50();
    void M_ShakingToIdle_14_41C040();
    void M_EndCrawling_15_41B600();
    void M_IdleToPushingWall_16_41B3C0();
    void M_EndPushingWall_17_41B3A0();

    void HandleCommon_41C0B0();
    // 0 when a wall or the end of the line stopped the crawl.
    s16 CanCrawl_41C5D0();
    void MoveOnLine_41C3D0();
    void PlatformCollide_41C500();
    // ---- end of motions, control and transformation ----

    // ---- steering, walls, falling and the locker ----
    bool IsControlled() const;
    // Possessed and past the chant: the pad steers it.
    bool UnderPlayerControl() const;
    // A grid block the way it faces.
    FixedPoint GridStepAhead() const;
    // A wall a grid block ahead at shoulder height.
    bool WallAhead();
    // Word 13 or 14.
    void SayGrunt();
    // The falling step shared by starting to fall and falling.
    void FallStep();
    // At a locker whose time has come: a guard on foot or a flying guard in its place (when the
    // new guard's files are loaded), and the crawler gone in every case.
    void TransformAtLocker();
    // ---- end of steering, walls, falling and the locker ----

    // ---- brains, possession and damage ----
    s16 Brain_0_Sleeping_419DE0();
    s16 Brain_1_Idle_419F60();
    s16 Brain_2_PanicGetALocker_419FE0();
    s16 Brain_3_Possessed_41A5B0();
    s16 Brain_4_GetKilled_41A880();
    s16 Brain_5_Transformed_41ADF0();

    // 1 when a wall, a shut slam door or an enemy stopper blocks the crawl ahead.
    s16 HandleEnemyStopper_41C740(FixedPoint unused);

    void vPossessed() override { vPossessed_4195F0(); }
    void vPossessed_4195F0();
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_4192B0(pFrom); }
    s16 vTakeDamage_4192B0(BaseGameObject* pFrom);
    // ---- end of brains, possession and damage ----

    // The key of the record the guard was built from (the base's is its first object id).
    s32 mCrawlingTlvInfo = 0;
    u16 mTintedPalette[64] = {};
    PSX_RECT mPaletteRect{};
    s16 mLastTintR = 0;
    s16 mLastTintG = 0;
    s16 mLastTintB = 0;
    // The frame at which the brain or the locker acts next.
    s32 mBrainTimer = 0;
    // x-velocity decay per frame while falling.
    FixedPoint mFallDeceleration{};
    u32 mSpareU32 = 0;
    // Set from possession until the chant is first let go: chanting cannot end it until then.
    s16 mPossessedDuringChant = 0;
    s16 mReturnLevel = 0;
    s16 mReturnPath = 0;
    s16 mReturnCamera = 0;
    u8 mSpeakWord = kNoWord;
    s16 mVoicePitch = 0;
    s16 mSpareCounter = 0;
    s32 mNextSpeechTime = 0;
    s32 mButtonId = -1;
    s32 mSpareId = -1;
    s32 mTransformedId = -1;
    // 0 left, 1 right.
    s16 mCrawlDirection = 0;
    Path_TLV* mLockerTlv = nullptr;
    u8 mPathRecordCopy[CrawlingGroxRecord::kLength] = {};
    s16 mBrainSubState = 0;

private:
    CreatureBrain<CrawlingGrox, s16> mBrain;
};

extern const s32 sCrawlingGrox_motion_anim_ids[CrawlingGrox::kMotionCount];
// Writable, as the motions are looked up through it, and reached through the pointer below.
extern CrawlingGrox::TCrawlingGroxMotionFn sCrawlingGrox_motions_551428[CrawlingGrox::kMotionCount];
extern CrawlingGrox::TCrawlingGroxMotionFn* sCrawlingGrox_motion_table;
extern const CrawlingGrox::TCrawlingGroxBrainFn sCrawlingGrox_brain_table[CrawlingGrox::kBrainCount];
extern const BrainFunctionData<CrawlingGrox, s16> sCrawlingGrox_brain_function_data[CrawlingGrox::kBrainCount];
