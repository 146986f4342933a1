#pragma once

#include "Core/Types.hpp"

struct SoundEntry;

// Sample banks: a header of program and tone attributes that stays in the resource heap, and a
// body of per-sample records whose 16-bit data is read from "sounds.dat" in the working directory.

inline constexpr s32 kSoundBankCount = 4;
inline constexpr s32 kBankPrograms = 128;
inline constexpr s32 kProgramTones = 16;
inline constexpr s32 kBankSamples = 256;
inline constexpr s32 kMaxBankSamples = 255; // a header asking for more gets this many

// Header layout: byte offsets from the start of the header resource.
inline constexpr u32 kVabHeaderBankIdOffset = 8;
inline constexpr u32 kVabHeaderProgramCountOffset = 18;
inline constexpr u32 kVabHeaderSampleCountOffset = 22;
inline constexpr u32 kVabHeaderFixedSize = 24;
inline constexpr u32 kVabHeaderToneOffset = 2080;
inline constexpr u32 kVabToneAttributeSize = 32;
inline constexpr u32 kVabBodyRecordSize = 12;

// One body record: byte length of the sample's data, flags (sign bit: looping), byte offset of the
// data in "sounds.dat".
struct VabBodyRecord
{
    s32 mLengthBytes;
    s32 mFlags;
    u32 mOffset;
};
static_assert(sizeof(VabBodyRecord) == kVabBodyRecordSize);

inline constexpr u32 kSoundDatNoData = 0xFFFFFFFF;
inline constexpr const char* kSoundDatFileName = "sounds.dat";

// The run-time form of one tone attribute, searched on every note start.
struct ConvertedTone
{
    u16 mAttackTime;   // ms
    u16 mDecayTime;    // ms
    u16 mSustainLevel; // sixteenths of the peak
    u16 mReleaseTime;  // ms
    u8 mLowestNote;
    u8 mHighestNote;
    s16 mPitchBase; // centre in 1/256 semitone
    u8 mFlags;      // kToneLooping once the body is in
    u8 mVolume;     // 0 = empty slot
    u8 mPriority;
    u8 mProgram;
    u8 mSampleIndex; // into the bank's sample slots
    u8 mPan;
};
static_assert(sizeof(ConvertedTone) == 18);

inline constexpr u8 kToneLooping = 4;

using ConvertedVagTable = ConvertedTone[kSoundBankCount][kBankPrograms][kProgramTones];

// The run-time times of a tone attribute's envelope words.
u16 Vab_AttackTime(u16 envelope1);
u16 Vab_DecayTime(u16 envelope1);
u16 Vab_SustainLevel(u16 envelope1);
u16 Vab_ReleaseTime(u16 envelope2);

// Opens a header of headerSize bytes (its resource block's length): returns its bank id, or -1 for
// a null header or one too short for its counts and program attributes.
s16 SsVabOpenHead_4FC620(u8* header, u32 headerSize);
// Creates the bank's sample slots from the body's records (bodySize bytes) and "sounds.dat".
void SsVabTransBody_4FC840(const u8* body, u32 bodySize, s16 bankId);
void SsVabTransCompleted_4FE060(s32 mode);
// Empties one sample slot of a bank before its sample is transferred again; a live slot is freed
// first, so that a second transfer without a close does not lose it.
void Vab_ClearSampleSlot(SoundEntry& entry);
// Marks every tone of the bank that plays the sample: looping tones get kToneLooping; a one-shot
// tone without attack loses its release, so that it plays to its end.
void Vab_MarkTonesOfSample(s16 bankId, s32 sample, bool looping);
void SsVabClose_4FC5B0(s32 bankId);
void SsVabCloseAll();

// The body accessors take the bank's open header and a body holding a record for each of the
// header's samples; a sample outside the header's count is treated as a negative one.
const u8* SND_SoundsDat_Get_Sample_Offset_4FC3D0(const u8* header, const u8* body, s32 sample);
s32 SND_SoundsDat_Get_Sample_Len_4FC400(const u8* header, const u8* body, s32 sample);
// The flags word, or 0 for a sample that has none.
s32 SND_SoundsDat_Get_Sample_Flags(const u8* header, const u8* body, s32 sample);
// 1 for a looping sample, else 0.
s32 SND_SoundsDat_Get_Sample_Looping(const u8* header, const u8* body, s32 sample);
// Reads the sample's frames from the open "sounds.dat" into destination (room for its length);
// what the file does not hold stays as it was. Returns the frames asked for, 0 for none.
s32 SND_SoundsDat_Read_4FC4E0(const u8* header, const u8* body, s32 sample, u8* destination);
