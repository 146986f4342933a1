#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the boss switch's path record (kind 108, 26 bytes).
namespace BostrelSwitchRecord {
inline constexpr s32 kScale = 16;           // 1 full, any other value half
inline constexpr s32 kSuccessSwitchId = 18; // toggled by the right pair of words
inline constexpr s32 kFailureSwitchId = 20; // set by a word of another speaker
inline constexpr s32 kXPos = 22;            // 0: the middle of the rectangle
inline constexpr s32 kYPos = 24;
inline constexpr s32 kSize = 26;
} // namespace BostrelSwitchRecord

// A speaking panel that answers to a boss. It greets the character that comes into its rectangle
// and listens for the boss's first word and then its second: the pair toggles its success switch.
// A word of any other speaker raises its failure switch; any other word, or silence, is refused.
class BostrelSwitch : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum States : s16
    {
        eIdle_0 = 0,
        eDone_1 = 1,
        eGreet_2 = 2,
        eListen_3 = 3,
        eAskForCommand_4 = 4,
        eWaitForCommand_5 = 5,
        eAccept_6 = 6,
        eRefuse_7 = 7,
        eAlarm_8 = 8,
    };

    // Every field of the record is read first: a record too short for one, or a state byte past
    // the last state, is fatal.
    void ctor_444E60(Path_TLV* pTlv, s32 tlvInfo);
    ~BostrelSwitch() override { dtor_4450F0(); }
    // Leaves the record's state byte alone.
    void dtor_4450F0();

    void vUpdate() override { vUpdate_445200(); }
    void vScreenChanged() override { vScreenChange_4456D0(); }
    void vUpdate_445200();
    // Dies on every camera change and is built again from its record.
    void vScreenChange_4456D0();

    // The controlled character stands in the trigger rectangle, edges included.
    s16 PlayerNearMe_445180() const;

    s16 mState = eIdle_0;
    u16 mSuccessSwitchId = 0;
    u16 mFailureSwitchId = 0;
    s32 mLastSeenRingPos = -1;
    s16 mX1 = 0;
    s16 mY1 = 0;
    s16 mX2 = 0;
    s16 mY2 = 0;
    s32 mTimer = 0;
};
