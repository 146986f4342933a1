#pragma once

#include "Core/Types.hpp"

// QwV movie audio: per channel three plain samples, then residuals of one to three widths
// (sign and magnitude, an escape value to the next width) against a second-order prediction,
// optionally added in a companded domain.

s16 Quernel_CompressSample(s32 x);
s16 Quernel_ExpandSample(s32 c);

// Decodes one frame's audio data of size bytes (channels 1 or 2, bits 8 or 16) into
// channels * samples interleaved values. 8-bit samples are widened to 16 bits (signed low byte
// * 256), since the mixer reads only 16-bit samples. False when the data ends before the last
// sample or a width used is not 1 to 16; the output is then cleared from the sample that failed.
bool Quernel_DecodeAudioData(const u8* data, u32 size, s32 channels, s32 bits, u32 samples, s16* out);
