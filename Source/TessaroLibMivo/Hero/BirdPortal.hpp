#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

enum class CameraSwapEffects : s16;
enum class CameraPos : s16;
enum class LevelIds : s16;
struct Path_TLV;
class BirdPortalTerminator;
class ScreenClipper;

// What an open portal does: the hero goes through a Jex_0 portal to another place; workers are
// rescued through the other two, and a Vortaal_2 portal then grants the destroyer power.
enum class PortalType : s16
{
    Jex_0 = 0,
    Qel_1 = 1,
    Vortaal_2 = 2,
};

// The portal's record (kind 28) as it lies in its path, offsets from the record's start.
namespace BirdPortalRecord {
inline constexpr s32 kEnterSide = 16;
inline constexpr s32 kExitLevel = 18;
inline constexpr s32 kExitPath = 20;
inline constexpr s32 kExitCamera = 22;
inline constexpr s32 kScale = 24; // 1: half size
inline constexpr s32 kMovieId = 26;
inline constexpr s32 kPortalType = 28;
inline constexpr s32 kWorkersNeeded = 30;
inline constexpr s32 kCreateSwitch = 32;
inline constexpr s32 kDeleteSwitch = 34;
inline constexpr s32 kSize = 36;
} // namespace BirdPortalRecord

// The exit record (kind 29) where a Jex_0 portal re-opens after the map change.
namespace BirdPortalExitRecord {
inline constexpr s32 kEnterSide = 16;
inline constexpr s32 kScale = 18; // 1: half size
inline constexpr s32 kSize = 20;
} // namespace BirdPortalExitRecord

// The portal's saved state, as the quick save writes it.
struct BirdPortal_State
{
    s16 mType;
    u8 mState;
    // The record's workers needed minus those still needed.
    u8 mRescued;
    u32 mTlvInfo;
};
static_assert(sizeof(BirdPortal_State) == 8);

// The ring of circling doves that the hero chants open. It draws nothing itself: the doves, the
// two glowing ends (terminators), sparkles, flashes, rings and the two clippers that hide what goes
// in are objects of their own, which it finds again by id. Creatures find the portal by its type in
// the object list and through the open events it raises; the hero flies through it with the calls
// below, each virtual so that the hero can be driven through a portal of a test's own.
class BirdPortal : public BaseGameObject
{
public:
    enum PortalStates : s16
    {
        CreateDoves_0 = 0,
        IdleDoves_1 = 1,
        JoinDovesInCenter_2 = 2,
        KillDoves_3 = 3,
        GrowTerminators_4 = 4,
        ExpandTerminators_5 = 5,
        PortalOpen_6 = 6,
        GetVortaalDoves_7 = 7,
        Unused_8 = 8,
        GrantVortaal_9 = 9,
        CollapseTerminators_10 = 10,
        StopSound_11 = 11,
        CreateFlash1_12 = 12,
        CreateFlash2_13 = 13,
        CreateFlash3_14 = 14,
        KillPortal_15 = 15,
        JexInsidePortal_16 = 16,
        PortalExit_SetPosition_17 = 17,
        PortalExit_CreateTerminators_18 = 18,
        PortalExit_ExpandTerminators_19 = 19,
        JexExiting_20 = 20,
        KillPortalClipper_21 = 21,
        FadeoutTerminators_22 = 22,
    };

    // mState: the portal is open and can be entered.
    static constexpr s16 kStateOpen = PortalOpen_6;
    // mState: the hero is inside and changes the map.
    static constexpr s16 kStateJexInside = JexInsidePortal_16;
    // mState: the portal has opened at the exit and lets the hero out.
    static constexpr s16 kStateJexExiting = JexExiting_20;
    // mState: the clippers go and the terminators close.
    static constexpr s16 kStateKillPortalClipper = KillPortalClipper_21;
    // Frames from the hero's exit until the clippers go.
    static constexpr s32 kExitToClipperFrames = 30;
    static constexpr s32 kDoveCount = 6;

    ~BirdPortal() override { dtor_4980A0(); }

