#pragma once

#include "Core/Types.hpp"
#include "Sound/Sound.hpp"

namespace Hesk {

// The first game's sound-effect record: wider fields than the shared engine's, narrowed on every
// play. Pitches in 1/128 semitone.
struct SfxDefinition
{
    s32 mBlockIdx; // row of the loaded bank list
    s32 mProgram;
    s32 mNote;
    s16 mDefaultVolume;
    s16 mPitchMin;
    s16 mPitchMax;
};

// The engine's record: the low byte of the first four fields, the pitches as they are.
::SfxDefinition ToSharedDefinition(const SfxDefinition& def);

} // namespace Hesk
