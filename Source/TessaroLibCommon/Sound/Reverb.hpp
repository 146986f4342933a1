#pragma once

#include "Core/Types.hpp"

#include <vector>

// The output reverb: 24 delay lines whose averaged echoes are added onto the mix. Built and
// cleared on the main thread while nothing mixes; used only by the mixing thread.

inline constexpr s32 kReverbLineCount = 24;
// The only sample format the reverb mixes (signed 16-bit little-endian).
inline constexpr u16 kReverbFormatS16 = 0x8010;

// Appends the 24 lines for an output rate: line i (1..24) has (rate / 800 + 2i) * i cells.
void Reverb_Init(s32 outputRate);
void Reverb_Clear();
// Processes bytes / 4 stereo frames in place: feeds each frame, collects the wet frame, then mixes
// the wet signal onto the frames at the given volume (1.0 = full) with saturation.
void Reverb_Mix(u32* frames, u16 format, s32 bytes, float volume);
void Reverb_Feed(u32 frame);
void Reverb_Collect(s32 frameIndex);

// The lines' lengths in list order (tests).
std::vector<s32> Reverb_LineLengthsForTests();
