/*
 * Turns a sample bank's header and body into tone tables and loaded sound slots.
 * SsVabOpenHead_4FC620 must run first, because it records the header pointer, sample count and
 * tones that SsVabTransBody_4FC840 relies on. The transfer opens the data file, creates a slot per
 * usable sample through the sound API, and finishes the tones' flags and release times. Closing
 * frees the slots and zeroes the counts. The shared state sits behind GetSpuApiVars, and only a
 * pointer to the header is kept, so that memory must outlive the bank's use.
 */
#include "Sound/SoundBank.hpp"

#include "Core/ByteReader.hpp"
#include "Errors/Errors.hpp"
#include "IO/FileIO.hpp"
#include "Logging/Logging.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/Sound.hpp"
#include "Sound/SoundApi.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr s32 kSampleRate = 44100;
// One-shots below this length, about 91 ms at 44100 Hz, get a slot of twice their size.
constexpr s32 kShortOneShotFrames = 4000;
constexpr s32 kMaxTime = 32767;
// Without "sounds.dat" nothing bounds a sample's length; its slot stays silent, so a length
// beyond any real sample (95 s) is not given memory.
constexpr s64 kMaxSilentSampleFrames = 1 << 22;

u16 ReadU16(const u8* bytes, u32 offset)
{
    return static_cast<u16>(bytes[offset] | (bytes[offset + 1] << 8));
}

// memcpy permits an unaligned offset. Callers must have checked that four bytes are there.
u32 ReadU32(const u8* bytes, u32 offset)
{
    u32 value = 0;
    std::memcpy(&value, bytes + offset, 4);
    return value;
}

// The header's sample count as the bank keeps it.
s32 HeaderSampleCount(const u8* header)
{
    // The count is stored in a u8, so the clamp prevents wrapping: a header asking for 300 gives
    // 255, where a bare cast would give 44.
    return std::min<s32>(ReadU16(header, kVabHeaderSampleCountOffset), kMaxBankSamples);
}

// Checks the index against the header only; the body's size is checked once by
// SsVabTransBody_4FC840. Sample 3 starts at byte 36.
const u8* BodyRecord(const u8* header, const u8* body, s32 sample)
{
    if (!header || !body || sample < 0 || sample >= HeaderSampleCount(header))
    {
        return nullptr;
    }
    return body + static_cast<u32>(sample) * kVabBodyRecordSize;
}

ConvertedTone ConvertTone(const u8* attribute)
{
    const u16 envelope1 = ReadU16(attribute, 16);
    const u16 envelope2 = ReadU16(attribute, 18);
    ConvertedTone tone{};
    tone.mAttackTime = Vab_AttackTime(envelope1);
    tone.mDecayTime = Vab_DecayTime(envelope1);
    tone.mSustainLevel = Vab_SustainLevel(envelope1);
    tone.mReleaseTime = Vab_ReleaseTime(envelope2);
    tone.mLowestNote = attribute[6];
    tone.mHighestNote = attribute[7];
    // Byte 4 is whole semitones and byte 5 is 1/128 steps, doubled to 1/256: 60 and 64 give (7680
    // + 64) * 2 = 15488. The result fits s16 while both bytes are at most 127.
    tone.mPitchBase = static_cast<s16>((attribute[4] * 128 + attribute[5]) * 2);
    tone.mFlags = 0;
    tone.mVolume = attribute[2];
    tone.mPriority = attribute[0];
    tone.mProgram = static_cast<u8>(ReadU16(attribute, 20));
    // Sample numbers in the header start at 1. Number 0 wraps to 255, which matches no slot
    // because a bank holds at most 255 samples, indexed 0 to 254.
    tone.mSampleIndex = static_cast<u8>(static_cast<u8>(ReadU16(attribute, 22)) - 1);
    tone.mPan = attribute[3];
    return tone;
}

// Leaves the stream at its start. A failed seek counts as size 0, which makes the transfer skip
// its samples.
s64 StreamSize(Sdl::FileStream* file)
{
    const s64 size = IO_SeekSdlFile(file, 0, 2);
    IO_SeekSdlFile(file, 0, 0);
    return std::max<s64>(size, 0);
}

} // namespace

u16 Vab_AttackTime(u16 envelope1)
{
    // Bits 8 to 14 hold the rate, and four steps double the time: rate 40 gives 92 ms. Rates up to
    // 13 truncate to 0, which counts as no attack in Vab_MarkTonesOfSample, and rates from 74 up
    // hit the cap.
    const s32 rate = (envelope1 >> 8) & 0x7F;
    const float ms = std::pow(2.0f, static_cast<float>(rate) * 0.25f) * 0.09f;
    return static_cast<u16>(std::min(static_cast<s32>(ms), kMaxTime));
}

