#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the lever's path record (kind 17, 30 bytes).
namespace LeverRecord {
inline constexpr s32 kAction = 16;
inline constexpr s32 kScale = 18; // 1 half, 0 full, others keep the defaults
inline constexpr s32 kOnSound = 20;
inline constexpr s32 kOffSound = 22;
inline constexpr s32 kSoundDirection = 24;
inline constexpr s32 kSwitchId = 26;
inline constexpr s32 kPersistsOffscreen = 28; // 1: survives camera changes within the path
inline constexpr s32 kSize = 30;
} // namespace LeverRecord

// A floor lever. A creature beside it pulls it; at the end of the pull it applies its action to its
// switch, sounds as the designer chose for switching on or off, makes noise guards hear, and swings
// back.
class Lever : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimResourceId = 1009;

    enum States : s16
    {
        eIdle_0 = 0,
        ePulled_1 = 1,
        eSwingingBack_2 = 2,
    };

    enum Flags : u16
    {
        kPulledFromLeft = 0x1,
        kPersistsOffscreen = 0x2,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4D5860(Path_TLV* pTlv, s32 tlvInfo);
    ~Lever() override { dtor_4D5B00(); }
    void dtor_4D5B00();

    void vUpdate() override { vUpdate_4D5C00(); }
    void vScreenChanged() override { vScreenChanged_4D5B90(); }
    void vUpdate_4D5C00();
    void vScreenChanged_4D5B90();

    // 1 when the pull started (only an idle lever can be pulled), else 0 and nothing changes.
    // bLeftDirection: pulled from the left.
    virtual s16 vPull_4D6050(s16 bLeftDirection);

    u16 mSwitchId = 0;
    s16 mState = eIdle_0;
    u16 mLeverFlags = 0;
    u16 mAction = 0;
    // Sound kinds 1 to 6 of the lever's table; others are silent.
    s16 mOnSound = 0;
    s16 mOffSound = 0;
    s16 mSoundDirection = 0;

private:
    void SetAnimation(s32 animId);
    // The end of the pull: the switch operated, and if it changed the designer's sound and noise.
    void Operate();
};
