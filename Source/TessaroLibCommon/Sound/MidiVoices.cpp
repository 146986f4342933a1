/*
 * Starts, steals, shapes and stops the voices in the table that GetSpuApiVars supplies. A note
 * start picks the tones of a program that cover the note, takes a voice for each, fills in its
 * envelope fields and hands the sample to the device through GetSoundAPI. From then on
 * MIDI_ADSR_Update_4FDCE0 has to be called regularly: it compares sMidiTime with mStageStart to
 * move a voice through its stages. Key-off only switches a voice to its release; the update does
 * the fading and the final stop.
 */
#include "Sound/MidiVoices.hpp"

#include "Sound/MIDI_Channel.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBank.hpp"
#include "Sys/SysTicks.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

void SleepBriefly()
{
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

MidiWaitPause sWaitPause = &SleepBriefly;

// The programs whose notes keep a gap to the next note start.
bool HasNoteGap(s32 program)
{
    switch (program)
    {
        case 4:
        case 5:
        case 8:
        case 23:
        case 24:
        case 25:
            return true;
        default:
            return false;
    }
}

// (velocity * volume * tone volume * master) >> 21 with the product wrapping at 32 bits.
s32 ScaledVolume(s32 velocity, s32 volume, s32 toneVolume, s32 master)
{
    // Unsigned factors make the wrap well defined. Four factors of 127 give 260144641, and >> 21
    // leaves 124.
    const u32 product = static_cast<u32>(velocity) * static_cast<u32>(volume) * static_cast<u32>(toneVolume) *
                        static_cast<u32>(master);
    return static_cast<s32>(product) >> 21;
}

bool ValidVoice(s32 voice)
{
    return voice >= 0 && voice < kMidiVoiceCount;
}

} // namespace

void MIDI_SetWaitPause(MidiWaitPause pause)
{
    sWaitPause = pause ? pause : &SleepBriefly;
}

// Score for stealing: the quieter the voice, the higher, so volume 0 scores 127. The priority has
// no part in it.
s32 MIDI_Invert_4FCA40(s32 /*priority*/, s32 volume)
{
    return 127 - volume;
}

// Tries a free entry first, then an entry whose device buffer reports status 0, and last the
// quietest voice. Returns -1 when the note has to be dropped; the volume asked for plays no part.
s32 MIDI_Allocate_Channel_4FCA50(s32 /*volume*/, s32 priority)
{
    MidiChannelTable& voices = GetSpuApiVars().sMidi_Channels();
    for (s32 i = 0; i < kMidiVoiceCount; ++i)
    {
        if (voices[i].mEnvelopeState == kEnvelopeFree)
        {
            return i;
        }
    }

    s32 quietest = 0;
    s32 bestScore = MIDI_Invert_4FCA40(voices[0].mPriority, voices[0].mCurrentVolume);
    for (s32 i = 1; i < kMidiVoiceCount; ++i)
    {
        const s32 score = MIDI_Invert_4FCA40(voices[i].mPriority, voices[i].mCurrentVolume);
        // Strictly greater, so the lowest index wins among equally quiet voices.
        if (score > bestScore)
        {
            bestScore = score;
            quietest = i;
        }
    }

    SoundApi& api = GetSoundAPI();
    for (s32 i = 0; i < kMidiVoiceCount; ++i)
    {
        // The update leaves one-shot voices without an envelope alone, so this is where their
        // entries come back into use after the sample has ended.
        if (api.mGetBufferStatus(voices[i].mHandle) == 0)
        {
            voices[i].mEnvelopeState = kEnvelopeFree;
            return i;
        }
    }

    // An equal priority is enough to steal; only a lower one is turned away.
    if (priority < voices[quietest].mPriority)
    {
        return -1;
    }
    api.mStopSampleAtIdx(voices[quietest].mHandle);
    return quietest;
}

