#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Sound/SoundBlockInfo.hpp"

// One sound effect: a note of a program of one of the level's banks. Pitches in 1/128 semitone.
struct SfxDefinition
{
    s8 mBlockIdx; // entry of the level's bank list
    s8 mProgram;
    s8 mNote;
    s8 mDefaultVolume;
    s16 mPitchMin;
    s16 mPitchMax;
};
static_assert(sizeof(SfxDefinition) == 8);

// "Use the definition's own pitch".
inline constexpr s16 kSfxOwnPitch = 0x7FFF;

// One row of a sequence table.
struct OpenSeqHandle
{
    const char* mSeqName;
    s32 mHashId;    // resource id of the loaded sequence, computed from the name
    u8 mBankIndex;  // the level's bank that supplies the programs
    s8 mVolume;
    s16 mOpenHandle; // -1 while not open
    u8* mSeqData;    // null while not loaded
};

// The resource types of the sound layer.
inline constexpr u32 kResourceVabHeader = 0x48424156; // "VABH"
inline constexpr u32 kResourceVabBody = 0x42424156;   // "VABB"
inline constexpr u32 kResourceSeq = 0x20716553;       // "Seq "

// A game's replacement for the stop-all and the restart; null removes it.
using SoundCallback = void (*)();
void SND_StopAll_SetCallBack(SoundCallback callback);
void SND_Restart_SetCallBack(SoundCallback callback);
// The callbacks set, or null; the tests' state guard keeps them.
SoundCallback SND_StopAll_GetCallBack();
SoundCallback SND_Restart_GetCallBack();

// The sound layer both games share; each game installs its variables (Sound/MidiVars.hpp,
// Sound/PsxSpuApiVars.hpp) before it starts sound.
void SND_Init_4CA1F0();
void SND_Shutdown_4CA280();
void SND_Reset_4C9FB0();
void SND_StopAll_4CB060();
// SND_Restart_4CB0E0 is declared with the sound-device table, whose slot 9 it fills.

void SND_Free_All_VABS_4C9EB0();
// The loader index (and resource id) of the bank that stays loaded across levels.
inline constexpr s16 kResidentBankIndex = 32;
// Loads one bank of a list as the given index: 1 on success, 0 at the list's end or on failure.
using SoundBankLoader = s16 (*)(SoundBlockInfo* bank, s16 index);
// Loads the hero's basic resources again after a bank load freed them.
using SoundHeroReload = void (*)();
// A level's bank list, as both games load it: nothing when the list is the one loaded; otherwise
// reverb off, the resident bank when it has no bank id, the list's rows in order up to the first
// that fails, the hero's resources again when a bank needed their room, then the reverb depth.
void SND_Load_VABS_Impl(SoundBlockInfo* banks, s32 reverb, SoundBankLoader loadBank, SoundHeroReload reloadHero);
void SND_Load_Seqs_4CAED0(OpenSeqHandle* table, const char* archiveName);
void SND_Load_Seqs_Impl(OpenSeqHandle* table, const char* archiveName);
void SND_Free_All_Seqs_4C9F40();

// Row operations; a row outside the table does nothing (and returns 0).
s16 SND_SEQ_PlaySeq_4CA960(u16 row, s16 repeats, s16 restart);
s16 SND_SEQ_Play_4CAB10(u16 row, s16 repeats, s16 left, s16 right);
void SND_SEQ_Stop_4CAE60(u16 row);
void SND_SEQ_SetVol_4CAD20(s32 row, s16 left, s16 right);
s16 SND_SsIsEos_DeInlined_4CACD0(u16 row);
bool SND_Seq_Table_Valid_4CAFE0();
void SND_Stop_All_Seqs_4CA850();
void SND_Seq_Stop_4CA8E0();
void SND_Stop_Channels_Mask_4CA810(u32 mask);

// The bank id the current bank list records at the index, or -1 when the index passes the list's
// end (sequences open with it; sound effects play on it).
s32 Sound_BankIdOfListEntry(s32 index);

// Sound effects. Each returns the mask of the voices started, or 0.
s32 SFX_SfxDefinition_Play_4CA420(const SfxDefinition* def, s16 volume, s16 pitchMin, s16 pitchMax);
s32 SFX_SfxDefinition_Play_4CA700(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax);
void SFX_SetPitch_4CA510(const SfxDefinition* def, s32 mask, s16 pitch);
u32 SND_4CA5D0(s32 vab, s32 program, s32 note, s16 volume, s16 pitchMin, s16 pitchMax);
s32 MIDI_Play_Single_Note_4CA1B0(s32 vabProgram, s32 noteWord, s32 left, s32 right);
// The sequencer's tick: at most one per 30 ms on the live clock, it advances the playing
// sequences 0..23 and then every voice's envelope.
void SsSeqCalledTbyT_4FDC80();

// Keys off voices 23 down to 0; the argument is not used.
void SsUtAllKeyOff_4FDFE0(s32 mode);

// Test seams: the callers of the tick and of the direct note are checked through observers called
// on every call. Null (the engine's state) removes an observer.
using SoundTickObserver = void (*)();
using SoundNoteObserver = void (*)(s32 vab, s32 program, s32 note, s16 volume, s16 pitchMin, s16 pitchMax);
void Sound_SetTickObserverForTests(SoundTickObserver observer);
void Sound_SetNoteObserverForTests(SoundNoteObserver observer);
SoundNoteObserver Sound_NoteObserver();
// Every definition played (one volume given as both channels) and every sequence-table row started
// with its volumes, as the callers asked, before any limit is applied.
using SoundDefinitionObserver = void (*)(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax);
using SoundSequenceObserver = void (*)(u16 row, s16 repeats, s16 left, s16 right);
void Sound_SetDefinitionObserverForTests(SoundDefinitionObserver observer);
void Sound_SetSequenceObserverForTests(SoundSequenceObserver observer);
SoundDefinitionObserver Sound_DefinitionObserver();
SoundSequenceObserver Sound_SequenceObserver();
// Told of every SND_SEQ_PlaySeq_4CA960 call with its arguments, before the table is consulted.
using SoundPlaySeqObserver = void (*)(u16 row, s16 repeats, s16 restart);
void Sound_SetPlaySeqObserverForTests(SoundPlaySeqObserver observer);
SoundPlaySeqObserver Sound_PlaySeqObserver();
// Told of every sound effect a game plays by its table id (the second game's SFX_Play_46FBA0) before
// the table is consulted, so that callers can be checked without sound banks.
using SoundEffectObserver = void (*)(s32 id, s16 volume, s32 pitch, FixedPoint scale);
void Sound_SetEffectObserverForTests(SoundEffectObserver observer);
SoundEffectObserver Sound_EffectObserver();
// A game's own sound layer installs its stop-all and restart here at start-up; the sound-device
// table calls them through SND_StopAll_4CB060 and SND_Restart_4CB0E0 unless a callback replaces them.
void Sound_SetLayerHandlers(SoundCallback stopAll, SoundCallback restart);
