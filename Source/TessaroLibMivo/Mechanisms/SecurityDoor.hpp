#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the security door's path record (kind 58, 28 bytes). The record's state byte keeps the
// door's state plus one (0: never built).
namespace SecurityDoorRecord {
inline constexpr s32 kScale = 16; // 1 half, any other value full
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kCodePart1 = 20;
inline constexpr s32 kCodePart2 = 22; // its digits follow part 1's; 0 leaves part 1 alone
inline constexpr s32 kXPos = 24;      // 0 or less: the middle of the rectangle
inline constexpr s32 kYPos = 26;
inline constexpr s32 kSize = 28;
} // namespace SecurityDoorRecord

// A speaking panel by a locked door. It greets the character that comes into its rectangle; answered
// with the guards' greeting it recites its code, a word a digit, and when it hears the same words
// back it sets its switch and stays open for good (its record remembers it). Anything else is
// refused with two sounds, and it starts again 90 frames later.
class SecurityDoor : public BaseAnimatedWithPhysicsGameObject
{
public:
    // A 32-bit code has ten digits at most.
    static constexpr s32 kMaxCodeDigits = 10;

    enum States : s16
    {
        eClosed_0 = 0,
        eOpened_1 = 1,
        eGreet_2 = 2,
        eWaitForGreeting_3 = 3,
        eBeforeRecital_4 = 4,
        ePrepareCode_5 = 5,
        eRecite_6 = 6,
        eBetweenDigits_7 = 7,
        eIdle_8 = 8,
        eWaitForAnswer_9 = 9,
        eCompare_10 = 10,
        eAccept_11 = 11,
        eRefuse_12 = 12,
        eRefuseSecond_13 = 13,
    };

    // Every field of the record is read first: a record too short for one, a code too long for 32
    // bits or a state byte past the last state is fatal.
    void ctor_4ABFC0(Path_TLV* pTlv, s32 tlvInfo);
    ~SecurityDoor() override { dtor_4AC260(); }
    // Keeps an opened door opened in the record and closes any other.
    void dtor_4AC260();

    void vUpdate() override { vUpdate_4AC380(); }
    void vScreenChanged() override { vScreenChanged_4AC970(); }
    void vUpdate_4AC380();
    // Dies on every camera change and is built again from its record.
    void vScreenChanged_4AC970();

    // The controlled character stands in the trigger rectangle, edges included.
    s16 IsPlayerNear_4AC300() const;

    s16 mState = eClosed_0;
    u16 mSwitchId = 0;
    // Decimal digits, each a word.
    s32 mCode = 0;
    s16 mCodeLength = 0;
    s32 mLastSeenRingPos = -1;
    u8 mCodeBuffer[kMaxCodeDigits] = {};
    s16 mBufferLength = 0;
    // Ring position of the first answering word.
    s16 mListenStart = -1;
    s16 mX1 = 0;
    s16 mY1 = 0;
    s16 mX2 = 0;
    s16 mY2 = 0;
    s32 mTimer = 0;
    s16 mCodePosition = 0;
    s16 mOpened = 0;

private:
    // The newest word when the ring moved since the last look (the silence mark is -1), else -2.
    s16 NewWord();
};