// Blocks the calling thread until the tick reaches sMidi_WaitUntil.
void MIDI_Wait_4FCE50()
{
    s32& waitUntil = GetSpuApiVars().sMidi_WaitUntil();
    // The difference keeps the comparison right across the 32-bit counter's wrap.
    while (static_cast<s32>(static_cast<u32>(Sys_GetTicks()) - static_cast<u32>(waitUntil)) < 0)
    {
        sWaitPause();
    }
    // 0 stands for "no gap pending", which the note start tests before it calls here.
    waitUntil = 0;
}

// Starts one voice per matching tone, so layered tones sound together. Bit i of the result stands
// for voice i; 0 means that nothing started.
u32 MIDI_PlayMidiNote_4FCB30(s32 bank, s32 program, s32 noteWord, s32 left, s32 right, s32 velocity)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    // A bank id outside the four (an unloaded list entry, or a wider field) names no tones.
    if ((left == 0 && right == 0) || left < 0 || right < 0 || velocity <= 0 || bank < 0 || bank >= kSoundBankCount ||
        program < 0 || program >= kBankPrograms || vars.sVagCounts()[bank] == 0)
    {
        return 0;
    }
    // Word 0x3C80 is note 60 plus half a semitone; the fraction counts only in the pitch ratio
    // below.
    const s32 note = (noteWord >> 8) & 127;
    const s32 masterLeft = vars.sGlobalVolumeLevel_left();
    const s32 masterRight = vars.sGlobalVolumeLevel_right();
    MidiChannelTable& voices = vars.sMidi_Channels();

    u32 mask = 0;
    for (const ConvertedTone& tone : vars.sConvertedVagTable()[bank][program])
    {
        if (tone.mVolume == 0 || tone.mLowestNote > note || tone.mHighestNote < note)
        {
            continue;
        }
        s32 l = ScaledVolume(velocity, left, tone.mVolume, masterLeft);
        s32 r = ScaledVolume(velocity, right, tone.mVolume, masterRight);
        // One side may be silent, but a negative result on either side drops the tone.
        if ((l == 0 && r == 0) || l < 0 || r < 0)
        {
            continue;
        }
        const bool loops = (tone.mFlags & kToneLooping) != 0;
        if (loops)
        {
            // Capped before the peak is taken, so the envelope fields get the capped level too.
            l = std::min(l, kLoopingVolumeCap);
            r = std::min(r, kLoopingVolumeCap);
        }
        const s32 peak = std::max(l, r);
        const s32 index = MIDI_Allocate_Channel_4FCA50(peak, tone.mPriority);
        if (index < 0)
        {
            // Only this tone is lost; the ones after it still ask for a voice with their own
            // priority.
            continue;
        }
        MIDI_Channel& voice = voices[index];

        s32 startVolume = peak;
        // No attack, no decay, a full sustain of 16 sixteenths and a short release leave no curve
        // to follow, so such a tone plays at a constant volume.
        const bool hasEnvelope = !(tone.mAttackTime == 0 && tone.mDecayTime == 0 && tone.mSustainLevel == 16 &&
                                   tone.mReleaseTime <= 32);
        if (hasEnvelope)
        {
            voice.mEnvelopeState = kEnvelopeAttack;
            // Harder notes rise faster: a time of 100 becomes 100 * 31 / 64 = 48 at velocity 96,
            // and 0 at velocity 127.
            voice.mAttackTime = static_cast<u16>(tone.mAttackTime * (127 - velocity) / 64);
            voice.mDecayTime = tone.mDecayTime;
            voice.mSustainLevel = tone.mSustainLevel;
            voice.mReleaseTime = tone.mReleaseTime;
            if (voice.mAttackTime != 0)
            {
                // The note begins almost silent and the update raises it to the peak. startVolume
                // changes along with the sides, since mCurrentVolume has to match what the device
                // was given.
                l = 2;
                r = 2;
                startVolume = 2;
            }
        }
        else
        {
            voice.mEnvelopeState = loops ? kEnvelopeNoneLooping : kEnvelopeNoneOneShot;
        }

        voice.mPeakVolume = peak;
        voice.mCurrentVolume = startVolume;
        voice.mPriority = tone.mPriority;
        voice.mLoop = loops ? 1 : 0;
        voice.mStageStart = vars.sMidiTime();
        voice.mBank = static_cast<u8>(bank);
        voice.mProgram = static_cast<u8>(program);
        voice.mNote = static_cast<u8>(note);
        // The base is the twelfth root of 2: a note word 12 * 256 above the tone's pitch base
        // gives a ratio of 2, one octave up.
        voice.mPitchRatio =
            static_cast<float>(std::pow(1.059463094359, noteWord / 256.0 - tone.mPitchBase / 256.0));

        // A pending gap holds back the next start whatever its program, including the next layer
        // of this same note.
        if (vars.sMidi_WaitUntil() != 0)
        {
            MIDI_Wait_4FCE50();
        }

        GetSoundAPI().mPlayEx(&vars.sSoundEntryTable16()[bank][tone.mSampleIndex], l, r, voice.mPitchRatio, &voice,
                              voice.mLoop, tone.mPriority);

        if (HasNoteGap(program))
        {
            vars.sMidi_WaitUntil() = static_cast<s32>(static_cast<u32>(Sys_GetTicks()) + kNoteGapMs);
        }
        mask |= 1u << index;
    }
    return mask;
}

