// The crawler's sounds, panned by where it is from the active camera.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Creatures/BeastSound.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
// The crawl's volume varies by this much either way.
constexpr s16 kCrawlVolumeSpread = 10;

} // namespace

// All in the level's first bank.
const SfxDefinition sWurmelSounds[kWurmelSoundCount] = {
    {0, 6, 50, 30, -127, 127},
    {0, 6, 49, 127, 0, 0},
    {0, 6, 54, 127, 0, 0},
    {0, 1, 36, 35, 0, 0},
    {0, 1, 37, 35, 0, 0},
    {0, 6, 52, 100, 0, 0},
    {0, 6, 50, 30, -127, 0},
    {0, 6, 50, 40, 500, 600},
    {0, 6, 50, 30, 300, 400},
    {0, 3, 59, 100, 256, 384},
    {0, 4, 65, 80, 0, 0},
    {0, 4, 65, 55, 0, 0},
    {0, 4, 65, 85, 0, 0},
    {0, 4, 65, 100, 127, 127},
    {0, 6, 61, 70, -127, 127},
    {0, 6, 62, 70, -127, 127},
    {0, 6, 63, 70, -127, 127},
};

s32 Wurmel::Sound_430520(WurmelSound soundId)
{
    s32 index = static_cast<s32>(soundId);
    if (index < 0 || index >= kWurmelSoundCount)
    {
        return 0;
    }
    s32 volume = sWurmelSounds[index].mDefaultVolume;
    if (soundId == WurmelSound::kCrawl1)
    {
        // One of the three crawl rows, then its volume, both from the shared sequence.
        const s16 crawl = Math_RandomRange_496AB0(static_cast<s16>(WurmelSound::kCrawl1),
                                                  static_cast<s16>(WurmelSound::kCrawl3));
        index = crawl;
        const s16 spread = Math_RandomRange_496AB0(-kCrawlVolumeSpread, kCrawlVolumeSpread);
        volume = sWurmelSounds[index].mDefaultVolume + spread;
    }
    if (mSpriteScale == kHalfScale)
    {
        volume = volume * 2 / 3;
    }
    s16 left = 0;
    s16 right = 0;
    if (!BeastSound::PanVolumes(*this, volume, &left, &right))
    {
        return 0;
    }
    const SfxDefinition& row = sWurmelSounds[index];
    return SFX_SfxDefinition_Play_4CA700(&row, left, right, row.mPitchMin, row.mPitchMax);
}
