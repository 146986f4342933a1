#include "Sound/HeskMidi.hpp"

#include "Sound/MIDI_Channel.hpp"
#include "Sound/MIDI_SeqSong.hpp"
#include "Sound/MidiVoices.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/SeqParseGuard.hpp"
#include "Sound/Sequencer.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The first game's voices live in the shared MIDI_Channel records, so that the engine's envelope
// step (MIDI_ADSR_Update_4FDCE0, run by its tick) drives them. What each field means here:
//   mPeakVolume     the voice's volume, the larger side's; from key-off on, the release start volume
//   mCurrentVolume  the volume last set (2 while a non-zero attack begins)
//   mPitchRatio     the base pitch, which pitch bends multiply
//   mStageStart     the start time, then the release start time
//   mLoop           the tone's flag bit (looped, enveloped sample)
//   mAttackTime     the velocity-scaled attack; mDecayTime, mSustainLevel and mReleaseTime the
//                   tone's other three envelope words
//   mOwner          sequence * 16 + channel of the note-on that started it, so that the engine's
//                   sequence stop releases its notes; the first game's own matching ignores it
// Device calls go through the engine's SoundApi table, which holds the first game's forwarders
// for play, stop and set frequency once its sound is set up.

namespace Hesk {

namespace {

constexpr double kSemitone = 1.059463094359;
constexpr u8 kNrpnController = 99;
constexpr u8 kDataEntryController = 6;
constexpr u8 kDataEntryFineController = 38;
constexpr u8 kNrpnLoopStartNumber = 20;
constexpr u8 kNrpnLoopEndNumber = 30;
constexpr u8 kNrpnLoopEndMarkNumber = 40;
constexpr s8 kLoopCountForEver = 127;
// A tone product must pass this for the voice to sound at all (volume 1 after >> 21).
constexpr s32 kAudibleProduct = 0x1FFFFF;
// Flagged tones above this product play at the looping cap.
constexpr s32 kLoudLoopingProduct = 0xB5FFFFF;
constexpr u16 kDefaultReleaseMs = 125;

bool BankHasSamples(s32 bank)
{
    return bank >= 0 && bank < kSoundBankCount && GetSpuApiVars().sVagCounts()[bank] != 0;
}

// Releases the first sounding voice of (bank, program, note), when the bank has samples.
void ReleaseFirstVoiceOn(s32 bank, s32 program, s32 note)
{
    if (!BankHasSamples(bank))
    {
        return;
    }
    const MidiChannelTable& voices = GetSpuApiVars().sMidi_Channels();
    for (s32 i = 0; i < kMidiVoiceCount; ++i)
    {
        const MIDI_Channel& voice = voices[i];
        if (voice.mEnvelopeState != kEnvelopeFree && voice.mBank == bank && voice.mProgram == program &&
            voice.mNote == note)
        {
            SsUtKeyOffV_49EE50(i);
            return;
        }
    }
}

// tone volume x master x velocity x side, wrapping at 32 bits; a wrap shows as a negative product.
s32 ToneProduct(s32 toneVolume, s32 master, s32 velocity, s32 side)
{
    return static_cast<s32>(static_cast<u32>(toneVolume) * static_cast<u32>(master) * static_cast<u32>(velocity) *
                            static_cast<u32>(side));
}

s32 SideVolume(s32 product, bool flagged)
{
    return flagged && product > kLoudLoopingProduct ? kLoopingVolumeCap : product >> 21;
}

bool HasEnvelope(const ConvertedTone& tone)
{
    return tone.mAttackTime != 0 || tone.mDecayTime != 0 || tone.mSustainLevel != 16 || tone.mReleaseTime > 32;
}

// Controller messages: 99 picks the NRPN number, data entry acts on it.
bool HeskController(SeqParseGuard& parse, MIDI_SeqSong& song, u8 data1, u8 data2)
{
    u8& number = GetSpuApiVars().sControllerValue();
    const u8 controller = data1 & 0x7F;
    if (controller == kNrpnController)
    {
        number = data2;
        return true;
    }
    if (controller != kDataEntryController && controller != kDataEntryFineController)
    {
        return true;
    }
    switch (number)
    {
        case kNrpnLoopStartNumber:
            song.mLoopStart = song.mReadPos;
            song.mLoopCount = static_cast<s8>(data2);
            break;
        case kNrpnLoopEndNumber:
            if (song.mLoopStart && song.mLoopCount > 0)
            {
                if (parse.JumpComesRoundAgain())
                {
                    return false;
                }
                song.mReadPos = song.mLoopStart;
            }
            if (song.mLoopCount < kLoopCountForEver)
            {
                number = 0;
                // The count stops at its lowest: one step further would wrap it to the endless 127.
                if (song.mLoopCount > INT8_MIN)
                {
                    --song.mLoopCount;
                }
            }
            break;
        case kNrpnLoopEndMarkNumber:
            // The engine's pointer beside the loop start, which the second game calls at this number.
            if (song.mMarkerCallback)
            {
                number = 0;
            }
            break;
        default:
            number = 0;
            break;
    }
    return true;
}

void HeskPitchBend(u8 program, u8 data1, u8 data2)
{
    const s32 value = data1 | (data2 << 8);
    const double factor = std::pow(kSemitone, ((value - 0x4000) >> 4) / 128.0);
    for (const MIDI_Channel& voice : GetSpuApiVars().sMidi_Channels())
    {
        if (voice.mEnvelopeState != kEnvelopeFree && voice.mProgram == program)
        {
            GetSoundAPI().mBufferSetFrequency(voice.mHandle, static_cast<float>(factor * voice.mPitchRatio));
        }
    }
}

} // namespace

bool MIDI_ParseMidiMessage_49DD30(s32 sequence)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    MIDI_SeqSong& song = vars.sMidiSeqSongs(sequence);
    if (song.mNextEventTime > static_cast<u32>(vars.sMidiTime()))
    {
        return true;
    }
    SeqParseGuard parse(sequence);
    if (parse.EndsEarly())
    {
        return true;
    }
    while (parse.NextEvent())
    {
        u8 b = 0;
        const SeqParseGuard::Event event = parse.ReadEvent(b);
        if (event == SeqParseGuard::Event::kEnded)
        {
            return true;
        }
        if (event == SeqParseGuard::Event::kOther)
        {
            u8 status = 0;
            u8 data1 = 0;
            if (b & 0x80)
            {
                status = b;
                song.mRunningStatus = b;
                data1 = MIDI_ReadByte_4FD6B0(&song);
            }
            else
            {
                if (song.mRunningStatus == 0)
                {
                    // A stream that ran out is stopped; a stray data byte only ends this tick.
                    return parse.EndsEarly();
                }
                status = song.mRunningStatus;
                data1 = b;
            }
            const u8 kind = status & 0xF0;
            u8 data2 = 0;
            if (kind != 0xC0 && kind != 0xD0)
            {
                data2 = MIDI_ReadByte_4FD6B0(&song);
            }
            if (parse.EndsEarly())
            {
                return true;
            }
            const s32 c = status & 15;
            MIDI_SeqChannel& channel = song.mChannels[c];
            switch (kind)
            {
                case 0x80:
                    ReleaseFirstVoiceOn(song.mBank, channel.mProgram, data1);
                    break;
                case 0x90:
                {
                    const s32 volume = (channel.mVolume * song.mVolume) >> 7;
                    const u32 mask =
                        MIDI_PlayerPlayMidiNote_49DAD0(song.mBank, channel.mProgram, data1 << 8, volume, channel.mPan, data2);
                    MidiChannelTable& voices = vars.sMidi_Channels();
                    for (s32 i = 0; i < kMidiVoiceCount; ++i)
                    {
                        if (mask & (1u << i))
                        {
                            voices[i].mOwner = static_cast<u16>(sequence * 16 + c);
                        }
                    }
                    parse.NoteStarted();
                    break;
                }
                case 0xB0:
                    if (!HeskController(parse, song, data1, data2))
                    {
                        return true;
                    }
                    break;
                case 0xC0:
                    channel.mProgram = data1;
                    break;
                case 0xE0:
                    HeskPitchBend(channel.mProgram, data1, data2);
                    break;
                default:
                    break;
            }
        }
        if (!parse.NextEventDue())
        {
            return true;
        }
    }
    return true;
}