u16 Vab_SustainLevel(u16 envelope1)
{
    // Bits 4 to 7 scale to sixteenths: 8 gives 8 and 15 gives 16, the full peak. Truncation means
    // 15 is never returned.
    const s32 m = (envelope1 >> 4) & 0xF;
    return static_cast<u16>(static_cast<s32>(static_cast<float>(m) / 15.0f * 16.0f));
}

u16 Vab_DecayTime(u16 envelope1)
{
    // At full sustain there is no level to fall to, so the decay nibble is ignored. Otherwise a
    // nibble of 5 gives 800 ms.
    if (Vab_SustainLevel(envelope1) == 16)
    {
        return 0;
    }
    // (15 - n) * 2 / 15 * 600 ms, whole.
    return static_cast<u16>((15 - (envelope1 & 0xF)) * 80);
}

u16 Vab_ReleaseTime(u16 envelope2)
{
    // Each step doubles the time: rate 10 gives 46 ms, and rates from 20 up hit the cap.
    const s32 rate = envelope2 & 0x1F;
    const float ms = std::pow(2.0f, static_cast<float>(rate)) * 0.045f;
    return static_cast<u16>(std::min(static_cast<s32>(ms), kMaxTime));
}

s16 SsVabOpenHead_4FC620(u8* header, u32 headerSize)
{
    if (!header)
    {
        return -1;
    }
    SsSeqCalledTbyT_4FDC80();
    if (headerSize < kVabHeaderFixedSize)
    {
        LOG_ERROR("Bank header of " << headerSize << " bytes is shorter than its counts");
        return -1;
    }
    const u32 bankId = ReadU32(header, kVabHeaderBankIdOffset);
    if (bankId >= kSoundBankCount)
    {
        Sys_FatalError("vab_id < 4");
    }
    const u16 programCount = ReadU16(header, kVabHeaderProgramCountOffset);
    // Each program takes 16 tones of 32 bytes, so two programs need 2080 + 1024 = 3104 bytes. The
    // loop below relies on this check for its reads.
    const u64 needed = kVabHeaderToneOffset + static_cast<u64>(programCount) * kProgramTones * kVabToneAttributeSize;
    if (headerSize < needed)
    {
        LOG_ERROR("Bank " << bankId << " header of " << headerSize << " bytes is too short for its " << programCount
                          << " programs (" << needed << " bytes)");
        return -1;
    }

    IPsxSpuApiVars& vars = GetSpuApiVars();
    // The old bank must be closed before its count is overwritten, since the close uses that count
    // to find the slots to free.
    SsVabClose_4FC5B0(static_cast<s32>(bankId));
    vars.spVabHeaders()[bankId] = header;
    if (vars.sVagCounts()[bankId] != 0)
    {
        SsVabClose_4FC5B0(static_cast<s32>(bankId));
    }
    vars.sVagCounts()[bankId] = static_cast<u8>(HeaderSampleCount(header));
    vars.sProgCounts()[bankId] = static_cast<u8>(programCount);
    std::memset(vars.s512_byte()[bankId], 0, sizeof(vars.s512_byte()[bankId]));
    // A reference to the whole array keeps sizeof(tones) at the full bank; a pointer would clear
    // only a few bytes.
    ConvertedTone(&tones)[kBankPrograms][kProgramTones] = vars.sConvertedVagTable()[bankId];
    std::memset(tones, 0, sizeof(tones));

    for (u32 p = 0; p < programCount; ++p)
    {
        for (u32 t = 0; t < kProgramTones; ++t)
        {
            const u8* attribute = header + kVabHeaderToneOffset + (p * kProgramTones + t) * kVabToneAttributeSize;
            // Volume is read as signed, so 0 and values from 128 up leave the slot zeroed, which
            // marks it empty.
            if (static_cast<s8>(attribute[2]) <= 0)
            {
                continue;
            }
            // The tone is filed under the program named in its attribute, not under p. If two
            // blocks name the same program, the later one wins for a given t.
            const s16 program = static_cast<s16>(ReadU16(attribute, 20));
            if (program < 0 || program >= kBankPrograms)
            {
                continue;
            }
            tones[program][t] = ConvertTone(attribute);
        }
    }
    return static_cast<s16>(bankId);
}

