#pragma once

#include "Animation/Animation.hpp"
#include "Core/Types.hpp"
#include "Mechanisms/PlatformBase.hpp"

#include <cstddef>

class Rope;
struct Path_TLV;
struct PrimHeader;

// The lift: a platform hanging from two ropes that riders and lift movers send up and down a
// shaft, which stops itself at the shaft's floor records and writes into them where it is, so
// that the factory builds it again at the floor it was left at.
class LiftPoint : public PlatformBase
{
public:
    static constexpr s32 kSaveStateSize = 28;

    // mLiftFlags.
    static constexpr u16 kTopFloor = 0x1;
    static constexpr u16 kMiddleFloor = 0x2;
    static constexpr u16 kBottomFloor = 0x4;
    static constexpr u16 kHasPulley = 0x8;
    static constexpr u16 kSettling = 0x10;
    // Set while passing a floor whose state byte differs from its start-point value; only saved.
    static constexpr u16 kPassingChangedFloor = 0x20;
    static constexpr u16 kKeepOnMiddleFloor = 0x40;
    static constexpr u16 kMiddleFloorIgnoredByMovers = 0x80;

    // mLiftPointStopType.
    static constexpr s16 kStopTop = 0;
    static constexpr s16 kStopBottom = 1;
    static constexpr s16 kStopMiddle = 2;
    static constexpr s16 kStopNone = 4;

    void ctor_461030(Path_TLV* pTlv, s32 tlvInfo);
    ~LiftPoint() override { dtor_4624E0(); }
    void dtor_4624E0();

    void vUpdate() override { vUpdate_461AE0(); }
    void vRender(PrimHeader** ppOt) override { vRender_462730(ppOt); }
    void vScreenChanged() override { vScreenChanged_463020(); }
    s32 vGetSaveState(u8* pSaveBuffer) override { return vGetSaveState_4637D0(pSaveBuffer); }

    void vUpdate_461AE0();
    void vRender_462730(PrimHeader** ppOt);
    void vScreenChanged_463020();
    s32 vGetSaveState_4637D0(u8* pSaveBuffer);
    // Rebuilds a lift from its save record (bytesLeft: what remains of the image); the record size.
    static s32 CreateFromSaveState_4630F0(const u8* pBuffer, std::size_t bytesLeft);

    // The speeds times the sprite scale; the lift starts moving only when one of them has a
    // non-zero integer part. Positive y is down.
    virtual void vMove_4626A0(FixedPoint xSpeed, FixedPoint ySpeed, s32 unused);
    // Floor queries: 1 while standing (not settling) at that kind of floor.
    virtual s16 vOnTopFloor_461890();
    virtual s16 vOnMiddleFloor_4618C0();
    virtual s16 vOnBottomFloor_4618F0();
    virtual s16 vOnAnyFloor_461920();
    virtual s16 vOnAFloorLiftMoverCanUse_461960();
    virtual s16 vMovingToFloorLevel_4619B0();
    // Stop at the next middle floor reached.
    virtual void vKeepOnMiddleFloor_461870();
    // Stops the lift at the floor record (snapping and sounding unless it is already there).
    virtual void vStayOnFloor_461A00(s16 alreadyThere, Path_TLV* pFloor);

    // Carries every living object that stands on the lift along with it.
    void MoveObjectsOnLift_497600(FixedPoint xVelocity);
    // Marks a floor record as passed: created and consumed cleared, state bit 1 set.
    static void sub_461000(Path_TLV* pTlv);
    // Looks up the camera rows above for a pulley over the platform's line; sets it up when found.
    void CreatePulleyIfExists_462C80();

    s16 mLiftPointStopType = kStopNone;
    s32 mRope2Id = -1; // the right rope, at x + 13 × scale
    s32 mRope1Id = -1; // the left rope, at x − 10 × scale
    Animation mWheelAnimation;
    Animation mPulleyAnimation;
    s16 mPulleyXPos = 0;
    s16 mPulleyYPos = 0;
    FixedPoint mFloorLevelY = {};
    u8** mLiftResources = nullptr; // a reference to the hero's lift motions while he is near
    // Ties the lift to its floor records and lift movers; the low byte of the record's id.
    u8 mLiftPointId = 0;
    s32 mCurrentStopTlvInfo = -1;
    u16 mLiftFlags = 0;

private:
    // The animation rows of the current level's lifts; all 0 where the level has none.
    struct LevelAnimations
    {
        s32 platform;
        s32 wheel;
        s32 pulley;
    };
    static LevelAnimations AnimationsOfLevel(s16 level);

    // The y of the platform's line, where riders stand; worked out from the offsets when the path
    // had no free line to give.
    FixedPoint LineY() const;
    FixedPoint LineX1() const;
    FixedPoint LineX2() const;
    // The stretch below the line in which a floor record counts as under the lift.
    FixedPoint FloorSearchDepth() const;

    // Slides toward the floor target at two pixels a frame (scaled), stopping when within a step.
    void SettleOnFloor();
    // Finds the floor record under the line and stops, settles or leaves by its kind.
    void MoveFreely();
    // The lift stands or settles at the floor: the record says so and carries the lift's id.
    void MarkFloorHere(Path_TLV* pFloor);
    // The lift has left the floor's record behind.
    void MarkFloorLeft(Path_TLV* pFloor);
    void TakeHeroLiftAnimations();
    void ReleaseHeroLiftAnimations();

    // Set-up and per-frame step of the ropes, the wheel and the pulley.
    void CreateRopes();
    s16 InitCompanionAnimation(Animation& anim, s32 animId, u8** ppRes, s16 layer);
    void UpdateRopesWheelAndPulley();
    void PlaceRopes(Rope* pLeft, Rope* pRight);
    // The rope of the id, or null when it was never made or is gone.
    Rope* FindRope(s32 id) const;
    void DrawWheel(PrimHeader** ppOt);
    void DrawPulley(PrimHeader** ppOt);
};
