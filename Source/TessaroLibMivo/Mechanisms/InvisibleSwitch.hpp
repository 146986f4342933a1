#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the invisible switch's path record (kind 48, 26 bytes).
namespace InvisibleSwitchRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kAction = 18;
inline constexpr s32 kDelay = 20;
inline constexpr s32 kSetOffAlarm = 22; // 1: the operation also starts the alarm
inline constexpr s32 kScale = 24;
inline constexpr s32 kSize = 26;
} // namespace InvisibleSwitchRecord

// An unseen area. When the controlled character is inside it, it waits its delay and then applies
// its action to its switch, perhaps raising the alarm, and watches again; while the character
// stays, it goes on firing. A waiting area outlives camera changes within its path.
class InvisibleSwitch : public BaseGameObject
{
public:
    enum States : s16
    {
        eWaitForTrigger_0 = 0,
        eWaitForDelayTimer_1 = 1,
    };

    // The character sizes an area answers to.
    enum ScaleFilter : s16
    {
        eHalf_0 = 0,
        eFull_1 = 1,
        eAny_2 = 2,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_45FA70(Path_TLV* pTlv, s32 tlvInfo);
    ~InvisibleSwitch() override { dtor_45FB20(); }
    void dtor_45FB20();

    void vUpdate() override { vUpdate_45FBA0(); }
    void vScreenChanged() override { vScreenChanged_45FD80(); }
    void vUpdate_45FBA0();
    void vScreenChanged_45FD80();

    u16 mSwitchId = 0;
    u16 mAction = 0;
    // The frame at which the waiting operation runs.
    s32 mDelayTimer = 0;
    s32 mDelay = 0;
    s16 mX1 = 0;
    s16 mY1 = 0;
    s16 mX2 = 0;
    s16 mY2 = 0;
    s16 mState = eWaitForTrigger_0;
    s16 mSetOffAlarm = 0;
    s16 mScale = eAny_2;

private:
    bool CharacterTriggers() const;
};
