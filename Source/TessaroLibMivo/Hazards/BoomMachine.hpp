#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the grenade machine's path record (kind 59).
namespace BoomMachineRecord {
// 1: the background plane (half size); any other value full size.
inline constexpr s32 kScale = 16;
// 1: the nozzle is on the left, mirrored; any other value on the right.
inline constexpr s32 kNozzleSide = 18;
inline constexpr s32 kGrenadeCount = 22;
} // namespace BoomMachineRecord

// A wall dispenser of grenades with a button. It is lit, and dispenses, only while the throwable
// inventory counts nothing, held or lying about; its nozzle, which it makes and owns, drops the
// grenades or buzzes a refusal.
class BoomMachine : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimUnlit = 776;
    static constexpr s32 kAnimLit = 777;

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_445B30(Path_TLV* pTlv, s32 tlvInfo);
    ~BoomMachine() override { dtor_445E40(); }
    void dtor_445E40();

    void vUpdate() override { vUpdate_445F50(); }
    void vScreenChanged() override { vScreenChange_446020(); }
    void vUpdate_445F50();
    void vScreenChange_446020();

    // Slots after the animated base's, in this order.
    virtual s32 vIsButtonOn_445DF0();
    // The hero pressed the button: the nozzle drops grenades when the machine is lit, else refuses.
    virtual void vHandleButton_445F00();

    s32 mNozzleId = -1;
    s32 mReady = 0;

private:
    // Lit or unlit, with the animation that shows it.
    void SetReady(bool ready);
};
