#pragma once

#include "Core/Types.hpp"

struct MIDI_Channel;

// The 24 voices of the emulated sound processor: note starts, allocation and stealing, single
// notes, key-off, the software envelope, pitch changes and the master volumes.

// A note word is the MIDI note number * 256 plus a fraction in 1/256 semitone.
u32 MIDI_PlayMidiNote_4FCB30(s32 bank, s32 program, s32 noteWord, s32 left, s32 right, s32 velocity);
// Pan 0..127 splits the volume between the sides; 0 while "sounds.dat" is missing.
u32 MIDI_PlayerPlayMidiNote_4FCE80(s32 bank, s32 program, s32 noteWord, s32 volume, s32 pan, s32 velocity);
s32 MIDI_Allocate_Channel_4FCA50(s32 volume, s32 priority);
s32 MIDI_Invert_4FCA40(s32 priority, s32 volume);
u32 SsVoKeyOn_4FCF10(s32 vabProgram, s32 noteWord, s32 left, s32 right);
s32 MIDI_Stop_Existing_Single_Note_4FCFF0(s32 vabProgram, s32 noteWord);
s32 SsUtKeyOffV_4FE010(s32 voice);
s32 SsUtChangePitch_4FDF70(s32 voice, s32 bank, s32 program, s32 oldNote, s32 oldFine, s32 newNote, s32 newFine);
s32 MIDI_PitchBend_4FDEC0(s32 program, s32 bend);
void MIDI_ADSR_Update_4FDCE0();
s32 MIDI_Set_Volume_4FDE80(MIDI_Channel* voice, s32 volume);
void MIDI_Wait_4FCE50();
void SsSetMVol_4FC360(s16 left, s16 right);
void SsStopAllVoices();

// The note gap waits by re-reading the millisecond tick, pausing between reads. Tests install a
// pause that returns at once; null restores the short sleep.
using MidiWaitPause = void (*)();
void MIDI_SetWaitPause(MidiWaitPause pause);

inline constexpr s32 kNoteGapMs = 10;
inline constexpr s32 kMinReleaseMs = 300;
inline constexpr s32 kLoopingVolumeCap = 90;
inline constexpr s32 kSingleNoteVelocity = 96;
inline constexpr s32 kSustainHoldMs = 15000;
inline constexpr s32 kLoopWithoutEnvelopeMs = 90000;
