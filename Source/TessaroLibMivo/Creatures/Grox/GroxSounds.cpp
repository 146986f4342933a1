/*
 * Plays the guards' body sounds from one table, with the volume of each side worked out from where
 * the object is. The caller passes a table index; sounds that cannot be heard from the object's
 * place end early, and the rest get a random pitch from their row. The three speed sounds take
 * their pitch from the object's velocity instead.
 */
#include "Creatures/Grox/GroxSounds.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr s32 kTopSpeed = 8;
constexpr s16 kSpeedPitchSpread = 127;
constexpr s32 kSpeedPitchBase = 512;
constexpr s32 kSpeedPitchRange = 768;

} // namespace

// The row number is the sound's index, so a row added or moved before the flying sounds would
// shift them away from indexes 9 to 11, which get the speed pitch.
const SfxDefinition sGroxBodySounds[kGroxBodySoundCount] = {
    {0, 1, 58, 40, -256, -256},   // standing up
    {0, 1, 58, 35, 0, 0},         // turning around
    {0, 1, 59, 55, 0, 0},         // walking footstep
    {0, 1, 59, 55, 127, 127},     // running footstep
    {0, 1, 60, 60, 0, 0},         // snoring in
    {0, 1, 61, 60, 0, 0},         // snoring out
    {0, 1, 54, 60, 0, 0},         // reloading
    {0, 1, 55, 60, 0, 0},         // reloading
    {0, 39, 60, 110, -1000, -950}, // grenade throw
    {0, 1, 48, 90, 0, 0},         // flying, pitch from speed
    {0, 1, 49, 90, 0, 0},         // flying, pitch from speed
    {0, 1, 50, 90, 0, 0},         // flying, pitch from speed
    {0, 0, 66, 50, -512, -384},   // flying collisions
    {0, 0, 67, 50, -512, -384},   // flying collisions
    {0, 3, 36, 60, 0, 0},         // crawling
    {0, 3, 37, 60, 0, 0},         // crawling
    {0, 3, 38, 60, 0, 0},         // crawling
};

void Grox_SoundEffect_4BFFE0(s16 index, BaseZaduzGameObject* pObj)
{
    if (index < 0 || index >= kGroxBodySoundCount)
    {
        LOG_ERROR("Guard body sound " << index << " is not in the table");
        return;
    }
    const SfxDefinition* def = &sGroxBodySounds[index];
    s16 left = 0;
    s16 right = 0;
    if (!Calc_Grox_Sound_Direction_4C01B0(pObj, 0, def, &left, &right))
    {
        return;
    }

    s16 pitch = 0;
    if (index >= kGroxFirstSpeedSound && index <= kGroxLastSpeedSound && pObj)
    {
        const s32 distance = Math_Distance_496EB0(0, 0, FP_GetExponent(pObj->mVelocityX), FP_GetExponent(pObj->mVelocityY));
        const s32 speed = std::min(std::abs(distance), kTopSpeed);
        const s16 spread = Math_RandomRange_496AB0(-kSpeedPitchSpread, kSpeedPitchSpread);
        // Speed 4 gives 4/8 of 768, which is 384; with the base that makes 896, and the spread
        // puts the pitch between 769 and 1023. Speeds above 8 count as 8, so the pitch before the
        // spread stays within 512 to 1280.
        const FixedPoint share = FP_Multiply(FP_Divide(FP(speed), FP(kTopSpeed)), FP(kSpeedPitchRange));
        pitch = static_cast<s16>(spread + FP_GetExponent(share) + kSpeedPitchBase);
    }
    else
    {
        pitch = Math_RandomRange_496AB0(def->mPitchMin, def->mPitchMax);
    }
    SFX_SfxDefinition_Play_4CA700(def, left, right, pitch, pitch);
}