    void ctor_497E00(Path_TLV* pTlv, s32 tlvInfo);
    void dtor_4980A0();
    // Rebuilds a portal from its saved state in the current path (bytesLeft: what remains of the
    // save image from it); a state whose record is gone makes nothing. The bytes read, always 8. A
    // short record is fatal.
    static s32 CreateFromSaveState_499C90(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_498280(); }
    void vScreenChanged() override { vScreenChanged_499B50(); }
    void vStopAudio() override { vStopAudio_499260(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_499F50(pBuffer); }

    void vUpdate_498280();
    void vScreenChanged_499B50();
    void vStopAudio_499260();
    s32 vGetSaveState_499F50(u8* pBuffer);

    // Slot 6: with bOnlyWhenOpen, only an open portal agrees. An agreeing portal shows the clippers
    // that hide what goes into it and answers 1.
    virtual s16 vPortalClipper(s16 bOnlyWhenOpen) { return vPortalClipper_499430(bOnlyWhenOpen); }
    s16 vPortalClipper_499430(s16 bOnlyWhenOpen);
    // Slot 7: the clippers go.
    virtual void vKillPortalClipper_499610();
    // Slot 8: a worker went through.
    virtual void vQelSaved_499A50();
    // Slot 9: 1 while open.
    virtual s32 vActivePortal_499830();
    // Slot 10: the portal closes behind what went in (for a Vortaal_2 portal with every worker
    // rescued, the power grant starts instead).
    virtual void vGiveVortaal_499680(s16 bPlaySound);
    // Slot 11: 1 while the hero is inside the closed portal.
    virtual s32 vJexInsidePortal_499850();
    // Slot 12: the portal re-opens at the exit record of the new camera.
    virtual void vExitPortal_499870();
    // Slot 13: 1 while the re-opened portal waits for the hero to come out.
    virtual s32 vPortalExit_JexExitting_499A00();
    // Slot 14: the hero is out; the clippers go once the timer runs out.
    virtual void vIncreaseTimerAndKillPortalClipper_499A20();
    // Slot 15: the destination. The movie id is written only when there is a movie.
    virtual void vGetMapChange_499AE0(LevelIds* pLevel, u16* pPath, u16* pCamera, CameraSwapEffects* pEffect,
                                      u16* pMovieId);

    // The open event this portal raises: 19 for the first portal of the object list, 20 for others.
    s32 GetEvent_499A70();
    // A creature that scares the doves stands close by on the portal's plane.
    s16 IsScaredAway_4992A0();
    // The sparkles of every portal go.
    static void KillTerminators_499220();
    void CreateDovesAndVortaalNumber_497B50();
    void CreateTerminators_497D10();

    s32 mRecord = -1;
    PortalType mPortalType = PortalType::Jex_0;
    // 1: creatures enter it moving right (from its left); 0: moving left (from its right).
    s16 mEnterSide = 0;
    s16 mState = CreateDoves_0;
    // Centre x.
    FixedPoint mXPos;
    // Centre y, 55 × scale above the floor.
    FixedPoint mYPos;
    // Centre x of the exit record and the floor found under it; set when the portal re-opens there.
    FixedPoint mExitX;
    FixedPoint mExitY;
    // Where the ray down through the record met the floor.
    FixedPoint mHitY;
    s32 mCounterId = -1;
    s32 mDoveIds[kDoveCount] = {-1, -1, -1, -1, -1, -1};
    // A frame number compared with the frame counter.
    s32 mTimer = 0;
    FixedPoint mSpriteScale;
    // Played on the way to the destination; 0 or less: none.
    s16 mMovieId = 0;
    s16 mDeleteSwitchId = 0;
    // 1 while the circling doves are the portal's.
    s16 mDovesExist = 0;
    // The upper (first) and lower end.
    s32 mTerminatorId1 = -1;
    s32 mTerminatorId2 = -1;
    s32 mScreenClipperId1 = -1;
    s32 mScreenClipperId2 = -1;
    // The destination of a Jex_0 portal.
    s16 mExitLevel = 0;
    s16 mExitPath = 0;
    s16 mExitCamera = 0;
    s16 mWorkersNeeded = 0;
    s16 mDovesSent = 0;
    // The whirlwind of the power grant, by id rather than by pointer: it is not the portal's and
    // may be gone before the sixth dove.
    s32 mOrbWhirlWindId = -1;
    s16 mCurrentLevel = 0;
    s16 mCurrentPath = 0;
    // Voices of the looping portal sound; 0 none.
    s32 mSfxChannelMask = 0;

private:
    BirdPortalTerminator* Terminator(s32 id) const;
    ScreenClipper* Clipper(s32 id) const;
    void Broadcast();
    void KillTerminatorsAndClippers();
    void MoveTerminatorsApart(FixedPoint step);
    void OpenTerminators();
    void StartLoopingSound();
    void StopLoopingSound();
    void MakeFlash(s32 abr);
    void StepIdleDoves();
    void StepPortalOpen(CameraPos direction);
    void StepGetVortaalDoves();
    void StepGrantVortaal();
    void StepCollapseTerminators();
};