void SsVabTransBody_4FC840(const u8* body, u32 bodySize, s16 bankId)
{
    if (bankId < 0)
    {
        return;
    }
    IPsxSpuApiVars& vars = GetSpuApiVars();
    // A reference to the shared handle: SND_SoundsDat_Read_4FC4E0 reads from it, and closing
    // resets it to null there too. If the open fails the transfer still goes on, creating slots
    // without loading data.
    Sdl::FileStream*& file = vars.sSoundDatFileHandle();
    file = IO_OpenSdlFile(kSoundDatFileName, "rb");
    vars.sSoundDatIsNull() = file ? 0 : 1;
    auto closeFile = [&] {
        if (file)
        {
            IO_CloseSdlFile(file);
            file = nullptr;
        }
    };
    if (bankId >= kSoundBankCount)
    {
        closeFile();
        Sys_FatalError("vabId < 4");
    }

    const s32 count = vars.sVagCounts()[bankId];
    // Dividing gives the number of whole records: 100 bytes hold 8. A bank without samples may
    // have a null body.
    if (count > 0 && (!body || bodySize / kVabBodyRecordSize < static_cast<u32>(count)))
    {
        LOG_ERROR("Bank " << bankId << " body of " << bodySize << " bytes is too short for its " << count << " samples");
        closeFile();
        return;
    }
    const s64 fileSize = file ? StreamSize(file) : 0;
    const u8* header = vars.spVabHeaders()[bankId];
    SoundApi& api = GetSoundAPI();

    for (s32 i = 0; i < count; ++i)
    {
        SoundEntry& entry = vars.sSoundEntryTable16()[bankId][i];
        // Done before any skip below, so a skipped sample leaves an empty entry rather than a
        // stale one.
        Vab_ClearSampleSlot(entry);
        if (i % 8 == 0)
        {
            SsSeqCalledTbyT_4FDC80();
        }

        const bool loops = SND_SoundsDat_Get_Sample_Looping(header, body, i) != 0;
        s32 frames = SND_SoundsDat_Get_Sample_Len_4FC400(header, body, i);
        // A one-shot of 3000 frames gets 6000. The read uses the record's own length, so it fills
        // only the first 3000.
        if (frames < kShortOneShotFrames && !loops)
        {
            frames *= 2; // the second half stays silent
        }
        if (frames <= 0)
        {
            continue;
        }

        // Runs before the slot is created, so tones are marked even when the sample is skipped
        // further down.
        Vab_MarkTonesOfSample(bankId, i, loops);

        // Uses the record's length again, because frames may have been doubled and the added
        // silence is not in the file.
        const s64 bytesWanted = static_cast<s64>(SND_SoundsDat_Get_Sample_Len_4FC400(header, body, i)) * 2;
        if (file ? bytesWanted > fileSize : frames > kMaxSilentSampleFrames)
        {
            LOG_ERROR("Bank " << bankId << " sample " << i << " is " << bytesWanted << " bytes long, more than \""
                              << kSoundDatFileName << "\" holds; it is skipped");
            continue;
        }

        if (api.mNew(&entry, frames, kSampleRate, 16, 0) != 0)
        {
            continue;
        }
        std::vector<u8> bytes;
        try
        {
            // mBlockAlign is valid only after mNew has succeeded. The zero fill supplies the
            // silence for doubled one-shots and for short reads.
            bytes.assign(static_cast<std::size_t>(frames) * entry.mBlockAlign, 0);
        }
        catch (const std::bad_alloc&)
        {
            LOG_ERROR("Bank " << bankId << " sample " << i << ": no memory for " << frames << " frames");
            continue;
        }
        // With no file or no data the result is 0 and mLoad is not called, though the slot stays
        // created.
        if (SND_SoundsDat_Read_4FC4E0(header, body, i, bytes.data()) != 0)
        {
            api.mLoad(&entry, bytes.data(), frames);
        }
    }
    closeFile();
}

// Nothing to wait for: SsVabTransBody_4FC840 does its reads and loads before it returns.
void SsVabTransCompleted_4FE060(s32 /*mode*/)
{
}

void Vab_ClearSampleSlot(SoundEntry& entry)
{
    // The free must come before the reset, which wipes the pointers it needs.
    if (entry.mDeviceBuffer || entry.mDataCopy)
    {
        GetSoundAPI().mFree(&entry);
    }
    entry = {};
}

