#pragma once

#include "Core/Types.hpp"

#include <cstddef>
#include <span>

// CD-XA ADPCM sound in its 4-bit stereo form, as the first game's movie audio records carry it:
// 18 sound groups of 128 bytes, each of 8 sound units of 28 samples, decode to 2016 stereo frames.
inline constexpr std::size_t kXaGroupsPerRecord = 18;
inline constexpr std::size_t kXaGroupBytes = 128;
inline constexpr std::size_t kXaUnitsPerGroup = 8;
inline constexpr std::size_t kXaSamplesPerUnit = 28;
inline constexpr std::size_t kXaRecordBytes = kXaGroupsPerRecord * kXaGroupBytes; // 2304
inline constexpr std::size_t kXaRecordFrames = kXaGroupsPerRecord * kXaUnitsPerGroup / 2 * kXaSamplesPerUnit; // 2016
inline constexpr std::size_t kXaRecordSamples = 2 * kXaRecordFrames; // 4032, interleaved
inline constexpr s32 kXaSampleRate = 37800;

// Last and previous output sample of one output channel. Kept in double precision because the
// filter's bracket is evaluated in double precision and never rounded.
struct XaChannelHistory
{
    double mLast = 0.0;
    double mPrevious = 0.0;
};

// Channel 0 is fed by the high-nibble units (1, 3, 5, 7) and is the first value of each stereo frame.
struct XaDecoderState
{
    XaChannelHistory mChannels[2];
};

// The histories the movie player decodes with: zero at start-up, then carried from record to
// record and from movie to movie; nothing resets them.
XaDecoderState& XaAdpcm_ProgramState();

// Decodes one record's 18 sound groups into 2016 interleaved stereo frames, filling all of out.
void XaAdpcm_DecodeRecord(XaDecoderState& state, std::span<const u8, kXaRecordBytes> record,
                          std::span<s16, kXaRecordSamples> out);
