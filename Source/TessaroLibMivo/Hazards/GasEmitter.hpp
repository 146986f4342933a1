#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// Offsets of the gas vent's path record (kind 71).
namespace GasEmitterRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kColour = 18; // 0 yellow, 1 red, 2 green, 3 blue, 4 grey
inline constexpr s32 kSize = 20;
} // namespace GasEmitterRecord

// A vent that puffs coloured smoke: at random while its switch is on, and every fourth frame once
// the level's gas has been released. The first vent to puff starts the hiss and owns it until it
// stops its audio or goes. It draws nothing itself and is not saved.
class GasEmitter : public BaseGameObject
{
public:
    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_43CAA0(Path_TLV* pTlv, s32 tlvInfo);
    // Gives the record back and stops the hiss if this vent owns it.
    ~GasEmitter() override;

    void vUpdate() override { vUpdate_43CB70(); }
    void vScreenChanged() override { vScreenChanged_43CE20(); }
    void vStopAudio() override { vStopAudio_43CDE0(); }

    void vUpdate_43CB70();
    void vScreenChanged_43CE20();
    void vStopAudio_43CDE0();

    // Spreads the vents' steady puffs over four frames.
    s32 mPhase = 0;
    // Switch-driven puffs are tried only on every second update.
    s16 mToggle = 0;
    s16 mSwitchId = 0;
    s16 mColour = 0;
    FixedPoint mPosX{};
    FixedPoint mPosY{};
};

// The vent that owns the hiss, or null, and the voices of the hiss.
extern GasEmitter* sMainGasEmitter_5BD4C8;
extern s32 sGasEmiterAudioMask_5BD4CC;
