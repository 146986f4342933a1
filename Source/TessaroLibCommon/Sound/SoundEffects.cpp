/*
 * Turns a sound-effect definition, or a raw bank, program and note, into a key-on and can then
 * bend the voices it started. The playing functions show their unmodified arguments to an observer
 * if one is set, bring the volumes into range and go through MIDI_Play_Single_Note_4CA1B0, whose
 * result is a mask with bit n standing for voice n. With pitch variation enabled and a range other
 * than 0 to 0, a random offset from that range is applied to the voices in the mask.
 */
#include "Sound/Sound.hpp"

#include "Math/Math.hpp"
#include "Sound/MIDI_Channel.hpp"
#include "Sound/MidiVars.hpp"
#include "Sound/MidiVoices.hpp"

#include <algorithm>

namespace {

// Re-pitches every voice of the mask from the note by the offset in 1/128 semitone.
void ChangePitch(s32 note, u32 mask, s16 pitch)
{
    // The fraction stays within 0 to 127 and counts up from the lower semitone: 200 gives 1 and
    // 72, while -200 gives -2 and 55.
    s32 semitones = 0;
    s32 fraction = 0;
    if (pitch >= 0)
    {
        semitones = pitch >> 7;
        fraction = pitch & 127;
    }
    else
    {
        semitones = -1 - ((-pitch) >> 7);
        fraction = 127 - ((-pitch) & 127);
    }
    for (s32 voice = 0; voice < kMidiVoiceCount; ++voice)
    {
        if (mask & (1u << voice))
        {
            SsUtChangePitch_4FDF70(voice, 0, 0, note, 0, note + semitones, fraction);
        }
    }
}

s32 PlayDefinition(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    const s32 bankId = Sound_BankIdOfListEntry(def->mBlockIdx);
    if (bankId < 0)
    {
        return 0;
    }
    if (pitchMin == kSfxOwnPitch)
    {
        pitchMin = def->mPitchMin;
    }
    if (pitchMax == kSfxOwnPitch)
    {
        pitchMax = def->mPitchMax;
    }
    // Bank 2 with program 5 packs to 517, and note 60 to 15360, which leaves the low byte of the
    // note word zero.
    const s32 mask = MIDI_Play_Single_Note_4CA1B0(def->mProgram + bankId * 256, def->mNote * 256, left, right);
    // The key-on has already happened here, so a result of 0 does not prove that nothing was
    // played.
    if (!GetMidiVars().sSFXPitchVariationEnabled())
    {
        return 0;
    }
    if (pitchMin || pitchMax)
    {
        SFX_SetPitch_4CA510(def, mask, Math_RandomRange_496AB0(pitchMin, pitchMax));
    }
    return mask;
}

} // namespace

s32 MIDI_Play_Single_Note_4CA1B0(s32 vabProgram, s32 noteWord, s32 left, s32 right)
{
    return static_cast<s32>(SsVoKeyOn_4FCF10(vabProgram, noteWord, left, right));
}

s32 SFX_SfxDefinition_Play_4CA420(const SfxDefinition* def, s16 volume, s16 pitchMin, s16 pitchMax)
{
    if (!def)
    {
        return 0;
    }
    if (SoundDefinitionObserver observer = Sound_DefinitionObserver())
    {
        observer(def, volume, volume, pitchMin, pitchMax);
    }
    // Zero selects the definition's own volume, while a negative volume is clamped to 1.
    if (!volume)
    {
        volume = def->mDefaultVolume;
    }
    volume = static_cast<s16>(std::clamp<s32>(volume, 1, 127));
    return PlayDefinition(def, volume, volume, pitchMin, pitchMax);
}

s32 SFX_SfxDefinition_Play_4CA700(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    if (!def)
    {
        return 0;
    }
    if (SoundDefinitionObserver observer = Sound_DefinitionObserver())
    {
        observer(def, left, right, pitchMin, pitchMax);
    }
    // Zero selects no default here; it is raised to 10 like any other low value.
    left = static_cast<s16>(std::clamp<s32>(left, 10, 127));
    right = static_cast<s16>(std::clamp<s32>(right, 10, 127));
    return PlayDefinition(def, left, right, pitchMin, pitchMax);
}

void SFX_SetPitch_4CA510(const SfxDefinition* def, s32 mask, s16 pitch)
{
    ChangePitch(def->mNote, static_cast<u32>(mask), pitch);
}

u32 SND_4CA5D0(s32 vab, s32 program, s32 note, s16 volume, s16 pitchMin, s16 pitchMax)
{
    if (SoundNoteObserver observer = Sound_NoteObserver())
    {
        observer(vab, program, note, volume, pitchMin, pitchMax);
    }
    volume = static_cast<s16>(std::clamp<s32>(volume, 10, 127));
    const u32 mask = static_cast<u32>(MIDI_Play_Single_Note_4CA1B0(program + vab * 256, note * 256, volume, volume));
    if (!GetMidiVars().sSFXPitchVariationEnabled())
    {
        return 0;
    }
    if (!pitchMin && !pitchMax)
    {
        return mask;
    }
    ChangePitch(note, mask, Math_RandomRange_496AB0(pitchMin, pitchMax));
    return mask;
}