void Vab_MarkTonesOfSample(s16 bankId, s32 sample, bool looping)
{
    if (bankId < 0 || bankId >= kSoundBankCount)
    {
        return;
    }
    for (auto& program : GetSpuApiVars().sConvertedVagTable()[bankId])
    {
        for (ConvertedTone& tone : program)
        {
            // Several tones may share a sample, so the scan covers the whole bank. Zeroed slots
            // match sample 0 too, but their volume of 0 keeps them empty.
            if (tone.mSampleIndex != sample)
            {
                continue;
            }
            tone.mFlags = looping ? kToneLooping : 0;
            if (!looping && tone.mAttackTime == 0)
            {
                tone.mReleaseTime = 0;
            }
        }
    }
}

void SsVabClose_4FC5B0(s32 bankId)
{
    if (bankId < 0 || bankId >= kSoundBankCount)
    {
        return;
    }
    // Key-off comes before the frees, so that notes are ended before their sample slots go.
    SsUtAllKeyOff_4FDFE0(0);
    IPsxSpuApiVars& vars = GetSpuApiVars();
    const s32 count = vars.sVagCounts()[bankId];
    for (s32 i = count - 1; i >= 0; --i)
    {
        GetSoundAPI().mFree(&vars.sSoundEntryTable16()[bankId][i]);
    }
    // With the count at 0, a repeated close frees nothing. The header pointer and converted tones
    // stay until the next open replaces them.
    vars.sVagCounts()[bankId] = 0;
    vars.sProgCounts()[bankId] = 0;
}

void SsVabCloseAll()
{
    for (s32 bank = 0; bank < kSoundBankCount; ++bank)
    {
        if (GetSpuApiVars().sVagCounts()[bank] != 0)
        {
            SsVabClose_4FC5B0(bank);
        }
    }
}

const u8* SND_SoundsDat_Get_Sample_Offset_4FC3D0(const u8* header, const u8* body, s32 sample)
{
    const u8* record = BodyRecord(header, body, sample);
    // Points at the record's offset field, not at sample data; the reader fetches the file offset
    // from it.
    return record ? record + 8 : nullptr;
}

s32 SND_SoundsDat_Get_Sample_Len_4FC400(const u8* header, const u8* body, s32 sample)
{
    const u8* record = BodyRecord(header, body, sample);
    if (!record)
    {
        return -1;
    }
    const auto lengthBytes = static_cast<s32>(ReadU32(record, 0));
    // Two bytes make a frame: 1001 bytes give 500. The 64-bit step keeps the multiplication by 8
    // from overflowing, and a negative length stays negative, so the transfer skips it.
    return static_cast<s32>(static_cast<s64>(lengthBytes) * 8 / 16);
}

s32 SND_SoundsDat_Get_Sample_Flags(const u8* header, const u8* body, s32 sample)
{
    const u8* record = BodyRecord(header, body, sample);
    return record ? static_cast<s32>(ReadU32(record, 4)) : 0;
}

s32 SND_SoundsDat_Get_Sample_Looping(const u8* header, const u8* body, s32 sample)
{
    // The sign bit marks a loop, so 0x80000000 gives 1. A sample without a record has flags 0 and
    // counts as a one-shot.
    return SND_SoundsDat_Get_Sample_Flags(header, body, sample) < 0 ? 1 : 0;
}

s32 SND_SoundsDat_Read_4FC4E0(const u8* header, const u8* body, s32 sample, u8* destination)
{
    const u8* offsetField = SND_SoundsDat_Get_Sample_Offset_4FC3D0(header, body, sample);
    Sdl::FileStream* file = GetSpuApiVars().sSoundDatFileHandle();
    if (!offsetField || !file)
    {
        return 0;
    }
    const u32 offset = ReadU32(offsetField, 0);
    const s32 frames = SND_SoundsDat_Get_Sample_Len_4FC400(header, body, sample);
    if (offset == kSoundDatNoData || frames <= 0)
    {
        return 0;
    }
    const std::size_t wanted = static_cast<std::size_t>(frames) * 2;
    std::size_t got = 0;
    // The comparison is 64-bit, so offsets past 2 GB do not turn negative. If the seek lands
    // elsewhere, nothing is read and destination is untouched.
    if (IO_SeekSdlFile(file, offset, 0) == static_cast<s64>(offset))
    {
        got = IO_ReadSdlFile(file, destination, 1, wanted);
    }
    if (got < wanted)
    {
        LOG_ERROR("Sample " << sample << " at " << offset << " passes the end of \"" << kSoundDatFileName << "\": "
                            << (wanted - got) << " of its " << wanted << " bytes stay silent");
    }
    // The full count is returned even after a short read, so the caller still loads what arrived.
    return frames;
}
