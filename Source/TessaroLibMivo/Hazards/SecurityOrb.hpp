#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the orb's path record (kind 19).
namespace SecurityOrbRecord {
inline constexpr s32 kScale = 16;             // 1 half size, any other value full
inline constexpr s32 kDisabledResources = 18; // read by the factory
inline constexpr s32 kSize = 20;
} // namespace SecurityOrbRecord

// A hovering orb that hums while idle. When the hero chants it charges for 20 frames and then
// strikes him with a bolt, a red flicker, a shake, red flashes and sparks. Any damage destroys it
// for good; the mine car, a ring and the destroyer form also make it explode. It is not saved.
class SecurityOrb : public BaseZaduzGameObject
{
public:
    static constexpr s32 kAnimId = 819;

    enum States : s16
    {
        eIdle_0 = 0,
        eCharging_1 = 1,
        eDischarging_2 = 2,
    };

    // The record's scale is read first: a record too short for it is fatal.
    void ctor_466350(Path_TLV* pTlv, s32 tlvInfo);
    // Stops the hum and gives the record back: destroyed only when the orb was.
    ~SecurityOrb() override;

    void vUpdate() override { vUpdate_4665A0(); }
    void vScreenChanged() override { vScreenChanged_466D20(); }
    void vOnThrowableHit(BaseGameObject* /*pFrom*/) override {}
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_466BB0(pFrom); }

    void vUpdate_4665A0();
    void vScreenChanged_466D20();
    // 1 when this call destroyed it, 0 when it was already dead.
    s16 vTakeDamage_466BB0(BaseGameObject* pFrom);

    s16 mState = eIdle_0;
    // A frame number.
    s32 mTimer = 0;
    // The hum's channels, 0 when none.
    s32 mSoundChannelsMask = 0;

private:
    void Zap();
};