u32 MIDI_PlayerPlayMidiNote_4FCE80(s32 bank, s32 program, s32 noteWord, s32 volume, s32 pan, s32 velocity)
{
    if (GetSpuApiVars().sSoundDatIsNull())
    {
        return 0;
    }
    s32 left = volume;
    s32 right = volume;
    // Volume 100: pan 32 gives left 100 and right 50, pan 64 gives left 98 and right 100, pan 127
    // silences the left.
    if (pan < 64)
    {
        right = pan * volume / 64;
    }
    else
    {
        left = volume * (127 - pan) / 64;
    }
    return MIDI_PlayMidiNote_4FCB30(bank, program, noteWord, left, right, velocity);
}

// Releases the first voice in use with this bank, program and note; further matches keep sounding.
// The result is 0 in every case.
s32 MIDI_Stop_Existing_Single_Note_4FCFF0(s32 vabProgram, s32 noteWord)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    // 0x0305 is bank 3, program 5. The mask allows banks up to 31, hence the range check before
    // sVagCounts is indexed.
    const s32 bank = (vabProgram >> 8) & 31;
    const s32 program = vabProgram & 127;
    const s32 note = (noteWord >> 8) & 127;
    if (bank >= kSoundBankCount || vars.sVagCounts()[bank] == 0)
    {
        return 0;
    }
    MidiChannelTable& voices = vars.sMidi_Channels();
    for (s32 i = 0; i < kMidiVoiceCount; ++i)
    {
        const MIDI_Channel& voice = voices[i];
        if (voice.mEnvelopeState != kEnvelopeFree && voice.mBank == bank && voice.mProgram == program && voice.mNote == note)
        {
            vars.SsUtKeyOffV(i);
            break;
        }
    }
    return 0;
}

u32 SsVoKeyOn_4FCF10(s32 vabProgram, s32 noteWord, s32 left, s32 right)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    // The earlier note goes into its release first, so a repeated note fades out under the new
    // one.
    MIDI_Stop_Existing_Single_Note_4FCFF0(vabProgram, noteWord);
    if (vars.sSoundDatIsNull())
    {
        return 0;
    }
    const u32 mask =
        MIDI_PlayMidiNote_4FCB30((vabProgram >> 8) & 31, vabProgram & 127, noteWord, left, right, kSingleNoteVelocity);
    MidiChannelTable& voices = vars.sMidi_Channels();
    for (s32 i = 0; i < kMidiVoiceCount; ++i)
    {
        if (mask & (1u << i))
        {
            // MIDI_PlayMidiNote_4FCB30 leaves these two fields alone, so without this a reused
            // voice would keep its former owner.
            voices[i].mOwner = kMidiSingleNoteOwner;
            voices[i].mLayerCount = kMidiSingleNoteLayers;
        }
    }
    return mask;
}

