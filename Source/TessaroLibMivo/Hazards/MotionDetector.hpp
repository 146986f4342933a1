#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

struct Path_TLV;
class BaseZaduzGameObject;

// Offsets of the motion detector's path record (kind 36, 34 bytes). The head's rectangle is the
// area the beam sweeps: from its left to its right edge, standing on its bottom.
namespace MotionDetectorRecord {
inline constexpr s32 kScale = 16;          // nonzero: half size
inline constexpr s32 kDeviceX = 18;        // 0: the flare stands at the area's top-left corner
inline constexpr s32 kDeviceY = 20;
inline constexpr s32 kSpeed = 22;          // u16, 1/256 pixel per frame
inline constexpr s32 kStartDirection = 24; // 0 from the left moving right, 1 from the right moving left
inline constexpr s32 kDrawFlare = 26;      // 1: the flare and its triangle are shown
inline constexpr s32 kDisableSwitch = 28;
inline constexpr s32 kAlarmSwitch = 30;
inline constexpr s32 kAlarmDuration = 32;
inline constexpr s32 kSize = 34;
} // namespace MotionDetectorRecord

// A flare that sweeps a laser beam back and forth between two x bounds, waiting 16 updates at each,
// with a translucent red triangle from the flare to the beam. A creature moving in the beam raises
// the alarm (while none runs) and the hero, caught, cries out; a detector a greeter robot carries
// follows it and instead tells it on which side it saw the hero or a worker. A free-standing one
// is switched off by its disable switch (beam hidden and still), dies on every screen change and
// leaves its record to be built again.
class MotionDetector : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kFlareAnimId = 795;
    static constexpr s32 kBeamAnimId = 796;

    enum SweepStates : s16
    {
        eMovingRight_0 = 0,
        eWaitingRight_1 = 1,
        eMovingLeft_2 = 2,
        eWaitingLeft_3 = 3,
    };

    // From a path record (no owner), or carried by the greeter robot (record unused). A record's
    // fields are all read first; a start direction other than 0 or 1 is fatal and builds nothing.
    void ctor_4683B0(Path_TLV* pTlv, s32 tlvInfo, BaseAnimatedWithPhysicsGameObject* pOwner);
    ~MotionDetector() override { vdtor_468850(); }
    void vdtor_468850();

    void vUpdate() override { vUpdate_468A90(); }
    void vRender(PrimHeader** ppOt) override { vRender_469120(ppOt); }
    void vScreenChanged() override { vScreenChanged_469460(); }

    void vUpdate_468A90();
    void vRender_469120(PrimHeader** ppOt);
    void vScreenChanged_469460();

    // Whether a creature already found in the beam counts as moving.
    s16 IsInLaser_468980(BaseZaduzGameObject* pWho, BaseGameObject* pOwner);

    s32 mTlvInfo = 0;
    s32 mLaserId = -1;
    s32 mOwnerId = -1;
    s16 mSweepState = eMovingRight_0;
    s32 mWaitEndFrame = 0;
    s16 mDisableSwitchId = 0;
    s16 mAlarmSwitchId = 0;
    s16 mAlarmDuration = 0;
    s16 mOwned = 0;
    FixedPoint mLeft;
    FixedPoint mTop;
    FixedPoint mRight;
    FixedPoint mBottom;
    Poly_F3 mTriangles[2] = {};
    Prim_SetTPage mTPages[2] = {};
    FixedPoint mSpeed;
    s16 mObjectInBeam = 0;

private:
    void PlaceAtOwner(const BaseAnimatedWithPhysicsGameObject& owner);
    void Detect(BaseAnimatedWithPhysicsGameObject& laser, BaseGameObject* pOwner);
    void Sweep(BaseAnimatedWithPhysicsGameObject& laser);
    void PlayTurnSound();
};

// The beam of a motion detector: its animation, drawn and advanced by the animated base; the
// detector moves it and switches it on and off.
class MotionDetectorLaser : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_468290(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, Layer layer);
};
