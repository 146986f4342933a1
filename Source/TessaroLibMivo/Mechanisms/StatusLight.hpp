#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// Offsets of the status light's path record (kind 97, 32 bytes).
namespace StatusLightRecord {
inline constexpr s32 kInputSwitchId = 16;
inline constexpr s32 kScale = 18; // 1 half, anything else full
inline constexpr s32 kLinkedSwitchIds = 20; // five u16, 0 = none
inline constexpr s32 kKeepPosition = 30; // non-zero: stays at the record's centre
inline constexpr s32 kSize = 32;
} // namespace StatusLightRecord

// A small lamp that shows one switch and up to five linked ones: the "on" picture while the input
// switch is on, the "off" one while it is off, each dark, steady or blinking as the linked
// switches say. It only reads switches.
class StatusLight : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimResourceId = 373;
    static constexpr s32 kAnimOn = 831;
    static constexpr s32 kAnimOff = 832;
    static constexpr s32 kLinkedCount = 5;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4D5250(Path_TLV* pTlv, s32 tlvInfo);
    ~StatusLight() override { dtor_4D5790(); }
    void dtor_4D5790();

    void vUpdate() override { vUpdate_4D5530(); }
    void vScreenChanged() override { vScreenChanged_4D5820(); }
    void vUpdate_4D5530();
    // The lamp dies on every camera change and is built again from its record.
    void vScreenChanged_4D5820();

    u16 mInputSwitchId = 0;
    u16 mLinkedSwitchIds[kLinkedCount] = {};
    u16 mKeepPosition = 0;
    // Where the construction put it; the debug tweak offsets are added to it when drawn.
    FixedPoint mHomeX;
    FixedPoint mHomeY;
};