s32 SsUtKeyOffV_4FE010(s32 voice)
{
    if (!ValidVoice(voice))
    {
        return 0;
    }
    IPsxSpuApiVars& vars = GetSpuApiVars();
    MIDI_Channel& channel = vars.sMidi_Channels()[voice];
    if (channel.mEnvelopeState == kEnvelopeFree)
    {
        return 0;
    }
    channel.mEnvelopeState = kEnvelopeRelease;
    // The fade begins at the level reached, so a key-off during the attack does not jump up to the
    // peak. Another key-off during the release restarts the fade from the current level.
    channel.mPeakVolume = channel.mCurrentVolume;
    channel.mReleaseTime = std::max<u16>(channel.mReleaseTime, kMinReleaseMs);
    channel.mStageStart = vars.sMidiTime();
    return 0;
}

// Returns 0 only when the device reports an error; the voice is then already free, and the caller
// must not carry on with it.
s32 MIDI_Set_Volume_4FDE80(MIDI_Channel* voice, s32 volume)
{
    if (voice->mCurrentVolume == volume)
    {
        return 1;
    }
    voice->mCurrentVolume = static_cast<s8>(volume);
    if (GetSoundAPI().mBufferSetVolume(voice->mHandle, voice->mCurrentVolume) < 0)
    {
        voice->mEnvelopeState = kEnvelopeFree;
        return 0;
    }
    return 1;
}

// The stages follow one another without an else: a late call passes through each finished stage,
// taking its length off t. With attack 100, decay 50 and t 120, the voice lands 20 into the decay.
void MIDI_ADSR_Update_4FDCE0()
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    const s32 now = vars.sMidiTime();
    MidiChannelTable& voices = vars.sMidi_Channels();
    for (s32 i = 0; i < kMidiVoiceCount; ++i)
    {
        MIDI_Channel& voice = voices[i];
        if (voice.mEnvelopeState == kEnvelopeFree)
        {
            continue;
        }
        // 64 bits throughout: t squared times a peak passes 32 bits with the longest stages.
        s64 t = std::max<s64>(static_cast<s64>(now) - voice.mStageStart, 0);
        const s64 peak = voice.mPeakVolume;

        if (voice.mEnvelopeState == kEnvelopeNoneLooping)
        {
            // Ends a loop that nobody keyed off; the fade itself starts with the next update.
            if (t > kLoopWithoutEnvelopeMs)
            {
                vars.SsUtKeyOffV(i);
            }
            continue;
        }
        if (voice.mEnvelopeState == kEnvelopeNoneOneShot)
        {
            continue;
        }

        if (voice.mEnvelopeState == kEnvelopeAttack)
        {
            if (t < voice.mAttackTime)
            {
                const double x = static_cast<double>(t) / voice.mAttackTime;
                // Rises quickly, then flattens toward the peak: halfway through, x = 0.5 gives
                // 0.75, so 75 for a peak of 100.
                MIDI_Set_Volume_4FDE80(&voice, static_cast<s32>((2.0 * x - x * x) * static_cast<double>(peak)));
                continue;
            }
            voice.mStageStart += voice.mAttackTime;
            t -= voice.mAttackTime;
            voice.mEnvelopeState = kEnvelopeDecay;
        }

        if (voice.mEnvelopeState == kEnvelopeDecay)
        {
            if (t < voice.mDecayTime)
            {
                // Peak 80 and sustain 12 give a drop of 4 * 80 / 16 = 20. Halfway through the
                // decay a quarter of it is gone: 80 - 5 = 75.
                const s64 drop = ((16 - static_cast<s64>(voice.mSustainLevel)) * peak) >> 4;
                const s64 d = voice.mDecayTime;
                MIDI_Set_Volume_4FDE80(&voice, static_cast<s32>(peak - t * t * drop / (d * d)));
                continue;
            }
            voice.mStageStart += voice.mDecayTime;
            t -= voice.mDecayTime;
            voice.mEnvelopeState = kEnvelopeSustain;
            if (!MIDI_Set_Volume_4FDE80(&voice, static_cast<s32>((peak * voice.mSustainLevel) >> 4)))
            {
                continue;
            }
        }

        if (voice.mEnvelopeState == kEnvelopeSustain)
        {
            // A held note keeps its level this long, then releases without a key-off. That release
            // uses the tone's own time, not the minimum that key-off applies.
            if (t <= kSustainHoldMs)
            {
                continue;
            }
            voice.mEnvelopeState = kEnvelopeRelease;
            voice.mStageStart = now;
            voice.mPeakVolume = voice.mCurrentVolume;
            t = 0;
        }

        if (voice.mEnvelopeState == kEnvelopeRelease)
        {
            const s64 releasePeak = voice.mPeakVolume;
            if (t < voice.mReleaseTime)
            {
                const s64 r = voice.mReleaseTime;
                // Falls slowly at first: from 80, half the release time leaves 80 - 20 = 60.
                MIDI_Set_Volume_4FDE80(&voice, static_cast<s32>(releasePeak - t * t * releasePeak / (r * r)));
                continue;
            }
            voice.mEnvelopeState = kEnvelopeFree;
            GetSoundAPI().mStopSampleAtIdx(voice.mHandle);
        }
    }
}

