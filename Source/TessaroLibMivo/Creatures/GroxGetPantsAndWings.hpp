#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The locker's path record: kind 104 has the armed guard's layout (80 bytes) and kind 105 the
// flying guard's (48 bytes), since the new guard is built from it. Both hold the scale at 16.
namespace GroxGetPantsAndWingsRecord {
inline constexpr s32 kScale = 16; // 1 half, 0 full
} // namespace GroxGetPantsAndWingsRecord

// The cupboard at which a crawling guard puts on trousers or wings. The crawling guard claims it by
// setting bit 0x1 of the record's state byte and makes the new guard itself; the locker only sees
// the claim, opens, and frees the record again when its opening has played.
class GroxGetPantsAndWings : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimResourceId = 448;
    static constexpr s32 kAnimClosed = 709;
    static constexpr s32 kAnimOpening = 710;
    // Frames between seeing the claim and opening.
    static constexpr s32 kOpenDelay = 8;

    enum State : s16
    {
        eClosed_0 = 0,
        eClaimed_1 = 1,
        eOpening_2 = 2,
    };

    // The scale is read first: a record too short for it is fatal.
    void ctor_465BF0(Path_TLV* pTlv, s32 tlvInfo);
    ~GroxGetPantsAndWings() override { dtor_465D40(); }
    // Frees the record with its state byte cleared, which cancels a claim in progress.
    void dtor_465D40();

    void vUpdate() override { vUpdate_465DD0(); }
    void vScreenChanged() override { vScreenChanged_465EE0(); }
    void vUpdate_465DD0();
    // Dies at every camera change; the factory builds it again with its camera.
    void vScreenChanged_465EE0();

    s16 mState = eClosed_0;
    // The key of the locker's record, which the crawling guard claims.
    s32 mLockerTlvInfo = 0;
    // The frame after which a claimed locker opens.
    s32 mStateTimer = 0;
};
