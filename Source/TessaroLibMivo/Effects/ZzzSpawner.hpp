#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// Offsets of the letter spawner's path record (kind 72, 22 bytes).
namespace ZzzSpawnerRecord {
inline constexpr s32 kScale = 16;    // s16: 0 full size, 1 half size, any other value leaves it 0
inline constexpr s32 kSwitchId = 18; // s16: letters come while this switch is 0
inline constexpr s32 kInterval = 20; // s16: frames between letters
inline constexpr s32 kSize = 22;
} // namespace ZzzSpawnerRecord

// Sends up snooze letters from a fixed point at a fixed interval while its switch is off.
class ZzzSpawner : public BaseGameObject
{
public:
    static constexpr s16 kLetterLayer = 39;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4C4070(Path_TLV* pTlv, s32 tlvInfo);
    ~ZzzSpawner() override { dtor_4C4130(); }
    void dtor_4C4130();

    void vUpdate() override { vUpdate_4C41B0(); }
    void vScreenChanged() override { vScreenChanged_4C4280(); }
    void vUpdate_4C41B0();
    void vScreenChanged_4C4280();

    FixedPoint mX;
    FixedPoint mY;
    FixedPoint mSpriteScale;
    s16 mSwitchId = 0;
    s16 mInterval = 0;
    s32 mNextFrame = 0;
};
