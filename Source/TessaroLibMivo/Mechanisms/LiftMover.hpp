#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

class LiftPoint;
struct Path_TLV;

// Offsets of the lift mover's path record (kind 39, 22 bytes).
namespace LiftMoverRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kTargetLiftId = 18;
inline constexpr s32 kDirection = 20; // 1: up
inline constexpr s32 kSize = 22;
} // namespace LiftMoverRecord

// Offsets of the save record (12 bytes); bytes 2, 3, 10 and 11 are not written.
namespace LiftMoverSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 4;
inline constexpr s32 kState = 8;
} // namespace LiftMoverSave

// Drives a lift from a switch, without a rider: when the switch turns on it sends the lift one way
// to the next floor a mover may stop at, and when it turns off again, back the other way.
class LiftMover : public BaseGameObject
{
public:
    static constexpr s32 kSaveStateSize = 12;

    enum States : s16
    {
        eWaiting_0 = 0,
        eStarting_1 = 1,
        eTravellingOut_2 = 2,
        eStartingBack_3 = 3,
        eTravellingBack_4 = 4,
        eHolding_5 = 5,
    };

    void ctor_40CCD0(Path_TLV* pTlv, s32 tlvInfo);
    ~LiftMover() override { dtor_40CDA0(); }
    void dtor_40CDA0();

    // A mover rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 12. A short record, a state outside 0..5 or a reference to a record of another kind is
    // fatal.
    static s32 CreateFromSaveState_40D180(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_40CE20(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_40D240(pBuffer); }

    void vUpdate_40CE20();
    // Writes the record; bytes it does not write keep what the buffer held.
    s32 vGetSaveState_40D240(u8* pBuffer);

    // The first lift in the living-object list with the target id, remembered; null when none.
    LiftPoint* GetLiftPoint_40D0F0();

    u16 mSwitchId = 0;
    s16 mTargetLiftId = 0;
    s32 mRecordTlvInfo = 0;
    s32 mLiftObjectId = -1;
    // Handed to the lift as its y speed: -4 up, +4 down; flips as the mover works.
    FixedPoint mSpeed;
    s16 mState = eWaiting_0;
    // Restored from a save in a state other than 0: find the lift before anything else.
    s16 mSearchLiftOnFirstUpdate = 0;

private:
    // The state's work; the lift may be null.
    void Step(LiftPoint* pLift);
};
