// The dog's sounds, panned by where it is from the active camera.
#include "Creatures/Durg/Durg.hpp"

#include "Creatures/BeastSound.hpp"

#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

namespace {

// A dog on the half-size plane sounds higher.
constexpr s16 kHalfScalePitchRaise = 1524;
// 1.0 in 16.16. The test against it is exact, so any other scale gets the raised pitch.
constexpr FixedPoint kFullScale = FP_FromRaw(0x10000);

} // namespace

// All in the level's first bank.
const SfxDefinition sDurgSounds[kDurgSoundCount] = {
    {0, 12, 38, 30, 0, 0},
    {0, 12, 39, 30, 0, 0},
    {0, 12, 40, 100, -256, 0},
    {0, 12, 41, 60, 0, 0},
    {0, 12, 42, 50, 0, 0},
    {0, 12, 40, 100, -256, 0},
    {0, 12, 44, 90, 0, 0},
    {0, 12, 60, 100, 0, 0},
    {0, 12, 45, 100, -256, 0},
    {0, 12, 46, 127, -127, 127},
    {0, 12, 47, 70, 0, 0},
    {0, 12, 48, 70, 0, 0},
    {0, 12, 49, 30, 0, 0},
    {0, 12, 40, 120, 300, 400},
    {0, 12, 61, 45, 0, 0},
    {0, 12, 62, 45, 0, 0},
    {0, 3, 59, 67, 0, 0},
    {0, 12, 33, 45, 0, 127},
    {0, 12, 33, 40, -127, 0},
};

bool Durg::SfxVolumes(s32 volume, s16* pLeft, s16* pRight)
{
    return BeastSound::PanVolumes(*this, volume, pLeft, pRight);
}

// Plays one table row at the volumes worked out for the dog's place. An id outside the table is
// dropped before it can index it, and nothing plays when SfxVolumes returns false.
void Durg::Sfx_4C7D30(DurgSound soundId)
{
    const s32 index = static_cast<s32>(soundId);
    if (index < 0 || index >= kDurgSoundCount)
    {
        return;
    }
    const SfxDefinition& row = sDurgSounds[index];
    s16 left = 0;
    s16 right = 0;
    if (!SfxVolumes(row.mDefaultVolume, &left, &right))
    {
        return;
    }
    // The pitch range is copied because the table is constant and shared by the dogs. Both ends
    // are raised equally, which keeps the range's width: -256 to 0 becomes 1268 to 1524 on the
    // half-size plane.
    s16 pitchMin = row.mPitchMin;
    s16 pitchMax = row.mPitchMax;
    if (mSpriteScale != kFullScale)
    {
        pitchMin = static_cast<s16>(pitchMin + kHalfScalePitchRaise);
        pitchMax = static_cast<s16>(pitchMax + kHalfScalePitchRaise);
    }
    SFX_SfxDefinition_Play_4CA700(&row, left, right, pitchMin, pitchMax);
}