u32 MIDI_PlayerPlayMidiNote_49DAD0(s32 bank, s32 program, s32 noteWord, s32 volume, s32 pan, s32 velocity)
{
    const s32 left = pan < 64 ? volume : volume * (127 - pan) / 64;
    const s32 right = pan < 64 ? volume * pan / 64 : volume;
    return MIDI_PlayerPlayMidiNote_49D730(bank, program, noteWord, left, right, velocity);
}

u32 MIDI_PlayerPlayMidiNote_49D730(s32 bank, s32 program, s32 noteWord, s32 left, s32 right, s32 velocity)
{
    const s32 note = (noteWord >> 8) & 0x7F;
    ReleaseFirstVoiceOn(bank, program & 0x7F, note);
    // A program outside the bank's 128 names no tones.
    if ((left == 0 && right == 0) || left < 0 || right < 0 || velocity == 0 || !BankHasSamples(bank) || program < 0 ||
        program >= kBankPrograms)
    {
        return 0;
    }

    IPsxSpuApiVars& vars = GetSpuApiVars();
    const s32 masterLeft = vars.sGlobalVolumeLevel_left();
    const s32 masterRight = vars.sGlobalVolumeLevel_right();
    MidiChannelTable& voices = vars.sMidi_Channels();
    u32 mask = 0;
    for (const ConvertedTone& tone : vars.sConvertedVagTable()[bank][program])
    {
        if (tone.mVolume == 0 || note < tone.mLowestNote || note > tone.mHighestNote)
        {
            continue;
        }
        const s32 l = ToneProduct(tone.mVolume, masterLeft, velocity, left);
        const s32 r = ToneProduct(tone.mVolume, masterRight, velocity, right);
        if (l < 0 || r < 0 || (l <= kAudibleProduct && r <= kAudibleProduct))
        {
            continue;
        }
        const bool flagged = (tone.mFlags & kToneLooping) != 0;
        s32 leftVolume = SideVolume(l, flagged);
        s32 rightVolume = SideVolume(r, flagged);
        const s32 volume = std::max(leftVolume, rightVolume);
        const s32 index = MIDI_Allocate_Channel_4FCA50(volume, tone.mPriority);
        if (index < 0)
        {
            continue;
        }

        MIDI_Channel& voice = voices[index];
        voice.mPeakVolume = volume;
        voice.mCurrentVolume = volume;
        voice.mPriority = tone.mPriority;
        voice.mStageStart = vars.sMidiTime();
        voice.mLoop = flagged ? 1 : 0;
        voice.mBank = static_cast<u8>(bank);
        voice.mProgram = static_cast<u8>(program);
        voice.mNote = static_cast<u8>(note);
        voice.mPitchRatio = static_cast<float>(std::pow(kSemitone, (noteWord - tone.mPitchBase) / 256.0));
        if (flagged && HasEnvelope(tone))
        {
            voice.mEnvelopeState = kEnvelopeAttack;
            voice.mAttackTime = static_cast<u16>((tone.mAttackTime * (127 - velocity)) >> 6);
            voice.mDecayTime = tone.mDecayTime;
            voice.mSustainLevel = tone.mSustainLevel;
            voice.mReleaseTime = tone.mReleaseTime;
            if (voice.mAttackTime != 0)
            {
                leftVolume = 2;
                rightVolume = 2;
                voice.mCurrentVolume = 2;
            }
        }
        else
        {
            voice.mEnvelopeState = flagged ? kEnvelopeNoneLooping : kEnvelopeNoneOneShot;
            // No envelope words: a key-off releases over the default time, not a former tone's.
            voice.mAttackTime = 0;
            voice.mDecayTime = 0;
            voice.mSustainLevel = 0;
            voice.mReleaseTime = 0;
        }

        GetSoundAPI().mPlayEx(&vars.sSoundEntryTable16()[bank][tone.mSampleIndex], leftVolume, rightVolume,
                              voice.mPitchRatio, &voice, voice.mLoop, tone.mPriority);
        mask |= 1u << index;
    }
    return mask;
}

s32 SsUtKeyOffV_49EE50(s32 voice)
{
    if (voice < 0 || voice >= kMidiVoiceCount)
    {
        return 0;
    }
    IPsxSpuApiVars& vars = GetSpuApiVars();
    MIDI_Channel& channel = vars.sMidi_Channels()[voice];
    switch (channel.mEnvelopeState)
    {
        case kEnvelopeAttack:
        case kEnvelopeDecay:
        case kEnvelopeSustain:
        case kEnvelopeNoneLooping:
            channel.mEnvelopeState = kEnvelopeRelease;
            channel.mPeakVolume = channel.mCurrentVolume;
            if (channel.mReleaseTime == 0)
            {
                channel.mReleaseTime = kDefaultReleaseMs;
            }
            channel.mStageStart = vars.sMidiTime();
            break;
        case kEnvelopeRelease:
            channel.mEnvelopeState = kEnvelopeFree;
            GetSoundAPI().mStopSampleAtIdx(channel.mHandle);
            break;
        default:
            // Plain voices play to their end.
            break;
    }
    return 0;
}

} // namespace Hesk
