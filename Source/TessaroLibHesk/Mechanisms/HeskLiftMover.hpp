#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Math/FixedPoint.hpp"


namespace Hesk {

class LiftPoint;

// A lift motor's record (type 68).
struct Path_LiftMover : Path_TLV
{
    s16 mSwitchId;
    s16 mTargetLiftId; // the lift id of the lift it drives
    s16 mMoveDirection; // 1 up, anything else down
};
// Switch id at 24, target lift id 26, direction 28.
static_assert(sizeof(Path_LiftMover) == 30);

// The motor's record through its full layout; a shorter record is fatal, naming it.
Path_LiftMover* LiftMoverRecord(Path_TLV* tlv);

// An invisible motor that sends the lift of its target id one stop in its direction when its
// switch turns on, and one stop back when it turns off. It loads the lift's records when the lift is
// not there, and holds one reference on the lift it drives.
class LiftMover final : public BaseGameObject
{
public:
    enum State : s16
    {
        kWaiting = 0,
        kStarting = 1,
        kRunning = 2,
        kStartingBack = 3,
        kRunningBack = 4,
        kArrived = 5,
    };

    static constexpr s16 kDirectionUp = 1;

    LiftMover* ctor_4054E0(Path_LiftMover* tlv, s32 tlvInfo);
    ~LiftMover() override { dtor_405550(); }
    // Lets the lift go and gives the record back; a second run does nothing.
    void dtor_405550();
    BaseGameObject* Vdtor_405A50(s32 flags) { return Vdtor(flags); }

    void VUpdate() override { VUpdate_4055C0(); }
    void VUpdate_4055C0();

    // The first living lift point with the target lift id, or null.
    LiftPoint* FindLift();

    s16 mSwitchId = 0;
    s16 mTargetLiftId = 0;
    s32 mTlvInfo = 0;
    LiftPoint* mLift = nullptr;
    FixedPoint mSpeed;
    s16 mState = kWaiting;

private:
    bool mRecordGivenBack = false;
    // Every lift record of the current path, cell by cell, through the map's loader.
    void LoadEveryLift();
    void Start(State next);
};

} // namespace Hesk
