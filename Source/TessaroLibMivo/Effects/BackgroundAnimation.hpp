#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// Offsets of the background animation's path record (kind 13, 28 bytes).
namespace BackgroundAnimationRecord {
inline constexpr s32 kAnimId = 16;        // u16: the background-animation row and the 'Anim' resource id
inline constexpr s32 kSemiTrans = 18;     // s16: 1 on, anything else off
inline constexpr s32 kBlendMode = 20;     // u8
inline constexpr s32 kLayerChoice = 26;   // s16
inline constexpr s32 kSize = 28;
} // namespace BackgroundAnimationRecord

// A decorative animation that plays where its record puts it, on the layer and with the blending
// the record chooses. It follows the debug overlay's position offsets and ends with its camera.
class BackgroundAnimation : public BaseAnimatedWithPhysicsGameObject
{
public:
    // Every field of the record is read first: a record too short for one is fatal. Without its
    // resource loaded it is dead and invisible at once.
    void ctor_40D270(Path_TLV* pTlv, s32 tlvInfo);
    ~BackgroundAnimation() override { dtor_40D4C0(); }
    void dtor_40D4C0();

    void vUpdate() override { vUpdate_40D450(); }
    void vScreenChanged() override { vScreenChanged_40D550(); }
    void vUpdate_40D450();
    void vScreenChanged_40D550();

    u8** mAnimRes = nullptr;
    FixedPoint mBaseX;
    FixedPoint mBaseY;
};