// Fine values count 1/128 semitone (0.0078125): from note 60, fine 0 to note 61, fine 64 is 192
// units, or 1.5 semitones. mPitchRatio stays unchanged.
s32 SsUtChangePitch_4FDF70(s32 voice, s32 /*bank*/, s32 /*program*/, s32 oldNote, s32 oldFine, s32 newNote, s32 newFine)
{
    if (!ValidVoice(voice))
    {
        return 0;
    }
    const float steps = static_cast<float>(newFine + (newNote - oldNote) * 128 - oldFine) * 0.0078125f;
    const float ratio = std::pow(1.0594631f, steps);
    GetSoundAPI().mBufferMultiplyFrequency(GetSpuApiVars().sMidi_Channels()[voice].mHandle, ratio);
    return 0;
}

// Affects every voice with this program, whatever its bank or owner. Each bend starts from
// mPitchRatio, so bends replace one another instead of adding up; 128 is one semitone up.
s32 MIDI_PitchBend_4FDEC0(s32 program, s32 bend)
{
    const float ratio = std::pow(1.0594631f, static_cast<float>(bend) * 0.0078125f);
    for (const MIDI_Channel& voice : GetSpuApiVars().sMidi_Channels())
    {
        if (voice.mProgram == program)
        {
            GetSoundAPI().mBufferSetFrequency(voice.mHandle, ratio * voice.mPitchRatio);
        }
    }
    return 0;
}

// The levels enter the volume at note start, so voices already sounding keep theirs.
void SsSetMVol_4FC360(s16 left, s16 right)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    vars.sGlobalVolumeLevel_left() = left;
    vars.sGlobalVolumeLevel_right() = right;
}

// Leaves mEnvelopeState as it is, so the entries stay in use until the update or the allocation
// frees them.
void SsStopAllVoices()
{
    for (const MIDI_Channel& voice : GetSpuApiVars().sMidi_Channels())
    {
        if (voice.mEnvelopeState != kEnvelopeFree)
        {
            GetSoundAPI().mStopSampleAtIdx(voice.mHandle);
        }
    }
}
