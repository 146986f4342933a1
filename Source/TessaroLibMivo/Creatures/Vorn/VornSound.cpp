// The beast's sounds, panned by where it is from the active camera.
#include "Creatures/Vorn/Vorn.hpp"

#include "Creatures/BeastSound.hpp"
#include "Sound/GameSound.hpp"

namespace {

// Asks for the row's own pitch range.
constexpr s16 kRowPitch = 0x7FFF;
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);

} // namespace

// All in the level's first bank, program 4.
const SfxDefinition sVorn_sfx_table[kVornSoundCount] = {
    {0, 4, 60, 55, 0, 0},
    {0, 4, 61, 70, 0, 0},
    {0, 4, 62, 80, 0, 0},
    {0, 4, 63, 80, 0, 0},
    {0, 4, 64, 60, -127, 127},
    {0, 4, 66, 90, 0, 0},
    {0, 4, 67, 50, -511, 0},
    {0, 4, 67, 50, 0, 511},
    {0, 4, 68, 110, -1791, -1791},
};

s32 Vorn::Vorn_SFX_4AADB0(VornSounds soundId, s16 volume, s16 pitch, s16 directional)
{
    const s32 index = static_cast<s32>(soundId);
    if (index < 0 || index >= kVornSoundCount)
    {
        return 0;
    }
    const SfxDefinition& row = sVorn_sfx_table[index];
    s32 v = volume > 0 ? volume : row.mDefaultVolume;
    if (mSpriteScale == kHalfScale)
    {
        v /= 2;
    }
    s16 left = static_cast<s16>(v);
    s16 right = static_cast<s16>(v);
    if (directional && !BeastSound::PanVolumes(*this, v, &left, &right))
    {
        return 0;
    }
    if (pitch == kRowPitch)
    {
        return SFX_SfxDefinition_Play_4CA700(&row, left, right, row.mPitchMin, row.mPitchMax);
    }
    return SFX_SfxDefinition_Play_4CA700(&row, left, right, pitch, pitch);
}
